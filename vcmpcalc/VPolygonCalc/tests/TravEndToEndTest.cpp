// End to end through the real program, in-process: a closed traverse started from its command
// id, its rows typed into the grids, computed and confirmed; the new points in the point table,
// the calculation in the calc-work list; the drawing saved and reopened, the calculation
// reopened through the plug-in (operation 1) and its figure built again (operation 30).

#include "CmdCalcBaseList.h"
#include "MainFrm.h"
#include "TravImageCheck.h"
#include "TravProgramTest.h"
#include "VCBuff.h"
#include "VCCdb.h"
#include "VCMat.h"
#include "VCadApp.h"
#include "VCadCalcGrp.h"
#include "VCadDoc.h"
#include "VCadOpsList.h"
#include "VCadOpsPlugIn.h"
#include "VCadPage.h"
#include "VCadTestFolders.h"
#include "VCadTestProgram.h"
#include "VCadView.h"
#include "VCadZahyo.h"
#include "VChooser.h"
#include "VCmdIds.h"
#include "VFilePath.h"
#include "VGdbTbl.h"
#include "VInputRule.h"
#include "VLEdit.h"
#include "VMessageBox.h"
#include "VOpenUrl.h"
#include "VPoint.h"
#include "VPolygonCalcCmds.h"
#include "VPostMessage.h"
#include "VPt.h"
#include "VRecordDC.h"
#include "VSurvCompCalcEntry.h"
#include "VSurvCompWork.h"
#include "VSysEnv.h"
#include "VTestWindows.h"
#include "VTextCodec.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QtGui/qguiapplication_platform.h>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <vector>

using namespace vcadtest;

namespace {

constexpr double kPi = 3.14159265358979323846;

VCadOpsTrav* Running(VCanvas* view)
{
    return view->GetCmdEventNum() > 0 ? dynamic_cast<VCadOpsTrav*>(view->GetCmdEvent(0)) : nullptr;
}

// The command lists the build puts into the program folder.
const char* const kLists[] = {"VCADOPS.TXT", "VSURVCOMP.TXT", "VCADCMN.TXT"};

class TravEndToEnd : public ::testing::Test, protected VCadTestFolders {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(IsValid());
        answer = IDYES;
        // The command lists as the build ships them.
        ASSERT_TRUE(CopyLists(ALVANE_BIN_DIR));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VPOLYGONCALC_PLUGIN), prog + "/VPolygonCalc.so"));
    }
};

} // namespace

TEST_F(TravEndToEnd, ClosedTraverseFromCommandToReopenedFigure)
{
    auto app = std::make_unique<CVCadApp>();
    app->SetProgramFolder(Cp(prog));
    ASSERT_TRUE(app->InitInstance(QStringList{QStringLiteral("AlvaneCAD")}));
    QApplication::processEvents();
    CMainFrame* frame = app->GetMainFrame();
    frame->resize(1200, 800);
    QApplication::setActiveWindow(frame);
    CVCadView* view = frame->GetActiveView();

    // Started from the calculation menu's item of its command id.
    QAction* item = MenuAction(frame, 20202);
    ASSERT_NE(item, nullptr);
    item->trigger();
    Flush(view);
    VCadOpsTrav* cmd = Running(view);
    ASSERT_NE(cmd, nullptr);
    EXPECT_TRUE(boxes.empty());
    VTravDlg& dlg = cmd->GetDlg();
    ASSERT_TRUE(dlg.isVisible());
    VTravKnownList* known = dlg.GetKnownList();
    VTravObsList* obs = dlg.GetObsList();

    known->setFocus();
    known->SetCurPos(0, 4);
    Cells({"0"});
    known->setFocus();
    known->SetCurPos(1, 1);
    Cells({"A1", "0", "0", "0"});
    obs->setFocus();
    obs->SetCurPos(0, 1);
    Cells({"A1", "90", "100", "A2", "90", "100", "A3", "90", "100", "A4", "90", "100.04"});
    dynamic_cast<QAbstractButton*>(dlg.GetDlgItem(TRAVDLG_BTN_CALC))->click();
    ASSERT_TRUE(dlg.Elm().IsCalc());
    // The frame with the dialog in its command pane and the work figure on the drawing.
    QApplication::processEvents();
    EXPECT_TRUE(frame->grab().save(VTestShotPath("TravEndToEnd_computed")));
    // The same with the pane holding the traverse widened, for a person to look at.
    QWidget* holder = &dlg;
    while (holder && !qobject_cast<QDockWidget*>(holder)) holder = holder->parentWidget();
    if (auto* pane = qobject_cast<QDockWidget*>(holder)) {
        frame->resizeDocks({pane}, {900}, Qt::Horizontal);
        QApplication::processEvents();
        EXPECT_TRUE(frame->grab().save(VTestShotPath("TravEndToEnd_paneWidened")));
    }
    {
        // The report's figure image, drawn by the page's renderer that the view has just used on
        // its black paper: the square's four legs, not only its four marks.
        const QString image = root.filePath("report001n.jpeg");
        ASSERT_EQ(dlg.Elm().OutputImage(Cp(image), 0, 0, 0), 1);
        const QImage img(image);
        ASSERT_EQ(img.size(), QSize(400, 300));
        EXPECT_TRUE(img.save(VTestShotPath("TravEndToEnd_reportImage")));
        const travtest::SquareLegs legs = travtest::FindSquareLegs(img, 200);
        // The square fills the image's height: legs of some 260 pixels, 4 cm apart at one corner.
        EXPECT_GE(legs.across, 240);
        EXPECT_GE(legs.down, 240);
        EXPECT_NEAR(legs.right - legs.left, legs.bottom - legs.top, 4);
        int start = 0;
        travtest::LongestDarkRun(img, true, legs.top, &start);
        EXPECT_NEAR(start, legs.left, 6); // the corner's mark is open in the middle
    }
    {
        // CSV and HTML through the real save dialog: the name typed bare gets its extension once,
        // the report's picture is named after the page, and the page is handed to the desktop.
        static QStringList opened;
        opened.clear();
        const VOpenUrlUi oldUrl = VSetOpenUrlUi([](const QUrl& u) {
            opened << u.toLocalFile();
            return 1;
        });
        const auto save = [&](int button, const QString& typed) {
            QString title;
            VTestWhenShown<QFileDialog>([&](QFileDialog* fd) {
                title = fd->windowTitle();
                fd->setDirectory(root.path());
                fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(typed);
                static_cast<QDialog*>(fd)->accept();
            });
            dynamic_cast<QAbstractButton*>(dlg.GetDlgItem(button))->click();
            Flush(view);
        };
        save(TRAVDLG_BTN_CSV, QStringLiteral("trav"));
        save(TRAVDLG_BTN_HTML, QStringLiteral("trav_report"));
        VSetOpenUrlUi(oldUrl);
        const QStringList files = QDir(root.path()).entryList(QDir::Files, QDir::Name);
        EXPECT_TRUE(files.contains(QStringLiteral("trav.csv"))) << files.join(' ').toStdString();
        EXPECT_TRUE(files.contains(QStringLiteral("trav_report.html"))) << files.join(' ').toStdString();
        EXPECT_TRUE(files.contains(QStringLiteral("trav_report001n.jpeg"))) << files.join(' ').toStdString();
        EXPECT_EQ(files.filter(QStringLiteral("*")).size(), 0) << "no pattern in a name";
        EXPECT_EQ(opened, QStringList{root.filePath(QStringLiteral("trav_report.html"))});
        QFile html(root.filePath(QStringLiteral("trav_report.html")));
        ASSERT_TRUE(html.open(QIODevice::ReadOnly));
        EXPECT_TRUE(html.readAll().contains("trav_report001n.jpeg"));
        EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].text.GetString());
    }
    dynamic_cast<QAbstractButton*>(dlg.GetDlgItem(TRAVDLG_BTN_OK))->click();
    Flush(view);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
    EXPECT_TRUE(boxes.empty());

    VCCdb* cdb = frame->GetCadData()->GetPage(0)->cdb.get();
    VCadZahyo table;
    table.Init(cdb);
    const int a3 = table.NameToIdx("A3");
    ASSERT_GE(a3, 0);
    EXPECT_NEAR(table.GetPt(a3)->pt.x, 100.02, 1e-9);
    EXPECT_NEAR(table.GetPt(a3)->pt.y, 100.0, 1e-9);
    EXPECT_GE(table.NameToIdx("A1"), 0);
    ASSERT_EQ(frame->GetCalcWork()->GetNum(), 1);

    // Saved, and opened again from the file.
    const QString path = root.filePath("trav.vcd");
    CString answer = Cp(path);
    VFileChooserHandler oldChooser = VSetFileChooserHandler([&](const VFileChooserRequest&, CString* out) {
        *out = answer;
        return 1;
    });
    MenuAction(frame, 33001)->trigger();
    ASSERT_TRUE(QFile::exists(path));
    MenuAction(frame, 57601)->trigger();
    VSetFileChooserHandler(oldChooser);
    cdb = frame->GetCadData()->GetPage(frame->GetCadData()->curPage)->cdb.get();
    VCBlk* blk = VCadGetCalcBlk(VCadGetCalcGrp(cdb));
    ASSERT_NE(blk, nullptr);
    ASSERT_EQ(blk->GetDataNum(), 1);
    VGdbRec* rec = blk->GetData(0);
    EXPECT_EQ(rec->GetTypeNo(0), 202);
    EXPECT_EQ(frame->GetCalcWork()->GetNum(), 1);

    // Operation 1: the calc-work list's way of reopening a stored calculation.
    view->CmdRun(20202, VSURVCOMP_ENTRY_EDIT, reinterpret_cast<LPARAM>(rec), 0);
    Flush(view);
    cmd = Running(view);
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(cmd->GetRec(), rec);
    ASSERT_EQ(cmd->GetDlg().Elm().GetNum(), 5);
    EXPECT_EQ(cmd->GetDlg().Elm().Rec(2)->name, CString("A3"));
    EXPECT_TRUE(cmd->GetDlg().Elm().IsCalc());
    dynamic_cast<QAbstractButton*>(cmd->GetDlg().GetDlgItem(TRAVDLG_BTN_CANCEL))->click();
    Flush(view);
    EXPECT_EQ(view->GetCmdEventNum(), 0);

    // Operation 30: the printable figure of the stored record, built again by the plug-in.
    VCBuff figures;
    VSurvCompEntryPrintElmPrm prm;
    prm.rec = rec;
    prm.out = &figures;
    ASSERT_TRUE(VSurvCompCallCalcEntry(&view->m_docMgr, &frame->GetOpsList(VCADFRAME_CMN), 20202,
                                       VSURVCOMP_ENTRY_PRINTELM, reinterpret_cast<LPARAM>(&prm)));
    ASSERT_EQ(figures.GetNum(), 1);
    auto* fig = dynamic_cast<VGdbTbl*>(figures.Get(0));
    ASSERT_NE(fig, nullptr);
    EXPECT_GT(fig->GetDataNum(), 0);
    delete figures.Get(0);
    EXPECT_TRUE(boxes.empty());
}

namespace {

// The program as a user starts it, with the closed traverse typed in and computed.
struct RunningTraverse {
    std::unique_ptr<CVCadApp> app = std::make_unique<CVCadApp>();
    CMainFrame* frame = nullptr;
    CVCadView* view = nullptr;

    explicit RunningTraverse(const QString& prog)
    {
        app->SetProgramFolder(Cp(prog));
        if (!app->InitInstance(QStringList{QStringLiteral("AlvaneCAD")})) return;
        QApplication::processEvents();
        frame = app->GetMainFrame();
        frame->resize(1200, 800);
        QApplication::setActiveWindow(frame);
        view = frame->GetActiveView();
    }
    VCCdb* Cdb() const { return frame->GetCadData()->GetPage(frame->GetCadData()->curPage)->cdb.get(); }
    VCadOpsTrav* Start()
    {
        MenuAction(frame, 20202)->trigger();
        Flush(view);
        return Running(view);
    }
    void Type(VTravDlg& dlg)
    {
        VTravKnownList* known = dlg.GetKnownList();
        VTravObsList* obs = dlg.GetObsList();
        known->setFocus();
        known->SetCurPos(0, 4);
        Cells({"0"});
        known->setFocus();
        known->SetCurPos(1, 1);
        Cells({"A1", "0", "0", "0"});
        obs->setFocus();
        obs->SetCurPos(0, 1);
        Cells({"A1", "90", "100", "A2", "90", "100", "A3", "90", "100", "A4", "90", "100.04"});
    }
    void Press(VTravDlg& dlg, UINT id)
    {
        dynamic_cast<QAbstractButton*>(dlg.GetDlgItem(static_cast<int>(id)))->click();
    }
    // The stored calculations the page holds.
    std::vector<VGdbRec*> Stored() const
    {
        std::vector<VGdbRec*> out;
        VCBlk* blk = VCadGetCalcBlk(VCadGetCalcGrp(Cdb()));
        for (VGdbRec* r = blk ? blk->TopData() : nullptr; r; r = blk->NextData(r))
            if (r->IsOKRec() && r->TypeNo() == 202) out.push_back(r);
        return out;
    }
    // The calc-work list names exactly the stored calculations, and every point of the list's
    // calculation is in the point table; returns the count.
    int Agree() const
    {
        const std::vector<VGdbRec*> stored = Stored();
        VSurvCompWork* list = frame->GetCalcWork();
        EXPECT_EQ(list->GetNum(), static_cast<int>(stored.size()));
        for (int i = 0; i < list->GetNum(); ++i) {
            EXPECT_TRUE(list->GetRec(i)->IsOKRec()) << i;
            EXPECT_EQ(list->GetRec(i), stored[static_cast<size_t>(i)]) << i;
        }
        VCadZahyo table;
        table.Init(Cdb());
        EXPECT_EQ(table.NameToIdx("A3") >= 0, !stored.empty());
        return list->GetNum();
    }
};

} // namespace

// Confirm, undo, redo, reopen and confirm again: after every step the calc-work list names the
// calculations the drawing holds, and reopening never reaches a record the drawing lost. Undo and
// redo go the frame's command route, as their menu items and keys do, whatever state the items'
// enabling has reached.
TEST_F(TravEndToEnd, CalcWorkListFollowsUndoAndRedo)
{
    RunningTraverse p(prog);
    ASSERT_NE(p.frame, nullptr);
    VCadOpsTrav* cmd = p.Start();
    ASSERT_NE(cmd, nullptr);
    p.Type(cmd->GetDlg());
    p.Press(cmd->GetDlg(), TRAVDLG_BTN_CALC);
    p.Press(cmd->GetDlg(), TRAVDLG_BTN_OK);
    Flush(p.view);
    EXPECT_EQ(p.Agree(), 1);

    p.frame->OnMenuCommand(VCMD_EDIT_UNDO);
    Flush(p.view);
    EXPECT_EQ(p.Agree(), 0);
    p.frame->OnMenuCommand(VCMD_EDIT_REDO);
    Flush(p.view);
    ASSERT_EQ(p.Agree(), 1);

    // Reopened and confirmed under another name: the same record, rewritten in place.
    VGdbRec* rec = p.Stored().front();
    p.view->CmdRun(20202, VSURVCOMP_ENTRY_EDIT, reinterpret_cast<LPARAM>(rec), 0);
    Flush(p.view);
    cmd = Running(p.view);
    ASSERT_NE(cmd, nullptr);
    VSetDlgItemText(&cmd->GetDlg(), TRAVDLG_ID_NAME, "外周");
    p.Press(cmd->GetDlg(), TRAVDLG_BTN_OK);
    Flush(p.view);
    ASSERT_EQ(p.Agree(), 1);
    EXPECT_EQ(p.Stored().front(), rec);
    EXPECT_EQ(rec->GetName(), CString("外周"));

    // Both confirmations undone: nothing is listed, and the drawing holds nothing.
    p.frame->OnMenuCommand(VCMD_EDIT_UNDO);
    Flush(p.view);
    EXPECT_EQ(p.Agree(), 1);
    EXPECT_TRUE(rec->GetName().IsEmpty());
    p.frame->OnMenuCommand(VCMD_EDIT_UNDO);
    Flush(p.view);
    EXPECT_EQ(p.Agree(), 0);
    // The record the first undo took away is no longer offered for editing.
    p.view->CmdRun(20202, VSURVCOMP_ENTRY_EDIT, reinterpret_cast<LPARAM>(rec), 0);
    Flush(p.view);
    EXPECT_EQ(p.view->GetCmdEventNum(), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(std::string(boxes[0].text.GetString()).find("図面にありません"), std::string::npos);
    // Redone twice, confirmed again from a new command: two calculations, both listed.
    p.frame->OnMenuCommand(VCMD_EDIT_REDO);
    p.frame->OnMenuCommand(VCMD_EDIT_REDO);
    Flush(p.view);
    EXPECT_EQ(p.Agree(), 1);
    cmd = p.Start();
    ASSERT_NE(cmd, nullptr);
    p.Type(cmd->GetDlg());
    p.Press(cmd->GetDlg(), TRAVDLG_BTN_CALC);
    p.Press(cmd->GetDlg(), TRAVDLG_BTN_OK);
    Flush(p.view);
    EXPECT_EQ(p.Agree(), 2);
}

// Under a calculation matrix that scales by 2 and moves, a click in the monitor window on the
// drawn point of a row picks that row.
TEST_F(TravEndToEnd, MonitorClicksPickTheRowUnderAScalingMatrix)
{
    RunningTraverse p(prog);
    ASSERT_NE(p.frame, nullptr);
    VCMat* mat = VCadGetCalcMat(p.Cdb());
    ASSERT_NE(mat, nullptr);
    VGMatrix m = mat->GetVGMat();
    m.Scale(2.0, 2.0);
    m.Move(35.0, -12.0);
    ASSERT_TRUE(mat->SetVGMat(m));
    VCadOpsTrav* cmd = p.Start();
    ASSERT_NE(cmd, nullptr);
    VTravDlg& dlg = cmd->GetDlg();
    p.Type(dlg);
    p.Press(dlg, TRAVDLG_BTN_CALC);
    ASSERT_TRUE(dlg.Elm().IsCalc());

    QImage shot(300, 200, QImage::Format_RGB32);
    shot.fill(Qt::white);
    VRecordDC dc(&shot);
    cmd->OnMoniWndPaint(VDOCMGR_PANEL_CMD4, &dc, CRect(0, 0, 300, 200));
    for (int row : {0, 3, 1, 2}) {
        SCOPED_TRACE(row);
        VPt pos{dlg.Elm().Rec(row)->x, dlg.Elm().Rec(row)->y};
        VMatrixUP(pos, mat->GetVGMat());
        double x = pos.x, y = pos.y;
        cmd->GetMoniMat().ConvXY(&x, &y);
        cmd->OnMoniWndMouseEvent(VDOCMGR_PANEL_CMD4, WM_LBUTTONDOWN, 0,
                                 CPoint(static_cast<int>(x + 0.5), static_cast<int>(y + 0.5)));
        EXPECT_EQ(dlg.GetObsList()->GetCurRec(), row);
    }
    p.Press(dlg, TRAVDLG_BTN_CANCEL);
    Flush(p.view);
}

namespace {

VCadOpsTrav* StartFromMenu(CMainFrame* frame, CVCadView* view, UINT id)
{
    QAction* item = MenuAction(frame, id);
    if (!item) return nullptr;
    item->trigger();
    Flush(view);
    return Running(view);
}

void Go(VEditList* g, int row, int column)
{
    g->setFocus();
    g->SetCurPos(row, column);
}

} // namespace

// The radial traverse, the free-station radial traverse and the single-station inverse started from
// their menu items in the real program: side shots become stored points; the inverse takes a
// CTRL-clicked position and a SHIFT-clicked stored point, a plain click selects a computed row;
// committed, reopened from the stored record and its figure built again.
TEST_F(TravEndToEnd, RadialAndInverseCommandsFromTheMenu)
{
    RunningTraverse p(prog);
    ASSERT_NE(p.frame, nullptr);
    CVCadView* view = p.view;

    VCadOpsTrav* cmd = StartFromMenu(p.frame, view, 20205);
    ASSERT_NE(cmd, nullptr);
    VTravDlg* dlg = &cmd->GetDlg();
    EXPECT_EQ(dlg->Elm().GetID(), TRAVR_ID);
    Go(dlg->GetKnownList(), 1, 1);
    Cells({"K1", "0", "0"});
    Go(dlg->GetKnownList(), 0, 4);
    Cells({"0"});
    Go(dlg->GetObsList(), 0, 1);
    Cells({"R1", "90", "10", "R2", "180", "5"});
    p.Press(*dlg, TRAVDLG_BTN_CALC);
    ASSERT_TRUE(dlg->Elm().IsCalc());
    p.Press(*dlg, TRAVDLG_BTN_OK);
    Flush(view);
    EXPECT_EQ(view->GetCmdEventNum(), 0);

    cmd = StartFromMenu(p.frame, view, 20206);
    ASSERT_NE(cmd, nullptr);
    dlg = &cmd->GetDlg();
    Go(dlg->GetKnownList(), 0, 1);
    Cells({"FA", "0", "0", "70.71067811865476"});
    Go(dlg->GetKnownList(), 1, 1);
    Cells({"FB", "100", "0", "70.71067811865476"});
    Go(dlg->GetObsList(), 0, 1);
    Cells({"S1", "90", "10"});
    p.Press(*dlg, TRAVDLG_BTN_CALC);
    ASSERT_TRUE(dlg->Elm().IsCalc());
    EXPECT_NEAR(dlg->Elm().Rec(0)->x, 50 + 5 * std::sqrt(2.0), 1e-6);
    p.Press(*dlg, TRAVDLG_BTN_OK);
    Flush(view);

    cmd = StartFromMenu(p.frame, view, 20207);
    ASSERT_NE(cmd, nullptr);
    dlg = &cmd->GetDlg();
    Go(dlg->GetKnownList(), 1, 1);
    Cells({"K1"});
    Go(dlg->GetKnownList(), 0, 4);
    Cells({"0"});
    Go(dlg->GetObsList(), 0, 1);
    ClickAt(view, dlg->Elm(), VPt{3, 4}, Qt::ControlModifier);
    ClickAt(view, dlg->Elm(), VPt{0, 10}, Qt::ShiftModifier);
    ASSERT_GE(dlg->Elm().GetNum(), 2);
    EXPECT_NEAR(dlg->Elm().Rec(0)->y, 4, 0.5); // within a pixel or two of the click
    EXPECT_EQ(dlg->Elm().Rec(1)->name, CString("R1"));
    Go(dlg->GetObsList(), 0, 1);
    Cells({"C1"});
    p.Press(*dlg, TRAVDLG_BTN_CALC);
    ASSERT_TRUE(dlg->Elm().IsCalc());
    EXPECT_NEAR(dlg->Elm().Rec(1)->hAngle, kPi / 2, 1e-9);
    EXPECT_NEAR(dlg->Elm().Rec(1)->dist, 10, 1e-9);
    ClickAt(view, dlg->Elm(), VPt{3.2, 4.1}, Qt::NoModifier);
    EXPECT_EQ(dlg->GetObsList()->GetCurRec(), 0);
    QApplication::processEvents();
    EXPECT_TRUE(p.frame->grab().save(VTestShotPath("TravEndToEnd_inverse")));
    p.Press(*dlg, TRAVDLG_BTN_OK);
    Flush(view);
    EXPECT_TRUE(boxes.empty());

    VCadZahyo table;
    table.Init(p.Cdb());
    for (const char* name : {"K1", "R1", "R2", "S1", "C1"}) EXPECT_GE(table.NameToIdx(name), 0) << name;
    VGdbRec* rec = nullptr;
    VCBlk* blk = VCadGetCalcBlk(VCadGetCalcGrp(p.Cdb()));
    for (VGdbRec* r = blk->TopData(); r; r = blk->NextData(r))
        if (r->IsOKRec() && r->TypeNo() == static_cast<int>(RTRAVO_ID)) rec = r;
    ASSERT_NE(rec, nullptr);
    view->CmdRun(20207, VSURVCOMP_ENTRY_EDIT, reinterpret_cast<LPARAM>(rec), 0);
    Flush(view);
    cmd = Running(view);
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(cmd->GetDlg().Elm().Rec(0)->name, CString("C1"));
    p.Press(cmd->GetDlg(), TRAVDLG_BTN_CANCEL);
    Flush(view);

    VCBuff figures;
    VSurvCompEntryPrintElmPrm prm;
    prm.rec = rec;
    prm.out = &figures;
    ASSERT_TRUE(VSurvCompCallCalcEntry(&view->m_docMgr, &p.frame->GetOpsList(VCADFRAME_CMN), 20207,
                                       VSURVCOMP_ENTRY_PRINTELM, reinterpret_cast<LPARAM>(&prm)));
    ASSERT_EQ(figures.GetNum(), 1);
    EXPECT_GT(dynamic_cast<VGdbTbl*>(figures.Get(0))->GetDataNum(), 0);
    delete figures.Get(0);
}

// Whether the window system holds the top-level window w at width device pixels wide, with every
// answer before it handled. Under a window manager a shown window takes a size when the manager
// answers, and an answer to an earlier size that comes after a later request puts the earlier
// size back for a while: a pane fitted then is fitted to the old frame.
namespace {

bool HeldAtWidth(QWidget* w, int width)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return w->width() == width;
    xcb_connection_t* c = x11->connection();
    xcb_get_geometry_reply_t* r = xcb_get_geometry_reply(c, xcb_get_geometry(c, w->winId()), nullptr);
    const bool held = r && r->width == width;
    std::free(r);
    if (!held) return false;
    // The server's answer came after the manager's earlier ones; once Qt has taken them all in,
    // the frame is as wide as the server says.
    QGuiApplication::sync();
    return w->width() == width;
}

} // namespace

// The traverse's pane opens wide enough for every column of its grids, and the width the user
// gives it is the one it opens with next time.
TEST_F(TravEndToEnd, PaneOpensWideEnoughAndKeepsTheUsersWidth)
{
    RunningTraverse run(prog);
    ASSERT_NE(run.frame, nullptr);
    run.frame->resize(1600, 900);
    ASSERT_TRUE(QTest::qWaitFor([&] { return HeldAtWidth(run.frame, 1600); }, kVTestWindowSystemWait));
    QApplication::processEvents();
    VCadOpsTrav* cmd = run.Start();
    ASSERT_NE(cmd, nullptr);
    QApplication::processEvents();
    VTravDlg& dlg = cmd->GetDlg();
    QWidget* holder = &dlg;
    while (holder && !qobject_cast<QDockWidget*>(holder)) holder = holder->parentWidget();
    auto* pane = qobject_cast<QDockWidget*>(holder);
    ASSERT_NE(pane, nullptr);
    // Wide enough for every column, unless the frame's share for it leaves less: then as wide as
    // the share allows.
    const int cap = run.frame->width() * 45 / 100;
    for (CmdCalcBaseList* grid :
         {static_cast<CmdCalcBaseList*>(dlg.GetKnownList()), static_cast<CmdCalcBaseList*>(dlg.GetObsList())}) {
        int columns = 0;
        for (int c = 0; c < grid->GetColNum(); ++c) columns += grid->columnWidth(c);
        if (pane->width() < cap - 2) {
            EXPECT_GE(grid->viewport()->width(), columns);
        }
    }
    EXPECT_GT(pane->width(), 400);
    EXPECT_TRUE(run.frame->grab().save(VTestShotPath("TravEndToEnd_paneOpened")));

    run.frame->resizeDocks({pane}, {900}, Qt::Horizontal);
    QApplication::processEvents();
    const int given = pane->width();
    run.Press(dlg, TRAVDLG_BTN_CANCEL);
    Flush(run.view);
    ASSERT_EQ(run.view->GetCmdEventNum(), 0);
    cmd = run.Start();
    ASSERT_NE(cmd, nullptr);
    QApplication::processEvents();
    holder = &cmd->GetDlg();
    while (holder && !qobject_cast<QDockWidget*>(holder)) holder = holder->parentWidget();
    ASSERT_NE(holder, nullptr);
    EXPECT_NEAR(holder->width(), given, 2);
    run.Press(cmd->GetDlg(), TRAVDLG_BTN_CANCEL);
    Flush(run.view);
}

// In the real program: "12a" and "1e20" typed into the traverse's cells are refused, said under
// the cell and on the status bar, and the cells keep their values; 確定 with nothing typed stores
// nothing.
TEST_F(TravEndToEnd, TypedNonNumbersAreRefusedOnTheStatusBar)
{
    RunningTraverse run(prog);
    ASSERT_NE(run.frame, nullptr);
    VCadOpsTrav* cmd = run.Start();
    ASSERT_NE(cmd, nullptr);
    VTravDlg& dlg = cmd->GetDlg();
    run.Press(dlg, TRAVDLG_BTN_OK);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString("入力されたデータがありません。確定するものがないため、保存しません。"));
    boxes.clear();
    EXPECT_TRUE(run.Stored().empty());
    EXPECT_EQ(run.frame->GetCalcWork()->GetNum(), 0);

    VTravObsList* obs = dlg.GetObsList();
    obs->setFocus();
    obs->SetCurPos(0, 1);
    Cells({"P1", "90", "100"});
    CString before;
    obs->GetItemText(0, 3, before);
    for (const char* typed : {"12a", "1e20", "xyz"}) {
        obs->setFocus();
        obs->SetCurPos(0, 3);
        Cells({typed});
        CString cell;
        obs->GetItemText(0, 3, cell);
        EXPECT_EQ(cell, before) << typed;
        EXPECT_NEAR(dlg.Elm().Rec(0)->dist, 100.0, 1e-12) << typed;
        EXPECT_EQ(VFromQString(run.frame->statusBar()->currentMessage()), VNumberRefusedText(typed)) << typed;
        // The status bar's fields leave the message its first words; under the cell it is whole,
        // and the text stays in the cell's box for correction.
        EXPECT_EQ(obs->GetRefusal(), VNumberRefusedText(typed)) << typed;
        ASSERT_NE(obs->GetEditBox(), nullptr);
        EXPECT_EQ(obs->GetEditBox()->text(), QString::fromLatin1(typed)) << typed;
    }
    EXPECT_TRUE(run.frame->grab().save(VTestShotPath("TravEndToEnd_typedRefused")));

    // 取消 with typed rows asks first: No keeps the calculation and its rows, Yes ends it.
    boxes.clear();
    answer = IDNO;
    run.Press(dlg, TRAVDLG_BTN_CANCEL);
    Flush(run.view);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString("入力したデータは保存されません。取消してよろしいですか。"));
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
    ASSERT_EQ(run.view->GetCmdEventNum(), 1);
    EXPECT_NEAR(dlg.Elm().Rec(0)->dist, 100.0, 1e-12);
    answer = IDYES;
    run.Press(dlg, TRAVDLG_BTN_CANCEL);
    Flush(run.view);
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(run.view->GetCmdEventNum(), 0);
    EXPECT_TRUE(run.Stored().empty());

    // With nothing typed 取消 ends at once.
    cmd = run.Start();
    ASSERT_NE(cmd, nullptr);
    boxes.clear();
    run.Press(cmd->GetDlg(), TRAVDLG_BTN_CANCEL);
    Flush(run.view);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(run.view->GetCmdEventNum(), 0);
}

// The command lists the build ships into the program folder: the calculation list (under a group
// heading, so its panel shows them) and the common list carry the three traverses with their
// titles and sub-ids; every command any list names resolves to a plug-in built beside it, and the
// traverses to this very module, whose entry answers only its own command numbers.
TEST(TravShippedLists, NameTheTraversesOfTheBuiltPlugIn)
{
    struct ProgFolder {
        CString old = VSysGetProgPath(3);
        explicit ProgFolder(const CString& folder) { VSysSetProgPath(folder, 3); }
        ~ProgFolder() { VSysSetProgPath(old, 3); }
    } folder(Cp(QStringLiteral(ALVANE_BIN_DIR)));
    const QString plugin = QFileInfo(QStringLiteral(VPOLYGONCALC_PLUGIN)).canonicalFilePath();
    ASSERT_FALSE(plugin.isEmpty());
    struct Want {
        UINT id;
        const char* title;
        int sub;
    } const traverses[] = {{20202, "閉合トラバース", 1},         {20203, "結合トラバース", 2},
                           {20204, "開放トラバース", 3},         {20205, "放射トラバース", 4},
                           {20206, "放射(任意点)トラバース", 5}, {20207, "逆計算(単点)", 6},
                           {20208, "逆計算(連続)", 7},           {20209, "逆計算(任意点)", 8}};

    VCadOpsList lists[3];
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(kLists[k]);
        const CString path = VFileGetAddName(Cp(QStringLiteral(ALVANE_BIN_DIR)), kLists[k]);
        ASSERT_TRUE(QFile::exists(Q(path)));
        lists[k].Read(path);
        for (int i = 0; i < lists[k].GetNum(); ++i) {
            if (lists[k].Id(i) == 0) continue;
            CString lib, message;
            ASSERT_TRUE(lists[k].CmdDLLPath(i, &lib, &message)) << VCp932ToUtf8(message);
            EXPECT_TRUE(QFileInfo(Q(lib)).isFile()) << VCp932ToUtf8(lib);
        }
    }
    const VCadOpsList& calc = lists[1];
    const VCadOpsList& common = lists[2];
    ASSERT_GT(calc.GetNum(), 0);
    EXPECT_EQ(calc.Id(0), 0u);
    for (const VCadOpsList* list : {&calc, &common}) {
        for (const Want& w : traverses) {
            SCOPED_TRACE(w.id);
            const int idx = list->IdToIdx(w.id);
            ASSERT_GE(idx, 0);
            EXPECT_EQ(*list->CmdName(idx), CString(w.title));
            EXPECT_EQ(list->CmdID(idx), w.sub);
            EXPECT_EQ(list->Flag(idx), 0);
            CString lib;
            ASSERT_TRUE(list->CmdDLLPath(idx, &lib, nullptr));
            EXPECT_EQ(QFileInfo(Q(lib)).canonicalFilePath(), plugin);
        }
    }

    UINT sub = 0;
    CString message;
    VCadExtCmdEntryFunc entry = VCadOpsGetCmdEntry(&common, 20204, &sub, &message);
    ASSERT_NE(entry, nullptr) << VCp932ToUtf8(message);
    EXPECT_EQ(sub, 3u);
    EXPECT_EQ(entry(nullptr, 0, 0, 0), nullptr);
    EXPECT_EQ(entry(nullptr, 9, 0, 0), nullptr);
}
