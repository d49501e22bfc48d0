// Start-up of the real program in-process: slot, folders, frame, bars, panes, command lists,
// an empty drawing and then the drawing named on the command line; closing and its questions.

#include "VCadApp.h"
#include "MainFrm.h"
#include "VCBuff.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCImageTag.h"
#include "VCMat.h"
#include "VCadCustomizeDlg.h"
#include "VCadDoc.h"
#include "VCadDocRect.h"
#include "VCadFrameSplash.h"
#include "VCadJkn.h"
#include "VCadOpsEvent.h"
#include "VCadPage.h"
#include "VCadRnd.h"
#include "VCadSrch.h"
#include "VCadTaskPanel.h"
#include "VCadView.h"
#include "VChooser.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VCmdIds.h"
#include "VGMatrix.h"
#include "VGdbTbl.h"
#include "VImageBitmap.h"
#include "VLine.h"
#include "VMessageBox.h"
#include "VPostMessage.h"
#include "VRecordDC.h"
#include "VRect.h"
#include "VSysEnv.h"
#include "VSysError.h"
#include "VTextCodec.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QListWidget>
#include <QLockFile>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>
#include <QWindow>
#include <map>

#include "CVGdbApp.h"
#include "VCadTestFolders.h"
#include "VFullDisk.h"
#include "VTestWindows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

CString Cp(const QString& s) { return VPathFromNative(QFile::encodeName(s).toStdString()); }
QString Q(const CString& s) { return QFile::decodeName(QByteArray::fromStdString(VPathToNative(s))); }

// A program folder with the fixture command lists and the fixture user list, in folders of the
// test's own.
class VCadAppTest : public ::testing::Test, protected VCadTestFolders {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(IsValid());
        answer = IDYES;
        CopyLists(ALVANE_TEST_DATA);
        QFile::copy(QString(ALVANE_TEST_DATA "/VCADUSER.TXT"), local + "/VCADUSER.TXT");
    }

    std::unique_ptr<CVCadApp> Start(const QStringList& extra = {})
    {
        auto app = std::make_unique<CVCadApp>();
        app->SetProgramFolder(Cp(prog));
        QStringList args{QStringLiteral("AlvaneCAD")};
        args += extra;
        started = app->InitInstance(args);
        QApplication::processEvents();
        return app;
    }

    BOOL started = FALSE;
};

int CountElements(const VGdbRec* rec)
{
    if (!rec) return 0;
    int n = rec->GetID() == VGDBID_ELM ? 1 : 0;
    if (const auto* tbl = dynamic_cast<const VGdbTbl*>(rec))
        for (int i = 0; i < tbl->GetDataNum(); ++i) n += CountElements(tbl->GetData(i));
    return n;
}

} // namespace

// The started frame holds slot 1, has fixed its folders, built its bars, panes and status fields,
// read the four command lists and opened an empty drawing; a screenshot is kept for a person.
TEST_F(VCadAppTest, StartsWithFoldersBarsPanesListsAndAnEmptyDrawing)
{
    auto app = Start();
    ASSERT_TRUE(started);
    EXPECT_STREQ(app->GetInstanceName().GetString(), "ALVANECAD_01");
    EXPECT_TRUE(QFile::exists(Q(app->GetInstanceLockPath())));
    EXPECT_EQ(Q(VSysGetProgPath(3)), prog);
    EXPECT_EQ(Q(VSysGetInfoPath(3)), prog + "/INFO");
    EXPECT_EQ(Q(VSysGetDataPath(3)), prog + "/DATA");
    EXPECT_TRUE(QDir(prog + "/INFO").exists());
    EXPECT_TRUE(QDir(prog + "/DATA").exists());
    EXPECT_EQ(Q(VSysGetLocalPath(3)), home + "/Documents/QUILLFEN/AlvaneCAD/LOCAL");
    EXPECT_EQ(Q(VSysGetTempPath()), home + "/Documents/QUILLFEN/AlvaneCAD/TEMP");
    EXPECT_TRUE(QDir(home + "/Documents/QUILLFEN/AlvaneCAD/TEMP").exists());

    CMainFrame* frame = app->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    for (int id : {128, 131, 134, 504, 150, 506, 508, 507, 510, 512}) EXPECT_NE(frame->GetToolBar(id), nullptr) << id;
    EXPECT_EQ(VFromQString(frame->GetToolBar(128)->windowTitle()), CString("標準"));
    EXPECT_EQ(frame->GetPaneIds().size(), 25u);
    // A first start shows only the calc-work and calc-display panes.
    std::vector<int> open;
    for (int id : frame->GetPaneIds())
        if (frame->GetPane(id)->isVisible()) open.push_back(id);
    EXPECT_EQ(open, (std::vector<int>{301, 313}));
    EXPECT_EQ(VFromQString(frame->GetPane(301)->windowTitle()), CString("計算ワーク"));
    EXPECT_NE(frame->GetStatusPane(CMainFrame::kStatusPanes - 1), nullptr);
    EXPECT_EQ(VFromQString(frame->GetStatusPane(6)->text()), CString("用紙"));
    // The status fields tell the new drawing's datum, zone and drawing scale.
    EXPECT_EQ(VFromQString(frame->GetStatusPane(1)->text()), CString("世界測地系"));
    EXPECT_EQ(VFromQString(frame->GetStatusPane(9)->text()), CString("1/1000.000"));

    EXPECT_EQ(frame->GetOpsList(VCADFRAME_OPS).GetNum(), 3);
    EXPECT_EQ(frame->GetOpsList(VCADFRAME_CALC).GetNum(), 2);
    EXPECT_EQ(frame->GetOpsList(VCADFRAME_CMN).GetNum(), 6);
    EXPECT_EQ(frame->GetOpsList(VCADFRAME_USER).GetNum(), 2);
    EXPECT_EQ(frame->GetOpsList(VCADFRAME_OPS).Id(2), 20002u);
    // The task panels show the lists by their groups; the user's items before any header make a
    // group without caption.
    ASSERT_NE(frame->GetTaskPanel(316), nullptr);
    EXPECT_EQ(frame->GetTaskPanel(316)->GetGroupNum(), 1);
    EXPECT_EQ(frame->GetTaskPanel(316)->GroupItems(0), (std::vector<UINT>{20001, 20002}));
    EXPECT_EQ(frame->GetTaskPanel(300)->GroupItems(0), (std::vector<UINT>{20010}));
    EXPECT_EQ(frame->GetTaskPanel(321)->GroupItems(0), (std::vector<UINT>{20004, 20005}));

    VCadDoc* doc = frame->GetCadData();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetPageNum(), 1);
    EXPECT_EQ(doc->curPage, 0);
    EXPECT_TRUE(doc->path.IsEmpty());
    EXPECT_EQ(doc->modified, 0);
    EXPECT_EQ(frame->GetDocTitle(), CString("新規"));
    VCadPage* page = doc->GetPage(0);
    EXPECT_EQ(page->name, CString("計算"));
    ASSERT_TRUE(page->cdb && page->draw && page->srch && page->sw && page->paper && page->attr);
    EXPECT_GE(page->curMatNo, 0);
    EXPECT_EQ(frame->GetActiveView()->m_docMgr.GetCadData(), doc);
    EXPECT_TRUE(boxes.empty());

    frame->resize(1000, 700);
    QApplication::processEvents();
    EXPECT_TRUE(frame->grab().save(VTestShotPath("AlvaneCAD_start")));
}

// A second copy takes slot 2; once the first ends, its slot is free for the next start.
TEST_F(VCadAppTest, EachCopyTakesTheNextFreeSlot)
{
    auto first = Start();
    ASSERT_TRUE(started);
    auto second = Start();
    ASSERT_TRUE(started);
    EXPECT_STREQ(second->GetInstanceName().GetString(), "ALVANECAD_02");
    first.reset();
    auto third = Start();
    ASSERT_TRUE(started);
    EXPECT_STREQ(third->GetInstanceName().GetString(), "ALVANECAD_01");
}

// The image copies a killed instance left behind go at the next start, once its slot is free
// (the slot this start takes included); those of a running instance, of another program and of
// no instance stay.
TEST_F(VCadAppTest, StartRemovesTheImageFoldersOfInstancesThatNoLongerRun)
{
    const QString temp = home + "/Documents/QUILLFEN/AlvaneCAD/TEMP";
    const auto make = [&](const char* name) {
        const QString folder = temp + "/" + name;
        QDir().mkpath(folder);
        QFile f(folder + "/temp1.tif");
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("image");
        return folder;
    };
    const QString takenSlot = make("TEMPIMG-ALVANECAD_01-aaaaaa");
    const QString dead = make("TEMPIMG-ALVANECAD_05-bbbbbb");
    const QString live = make("TEMPIMG-ALVANECAD_03-cccccc");
    const QString unnamed = make("TEMPIMG-dddddd");
    const QString foreign = make("TEMPIMG-OTHERPROG_01-eeeeee");
    QLockFile running(Q(VCadInstanceLockPath("ALVANECAD_03")));
    ASSERT_TRUE(running.tryLock(0));

    auto app = Start();
    ASSERT_TRUE(started);
    EXPECT_FALSE(QFileInfo::exists(takenSlot));
    EXPECT_FALSE(QFileInfo::exists(dead));
    EXPECT_TRUE(QFileInfo::exists(live + "/temp1.tif"));
    EXPECT_TRUE(QFileInfo::exists(unnamed + "/temp1.tif"));
    EXPECT_TRUE(QFileInfo::exists(foreign + "/temp1.tif"));
    EXPECT_TRUE(QFileInfo(VGdbGetTempImagePath()).isDir());
    // Checking a free slot leaves it free.
    QLockFile probe(Q(VCadInstanceLockPath("ALVANECAD_05")));
    EXPECT_TRUE(probe.tryLock(0));
}

// With all twenty slots held by live processes, a start ends before any window is made.
TEST_F(VCadAppTest, AllSlotsTakenEndsSilently)
{
    std::vector<std::unique_ptr<QLockFile>> held;
    for (int no = 1; no <= CVCadApp::kSlots; ++no) {
        CString name;
        name.Format("ALVANECAD_%02d", no);
        held.push_back(std::make_unique<QLockFile>(Q(VCadInstanceLockPath(name))));
        ASSERT_TRUE(held.back()->tryLock(0));
    }
    auto app = Start();
    EXPECT_FALSE(started);
    EXPECT_EQ(app->GetMainFrame(), nullptr);
    EXPECT_TRUE(boxes.empty());
}

// A TEMP folder that cannot be made stops the start with the message naming it.
TEST_F(VCadAppTest, TempFolderThatCannotBeMadeStopsWithItsMessage)
{
    const QString temp = home + "/Documents/QUILLFEN/AlvaneCAD/TEMP";
    QFile blocker(temp);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto app = Start();
    EXPECT_FALSE(started);
    EXPECT_EQ(app->GetMainFrame(), nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    CString text;
    text.Format("tempﾌｫﾙﾀﾞｰの書き込みができません。\"%s\"の書き込み権限がありません。確認してください。    ",
                Cp(temp).GetString());
    EXPECT_EQ(boxes[0].text, text);
    EXPECT_EQ(boxes[0].type & 0xF0, static_cast<UINT>(MB_ICONWARNING));
}

// The drawing named on the command line opens after the empty one; a file that is no drawing
// leaves the empty drawing open and says why.
TEST_F(VCadAppTest, OpensTheDrawingNamedOnTheCommandLine)
{
    const QString path = root.filePath("fixture.vcd");
    {
        auto app = Start();
        ASSERT_TRUE(started);
        VCadDoc* doc = app->GetMainFrame()->GetCadData();
        VCCdb* cdb = doc->GetPage(0)->cdb.get();
        auto* grp = dynamic_cast<VGdbTbl*>(cdb->GetData(0));
        ASSERT_NE(grp, nullptr);
        VCElmAttr attr;
        grp->AddData(VCElmClone(new VLine(10, 10, 120, 80), &attr));
        grp->AddData(VCElmClone(new VLine(10, 80, 120, 10), &attr));
        ASSERT_TRUE(doc->Write(Cp(path)));
    }
    auto app = Start({path});
    ASSERT_TRUE(started);
    CMainFrame* frame = app->GetMainFrame();
    VCadDoc* doc = frame->GetCadData();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(Q(doc->path), path);
    EXPECT_EQ(CountElements(doc->GetPage(doc->curPage)->cdb.get()), 2);
    EXPECT_EQ(frame->GetDocTitle(), CString("fixture.vcd"));
    EXPECT_TRUE(boxes.empty());
    frame->resize(800, 600);
    QApplication::processEvents();
    EXPECT_TRUE(frame->grab().save(VTestShotPath("AlvaneCAD_fixture")));

    const QString junk = root.filePath("junk.vcd");
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a drawing");
    f.close();
    auto other = Start({junk});
    ASSERT_TRUE(started);
    ASSERT_NE(other->GetMainFrame()->GetCadData(), nullptr);
    EXPECT_TRUE(other->GetMainFrame()->GetCadData()->path.IsEmpty());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, CString("開く"));
}

// Closing a modified drawing asks first; No keeps the program open, Yes closes and stores the
// layout, which the next start restores.
TEST_F(VCadAppTest, ClosingAsksAboutChangesAndKeepsTheLayout)
{
    auto app = Start();
    ASSERT_TRUE(started);
    CMainFrame* frame = app->GetMainFrame();
    frame->GetCadData()->modified = 1;
    answer = IDNO;
    EXPECT_FALSE(frame->close());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString("データ更新されています。終了してよろしいですか。"));
    EXPECT_EQ(boxes[0].caption, CString("終了"));
    EXPECT_TRUE(frame->isVisible());

    frame->GetPane(306)->show();
    answer = IDYES;
    EXPECT_TRUE(frame->close());
    app.reset();

    auto next = Start();
    ASSERT_TRUE(started);
    EXPECT_TRUE(next->GetMainFrame()->GetPane(306)->isVisible());
    EXPECT_TRUE(next->GetMainFrame()->GetPane(301)->isVisible());
}

namespace {

void Click(VCanvas* view, const VPt& paper)
{
    const VPt c = paper * view->PCMat();
    const QPoint p(static_cast<int>(c.x + 0.5), static_cast<int>(c.y + 0.5));
    QWidget* vp = view->viewport();
    const QPoint g = vp->mapToGlobal(p);
    QCursor::setPos(g);
    QMouseEvent move(QEvent::MouseMove, QPointF(p), QPointF(g), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &move);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), QPointF(g), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(p), QPointF(g), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(vp, &release);
    QApplication::processEvents();
}

void Key(VCanvas* view, int key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(view, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(view, &up);
    QApplication::processEvents();
}

// The action as the user finds it: its enabling brought up to date first.
QAction* MenuAction(QWidget* frame, int id)
{
    if (auto* main = dynamic_cast<CMainFrame*>(frame)) main->UpdateCommandUI();
    for (QAction* a : frame->findChildren<QAction*>())
        if (a->data().toInt() == id) return a;
    return nullptr;
}

} // namespace

// End to end: a click on a line selects it and only it; Delete removes it as one step, the
// menu's undo brings it back unselected and redo takes it away again; Save As and Open give back
// the drawing as it was left.
TEST_F(VCadAppTest, ClickDeleteUndoSaveAsAndReopen)
{
    const QString path = root.filePath("two.vcd");
    {
        auto app = Start();
        ASSERT_TRUE(started);
        VCadDoc* doc = app->GetMainFrame()->GetCadData();
        auto* grp = dynamic_cast<VGdbTbl*>(doc->GetPage(0)->cdb->GetData(0));
        ASSERT_NE(grp, nullptr);
        VCElmAttr attr;
        grp->AddData(VCElmClone(new VLine(10, 10, 120, 80), &attr));
        grp->AddData(VCElmClone(new VLine(150, 20, 150, 150), &attr));
        ASSERT_TRUE(doc->Write(Cp(path)));
    }
    auto app = Start({path});
    ASSERT_TRUE(started);
    CMainFrame* frame = app->GetMainFrame();
    frame->resize(900, 700);
    QApplication::processEvents();
    CVCadView* view = frame->GetActiveView();
    VCadDoc* doc = frame->GetCadData();
    VCCdb* cdb = doc->GetPage(0)->cdb.get();
    auto* grp = dynamic_cast<VGdbTbl*>(cdb->GetData(0));
    VGdbRec* slanted = grp->GetData(0);
    VGdbRec* upright = grp->GetData(1);

    Click(view, VPt{65, 45});
    VCBuff* sel = view->m_docMgr.GetSelBuff();
    ASSERT_EQ(sel->GetNum(), 1);
    EXPECT_EQ(sel->Get(0), slanted);
    EXPECT_TRUE(slanted->IsFlagOk(CVCadView::kSelFlag));
    EXPECT_FALSE(upright->IsFlagOk(CVCadView::kSelFlag));

    // A click on the other line replaces the selection; a click on nothing empties it.
    Click(view, VPt{150, 100});
    ASSERT_EQ(sel->GetNum(), 1);
    EXPECT_EQ(sel->Get(0), upright);
    EXPECT_FALSE(slanted->IsFlagOk(CVCadView::kSelFlag));
    Click(view, VPt{250, 180});
    EXPECT_EQ(sel->GetNum(), 0);

    Click(view, VPt{65, 45});
    Key(view, Qt::Key_Delete);
    EXPECT_EQ(sel->GetNum(), 0);
    EXPECT_EQ(CountElements(cdb), 1);
    EXPECT_EQ(grp->GetData(0), upright);
    EXPECT_EQ(doc->undo.GetJobTitle(doc->undo.GetNowIdx()), CString("削除"));

    QAction* undo = MenuAction(frame, 57643);
    ASSERT_NE(undo, nullptr);
    undo->trigger();
    EXPECT_EQ(CountElements(cdb), 2);
    EXPECT_EQ(grp->GetData(0), slanted);
    EXPECT_FALSE(slanted->IsFlagOk(CVCadView::kSelFlag));
    MenuAction(frame, 57644)->trigger();
    EXPECT_EQ(CountElements(cdb), 1);
    EXPECT_TRUE(boxes.empty());

    // Save As under a new name: the extension becomes .vcd; the reopened drawing holds the one
    // line that is left, where it was.
    std::vector<VFileChooserRequest> asked;
    CString answerPath = Cp(root.filePath("saved.txt"));
    VFileChooserHandler oldChooser = VSetFileChooserHandler([&](const VFileChooserRequest& r, CString* out) {
        asked.push_back(r);
        *out = answerPath;
        return 1;
    });
    MenuAction(frame, 33001)->trigger();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].open, 0);
    EXPECT_EQ(Q(doc->path), root.filePath("saved.vcd"));
    EXPECT_EQ(frame->GetDocTitle(), CString("saved.vcd"));
    EXPECT_EQ(doc->modified, 0);
    EXPECT_TRUE(QFile::exists(root.filePath("saved.vcd")));

    // A write that cannot be made says so and keeps the path.
    answerPath = Cp(root.filePath("missing/folder/x.vcd"));
    MenuAction(frame, 33001)->trigger();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, CString("名前を付けて保存"));
    EXPECT_EQ(Q(doc->path), root.filePath("saved.vcd"));
    boxes.clear();

    answerPath = Cp(root.filePath("saved.vcd"));
    MenuAction(frame, 57601)->trigger();
    VSetFileChooserHandler(oldChooser);
    EXPECT_TRUE(boxes.empty());
    VCadDoc* reopened = frame->GetCadData();
    ASSERT_NE(reopened, nullptr);
    EXPECT_NE(reopened, doc);
    EXPECT_EQ(Q(reopened->path), root.filePath("saved.vcd"));
    VCCdb* cdb2 = reopened->GetPage(reopened->curPage)->cdb.get();
    ASSERT_EQ(CountElements(cdb2), 1);
    auto* grp2 = dynamic_cast<VGdbTbl*>(cdb2->GetData(0));
    ASSERT_NE(grp2, nullptr);
    VRect box;
    ASSERT_TRUE(VCadDocGetRect(grp2->GetData(0), &box, nullptr, nullptr));
    box.Sort();
    EXPECT_NEAR(box.x1, 150, 1e-6);
    EXPECT_NEAR(box.x2, 150, 1e-6);
    EXPECT_NEAR(box.y1, 20, 1e-6);
    EXPECT_NEAR(box.y2, 150, 1e-6);
    EXPECT_EQ(view->m_docMgr.GetSelBuff()->GetNum(), 0);
}

namespace {

void Flush(VCanvas* view)
{
    for (int round = 0; round < 4; ++round) QCoreApplication::sendPostedEvents(view, VMessageEvent::EventType());
}

std::vector<UINT> Running(VCanvas* view)
{
    std::vector<UINT> ids;
    for (int i = 0; i < view->GetCmdEventNum(); ++i) {
        auto* e = dynamic_cast<VCadOpsEvent*>(view->GetCmdEvent(i));
        ids.push_back(e ? e->GetHelpId() : 0);
    }
    return ids;
}

} // namespace

// Commands reach the plug-in of the common list with their sub-id and stack by its flags: 0
// replaces everything, 1 runs above a flag-0 bottom, 2 replaces the flag-2 commands on top.
// A running calculation asks before it is replaced; a plug-in that does not load names its path
// and the reason; an id without an entry ends what runs and starts nothing.
TEST_F(VCadAppTest, PlugInCommandsStackByTheirListFlags)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(VCAD_TEST_PLUGIN), prog + "/VCadTestCmd.so"));
    auto app = Start();
    ASSERT_TRUE(started);
    CMainFrame* frame = app->GetMainFrame();
    CVCadView* view = frame->GetActiveView();
    auto run = [&](UINT id) {
        frame->OnRunCommand(id);
        Flush(view);
        QApplication::processEvents();
        return Running(view);
    };

    EXPECT_EQ(run(20003), (std::vector<UINT>{20003}));
    EXPECT_EQ(view->m_docMgr.GetMessageText(), CString("sub 3"));
    EXPECT_EQ(view->m_lastCmdId, 20003u);
    EXPECT_EQ(run(20012), (std::vector<UINT>{20003, 20012}));
    EXPECT_EQ(view->m_cmdLevel[1], 2);
    EXPECT_EQ(run(20012), (std::vector<UINT>{20003, 20012}));
    EXPECT_EQ(run(20011), (std::vector<UINT>{20003, 20011}));
    EXPECT_EQ(run(20012), (std::vector<UINT>{20003, 20011, 20012}));
    EXPECT_EQ(view->m_lastCmdId, 20003u);
    EXPECT_EQ(run(20003), (std::vector<UINT>{20003}));
    EXPECT_TRUE(boxes.empty());

    // A calculation at the bottom: flag 2 stacks without asking; anything else asks first.
    EXPECT_EQ(run(20010), (std::vector<UINT>{20010}));
    EXPECT_EQ(run(20012), (std::vector<UINT>{20010, 20012}));
    EXPECT_TRUE(boxes.empty());
    answer = IDNO;
    EXPECT_EQ(run(20003), (std::vector<UINT>{20010, 20012}));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, CString("Traverse"));
    EXPECT_EQ(boxes[0].text, CString("\"Traverse\"計算が確定されていません。\r\n\"Text\"を起動してよろしいですか。"));
    answer = IDYES;
    EXPECT_EQ(run(20003), (std::vector<UINT>{20003}));
    boxes.clear();

    // A library that is not there: its path, the error code and the system's text.
    EXPECT_TRUE(run(20013).empty());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, CString("コマンド起動ERROR"));
    const std::string text = boxes[0].text.str();
    const std::string missing = Cp(prog + "/VNoSuchCmd.so").str() + "(2)";
    EXPECT_EQ(text.compare(0, missing.size(), missing), 0) << text;
    EXPECT_GT(text.size(), missing.size());
    boxes.clear();

    // A factory that builds nothing, and an id without an entry: nothing runs, nothing is said.
    EXPECT_EQ(run(20003), (std::vector<UINT>{20003}));
    EXPECT_TRUE(run(20014).empty());
    EXPECT_EQ(run(20003), (std::vector<UINT>{20003}));
    EXPECT_TRUE(run(20999).empty());
    EXPECT_TRUE(boxes.empty());

    // A click on a link of the calculation task panel starts that command through the common list.
    QDockWidget* pane = frame->GetPane(300);
    pane->show();
    QApplication::processEvents();
    VCadTaskPanel* panel = frame->GetTaskPanel(300);
    QTreeWidgetItem* item = panel->FindItem(20010);
    ASSERT_NE(item, nullptr);
    panel->scrollToItem(item);
    ASSERT_TRUE(panel->isVisible());
    ASSERT_FALSE(panel->visualItemRect(item).isEmpty()) << panel->width() << "x" << panel->height();
    QTest::mouseClick(panel->viewport(), Qt::LeftButton, Qt::NoModifier, panel->visualItemRect(item).center());
    Flush(view);
    EXPECT_EQ(Running(view), (std::vector<UINT>{20010}));
}

// The snap switches toggle their type on the current page (an end point switches off what
// excludes it); the view commands reach the view.
TEST_F(VCadAppTest, SnapSwitchesAndViewCommands)
{
    auto app = Start();
    ASSERT_TRUE(started);
    CMainFrame* frame = app->GetMainFrame();
    frame->resize(900, 700);
    QApplication::processEvents();
    VCadSrch* srch = frame->GetCadData()->GetPage(0)->srch.get();
    QAction* end = MenuAction(frame, 32801);
    QAction* online = MenuAction(frame, 32804);
    ASSERT_TRUE(end && online);
    srch->SetSnapType(0xFFFF, 3);
    frame->UpdateSnapButtons();
    end->trigger();
    EXPECT_TRUE(srch->IsSnapType(2));
    EXPECT_TRUE(end->isChecked());
    online->trigger();
    EXPECT_TRUE(srch->IsSnapType(16));
    EXPECT_FALSE(srch->IsSnapType(2));
    EXPECT_FALSE(end->isChecked());
    online->trigger();
    EXPECT_FALSE(srch->IsSnapType(16));

    CVCadView* view = frame->GetActiveView();
    auto width = [view] {
        const VRect r = view->GetDispRect();
        return std::fabs(r.x2 - r.x1);
    };
    const double whole = width();
    MenuAction(frame, 32775)->trigger();
    const double zoomed = width();
    EXPECT_LT(zoomed, whole);
    MenuAction(frame, 32776)->trigger();
    EXPECT_GT(width(), zoomed);
}

// Without a command the cursor snaps to the drawing: near a line's end the status fields show the
// end point with four decimals and the snap kind; the label follows the information display.
TEST_F(VCadAppTest, CursorSnapsAndShowsItsPosition)
{
    auto app = Start();
    ASSERT_TRUE(started);
    CMainFrame* frame = app->GetMainFrame();
    frame->resize(900, 700);
    QApplication::processEvents();
    VCadPage* page = frame->GetCadData()->GetPage(0);
    auto* grp = dynamic_cast<VGdbTbl*>(page->cdb->GetData(0));
    ASSERT_NE(grp, nullptr);
    VCElmAttr attr;
    grp->AddData(VCElmClone(new VLine(10, 10, 120, 80), &attr));
    page->srch->SetSnapType(0xFFFF, 3);
    page->srch->SetSnapTypeOn(2);
    CVCadView* view = frame->GetActiveView();
    const VPt c = VPt{10.4, 10.3} * view->PCMat();
    const QPoint p(static_cast<int>(c.x + 0.5), static_cast<int>(c.y + 0.5));
    QWidget* vp = view->viewport();
    QCursor::setPos(vp->mapToGlobal(p));
    QMouseEvent move(QEvent::MouseMove, QPointF(p), QPointF(vp->mapToGlobal(p)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(vp, &move);
    QApplication::processEvents();
    EXPECT_EQ(VFromQString(frame->GetStatusPane(13)->text()), CString("10.0000"));
    EXPECT_EQ(VFromQString(frame->GetStatusPane(15)->text()), CString("10.0000"));
    EXPECT_EQ(VFromQString(frame->GetStatusPane(19)->text()), CString("端点"));
    // Without information display the label is empty; with it the label carries both coordinates.
    EXPECT_TRUE(view->GetCursorLabel().IsEmpty());
    frame->GetCadJkn()->flag |= 0x01;
    QMouseEvent again(QEvent::MouseMove, QPointF(p + QPoint(1, 0)), QPointF(vp->mapToGlobal(p + QPoint(1, 0))),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &again);
    QApplication::processEvents();
    EXPECT_EQ(view->GetCursorLabel(), CString("端点\r\nX:10.0000\r\nY:10.0000"));
}

// With grid display and grid snap both off neither grid pass draws, not even the paper outline;
// with the grid shown the first pass draws the outline and the grid, the second the grid again.
TEST_F(VCadAppTest, GridPassesOnlyWhenTheGridIsShownOrSnapped)
{
    auto app = Start();
    ASSERT_TRUE(started);
    CMainFrame* frame = app->GetMainFrame();
    frame->resize(900, 700);
    QApplication::processEvents();
    VCadPage* page = frame->GetCadData()->GetPage(0);
    CVCadView* view = frame->GetActiveView();
    page->srch->SetSnapType(512, 3);
    page->gridPrm.flag2 = static_cast<BYTE>(page->gridPrm.flag2 & ~2);
    {
        VRecordDC dc(900, 700);
        view->OnVCVDrawBefore(&dc, view->PCMat());
        view->OnVCVDrawAfter(&dc, view->PCMat());
        EXPECT_EQ(dc.Count("LineTo"), 0);
    }
    page->gridPrm.flag2 = static_cast<BYTE>(page->gridPrm.flag2 | 2);
    VRecordDC before(900, 700), after(900, 700);
    view->OnVCVDrawBefore(&before, view->PCMat());
    view->OnVCVDrawAfter(&after, view->PCMat());
    EXPECT_GT(before.Count("LineTo") + before.Count("Polyline"), 4);
    EXPECT_GT(after.Count("LineTo") + after.Count("Polyline"), 0);
}

namespace {

void WriteText(const QString& path, const QByteArray& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

// The action of command id inside a popup of the toolbar's group buttons.
QAction* GroupCommand(QToolBar* bar, UINT group, UINT id)
{
    for (QAction* button : bar->actions()) {
        if (button->data().toUInt() != group || !button->menu()) continue;
        for (QAction* a : button->menu()->actions())
            if (a->data().toUInt() == id) return a;
    }
    return nullptr;
}

} // namespace

// Commands chosen from the menus of the command bars reach the plug-in of the common list by its
// stacking rules, and a plug-in that is not there names its path and the reason.
TEST_F(VCadAppTest, MenuCommandsReachThePlugInByTheStackingRules)
{
    WriteText(prog + "/VCADOPS.TXT", "0,Basic,,0,0\r\n20003,Text,,0,0\r\n20011,Stack1,,0,0\r\n20012,Stack2,,0,0\r\n"
                                     "20013,Missing,,0,0\r\n");
    ASSERT_TRUE(QFile::copy(QStringLiteral(VCAD_TEST_PLUGIN), prog + "/VCadTestCmd.so"));
    auto app = Start();
    ASSERT_TRUE(started);
    CMainFrame* frame = app->GetMainFrame();
    CVCadView* view = frame->GetActiveView();
    QToolBar* bar = frame->GetToolBar(510);
    ASSERT_NE(bar, nullptr);
    auto choose = [&](UINT id) {
        QAction* a = GroupCommand(bar, 33701, id);
        EXPECT_NE(a, nullptr) << id;
        if (a) a->trigger();
        Flush(view);
        QApplication::processEvents();
        return Running(view);
    };
    EXPECT_EQ(choose(20003), (std::vector<UINT>{20003}));
    EXPECT_EQ(frame->GetMessageString(57345), CString("sub 3"));
    EXPECT_EQ(choose(20012), (std::vector<UINT>{20003, 20012}));
    EXPECT_EQ(choose(20011), (std::vector<UINT>{20003, 20011}));
    EXPECT_EQ(choose(20012), (std::vector<UINT>{20003, 20011, 20012}));
    EXPECT_EQ(choose(20003), (std::vector<UINT>{20003}));
    EXPECT_TRUE(boxes.empty());

    EXPECT_TRUE(choose(20013).empty());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, CString("コマンド起動ERROR"));
    const std::string text = boxes[0].text.str();
    const std::string missing = Cp(prog + "/VNoSuchCmd.so").str() + "(2)";
    EXPECT_EQ(text.compare(0, missing.size(), missing), 0) << text;
    EXPECT_GT(text.size(), missing.size());
}

// Every command of the menu is one action with its id, reached through the frame's routing; the
// accelerators are those of the menu resource.
TEST_F(VCadAppTest, MenuHoldsEveryCommandWithItsAccelerator)
{
    auto app = Start();
    ASSERT_TRUE(started);
    CMainFrame* frame = app->GetMainFrame();
    for (UINT id : {57600u, 57601u, 33000u, 33001u, 33005u, 33026u, 57607u, 57665u, 57643u, 57635u,
                    33660u, 32772u, 300u,   343u,   33049u, 35001u, 33057u, 33042u, 33034u, 57664u})
        EXPECT_NE(frame->GetCommandAction(id), nullptr) << id;
    EXPECT_EQ(VFromQString(frame->GetCommandAction(57601)->text()), CString("開く...(&O)"));
    const struct {
        UINT id;
        QKeySequence key;
    } accels[] = {
        {57600, QKeySequence(Qt::CTRL | Qt::Key_N)},       {57601, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {33000, QKeySequence(Qt::CTRL | Qt::Key_S)},       {57607, QKeySequence(Qt::CTRL | Qt::Key_P)},
        {57643, QKeySequence(Qt::CTRL | Qt::Key_Z)},       {57643, QKeySequence(Qt::ALT | Qt::Key_Backspace)},
        {57644, QKeySequence(Qt::CTRL | Qt::Key_Y)},       {57635, QKeySequence(Qt::CTRL | Qt::Key_X)},
        {57635, QKeySequence(Qt::SHIFT | Qt::Key_Delete)}, {57634, QKeySequence(Qt::CTRL | Qt::Key_C)},
        {57634, QKeySequence(Qt::CTRL | Qt::Key_Insert)},  {57637, QKeySequence(Qt::CTRL | Qt::Key_V)},
        {57637, QKeySequence(Qt::SHIFT | Qt::Key_Insert)}, {57632, QKeySequence(Qt::Key_Delete)},
    };
    for (const auto& a : accels) EXPECT_TRUE(frame->GetCommandAction(a.id)->shortcuts().contains(a.key)) << a.id;
    // The standard bar holds the file commands, drawn with icons of their own.
    QToolBar* standard = frame->GetToolBar(128);
    ASSERT_FALSE(standard->actions().isEmpty());
    EXPECT_EQ(standard->actions().first()->data().toUInt(), 57600u);
    EXPECT_FALSE(standard->actions().first()->icon().isNull());
    // The calculation bar's groups come from the calculation list.
    EXPECT_NE(GroupCommand(frame->GetToolBar(512), 33801, 20010), nullptr);
    // The calculator windows belong to the frame.
    ASSERT_NE(frame->GetCalcDoDialog(), nullptr);
    frame->GetCalcDoDialog()->ShowWindow(2, 1);
    EXPECT_EQ(frame->GetCalcDoDialog()->IsShowWindow(2), 1);
    frame->GetCalcDoDialog()->ShowWindow(2, 0);
    EXPECT_EQ(frame->GetCalcDoDialog()->IsShowWindow(2), 0);
    // Save waits for a path; Save As does not.
    frame->UpdateCommandUI();
    EXPECT_FALSE(frame->GetCommandAction(33000)->isEnabled());
    EXPECT_TRUE(frame->GetCommandAction(33001)->isEnabled());
}

// Pane commands open and close their pane and tick it; a locked pane stays as it is.
TEST_F(VCadAppTest, PaneCommandsToggleUnlessLocked)
{
    auto app = Start();
    ASSERT_TRUE(started);
    CMainFrame* frame = app->GetMainFrame();
    QAction* layer = frame->GetCommandAction(306);
    frame->GetPane(306)->close();
    layer->trigger();
    EXPECT_FALSE(frame->GetPane(306)->isHidden());
    EXPECT_TRUE(layer->isChecked());
    layer->trigger();
    EXPECT_TRUE(frame->GetPane(306)->isHidden());
    EXPECT_FALSE(layer->isChecked());
    // The command panes are locked from the start.
    frame->OnMenuCommand(340);
    EXPECT_TRUE(frame->GetPane(340)->isHidden());
    EXPECT_FALSE(frame->GetCommandAction(340)->isEnabled());
}

// The frame services answer the manager's frame-side operations by their codes.
TEST_F(VCadAppTest, FrameServicesAnswerByCode)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(VCAD_TEST_PLUGIN), prog + "/VCadTestCmd.so"));
    auto app = Start();
    ASSERT_TRUE(started);
    CMainFrame* frame = app->GetMainFrame();
    CVCadView* view = frame->GetActiveView();
    VDocMgr& man = view->m_docMgr;

    // The frame's own objects.
    EXPECT_EQ(man.GetCadJkn(), frame->GetCadJkn());
    EXPECT_EQ(man.GetCalcJkn(), frame->GetCalcJkn());
    EXPECT_EQ(man.GetCalcWork(), frame->GetCalcWork());
    man.SetLock(VDOCMGR_LOCK_UNDO, VDOCMGR_LOCK_ADD);
    EXPECT_EQ(frame->GetLockMask(), VDOCMGR_LOCK_UNDO);
    EXPECT_EQ(frame->CanSave(0), 0);
    man.SetLock(VDOCMGR_LOCK_UNDO, VDOCMGR_LOCK_REMOVE);
    EXPECT_EQ(frame->GetLockMask(), 0u);
    man.SetMessageText("点を指示して下さい");
    EXPECT_EQ(VFromQString(frame->GetStatusPane(0)->text()), CString("点を指示して下さい"));
    man.SetMessageText("");
    EXPECT_EQ(VFromQString(frame->GetStatusPane(0)->text()), CString("レディ"));

    // 31013 answers 0 for an id without a slot even though the pane exists; 31014 locks a slot.
    EXPECT_NE(frame->GetPane(305), nullptr);
    man.LockPanel(305);
    EXPECT_EQ(man.IsLockPanel(305), 0);
    man.LockPanel(306);
    EXPECT_EQ(man.IsLockPanel(306), 1);
    man.UnLockPanel(306);
    man.ShowPanel(306);
    EXPECT_EQ(man.IsShowPanel(306), 1);
    man.ClosePanel(306);
    EXPECT_EQ(man.IsShowPanel(306), 0);

    // 31016 for an id without a slot leaves the third field untouched; with a slot the window is
    // shown in the pane and the former one given back; a destroyed window leaves the pane's own.
    CWnd marker;
    VDOCMGR_EXEMSGID_AttachPanelDef def;
    def.id = 305;
    def.old = &marker;
    EXPECT_TRUE(frame->OnCommand(VDOCMGR_EXEMSGID_AttachPanel, reinterpret_cast<LPARAM>(&def)));
    EXPECT_EQ(def.old, &marker);
    auto window = std::make_unique<QWidget>();
    CWnd wnd(window.get());
    EXPECT_EQ(man.AttachPanel(303, &wnd), nullptr);
    EXPECT_EQ(frame->GetPane(303)->widget(), window.get());
    EXPECT_EQ(man.AttachPanel(303, nullptr), &wnd);
    EXPECT_NE(frame->GetPane(303)->widget(), window.get());
    EXPECT_EQ(window->parent(), nullptr);
    EXPECT_EQ(man.AttachPanel(303, &wnd), nullptr);
    window.reset();
    VDOCMGR_EXEMSGID_DetachPanelDef detach;
    detach.id = 303;
    frame->OnCommand(VDOCMGR_EXEMSGID_DetachPanel, reinterpret_cast<LPARAM>(&detach));
    EXPECT_EQ(detach.wnd, nullptr);

    // Layouts: a saved name loads again; an unknown name falls back on FORM/<name>.FRC of the
    // program folder, and without that file nothing is done.
    EXPECT_EQ(man.SaveRegLayout(""), 0);
    EXPECT_EQ(man.SaveRegLayout("作業"), 1);
    EXPECT_EQ(man.LoadRegLayout("作業", ""), 1);
    EXPECT_EQ(man.LoadRegLayout("未保存", ""), 0);
    VDOCMGR_EXEMSGID_LayoutDef file;
    file.file = Cp(prog + "/FORM/" + VToQString("未保存.FRC"));
    QDir().mkpath(prog + "/FORM");
    frame->OnCommand(VDOCMGR_EXEMSGID_SaveFileLayout, reinterpret_cast<LPARAM>(&file));
    EXPECT_EQ(file.done, 1);
    EXPECT_TRUE(QFile::exists(prog + "/FORM/" + VToQString("未保存.FRC")));
    VDOCMGR_EXEMSGID_LayoutDef again;
    again.file = file.file;
    frame->OnCommand(VDOCMGR_EXEMSGID_LoadFileLayout, reinterpret_cast<LPARAM>(&again));
    EXPECT_EQ(again.done, 1);
    EXPECT_EQ(man.LoadRegLayout("未保存", ""), 1);

    // 31007 with a kind that has no refresh still answers; 31003 with the current page does nothing.
    EXPECT_TRUE(frame->OnCommand(VDOCMGR_EXEMSGID_ResetData, 0));
    EXPECT_TRUE(frame->OnCommand(VDOCMGR_EXEMSGID_ResetData, 21));
    EXPECT_TRUE(frame->OnCommand(VDOCMGR_EXEMSGID_SetPage, 0));
    EXPECT_FALSE(frame->OnCommand(30999, 0));

    // 31029: a type whose command has no figure conditions of its own gets the document's.
    ASSERT_TRUE(frame->GetCadData()->elmJkn);
    EXPECT_EQ(man.GetCalcPrintElmJkn(10), frame->GetCadData()->elmJkn.get());

    // 31030: bit 0 clear ends every running command; with bit 0 set the bottom one stays.
    frame->OnRunCommand(20003);
    Flush(view);
    man.CmdRun(20012, 0, 0, 0);
    Flush(view);
    EXPECT_EQ(Running(view), (std::vector<UINT>{20012}));
    man.CmdRun(20011, 0, 0, VDOCMGR_CMDRUN_KEEP);
    Flush(view);
    man.CmdRun(20003, 0, 0, VDOCMGR_CMDRUN_KEEP);
    Flush(view);
    EXPECT_EQ(Running(view), (std::vector<UINT>{20012, 20003}));
}

// The help context: the dialog or factory in progress, else the running command's help id plus
// 10000, else the main window; its decimal digits are read as hexadecimal. Only an existing help
// file is opened.
TEST_F(VCadAppTest, HelpOpensTheContextOfWhatRuns)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(VCAD_TEST_PLUGIN), prog + "/VCadTestCmd.so"));
    EXPECT_EQ(VCadHelpContextOf(33032), 0x33032u);
    EXPECT_EQ(VCadHelpContextOf(20202 + 10000), 0x30202u);
    auto app = Start();
    ASSERT_TRUE(started);
    CMainFrame* frame = app->GetMainFrame();
    EXPECT_EQ(frame->GetHelpContext(), 0x20080u);
    frame->SetHelpInProgress(33032);
    EXPECT_EQ(frame->GetHelpContext(), 0x33032u);
    frame->SetHelpInProgress(0);
    frame->OnRunCommand(20003);
    Flush(frame->GetActiveView());
    EXPECT_EQ(frame->GetHelpContext(), 0x30003u);

    std::vector<QUrl> opened;
    VCadFrameUrlOpener old = VCadFrameSetUrlOpener([&](const QUrl& u) {
        opened.push_back(u);
        return true;
    });
    frame->OnMenuCommand(57670);
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, CString("ヘルプ"));
    boxes.clear();
    const QString chm = prog + "/" + VToQString("ALVANECADオンラインヘルプ.chm");
    WriteText(chm, "help");
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(frame->GetActiveView(), &f1);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(chm));
    EXPECT_EQ(frame->GetLastHelpContext(), 0x30003u);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(VCadFrameOpenUrl(QUrl(QStringLiteral("ftp://example.com/x"))), 0);
    EXPECT_EQ(VCadFrameOpenUrl(QUrl(QStringLiteral("https://example.com/x"))), 1);
    VCadFrameSetUrlOpener(old);
}

// The recent-file list takes every drawing opened or saved, newest first, and opens it again;
// while a command runs it names the file and opens nothing.
TEST_F(VCadAppTest, RecentFilesOpenAgainUnlessACommandRuns)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(VCAD_TEST_PLUGIN), prog + "/VCadTestCmd.so"));
    const QString drawing = root.filePath("a.vcd");
    for (int i = 1; i <= 10; ++i)
        VSysSetUserReg("ALVANECAD", "Recent File List", CString("File") + std::to_string(i).c_str(), CString());
    {
        auto first = Start();
        ASSERT_TRUE(started);
        VCadDoc* doc = first->GetMainFrame()->GetCadData();
        ASSERT_TRUE(doc->Write(Cp(drawing)));
        first->GetMainFrame()->AddToRecentFileList(Cp(root.filePath("b.vcd")));
        ASSERT_TRUE(first->GetMainFrame()->ReadDocumentFile(Cp(drawing)));
        EXPECT_EQ(first->GetMainFrame()->GetRecentFiles().front(), Cp(drawing));
        first->GetMainFrame()->close();
    }
    auto app = Start();
    ASSERT_TRUE(started);
    CMainFrame* frame = app->GetMainFrame();
    ASSERT_EQ(frame->GetRecentFiles().size(), 2u);
    QAction* recent = frame->GetCommandAction(57616);
    EXPECT_TRUE(VFromQString(recent->text()).str().find(Cp(drawing).str()) != std::string::npos);
    frame->OnRunCommand(20003);
    Flush(frame->GetActiveView());
    recent->trigger();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, CString("開く"));
    EXPECT_EQ(boxes[0].text, CString("コマンド起動中です。") + Cp(drawing) + "を開くことができません。");
    EXPECT_TRUE(frame->GetCadData()->path.IsEmpty());
    boxes.clear();
    frame->GetActiveView()->CmdQuit(-101);
    Flush(frame->GetActiveView());
    app->OnOpenRecentFile(57616 + 5); // beyond the list: nothing
    EXPECT_TRUE(frame->GetCadData()->path.IsEmpty());
    recent->trigger();
    EXPECT_EQ(frame->GetCadData()->path, Cp(drawing));
    EXPECT_TRUE(boxes.empty());
}

// The About box names the program and carries the libraries' notices; a screenshot is kept.
TEST_F(VCadAppTest, AboutBoxShowsVersionAndLicences)
{
    auto app = Start();
    ASSERT_TRUE(started);
    CMainFrame* frame = app->GetMainFrame();
    QString title, licence;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!box && w->isVisible() && qobject_cast<QDialog*>(w)) box = w;
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        if (auto* edit = box->findChild<QPlainTextEdit*>()) licence = edit->toPlainText();
        box->grab().save(VTestShotPath("AlvaneCAD_about"));
        if (auto* dlg = qobject_cast<QDialog*>(box)) dlg->accept();
    });
    frame->GetCommandAction(57664)->trigger();
    EXPECT_EQ(VFromQString(title), CString("バージョン情報　ALVANECAD(x64)"));
    EXPECT_TRUE(licence.contains(VToQString("本アプリケーションは LibTiff を使用しております。LibTiff Release 3.9.7")));
    EXPECT_TRUE(licence.contains(VToQString("本アプリケーションは OpenCV を使用しております。OpenCV Release 2.1")));
    EXPECT_TRUE(licence.contains(QStringLiteral("Sam Leffler")));
    EXPECT_EQ(frame->GetHelpInProgress(), 0u);
}

// The splash shows while the frame is made unless it is switched off, and a key press ends it.
TEST_F(VCadAppTest, SplashShowsUntilAKeyUnlessSwitchedOff)
{
    {
        auto app = Start();
        ASSERT_TRUE(started);
        VCadSplash* splash = VCadSplash::Current();
        ASSERT_NE(splash, nullptr);
        EXPECT_TRUE(splash->isVisible());
        QTest::keyClick(splash, Qt::Key_Space);
        EXPECT_EQ(VCadSplash::Current(), nullptr);
    }
    VSysSetUserReg("ALVANECAD", "VFRAME", "IsSplash", static_cast<DWORD>(0));
    VCadSplash::EnableSplashScreen(false);
    auto app = Start();
    ASSERT_TRUE(started);
    EXPECT_EQ(VCadSplash::Current(), nullptr);
    VSysSetUserReg("ALVANECAD", "VFRAME", "IsSplash", static_cast<DWORD>(1));
}

// A .sim without SIMA data (empty, plain text, all NUL) says the read failed and why, not an error
// an earlier file call left behind ("the file is not found" of a file that is there); nothing is
// added.
TEST_F(VCadAppTest, SimaWithoutDataSaysWhatIsWrong)
{
    auto app = Start();
    ASSERT_TRUE(started);
    CMainFrame* frame = app->GetMainFrame();
    const std::pair<const char*, QByteArray> files[] = {
        {"empty.sim", QByteArray()}, {"note.sim", QByteArray("just a note\r\n")}, {"zeros.sim", QByteArray(64, '\0')}};
    for (const auto& [name, bytes] : files) {
        const QString path = root.filePath(QString::fromLatin1(name));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        SetLastError(2);
        boxes.clear();
        EXPECT_EQ(frame->OpenByExtension(Cp(path)), 0) << name;
        ASSERT_EQ(boxes.size(), 1u) << name;
        EXPECT_EQ(boxes[0].caption, CString("SIMA読み込み"));
        EXPECT_EQ(boxes[0].text,
                  CString("読み込みに失敗しました。SIMAのデータ（A01、D00 などの行）がないか、正しくありません。"
                          "ファイルの内容を確認して下さい。"))
            << name;
        EXPECT_EQ(frame->GetCalcWork()->GetNum(), 0);
    }
    boxes.clear();
}

// Files open by their extension: SIMA in any letter case adds its points to the current page
// and tells the lines it passed over; images and DXF start their commands with the file; a
// name that is no image (".tiff") or has no extension is read as a drawing.
TEST_F(VCadAppTest, FilesOpenByTheirExtension)
{
    WriteText(prog + "/VCADCMN.TXT", "20030,Image,VCadTestCmd.so,30,0\r\n20104,Dxf,VCadTestCmd.so,104,0\r\n"
                                     "20099,GeoTiff,VCadTestCmd.so,98,0\r\n");
    ASSERT_TRUE(QFile::copy(QStringLiteral(VCAD_TEST_PLUGIN), prog + "/VCadTestCmd.so"));
    auto app = Start();
    ASSERT_TRUE(started);
    CMainFrame* frame = app->GetMainFrame();
    CVCadView* view = frame->GetActiveView();

    const QString sima = root.filePath("site.SIM");
    WriteText(sima, "G00,01,site,\r\nA00,\r\nA01,1,P1,0.000,0.000,,\r\nA01,2,P2,10.000,0.000,,\r\nA01,9\r\nA99,\r\n");
    EXPECT_EQ(frame->OpenByExtension(Cp(sima)), 1);
    EXPECT_EQ(frame->GetCalcWork()->GetNum(), 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, CString("SIMA読み込み"));
    EXPECT_TRUE(boxes[0].text.str().find("5行目") != std::string::npos) << boxes[0].text.str();
    EXPECT_TRUE(frame->GetCadData()->path.IsEmpty());
    boxes.clear();

    const CString png = Cp(root.filePath("photo.PNG"));
    frame->OpenByExtension(png);
    Flush(view);
    EXPECT_EQ(Running(view), (std::vector<UINT>{20030}));
    EXPECT_EQ(frame->GetHandOverPath(), png);
    EXPECT_EQ(frame->GetImageCmdId(), 20030);
    // A GeoTIFF prepared for opening (as Open, drops and recent files do) starts its placement,
    // once; without the preparation it is placed plainly.
    const CString geo = Cp(root.filePath("geo.tif"));
    {
        VImageBitmap bmp{QImage(4, 4, QImage::Format_RGB888)};
        VCImageTag tag;
        tag.SetBitmap(&bmp);
        std::vector<double> scale{0.5, 0.25, 0.0}, ties{0, 0, 0, -10000, 20000, 0};
        tag.AddDataPtr(33550, 7, reinterpret_cast<BYTE*>(scale.data()), static_cast<unsigned long>(scale.size() * 8));
        tag.AddDataPtr(33922, 7, reinterpret_cast<BYTE*>(ties.data()), static_cast<unsigned long>(ties.size() * 8));
        ASSERT_EQ(tag.Write(geo), 1);
    }
    frame->PrepareImageOpen(geo);
    EXPECT_EQ(frame->GetImageCmdId(), 20099);
    frame->OpenByExtension(geo);
    Flush(view);
    EXPECT_EQ(Running(view), (std::vector<UINT>{20099}));
    EXPECT_EQ(frame->GetImageCmdId(), 20030);
    frame->OpenByExtension(geo);
    Flush(view);
    EXPECT_EQ(Running(view), (std::vector<UINT>{20030}));
    frame->OpenByExtension(Cp(root.filePath("plan.dxf")));
    Flush(view);
    EXPECT_EQ(Running(view), (std::vector<UINT>{VCMD_DXF_READ}));
    view->CmdQuit(-101);
    Flush(view);

    // The import changed the drawing; the question it asks before a drawing is read is answered.
    frame->GetCadData()->modified = 0;
    for (const char* name : {"scan.tiff", "noextension"}) {
        WriteText(root.filePath(name), "not a drawing");
        EXPECT_EQ(frame->OpenByExtension(Cp(root.filePath(name))), 0) << name;
        ASSERT_EQ(boxes.size(), 1u) << name;
        EXPECT_EQ(boxes[0].caption, CString("開く"));
        boxes.clear();
    }
}

// A new drawing's cadastral rounding is 2 decimals cut off unless the last drawing opened left
// its own; its figure conditions come from the block the condition dialog stored, with every
// figure item switched on when no condition file was read.
TEST_F(VCadAppTest, NewDrawingTakesTheStoredRoundingAndConditions)
{
    VCmdCalcPrintElmJkn stored;
    VCmdCalcPrintElmJknInit(&stored);
    stored.plot.layer = 7;
    VSysSetUserReg("ALVANECAD", "VFRAME", "VCmdCalcPrintElmJkn3", static_cast<const void*>(&stored),
                   static_cast<DWORD>(sizeof stored));
    // A block of the wrong size is not taken.
    const char shortBlock[10] = {};
    VSysSetUserReg("ALVANECAD", "VFRAME", "VCmdCalcPrintListJkn4", shortBlock, static_cast<DWORD>(sizeof shortBlock));
    auto app = Start();
    ASSERT_TRUE(started);
    CMainFrame* frame = app->GetMainFrame();
    const VRound& rule = frame->GetCadData()->rnd.disp[VCADRND_CHISEKI];
    EXPECT_EQ(rule.digits, 2);
    EXPECT_EQ(rule.mode, 0);
    EXPECT_EQ(rule.unit, 1);
    EXPECT_EQ(frame->GetCadData()->elmJkn->plot.layer, 7);
    EXPECT_TRUE(VCmdIsCalcPrintElmJknSw(frame->GetCadData()->elmJkn.get(), 1));
    VCmdCalcPrintListJkn defaults;
    VCmdCalcPrintListJknInit(&defaults);
    EXPECT_EQ(std::memcmp(frame->GetCadData()->listJkn.get(), &defaults, sizeof defaults), 0);

    VCadRnd own = frame->GetCadData()->rnd;
    own.disp[VCADRND_CHISEKI].SetRound(3, 5, 1);
    VCadRndSetUserReg("ALVANECAD2", &own);
    frame->CreateNewDocument();
    EXPECT_EQ(frame->GetCadData()->rnd.disp[VCADRND_CHISEKI].digits, 3);
    EXPECT_EQ(frame->GetCadData()->rnd.disp[VCADRND_CHISEKI].mode, 5);
}

// The customisation sheet offers the menu's categories and those of the command lists; a command
// put on a toolbar and a key given to a command take effect at once, a key taken from the command
// that had it leaves that one, and both come back at the next start.
TEST_F(VCadAppTest, CustomisedBarsAndKeysTakeEffectAndAreKept)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(VCAD_TEST_PLUGIN), prog + "/VCadTestCmd.so"));
    VSysDelUserReg("ALVANECAD", "", "CommandBars");
    const QKeySequence ctrlN(Qt::CTRL | Qt::Key_N);
    const QKeySequence mine(Qt::CTRL | Qt::SHIFT | Qt::Key_K);
    {
        auto app = Start();
        ASSERT_TRUE(started);
        CMainFrame* frame = app->GetMainFrame();
        std::vector<CString> titles;
        for (const VCadCustomizeCategory& c : VCadCustomizeCategories(frame, true)) titles.push_back(c.title);
        EXPECT_EQ(titles, (std::vector<CString>{"ファイル", "編集", "表示", "ツール", "設定", "ヘルプ", "汎用", "計算",
                                                "すべてのコマンド", "組み込みのメニュー"}));
        bool driven = false;
        QTimer::singleShot(0, [&] {
            auto* dlg = dynamic_cast<VCadCustomizeDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            EXPECT_EQ(frame->GetHelpInProgress(), 35001u);
            EXPECT_EQ(dlg->Sheet()->count(), 2);
            // Commands page: "Traverse" of the calculation list onto the standard bar, "開く" off it.
            dlg->CommandCategories()->setCurrentRow(7);
            ASSERT_EQ(dlg->Commands()->count(), 1);
            dlg->Commands()->setCurrentRow(0);
            dlg->TargetBar()->setCurrentIndex(dlg->TargetBar()->findData(128));
            dlg->OnAddToBar();
            dlg->CommandCategories()->setCurrentRow(0);
            for (int i = 0; i < dlg->Commands()->count(); ++i)
                if (dlg->Commands()->item(i)->data(Qt::UserRole + 1).toUInt() == 57601u)
                    dlg->Commands()->setCurrentRow(i);
            dlg->OnRemoveFromBar();
            // The menu "表示" onto the processing bar, as a popup button.
            dlg->CommandCategories()->setCurrentRow(9);
            ASSERT_EQ(dlg->Commands()->count(), 6);
            dlg->Commands()->setCurrentRow(2);
            EXPECT_EQ(VFromQString(dlg->Commands()->currentItem()->text()), CString("表示"));
            dlg->TargetBar()->setCurrentIndex(dlg->TargetBar()->findData(504));
            dlg->OnAddToBar();
            // Keyboard page: Ctrl+N moves from "新規作成" to "Traverse", which gets Ctrl+Shift+K as well.
            dlg->Sheet()->setCurrentIndex(1);
            dlg->KeyCategories()->setCurrentIndex(7);
            dlg->KeyCommands()->setCurrentRow(0);
            dlg->NewKey()->setKeySequence(ctrlN);
            EXPECT_FALSE(dlg->KeyOwner()->text().isEmpty());
            dlg->OnAssignKey();
            dlg->NewKey()->setKeySequence(mine);
            dlg->OnAssignKey();
            EXPECT_EQ(dlg->CurrentKeys()->count(), 2);
            dlg->grab().save(VTestShotPath("AlvaneCAD_customize"));
            driven = true;
            auto* close = qobject_cast<QPushButton*>(dlg->GetDlgItem(IDCANCEL));
            ASSERT_NE(close, nullptr);
            close->click();
        });
        frame->OnMenuCommand(35001);
        ASSERT_TRUE(driven);
        EXPECT_EQ(frame->GetHelpInProgress(), 0u);
        QAction* traverse = frame->GetCommandAction(20010);
        ASSERT_NE(traverse, nullptr);
        EXPECT_TRUE(frame->GetToolBar(128)->actions().contains(traverse));
        EXPECT_FALSE(frame->GetToolBar(128)->actions().contains(frame->GetCommandAction(57601)));
        EXPECT_TRUE(frame->GetToolBar(504)->actions().contains(frame->GetTopMenus()[2]->menuAction()));
        EXPECT_EQ(traverse->shortcuts(), (QList<QKeySequence>{ctrlN, mine}));
        EXPECT_TRUE(frame->GetCommandAction(57600)->shortcuts().isEmpty());
        // The key now starts the plug-in command.
        traverse->trigger();
        Flush(frame->GetActiveView());
        EXPECT_EQ(Running(frame->GetActiveView()), (std::vector<UINT>{20010}));
        frame->GetActiveView()->CmdQuit(-101);
        Flush(frame->GetActiveView());
        // The attribute bars keep what they were made with.
        EXPECT_EQ(frame->AddBarCommand(506, 57600), 0);
        EXPECT_TRUE(frame->close());
    }
    auto app = Start();
    ASSERT_TRUE(started);
    CMainFrame* frame = app->GetMainFrame();
    QAction* traverse = frame->GetCommandAction(20010);
    ASSERT_NE(traverse, nullptr);
    EXPECT_TRUE(frame->GetToolBar(128)->actions().contains(traverse));
    EXPECT_FALSE(frame->GetToolBar(128)->actions().contains(frame->GetCommandAction(57601)));
    EXPECT_TRUE(frame->GetToolBar(504)->actions().contains(frame->GetTopMenus()[2]->menuAction()));
    EXPECT_EQ(traverse->shortcuts(), (QList<QKeySequence>{ctrlN, mine}));
    EXPECT_TRUE(frame->GetCommandAction(57600)->shortcuts().isEmpty());
    EXPECT_EQ(frame->FindKeyOwner(QKeySequence(Qt::CTRL | Qt::Key_O)), 57601u);
    // Bars the user left alone store nothing, and a stored bar with ids no longer known keeps the rest.
    CString stored;
    EXPECT_TRUE(VSysGetUserReg("ALVANECAD", "CommandBars", "Bar131", &stored));
    EXPECT_TRUE(stored.IsEmpty());
    frame->close();
    app.reset();
    VSysSetUserReg("ALVANECAD", "CommandBars", "Bar131", CString("32772,-,99999,x,32775"));
    auto next = Start();
    ASSERT_TRUE(started);
    std::vector<UINT> ids;
    for (QAction* a : next->GetMainFrame()->GetToolBar(131)->actions())
        ids.push_back(a->isSeparator() ? 0 : a->data().toUInt());
    EXPECT_EQ(ids, (std::vector<UINT>{32772, 0, 32775}));
    VSysDelUserReg("ALVANECAD", "", "CommandBars");
}

// A stored placement moves the window to its rectangle; a maximised one only maximises. Closing
// a modified drawing while a command runs asks about the drawing first, then about the command;
// declining the second keeps the program and the command, accepting both ends the command.
TEST_F(VCadAppTest, PlacementAndBothClosingQuestions)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(VCAD_TEST_PLUGIN), prog + "/VCadTestCmd.so"));
    const auto place = [](DWORD show) {
        VSysSetUserReg("MAINFRM0", "WNDPOS", "cretc_l", static_cast<DWORD>(50));
        VSysSetUserReg("MAINFRM0", "WNDPOS", "cretc_r", static_cast<DWORD>(850));
        VSysSetUserReg("MAINFRM0", "WNDPOS", "cretc_t", static_cast<DWORD>(40));
        VSysSetUserReg("MAINFRM0", "WNDPOS", "cretc_b", static_cast<DWORD>(640));
        VSysSetUserReg("MAINFRM0", "WNDPOS", "showCmd", show);
    };
    place(3);
    {
        auto app = Start();
        ASSERT_TRUE(started);
        EXPECT_EQ(app->GetMainFrame()->GetShowCmd(), 3);
        EXPECT_NE(app->GetMainFrame()->geometry(), QRect(50, 40, 800, 600));
    }
    place(1);
    auto app = Start();
    ASSERT_TRUE(started);
    CMainFrame* frame = app->GetMainFrame();
    EXPECT_EQ(frame->GetShowCmd(), 1);
    // The stored rectangle, as much of it as the screen has room for beside the decorations.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const int decorations = frame->frameGeometry().width() - frame->geometry().width();
    EXPECT_TRUE(area.intersects(frame->frameGeometry()));
    EXPECT_GE(frame->frameGeometry().left(), area.left());
    EXPECT_EQ(frame->geometry().width(), std::min(800, area.width() - decorations));

    std::vector<int> answers;
    VSetMessageBoxHandler([&](const VMessageBoxRequest& r) {
        boxes.push_back(r);
        const int a = answers.empty() ? IDNO : answers.front();
        if (!answers.empty()) answers.erase(answers.begin());
        return a;
    });
    frame->OnRunCommand(20003);
    Flush(frame->GetActiveView());
    frame->GetCadData()->modified = 1;
    answers = {IDYES, IDNO};
    EXPECT_FALSE(frame->close());
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, CString("データ更新されています。終了してよろしいですか。"));
    EXPECT_EQ(boxes[1].text, CString("コマンド起動中です。終了してよろしいですか。"));
    EXPECT_EQ(boxes[1].caption, CString("終了"));
    EXPECT_EQ(boxes[1].type & 0xF0, static_cast<UINT>(MB_ICONERROR));
    EXPECT_EQ(Running(frame->GetActiveView()), (std::vector<UINT>{20003}));
    boxes.clear();
    answers = {IDYES, IDYES};
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(frame->GetActiveView()->GetCmdEventNum(), 0);
    VSysDelUserReg("MAINFRM0", "", "WNDPOS");
}

// The placement a frame kept on a larger screen (1600 x 1000, its normal place most of that
// screen), started on a smaller one: stored maximised it comes back so, and restored it lies
// whole on the screen, title bar and frame included; stored in the normal state it shows whole.
// (Run under a window manager at 1366 x 768 too, where the window system adds the decorations.)
TEST_F(VCadAppTest, AFrameFromALargerScreenLiesWholeOnASmallerOne)
{
    for (const DWORD show : {DWORD(3), DWORD(1)}) {
        VSysSetUserReg("MAINFRM0", "WNDPOS", "cretc_l", static_cast<DWORD>(120));
        VSysSetUserReg("MAINFRM0", "WNDPOS", "cretc_r", static_cast<DWORD>(1480));
        VSysSetUserReg("MAINFRM0", "WNDPOS", "cretc_t", static_cast<DWORD>(75));
        VSysSetUserReg("MAINFRM0", "WNDPOS", "cretc_b", static_cast<DWORD>(925));
        VSysSetUserReg("MAINFRM0", "WNDPOS", "showCmd", show);
        auto app = Start();
        ASSERT_TRUE(started);
        CMainFrame* frame = app->GetMainFrame();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame, kVTestWindowSystemWait));
        if (show == 3) {
            ASSERT_TRUE(QTest::qWaitFor([frame] { return VTestMaximisedOnScreen(frame); }, kVTestWindowSystemWait))
                << "the frame stored maximised never came back so";
            frame->showNormal();
            ASSERT_TRUE(QTest::qWaitFor([frame] { return !frame->isMaximized(); }, kVTestWindowSystemWait))
                << "the window manager never restored the frame";
        }
        const QRect area = frame->screen()->availableGeometry();
        const auto box = [frame] {
            const QRect r = frame->frameGeometry();
            return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
                   std::to_string(r.height());
        };
        EXPECT_TRUE(QTest::qWaitFor([&] { return area.contains(frame->frameGeometry()); }, kVTestWindowSystemWait))
            << "stored show state " << show << ": " << box() << " beyond the screen's " << area.width() << "x"
            << area.height();
        VTestFramedShot(frame, show == 3 ? "AlvaneCAD_smallerScreen_restored" : "AlvaneCAD_smallerScreen_normal");
        frame->close();
    }
}

// Without a layout of the user's, the layout file of the program folder is the first start's.
TEST_F(VCadAppTest, FirstStartTakesTheProgramsLayoutFile)
{
    QByteArray layout;
    {
        auto app = Start();
        ASSERT_TRUE(started);
        app->GetMainFrame()->GetPane(308)->show();
        layout = app->GetMainFrame()->saveState();
    }
    VSysDelUserReg("ALVANECAD", "", "VFRAME");
    WriteText(prog + "/VCAD.FRM", layout);
    auto app = Start();
    ASSERT_TRUE(started);
    EXPECT_FALSE(app->GetMainFrame()->GetPane(308)->isHidden());
    // A damaged file leaves the panes as they were made: one Qt refuses, and one that Qt's own
    // reader does not survive (a toolbar line's state damaged), which never reaches this process,
    // however often it comes (the good layout before it was read over the same frame).
    app.reset();
    // The crashing layout's bytes are kept as hex text beside the tests.
    QFile crashing(QStringLiteral(ALVANE_TEST_DATA "/layouts/damaged.frm.hex"));
    ASSERT_TRUE(crashing.open(QIODevice::ReadOnly));
    const QByteArray crash = QByteArray::fromHex(crashing.readAll());
    const QByteArray damaged[] = {QByteArray("damaged"), crash, crash};
    for (const QByteArray& bytes : damaged) {
        VSysDelUserReg("ALVANECAD", "", "VFRAME");
        WriteText(prog + "/VCAD.FRM", bytes);
        auto next = Start();
        ASSERT_TRUE(started);
        std::vector<int> open;
        for (int id : next->GetMainFrame()->GetPaneIds())
            if (!next->GetMainFrame()->GetPane(id)->isHidden()) open.push_back(id);
        EXPECT_EQ(open, (std::vector<int>{301, 313}));
    }
}

// A layout the settings keep that does not fit the panes and bars made now (one naming a pane of
// another version, one cut short, random bytes) is passed over as if it were not there: the start
// takes the program folder's layout, or without one the first start's; a calculation's layout
// gives way to the program's layout file of its name, or leaves the panes as they are.
TEST_F(VCadAppTest, StoredLayoutsThatDoNotFitGiveWayToTheDefaults)
{
    QByteArray program;
    QByteArray stored;
    {
        auto app = Start();
        ASSERT_TRUE(started);
        CMainFrame* frame = app->GetMainFrame();
        frame->GetPane(308)->show();
        program = frame->saveState();
        frame->GetPane(308)->hide();
        frame->GetPane(309)->show();
        stored = frame->saveState();
    }
    const auto utf16 = [](const char* name) {
        QByteArray out;
        for (const char* c = name; *c; ++c) out.append('\0').append(*c);
        return out;
    };
    QByteArray otherPane = stored;
    ASSERT_GT(otherPane.indexOf(utf16("pane305")), 0);
    otherPane.replace(utf16("pane305"), utf16("pane395"));
    QByteArray random(400, '\0');
    std::mt19937 bytes(124);
    for (char& c : random) c = static_cast<char>(bytes());
    const QByteArray header = stored.left(8);
    struct Case {
        const char* what;
        QByteArray layout;
        int open;
    };
    const Case cases[] = {
        {"fits", stored, 309},
        {"another version's pane", otherPane, 308},
        {"cut short", stored.left(stored.size() - 3), 308},
        {"random bytes", header + random, 308},
    };
    const auto openPanes = [](CMainFrame* frame) {
        std::vector<int> open;
        for (int id : frame->GetPaneIds())
            if (!frame->GetPane(id)->isHidden()) open.push_back(id);
        return open;
    };
    for (const bool programFile : {true, false}) {
        for (const Case& c : cases) {
            const std::string what = std::string(c.what) + (programFile ? "" : ", no program layout");
            if (programFile)
                WriteText(prog + "/VCAD.FRM", program);
            else
                QFile::remove(prog + "/VCAD.FRM");
            VSysDelUserReg(kFrameRegApp, "", kFrameRegSection);
            ASSERT_TRUE(VSysSetUserReg(kFrameRegApp, kFrameRegSection, CMainFrame::LayoutName(), c.layout.constData(),
                                       static_cast<DWORD>(c.layout.size())));
            auto app = Start();
            ASSERT_TRUE(started) << what;
            std::vector<int> open = openPanes(app->GetMainFrame());
            std::sort(open.begin(), open.end());
            if (c.open == 309 || programFile)
                EXPECT_EQ(open, (std::vector<int>{301, c.open, 313})) << what;
            else
                EXPECT_EQ(open, (std::vector<int>{301, 313})) << what;
        }
    }

    // A calculation's stored layout that does not fit: the program's FORM/<name>.FRC, if any.
    auto app = Start();
    ASSERT_TRUE(started);
    CMainFrame* frame = app->GetMainFrame();
    VDocMgr& man = frame->GetActiveView()->m_docMgr;
    QDir().mkpath(prog + "/FORM");
    for (const Case& c : cases) {
        for (const bool programFile : {true, false}) {
            const std::string what = std::string(c.what) + (programFile ? "" : ", no program layout");
            if (programFile)
                WriteText(prog + "/FORM/" + VToQString("丁張.FRC"), program);
            else
                QFile::remove(prog + "/FORM/" + VToQString("丁張.FRC"));
            ASSERT_TRUE(VSysSetUserReg("ALVANECAD", "LAYOUT", "丁張", c.layout.constData(),
                                       static_cast<DWORD>(c.layout.size())));
            for (int id : {308, 309}) frame->GetPane(id)->hide();
            const int loaded = man.LoadRegLayout("丁張", "");
            const bool fits = c.open == 309;
            EXPECT_EQ(loaded, fits || programFile ? 1 : 0) << what;
            EXPECT_EQ(frame->GetPane(309)->isHidden(), !fits) << what;
            EXPECT_EQ(frame->GetPane(308)->isHidden(), fits || !programFile) << what;
        }
    }
}

namespace {

// The windows the program puts on the display and takes off it, in order: "+" shown, "-" hidden.
class WindowShows : public QObject {
public:
    WindowShows() { qApp->installEventFilter(this); }
    ~WindowShows() override { qApp->removeEventFilter(this); }
    WindowShows(const WindowShows&) = delete;
    WindowShows& operator=(const WindowShows&) = delete;
    // Those of the named windows, each by its name.
    std::string Of(const std::map<const QObject*, std::string>& names) const
    {
        std::string seen;
        for (const auto& [window, shown] : m_seen) {
            const auto it = names.find(window);
            if (it != names.end()) seen += (seen.empty() ? "" : " ") + it->second + (shown ? "+" : "-");
        }
        return seen;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched->isWindowType() && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
            m_seen.emplace_back(watched, event->type() == QEvent::Show);
        return false;
    }

private:
    std::vector<std::pair<const QObject*, bool>> m_seen;
};

} // namespace

// Floating panes and bars stored far larger than the screen, or off it, come back whole on the
// screen rather than drawn at the stored size: one pane moved and sized so here, and a layout
// whose damaged bytes float a tool bar at thousands of pixels each way (kept as hex text).
TEST_F(VCadAppTest, StoredFloatingWindowsComeBackOnTheScreen)
{
    QByteArray layouts[2];
    QByteArray bars;
    {
        auto app = Start();
        ASSERT_TRUE(started);
        bars = app->GetMainFrame()->saveState();
        QDockWidget* pane = app->GetMainFrame()->GetPane(308);
        pane->show();
        pane->setFloating(true);
        pane->setGeometry(-7000, -5000, 30000, 20000);
        layouts[0] = app->GetMainFrame()->saveState();
    }
    // The damaged layout names panes and bars the frame does not have and is passed over as a
    // whole; its floating bar's packed geometry, put into the frame's own layout, is restored.
    QFile huge(QStringLiteral(ALVANE_TEST_DATA "/layouts/floating-huge.frm.hex"));
    ASSERT_TRUE(huge.open(QIODevice::ReadOnly));
    const QByteArray damaged = QByteArray::fromHex(huge.readAll());
    const auto geometryOf = [](const QByteArray& state, const char* bar) {
        QByteArray name;
        for (const char* c = bar; *c; ++c) name.append('\0').append(*c);
        const qsizetype at = state.indexOf(name);
        // After the name: its shown flags, place and length, then the two geometry words.
        return at < 0 ? -1 : at + name.size() + 1 + 8;
    };
    const qsizetype from = geometryOf(damaged, "toolbar131");
    const qsizetype to = geometryOf(bars, "toolbar131");
    ASSERT_GT(from, 0);
    ASSERT_GT(to, 0);
    layouts[1] = bars;
    layouts[1].replace(to, 8, damaged.mid(from, 8));
    {
        VSysDelUserReg("ALVANECAD", "", "VFRAME");
        WriteText(prog + "/VCAD.FRM", damaged);
        auto app = Start();
        ASSERT_TRUE(started);
        std::vector<int> open;
        for (int id : app->GetMainFrame()->GetPaneIds())
            if (!app->GetMainFrame()->GetPane(id)->isHidden()) open.push_back(id);
        std::sort(open.begin(), open.end());
        EXPECT_EQ(open, (std::vector<int>{301, 313}));
    }
    for (const QByteArray& layout : layouts) {
        VSysDelUserReg("ALVANECAD", "", "VFRAME");
        WriteText(prog + "/VCAD.FRM", layout);
        const WindowShows shows;
        auto app = Start();
        ASSERT_TRUE(started);
        CMainFrame* frame = app->GetMainFrame();
        const QRect area = frame->screen()->availableGeometry();
        int floating = 0;
        for (QWidget* w : frame->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            const auto* pane = qobject_cast<QDockWidget*>(w);
            const auto* bar = qobject_cast<QToolBar*>(w);
            if (!(pane && pane->isFloating()) && !(bar && bar->isFloating())) continue;
            ++floating;
            const QRect outer = w->frameGeometry();
            EXPECT_TRUE(area.contains(outer))
                << w->objectName().toStdString() << " " << outer.x() << "," << outer.y() << " " << outer.width() << "x"
                << outer.height() << " in " << area.width() << "x" << area.height();
            // Put on the display once, over the frame.
            EXPECT_EQ(shows.Of({{frame->windowHandle(), "frame"}, {w->windowHandle(), "window"}}), "frame+ window+")
                << w->objectName().toStdString();
        }
        EXPECT_GT(floating, 0);
    }
}

// The calc display floating in a stored layout at a size no screen has, or at none: it comes back
// inside the screen, at half of it over the drawing at most, clear of the frame's docked panes,
// and at least large enough to show more than its title. Both at the start and when a
// calculation's layout brings it while the frame shows. At the start its window goes on the
// display once, after the frame's: put on it before the frame and taken off again, it may be left
// withdrawn by a window manager still taking it in, on no screen while the program holds it open.
TEST_F(VCadAppTest, AFloatingPaneStoredHugeOrEmptyComesBackUsable)
{
    QByteArray floating;
    {
        auto app = Start();
        ASSERT_TRUE(started);
        QDockWidget* pane = app->GetMainFrame()->GetPane(313);
        pane->setFloating(true);
        pane->setGeometry(100, 100, 300, 200);
        floating = app->GetMainFrame()->saveState();
    }
    // The pane's floating geometry as Qt stores it: after its name and flags, x, y, width, height.
    QByteArray name;
    for (const char c : std::string("pane313")) name.append('\0').append(c);
    const qsizetype at = floating.indexOf(name);
    ASSERT_GT(at, 0);
    const qsizetype geometry = at + name.size() + 1;
    const auto stored = [&](int x, int y, int w, int h) {
        QByteArray state = floating;
        const int values[4] = {x, y, w, h};
        for (int i = 0; i < 4; ++i)
            for (int b = 0; b < 4; ++b)
                state[geometry + 4 * i + b] =
                    static_cast<char>((static_cast<unsigned>(values[i]) >> (24 - 8 * b)) & 0xff);
        return state;
    };
    struct Case {
        const char* what;
        QByteArray layout;
        bool huge;
    };
    const Case cases[] = {
        {"a million pixels each way", stored(0, 0, 1000000, 1000000), true},
        {"thirty thousand, off the screen", stored(-7000, -5000, 30000, 20000), true},
        {"no size", stored(200, 200, 0, 0), false},
    };
    const auto usable = [](CMainFrame* frame, const Case& c) {
        QDockWidget* pane = frame->GetPane(313);
        const QRect area = frame->screen()->availableGeometry();
        const QRect outer = pane->frameGeometry();
        const QWidget* works = frame->GetPane(301);
        const bool small = pane->width() <= (area.width() + 1) / 2 && pane->height() <= (area.height() + 1) / 2 &&
                           !outer.intersects(QRect(works->mapToGlobal(QPoint(0, 0)), works->size()));
        return area.contains(outer) && pane->height() >= std::max(120, pane->minimumSizeHint().height()) &&
               pane->width() >= std::max(120, pane->minimumSizeHint().width()) && (!c.huge || small);
    };
    const auto check = [&usable](CMainFrame* frame, const Case& c, const char* when) {
        QDockWidget* pane = frame->GetPane(313);
        ASSERT_TRUE(pane->isFloating()) << c.what << when;
        // The window system shows the pane, and takes its place and size, in its own time.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pane, kVTestWindowSystemWait)) << c.what << when;
        if (!QTest::qWaitFor([&] { return usable(frame, c); }, kVTestWindowSystemWait))
            ADD_FAILURE() << c.what << when << ": the pane never came back usable";
        const QRect area = frame->screen()->availableGeometry();
        const QRect outer = pane->frameGeometry();
        const std::string box = std::to_string(outer.x()) + "," + std::to_string(outer.y()) + " " +
                                std::to_string(outer.width()) + "x" + std::to_string(outer.height());
        EXPECT_TRUE(area.contains(outer)) << c.what << when << " " << box;
        EXPECT_GE(pane->height(), std::max(120, pane->minimumSizeHint().height())) << c.what << when << " " << box;
        EXPECT_GE(pane->width(), std::max(120, pane->minimumSizeHint().width())) << c.what << when << " " << box;
        if (c.huge) {
            EXPECT_LE(pane->width(), (area.width() + 1) / 2) << c.what << when << " " << box;
            EXPECT_LE(pane->height(), (area.height() + 1) / 2) << c.what << when << " " << box;
            // Over the drawing, not over the calc works docked beside it.
            QDockWidget* works = frame->GetPane(301);
            const QRect docked(works->mapToGlobal(QPoint(0, 0)), works->size());
            EXPECT_FALSE(outer.intersects(docked)) << c.what << when << " " << box;
        }
    };
    for (const Case& c : cases) {
        VSysDelUserReg("ALVANECAD", "", "VFRAME");
        WriteText(prog + "/VCAD.FRM", c.layout);
        auto shows = std::make_unique<WindowShows>();
        auto app = Start();
        ASSERT_TRUE(started);
        CMainFrame* frame = app->GetMainFrame();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame, kVTestWindowSystemWait));
        check(frame, c, " at the start");
        if (HasFatalFailure()) return;
        EXPECT_EQ(shows->Of({{frame->windowHandle(), "frame"}, {frame->GetPane(313)->windowHandle(), "pane"}}),
                  "frame+ pane+")
            << c.what;
        shows.reset();
        // A calculation's layout, restored over the shown frame.
        frame->GetPane(313)->setFloating(false);
        ASSERT_TRUE(
            VSysSetUserReg("ALVANECAD", "LAYOUT", "test", c.layout.constData(), static_cast<DWORD>(c.layout.size())));
        EXPECT_EQ(frame->GetActiveView()->m_docMgr.LoadRegLayout("test", ""), 1) << c.what;
        QApplication::processEvents();
        check(frame, c, " in a calculation's layout");
        frame->close();
    }
}

// A pane left floating over the maximised frame comes back at the next start on top of the frame
// and on the screen, where the window system shows it; hidden and shown again it stays so, and
// the panes docked beside it keep at least their least height. The layout reset, with no layout
// file in the program folder, gives the first start's layout: the floating pane docked again.
TEST_F(VCadAppTest, FloatingPaneComesBackOnTopAndTheResetDocksIt)
{
    {
        auto app = Start();
        ASSERT_TRUE(started);
        CMainFrame* frame = app->GetMainFrame();
        // Maximised as a user does it, once the window manager shows the frame: a request sent
        // before it takes the window in is dropped, and the frame, normal again, would store so.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame, kVTestWindowSystemWait));
        frame->showMaximized();
        ASSERT_TRUE(QTest::qWaitFor([frame] { return VTestMaximisedOnScreen(frame); }, kVTestWindowSystemWait))
            << "the window manager never maximised the frame";
        QDockWidget* pane = frame->GetPane(313);
        pane->setFloating(true);
        const QRect area = frame->screen()->availableGeometry();
        pane->move(area.center() - QPoint(pane->width() / 2, pane->height() / 2));
        QApplication::processEvents();
        ASSERT_TRUE(frame->close());
    }
    DWORD stored = 0;
    ASSERT_TRUE(VSysGetUserReg("MAINFRM0", "WNDPOS", "showCmd", &stored));
    ASSERT_EQ(stored, DWORD(3)) << "the frame closed maximised stored another state";
    auto app = Start();
    ASSERT_TRUE(started);
    CMainFrame* frame = app->GetMainFrame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame, kVTestWindowSystemWait));
    ASSERT_TRUE(QTest::qWaitFor([frame] { return VTestMaximisedOnScreen(frame); }, kVTestWindowSystemWait))
        << "the frame stored maximised never came back so";
    QDockWidget* pane = frame->GetPane(313);
    QDockWidget* works = frame->GetPane(301);
    const auto onTop = [pane] {
        const QPoint centre = pane->mapToGlobal(pane->rect().center());
        return QTest::qWaitFor([&] { return QApplication::topLevelAt(centre) == pane; }, kVTestWindowSystemWait);
    };
    const auto whole = [](QDockWidget* p) { return p->isFloating() || p->height() >= p->minimumSizeHint().height(); };
    ASSERT_TRUE(pane->isFloating());
    ASSERT_TRUE(pane->isVisible());
    EXPECT_TRUE(frame->screen()->availableGeometry().contains(pane->frameGeometry()));
    EXPECT_TRUE(onTop());
    EXPECT_TRUE(whole(works)) << works->height();
    for (int round = 0; round < 2; ++round) {
        frame->OnPaneCommand(313);
        QApplication::processEvents();
        EXPECT_TRUE(pane->isHidden());
        frame->OnPaneCommand(313);
        QApplication::processEvents();
        ASSERT_TRUE(pane->isVisible()) << round;
        EXPECT_TRUE(onTop()) << round;
        EXPECT_TRUE(whole(works)) << round << " " << works->height();
    }
    EXPECT_EQ(frame->GetShowCmd(), 3);

    ASSERT_FALSE(QFile::exists(prog + "/VCAD.FRM"));
    answer = IDYES;
    frame->OnMenuCommand(33049);
    QApplication::processEvents();
    EXPECT_FALSE(pane->isFloating());
    std::vector<int> open;
    for (int id : frame->GetPaneIds())
        if (!frame->GetPane(id)->isHidden()) open.push_back(id);
    EXPECT_EQ(open, (std::vector<int>{301, 313}));
    EXPECT_EQ(frame->dockWidgetArea(pane), frame->dockWidgetArea(works));
    EXPECT_TRUE(whole(works)) << works->height();
    EXPECT_TRUE(whole(pane)) << pane->height();
}

// The rulers label user coordinates through the page's matrix only while asked to and while the
// matrix is not turned; otherwise paper coordinates. Their bit of the flags shows or hides them.
TEST_F(VCadAppTest, RulersLabelUserCoordinatesOnlyThroughAnUnturnedMatrix)
{
    auto app = Start();
    ASSERT_TRUE(started);
    CMainFrame* frame = app->GetMainFrame();
    CVCadView* view = frame->GetActiveView();
    VCadPage* page = view->GetCurrentPage();
    ASSERT_NE(page, nullptr);
    VCMat* mat = page->cdb->GetVCMat(page->curMatNo);
    ASSERT_NE(mat, nullptr);
    VGMatrix m = mat->GetVGMat();
    m.Scale(2.0);
    m.Move(30.0, 40.0);
    ASSERT_TRUE(mat->SetVGMat(m));
    frame->GetCadJkn()->rulerFlag = 3;
    frame->UpdateRuler();
    EXPECT_TRUE(view->IsRuler());
    EXPECT_NEAR(view->GetRulerMat().GetScaleX(), m.GetScaleX(), 1e-12);
    EXPECT_NEAR(view->GetRulerMat().dx, m.dx, 1e-12);
    m.Turn(0.3);
    ASSERT_TRUE(mat->SetVGMat(m));
    frame->UpdateRuler();
    EXPECT_NEAR(view->GetRulerMat().GetScaleX(), 1.0, 1e-12);
    EXPECT_NEAR(view->GetRulerMat().dx, 0.0, 1e-12);
    frame->GetCadJkn()->rulerFlag = 0;
    frame->UpdateRuler();
    EXPECT_FALSE(view->IsRuler());
}

// A stored program folder spelt in other letters is another folder here: it is replaced by the
// folder the program runs from, whose command lists are then read.
TEST_F(VCadAppTest, StoredProgramFolderInOtherLettersIsReplaced)
{
    VSysSetProgPath(Cp(prog.toUpper()), 3);
    auto app = Start();
    ASSERT_TRUE(started);
    EXPECT_EQ(Q(VSysGetProgPath(3)), prog);
    EXPECT_EQ(app->GetMainFrame()->GetOpsList(VCADFRAME_OPS).GetNum(), 3);
}

// A drawing dropped on the frame opens, the first file of the drop only; while a command runs the
// drop names the file and opens nothing, and a name the code page cannot hold opens nothing.
TEST_F(VCadAppTest, DroppedDrawingOpensUnlessACommandRuns)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(VCAD_TEST_PLUGIN), prog + "/VCadTestCmd.so"));
    const QString first = root.filePath("dropped.vcd");
    const QString second = root.filePath("other.vcd");
    auto app = Start();
    ASSERT_TRUE(started);
    CMainFrame* frame = app->GetMainFrame();
    ASSERT_TRUE(frame->GetCadData()->Write(Cp(first)));
    ASSERT_TRUE(frame->GetCadData()->Write(Cp(second)));
    const auto drop = [&](const QString& file) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file), QUrl::fromLocalFile(second)});
        const QPoint at = frame->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(frame, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent event(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(frame, &event);
    };
    frame->OnRunCommand(20003);
    Flush(frame->GetActiveView());
    drop(first);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString("コマンド起動中です。") + Cp(first) + "を開くことができません。");
    EXPECT_TRUE(frame->GetCadData()->path.IsEmpty());
    boxes.clear();
    frame->GetActiveView()->CmdQuit(-101);
    Flush(frame->GetActiveView());
    drop(first);
    EXPECT_EQ(Q(frame->GetCadData()->path), first);
    EXPECT_TRUE(boxes.empty());
    // A file whose name the code page cannot hold would be looked for under another name: it is
    // not opened, and the message says why.
    const QString foreign = root.filePath(QString::fromUtf8("\xE6\xB5\x8B.vcd"));
    QFile(first).copy(foreign);
    drop(foreign);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              CString("ファイル名にこのシステムで扱えない文字が含まれているため、開くことができません。"));
    EXPECT_EQ(Q(frame->GetCadData()->path), first);
}

// Without a stored splash switch the splash shows, and the switch is written as 1 at the end.
TEST_F(VCadAppTest, SplashSwitchMissingShowsAndIsWrittenBack)
{
    VSysDelUserReg("ALVANECAD", "", "VFRAME");
    VCadSplash::EnableSplashScreen(false);
    auto app = Start();
    ASSERT_TRUE(started);
    EXPECT_NE(VCadSplash::Current(), nullptr);
    EXPECT_FALSE(VSysIsUserReg("ALVANECAD", "VFRAME", "IsSplash"));
    app.reset();
    DWORD stored = 0;
    EXPECT_TRUE(VSysGetUserReg("ALVANECAD", "VFRAME", "IsSplash", &stored));
    EXPECT_EQ(stored, 1u);
}

// A drawing whose images go beyond its decode budget opens with one warning naming how many show
// as frames; saving onto a folder says that the target is a folder and leaves it as it was.
TEST_F(VCadAppTest, OversizedImagesWarnAndSavingOntoAFolderSaysSo)
{
    const QString path = root.filePath("images.vcd");
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(ALVANE_TEST_DATA "/../../../VCadDoc/tests/data/images_over_budget.vcd"), path));
    auto app = Start({path});
    ASSERT_TRUE(started);
    CMainFrame* frame = app->GetMainFrame();
    ASSERT_NE(frame->GetCadData(), nullptr);
    EXPECT_EQ(Q(frame->GetCadData()->path), path);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, CString("開く"));
    EXPECT_EQ(boxes[0].type & 0xF0, static_cast<UINT>(MB_ICONWARNING));
    EXPECT_EQ(boxes[0].text, CString("画像が大きすぎるため、1 個の画像を枠だけで表示します。\n"
                                     "展開できる画像は一つの図面で合わせて 512 MB、一つの画像で 1024 MB までです。\n"
                                     "画像のデータはそのまま保存されます。"));
    frame->resize(800, 600);
    QApplication::processEvents();
    EXPECT_TRUE(frame->grab().save(VTestShotPath("AlvaneCAD_images_over_budget")));
    boxes.clear();

    const QString folder = root.filePath("folder.vcd");
    ASSERT_TRUE(QDir().mkdir(folder));
    VFileChooserHandler oldChooser = VSetFileChooserHandler([&](const VFileChooserRequest&, CString* out) {
        *out = Cp(folder);
        return 1;
    });
    MenuAction(frame, 33001)->trigger();
    VSetFileChooserHandler(oldChooser);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, CString("名前を付けて保存"));
    EXPECT_EQ(boxes[0].text, CString("ファイルではなくフォルダーが指定されました。"));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(Q(frame->GetCadData()->path), path);
}

// The main program starts some plug-in commands by number (context menu, view gestures, frame
// items, opening a file by its kind); each number must be the one the common list gives the
// command of that name, or the item would start another command.
TEST(VCadCommandList, NumbersTheMainProgramStartsNameTheirCommands)
{
    QFile in(QStringLiteral(ALVANE_BIN_DIR "/VCADCMN.TXT"));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    std::map<UINT, std::string> titles;
    for (const QByteArray& line : in.readAll().split('\n')) {
        const QList<QByteArray> f = line.trimmed().split(',');
        if (f.size() >= 3) titles[f[0].toUInt()] = VCp932ToUtf8(CString(f[1].constData()));
    }
    const struct {
        UINT id;
        const char* title;
    } started[] = {
        {20012, "文字列変更"},
        {20017, "朱書き"},
        {20028, "検索(多角指定)"},
        {20045, "帳票配置"},
        {20050, "１点移動"},
        {20052, "１点複写"},
        {20054, "貼り付け"},
        {20055, "構成点変更"},
        {20077, "画像１点移動"},
        {20078, "画像２点移動"},
        {VCMD_DXF_READ, "DXF読み込み"},
        {20103, "スポイト"},
        {20158, "連続線分解"},
        {20160, "文字整列"},
        {20161, "文字整列"},
        {20162, "文字整列"},
        {20163, "文字整列"},
        {20164, "文字整列"},
        {20030, "画像配置"},
        {20031, "画像パラメータ"},
        {20038, "画像膨張"},
        {20039, "画像収縮"},
        {20072, "画像雑音除去"},
        {20099, "GEOTIFF"},
        {20032, "画像ファイル出力"},
        {20094, "ラスベク変換"},
        {20095, "画像細線化"},
        {20097, "画像ペイント"},
        {20106, "カラー点群画像化"},
    };
    for (const auto& s : started) {
        SCOPED_TRACE(s.id);
        ASSERT_EQ(titles.count(s.id), 1u);
        EXPECT_EQ(titles[s.id].rfind(VCp932ToUtf8(CString(s.title)), 0), 0u) << titles[s.id];
    }
}

// A command of the lists is offered when the first entry of the common list with its id names a
// plug-in: the frame's update of the bars' popups follows that entry, also for ids the list holds
// twice, as the list reads when asked one id at a time.
TEST_F(VCadAppTest, CommandsOfTheListsAreOfferedByTheFirstEntryOfTheirId)
{
    auto app = Start();
    ASSERT_TRUE(started);
    CMainFrame* frame = app->GetMainFrame();
    auto& common = const_cast<VCadOpsList&>(frame->GetOpsList(VCADFRAME_CMN));
    auto add = [&common](UINT id, const char* dll) {
        VCadOpsListData* e = common.GetCmdData(common.AddCmd());
        e->id = id;
        e->dll = dll;
    };
    // 20010 loses its plug-in, and a later entry with one does not bring it back; 20001 comes in
    // with one that a later entry without does not take away; 20002 first comes without.
    const int traverse = common.IdToIdx(20010);
    ASSERT_GE(traverse, 0);
    common.GetCmdData(traverse)->dll = CString();
    add(20010, "VCadTestCmd.so");
    add(20001, "VCadTestCmd.so");
    add(20001, "");
    add(20002, "");
    add(20002, "VCadTestCmd.so");
    const std::map<UINT, bool> expected{{20001, true}, {20002, false}, {20010, false}};
    frame->UpdateCommandUI();
    std::map<UINT, int> seen;
    for (const QMenu* menu : frame->findChildren<QMenu*>())
        for (const QAction* a : menu->actions()) {
            const auto e = expected.find(a->data().toUInt());
            if (e == expected.end()) continue;
            EXPECT_EQ(a->isEnabled(), e->second) << e->first;
            EXPECT_EQ(frame->IsPlugInCommand(e->first) != 0, e->second) << e->first;
            ++seen[e->first];
        }
    EXPECT_EQ(seen.size(), expected.size());
}

// 上書き保存 onto a disk with no space left names the cause, and the drawing on disk stays as it
// was, with nothing left beside it; once there is space again the save goes through.
TEST_F(VCadAppTest, SaveOntoAFullDiskSaysSoAndKeepsTheOldFile)
{
    const QString folder = root.filePath("full");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + "/site.vcd";
    auto app = Start();
    ASSERT_TRUE(started);
    CMainFrame* frame = app->GetMainFrame();
    VCadDoc* doc = frame->GetCadData();
    auto* grp = dynamic_cast<VGdbTbl*>(doc->GetPage(0)->cdb->GetData(0));
    ASSERT_NE(grp, nullptr);
    VCElmAttr attr;
    grp->AddData(VCElmClone(new VLine(0, 0, 10, 10), &attr));
    ASSERT_TRUE(doc->Write(Cp(path)));
    doc->path = Cp(path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    for (int i = 0; i < 2000; ++i) grp->AddData(VCElmClone(new VLine(i, 0, i, 100), &attr));
    doc->modified = 1;
    {
        VFullDisk full(folder);
        boxes.clear();
        EXPECT_EQ(frame->OnFileSave(), 0);
        EXPECT_GT(full.Refused(), 0);
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString("ディスクに十分な空き領域がありません。"));
    EXPECT_EQ(boxes[0].caption, CString("上書き保存"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    f.close();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("site.vcd")});
    EXPECT_EQ(doc->modified, 1);

    boxes.clear();
    EXPECT_EQ(frame->OnFileSave(), 1);
    EXPECT_TRUE(boxes.empty());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_GT(f.readAll().size(), before.size());
}

#ifdef ALVANECAD_PROGRAM
// Asked to stop by SIGTERM or SIGINT, the real program ends through its own shutdown: its
// temporary image folder is gone, its slot is free, and the open drawing is left as it was, with
// nothing written beside it.
TEST_F(VCadAppTest, TerminationSignalsEndTheProgramCleanly)
{
    const QString path = root.filePath("kept.vcd");
    {
        auto app = Start();
        ASSERT_TRUE(started);
        VCadDoc* doc = app->GetMainFrame()->GetCadData();
        auto* grp = dynamic_cast<VGdbTbl*>(doc->GetPage(0)->cdb->GetData(0));
        ASSERT_NE(grp, nullptr);
        VCElmAttr attr;
        grp->AddData(VCElmClone(new VLine(0, 0, 50, 40), &attr));
        ASSERT_TRUE(doc->Write(Cp(path)));
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    const QDateTime modified = QFileInfo(path).lastModified();
    const QStringList beside = QDir(root.path()).entryList(QDir::Files);
    const QString temp = home + "/Documents/QUILLFEN/AlvaneCAD/TEMP";
    auto images = [&] {
        return QDir(temp).entryList(QStringList{QStringLiteral("TEMPIMG-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    };
    for (const int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QStringLiteral(ALVANECAD_PROGRAM), {path});
        ASSERT_TRUE(p.waitForStarted(30000));
        // The image folder is made while the program starts, after its handlers are in place.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !images().isEmpty(); }, 60000));
        ASSERT_EQ(::kill(static_cast<pid_t>(p.processId()), sig), 0);
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 128 + sig);
        EXPECT_TRUE(images().isEmpty()) << images().join(' ').toStdString();
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), before);
        f.close();
        EXPECT_EQ(QFileInfo(path).lastModified(), modified);
        EXPECT_EQ(QDir(root.path()).entryList(QDir::Files), beside);
    }
}
#endif
