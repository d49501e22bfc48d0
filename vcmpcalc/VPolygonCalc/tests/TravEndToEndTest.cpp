// End to end through the real program, in-process: a closed traverse started from its command
// id, its rows typed into the grids, computed and confirmed; the new points in the point table,
// the calculation in the calc-work list; the drawing saved and reopened, the calculation
// reopened through the plug-in (operation 1) and its figure built again (operation 30).

#include "MainFrm.h"
#include "TravCmd.h"
#include "VCBuff.h"
#include "VCCdb.h"
#include "VCadApp.h"
#include "VCadCalcGrp.h"
#include "VCadDoc.h"
#include "VCadPage.h"
#include "VCadView.h"
#include "VCadZahyo.h"
#include "VChooser.h"
#include "VGdbTbl.h"
#include "VMessageBox.h"
#include "VPoint.h"
#include "VPostMessage.h"
#include "VSurvCompCalcEntry.h"
#include "VSurvCompWork.h"
#include "VSysEnv.h"
#include "VTextCodec.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

CString Cp(const QString& s) { return VPathFromNative(QFile::encodeName(s).toStdString()); }

QWidget* Focus() { return QApplication::focusWidget(); }
void Cells(std::initializer_list<const char*> texts)
{
    for (const char* t : texts) {
        for (const char* c = t; *c; ++c) QTest::keyClick(Focus(), *c);
        QTest::keyClick(Focus(), Qt::Key_Return);
    }
}

void Flush(VCanvas* view)
{
    for (int round = 0; round < 4; ++round) QCoreApplication::sendPostedEvents(view, VMessageEvent::EventType());
    QApplication::processEvents();
}

QAction* MenuAction(QWidget* frame, int id)
{
    for (QAction* a : frame->findChildren<QAction*>())
        if (a->data().toInt() == id) return a;
    return nullptr;
}

VCadOpsTrav* Running(VCanvas* view)
{
    return view->GetCmdEventNum() > 0 ? dynamic_cast<VCadOpsTrav*>(view->GetCmdEvent(0)) : nullptr;
}

// Command lists naming the plug-in, written in the program's own code page.
void WriteList(const QString& path, const char* text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

class TravEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        prog = root.filePath("prog");
        home = root.filePath("home");
        QDir().mkpath(prog);
        QDir().mkpath(home + "/Documents/QUILLFEN/AlvaneCAD/LOCAL");
        QDir().mkpath(root.filePath("run"));
        QFile::setPermissions(root.filePath("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        oldHome = qgetenv("HOME");
        oldRun = qgetenv("XDG_RUNTIME_DIR");
        qputenv("HOME", home.toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", root.filePath("run").toLocal8Bit());
        const char* lines = "0,トラバース,,0,0\r\n"
                            "20202,閉合トラバース,VPolygonCalc.so,1,0\r\n"
                            "20203,結合トラバース,VPolygonCalc.so,2,0\r\n"
                            "20204,開放トラバース,VPolygonCalc.so,3,0\r\n";
        WriteList(prog + "/VCADCMN.TXT", lines);
        WriteList(prog + "/VSURVCOMP.TXT", lines);
        ASSERT_TRUE(QFile::copy(QStringLiteral(VPOLYGONCALC_PLUGIN), prog + "/VPolygonCalc.so"));
        previous = VSetMessageBoxHandler([this](const VMessageBoxRequest& r) {
            boxes.push_back(r);
            return IDYES;
        });
    }
    void TearDown() override
    {
        VSetMessageBoxHandler(previous);
        qputenv("HOME", oldHome);
        qputenv("XDG_RUNTIME_DIR", oldRun);
    }

    QTemporaryDir root;
    QString prog, home;
    QByteArray oldHome, oldRun;
    VMessageBoxHandler previous;
    std::vector<VMessageBoxRequest> boxes;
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
    const QString shots = QStringLiteral(ALVANE_BIN_DIR "/../tests/screenshots");
    QDir().mkpath(shots);
    EXPECT_TRUE(frame->grab().save(shots + "/TravEndToEnd_computed.png"));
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
