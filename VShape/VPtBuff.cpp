/*
 * Keeps the array's points, whether allocated singly or together in a block, and runs box and
 * matrix passes over them. AddBlock stores the block's owner in the array and puts plain pointers
 * to its points in the cells. Drop later tells the two sorts apart by address.
 */
#include "VPtBuff.h"

#include "VGMatrix.h"
#include "VRect.h"

#include <functional>
#include <memory>

// Clearing has to happen here: in the base destructor the virtual Drop would no longer reach this
// class, and the blocks it looks at would be gone.
VPtBuff::~VPtBuff() { Clear(1); }

int VPtBuff::GetRect(VRect* r) const
{
    bool any = false;
    VRect box;
    for (int i = 0; i < GetNum(); ++i) {
        const VPt* p = Get(i);
        if (!p) continue;
        if (!any) {
            // The first point seeds the box; starting from the default zeros would pull the origin
            // in.
            box = VRect(p->x, p->y, p->x, p->y);
            any = true;
            continue;
        }
        if (p->x < box.x1) box.x1 = p->x;
        if (p->y < box.y1) box.y1 = p->y;
        if (p->x > box.x2) box.x2 = p->x;
        if (p->y > box.y2) box.y2 = p->y;
    }
    if (!any) return 0;
    *r = box;
    return 1;
}

VRect VPtBuff::GetRect() const
{
    VRect r;
    GetRect(&r);
    return r;
}

void VPtBuff::Matrix(const VMatrix& m)
{
    ForEach([&](VPt& p) { m.ConvXY(&p.x, &p.y); });
}

void VPtBuff::MatrixUP(const VGMatrix& g)
{
    ForEach([&](VPt& p) { g.ConvXYUP(&p.x, &p.y); });
}

void VPtBuff::MatrixPU(const VGMatrix& g)
{
    ForEach([&](VPt& p) { g.ConvXYPU(&p.x, &p.y); });
}

void VPtBuff::Copy(const VPtBuff& other)
{
    // The count is taken once, so copying an array onto itself ends; null entries stay null.
    const int n = other.GetNum();
    for (int i = 0; i < n; ++i) {
        const VPt* p = other.Get(i);
        Add(p ? new VPt(*p) : nullptr);
    }
}

void VPtBuff::AddBlock(const VPt* pts, int n)
{
    if (!pts || n <= 0) return;
    const size_t count = static_cast<size_t>(n);
    Block b(static_cast<VPt*>(VSlabNewAside(sizeof(VPt) * count)), FreeBlock(n));
    std::uninitialized_copy(pts, pts + n, b.get());
    // Taken before the moves below, which leave b empty.
    VPt* first = b.get();
    if (!m_block)
        m_block = std::move(b);
    else {
        if (!m_moreBlocks) m_moreBlocks = std::make_unique<std::vector<Block>>();
        m_moreBlocks->push_back(std::move(b));
    }
    Reserve(n);
    for (int i = 0; i < n; ++i) Add(first + i);
}

bool VPtBuff::InBlock(const VPt* p, const Block& b) const
{
    // The library comparisons order pointers of unrelated allocations too, which the built-in ones
    // do not promise.
    const VPt* first = b.get();
    return first && std::less_equal<const VPt*>()(first, p) &&
           std::less<const VPt*>()(p, first + b.get_deleter().count);
}

void VPtBuff::Drop(VPt* p)
{
    // A point inside a block is not an allocation of its own; its memory goes back with the whole
    // block.
    if (InBlock(p, m_block)) return;
    if (m_moreBlocks)
        for (const Block& b : *m_moreBlocks)
            if (InBlock(p, b)) return;
    delete p;
}
