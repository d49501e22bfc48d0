#pragma once
// Small calculations of each route kind the fixtures share, typed as a surveyor would.

#include "JDanData.h"
#include "OffsetData.h"
#include "RosenIPTestData.h"
#include "YousoAData.h"
#include "YousoCData.h"

#include <utility>

namespace rosentest {

// BC at 0+0, height 100 and grade 2 %, to EC at 5+0 with grade -2 %.
inline void SampleVerticalCurve(JDanData& d, double cant = 0.0)
{
    d.m_Start.m_Name = "BC";
    d.m_Start.m_Sta = "0+0";
    d.m_Start.m_H = 100;
    d.m_Start.m_Grade = 2;
    d.m_End.m_Name = "EC";
    d.m_End.m_Sta = "5+0";
    d.m_End.m_Grade = -2;
    d.m_Cant = cant;
}

// Three points off the baseline from (1.5, -2) to IP1 (40, 12), straight or an arc of radius r.
inline void SampleOffsets(OffsetData& d, double r)
{
    d.m_Org.m_X = 1.5;
    d.m_Org.m_Y = -2;
    d.m_IP.m_Name = "IP1";
    d.m_IP.m_X = 40;
    d.m_IP.m_Y = 12;
    d.m_IP.m_B = r;
    for (const auto& q : {std::pair<double, double>{5, -3}, {12, 4}, {30, 9.5}}) {
        OffsetPtRec* p = d.PtAt(static_cast<int>(d.m_PtList.size()));
        p->m_Name.Format("P%d", static_cast<int>(d.m_PtList.size()));
        p->m_X = q.first;
        p->m_Y = q.second;
        p->m_Flag = OFFSETPT_HASXY;
    }
}

// A simple curve, a clothoid curve and a convex clothoid between BP and EP.
inline void SampleIPRoute(RosenIPData& d)
{
    Ip(d, "BP", 0, 0);
    Ip(d, "IP1", 300, 0, ROSENIP_SIMPLE, 100);
    Ip(d, "IP2", 300, 500, ROSENIP_CLOTHOID, 150, 100, 120);
    Ip(d, "IP3", 800, 700, ROSENIP_CLOCONVEX, 0, 90, 90);
    Ip(d, "EP", 900, 1300);
}

inline void SampleCircle(YousoAData& a)
{
    a.m_IA = 1.2345;
    a.m_R = 150;
}

inline void SampleClothoid(YousoCData& c)
{
    c.m_A = 120;
    c.m_Tau = 0.4;
}

} // namespace rosentest
