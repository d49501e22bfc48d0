#include "VPtBuff.h"

#include "VGMatrix.h"
#include "VPtrCells.h"
#include "VRect.h"

struct VPtBuff::State {
    VPtrCells<VPt, 50> cells;
};

VPtBuff::VPtBuff() : m_p(std::make_unique<State>()) {}

VPtBuff::~VPtBuff() { Clear(1); }

int VPtBuff::GetNum() const { return m_p->cells.Num(); }
VPt* VPtBuff::Get(int i) const { return m_p->cells.Get(i); }
int VPtBuff::Add(VPt* p) { return m_p->cells.Add(p); }
int VPtBuff::Ins(int i, VPt* p) { return m_p->cells.Ins(i, p); }
int VPtBuff::GetCapacity() const { return m_p->cells.Capacity(); }

int VPtBuff::Set(int i, VPt* p, int del)
{
    if (i < 0 || i >= GetNum()) return 0;
    if (del) delete m_p->cells.Get(i);
    m_p->cells.Put(i, p);
    return 1;
}

int VPtBuff::Del(int i, int del)
{
    if (i < 0 || i >= GetNum()) return 0;
    if (del) delete m_p->cells.Get(i);
    m_p->cells.Remove(i);
    return 1;
}

void VPtBuff::Clear(int del)
{
    if (del)
        for (int i = 0; i < GetNum(); ++i) delete m_p->cells.Get(i);
    m_p->cells.Empty();
}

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
    for (int i = 0; i < GetNum(); ++i)
        if (VPt* p = Get(i)) m.ConvXY(&p->x, &p->y);
}

void VPtBuff::MatrixUP(const VGMatrix& g)
{
    for (int i = 0; i < GetNum(); ++i)
        if (VPt* p = Get(i)) g.ConvXYUP(&p->x, &p->y);
}

void VPtBuff::MatrixPU(const VGMatrix& g)
{
    for (int i = 0; i < GetNum(); ++i)
        if (VPt* p = Get(i)) g.ConvXYPU(&p->x, &p->y);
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

void VPtBuff::Move(VPtBuff& other)
{
    const int n = other.GetNum();
    for (int i = 0; i < n; ++i) Add(other.Get(i));
}
