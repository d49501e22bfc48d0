// End to end through the real program, in-process: the import and the export started by their
// command ids, the file chooser and the area dialog answered as a user would. The import is one
// group in one undo job "DXF読み込み"; stopping it leaves the drawing as it was; the export of the
// paper area writes a file that ezdxf's audit accepts.

#include "VDxfTools.h"

#include "MainFrm.h"
#include "ModeDlg.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCadDoc.h"
#include "VCadDocRect.h"
#include "VCadPage.h"
#include "VCadSw.h"
#include "VCadTestProgram.h"
#include "VChooser.h"
#include "VCmdIds.h"
#include "VDocMgr.h"
#include "VFullDisk.h"
#include "VGdbAttr.h"
#include "VGdbTbl.h"
#include "VMessageBox.h"
#include "VPtCurve.h"
#include "VString.h"
#include "VSysReg.h"
#include "VTestWindows.h"
#include "VTextCodec.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using namespace vcadtest;

namespace {

// The name, in the test's folder, the file chooser answers with; empty cancels it.
CString g_choice;

// Presses the button with the caption in the window that shows it next, once it is up.
void PressWhenShown(const char* caption)
{
    const CString text(caption);
    WhenShown([text]() -> QWidget* { return VisibleButton(text); },
              [](QWidget* b) { static_cast<QAbstractButton*>(b)->click(); });
}

// Presses the button of the area dialog once it is up, keeping a picture of the dialog.
void PressInModeDlg(int id)
{
    WhenShown(
        [id]() -> QWidget* {
            auto* dlg = dynamic_cast<VDxf::ModeDlg*>(QApplication::activeModalWidget());
            return dlg ? dynamic_cast<QAbstractButton*>(dlg->GetDlgItem(id)) : nullptr;
        },
        [](QWidget* b) {
            b->window()->grab().save(VTestShotPath("DxfEndToEnd_mode"));
            static_cast<QAbstractButton*>(b)->click();
        });
}

class DxfEndToEnd : public ProgramTest {
protected:
    DxfEndToEnd() : ProgramTest(QStringLiteral(VDXFCMDS_PLUGIN), QStringLiteral("VDxfCmds.so")) {}

    void SetUp() override
    {
        ProgramTest::SetUp();
        if (HasFatalFailure()) return;
        previous = VSetFileChooserHandler([this](const VFileChooserRequest& req, CString* out) {
            requests.push_back(req);
            if (g_choice.IsEmpty()) return 0;
            *out = Cp(root.filePath(VToQString(g_choice)));
            return 1;
        });
        ASSERT_TRUE(QFile::copy(QStringLiteral(ALVANE_TEST_DATA "/plan.dxf"), root.filePath("plan.dxf")));
        VSysSetUserReg("VCAD", "CmdDxf", "DXF_PATH", Cp(root.path()));
    }
    void BeforeStart() override { ASSERT_TRUE(CopyAttrFile(ALVANE_BIN_DIR)); }
    void TearDown() override
    {
        VSetFileChooserHandler(previous);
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

    VFileChooserHandler previous;
    std::vector<VFileChooserRequest> requests;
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
    const VDxfToolRun r =
        VDxfRunTool(VDxfPython(), {"-c",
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

// The export onto a disk with no space left names the cause as the drawing's save does, and the
// file there stays as it was with nothing left beside it.
TEST_F(DxfEndToEnd, ExportOntoAFullDiskSaysSoAndKeepsTheOldFile)
{
    g_choice = "plan.dxf";
    Run(VCMD_DXF_READ);
    const QString folder = root.filePath("full");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString out = folder + "/out.dxf";
    QFile old(out);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("0\r\nEOF\r\n");
    old.close();
    g_choice = "full/out.dxf";
    boxes.clear();
    {
        VFullDisk full(folder);
        PressInModeDlg(MODEDLG_ALL);
        Run(VCMD_DXF_WRITE);
        EXPECT_GT(full.Refused(), 0);
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString("ディスクに十分な空き領域がありません。"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("0\r\nEOF\r\n"));
    old.close();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("out.dxf")});
}

// A peer's file as a user opens it: its colour-7 line is the drawing's black, shown in the screen's
// contrast colour beside the red one; three layers whose names fold into one stay three, and the
// notice at the end names each changed name as it was and as it became.
TEST_F(DxfEndToEnd, APeersSevenAndFoldedNamesAsTheUserSeesThem)
{
    const char* text = u8"0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1021\n0\nENDSEC\n"
                       u8"0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n3\n"
                       u8"0\nLAYER\n2\n管Ø300\n70\n0\n62\n7\n6\nCONTINUOUS\n"
                       u8"0\nLAYER\n2\n管Ö300\n70\n0\n62\n1\n6\nCONTINUOUS\n"
                       u8"0\nLAYER\n2\n管_300\n70\n0\n62\n5\n6\nCONTINUOUS\n0\nENDTAB\n0\nENDSEC\n"
                       u8"0\nSECTION\n2\nENTITIES\n"
                       u8"0\nLINE\n8\n管Ø300\n10\n10\n20\n10\n11\n90\n21\n10\n"
                       u8"0\nLINE\n8\n管Ö300\n10\n10\n20\n30\n11\n90\n21\n30\n"
                       u8"0\nLINE\n8\n管_300\n10\n10\n20\n50\n11\n90\n21\n50\n"
                       u8"0\nENDSEC\n0\nEOF\n";
    QFile f(root.filePath("peer7.dxf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    g_choice = "peer7.dxf";
    boxes.clear();
    Run(VCMD_DXF_READ);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_GE(boxes[0].text.Find("管<U+00D8>300 → 管_300_2"), 0) << VCp932ToUtf8(boxes[0].text);
    EXPECT_GE(boxes[0].text.Find("管<U+00D6>300 → 管_300_3"), 0) << VCp932ToUtf8(boxes[0].text);
    const VGdbAttr* attr = Man().GetAttr(-1);
    auto* grp = static_cast<VGdbTbl*>(LastGroup());
    std::vector<std::pair<std::string, int>> got;
    for (VGdbRec* r = grp->TopData(); r; r = grp->NextData(r))
        if (r->IsOKRec() && r->GetID() == VGDBID_ELM)
            got.emplace_back(attr->GetLayer(r->GetLayerNo(0))->name.str(), static_cast<VCElm*>(r)->GetElmAttr()->color);
    EXPECT_EQ(got, (std::vector<std::pair<std::string, int>>{
                       {CString("管_300_2").str(), 0}, {CString("管_300_3").str(), 1}, {CString("管_300").str(), 5}}));

    Flush(view);
    const QImage shot = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    shot.save(VTestShotPath("DxfEndToEnd_peerSeven"));
    // The black line, clear of the sheet's edges, shows in the contrast colour of the dark screen
    // as long as the red one; the sheet's own edge runs on beyond it.
    const auto rows = [&shot](auto is) {
        std::vector<int> n(static_cast<size_t>(shot.height()), 0);
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) n[static_cast<size_t>(y)] += is(shot.pixel(x, y)) ? 1 : 0;
        return n;
    };
    const std::vector<int> red = rows([](QRgb p) { return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60; });
    const std::vector<int> light = rows([](QRgb p) { return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200; });
    const int redLength = *std::max_element(red.begin(), red.end());
    EXPECT_GT(redLength, 50);
    EXPECT_TRUE(std::any_of(light.begin(), light.end(), [redLength](int n) {
        return n >= redLength * 9 / 10 && n <= redLength * 11 / 10;
    })) << "a line of the red one's length in the contrast colour";
}

// Imported with the program's attribute file, red, green and blue layers and the dashed and
// centre line types stay what the file says, on the records and on screen.
TEST_F(DxfEndToEnd, ImportedColoursAndLineTypesReachTheRecordsAndTheView)
{
    ASSERT_EQ(Man().GetAttr(-1)->GetColorNum(), 256) << "a new drawing has the DXF colours";
    ASSERT_TRUE(QFile::copy(QStringLiteral(ALVANE_TEST_DATA "/colours.dxf"), root.filePath("colours.dxf")));
    g_choice = "colours.dxf";
    Run(VCMD_DXF_READ);
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].text.GetString());
    const VGdbAttr* attr = Man().GetAttr(-1);
    auto* grp = static_cast<VGdbTbl*>(LastGroup());
    std::vector<VCElm*> lines;
    for (VGdbRec* r = grp->TopData(); r; r = grp->NextData(r))
        if (r->IsOKRec() && r->GetID() == VGDBID_ELM) lines.push_back(static_cast<VCElm*>(r));
    ASSERT_EQ(lines.size(), 4u);
    const struct {
        const char* layer;
        int color;
        const char* style;
    } want[] = {{"RED", 1, "破線/DASHED"},
                {"GREEN", 3, "一点鎖線/CENTER"},
                {"BLUE", 5, "実線/CONTINUOUS"},
                {"0", 1, "破線/DASHED"}};
    for (size_t i = 0; i < lines.size(); ++i) {
        const VCElmAttr* a = lines[i]->GetElmAttr();
        EXPECT_EQ(attr->GetLayer(lines[i]->GetLayerNo(0))->name, CString(want[i].layer)) << i;
        EXPECT_EQ(a->color, want[i].color) << want[i].layer;
        EXPECT_EQ(attr->GetLine(a->line)->name, CString(want[i].style)) << want[i].layer;
    }

    Flush(view);
    const QImage shot = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    shot.save(VTestShotPath("DxfEndToEnd_colours"));
    // Per colour: the row holding most of its pixels, and how often that row switches between the
    // colour and the paper (a dashed row switches many times, a solid one twice at most).
    const auto rowOf = [&shot](QRgb c, int* count, int* switches) {
        const auto is = [c](QRgb p) {
            return std::abs(qRed(p) - qRed(c)) < 40 && std::abs(qGreen(p) - qGreen(c)) < 40 &&
                   std::abs(qBlue(p) - qBlue(c)) < 40;
        };
        int bestY = -1, best = 0;
        for (int y = 0; y < shot.height(); ++y) {
            int n = 0;
            for (int x = 0; x < shot.width(); ++x) n += is(shot.pixel(x, y)) ? 1 : 0;
            if (n > best) best = n, bestY = y;
        }
        *count = best;
        *switches = 0;
        if (bestY < 0) return;
        bool prev = false;
        for (int x = 0; x < shot.width(); ++x) {
            const bool on = is(shot.pixel(x, bestY));
            *switches += on != prev ? 1 : 0;
            prev = on;
        }
    };
    int n = 0, sw = 0;
    rowOf(qRgb(255, 0, 0), &n, &sw);
    EXPECT_GT(n, 50) << "red on screen";
    EXPECT_GT(sw, 8) << "the red lines are dashed";
    rowOf(qRgb(0, 255, 0), &n, &sw);
    EXPECT_GT(n, 50) << "green on screen";
    EXPECT_GT(sw, 4) << "the green line is a chain";
    rowOf(qRgb(0, 0, 255), &n, &sw);
    EXPECT_GT(n, 50) << "blue on screen";
    EXPECT_LE(sw, 2) << "the blue line is solid";
}

// The import and the export in the real dialogs: the open dialog takes a bare name; in the save
// dialog the user goes into a folder of the test's own, types a name without extension and gets
// "<name>.dxf" there; exporting again under that name asks before it
// replaces the file. ezdxf then finds the dashed red line as it was imported.
TEST_F(DxfEndToEnd, ExportSavesWhereTheRealDialogWasTakenAndAsksBeforeReplacing)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(ALVANE_TEST_DATA "/colours.dxf"), root.filePath("colours.dxf")));
    const QString sub = root.filePath(QStringLiteral(u"出力"));
    ASSERT_TRUE(QDir().mkpath(sub));
    VSetFileChooserHandler(nullptr);

    // The import in the real open dialog: it opens in the kept folder and lists the DXF files.
    struct Opened {
        QString title, folder;
        bool open = false;
        QString filter;
    } opened;
    WhenShown([]() -> QWidget* { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); },
              [&](QWidget* shown) {
                  auto* fd = static_cast<QFileDialog*>(shown);
                  opened = {fd->windowTitle(), QDir(fd->directory()).canonicalPath(),
                            fd->acceptMode() == QFileDialog::AcceptOpen, fd->selectedNameFilter()};
                  fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("colours"));
                  static_cast<QDialog*>(fd)->accept();
              });
    const int groups = Groups();
    Run(VCMD_DXF_READ);
    EXPECT_EQ(opened.title, QStringLiteral(u"DXF読み込み"));
    EXPECT_EQ(opened.folder, QDir(root.path()).canonicalPath());
    EXPECT_TRUE(opened.open);
    EXPECT_EQ(opened.filter, QStringLiteral("dxf (*.dxf)"));
    ASSERT_EQ(Groups(), groups + 1) << "a name typed without extension opens colours.dxf";
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].text.GetString());

    // Each pass: the area dialog's "全部", then the chooser: into the folder, then the name.
    struct Seen {
        bool chooser = false, walked = false, asked = false;
        QString title, startedIn;
    };
    const auto exportOnce = [&](bool answerReplace) {
        Seen seen;
        int typed = 0;
        auto* timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* dlg = dynamic_cast<VDxf::ModeDlg*>(modal)) {
                if (auto* b = dynamic_cast<QAbstractButton*>(dlg->GetDlgItem(MODEDLG_ALL))) b->click();
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                seen.asked = true;
                box->grab().save(VTestShotPath("DxfEndToEnd_replace"));
                box->button(answerReplace ? QMessageBox::Yes : QMessageBox::No)->click();
            } else if (auto* fd = qobject_cast<QFileDialog*>(modal)) {
                auto* name = fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                if (!name) return;
                seen.chooser = true;
                seen.title = fd->windowTitle();
                if (typed == 0) {
                    seen.startedIn = QDir(fd->directory()).canonicalPath();
                    fd->grab().save(VTestShotPath("DxfEndToEnd_saveDialog"));
                    // Into the folder as a double click in the list does.
                    fd->setDirectory(sub);
                    typed = 1;
                } else if (typed == 1 && QDir(fd->directory()).canonicalPath() == QDir(sub).canonicalPath()) {
                    seen.walked = true;
                    name->setText(QStringLiteral("export_all"));
                    // Queued: confirming over a file opens the replace question in a loop of its
                    // own, and this timer does not run again until its call returns.
                    QTimer::singleShot(0, fd, [fd] { static_cast<QDialog*>(fd)->accept(); });
                    typed = 2;
                } else if (typed == 2 && !answerReplace && seen.asked) {
                    fd->reject();
                    typed = 3;
                }
            }
        });
        timer->start(0);
        Run(VCMD_DXF_WRITE);
        delete timer;
        return seen;
    };
    Seen first = exportOnce(true);
    EXPECT_TRUE(first.chooser);
    EXPECT_EQ(first.startedIn, QDir(root.path()).canonicalPath()) << "the dialog opens in the kept folder";
    EXPECT_TRUE(first.walked);
    EXPECT_FALSE(first.asked) << "a new file needs no question";
    EXPECT_EQ(first.title, QStringLiteral(u"DXF書き込み"));
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].text.GetString());
    const QString out = sub + QStringLiteral("/export_all.dxf");
    ASSERT_TRUE(QFile::exists(out));
    CString folder;
    ASSERT_TRUE(VSysGetUserReg("VCAD", "CmdDxf", "DXF_PATH", &folder));
    EXPECT_EQ(QDir(Q(folder)).canonicalPath(), QDir(sub).canonicalPath()) << "the folder is remembered";

    QFile::resize(out, 10);
    Seen second = exportOnce(false);
    EXPECT_EQ(second.startedIn, QDir(sub).canonicalPath()) << "the next export opens where the last went";
    EXPECT_TRUE(second.asked) << "replacing a file asks first";
    EXPECT_EQ(QFileInfo(out).size(), 10) << "No keeps the old file";
    second = exportOnce(true);
    EXPECT_TRUE(second.asked);
    EXPECT_GT(QFileInfo(out).size(), 10) << "Yes replaces it";

    if (!VDxfHaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
    const VDxfToolRun r = VDxfRunTool(VDxfPython(), {"-c",
                                                     "import sys, ezdxf\n"
                                                     "doc = ezdxf.readfile(sys.argv[1])\n"
                                                     "for e in doc.modelspace().query('LINE'):\n"
                                                     "    print(e.dxf.linetype, e.dxf.color)\n",
                                                     out});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    QStringList lines = r.out.trimmed().split('\n');
    lines.sort();
    EXPECT_EQ(lines, (QStringList{"CENTER 3", "CONTINUOUS 5", "DASHED 1", "DASHED 1"}));
}

// Files of another program in every version from R12 to R2018, imported through the command and
// exported again: ezdxf recovers the export without an error or a fix, GDAL reads every entity of
// it, and entity by entity in world coordinates it is the file that came in, to 0.01 mm, with its
// texts, layers, colours and line types, visible attributes as texts.
TEST_F(DxfEndToEnd, PeerFilesComeBackEntityByEntity)
{
    if (!VDxfHaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
    const QString ogrinfo = VDxfGdalTool("ogrinfo");
    const QString data = QStringLiteral(ALVANE_TEST_DATA);
    for (const char* ver : {"R12", "R2000", "R2004", "R2007", "R2010", "R2013", "R2018"}) {
        const QString in = root.filePath(QString("peer_%1.dxf").arg(ver));
        VDxfToolRun r = VDxfRunTool(VDxfPython(), {data + "/peer_plan.py", ver, in});
        ASSERT_EQ(r.code, 0) << ver << r.err.toStdString();
        frame->CreateNewDocument();
        Flush(view);
        boxes.clear();
        g_choice = Cp(QFileInfo(in).fileName());
        Run(VCMD_DXF_READ);
        EXPECT_TRUE(boxes.empty()) << ver << (boxes.empty() ? "" : boxes[0].text.GetString());
        const QString back = root.filePath(QString("back_%1.dxf").arg(ver));
        g_choice = Cp(QFileInfo(back).fileName());
        PressInModeDlg(MODEDLG_ALL);
        Run(VCMD_DXF_WRITE);
        EXPECT_TRUE(boxes.empty()) << ver << (boxes.empty() ? "" : boxes[0].text.GetString());
        ASSERT_TRUE(QFile::exists(back)) << ver;

        r = VDxfRunTool(VDxfPython(), {data + "/compare_plan.py", in, back});
        ASSERT_EQ(r.code, 0) << ver << r.err.toStdString();
        const QStringList lines = r.out.trimmed().split('\n');
        EXPECT_EQ(lines.size(), 1) << ver << "\n" << r.out.toStdString();
        EXPECT_TRUE(lines.last().startsWith("entities ")) << ver << r.out.toStdString();

        if (ogrinfo.isEmpty()) continue;
        const VDxfToolRun g = VDxfRunTool(ogrinfo, {"-al", "-q", back});
        ASSERT_EQ(g.code, 0) << ver << g.err.toStdString();
        EXPECT_FALSE(g.err.contains("ERROR")) << ver << g.err.toStdString();
        EXPECT_EQ(g.out.count("OGRFeature("), lines.last().section(' ', 3).toInt())
            << ver << ": every entity is a feature";
    }
    if (ogrinfo.isEmpty()) GTEST_SKIP() << "GDAL's ogrinfo is not installed; the rest was checked";
}

namespace {

// A file as a peer writes it today: a layer whose name holds Ø, a 0.18 mm line on layer "0", a
// cubic Bezier as a spline, a text with characters beyond code page 932.
const char* kPeerScript = u8R"(
import sys, ezdxf
doc = ezdxf.new('R2018')
doc.layers.add('管Ø300', color=3)
msp = doc.modelspace()
msp.add_line((10, 10), (110, 10), dxfattribs={'layer': '0', 'lineweight': 18})
msp.add_line((10, 20), (110, 20), dxfattribs={'layer': '管Ø300'})
msp.add_open_spline([(10, 40), (40, 90), (80, -10), (110, 40)], degree=3, knots=[0, 0, 0, 0, 1, 1, 1, 1])
msp.add_text('𠮷野 Ø10', dxfattribs={'height': 2.5, 'layer': '管Ø300'}).set_placement((10, 30))
hidden = doc.layers.add('凍結', color=5)
hidden.off()
hidden.freeze()
msp.add_line((10, 60), (110, 60), dxfattribs={'layer': '凍結'})
msp.add_lwpolyline([(10, 70), (60, 70), (110, 80)], dxfattribs={'const_width': 0.5})
doc.saveas(sys.argv[1])
)";

// Reads the program's export: every name valid, the audit clean, the weight of the line on layer
// "0", and how far the exported curve strays from the Bezier the peer drew.
const char* kCheckScript = u8R"(
import sys, ezdxf
from ezdxf.lldxf import validator
from ezdxf import recover
doc = ezdxf.readfile(sys.argv[1])
_, auditor = recover.readfile(sys.argv[1])
print('audit', len(auditor.errors))
names = [l.dxf.name for l in doc.layers] + [s.dxf.name for s in doc.styles] + [t.dxf.name for t in doc.linetypes]
print('names', all(validator.is_valid_table_name(n) for n in names), '管_300' in names)
msp = doc.modelspace()
w = [e.dxf.lineweight for e in msp.query('LINE') if abs(e.dxf.start.y - 10) < 1e-9]
print('weight', w, doc.layers.get('0').dxf.lineweight)
ctrl = [(10, 40), (40, 90), (80, -10), (110, 40)]
def bez(t):
    u = 1 - t
    b = (u * u * u, 3 * t * u * u, 3 * t * t * u, t * t * t)
    return (sum(b[i] * ctrl[i][0] for i in range(4)), sum(b[i] * ctrl[i][1] for i in range(4)))
worst = None
for s in msp.query('SPLINE'):
    tool = s.construction_tool()
    k = tool.knots()
    err = 0.0
    for i in range(201):
        t = i / 200.0
        p = tool.point(k[0] + t * (k[-1] - k[0]))
        q = bez(t)
        err = max(err, ((p.x - q[0]) ** 2 + (p.y - q[1]) ** 2) ** 0.5)
    worst = err if worst is None else min(worst, err)
print('curve', len(msp.query('SPLINE')), 'inf' if worst is None else '%.9f' % worst)
print('texts', [t.dxf.text for t in msp.query('TEXT')])
h = doc.layers.get('凍結')
print('hidden', h.is_off(), h.is_frozen(), len(msp.query('LINE[layer=="凍結"]')))
print('widths', [(p.dxf.default_start_width, p.dxf.default_end_width) for p in msp.query('POLYLINE')])
)";

} // namespace

TEST_F(DxfEndToEnd, APeersFileComesBackValidForThePeer)
{
    if (!VDxfHaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
    const QString in = root.filePath("peer.dxf");
    VDxfToolRun r = VDxfRunTool(VDxfPython(), {"-c", QString::fromUtf8(kPeerScript), in});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    boxes.clear();
    g_choice = "peer.dxf";
    Run(VCMD_DXF_READ);
    // One notice names what was replaced.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, CString("DXF読み込み"));
    EXPECT_TRUE(boxes[0].text.Find("管_300") >= 0) << boxes[0].text.GetString();
    EXPECT_TRUE(boxes[0].text.Find("〓野 〓10") >= 0) << boxes[0].text.GetString();
    const VGdbAttr* attr = Man().GetAttr(-1);
    EXPECT_GE(attr->GetLayerNameToIdx("管_300"), 0);
    auto* grp = static_cast<VGdbTbl*>(LastGroup());
    int curves = 0;
    for (VGdbRec* rec = grp->TopData(); rec; rec = grp->NextData(rec)) {
        if (!rec->IsOKRec() || rec->GetID() != VGDBID_ELM) continue;
        const auto* e = static_cast<VCElm*>(rec);
        if (e->GetVShape()->GetID() == VShapeIDBezier) ++curves;
    }
    EXPECT_EQ(curves, 1) << "the peer's cubic spline is a Bezier";
    // The frozen layer is hidden on the page; the wide polyline has a pen of its width.
    const int hidden = attr->GetLayerNameToIdx("凍結");
    ASSERT_GE(hidden, 0);
    EXPECT_EQ(Man().GetCadPage(-1)->sw->IsDrawOK(VCADSWID_LAYER, hidden), VCADSW_OFF);
    bool wide = false;
    for (VGdbRec* rec = grp->TopData(); rec; rec = grp->NextData(rec)) {
        if (!rec->IsOKRec() || rec->GetID() != VGDBID_ELM) continue;
        const auto* e = static_cast<VCElm*>(rec);
        if (e->GetVShape()->GetID() == VShapeIDPoly)
            wide = std::fabs(attr->GetPen(e->GetElmAttr()->pen)->width - 0.5) < 1e-9;
    }
    EXPECT_TRUE(wide);

    boxes.clear();
    const QString back = root.filePath("peer_back.dxf");
    g_choice = "peer_back.dxf";
    PressInModeDlg(MODEDLG_ALL);
    Run(VCMD_DXF_WRITE);
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].text.GetString());
    ASSERT_TRUE(QFile::exists(back));
    r = VDxfRunTool(VDxfPython(), {"-c", QString::fromUtf8(kCheckScript), back});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList lines = r.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 7) << r.out.toStdString();
    EXPECT_EQ(lines[0], "audit 0");
    EXPECT_EQ(lines[1], "names True True");
    EXPECT_EQ(lines[2], "weight [18] -3");
    ASSERT_TRUE(lines[3].startsWith("curve 1 ")) << lines[3].toStdString();
    EXPECT_LT(lines[3].section(' ', 2).toDouble(), 1e-3) << lines[3].toStdString();
    EXPECT_EQ(lines[4], QString::fromUtf8(u8"texts ['〓野 〓10']"));
    EXPECT_EQ(lines[5], "hidden True True 1");
    EXPECT_EQ(lines[6], "widths [(0.5, 0.5)]");
}

// A count no file can hold: the import says why and adds nothing.
TEST_F(DxfEndToEnd, AnImpossibleCountIsReportedAndNothingIsImported)
{
    if (!VDxfHaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
    const QString in = root.filePath("count.dxf");
    const VDxfToolRun r = VDxfRunTool(
        VDxfPython(), {"-c",
                       "import sys, ezdxf\n"
                       "doc = ezdxf.new('R2000')\n"
                       "msp = doc.modelspace()\n"
                       "msp.add_line((0, 0), (1, 1))\n"
                       "msp.add_lwpolyline([(0, 0), (10, 0), (10, 10)])\n"
                       "doc.saveas(sys.argv[1])\n"
                       "text = open(sys.argv[1], encoding='cp932').read()\n"
                       "at = text.index('AcDbPolyline')\n"
                       "text = text[:at] + text[at:].replace('\\n 90\\n3\\n', '\\n 90\\n2147483647\\n', 1)\n"
                       "assert '2147483647' in text\n"
                       "open(sys.argv[1], 'w', encoding='cp932').write(text)\n",
                       in});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const int before = Groups();
    const int jobs = Doc()->undo.GetNum();
    boxes.clear();
    g_choice = "count.dxf";
    Run(VCMD_DXF_READ);
    EXPECT_EQ(Groups(), before);
    EXPECT_EQ(Doc()->undo.GetNum(), jobs);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.Find("頂点の数が不正です") >= 0) << boxes[0].text.GetString();
    EXPECT_TRUE(boxes[0].text.Find("行目") >= 0) << boxes[0].text.GetString();
}

// What the import leaves out it says at its end, by kind and count, and a file of nothing the
// drawing can show says so; a drawing that showed nothing yet is fitted to what the file brought
// (here far beyond the sheet), and a drawing the user already works on keeps the user's view.
TEST_F(DxfEndToEnd, TheImportSaysWhatItLeftOutAndFitsAnEmptyDrawing)
{
    for (const char* name : {"table_solid.dxf", "solids_only.dxf", "layout.dxf"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(ALVANE_TEST_DATA "/read/") + name, root.filePath(name)));
    QFile far(root.filePath("far.dxf"));
    ASSERT_TRUE(far.open(QIODevice::WriteOnly));
    far.write("  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\n50000\n 20\n60000\n 11\n50010\n 21\n60010\n"
              "  0\nENDSEC\n  0\nEOF\n");
    far.close();
    VRect drawn;
    ASSERT_FALSE(VCadDocGetCalcDrawDataRect(Man().GetCdb(-1), &drawn, Man().GetAttr(-1)))
        << "the program starts with a drawing that shows nothing";

    g_choice = "far.dxf";
    Run(VCMD_DXF_READ);
    EXPECT_TRUE(boxes.empty()) << "nothing left out, nothing said";
    VRect shown = view->GetDispRect();
    EXPECT_TRUE(shown.x1 < 50000 && shown.x2 > 50010 && shown.y1 < 60000 && shown.y2 > 60010)
        << shown.x1 << " " << shown.y1 << " " << shown.x2 << " " << shown.y2;
    EXPECT_LT(std::max(shown.GetDx(), shown.GetDy()), 200.0) << "fitted to the line, not to the sheet and the line";
    view->viewport()->grab().save(VTestShotPath("DxfEndToEnd_fitted"));

    // The user's view stays, whatever the next file holds.
    view->SetZoomRect(VRect(0, 0, 100, 80));
    Flush(view);
    const VRect chosen = view->GetDispRect();
    g_choice = "table_solid.dxf";
    Run(VCMD_DXF_READ);
    const VRect after = view->GetDispRect();
    EXPECT_NEAR(after.x1, chosen.x1, 1e-6);
    EXPECT_NEAR(after.y2, chosen.y2, 1e-6);
    EXPECT_NEAR(after.GetDx(), chosen.GetDx(), 1e-6);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, CString("DXF読み込み"));
    const std::string told = VToQString(boxes[0].text).toStdString();
    for (const char* part : {u8"3DSOLID 6", u8"3DFACE 2", u8"REGION 1", u8"WIPEOUT 1", u8"ACAD_TABLE 3"})
        EXPECT_NE(told.find(part), std::string::npos) << part << "\n" << told;
    EXPECT_EQ(told.find(u8"図形がありません"), std::string::npos) << told;

    boxes.clear();
    g_choice = "solids_only.dxf";
    Run(VCMD_DXF_READ);
    ASSERT_EQ(boxes.size(), 1u);
    const std::string none = VToQString(boxes[0].text).toStdString();
    EXPECT_NE(none.find(u8"読み込める図形がありません"), std::string::npos) << none;
    EXPECT_NE(none.find(u8"3DSOLID 3、REGION 1"), std::string::npos) << none;

    boxes.clear();
    g_choice = "layout.dxf";
    Run(VCMD_DXF_READ);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(VToQString(boxes[0].text).toStdString().find(u8"ペーパー空間 16"), std::string::npos);
    EXPECT_EQ(static_cast<VGdbTbl*>(LastGroup())->GetDataNum(), 6) << "the plan's six entities only";
}

namespace {

// One SPLINE of n control points, a cubic B-spline of clamped uniform knots winding along x.
QByteArray LongSplineDxf(int n)
{
    QByteArray s("  0\nSECTION\n  2\nENTITIES\n  0\nSPLINE\n  8\n0\n 70\n8\n 71\n3\n");
    s += QString(" 72\n%1\n 73\n%2\n 74\n0\n").arg(n + 4).arg(n).toLatin1();
    for (int i = 0; i < n + 4; ++i) s += QString(" 40\n%1\n").arg(std::min(std::max(i - 3, 0), n - 3)).toLatin1();
    for (int i = 0; i < n; ++i)
        s += QString(" 10\n%1\n 20\n%2\n 30\n0\n")
                 .arg(i * 0.25, 0, 'f', 2)
                 .arg(40 * std::sin(i * 0.01), 0, 'f', 4)
                 .toLatin1();
    return s + "  0\nENDSEC\n  0\nEOF\n";
}

// The texts of the drawing's last group.
std::vector<VString*> TextsOf(VGdbRec* group)
{
    std::vector<VString*> texts;
    auto* grp = static_cast<VGdbTbl*>(group);
    for (VGdbRec* r = grp->TopData(); r; r = grp->NextData(r))
        if (r->IsOKRec() && r->GetID() == VGDBID_ELM && static_cast<VCElm*>(r)->GetVShape()->GetID() == VShapeIDString)
            texts.push_back(static_cast<VString*>(static_cast<VCElm*>(r)->GetVShape()));
    return texts;
}

} // namespace

// A spline of 100,000 control points comes in through the command as the one curve it is, with
// nothing to say, and the view is fitted to it; stopped in its progress window, an import of it
// leaves the drawing as it was, that curve and all.
TEST_F(DxfEndToEnd, ALongSplineComesInAndItsImportCanBeStopped)
{
    QFile f(root.filePath("long.dxf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(LongSplineDxf(100000));
    f.close();
    const int before = Groups();
    g_choice = "long.dxf";
    Run(VCMD_DXF_READ);
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].text.GetString());
    ASSERT_EQ(Groups(), before + 1);
    auto* grp = static_cast<VGdbTbl*>(LastGroup());
    ASSERT_EQ(grp->GetDataNum(), 1);
    const VShape* curve = static_cast<VCElm*>(grp->TopData())->GetVShape();
    ASSERT_EQ(curve->GetID(), VShapeIDBezier);
    EXPECT_EQ(static_cast<const VPtCurve*>(curve)->GetPtNum(), 3 * (100000 - 3) + 1) << "a piece a span";
    const VRect shown = view->GetDispRect();
    EXPECT_TRUE(shown.x1 <= 0 && shown.x2 >= 24999.75 && shown.y1 <= -40 && shown.y2 >= 40)
        << shown.x1 << " " << shown.y1 << " " << shown.x2 << " " << shown.y2;
    view->viewport()->grab().save(VTestShotPath("DxfEndToEnd_longSpline"));

    const int jobs = Doc()->undo.GetNum();
    const int layers = Man().GetAttr(-1)->GetLayerNum();
    PressWhenShown("中止");
    Run(VCMD_DXF_READ);
    EXPECT_EQ(Groups(), before + 1);
    EXPECT_EQ(Doc()->undo.GetNum(), jobs);
    EXPECT_EQ(Man().GetAttr(-1)->GetLayerNum(), layers);
    EXPECT_EQ(LastGroup(), grp);
    for (const auto& b : boxes) EXPECT_NE(b.caption, CString("DXF読み込み")) << b.text.GetString();
}

// The file of four entities ezdxf reads, two lines and a circle of them holding values that are no
// numbers: the import keeps the good line and says at its end what it left out as damaged.
TEST_F(DxfEndToEnd, ValuesThatAreNoNumbersAreToldAtTheEnd)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(ALVANE_TEST_DATA "/read/nan_coordinates.dxf"), root.filePath("nan.dxf")));
    g_choice = "nan.dxf";
    Run(VCMD_DXF_READ);
    ASSERT_EQ(static_cast<VGdbTbl*>(LastGroup())->GetDataNum(), 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, CString("DXF読み込み"));
    const std::string told = VToQString(boxes[0].text).toStdString();
    EXPECT_NE(told.find(u8"次のデータは壊れているため読み込みませんでした:\nNaN（数値でない値）を含む LINE 1、"
                        u8"無限大の値を含む LINE 1、NaN（数値でない値）を含む CIRCLE 1"),
              std::string::npos)
        << told;
}

// A hatch of every edge kind, its spline's knots and weights among them, imported and exported
// through the commands: ezdxf and GDAL fill the export with the area they fill the file with.
TEST_F(DxfEndToEnd, AHatchOfEveryEdgeKindGoesOutFilledAsItCameIn)
{
    if (!VDxfHaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
    ASSERT_TRUE(QFile::copy(QStringLiteral(ALVANE_TEST_DATA "/read/hatch_edges.dxf"), root.filePath("hatch.dxf")));
    g_choice = "hatch.dxf";
    Run(VCMD_DXF_READ);
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].text.GetString());
    view->viewport()->grab().save(VTestShotPath("DxfEndToEnd_hatchEdges"));
    g_choice = "hatch_back.dxf";
    PressInModeDlg(MODEDLG_ALL);
    Run(VCMD_DXF_WRITE);
    ASSERT_TRUE(QFile::exists(root.filePath("hatch_back.dxf")));
    const char* areas = "import sys, ezdxf\n"
                        "from ezdxf import path\n"
                        "for h in ezdxf.readfile(sys.argv[1]).modelspace().query('HATCH'):\n"
                        "    for p in path.from_hatch(h):\n"
                        "        v = list(p.flattening(0.0005))\n"
                        "        a = sum(v[i].x * v[i + 1].y - v[i + 1].x * v[i].y for i in range(len(v) - 1))\n"
                        "        print(h.dxf.pattern_name, '%.2f' % abs(a / 2))\n";
    const VDxfToolRun was = VDxfRunTool(VDxfPython(), {"-c", areas, root.filePath("hatch.dxf")});
    const VDxfToolRun now = VDxfRunTool(VDxfPython(), {"-c", areas, root.filePath("hatch_back.dxf")});
    ASSERT_EQ(now.code, 0) << now.err.toStdString();
    QStringList a = was.out.trimmed().split('\n'), b = now.out.trimmed().split('\n');
    ASSERT_EQ(a.size(), 2);
    ASSERT_EQ(b.size(), 2) << now.out.toStdString();
    a.sort();
    b.sort();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(b[i].section(' ', 0, 0), a[i].section(' ', 0, 0));
        const double x = a[i].section(' ', 1).toDouble(), y = b[i].section(' ', 1).toDouble();
        // Chords within a hundredth of the curves: a boundary of 400 moves its area by less than 4.
        EXPECT_NEAR(y, x, 4.0) << a[i].toStdString() << " / " << b[i].toStdString();
    }
    EXPECT_TRUE(a.join(' ').contains("ANSI31 8075.35")) << a.join(' ').toStdString();
    const QString ogrinfo = VDxfGdalTool("ogrinfo");
    if (ogrinfo.isEmpty()) GTEST_SKIP() << "GDAL's ogrinfo is not installed; the rest was checked";
    const VDxfToolRun g =
        VDxfRunTool(ogrinfo, {"-q", "-sql", "SELECT OGR_GEOM_AREA FROM entities", root.filePath("hatch_back.dxf")});
    std::vector<double> gdal;
    for (const QString& line : g.out.split('\n'))
        if (line.contains("OGR_GEOM_AREA")) gdal.push_back(line.section('=', 1).trimmed().toDouble());
    std::sort(gdal.begin(), gdal.end());
    ASSERT_EQ(gdal.size(), 2u) << g.out.toStdString();
    EXPECT_NEAR(gdal[1], 8075.35, 8075.35 * 2e-3);
}

// Files of programs that name no code page, as a user opens them: the laser job's note is read as
// the UTF-8 it is, the survey file's stray bytes as the substitute with the digits after them, and
// the notice says each. The export writes only what code page 932 decodes, a text that an older
// import kept with the file's bytes included, and the peer reads it without mending a byte.
TEST_F(DxfEndToEnd, TextsThatDoNotDecodeAreToldAndGoOutAsThePeerDecodes)
{
    for (const char* name : {"laser_note_utf8.dxf", "survey_stray_bytes.dxf"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(ALVANE_TEST_DATA "/read/") + name, root.filePath(name)));
    boxes.clear();
    g_choice = "laser_note_utf8.dxf";
    Run(VCMD_DXF_READ);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, CString("DXF読み込み"));
    std::string told = VCp932ToUtf8(boxes[0].text);
    for (const char* part : {u8"UTF-8 として読み込みました", u8"4x<U+00D8>18 on 160 PCD → 4x〓18 on 160 PCD"})
        EXPECT_NE(told.find(part), std::string::npos) << part << "\n" << told;
    std::vector<VString*> texts = TextsOf(LastGroup());
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(VCp932ToUtf8(texts[0]->text), u8"4x〓18 on 160 PCD");

    boxes.clear();
    g_choice = "survey_stray_bytes.dxf";
    Run(VCMD_DXF_READ);
    ASSERT_EQ(boxes.size(), 1u);
    told = VCp932ToUtf8(boxes[0].text);
    for (const char* part : {u8"ファイルの文字コード (Shift-JIS) では読めないバイトを含む値が 2 件",
                             u8"最初は 18 行目です", u8"杭<0xFD> → 杭_", u8"境界杭 4xﾃ<0x98>18 → 境界杭 4xﾃ〓18"})
        EXPECT_NE(told.find(part), std::string::npos) << part << "\n" << told;
    EXPECT_EQ(told.find(u8"UTF-8"), std::string::npos) << told;
    texts = TextsOf(LastGroup());
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(VCp932ToUtf8(texts[0]->text), u8"境界杭 4xﾃ〓18");
    EXPECT_GE(Man().GetAttr(-1)->GetLayerNameToIdx("杭_"), 0);
    // As an import before this one left the note: the file's bytes as they came.
    texts[0]->text = CString("境界杭 4x\xC3\x98"
                             "18");

    if (!VDxfHaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: no peer to read the export";
    boxes.clear();
    g_choice = "back.dxf";
    PressInModeDlg(MODEDLG_ALL);
    Run(VCMD_DXF_WRITE);
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : VCp932ToUtf8(boxes[0].text));
    const VDxfToolRun r = VDxfRunTool(
        VDxfPython(), {"-c",
                       "import sys\nfrom ezdxf import recover\nfrom ezdxf.audit import AuditError\n"
                       "doc, auditor = recover.readfile(sys.argv[1])\n"
                       "print(sum(1 for e in auditor.errors + auditor.fixes if e.code == AuditError.DECODING_ERROR))\n"
                       "print('|'.join(sorted(t.dxf.text for t in doc.modelspace().query('TEXT'))))",
                       root.filePath("back.dxf")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList lines = r.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2) << r.out.toStdString();
    EXPECT_EQ(lines[0], "0") << "decoding fixes";
    EXPECT_EQ(lines[1].toStdString(), u8"4x〓18 on 160 PCD|境界杭 4xﾃ〓18");
}
