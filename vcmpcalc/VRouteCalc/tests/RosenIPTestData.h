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
