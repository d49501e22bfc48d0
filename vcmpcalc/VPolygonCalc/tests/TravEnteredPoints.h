#pragma once
// What 確定 of a traverse leaves in the point table: every station and sight the element computed
// (every target of an inverse calculation), under its name, where the element has it, with its
// height on a 3D traverse.

#include "TravData.h"
#include "TravDesc.h"
#include "VCadZahyo.h"
#include "VPoint.h"
#include "VTextCodec.h"

#include <gtest/gtest.h>

// The place one named point should have in the table.
struct TravEnteredPoint {
    const char* name;
    double x, y;
};

inline void TravExpectEnteredAt(VCadZahyo& table, const CString& name, double x, double y, const double* height)
{
    const int i = table.NameToIdx(name);
    ASSERT_GE(i, 0) << VCp932ToUtf8(name) << " is not in the point table";
    EXPECT_NEAR(table.GetPt(i)->pt.x, x, 1e-9) << VCp932ToUtf8(name);
    EXPECT_NEAR(table.GetPt(i)->pt.y, y, 1e-9) << VCp932ToUtf8(name);
    if (height) {
        const double* h = table.GetH(i);
        ASSERT_NE(h, nullptr) << VCp932ToUtf8(name) << " has no height";
        EXPECT_NEAR(*h, *height, 1e-9) << VCp932ToUtf8(name);
    }
}

// Every computed row of e (and a free station once placed) is in table as e has it.
inline void TravExpectComputedPointsEntered(const VTravData& e, VCadZahyo& table)
{
    const VTravDesc& d = e.Desc();
    ASSERT_TRUE(e.IsCalc());
    const BYTE wanted = d.targetRows ? TRAVOBS_INPUT : TRAVOBS_CALC;
    int entered = 0;
    for (int i = 0; i < e.GetNum(); ++i) {
        const TravObsRec* r = e.Rec(i);
        if (!(r->flags & wanted) || r->name.IsEmpty()) continue;
        TravExpectEnteredAt(table, r->name, r->x, r->y, d.threeD && !d.targetRows ? &r->height : nullptr);
        ++entered;
    }
    EXPECT_GT(entered, 0) << "no row was computed";
    for (int k = 0; k < d.knownNum; ++k) {
        const TravPtRec& p = e.known[k];
        if (d.known[k].role == VTRAV_ROLE_FREE && (p.flags & TRAVPT_GIVEN) && !p.name.IsEmpty())
            TravExpectEnteredAt(table, p.name, p.x, p.y, d.threeD ? &p.height : nullptr);
    }
}
