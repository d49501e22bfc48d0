/*
 * Holds elements by pointer and owns them: Drop deletes an element, Copy adds clones, and bounds
 * and transforms go through the elements in turn.
 */
#include "VGBuff.h"

#include "VGBounds.h"
#include "VGMatrix.h"
#include "VRect.h"
#include "VShape.h"

VGBuff::~VGBuff() { Clear(1); }

void VGBuff::Drop(VShape* p) { delete p; }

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
    ForEach([&](VShape& e) { e.Matrix(m); });
}

void VGBuff::MatrixUP(const VGMatrix& g)
{
    ForEach([&](VShape& e) { e.MatrixUP(g); });
}

void VGBuff::MatrixPU(const VGMatrix& g)
{
    ForEach([&](VShape& e) { e.MatrixPU(g); });
}

void VGBuff::Copy(const VGBuff& other)
{
    // The count is taken before the first Add, so copying a buffer into itself does not chase its
    // own growing end. Null entries are passed on as null.
    const int n = other.GetNum();
    for (int i = 0; i < n; ++i) {
        const VShape* e = other.Get(i);
        Add(e ? e->Clone() : nullptr);
    }
}
