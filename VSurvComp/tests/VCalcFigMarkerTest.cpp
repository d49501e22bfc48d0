// The mark that follows a grid's cursor through a calculation's figure: moved from item to item by
// the marker, each part's flags as the element's own whole-figure marking leaves them, and only
// the parts whose flags changed handed back to be drawn again.

#include "VSurvCompDocFixture.h"

#include "VCElmAttr.h"
#include "VCalcFigMarker.h"
#include "VCadCalcGrp.h"
#include "VGdbRec.h"
#include "VGdbTbl.h"
#include "VSurvCompElm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

struct PlainElm : VSurvCompElm {
    unsigned int GetID() override { return 250; }
};

// A figure whose parts carry these item numbers (-1: none).
std::unique_ptr<VGdbRec> Figure(VSurvCompElm& e, VSurvCompDoc& d, const std::vector<int>& items)
{
    std::unique_ptr<VGdbRec> fig(e.CreateVGdbRec());
    auto* parts = static_cast<VGdbTbl*>(fig.get());
    for (int item : items) {
        VCElmAttr a;
        VGdbRec* c = VCadCreateZahyo(0, "x", d.matNo, nullptr, nullptr, &a, nullptr);
        if (item >= 0) VSurvCompElmSetNo(c, item);
        parts->AddData(c);
    }
    return fig;
}

std::vector<DWORD> Flags(const VGdbRec* fig)
{
    std::vector<DWORD> out;
    const auto* t = static_cast<const VGdbTbl*>(fig);
    for (const VGdbRec* c = t->TopData(); c; c = t->NextData(c)) out.push_back(c->GetFlag());
    return out;
}

} // namespace

TEST(VCalcFigMarker, MovesTheMarkAsTheWholeFigureMarkingDoesAndHandsBackWhatChanged)
{
    VSurvCompDoc d;
    PlainElm e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    // Two parts of item 3 apart, parts of no item, an item of one part.
    const std::vector<int> items{3, 1, -1, 3, 2, -1, 1, 0};
    std::unique_ptr<VGdbRec> marked = Figure(e, d, items);
    std::unique_ptr<VGdbRec> whole = Figure(e, d, items);
    VCalcFigMarker marker;
    // A step to an item of no part, back, to the parts without an item, and twice to one item.
    for (int item : {3, 1, 7, 3, -1, 2, 2, 0, 3}) {
        SCOPED_TRACE(item);
        const std::vector<DWORD> before = Flags(marked.get());
        std::vector<const VGdbRec*> changed;
        marker.Mark(e, marked.get(), item, &changed);
        e.SetVGdbRecSelFlag(whole.get(), item, 1);
        const std::vector<DWORD> now = Flags(marked.get());
        EXPECT_EQ(now, Flags(whole.get()));
        const auto* t = static_cast<const VGdbTbl*>(marked.get());
        size_t i = 0;
        for (const VGdbRec* c = t->TopData(); c; c = t->NextData(c), ++i) {
            const bool listed = std::find(changed.begin(), changed.end(), c) != changed.end();
            EXPECT_EQ(listed, before[i] != now[i]) << "part " << i;
            EXPECT_EQ(VCalcFigIsMarked(c), (now[i] & 0x100000) != 0) << "part " << i;
        }
    }
    EXPECT_EQ(VCalcFigMarkedParts(marked.get()).size(), 2u);

    // The figure made anew with other parts: forgotten, the marker reads them again.
    std::unique_ptr<VGdbRec> again = Figure(e, d, {5, 5, 4});
    std::unique_ptr<VGdbRec> againWhole = Figure(e, d, {5, 5, 4});
    marker.Forget();
    for (int item : {4, 5}) {
        marker.Mark(e, again.get(), item, nullptr);
        e.SetVGdbRecSelFlag(againWhole.get(), item, 1);
        EXPECT_EQ(Flags(again.get()), Flags(againWhole.get())) << item;
    }
}

// A picture of the figure is drawn with its marked parts as the others: their flags come back
// after it.
TEST(VCalcFigMarker, UnmarkedLastsAsLongAsItsScope)
{
    VSurvCompDoc d;
    PlainElm e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    std::unique_ptr<VGdbRec> fig = Figure(e, d, {1, 2, 1});
    e.SetVGdbRecSelFlag(fig.get(), 1, 1);
    const std::vector<DWORD> marked = Flags(fig.get());
    {
        const VCalcFigUnmarked unmarked(fig.get());
        const std::vector<DWORD> plain = Flags(fig.get());
        EXPECT_TRUE(VCalcFigMarkedParts(fig.get()).empty());
        // Every part as the part of another item shows.
        EXPECT_EQ(plain[0], marked[1]);
        EXPECT_EQ(plain[2], marked[1]);
    }
    EXPECT_EQ(Flags(fig.get()), marked);
}
