// The grids of 座標法面積計算, 座標法面積計算(R), 斜距離計算, 斜面積計算 and 三角多角計算 head, size and type their
// columns as they always have: names and coordinates typed, the radius typed without completion,
// the marks and results taking no typing.

#include "AreaProgramTest.h"
#include "MenTPDlg.h"
#include "MenZDlg.h"
#include "SlopeDlg.h"
#include "VCmdIds.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Col {
    const char* title;
    int width;
    BYTE flags;
    bool typed;
    int align;
};

class SurveyGridColumns : public VAreaProgramTest {
protected:
    SurveyGridColumns() : VAreaProgramTest({}) {}
    static void Check(const VCalcGrid* g, const std::vector<Col>& want)
    {
        ASSERT_EQ(g->GetColNum(), static_cast<int>(want.size()) + 1);
        EXPECT_EQ(g->Col(0)->width, 50);
        EXPECT_TRUE(g->Col(0)->fixed);
        for (size_t i = 0; i < want.size(); ++i) {
            const VCalcGridCol* c = g->Col(static_cast<int>(i) + 1);
            SCOPED_TRACE(want[i].title);
            EXPECT_EQ(c->title, CString(want[i].title));
            EXPECT_EQ(c->width, want[i].width);
            EXPECT_EQ(c->flags, want[i].flags);
            EXPECT_EQ(static_cast<bool>(c->set), want[i].typed);
            EXPECT_EQ(c->align, want[i].align);
        }
    }
};

constexpr BYTE kKeta = CCBLIST_COL_KETAKOTEI | CCBLIST_COL_NUMBER | CCBLIST_COL_COORD;
constexpr int kL = VCALCGRID_LEFT;
constexpr int kR = VCALCGRID_RIGHT;
constexpr int kC = VCALCGRID_CENTER;

} // namespace

TEST_F(SurveyGridColumns, CoordinateAreas)
{
    const std::vector<Col> corner = {
        {"点名", 100, 0, true, kL}, {"X座標", 100, kKeta, true, kR}, {"Y座標", 100, kKeta, true, kR}};
    CmdMenZDlg* z = Open<CmdMenZDlg>(VCMD_CALC_MENZ);
    ASSERT_NE(z, nullptr);
    Check(z->List(), corner);
    Button(*z, VCMDCALC_BTN_CANCEL);
    std::vector<Col> arcs = corner;
    arcs.push_back({"MODE", 100, 0, false, kC});
    arcs.push_back({"半径", 100, CCBLIST_COL_NUMBER, true, kR});
    CmdMenZDlg* r = Open<CmdMenZDlg>(VCMD_CALC_MENZR);
    ASSERT_NE(r, nullptr);
    Check(r->List(), arcs);
}

// The heights complete from the row above as the coordinates do; the coordinates are bounded as
// in every other grid.
TEST_F(SurveyGridColumns, SlopeDistanceAndArea)
{
    const std::vector<Col> point = {{"点名", 100, 0, true, kL},
                                    {"X座標", 100, kKeta, true, kR},
                                    {"Y座標", 100, kKeta, true, kR},
                                    {"標高", 100, CCBLIST_COL_KETAKOTEI | CCBLIST_COL_NUMBER, true, kR},
                                    {"UP", 50, 0, false, kC}};
    std::vector<Col> dist = point;
    dist.push_back({"区間距離", 120, 0, false, kR});
    dist.push_back({"距離", 120, 0, false, kR});
    CmdSDistDlg* d = Open<CmdSDistDlg>(VCMD_CALC_SDIST);
    ASSERT_NE(d, nullptr);
    Check(d->List(), dist);
    Button(*d, VCMDCALC_BTN_CANCEL);
    std::vector<Col> area = point;
    area.push_back({"面積", 200, 0, false, kR});
    CmdSMenDlg* m = Open<CmdSMenDlg>(VCMD_CALC_SMEN);
    ASSERT_NE(m, nullptr);
    Check(m->List(), area);
}

// The triangles: the label, the base's network numbers and the sides typed, the apex named, the
// apex's coordinates and the results shown only.
TEST_F(SurveyGridColumns, TriangleNetwork)
{
    constexpr BYTE integer = CCBLIST_COL_NUMBER | CCBLIST_COL_INTEGER;
    const std::vector<Col> rows = {{"区分", 100, 0, true, kL},
                                   {"底辺点番1", 100, integer, true, kR},
                                   {"底辺点番2", 100, integer, true, kR},
                                   {"辺1", 100, CCBLIST_COL_NUMBER, true, kR},
                                   {"辺2", 100, CCBLIST_COL_NUMBER, true, kR},
                                   {"測点名", 100, 0, true, kL},
                                   {"X座標", 100, 0, false, kR},
                                   {"Y座標", 100, 0, false, kR},
                                   {"底辺", 100, 0, false, kR},
                                   {"高さ", 100, 0, false, kR},
                                   {"面積", 100, 0, false, kR}};
    CmdMenTPDlg* d = Open<CmdMenTPDlg>(VCMD_CALC_MENTP);
    ASSERT_NE(d, nullptr);
    Check(d->List(), rows);
}
