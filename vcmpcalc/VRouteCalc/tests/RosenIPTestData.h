#pragma once
// IP routes the tests share: rows typed as a surveyor types them, bound to a document so that every
// number is formatted by the document's rounding.

#include "RosenIPData.h"
#include "VSurvCompDocFixture.h"

namespace rosentest {

inline RosenIPRec* Ip(RosenIPData& d, const char* name, double x, double y, BYTE type = ROSENIP_LINE, double r1 = 0,
                      double a1 = 0, double a2 = 0, double r2 = 0, double tl = 0)
{
    auto r = std::make_unique<RosenIPRec>();
    r->m_Name = name;
    r->m_X = x;
    r->m_Y = y;
    r->m_Type = type;
    r->m_R1 = r1;
    r->m_R2 = r2;
    r->m_A1 = a1;
    r->m_A2 = a2;
    r->m_TL = tl;
    r->m_Flag = ROSENIP_VALID;
    d.m_IPList.push_back(std::move(r));
    return d.m_IPList.back().get();
}

// Every IP type once (a plain turn, simple, clothoid, convex clothoid and compound curves), from 1+5.
inline void EveryIPType(RosenIPData& d)
{
    d.title = "本線";
    d.m_StartSta = "1+5";
    struct Row {
        const char* name;
        double x, y;
        BYTE type;
        double r1, r2, a1, a2, tl;
    };
    const Row rows[] = {{"BP", 0, 0, 0, 0, 0, 0, 0, 0},
                        {"IP1", 400, 0, 1, 80, 0, 0, 0, 0},
                        {"IP2", 400, 500, 3, 150, 0, 80, 90, 0},
                        {"IP3", 900, 600, 4, 0, 0, 120, 100, 0},
                        {"IP4", 900, 1200, 2, 100, 200, 0, 0, 120},
                        {"IP5", 1400, 1300, 0, 0, 0, 0, 0, 0},
                        {"EP", 1800, 1900, 0, 0, 0, 0, 0, 0}};
    for (const Row& r : rows) Ip(d, r.name, r.x, r.y, r.type, r.r1, r.a1, r.a2, r.r2, r.tl);
}

struct BoundIP {
    VSurvCompDoc doc;
    RosenIPData d;
    BoundIP() { d.Init(&doc.man, nullptr); }
};

// The single curve of the worked example: start (0, 0), IP (100, 0) with R 50, end (100, ±100).
inline void SimpleRoute(RosenIPData& d, double endY = 100.0)
{
    Ip(d, "BP", 0, 0);
    Ip(d, "IP1", 100, 0, ROSENIP_SIMPLE, 50);
    Ip(d, "EP", 100, endY);
}

} // namespace rosentest
