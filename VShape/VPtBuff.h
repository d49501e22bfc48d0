#pragma once
// An owning array of heap points. It deletes what its cells hold when destroyed; Clear, Set and
// Del delete only when asked. Not copyable: Copy appends copies, Move appends the pointers.

#include "VOwnedBuff.h"
#include "VPt.h"
#include "VTypes.h"

class VMatrix;
class VGMatrix;
class VRect;

class VPtBuff : public VOwnedBuff<VPt, 50> {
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
};
