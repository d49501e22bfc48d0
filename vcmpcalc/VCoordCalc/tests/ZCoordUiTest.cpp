// The transform commands driven headless over a document with a point table: the plug-in's
// routing, the template's picks and nearest rows, typing into the grids, 計算, and 確定 into the
// point table and the calc-work list.

#include "../../../VSurvComp/tests/VSurvCompCmdFixture.h"

#include "VCBuff.h"
#include "VCadRnd.h"
#include "VCadZahyo.h"
#include "VCmdIds.h"
#include "VMessageBox.h"
#include "VPoint.h"
#include "VSurvCompCalcEntry.h"
#include "VSurvCompOutputs.h"
#include "VTextCodec.h"
#include "ZCoordCmd.h"
#include "ZCoordTestData.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace zcoordtest;

namespace {

CString Cell(VEditList* g, int row, int column)
{
    CString t;
    g->GetItemText(row, column, t);
    return t;
}

// A document whose point table holds K1 (0, 0), K2 (100, 0) and K3 (100, 100), a running
// transform command over it and its dialog on screen; message boxes are recorded and answered.
struct ZFixture : VSurvCompCmdFixture<VCadOpsZPair> {
    explicit ZFixture(UINT command = ZCOORD_CMD_HELMERT, VGdbRec* rec = nullptr)
        : VSurvCompCmdFixture(VCoordCalcCmdEntry, QSize(900, 640))
    {
        AddPoint(1, "K1", 0, 0);
        AddPoint(2, "K2", 100, 0);
        AddPoint(3, "K3", 100, 100);
        AddPoint(10, "Q1", 1, 1);
        Start(command, rec);
    }
    CmdZPairDlg& Dlg() const { return cmd->GetDlg(); }
    ZPairData& Elm() const { return Dlg().Elm(); }
    CmdZPairList* Pair() const { return Dlg().GetPairList(); }
    CmdZPairList* Pts() const { return Dlg().GetPtList(); }
    // Cells typed into a row from column 1 on, as SetItemText takes them.
    void Row(CmdZPairList* g, int row, std::initializer_list<const char*> cells)
    {
        if (row >= g->GetCnt()) g->AddRec(row + 1 - g->GetCnt());
        int c = 1;
        for (const char* t : cells) {
            if (*t) {
                EXPECT_EQ(g->SetItemText(row, c, t), 1) << row << "," << c;
            }
            ++c;
        }
    }
    void TypeHelmertExample()
    {
        Row(Pair(), 0, {"A1", "0", "0", "B1", "1000", "2000"});
        Row(Pair(), 1, {"A2", "100", "0", "B2", "1080", "2060"});
        Row(Pair(), 2, {"A3", "100", "100", "B3", "1020", "2140"});
        Row(Pair(), 3, {"A4", "0", "100", "B4", "940", "2080"});
        Row(Pts(), 0, {"P1", "50", "0", "Q1"});
    }
};

} // namespace

// Commands 1 to 9 (and beyond) under every operation: only the built commands answer, 30 and 31
// through their block; other operations give nothing.
TEST(ZCoordEntry, CommandsAndOperations)
{
    VSurvCompDoc d;
    ZHelmertData h;
    HelmertExample(h);
    ASSERT_EQ(h.Init(&d.man, nullptr), 1);
    std::unique_ptr<VGdbRec> rec(h.CreateVGdbRec());
    for (UINT command = 0; command <= 10; ++command) {
        SCOPED_TRACE(command);
        // The calculation type of each command built; point management has a command, no type.
        const unsigned types[] = {0, 0, 257, 210, 211, 212, 217, 218, 269, 270, 0};
        const unsigned type = types[command];
        const bool built = type != 0;
        std::unique_ptr<VCadOpsEvent> made(VCoordCalcCmdEntry(&d.man, command, VSURVCOMP_ENTRY_NEW, 0));
        EXPECT_EQ(made != nullptr, built || command == ZCOORD_CMD_ZAHYO);
        VSurvCompEntryElmPrm prm;
        EXPECT_EQ(VCoordCalcCmdEntry(&d.man, command, VSURVCOMP_ENTRY_CREATEELM, reinterpret_cast<LPARAM>(&prm)),
                  nullptr);
        EXPECT_EQ(prm.elm != nullptr, built);
        if (prm.elm) {
            EXPECT_EQ(prm.elm->GetID(), type);
        }
        delete prm.elm;
        // The 3D operation takes its own parameters: given no record, it writes nothing.
        VSurvCompEntry3DPrm none;
        for (WPARAM op : {WPARAM(2), VSURVCOMP_ENTRY_3D, WPARAM(99)}) {
            const LPARAM l = reinterpret_cast<LPARAM>(op == VSURVCOMP_ENTRY_3D ? static_cast<void*>(&none)
                                                                               : static_cast<void*>(rec.get()));
            EXPECT_EQ(VCoordCalcCmdEntry(&d.man, command, op, l), nullptr);
        }
        EXPECT_EQ(none.written, 0);
    }
    // Operation 30: the printed figure of the stored record.
    VCBuff out;
    VSurvCompEntryPrintElmPrm print;
    print.rec = rec.get();
    print.out = &out;
    EXPECT_EQ(
        VCoordCalcCmdEntry(&d.man, ZCOORD_CMD_HELMERT, VSURVCOMP_ENTRY_PRINTELM, reinterpret_cast<LPARAM>(&print)),
        nullptr);
    ASSERT_EQ(out.GetNum(), 1);
    EXPECT_GT(static_cast<VGdbTbl*>(out.Get(0))->GetDataNum(), 0);
    out.Clear(1);
}

// CTRL+click into the common-point grid: the cursor's column chooses the side, so column 2 fills
// the source and moves to column 4, column 3 fills the target and moves to the next row.
TEST(ZCoordTemplate, PicksFillTheSideOfTheCursorColumn)
{
    ZFixture f;
    ASSERT_TRUE(f.cmd);
    f.Go(f.Pair(), 0, 2);
    f.Dlg().SetRowFromClick(VPt{3, 4});
    const ZPtPairRec* r = f.Elm().m_PairList.Get(0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->X[0], 3.0);
    EXPECT_EQ(r->Y[0], 4.0);
    EXPECT_EQ(r->flags & ZPTPAIR_GIVEN, ZPTPAIR_GIVEN);
    EXPECT_EQ(f.Pair()->GetCurRec(), 0);
    EXPECT_EQ(f.Pair()->GetCurCol(), 4);
    f.Go(f.Pair(), 0, 3);
    f.Dlg().SetRowFromClick(VPt{5, 6});
    EXPECT_EQ(r->X[1], 5.0);
    EXPECT_EQ(r->Y[1], 6.0);
    EXPECT_EQ(f.Pair()->GetCurRec(), 1);
    EXPECT_EQ(f.Pair()->GetCurCol(), 1);

    // SHIFT+click takes the stored point under the paper position, with its number and name.
    const VCMat* mat = f.Elm().GetMat();
    ASSERT_NE(mat, nullptr);
    VPt paper{100, 100};
    VMatrixUP(paper, mat->GetVGMat());
    f.Go(f.Pts(), 0, 1);
    f.Dlg().SetRowFromZahyo(paper, VPt{100, 100});
    const ZPtPairRec* p = f.Elm().m_PtList.Get(0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->name[0], CString("K3"));
    EXPECT_EQ(p->number[0], 3);
    EXPECT_EQ(f.Pts()->GetCurRec(), 1);
    EXPECT_EQ(f.Pts()->GetCurCol(), 1);
    EXPECT_TRUE(f.boxes.empty());
}

// A plain click goes to the nearest row: the point grid first, and a common point only when it is
// strictly nearer, so ties keep the earlier row of the point grid.
TEST(ZCoordTemplate, NearestRowTies)
{
    ZFixture f;
    ASSERT_TRUE(f.cmd);
    f.Row(f.Pts(), 0, {"", "10", "0"});
    f.Row(f.Pts(), 1, {"", "0", "10"});
    f.Row(f.Pair(), 0, {"", "-10", "0", "", "50", "50"});
    f.Dlg().SelectNearestRow(VPt{0, 0});
    EXPECT_EQ(f.Dlg().GetActive(), 2);
    EXPECT_EQ(f.Pts()->GetCurRec(), 0);
    f.Dlg().SelectNearestRow(VPt{1, 9});
    EXPECT_EQ(f.Pts()->GetCurRec(), 1);
    f.Dlg().SelectNearestRow(VPt{49, 49});
    EXPECT_EQ(f.Dlg().GetActive(), 1);
    EXPECT_EQ(f.Pair()->GetCurRec(), 0);
}

// Names from the point table bring their coordinates; a weight takes its leading integer.
TEST(ZCoordTemplate, TypingNamesAndWeights)
{
    ZFixture f;
    ASSERT_TRUE(f.cmd);
    ASSERT_EQ(f.Pair()->SetItemText(0, 1, "K*"), 1);
    ZPairData& e = f.Elm();
    ASSERT_GE(e.m_PairList.GetNum(), 3);
    EXPECT_EQ(e.m_PairList.Get(2)->name[0], CString("K3"));
    EXPECT_EQ(e.m_PairList.Get(2)->X[0], 100.0);
    EXPECT_EQ(f.Pair()->GetCnt(), 3);
    EXPECT_EQ(f.Pair()->SetItemText(0, 1, "Z*"), 0);
    ASSERT_EQ(f.boxes.size(), 1u);
    EXPECT_GE(f.boxes[0].text.Find("Z*"), 0);
    f.boxes.clear();
    const struct {
        const char* text;
        int weight;
    } weights[] = {{"3.7", 3}, {"abc", 0}, {"12", 12}, {"-2", -2}};
    for (const auto& w : weights) {
        ASSERT_EQ(f.Pair()->SetItemText(0, 7, w.text), 1);
        EXPECT_EQ(static_cast<ZPtPairWRec*>(e.m_PairList.Get(0))->weight, w.weight) << w.text;
    }
    // A negative weight is refused by 計算 with a message.
    f.Press(VCMDCALC_BTN_CALC);
    ASSERT_EQ(f.boxes.size(), 1u);
    EXPECT_GE(f.boxes[0].text.Find("負"), 0);
    EXPECT_FALSE(e.IsCalc());
}

// Every transform's grids head, size and type their columns as before: the source and a typed
// target of the source's system complete the upper digits, a target of another system does not,
// computed targets and residuals take no typing.
TEST(ZCoordTemplate, GridColumnsOfEveryTransform)
{
    constexpr BYTE keta = CCBLIST_COL_KETAKOTEI | CCBLIST_COL_NUMBER | CCBLIST_COL_COORD;
    constexpr BYTE coord = CCBLIST_COL_NUMBER | CCBLIST_COL_COORD;
    constexpr BYTE integer = CCBLIST_COL_NUMBER | CCBLIST_COL_INTEGER;
    struct Col {
        const char* title;
        int width;
        BYTE flags;
        bool typed;
    };
    const auto sides = [](BYTE dst, bool dstTyped) {
        return std::vector<Col>{{"元測点名", 100, 0, true},      {"元X座標", 100, keta, true},
                                {"元Y座標", 100, keta, true},    {"先測点名", 100, 0, true},
                                {"先X座標", 100, dst, dstTyped}, {"先Y座標", 100, dst, dstTyped}};
    };
    std::vector<Col> helmert = sides(coord, true);
    helmert.insert(helmert.end(),
                   {{"重み", 50, integer, true}, {"EX", 50, 0, false}, {"EY", 50, 0, false}, {"EL", 50, 0, false}});
    const struct {
        UINT command;
        std::vector<Col> pair;
    } cases[] = {
        {ZCOORD_CMD_ZMAT1, {}},
        {ZCOORD_CMD_ZMAT2, {}},
        {ZCOORD_CMD_ZMAT3, sides(keta, true)},
        {ZCOORD_CMD_AFFINE, sides(coord, true)},
        {ZCOORD_CMD_HELMERT, helmert},
    };
    const auto check = [](CmdZPairList* g, const std::vector<Col>& want) {
        ASSERT_EQ(g->GetColNum(), static_cast<int>(want.size()) + 1);
        EXPECT_EQ(g->Col(0)->width, 50);
        for (size_t i = 0; i < want.size(); ++i) {
            const VCalcGridCol* c = g->Col(static_cast<int>(i) + 1);
            SCOPED_TRACE(want[i].title);
            EXPECT_EQ(c->title, CString(want[i].title));
            EXPECT_EQ(c->width, want[i].width);
            EXPECT_EQ(c->flags, want[i].flags);
            EXPECT_EQ(static_cast<bool>(c->set), want[i].typed);
            const bool name = CString(want[i].title).Find("測点名") >= 0;
            EXPECT_EQ(c->align, name ? VCALCGRID_LEFT : VCALCGRID_RIGHT);
        }
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.command);
        ZFixture f(k.command);
        ASSERT_TRUE(f.cmd);
        EXPECT_EQ(f.Pair() != nullptr, !k.pair.empty());
        if (f.Pair()) check(f.Pair(), k.pair);
        check(f.Pts(), sides(0, false));
    }
}

// The parameter row of every transform: its titles, which cells take typing and their texts by
// the element's rounding; the Helmert's ratio shows 1 while fixed, in six decimals.
TEST(ZCoordTemplate, ParameterRowOfEveryTransform)
{
    const std::vector<const char*> origin = {"原点X座標", "原点Y座標", "回転角"};
    const std::vector<const char*> twoPoints = {"原点X座標", "原点Y座標", "回転角", "倍率"};
    const std::vector<const char*> helmert = {"重心X(変換前)", "重心Y(変換前)", "重心X(変換後)", "重心Y(変換後)",
                                              "回転角",        "距離比率",      "平均二乗誤差X", "平均二乗誤差Y"};
    const struct {
        UINT command;
        const std::vector<const char*>& titles;
        bool typed;
    } cases[] = {
        {ZCOORD_CMD_ZMAT1, origin, true},
        {ZCOORD_CMD_ZMAT2, origin, true},
        {ZCOORD_CMD_ZMAT3, twoPoints, false},
        {ZCOORD_CMD_HELMERT, helmert, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.command);
        ZFixture f(k.command);
        ASSERT_TRUE(f.cmd);
        VCalcGrid* g = f.Dlg().GetPrmList();
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(g->GetColNum(), static_cast<int>(k.titles.size()));
        for (size_t i = 0; i < k.titles.size(); ++i) {
            const VCalcGridCol* c = g->Col(static_cast<int>(i));
            SCOPED_TRACE(k.titles[i]);
            EXPECT_EQ(c->title, CString(k.titles[i]));
            EXPECT_EQ(c->width, 100);
            // Numbers all, but the ratio's own text.
            EXPECT_EQ(c->flags, CString(k.titles[i]) == "距離比率" ? 0 : CCBLIST_COL_NUMBER);
            EXPECT_EQ(static_cast<bool>(c->set), k.typed);
        }
    }

    ZFixture f(ZCOORD_CMD_HELMERT);
    ASSERT_TRUE(f.cmd);
    auto& e = static_cast<ZHelmertData&>(f.Elm());
    double* const shown[] = {&e.m_SrcCentX, &e.m_SrcCentY, &e.m_DstCentX, &e.m_DstCentY,
                             &e.m_Angle,    &e.m_Ratio,    &e.m_RmsX,     &e.m_RmsY};
    for (int i = 0; i < 8; ++i) *shown[i] = 12.3456789 + i;
    VCalcGrid* g = f.Dlg().GetPrmList();
    for (int fixed = 0; fixed < 2; ++fixed) {
        e.m_IsFixRatio = fixed;
        g->ReDraw(0, -1);
        for (int c : {0, 1, 2, 3, 6, 7}) EXPECT_EQ(Cell(g, 0, c), e.ZText(*shown[c])) << c;
        EXPECT_EQ(Cell(g, 0, 4), e.AText(e.m_Angle));
        EXPECT_EQ(Cell(g, 0, 5), CString(fixed ? "1.000000" : "17.345679"));
    }
}

// 計算, then 確定: the common points and the computed targets enter the point table, new names
// numbered in the order they are entered, a stored point of a target's name moved; the rounding
// change repaints the grids with the new rule.
TEST(ZCoordCommit, HelmertComputesAndConfirms)
{
    ZFixture f;
    ASSERT_TRUE(f.cmd);
    f.TypeHelmertExample();
    // Q1 is a stored point: the target name of a point to transform asks first.
    ASSERT_EQ(f.boxes.size(), 1u);
    EXPECT_EQ(f.boxes[0].caption, CString("同一点名確認"));
    f.boxes.clear();
    f.Press(VCMDCALC_BTN_CALC);
    ZHelmertData& e = static_cast<ZHelmertData&>(f.Elm());
    ASSERT_TRUE(e.IsCalc());
    EXPECT_EQ(Cell(f.Pts(), 0, 5), e.ZText(1040));
    auto* prm = f.Dlg().GetPrmList();
    EXPECT_EQ(Cell(prm, 0, 5), CString("1.000000"));
    f.Pair()->SetCurPos(1, 1);
    const auto* line = dynamic_cast<QLabel*>(f.Dlg().GetDlgItem(ZHELMERTDLG_ID_RESIDUAL));
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->text().contains("EX = ["));

    VCadRnd* rnd = f.doc.man.GetRnd();
    rnd->disp[VCADRND_COORD] = VRound(1, 5, 1);
    f.cmd->OnCmdMessage(VCMD_MSG_ROUNDING, 0, 0);
    EXPECT_EQ(Cell(f.Pts(), 0, 5), CString("1040.0"));

    f.Press(VCMDCALC_BTN_OK);
    EXPECT_TRUE(f.boxes.empty());
    ASSERT_EQ(f.doc.calc->GetDataNum(), 1);
    EXPECT_EQ(f.doc.work.GetNum(), 1);
    VPt at;
    unsigned a1 = 0, b1 = 0, q1 = 0;
    ASSERT_TRUE(f.PointAt("A1", &at, &a1));
    ASSERT_TRUE(f.PointAt("B1", &at, &b1));
    EXPECT_EQ(a1, 11u); // after K1..K3 and Q1 (10): A1 first, then B1
    EXPECT_EQ(b1, 12u);
    ASSERT_TRUE(f.PointAt("Q1", &at, &q1));
    EXPECT_EQ(q1, 10u);
    EXPECT_NEAR(at.x, 1040.0, 1e-9);
    EXPECT_NEAR(at.y, 2030.0, 1e-9);
    EXPECT_EQ(e.Pair(0)->number[0], 11);
}

// 確定 fits the rows as they stand: a changed common point moves the results before they enter
// the point table, and rows that give no fit store the record not computed and enter no point.
TEST(ZCoordCommit, ConfirmRecomputesFirst)
{
    {
        ZFixture f(ZCOORD_CMD_AFFINE);
        ASSERT_TRUE(f.cmd);
        f.Row(f.Pair(), 0, {"A1", "0", "0", "B1", "10", "20"});
        f.Row(f.Pair(), 1, {"A2", "100", "0", "B2", "110", "30"});
        f.Row(f.Pair(), 2, {"A3", "0", "100", "B3", "0", "120"});
        f.Row(f.Pts(), 0, {"P1", "50", "50", "Q1"});
        f.Press(VCMDCALC_BTN_CALC);
        ASSERT_TRUE(f.Elm().IsCalc());
        f.Row(f.Pair(), 1, {"", "", "", "", "120", ""}); // the second target moves 10 north
        EXPECT_FALSE(f.Elm().IsCalc());
        f.Press(VCMDCALC_BTN_OK);
        VPt at;
        ASSERT_TRUE(f.PointAt("Q1", &at));
        EXPECT_NEAR(at.x, 60.0, 1e-9);
    }
    {
        ZFixture f(ZCOORD_CMD_AFFINE);
        ASSERT_TRUE(f.cmd);
        f.Row(f.Pair(), 0, {"A1", "0", "0", "B1", "10", "20"});
        f.Row(f.Pts(), 0, {"P1", "50", "50", "Q1"});
        // Too few pairs: the calculation says why, and nothing is stored or moved.
        f.boxes.clear();
        f.Press(VCMDCALC_BTN_OK);
        EXPECT_EQ(f.boxes.size(), 1u);
        EXPECT_EQ(f.doc.calc->GetDataNum(), 0);
        VPt at;
        EXPECT_FALSE(f.PointAt("A1", &at));
        ASSERT_TRUE(f.PointAt("Q1", &at)); // the stored Q1 stays where it was
        EXPECT_EQ(at.x, 1.0);
    }
}

// Without the calculation block 確定 says so and the command stays.
TEST(ZCoordCommit, NoCalculationBlock)
{
    ZFixture f;
    ASSERT_TRUE(f.cmd);
    f.TypeHelmertExample();
    f.boxes.clear();
    f.doc.grp->DelData(f.doc.calc);
    f.Press(VCMDCALC_BTN_OK);
    ASSERT_EQ(f.boxes.size(), 1u);
    EXPECT_TRUE(f.Dlg().isVisible());
    VPt at;
    EXPECT_FALSE(f.PointAt("B1", &at));
}

// The fitted transforms computed, then a target coordinate typed anew without 計算: the CSV button
// and 確定 hand on the transform of the pairs as they now stand.
TEST(ZCoordCommit, OutputsAfterAnEditGiveTheEditedPairsTransform)
{
    QTemporaryDir dir;
    for (UINT command : {ZCOORD_CMD_HELMERT, ZCOORD_CMD_AFFINE}) {
        SCOPED_TRACE(command);
        ZFixture f(command);
        ASSERT_TRUE(f.cmd);
        f.TypeHelmertExample();
        VSurvCompExpectOutputsFollowEdit(
            f.Dlg(),
            [&] {
                f.Go(f.Pair(), 1, 5);
                for (const char* c = "1090"; *c; ++c) QTest::keyClick(QApplication::focusWidget(), *c);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            },
            dir.path());
        // Only the question whether the stored Q1 is to be moved.
        for (const auto& b : f.boxes) EXPECT_GE(b.text.Find("Q1"), 0) << VCp932ToUtf8(b.text);
    }
}
