#pragma once
// The boxes of the texts a figure draws, and whether two of them cover each other: the tests of
// printed figures check that no label stands on another. Written apart from the figure code's own
// test so that a fault in one is not copied into the other.

#include "CString.h"
#include "VCElm.h"
#include "VGdbRec.h"
#include "VPt.h"
#include "VString.h"

#include <algorithm>
#include <array>
#include <vector>

using VTestTextBox = std::array<VPt, 4>;

// The box of a record when it is a text, false otherwise.
inline bool VTestTextBoxOf(const VGdbRec* r, VTestTextBox* box, CString* text)
{
    if (r->GetID() != VGDBID_ELM) return false;
    const VShape* s = static_cast<const VCElm*>(r)->GetVShape();
    if (!s || s->GetID() != VShapeIDString) return false;
    if (!static_cast<const VString*>(s)->Get4Pt(box->data())) return false;
    *text = static_cast<const VString*>(s)->text;
    return true;
}

// Two convex quadrilaterals overlap unless an edge of one separates them.
inline bool VTestBoxesOverlap(const VTestTextBox& a, const VTestTextBox& b)
{
    for (const auto* poly : {&a, &b})
        for (int i = 0; i < 4; ++i) {
            const VPt p = (*poly)[i], q = (*poly)[(i + 1) % 4];
            const double nx = -(q.y - p.y), ny = q.x - p.x;
            double amin = 1e300, amax = -1e300, bmin = 1e300, bmax = -1e300;
            for (const VPt& v : a)
                amin = std::min(amin, nx * v.x + ny * v.y), amax = std::max(amax, nx * v.x + ny * v.y);
            for (const VPt& v : b)
                bmin = std::min(bmin, nx * v.x + ny * v.y), bmax = std::max(bmax, nx * v.x + ny * v.y);
            if (amax <= bmin || bmax <= amin) return false;
        }
    return true;
}
