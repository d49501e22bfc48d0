// The offset dialog driven headless: picks into the baseline rows (the origin row keeps the form
// the user set) and into the point rows, the direction angle typed, stale results shown red.

#include "OffsetDlg.h"
#include "RosenIPCmd.h"
#include "RosenTyping.h"
#include "VMessageBox.h"
#include "VSurvCompCalcEntry.h"
#include "VSurvCompDocFixture.h"
#include "VSurvCompOutputs.h"
#include "VTextCodec.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace rosentest;

namespace {

CString Cell(VEditList* g, int row, int column)
{
    CString t;
    g->GetItemText(row, column, t);
    return t;
}

struct OffsetFixture {
    VSurvCompDoc doc;
    std::unique_ptr<VCadOpsOffset> cmd;
    std::vector<VMessageBoxRequest> boxes;
    VMessageBoxHandler previous;
    OffsetFixture()
    {
        previous = VSetMessageBoxHandler([this](const VMessageBoxRequest& r) {
            boxes.push_back(r);
            return IDOK;
        });
        cmd.reset(static_cast<VCadOpsOffset*>(RouteCalcEntry(&doc.man, 4, VSURVCOMP_ENTRY_NEW, 0)));
        cmd->Begin();
        Dlg().resize(700, 640);
        Dlg().show();
        QApplication::setActiveWindow(&Dlg());
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Dlg()));
    }
    ~OffsetFixture()
    {
        if (cmd) cmd->End();
        cmd.reset();
        VSetMessageBoxHandler(previous);
    }
    CmdOffsetDlg& Dlg() const { return cmd->GetDlg(); }
    OffsetData& Data() const { return Dlg().Data(); }
};

} // namespace

TEST(OffsetDlg, PicksFillBaselineAndPointRows)
{
    OffsetFixture f;
    OffsetData& d = f.Data();
    CmdOffsetList0* base = f.Dlg().GetList0();
    CmdOffsetList* pts = f.Dlg().GetList();
    // A direction angle typed on the origin row puts the baseline into that form.
    Go(base, 1, 4);
    Cells({"90"});
    EXPECT_EQ(d.Form(), OffsetForm::DirAngle);
    EXPECT_EQ(Cell(base, 0, 2), CString());
    // A click on the origin row keeps the form; one on the IP row leaves it.
    Go(base, 1, 1);
    f.Dlg().SetRowFromClick(VPt{1, 2});
    EXPECT_EQ(d.m_Org.m_X, 1.0);
    EXPECT_EQ(d.Form(), OffsetForm::DirAngle);
    EXPECT_EQ(base->GetCurRec(), 0);
    f.Dlg().SetRowFromClick(VPt{11, 2});
    EXPECT_EQ(d.m_IP.m_X, 11.0);
    EXPECT_EQ(d.Form(), OffsetForm::Straight);

    // Point picks fill rows and step on; 計算, then a baseline change turns the results red.
    Go(pts, 0, 1);
    f.Dlg().SetRowFromClick(VPt{5, 5});
    f.Dlg().SetRowFromClick(VPt{8, -1});
    ASSERT_GE(d.m_PtList.size(), 2u);
    EXPECT_EQ(pts->GetCurRec(), 2);
    dynamic_cast<QAbstractButton*>(f.Dlg().GetDlgItem(VCMDCALC_BTN_CALC))->click();
    EXPECT_EQ(Cell(pts, 0, 4), CString("4.000"));
    EXPECT_EQ(Cell(pts, 1, 5), CString("-3.000"));
    COLORREF colour = 0;
    EXPECT_EQ(pts->GetItemFontColor(0, 4, &colour) && colour == GetCCBListFontCol(0), false);
    Go(base, 0, 3);
    Cells({"3"});
    EXPECT_EQ(d.m_Opt & OFFSET_CALCED, 0);
    ASSERT_EQ(pts->GetItemFontColor(0, 4, &colour), 1);
    EXPECT_EQ(colour, GetCCBListFontCol(0));
    // A plain click selects the nearest computed row.
    f.Dlg().SelectNearestRow(VPt{8, -2});
    EXPECT_EQ(pts->GetCurRec(), 1);
    // A moved point loses its results.
    Go(pts, 1, 2);
    Cells({"9"});
    EXPECT_EQ(Cell(pts, 1, 4), CString());
    EXPECT_TRUE(f.boxes.empty());
}

// A point typed anew after 計算: the CSV button and 確定 hand on the offsets of the points as
// they now stand.
TEST(OffsetDlg, OutputsAfterAnEditGiveTheEditedPointsOffsets)
{
    OffsetFixture f;
    CmdOffsetList0* base = f.Dlg().GetList0();
    CmdOffsetList* pts = f.Dlg().GetList();
    Go(base, 1, 1);
    f.Dlg().SetRowFromClick(VPt{1, 2});
    f.Dlg().SetRowFromClick(VPt{11, 2});
    Go(pts, 0, 1);
    f.Dlg().SetRowFromClick(VPt{5, 5});
    f.Dlg().SetRowFromClick(VPt{8, -1});
    QTemporaryDir dir;
    VSurvCompExpectOutputsFollowEdit(
        f.Dlg(),
        [&] {
            Go(pts, 1, 2);
            Cells({"9"});
        },
        dir.path());
    EXPECT_TRUE(f.boxes.empty());
}

// The offsets computed, then "支距をマイナス表示しない" ticked with the mouse: the CSV button writes,
// and 確定 stores, the point 3 m to the other side of the baseline with an offset of 3, its
// distance along unchanged.
TEST(OffsetDlg, OutputsAfterATickGiveUnsignedOffsets)
{
    OffsetFixture f;
    CmdOffsetList0* base = f.Dlg().GetList0();
    CmdOffsetList* pts = f.Dlg().GetList();
    Go(base, 1, 1);
    f.Dlg().SetRowFromClick(VPt{1, 2});
    f.Dlg().SetRowFromClick(VPt{11, 2});
    Go(pts, 0, 1);
    f.Dlg().SetRowFromClick(VPt{5, 5});
    f.Dlg().SetRowFromClick(VPt{8, -1});
    auto* box = dynamic_cast<QAbstractButton*>(f.Dlg().GetDlgItem(OFFSETDLG_ID_UNSIGNED));
    ASSERT_NE(box, nullptr);
    ASSERT_FALSE(box->isChecked());
    QTemporaryDir dir;
    std::string stored;
    VSurvCompExpectOutputsFollowEdit(
        f.Dlg(),
        [&] {
            if (!box->isChecked()) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        },
        dir.path(), &stored);
    EXPECT_EQ(VSurvCompCsvLine(stored, ",8.000,"), ",8.000,-1.000,7.000,3.000")
        << VCp932ToUtf8(CString(stored.c_str()));
    EXPECT_EQ(VSurvCompCsvLine(stored, ",5.000,"), ",5.000,5.000,4.000,3.000");
    EXPECT_TRUE(f.boxes.empty());
}

// The offsets computed, then the baseline's far point typed anew without 計算: the CSV button
// writes, and 確定 stores, the offsets from the turned baseline, (1, 2) to (1, 12) running east.
TEST(OffsetDlg, OutputsAfterABaselineEditGiveTheNewOffsets)
{
    OffsetFixture f;
    CmdOffsetList0* base = f.Dlg().GetList0();
    CmdOffsetList* pts = f.Dlg().GetList();
    Go(base, 1, 1);
    f.Dlg().SetRowFromClick(VPt{1, 2});
    f.Dlg().SetRowFromClick(VPt{11, 2});
    Go(pts, 0, 1);
    f.Dlg().SetRowFromClick(VPt{5, 5});
    f.Dlg().SetRowFromClick(VPt{8, -1});
    QTemporaryDir dir;
    std::string stored;
    VSurvCompExpectOutputsFollowEdit(
        f.Dlg(),
        [&] {
            Go(base, 0, 2);
            Cells({"1", "12"});
        },
        dir.path(), &stored);
    // Along the unit direction d and across it, to the right positive.
    const double dx = 0.0, dy = 1.0;
    for (const VPt p : {VPt{5, 5}, VPt{8, -1}}) {
        const double rx = p.x - 1.0, ry = p.y - 2.0;
        CString head, line;
        head.Format(",%.3f,%.3f,", p.x, p.y);
        line.Format("%s%.3f,%.3f", head.GetString(), rx * dx + ry * dy, ry * dx - rx * dy);
        EXPECT_EQ(VSurvCompCsvLine(stored, head.GetString()), std::string(line.GetString()));
    }
    EXPECT_TRUE(f.boxes.empty());
}
