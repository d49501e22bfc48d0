#include "VPtBuff.h"

#include "VGMatrix.h"
#include "VRect.h"

VPtBuff::~VPtBuff() { Clear(1); }

int VPtBuff::GetRect(VRect* r) const
{
    bool any = false;
    VRect box;
    for (int i = 0; i < GetNum(); ++i) {
        const VPt* p = Get(i);
        if (!p) continue;
        if (!any) {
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
