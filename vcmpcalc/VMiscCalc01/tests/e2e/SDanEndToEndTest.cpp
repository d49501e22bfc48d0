// The cross-section result input end to end: started from its command id, rows typed in both
// grids in different modes, the centre elevation, a deletion that derives the rows after it again
// and a mode that cannot be derived; the figure following the cursor over the view and placed by a
// click, a ground point picked in the monitor; confirmed, reopened, its printable figure rebuilt
// (operation 30); the drawing conditions carried to the next run while the others start afresh.

#include "MiscEndToEnd.h"
#include "SDanData.h"
#include "VCadCalcGrp.h"
#include "VCadDocRect.h"
#include "VEdit.h"

#include <QAbstractButton>

namespace {

double SDanBox(CmdSDanDlg* dlg, int id) { return dlg->Box(id)->GetDouble(); }

QPoint SDanClient(VCanvas* view, const VPt& paper)
{
    const VPt c = paper * view->PCMat();
    return QPoint(static_cast<int>(std::lround(c.x)), static_cast<int>(std::lround(c.y)));
}

// Pixels of box that differ between two images, leaving out the cursor's cross-hair lines.
int SDanChanged(const QImage& a, const QImage& b, const QRect& box, const QPoint& cursor)
{
    int n = 0;
    const QRect r = box.intersected(a.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (std::abs(x - cursor.x()) > 1 && std::abs(y - cursor.y()) > 1) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

} // namespace

TEST_F(MiscEndToEnd, CrossSectionFromCommandToReopenedCalculation)
{
    VCmdCalcCmd* cmd = nullptr;
    auto* dlg = dynamic_cast<CmdSDanDlg*>(Open(VCMD_CALC_SDAN, nullptr, &cmd));
    ASSERT_NE(dlg, nullptr);
    SDanData& e = dlg->Data();
    // Nothing kept yet: the element's own conditions.
    EXPECT_EQ(e.HFlag1, 0xD7);
    EXPECT_TRUE(dynamic_cast<QAbstractButton*>(dlg->GetDlgItem(SDANDLG_ID_TITLE_ON))->isChecked());
    EXPECT_FALSE(dynamic_cast<QAbstractButton*>(dlg->GetDlgItem(SDANDLG_ID_TITLE_ON + 3))->isChecked());
    EXPECT_EQ(cmd->GetRButtonMouseMoveCmdTitle(3), CString());

    TypeAt(dlg->LeftList(), 0, 2, {"L1", "4", "10"});
    TypeAt(dlg->RightList(), 0, 2, {"R1", "6", "15"});
    Button(*dlg, SDANDLG_ID_CENTER_CALC);
    EXPECT_NEAR(e.GH, 12.0, 1e-12);
    EXPECT_NEAR(SDanBox(dlg, SDANDLG_ID_GH), 12.0, 1e-9);

    // Slope distance and height: the distance is derived, sqrt(5² − 1²) from the row before.
    ChooseAt(dlg->LeftList(), 1, 1, 1);
    TypeAt(dlg->LeftList(), 1, 4, {"9", "5"});
    ASSERT_EQ(e.LData.size(), 2u);
    EXPECT_EQ(e.RecL(1)->Mode, 1);
    EXPECT_NEAR(e.RecL(1)->Dist, std::sqrt(24.0), 1e-9);
    // A slope shorter than its height: nothing derived, nothing shown, and said once both values
    // are in.
    ChooseAt(dlg->RightList(), 1, 1, 1);
    boxes.clear();
    TypeAt(dlg->RightList(), 1, 4, {"25"});
    EXPECT_TRUE(boxes.empty());
    TypeAt(dlg->RightList(), 1, 5, {"5"});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_GE(boxes[0].text.Find("右断面 2行目"), 0);
    EXPECT_NE(e.RecR(1)->Flag & SDANREC_NOCALC, 0);
    EXPECT_TRUE(std::isfinite(e.RecR(1)->Dist));
    CString text;
    dlg->RightList()->GetItemText(1, 3, text);
    EXPECT_TRUE(text.IsEmpty());
    TypeAt(dlg->RightList(), 1, 5, {"15"});
    EXPECT_EQ(e.RecR(1)->Flag & SDANREC_NOCALC, 0);
    EXPECT_NEAR(e.RecR(1)->Dist, std::sqrt(15.0 * 15.0 - 100.0), 1e-9);

    // Deleting the first left row derives the row that takes its place from the centre.
    dlg->LeftList()->setFocus();
    dlg->LeftList()->SetCurPos(0, 2);
    cmd->OnViewCommand(VCMD_ROW_DELETE);
    ASSERT_EQ(e.LData.size(), 1u);
    SDanData fresh;
    fresh.GH = e.GH;
    fresh.LData.push_back(std::make_unique<SDanRec>(*e.RecL(0)));
    fresh.ReCalcAllDataL(0);
    EXPECT_NEAR(e.RecL(0)->Dist, fresh.RecL(0)->Dist, 1e-12);
    EXPECT_GT(std::abs(e.RecL(0)->Dist - std::sqrt(24.0)), 1e-3);
    TypeAt(dlg->LeftList(), 0, 4, {"10", "5"});

    // The figure follows the cursor, its placement point under it, and the drawing comes back.
    VRect fig;
    ASSERT_EQ(VCadDocGetRect(dlg->GetWorkFigure(), &fig, Man().GetAttr(-1), nullptr), 1);
    VPt place{e.PosX, e.PosY};
    VMatrixUP(place, VCadGetCalcMat(Cdb())->GetVGMat());
    view->viewport()->repaint();
    const QImage base = view->GetScreenImage().copy();
    const VPt at1 = view->GetRect().GetCenter();
    const VPt at2{at1.x - std::abs(fig.GetDx()) * 1.5, at1.y};
    auto shifted = [&](const VPt& to) {
        const VPt a = VPt{fig.x1 + to.x - place.x, fig.y1 + to.y - place.y} * view->PCMat();
        const VPt b = VPt{fig.x2 + to.x - place.x, fig.y2 + to.y - place.y} * view->PCMat();
        return QRect(QPoint(std::lround(std::min(a.x, b.x)), std::lround(std::min(a.y, b.y))),
                     QPoint(std::lround(std::max(a.x, b.x)), std::lround(std::max(a.y, b.y))));
    };
    Move(SDanClient(view, at1));
    const QImage first = view->GetScreenImage().copy();
    EXPECT_GT(SDanChanged(base, first, shifted(at1), SDanClient(view, at1)), 20);
    Move(SDanClient(view, at2));
    const QImage second = view->GetScreenImage().copy();
    EXPECT_GT(SDanChanged(base, second, shifted(at2), SDanClient(view, at2)), 20);
    EXPECT_EQ(SDanChanged(base, second, shifted(at1).adjusted(2, 2, -2, -2), SDanClient(view, at2)), 0);
    // A click places it there.
    Click(SDanClient(view, at2));
    Flush(view);
    const QPoint clicked = SDanClient(view, at2);
    VPt user = VPt{static_cast<double>(clicked.x()), static_cast<double>(clicked.y())} * view->CPMat();
    VMatrixPU(user, VCadGetCalcMat(Cdb())->GetVGMat());
    EXPECT_NEAR(e.PosX, user.x, 1e-6 * std::abs(user.x) + 1e-6);
    EXPECT_NEAR(e.PosY, user.y, 1e-6 * std::abs(user.y) + 1e-6);
    EXPECT_NEAR(SDanBox(dlg, SDANDLG_ID_X), user.x, 1e-3);

    // A click in the monitor picks the ground point nearest to it: the right side's second row.
    EXPECT_GT(MonitorInk(cmd), 20);
    QApplication::processEvents();
    EXPECT_TRUE(frame->grab().save(VTestShotPath("MiscEndToEnd_sdan")));
    if (auto* moni = dynamic_cast<QWidget*>(cmd->OnMoniWndGetDrawWnd(343))) {
        EXPECT_TRUE(moni->grab().save(VTestShotPath("MiscEndToEnd_sdan_monitor")));
    }
    dlg->LeftList()->setFocus();
    const std::vector<SDanGround> ground = e.GroundPoints();
    ASSERT_EQ(ground.size(), 3u);
    VPt target = ground.back().at;
    VMatrixUP(target, VCadGetCalcMat(Cdb())->GetVGMat());
    const VPt moni = target * cmd->GetMoniMat();
    cmd->OnMoniWndMouseEvent(343, WM_LBUTTONDOWN, 0, CPoint(std::lround(moni.x), std::lround(moni.y)));
    EXPECT_EQ(dlg->FocusedSide(), 0);
    EXPECT_EQ(dlg->RightList()->GetCurRec(), 1);

    // Centre distances and a horizontal scale of 1/100 are kept for the next run.
    dynamic_cast<QAbstractButton*>(dlg->GetDlgItem(SDANDLG_ID_DMODE1))->click();
    EXPECT_EQ(e.DMode, 1);
    VEdit* scale = dlg->Box(SDANDLG_ID_XSCALE);
    scale->setFocus();
    scale->selectAll();
    Cells({"100"});
    dlg->Box(SDANDLG_ID_Y)->setFocus();
    EXPECT_NEAR(e.XScaleA, 1000.0 / dlg->GetPaperScale() / 100.0, 1e-12);
    const double factor = e.XScaleA;

    Button(*dlg, VCMDCALC_BTN_OK);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
    VGdbRec* rec = Stored(233);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(frame->GetCalcWork()->GetNum(), 1);

    dlg = dynamic_cast<CmdSDanDlg*>(Open(VCMD_CALC_SDAN, rec, &cmd));
    ASSERT_NE(dlg, nullptr);
    SDanData& r = dlg->Data();
    ASSERT_EQ(r.LData.size(), 1u);
    ASSERT_EQ(r.RData.size(), 2u);
    EXPECT_NEAR(r.GH, 12.0, 1e-9);
    EXPECT_EQ(r.DMode, 1);
    QTemporaryDir dir;
    const Reports out = Write(r, &Man(), dir, "sdan");
    EXPECT_NE(out.csv.find("R1"), std::string::npos) << out.csv;
    EXPECT_NE(out.html.find("R1"), std::string::npos);
    answer = IDYES;
    Button(*dlg, VCMDCALC_BTN_CANCEL);
    EXPECT_EQ(view->GetCmdEventNum(), 0);

    // Operation 30: the stored section's printable figure.
    const std::vector<int> figures = PrintFigures(VCMD_CALC_SDAN, rec);
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_GE(figures[0], 5);
    // The triangle solution has no printed figure: nothing is handed over.
    EXPECT_TRUE(PrintFigures(VCMD_CALC_TRI, rec).empty());

    // A new section: the kept conditions, but no GH and no placement of the last one.
    dlg = dynamic_cast<CmdSDanDlg*>(Open(VCMD_CALC_SDAN, nullptr, &cmd));
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->Data().DMode, 1);
    EXPECT_NEAR(dlg->Data().XScaleA, factor, 1e-12);
    EXPECT_NEAR(SDanBox(dlg, SDANDLG_ID_XSCALE), 100.0, 1e-9);
    EXPECT_EQ(dlg->Data().GH, 0.0);
    EXPECT_EQ(dlg->Data().PosX, 0.0);
    EXPECT_TRUE(dlg->Data().LData.empty());
    Button(*dlg, VCMDCALC_BTN_CANCEL);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
}

// The range boxes are greyed while their side's range is off and keep their values; Escape does
// not close the panel; the centre elevation needs both first rows; a SHIFT+click places the figure
// on a stored point, a CTRL+click does nothing.
TEST_F(MiscEndToEnd, CrossSectionRangesKeysAndCentreElevationRefused)
{
    VCadZahyo table;
    table.Init(Cdb());
    const VPt stored{30.0, 40.0};
    table.GetZahyoBlk()->AddData(VCadCreateZahyo(7, "No.5", table.GetZahyoMatNo(), &stored, nullptr, nullptr, nullptr));
    VCmdCalcCmd* cmd = nullptr;
    auto* dlg = dynamic_cast<CmdSDanDlg*>(Open(VCMD_CALC_SDAN, nullptr, &cmd));
    ASSERT_NE(dlg, nullptr);
    SDanData& e = dlg->Data();
    EXPECT_FALSE(dlg->GetDlgItem(SDANDLG_ID_LRANGE)->isEnabled());
    Button(*dlg, SDANDLG_ID_LRANGE_ON);
    EXPECT_EQ(e.LRangeFlag & 1, 1);
    ASSERT_TRUE(dlg->GetDlgItem(SDANDLG_ID_LRANGE)->isEnabled());
    Button(*dlg, SDANDLG_ID_LRANGE_PAPER);
    EXPECT_EQ(e.LRangeFlag, 3);
    VEdit* range = dlg->Box(SDANDLG_ID_LRANGE);
    range->setFocus();
    range->selectAll();
    Cells({"25"});
    EXPECT_NEAR(e.LRange, 25.0, 1e-12);
    Button(*dlg, SDANDLG_ID_LRANGE_ON);
    EXPECT_FALSE(dlg->GetDlgItem(SDANDLG_ID_LRANGE_PAPER)->isEnabled());
    EXPECT_NEAR(e.LRange, 25.0, 1e-12);
    EXPECT_EQ(e.LRangeFlag, 2);

    QTest::keyClick(dlg, Qt::Key_Escape);
    EXPECT_EQ(view->GetCmdEventNum(), 1);

    Pick(cmd, VPt{30.05, 40.05}, VK_SHIFT);
    EXPECT_NEAR(e.PosX, 30.0, 1e-9);
    EXPECT_NEAR(e.PosY, 40.0, 1e-9);
    Pick(cmd, VPt{5, 5}, VK_CONTROL);
    EXPECT_NEAR(e.PosX, 30.0, 1e-9);

    TypeAt(dlg->LeftList(), 0, 2, {"L1", "4", "10"});
    boxes.clear();
    Button(*dlg, SDANDLG_ID_CENTER_CALC);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString("センター標高計算ができません。"));
    EXPECT_EQ(boxes[0].caption, CString("横断成果入力"));
    EXPECT_EQ(e.GH, 0.0);
    answer = IDYES;
    Button(*dlg, VCMDCALC_BTN_CANCEL);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
}

// Rows typed on both sides, one of them derived from a slope distance; then the height of the row
// before it typed anew: the CSV button writes, and 確定 stores, the distance derived again from the
// new height difference, sqrt(5² − 2²).
TEST_F(MiscEndToEnd, CrossSectionOutputsAfterAnEditGiveTheRowsDerivedAgain)
{
    VCmdCalcCmd* cmd = nullptr;
    auto* dlg = dynamic_cast<CmdSDanDlg*>(Open(VCMD_CALC_SDAN, nullptr, &cmd));
    ASSERT_NE(dlg, nullptr);
    // Distances from row to row, whatever the last run kept.
    Button(*dlg, SDANDLG_ID_DMODE0);
    ASSERT_EQ(dlg->Data().DMode, 0);
    TypeAt(dlg->LeftList(), 0, 2, {"L1", "4", "10"});
    ChooseAt(dlg->LeftList(), 1, 1, 1);
    TypeAt(dlg->LeftList(), 1, 2, {"L2"});
    TypeAt(dlg->LeftList(), 1, 4, {"9", "5"});
    TypeAt(dlg->RightList(), 0, 2, {"R1", "6", "15"});
    QTemporaryDir dir;
    std::string stored;
    VSurvCompExpectOutputsFollowEdit(
        *dlg, [&] { TypeAt(dlg->LeftList(), 0, 4, {"11"}); }, dir.path(), &stored);
    // L2 is 2 below L1 now: its distance and its gradient from L1.
    const double d = std::sqrt(5.0 * 5.0 - 2.0 * 2.0);
    CString line;
    line.Format("L2,%.3f,9.000,5.000,%.3f", d, -2.0 / d * 100.0);
    EXPECT_EQ(VSurvCompCsvLine(stored, "L2,"), std::string(line.GetString()));
    line.Format("L1,4.000,11.000,%.3f,", std::hypot(4.0, 11.0));
    EXPECT_EQ(VSurvCompCsvLine(stored, "L1,").rfind(line.GetString(), 0), 0u);
    Flush(view);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
    for (const auto& b : boxes) ADD_FAILURE() << VCp932ToUtf8(b.text);
}
