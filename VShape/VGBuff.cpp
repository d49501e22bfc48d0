#include "VGBuff.h"

#include "VGBounds.h"
#include "VGMatrix.h"
#include "VPtrCells.h"
#include "VRect.h"
#include "VShape.h"

struct VGBuff::State {
    VPtrCells<VShape, 20> cells;
};

VGBuff::VGBuff() : m_p(std::make_unique<State>()) {}

VGBuff::~VGBuff() { Clear(1); }

int VGBuff::GetNum() const { return m_p->cells.Num(); }
VShape* VGBuff::Get(int i) const { return m_p->cells.Get(i); }
int VGBuff::Add(VShape* e) { return m_p->cells.Add(e); }
int VGBuff::Ins(int i, VShape* e) { return m_p->cells.Ins(i, e); }
int VGBuff::GetCapacity() const { return m_p->cells.Capacity(); }

int VGBuff::Set(int i, VShape* e, int del)
{
    if (i < 0 || i >= GetNum()) return 0;
    if (del) delete m_p->cells.Get(i);
    m_p->cells.Put(i, e);
    return 1;
}

int VGBuff::Del(int i, int del)
{
    if (i < 0 || i >= GetNum()) return 0;
    if (del) delete m_p->cells.Get(i);
    m_p->cells.Remove(i);
    return 1;
}

void VGBuff::Clear(int del)
{
    if (del)
        for (int i = 0; i < GetNum(); ++i) delete m_p->cells.Get(i);
    m_p->cells.Empty();
}

int VGBuff::GetRect(VRect* r) const
{
    bool any = false;
    VRect box;
    for (int i = 0; i < GetNum(); ++i) {
        const VShape* e = Get(i);
        VRect one;
        if (!e || !VShapeToVRect(e, &one)) continue;
        box = any ? (box | one) : one;
        any = true;
    }
    if (!any) return 0;
    *r = box;
    return 1;
}

VRect VGBuff::GetRect() const
{
    VRect r;
    GetRect(&r);
    return r;
}

void VGBuff::Matrix(const VMatrix& m)
{
    for (int i = 0; i < GetNum(); ++i)
        if (VShape* e = Get(i)) e->Matrix(m);
}

void VGBuff::MatrixUP(const VGMatrix& g)
{
    for (int i = 0; i < GetNum(); ++i)
        if (VShape* e = Get(i)) e->MatrixUP(g);
}

void VGBuff::MatrixPU(const VGMatrix& g)
{
    for (int i = 0; i < GetNum(); ++i)
        if (VShape* e = Get(i)) e->MatrixPU(g);
}

void VGBuff::Copy(const VGBuff& other)
{
    const int n = other.GetNum();
    for (int i = 0; i < n; ++i) {
        const VShape* e = other.Get(i);
        Add(e ? e->Clone() : nullptr);
    }
}

void VGBuff::Move(VGBuff& other)
{
    const int n = other.GetNum();
    for (int i = 0; i < n; ++i) Add(other.Get(i));
}
