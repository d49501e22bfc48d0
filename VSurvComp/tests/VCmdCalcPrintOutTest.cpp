// The figure print's parameter block and its settings kept per user, the report print hand-over,
// and the rebuild of every stored figure.

#include "VCmdCalcPrintOut.h"
#include "VCadSw.h"
#include "VGdbAttr.h"
#include "VMessageBox.h"
#include "VSurvCompElmEntry.h"
#include "VSurvCompEntryFixture.h"
#include "VSysReg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <vector>

namespace {

constexpr const char* kSection = "VSURVCOMP";
constexpr const char* kEntry = "VCmdCalcPrintOut";

// Prints one record in a fresh document and gives what the dialog received.
struct PrintRun {
    VSurvCompEntryDoc d;
    VSurvCompFakePlotter plot;
    VCmdCalcPrintOutPrm prm;
    std::unique_ptr<VGdbRec> rec{VCPartsClone()};

    PrintRun() { VSysDelUserReg(kSection, "", kEntry); }

    const VSurvCompFakePlotter::Fig& Print()
    {
        prm.recs.Clear();
        prm.recs.Add(rec.get(), 0);
        VCmdCalcPrintOut(&d.man, "試験計算", &prm, nullptr);
        return *plot.figs.back();
    }
};

bool SameAttr(const VCElmAttr& a, const VCElmAttr& b)
{
    return a.pen == b.pen && a.dispNo == b.dispNo && a.color == b.color && a.line == b.line &&
           a.faceColor == b.faceColor && a.arrowS == b.arrowS && a.arrowE == b.arrowE &&
           a.arrowScaleS == b.arrowScaleS && a.arrowScaleE == b.arrowScaleE && a.textColor == b.textColor &&
           a.font == b.font && std::memcmp(a.reserved, b.reserved, sizeof a.reserved) == 0 && a.flags == b.flags &&
           a.alpha == b.alpha;
}

} // namespace

TEST(VCmdCalcPrintOut, WithoutSettingsTheDialogGetsTheDefaults)
{
    PrintRun r;
    r.prm.title = "図面";
    const auto& f = r.Print();
    const VCadPlotCalcPrm& s = f.seen;
    EXPECT_EQ(f.name, CString("試験計算"));
    EXPECT_EQ(s.IsHouiSw, 1);
    EXPECT_EQ(s.HouiType, 0);
    EXPECT_EQ(std::vector<double>(s.HouiSize, s.HouiSize + 4), (std::vector<double>{10, 30, 20, 20}));
    EXPECT_EQ(s.IsZwkSw, 1);
    EXPECT_EQ(std::vector<double>(s.ZwkSize, s.ZwkSize + 7), (std::vector<double>{10, 10, 10, 10, 20, 80, 10}));
    EXPECT_EQ(s.scale, 1000.0);
    EXPECT_EQ(s.x, 0.0);
    EXPECT_EQ(s.rotation, 0.0);
    EXPECT_EQ(s.scaleText, CString("1/1000"));
    EXPECT_EQ(s.title, CString("図面"));
    EXPECT_EQ(std::vector<int>(s.Pen, s.Pen + 3), (std::vector<int>{1, 1, 2}));
    VCElmAttr pen3;
    pen3.pen = 3;
    EXPECT_TRUE(SameAttr(s.HEAattr, pen3));
    EXPECT_TRUE(SameAttr(s.LEAattr, pen3));
    EXPECT_TRUE(SameAttr(s.SEAattr, VCElmAttr()));
    ASSERT_EQ(f.recs.size(), 1u);
    EXPECT_EQ(f.recs[0], r.rec.get());
    // The print has switches of its own, so what the view hides is printed; the page's tables.
    ASSERT_TRUE(f.sw);
    EXPECT_NE(f.sw, r.d.page->sw.get());
    EXPECT_EQ(f.attr, r.d.page->attr.get());
    EXPECT_EQ(r.d.page->draw->GetVCadSw(), r.d.page->sw.get());
}

// Whatever way the dialog closed, the nine settings are written with their sizes, and the next
// print starts from them.
TEST(VCmdCalcPrintOut, KeepsTheDialogsSettingsPerUser)
{
    PrintRun r;
    r.plot.edit = [](VCadPlotCalcPrm* p) {
        p->IsHouiSw = 0;
        p->HouiType = 2;
        p->HouiSize[3] = 44.5;
        p->ZwkSize[6] = 7.25;
        p->Pen[2] = 9;
        p->SEAattr.color = 5;
        p->scale = 500; // not kept
    };
    r.Print();
    const struct {
        const char* name;
        DWORD size;
    } sizes[] = {{"IsHouiSw", 4}, {"HouiType", 1}, {"HouiSize", 32}, {"IsZwkSw", 4}, {"ZwkSize", 56},
                 {"LEAattr", 48}, {"Pen", 3},      {"HEAattr", 48},  {"SEAattr", 48}};
    for (const auto& v : sizes) EXPECT_EQ(VSysSizeUserReg(kSection, kEntry, v.name), v.size) << v.name;

    r.plot.edit = nullptr;
    const VCadPlotCalcPrm& s = r.Print().seen;
    EXPECT_EQ(s.IsHouiSw, 0);
    EXPECT_EQ(s.HouiType, 2);
    EXPECT_EQ(s.HouiSize[3], 44.5);
    EXPECT_EQ(s.ZwkSize[6], 7.25);
    EXPECT_EQ(s.Pen[2], 9);
    EXPECT_EQ(s.SEAattr.color, 5);
    EXPECT_EQ(s.scale, 1000.0);
}

// A setting that is not a block, or is larger than its field, is not taken; a shorter block fills
// the front of its field.
TEST(VCmdCalcPrintOut, IgnoresSettingsOfAnotherKindOrSize)
{
    PrintRun r;
    VSysSetUserReg(kSection, kEntry, "IsHouiSw", DWORD(0));
    const BYTE two[2] = {7, 7};
    VSysSetUserReg(kSection, kEntry, "HouiType", two, 2);
    const double five[5] = {1, 2, 3, 4, 5};
    VSysSetUserReg(kSection, kEntry, "HouiSize", five, sizeof five);
    const BYTE pen[3] = {4, 5, 6};
    VSysSetUserReg(kSection, kEntry, "Pen", pen, 3);
    const double two2[2] = {1.5, 2.5};
    VSysSetUserReg(kSection, kEntry, "ZwkSize", two2, sizeof two2);
    const VCadPlotCalcPrm& s = r.Print().seen;
    EXPECT_EQ(s.IsHouiSw, 1);
    EXPECT_EQ(s.HouiType, 0);
    EXPECT_EQ(s.HouiSize[0], 10.0);
    EXPECT_EQ(std::vector<int>(s.Pen, s.Pen + 3), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(std::vector<double>(s.ZwkSize, s.ZwkSize + 7), (std::vector<double>{1.5, 2.5, 10, 10, 20, 80, 10}));
}

TEST(VCmdCalcPrintOut, DateFieldIsTheLocalDateWithTwoDigitsEach)
{
    PrintRun r;
    std::tm t{};
    t.tm_year = 124;
    t.tm_mon = 2;
    t.tm_mday = 26;
    t.tm_hour = 10;
    t.tm_isdst = -1;
    r.prm.time = static_cast<std::int64_t>(std::mktime(&t));
    EXPECT_EQ(r.Print().seen.dateText, CString("24年03月26日"));
    t = std::tm{};
    t.tm_year = 100;
    t.tm_mon = 0;
    t.tm_mday = 5;
    t.tm_isdst = -1;
    r.prm.time = static_cast<std::int64_t>(std::mktime(&t));
    EXPECT_EQ(r.Print().seen.dateText, CString("00年01月05日"));
}

// Until the printing library is plugged in, a print says so instead of doing nothing.
TEST(VCmdCalcPrintOut, WithoutPrintingTheUserIsTold)
{
    VSurvCompEntryDoc d;
    std::vector<CString> texts;
    auto old = VSetMessageBoxHandler([&](const VMessageBoxRequest& q) {
        texts.push_back(q.text);
        return IDOK;
    });
    ASSERT_EQ(VCmdCalcGetPlotter(), nullptr);
    VCmdCalcPrintOutPrm prm;
    VCmdCalcPrintOut(&d.man, "試験計算", &prm, nullptr);
    VSurvCompTestCalc elm;
    VCmdCalcPrintListOut("試験計算", &elm, nullptr);
    VSetMessageBoxHandler(old);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], CString("印刷機能が組み込まれていないため印刷できません。"));
}

// Every work the plug-ins can read gets its figure from the current data; the others keep theirs.
TEST(VCmdChgCalcPrintJknVGdbRec, RebuildsTheFigureOfEveryReadableWork)
{
    VSurvCompEntryDoc d;
    VCmdChgCalcPrintJknVGdbRec(&d.man, &d.commands); // no works: nothing happens
    VGdbRec* a = d.Store({{"A", 0, 0}, {"B", 1, 1}}, "A");
    VGdbRec* lost = d.Store({{"A", 0, 0}}, "L");
    lost->SetTypeNo(VSURVCOMPTEST_MISSING_TYPE);
    VGdbRec* b = d.Store({{"C", 2, 2}}, "B");
    for (VGdbRec* w : {a, lost, b}) VCadDeleteCalcWork(dynamic_cast<VCParts*>(w));
    ASSERT_EQ(d.work.GetNum(), 3);

    VCmdChgCalcPrintJknVGdbRec(&d.man, &d.commands);
    auto kids = [](VGdbRec* w) { return dynamic_cast<VGdbTbl*>(w)->GetDataNum(); };
    EXPECT_EQ(kids(a), 2);
    EXPECT_EQ(kids(lost), 0);
    EXPECT_EQ(kids(b), 1);

    VSurvCompDoc none;
    none.man.SetCalcWork(nullptr);
    VCmdChgCalcPrintJknVGdbRec(&none.man, &d.commands);
}
