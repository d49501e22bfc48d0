// End to end through the real program, in-process: the import and the export started by their
// command ids, the file chooser and the area dialog answered as a user would. The import is one
// group in one undo job "DXF読み込み"; stopping it leaves the drawing as it was; the export of the
// paper area writes a file that ezdxf's audit accepts.

#include "VDxfTools.h"

#include "MainFrm.h"
#include "ModeDlg.h"
#include "VTestWindows.h"
#include "VCCdb.h"
#include "VCadDoc.h"
#include "VCadTestProgram.h"
#include "VCmdIds.h"
#include "VDocMgr.h"
#include "VFileDlgParam.h"
#include "VGdbAttr.h"
#include "VGdbTbl.h"
#include "VMessageBox.h"
#include "VSysReg.h"
#include "VTextCodec.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace vcadtest;

namespace {

// The name the file chooser answers with; empty cancels it.
CString g_choice;

int Choose(CWnd*, VFileDlgParam* p)
{
    if (g_choice.IsEmpty()) return 0;
    p->name = g_choice;
    return 1;
}

// Presses the button with the caption in the window that shows it next, once it is up.
void PressWhenShown(const char* caption)
{
    auto* timer = new QTimer;
    const QString text = VToQString(caption);
    QObject::connect(timer, &QTimer::timeout, [timer, text] {
        for (QWidget* w : QApplication::topLevelWidgets())
            for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
                if (b->isVisible() && b->text() == text) {
                    timer->stop();
                    timer->deleteLater();
                    b->click();
                    return;
                }
    });
    timer->start(0);
}

// Presses the button of the area dialog once it is up, keeping a picture of the dialog.
void PressInModeDlg(int id)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, id] {
        auto* dlg = dynamic_cast<ModeDlg*>(QApplication::activeModalWidget());
        auto* b = dlg ? dynamic_cast<QAbstractButton*>(dlg->GetDlgItem(id)) : nullptr;
        if (!b) return;
        timer->stop();
        timer->deleteLater();
        dlg->grab().save(VTestShotPath("DxfEndToEnd_mode"));
        b->click();
    });
    timer->start(0);
}

class DxfEndToEnd : public ProgramTest {
protected:
    DxfEndToEnd() : ProgramTest(QStringLiteral(VDXFCMDS_PLUGIN), QStringLiteral("VDxfCmds.so")) {}

    void SetUp() override
    {
        ProgramTest::SetUp();
        if (HasFatalFailure()) return;
        previous = VSetFileDialogUi(Choose);
        ASSERT_TRUE(QFile::copy(QStringLiteral(ALVANE_TEST_DATA "/plan.dxf"), root.filePath("plan.dxf")));
        VSysSetUserReg("VCAD", "CmdDxf", "DXF_PATH", Cp(root.path()));
    }
    void TearDown() override
    {
        VSetFileDialogUi(previous);
        ProgramTest::TearDown();
    }
    int Groups()
    {
        int n = 0;
        VCCdb* cdb = Man().GetCdb(-1);
        for (VGdbRec* r = cdb->TopData(); r; r = cdb->NextData(r)) n += r->IsOKRec() ? 1 : 0;
        return n;
    }
    VGdbRec* LastGroup()
    {
        VCCdb* cdb = Man().GetCdb(-1);
        VGdbRec* last = nullptr;
        for (VGdbRec* r = cdb->TopData(); r; r = cdb->NextData(r)) last = r;
        return last;
    }
    void Run(UINT id)
    {
        frame->OnMenuCommand(id);
        Flush(view);
    }

    VFileDialogUi previous = nullptr;
};

} // namespace

TEST_F(DxfEndToEnd, ImportIsOneGroupInOneUndoStep)
{
    const int before = Groups();
    const int jobs = Doc()->undo.GetNum();
    g_choice = "plan.dxf";
    Run(VCMD_DXF_READ);
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].text.GetString());
    ASSERT_EQ(Groups(), before + 1);
    VGdbRec* grp = LastGroup();
    auto* tbl = static_cast<VGdbTbl*>(grp);
    EXPECT_EQ(tbl->GetDataNum(), 20 + 1 + 1 + 1) << "lines, text, insert, polyline";
    ASSERT_EQ(Doc()->undo.GetNum(), jobs + 1);
    EXPECT_EQ(Doc()->undo.GetJobTitle(Doc()->undo.GetNum() - 1), CString("DXF読み込み"));
    EXPECT_EQ(Doc()->modified, 1);
    EXPECT_EQ(view->GetCmdEventNum(), 0) << "the import quits itself";

    Run(VCMD_EDIT_UNDO);
    EXPECT_EQ(Groups(), before);
    Run(VCMD_EDIT_REDO);
    EXPECT_EQ(Groups(), before + 1);

    // Opening a DXF file starts the import with it, without the chooser.
    g_choice = CString();
    frame->OpenByExtension(Cp(root.filePath("plan.dxf")));
    Flush(view);
    EXPECT_EQ(Groups(), before + 2);
}

TEST_F(DxfEndToEnd, StoppingTheImportLeavesTheDrawing)
{
    const int before = Groups();
    const int jobs = Doc()->undo.GetNum();
    const int layers = Man().GetAttr(-1)->GetLayerNum();
    g_choice = "plan.dxf";
    PressWhenShown("中止");
    Run(VCMD_DXF_READ);
    EXPECT_EQ(Groups(), before);
    EXPECT_EQ(Doc()->undo.GetNum(), jobs);
    EXPECT_EQ(Man().GetAttr(-1)->GetLayerNum(), layers);
    for (const auto& b : boxes) EXPECT_NE(b.caption, CString("DXF読み込み")) << b.text.GetString();
}

TEST_F(DxfEndToEnd, AFileThatIsNoDxfIsReportedAndChangesNothing)
{
    QFile bad(root.filePath("bad.dxf"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\nnot a number\n");
    bad.close();
    const int before = Groups();
    g_choice = "bad.dxf";
    Run(VCMD_DXF_READ);
    EXPECT_EQ(Groups(), before);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, CString("DXF読み込み"));
    EXPECT_NE(std::string(boxes[0].text.GetString()).find("読み込みに失敗しました。"), std::string::npos)
        << VToQString(boxes[0].text).toStdString();
}

TEST_F(DxfEndToEnd, ExportOfThePaperAreaPassesTheAudit)
{
    if (!VDxfHaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
    g_choice = "plan.dxf";
    Run(VCMD_DXF_READ);
    g_choice = "out.dxf";
    PressInModeDlg(MODEDLG_PAPER);
    Run(VCMD_DXF_WRITE);
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].text.GetString());
    EXPECT_EQ(view->GetCmdEventNum(), 0);
    const QString out = root.filePath("out.dxf");
    ASSERT_TRUE(QFile::exists(out));
    const VDxfToolRun r = VDxfRunTool(VDxfPython(), {"-c",
                                                    "import sys, ezdxf\n"
                                                    "doc = ezdxf.readfile(sys.argv[1])\n"
                                                    "a = doc.audit()\n"
                                                    "for e in a.errors: print('error', e.message)\n"
                                                    "msp = doc.modelspace()\n"
                                                    "print(len(msp.query('LINE')), [t.dxf.text for t in msp.query('TEXT')])\n",
                                                    out});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), QString::fromUtf8(u8"21 ['境界杭 No.1']")) << "20 lines and the one of the block";
}
