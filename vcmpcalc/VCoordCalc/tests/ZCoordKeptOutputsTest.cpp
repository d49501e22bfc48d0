// The outputs of the coordinate transforms against kept fixtures: the printed sheets as forms
// (every cell and every column width at two row heights) and the CSV and HTML reports, over rows
// with names and numbers long enough to widen their columns, so that a change in how the outputs
// are stated shows in what they give.

#include "CMemFile.h"
#include "VCalcFigRecords.h"
#include "VCalcSheet.h"
#include "VSurvCompDocFixture.h"
#include "ZAffineData.h"
#include "ZCoordTestData.h"
#include "ZHelmertData.h"
#include "ZMat3Data.h"
#include "ZMatData.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

using namespace zcoordtest;

namespace {

using Visit = std::function<void(ZPairData& e, const char* title)>;

// Every transform, computed, and where it matters also without a fit.
void EveryTransform(const Visit& visit)
{
    // Receives the reason from the Compute calls below; the checks don't print it, so read it in a
    // debugger when one of them fails.
    CString why;
    const char* longSrc = "SOURCE-POINT-NAME-0001";
    const char* longDst = "TARGET-POINT-NAME-000000001";
    {
        // Declared before the element so that it is destroyed after it: Init is handed the address
        // of the document's manager. Each block takes a fresh document, so no transform sees
        // another's data.
        VSurvCompDoc d;
        ZAffineData e;
        // A failed ASSERT leaves only this function. The calling test goes on and compares the
        // text gathered so far, so a fixture mismatch may just be the follow-up of a failure here.
        ASSERT_EQ(e.Init(&d.man, nullptr), 1);
        AffineExample(e);
        AddPair(e.m_PairList, longSrc, 123456789.125, -98765432.5, longDst, 123456799.5, -98765412.25);
        AddPt(e.m_PtList, longSrc, -123456789.5, 50, longDst);
        AddPt(e.m_PtList, "N", 9, 9, "M", 0); // not in use
        ASSERT_EQ(e.Compute(&why), 1);
        visit(e, "affine");
        e.m_PairList.Clear();
        // Only the common points are gone and Compute is not run again, so the points to transform
        // keep the state the last computation left them in.
        visit(e, "affine without a fit");
    }
    {
        VSurvCompDoc d;
        ZHelmertData e;
        ASSERT_EQ(e.Init(&d.man, nullptr), 1);
        HelmertExample(e);
        AddPair(e.m_PairList, longSrc, 1234567.125, -9876543.5, longDst, 1234577.5, -9876523.25);
        // A common point far off the fit, so that the residuals widen their columns.
        AddPair(e.m_PairList, "A5", 0, 50, "B5", 99999999.5, 2000);
        AddPt(e.m_PtList, "P2", 50, -123456789.5, longDst);
        ASSERT_EQ(e.Compute(&why), 1);
        visit(e, "helmert");
        // Same pairs as before, so this section and the last differ only by the fixed ratio. The
        // flag stays set for the section without a fit too.
        e.m_IsFixRatio = 1;
        ASSERT_EQ(e.Compute(&why), 1);
        visit(e, "helmert fixed ratio");
        e.m_PairList.Clear();
        visit(e, "helmert without a fit");
    }
    {
        VSurvCompDoc d;
        ZMat1Data e;
        ASSERT_EQ(e.Init(&d.man, nullptr), 1);
        e.m_X0 = -123456789.125;
        e.m_Y0 = 200;
        e.m_Angle = 0.5;
        AddPt(e.m_PtList, longSrc, 1, 2, longDst);
        AddPt(e.m_PtList, "", 5, 2, "Q2");
        ASSERT_EQ(e.Compute(&why), 1);
        visit(e, "main to sub");
        AddPt(e.m_PtList, "U1", 3, 3, "V1"); // typed after the computation: no target yet
        visit(e, "main to sub with a point not computed");
    }
    {
        VSurvCompDoc d;
        ZMat2Data e;
        ASSERT_EQ(e.Init(&d.man, nullptr), 1);
        e.m_X0 = 100;
        e.m_Y0 = 987654321.5;
        e.m_Angle = -0.25;
        AddPt(e.m_PtList, "A1", 10, 0, "B1");
        ASSERT_EQ(e.Compute(&why), 1);
        visit(e, "sub to main");
    }
    {
        VSurvCompDoc d;
        ZMat3Data e;
        ASSERT_EQ(e.Init(&d.man, nullptr), 1);
        // The source line is 100 long and runs along X; the target line runs along Y and is
        // 212345678.5 - 2000 = 212343678.5 long, about 2123436.785 times as much, which makes for
        // long figures.
        SetBases(e, {{"K1", longDst}, {longSrc, "T2"}}, {{0, 0, 1000, 2000}, {100, 0, 1000, 212345678.5}});
        AddPt(e.m_PtList, "P", 50, 10, "Q");
        ASSERT_EQ(e.Compute(&why), 1);
        visit(e, "two points");
    }
}

std::string Forms(ZPairData& e, const char* title)
{
    std::string out = std::string("[") + title + "]\n";
    VCalcSheet sheet;
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(e.CreateCalcSheet(&sheet, 0, 0), 1);
    // Holds only the short numeric lines. Cell texts can be of any length and are appended to the
    // string directly, since snprintf would cut them off here.
    char line[128];
    for (int f = 0; f < sheet.FormNum(); ++f) {
        const VCalcSheetForm& form = sheet.forms[static_cast<size_t>(f)];
        std::snprintf(line, sizeof line, "form %d main %zu inner %d\n", f, form.main.size(), form.innerLines ? 1 : 0);
        out += line;
        for (const VCalcSheetCell& c : form.header)
            out += "  head " + std::to_string(c.col) + " " + std::to_string(c.style) + " " + c.text.GetString() + "\n";
        for (size_t k = 0; k < form.records.size(); ++k)
            for (const VCalcSheetCell& c : form.records[k])
                out += "  rec " + std::to_string(k) + " " + std::to_string(c.col) + " " + std::to_string(c.style) +
                       " " + c.text.GetString() + "\n";
    }
    for (const double h : {2.0, 4.0}) {
        const std::vector<std::vector<double>> w = sheet.Widths(h);
        for (size_t f = 0; f < w.size(); ++f) {
            std::snprintf(line, sizeof line, "h %.1f form %zu:", h, f);
            out += line;
            for (const double v : w[f]) {
                // Four decimals are what the fixture can tell apart: a width moving from 12.34561
                // to 12.34564 still prints 12.3456.
                std::snprintf(line, sizeof line, " %.4f", v);
                out += line;
            }
            out += "\n";
        }
    }
    return out;
}

std::string Reports(ZPairData& e, const char* title)
{
    CMemFile csv, html;
    EXPECT_EQ(e.OutputCSV(&csv), 1);
    EXPECT_EQ(e.OutputHtml(&html, CString()), 1);
    const std::vector<BYTE>& c = csv.Bytes();
    const std::vector<BYTE>& h = html.Bytes();
    // The HTML follows the CSV with no mark between them. Building from iterator pairs keeps each
    // byte, zeros included, and needs no terminator.
    return std::string("[") + title + "]\n" + std::string(c.begin(), c.end()) + std::string(h.begin(), h.end()) + "\n";
}

} // namespace

TEST(ZCoordKeptOutputs, EveryTransformLaysOutTheKeptSheets)
{
    std::string all;
    // The text must be taken during the call, as the element is changed right after it and
    // destroyed at the end of its block.
    EveryTransform([&all](ZPairData& e, const char* title) { all += Forms(e, title); });
    vcalcfigtest::Check(ALVANE_TEST_DATA, "sheets", all);
}

// Runs the transforms afresh, so it doesn't depend on the sheet test. Adding, renaming or
// reordering a visit alters both fixtures.
TEST(ZCoordKeptOutputs, EveryTransformWritesTheKeptReports)
{
    std::string all;
    EveryTransform([&all](ZPairData& e, const char* title) { all += Reports(e, title); });
    vcalcfigtest::Check(ALVANE_TEST_DATA, "reports", all);
}
