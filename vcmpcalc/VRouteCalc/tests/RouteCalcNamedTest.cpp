// A route's point names: found in whichever of its lists holds them, never for an empty name
// however many rows are left unnamed.

#include "RosenData.h"
#include "RosenIPData.h"

#include <gtest/gtest.h>

#include <memory>

TEST(RouteCalcNamed, FindsANameInAnyListAndNoneForAnEmptyName)
{
    RosenData route; // starts with two unnamed element rows
    route.m_ElmList[1]->m_Name = "BP";
    route.m_PtList.push_back(std::make_unique<RosenPtRec>());
    route.m_PtList.back()->m_Name = "No.1";
    RosenIPData ip;
    ip.m_ElmList.push_back(std::make_unique<RosenIPElmRec>());
    ip.m_ElmList.back()->m_Name = "KE1";

    const struct {
        const char* name;
        int route, ip;
    } cases[] = {{"BP", 1, 0}, {"No.1", 1, 0}, {"KE1", 0, 1}, {"", 0, 0}, {"No.2", 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(route.IsPtName(c.name), c.route) << c.name;
        EXPECT_EQ(ip.IsPtName(c.name), c.ip) << c.name;
    }
}
