// The calculation command list the build ships: every command sits in the group of its family
// (the plug-in that holds it), each family in one unbroken group, and the common list through
// which commands start holds each of them with the same plug-in and sub-id.

#include "VCadOpsList.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

CString Shipped(const char* name) { return CString(ALVANE_BIN_DIR) + "/" + name; }

} // namespace

TEST(VCadCommandLists, EveryCalculationSitsInTheGroupOfItsFamily)
{
    const std::map<std::string, CString> family = {
        {"VPolygonCalc.so", "トラバース"},
        {"VPolygonCalc3D.so", "３次元トラバース"},
        {"VPolygonCalcHA.so", "方位角トラバース"},
        {"VPolygonCalcCP.so", "コンパストラバース"},
        {"VRouteCalc.so", "路線計算"},
        {"VAreaCalc.so", "面積計算"},
        {"VPerpCalc.so", "垂線計算"},
        {"VStakeCalc.so", "杭計算"},
        {"VShiftCalc.so", "点計算"},
        {"VMiscCalc01.so", "その他の計算"},
        {"VBatterCalc.so", "丁張計算"},
        {"VIntersectCalc.so", "交点計算"},
        {"VCoordCalc.so", "座標変換"},
    };
    VCadOpsList calc, common;
    ASSERT_EQ(calc.Read(Shipped("VSURVCOMP.TXT")), 1);
    ASSERT_EQ(common.Read(Shipped("VCADCMN.TXT")), 1);
    ASSERT_GT(calc.GetNum(), 70);

    CString group;
    std::set<std::string> groupsSeen, closed;
    std::string lastDll;
    int commands = 0;
    for (int i = 0; i < calc.GetNum(); ++i) {
        const std::string dll = calc.CmdDLL(i)->str();
        if (calc.Id(i) == 0) {
            group = *calc.CmdName(i);
            EXPECT_TRUE(groupsSeen.insert(group.str()).second) << "group twice: " << group.str();
            continue;
        }
        ++commands;
        SCOPED_TRACE(calc.CmdName(i)->str());
        const auto f = family.find(dll);
        ASSERT_NE(f, family.end()) << dll;
        EXPECT_EQ(group, f->second) << calc.Id(i);
        // A family's commands follow one another.
        if (dll != lastDll) {
            EXPECT_EQ(closed.count(dll), 0u) << "family split: " << dll;
            closed.insert(lastDll);
            lastDll = dll;
        }
        const int at = common.IdToIdx(calc.Id(i));
        ASSERT_GE(at, 0) << calc.Id(i);
        EXPECT_EQ(*common.CmdDLL(at), *calc.CmdDLL(i));
        EXPECT_EQ(common.CmdID(at), calc.CmdID(i));
    }
    EXPECT_EQ(groupsSeen.size(), family.size());
    EXPECT_GT(commands, 70);

    // The common list keeps each family's commands together too.
    std::set<std::string> done;
    std::string run;
    for (int i = 0; i < common.GetNum(); ++i) {
        const std::string dll = common.CmdDLL(i)->str();
        if (dll == run) continue;
        EXPECT_EQ(done.count(dll), 0u) << "common list splits " << dll << " at " << common.Id(i);
        done.insert(run);
        run = dll;
    }
}
