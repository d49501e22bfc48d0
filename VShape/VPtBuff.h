#pragma once
// An owning array of heap points. It deletes what its cells hold when destroyed; Clear, Set and
// Del delete only when asked. Not copyable: Copy appends copies, Move appends the pointers.
// Points appended together with AddBlock share one block that the array keeps until it is
// destroyed: such points stay in their array (moved about within it, deleted through it), and
// are never handed to another owner.

#include "VOwnedBuff.h"
#include "VPt.h"
#include "VSlabPool.h"
#include "VTypes.h"

#include <memory>
#include <vector>

class VMatrix;
class VGMatrix;
class VRect;

// The cells come from the pools: a traced line's polylines of two or three points each would
// otherwise cost a general allocation apiece for a few pointers. The first eight live in the
// array: most polylines have no more vertices, and drawing one then reads its vertices' addresses
// beside its count (a cache line of cells in place of a pool block of fifty). The array and its
// points lie aside from the records and shapes: only the polyline's drawing reads them, and
// among the shapes they would spread the walk of every record over more memory.
class VPtBuff : public VOwnedBuff<VPt, 50, VSlabAllocator<VPt*>, 8>, public VSlabAsideObject {
public:
    VPtBuff() = default;
    ~VPtBuff() override;

    // The smallest rectangle around the points; 0 when there is none.
    int GetRect(VRect* r) const;
    VRect GetRect() const;
    void Matrix(const VMatrix& m);
    void MatrixUP(const VGMatrix& g);
    void MatrixPU(const VGMatrix& g);
    void Copy(const VPtBuff& other);
    // Appends copies of the n points at pts, all in one block: a traced line of many polylines
    // of few points each then costs a block per polyline, not one per point.
    void AddBlock(const VPt* pts, int n);

    // Takes src's coordinates, reusing the point objects it holds, appending and trimming; added(i)
    // and removed(i) follow each point appended at i or trimmed from i, for an owner that keeps
    // something per point.
    template <class Added, class Removed> void Assign(const VPtBuff& src, Added added, Removed removed)
    {
        const int n = src.GetNum();
        for (int i = 0; i < n; ++i) {
            const VPt* s = src.Get(i);
            const VPt v = s ? *s : VPt{};
            if (i < GetNum()) {
                if (VPt* d = Get(i))
                    *d = v;
                else
                    Set(i, new VPt(v), 0);
            } else {
                added(Add(new VPt(v)));
            }
        }
        while (GetNum() > n) {
            const int last = GetNum() - 1;
            Del(last, 1);
            removed(last);
        }
    }
    void Assign(const VPtBuff& src)
    {
        Assign(
            src, [](int) {}, [](int) {});
    }

protected:
    void Drop(VPt* p) override;

private:
    struct FreeBlock {
        FreeBlock() noexcept : count(0) {}
        explicit FreeBlock(int n) noexcept : count(n) {}
        void operator()(VPt* p) const noexcept { VSlabDelete(p, sizeof(VPt) * static_cast<size_t>(count)); }
        int count;
    };
    using Block = std::unique_ptr<VPt, FreeBlock>;
    bool InBlock(const VPt* p, const Block& b) const;

    // Nearly every array has no block or one: the others, rare, are kept aside, so that a
    // polyline's array stays small beside its record.
    Block m_block;
    std::unique_ptr<std::vector<Block>> m_moreBlocks;
};
