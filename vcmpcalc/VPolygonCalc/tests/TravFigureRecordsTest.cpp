// The records of every traverse kind's figures and its printed sheet against the kept fixtures, so
// that a change in how the figures or the sheets are built shows in what they make.

#include "TravSheetText.h"
#include "TravTestData.h"
#include "VCElm.h"
#include "VCalcFigRecords.h"
#include "VString.h"
#include "VSurvCompTextBoxes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace travtest;

namespace {

// Text gathered from all the kinds in call order. Moving, adding or dropping a Keep call changes
// the whole string, so the kept fixtures then no longer match.
struct Kept {
    std::string figures, sheets;
};

// Init comes first because it ties the element to the document's manager. The checks here are
// non-fatal: a kind that fails to compute still adds its text, and the later kinds still run.
template <class E> void Keep(Kept& kept, VSurvCompDoc& d, E& e, const char* title, bool calc = true)
{
    EXPECT_EQ(e.Init(&d.man, nullptr), 1);
    if (calc) {
        EXPECT_EQ(e.ReCalc(), VTRAV_OK) << title;
    }
    kept.figures += vcalcfigtest::Figures(e, title);
    kept.sheets += travsheettext::Sheet(e, title);
}

} // namespace

TEST(TravFigureRecords, EveryKindMakesTheKeptRecords)
{
    Kept kept;
    {
        // Each kind gets its own document, so nothing stored for one reaches the next. It is
        // declared before the element, which holds its manager, and so outlives it.
        VSurvCompDoc d;
        TravCData e;
        Square(e);
        Keep(kept, d, e, "closed");
        // Only the sheet is taken again here, so nine Keep calls give nine figures but ten sheets.
        kept.sheets += travsheettext::Sheet(e, "closed, angles in degrees", 1);
    }
    {
        VSurvCompDoc d;
        TravCData e;
        e.known[0] = Pt("B1", 0, 0, kPi / 2, 0);
        e.known[1] = Pt("K1", 5, 5, 0);
        // With no observation rows there is nothing to compute, so ReCalc is skipped and the
        // records come from the two known points alone.
        Keep(kept, d, e, "closed without rows", false);
    }
    {
        VSurvCompDoc d;
        TravJData e;
        Line(e);
        Keep(kept, d, e, "link");
    }
    {
        VSurvCompDoc d;
        TravOData e;
        Radial(e);
        Keep(kept, d, e, "open");
    }
    {
        VSurvCompDoc d;
        TravRData e;
        e.known[0] = Pt("B1", 30, 4, 0);
        e.known[1] = Pt("K1", 3, 4, 0);
        e.AddRec(Obs("S1", 0.5, 12));
        e.AddRec(Obs("S2", 2.5, 40));
        Keep(kept, d, e, "radial");
    }
    {
        VSurvCompDoc d;
        TravRNData e;
        FreeRefs(e);
        e.AddRec(Obs("S1", 1, 20));
        e.AddRec(Obs("S2", 2, 30));
        // The free station has to be placed before Keep runs ReCalc. A failure ends the test
        // before either fixture is compared.
        ASSERT_TRUE(e.PlaceStation());
        Keep(kept, d, e, "radial free");
    }
    {
        VSurvCompDoc d;
        RTravOData e;
        Chain(e);
        Keep(kept, d, e, "inverse");
    }
    {
        VSurvCompDoc d;
        RTravPData e;
        Chain(e);
        Keep(kept, d, e, "chain");
    }
    {
        VSurvCompDoc d;
        RTravNData e;
        FreeRefs(e);
        e.AddRec(Target("T1", 10, 20));
        e.AddRec(Target("T2", 80, -20));
        ASSERT_TRUE(e.PlaceStation());
        Keep(kept, d, e, "inverse free");
    }
    vcalcfigtest::Check(ALVANE_TEST_DATA, "figures", kept.figures);
    vcalcfigtest::Check(ALVANE_TEST_DATA, "sheets", kept.sheets);
}

namespace {

// The corners of every text record of a printed figure.
std::vector<std::array<VPt, 4>> TextBoxes(const VGdbRec* fig, std::vector<CString>* texts)
{
    // Looks at direct children only. A null or non-table figure gives an empty list, which the
    // caller's minimum count turns into a failure.
    std::vector<std::array<VPt, 4>> boxes;
    const auto* t = dynamic_cast<const VGdbTbl*>(fig);
    if (!t) return boxes;
    for (int i = 0; i < t->GetDataNum(); ++i) {
        const VGdbRec* r = t->GetData(i);
        VTestTextBox q;
        CString text;
        // Skipping here, before either push, keeps boxes and texts parallel, so one index serves
        // both.
        if (!VTestTextBoxOf(r, &q, &text)) continue;
        boxes.push_back(q);
        texts->push_back(text);
    }
    return boxes;
}

} // namespace

// The printed closed traverse: the angle at each point stands clear of the point's name, and no
// text's box covers another's, in both orientations.
TEST(TravFigureRecords, PrintedTextsStandClearOfEachOther)
{
    VSurvCompDoc d;
    TravCData e;
    Square(e);
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    ASSERT_EQ(e.ReCalc(), VTRAV_OK);
    for (BYTE mode : {BYTE(0), BYTE(1)}) {
        std::unique_ptr<VGdbRec> fig(e.CreateVGdbRecPrintElm(nullptr, mode));
        std::vector<CString> texts;
        const auto boxes = TextBoxes(fig.get(), &texts);
        // Without a minimum, a figure with no texts would pass, since the pair loop below would
        // compare nothing.
        EXPECT_GE(boxes.size(), 10u);
        // Each unordered pair is tested once: 10 boxes give 45 comparisons, and no box meets
        // itself.
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(VTestBoxesOverlap(boxes[i], boxes[j]))
                    << texts[i].GetString() << " / " << texts[j].GetString() << ", mode " << int(mode);
    }
}
