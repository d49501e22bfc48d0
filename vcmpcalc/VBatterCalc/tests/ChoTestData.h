#pragma once
// A batter board the tests share: the known points (a line P1-P2 for calculation 1, a slope from
// S through its K points for the others), the extension point E, the references A and B 58.31 m
// off, the instrument I and a target sighted from it.

#include "ChoData.h"

namespace chotest {

inline void Given(ChoPt& p, const char* name, double x, double y, double h, double w)
{
    p.Name = name;
    p.X = x;
    p.Y = y;
    p.H = h;
    p.W = w;
    p.Flag = CHO_DATA;
}

// The board typed, the instrument right of the line A to B or left of it.
inline void Board(ChoData& e, bool left, const char* name = "No.3 右法肩")
{
    e.m_Name = name;
    if (e.GetID() == 246) {
        Given(e.m_Pt[0], "P1", 0, 0, 10, 0);
        Given(e.m_Pt[1], "P2", 0, 100, 20, 0);
    } else {
        Given(e.m_Pt[0], "S", 0, 0, 0, 0);
        for (size_t i = 1; i + 1 < e.m_Pt.size(); ++i) Given(e.m_Pt[i], "K", 0, 0, 10.0 - i, 5.0 * i);
        e.m_SlopeX = -0.5;
    }
    Given(e.Ext(), "E", 0, 0, 9.5, 0);
    const double ref[][3] = {{50, 0, 58.3095}, {50, 100, 58.3095}};
    for (int i = 0; i < 2; ++i) {
        ChoRefPt& r = e.m_RefPt[i];
        r.Name = i ? "B" : "A";
        r.X = ref[i][0];
        r.Y = ref[i][1];
        r.Dist = ref[i][2];
        r.Flag = CHO_DATA;
    }
    e.m_RefPt[CHO_REF_I].Name = "I";
    e.m_InFlag = left ? CHO_LEFT : 0;
    e.m_VAngA = 1.6580627893946132;
    e.m_TgtPrismH = 1.5;
    e.m_TgtHAng = 5.235987755982989;
    e.m_TgtVAng = 1.4660765716752369;
    e.m_TgtSDist = 79;
}

// The board typed and computed as its three buttons compute it.
inline void Computed(ChoData& e, bool left, const char* name = "No.3 右法肩")
{
    Board(e, left, name);
    CString why;
    if (e.CalcExtension(&why) && e.CalcDirection(&why)) e.CalcTarget(&why);
}

} // namespace chotest
