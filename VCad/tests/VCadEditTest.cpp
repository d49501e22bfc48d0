// The frame's edit and file commands on the real program: undo and the selection, the figure
// conditions per calculation command and the answer the calculations get from them, commands
// passed on to a running command, saving beside the old drawing, and the calc-work pane letting
// go of what it deletes.

#include "VCadViewFixture.h"

#include "VCadActions.h"

#include "CCmdUI.h"
#include "CPEJknWorkDlg.h"
#include "CadAttrDlg.h"
#include "ElmJknDlg.h"
#include "ListJknDlg.h"
#include "VCBuff.h"
#include "VCCdb.h"
#include "VCEx.h"
#include "VCExClipBord.h"
#include "VCadDoc.h"
#include "VCadDocRect.h"
#include "VCadEdit.h"
#include "VChooser.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VCmdCalcPrintElmJknWork.h"
#include "VGdbAttr.h"
#include "VPostMessage.h"
#include "VPrintDlg.h"
#include "VSysReg.h"
#include "VTestWindows.h"
#include "VUndoJob.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDockWidget>
#include <QLabel>
#include <QMimeData>
#include <QTimer>

#include <unistd.h>

#include <cstring>
#include <functional>

using namespace vcadviewtest;

namespace {

class VCadEditTest : public VCadViewFixture {
protected:
    // Runs what opens a modal dialog that the test answers: with the dialog open, act gets it and
    // returns the button to press.
    template <typename Dialog>
    void WithDialog(const std::function<void()>& open, const std::function<int(Dialog*)>& act)
    {
        bool seen = false;
        VTestWhenShown<Dialog>([&](Dialog* dlg) {
            seen = true;
            const int button = act(dlg);
            auto* b = dynamic_cast<QAbstractButton*>(dlg->GetDlgItem(button));
            if (!b) {
                ADD_FAILURE() << "no button " << button;
                static_cast<QDialog*>(dlg)->reject();
                return;
            }
            // Some dialogs confirm only from their OK button itself, with the focus in it.
            QApplication::setActiveWindow(dlg);
            b->setFocus();
            b->click();
        });
        open();
        EXPECT_TRUE(seen);
    }

    QAbstractButton* PaneButton(int id) const { return dynamic_cast<QAbstractButton*>(Pane()->GetDlgItem(id)); }

    CString WorkListText() const
    {
        QFile file(local + "/CPEJknWork.TXT");
        if (!file.open(QIODevice::ReadOnly)) return CString();
        return CString(file.readAll().toStdString());
    }

    void Flush()
    {
        for (int round = 0; round < 4; ++round) QCoreApplication::sendPostedEvents(view, VMessageEvent::EventType());
        QApplication::processEvents();
    }
};

} // namespace

// 33035 hands the dialog a copy of the frame's list by way of the list file: OK stores and takes
// the copy, Cancel leaves the list; a calculation then draws with its command's own conditions,
// any other (and type 0) with the document's. The calc-work pane shows and opens the same list.
TEST_F(VCadEditTest, WorkFigureConditionsStoreTheCopyAndAnswerTheirCommand)
{
    VCmdCalcPrintElmJkn own;
    VCmdCalcPrintElmJknInit(&own);
    own.plot.size = 7.25;
    const CString epj = Cp(root.filePath("traverse.epj"));
    ASSERT_TRUE(VCmdCalcPrintElmJknWrite(&own, epj));
    // A list left by an earlier run is not what the frame holds: it starts empty.
    {
        QFile stale(local + "/CPEJknWork.TXT");
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("20203,old.epj\r\n");
    }
    AddWork(202, "T1", 1000000000);
    view->m_docMgr.ResetCalcWorkList();
    const auto menu33035 = [&] { frame->OnMenuCommand(33035); };

    WithDialog<CPEJknWorkDlg>(menu33035, [&](CPEJknWorkDlg* dlg) {
        EXPECT_EQ(frame->GetHelpInProgress(), 33035u);
        EXPECT_EQ(dlg->m_CmdId, 0);
        EXPECT_EQ(dlg->m_pList->GetNum(), 0);
        EXPECT_NE(dlg->m_pList, frame->GetCalcPrintElmJknWork());
        VCmdCalcPrintElmJknWorkData* entry = dlg->m_pList->GetCmdData(dlg->m_pList->AddCmd());
        entry->id = 20202;
        entry->path = epj;
        return IDOK;
    });
    EXPECT_EQ(frame->GetHelpInProgress(), 0u);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(WorkListText(), CString("20202,") + epj + "\r\n");
    VCmdCalcPrintElmJknWork* list = frame->GetCalcPrintElmJknWork();
    ASSERT_EQ(list->GetNum(), 1);
    EXPECT_EQ(*list->Path(0), epj);

    VDocMgr& man = view->m_docMgr;
    VCmdCalcPrintElmJkn* docJkn = frame->GetCadData()->elmJkn.get();
    VCmdCalcPrintElmJkn* answer202 = man.GetCalcPrintElmJkn(202);
    ASSERT_NE(answer202, nullptr);
    EXPECT_NE(answer202, docJkn);
    EXPECT_DOUBLE_EQ(answer202->plot.size, 7.25);
    EXPECT_EQ(man.GetCalcPrintElmJkn(203), docJkn);
    EXPECT_EQ(man.GetCalcPrintElmJkn(0), docJkn);
    EXPECT_EQ(Cell(0, 6), epj);

    // From the pane's condition column the dialog opens at the row's command; Cancel keeps the
    // frame's list whatever the dialog did to its copy.
    WithDialog<CPEJknWorkDlg>([&] { Pane()->GetList()->LDblClick(0, 6); },
                              [&](CPEJknWorkDlg* dlg) {
                                  EXPECT_EQ(dlg->m_CmdId, 20202);
                                  EXPECT_EQ(dlg->m_pList->GetNum(), 1);
                                  dlg->m_pList->DelCmd(0);
                                  return IDCANCEL;
                              });
    ASSERT_EQ(list->GetNum(), 1);
    EXPECT_EQ(*list->Path(0), epj);

    // A list file that cannot be written: the dialog still starts from the frame's list, and
    // what OK confirmed is kept for this run, with a message that it was not stored.
    ASSERT_TRUE(QFile::remove(local + "/CPEJknWork.TXT"));
    ASSERT_TRUE(QDir().mkpath(local + "/CPEJknWork.TXT"));
    WithDialog<CPEJknWorkDlg>(menu33035, [&](CPEJknWorkDlg* dlg) {
        EXPECT_EQ(dlg->m_pList->GetNum(), 1);
        VCmdCalcPrintElmJknWorkData* entry = dlg->m_pList->GetCmdData(dlg->m_pList->AddCmd());
        entry->id = 20203;
        entry->path = epj;
        return IDOK;
    });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, CString("計算図条件(計算ワーク別)"));
    EXPECT_EQ(boxes[0].text, CString("書き込みに失敗しました。"));
    EXPECT_EQ(list->GetNum(), 2);
    ASSERT_NE(man.GetCalcPrintElmJkn(203), nullptr);
    EXPECT_DOUBLE_EQ(man.GetCalcPrintElmJkn(203)->plot.size, 7.25);
}

// The document's figure and report conditions: Cancel stores nothing; OK stores the whole block
// per user, where the next new drawing finds it. The pane's two condition buttons open the same.
TEST_F(VCadEditTest, ConditionDialogsStoreTheirBlockOnOK)
{
    VSysDelUserReg("ALVANECAD", "VFRAME", "VCmdCalcPrintElmJkn3");
    VSysDelUserReg("ALVANECAD", "VFRAME", "VCmdCalcPrintListJkn4");
    VCadDoc* doc = frame->GetCadData();
    WithDialog<ElmJknDlg>([&] { frame->OnMenuCommand(33004); },
                          [&](ElmJknDlg* dlg) {
                              EXPECT_EQ(frame->GetHelpInProgress(), 33004u);
                              EXPECT_EQ(dlg->m_pJkn, doc->elmJkn.get());
                              return IDCANCEL;
                          });
    EXPECT_EQ(VSysSizeUserReg("ALVANECAD", "VFRAME", "VCmdCalcPrintElmJkn3"), 0u);

    WithDialog<ElmJknDlg>([&] { PaneButton(1009)->click(); }, [&](ElmJknDlg*) { return IDOK; });
    EXPECT_EQ(frame->GetHelpInProgress(), 0u);
    ASSERT_EQ(VSysSizeUserReg("ALVANECAD", "VFRAME", "VCmdCalcPrintElmJkn3"),
              static_cast<DWORD>(VCmdCalcPrintElmJkn::kBytes));
    std::vector<char> stored(VCmdCalcPrintElmJkn::kBytes);
    ASSERT_TRUE(VSysGetUserReg("ALVANECAD", "VFRAME", "VCmdCalcPrintElmJkn3", stored.data(),
                               static_cast<DWORD>(stored.size())));
    EXPECT_EQ(std::memcmp(stored.data(), doc->elmJkn.get(), stored.size()), 0);

    WithDialog<ListJknDlg>([&] { PaneButton(1011)->click(); },
                           [&](ListJknDlg* dlg) {
                               EXPECT_EQ(frame->GetHelpInProgress(), 33048u);
                               EXPECT_EQ(dlg->m_pJkn, doc->listJkn.get());
                               return IDOK;
                           });
    ASSERT_EQ(VSysSizeUserReg("ALVANECAD", "VFRAME", "VCmdCalcPrintListJkn4"),
              static_cast<DWORD>(VCmdCalcPrintListJkn::kBytes));
    EXPECT_TRUE(boxes.empty());
}

// Attribute tables replaced by smaller ones: the undo history and the records copied to the
// clipboard go (their indexes no longer fit), the current pen falls back to the last pen there is,
// and the file path is kept for the next time; Cancel changes nothing.
TEST_F(VCadEditTest, SmallerAttributeTablesClampTheCurrentAttributesAndEndUndo)
{
    const auto copied = [] {
        const QMimeData* m = QApplication::clipboard()->mimeData();
        return m && m->hasFormat(QLatin1String(kVCExClipMime));
    };
    auto* mime = new QMimeData;
    mime->setData(QLatin1String(kVCExClipMime), QByteArray("records"));
    mime->setText(QStringLiteral("picture"));
    QApplication::clipboard()->setMimeData(mime);
    ASSERT_TRUE(copied());
    VGdbAttr* attr = Page()->attr.get();
    VCadDoc* doc = frame->GetCadData();
    while (attr->GetPenNum() < 4) attr->AddPen();
    const int pens = attr->GetPenNum();
    Page()->curAttr.pen = static_cast<decltype(Page()->curAttr.pen)>(pens - 1);
    VUndoJob job(&doc->undo, "追加", 1);
    AddLine(10, 10, 20, 20);
    job.End();
    ASSERT_TRUE(doc->undo.IsUndo());

    WithDialog<CadAttrDlg>([&] { frame->OnMenuCommand(33014); },
                           [&](CadAttrDlg* dlg) {
                               EXPECT_EQ(frame->GetHelpInProgress(), 33014u);
                               dlg->m_pAttr->DelPen(dlg->m_pAttr->GetPenNum() - 1);
                               return IDCANCEL;
                           });
    EXPECT_EQ(attr->GetPenNum(), pens);
    EXPECT_TRUE(doc->undo.IsUndo());
    EXPECT_TRUE(copied());

    WithDialog<CadAttrDlg>([&] { frame->OnMenuCommand(33014); },
                           [&](CadAttrDlg* dlg) {
                               dlg->m_pAttr->DelPen(dlg->m_pAttr->GetPenNum() - 1);
                               dlg->m_pAttr->DelPen(dlg->m_pAttr->GetPenNum() - 1);
                               *dlg->m_pPath = Cp(root.filePath("small.vea"));
                               return IDOK;
                           });
    EXPECT_EQ(frame->GetHelpInProgress(), 0u);
    ASSERT_EQ(attr->GetPenNum(), pens - 2);
    EXPECT_EQ(static_cast<int>(Page()->curAttr.pen), pens - 3);
    EXPECT_FALSE(doc->undo.IsUndo());
    EXPECT_FALSE(copied());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("picture")) << "other programs keep their paste";
    CString stored;
    ASSERT_TRUE(VSysGetUserReg("ALVANECAD", "VFRAME", "OnSetVGdbAttr", &stored));
    EXPECT_EQ(stored, Cp(root.filePath("small.vea")));
}

// New and Open ask before a changed drawing goes: only Yes lets it go, and No keeps it with its
// change mark. Open asks once, before its file dialog, not again for the drawing chosen in it.
TEST_F(VCadEditTest, NewAndOpenAskBeforeAChangedDrawingGoes)
{
    const QString path = root.filePath("kept.vcd");
    ASSERT_TRUE(frame->GetCadData()->Write(Cp(path)));
    VCadDoc* first = frame->GetCadData();
    frame->OnMenuCommand(57600);
    EXPECT_TRUE(boxes.empty());
    VCadDoc* doc = frame->GetCadData();
    EXPECT_NE(doc, first);

    doc->modified = 1;
    answer = IDNO;
    frame->OnMenuCommand(57600);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString("データ更新されています。処理してよろしいですか。"));
    EXPECT_EQ(boxes[0].caption, CString("新規作成"));
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_YESNO | MB_ICONERROR | MB_DEFBUTTON2));
    EXPECT_EQ(frame->GetCadData(), doc);
    EXPECT_EQ(doc->modified, 1);

    int chosen = 0;
    VFileChooserHandler oldChooser = VSetFileChooserHandler([&](const VFileChooserRequest&, CString* out) {
        ++chosen;
        *out = Cp(path);
        return 1;
    });
    boxes.clear();
    frame->OnMenuCommand(57601);
    EXPECT_EQ(chosen, 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, CString("開く"));
    EXPECT_EQ(frame->GetCadData(), doc);

    boxes.clear();
    answer = IDYES;
    frame->OnMenuCommand(57601);
    VSetFileChooserHandler(oldChooser);
    EXPECT_EQ(chosen, 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, CString("開く"));
    EXPECT_EQ(Q(frame->GetCadData()->path), path);
}

// A file that does not read as a drawing says why under "開く" and leaves the open drawing, its
// path and the recent files as they were.
TEST_F(VCadEditTest, FailedReadKeepsTheDrawingAndSaysWhy)
{
    const QString good = root.filePath("good.vcd");
    ASSERT_TRUE(frame->GetCadData()->Write(Cp(good)));
    QFile in(good);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray newer = in.readAll();
    const QByteArray version("\xe6\x07\x00\x00", 4);
    const int at = newer.indexOf(version);
    ASSERT_GT(at, 0);
    newer.replace(at, 4, QByteArray("\xe7\x07\x00\x00", 4));
    QByteArray other = newer;
    other.replace(at, 4, version);
    const int word = other.indexOf("VCADDOC");
    ASSERT_GE(word, 0);
    other[word] = 'X';
    QDir().mkpath(root.filePath("folder.vcd"));
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* text; // null: the system's reason or the plain failure text
    } cases[] = {
        {"newer.vcd", newer, "読み込みに失敗しました。ファイルバージョンが違います。"},
        {"other.vcd", other, "読み込みに失敗しました。AlvaneCADファイルではありません。"},
        // A file of another kind, whose bytes do not even hold the header word, is no drawing either.
        {"notes.vcd", QByteArray("not a drawing\r\n"), "読み込みに失敗しました。AlvaneCADファイルではありません。"},
        {"points.vcd", QByteArray("X,Y\r\n-1234.5,678.9\r\n"),
         "読み込みに失敗しました。AlvaneCADファイルではありません。"},
        {"folder.vcd", QByteArray(), nullptr},
    };
    VCadDoc* doc = frame->GetCadData();
    const std::vector<CString> recent = frame->GetRecentFiles();
    for (const Case& c : cases) {
        const QString path = root.filePath(c.name);
        if (!c.bytes.isEmpty()) {
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(c.bytes);
        }
        boxes.clear();
        EXPECT_EQ(frame->OpenByExtension(Cp(path)), 0) << c.name;
        ASSERT_EQ(boxes.size(), 1u) << c.name;
        EXPECT_EQ(boxes[0].caption, CString("開く"));
        if (c.text) {
            EXPECT_EQ(boxes[0].text, CString(c.text)) << c.name;
        }
        EXPECT_FALSE(boxes[0].text.IsEmpty());
        EXPECT_EQ(frame->GetCadData(), doc);
        EXPECT_TRUE(doc->path.IsEmpty());
        EXPECT_EQ(frame->GetRecentFiles(), recent);
    }
}

// The layout reset asks first; Yes brings back the program folder's layout, No leaves the panes
// as they are, and without a layout file Yes gives the first start's panes, with no message of
// its own.
TEST_F(VCadEditTest, LayoutResetAsksAndLoadsTheProgramLayout)
{
    QDockWidget* pane = frame->GetPane(301);
    ASSERT_NE(pane, nullptr);
    pane->hide();
    VDOCMGR_EXEMSGID_LayoutDef saved;
    saved.file = Cp(prog + "/VCAD.FRM");
    frame->OnCommand(VDOCMGR_EXEMSGID_SaveFileLayout, reinterpret_cast<LPARAM>(&saved));
    ASSERT_EQ(saved.done, 1);
    pane->show();

    answer = IDNO;
    frame->OnMenuCommand(33049);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, CString("レイアウト初期化"));
    EXPECT_FALSE(pane->isHidden());

    answer = IDYES;
    frame->OnMenuCommand(33049);
    EXPECT_TRUE(pane->isHidden());

    pane->show();
    frame->GetPane(308)->show();
    ASSERT_TRUE(QFile::remove(prog + "/VCAD.FRM"));
    frame->OnMenuCommand(33049);
    EXPECT_FALSE(pane->isHidden());
    EXPECT_TRUE(frame->GetPane(308)->isHidden());
    EXPECT_EQ(boxes.size(), 3u);
}

// The cursor read-out lines up the decimal points of X and Y beside the cursor and hands the
// status fields the texts without the padding; without the information display the label is empty.
TEST_F(VCadEditTest, CursorReadOutLinesUpItsDecimalPoints)
{
    VPt paper{250, 180}, user{1.5, -123.25};
    view->OnSnapEvent(&paper, &user);
    ASSERT_EQ(view->GetSnapRes().kind, 1);
    frame->GetCadJkn()->flag &= static_cast<BYTE>(~0x01);
    view->OnRubber(nullptr, paper, VPt{1.5, -123.25}, 0);
    EXPECT_TRUE(view->GetCursorLabel().IsEmpty());
    frame->GetCadJkn()->flag |= 0x01;
    view->OnRubber(nullptr, paper, VPt{1.5, -123.25}, 0);
    EXPECT_EQ(view->GetCursorLabel(), CString("X:   1.5000\r\nY:-123.2500"));
    ASSERT_NE(frame->GetStatusPane(13), nullptr);
    EXPECT_EQ(frame->GetStatusPane(13)->text(), QStringLiteral("1.5000"));
    EXPECT_EQ(frame->GetStatusPane(15)->text(), QStringLiteral("-123.2500"));
    EXPECT_TRUE(frame->GetStatusPane(17)->text().isEmpty());
}

// An undo that takes away a selected record drops it from the selection and takes its mark off,
// so the redo that brings it back does not show it selected.
TEST_F(VCadEditTest, UndoDropsTheRecordsItTakesAwayFromTheSelection)
{
    VCadDoc* doc = frame->GetCadData();
    VGdbRec* kept = AddLine(150, 20, 150, 150);
    VUndoJob job(&doc->undo, "追加", 1);
    VGdbRec* added = AddLine(10, 10, 120, 80);
    job.End();
    ASSERT_TRUE(doc->undo.IsUndo());

    Click(VPt{65, 45});
    // Shift latched adds the second line.
    frame->OnFrameCommand(33015);
    Click(VPt{150, 100});
    frame->OnFrameCommand(33015);
    VCBuff* sel = view->m_docMgr.GetSelBuff();
    ASSERT_EQ(sel->GetNum(), 2);

    ASSERT_EQ(VCadEditUndo(frame, 0), 1);
    EXPECT_FALSE(added->IsOKRec());
    ASSERT_EQ(sel->GetNum(), 1);
    EXPECT_EQ(sel->Get(0), kept);
    EXPECT_TRUE(kept->IsFlagOk(CVCadView::kSelFlag));
    EXPECT_FALSE(added->IsFlagOk(CVCadView::kSelFlag));

    ASSERT_EQ(VCadEditUndo(frame, 1), 1);
    EXPECT_TRUE(added->IsOKRec());
    EXPECT_FALSE(added->IsFlagOk(CVCadView::kSelFlag));
    EXPECT_EQ(sel->GetNum(), 1);
    // Nothing left to redo, and with the undo lock set nothing runs at all.
    EXPECT_EQ(VCadEditUndo(frame, 1), 0);
    *view->m_docMgr.GetLock() |= VDOCMGR_LOCK_UNDO;
    EXPECT_EQ(VCadEditUndo(frame, 0), 0);
    EXPECT_TRUE(added->IsOKRec());
}

// While a command runs, print and the clipboard, delete and row commands go to that command;
// idle, print opens the drawing print over the drawing's pages under the help context of print.
TEST_F(VCadEditTest, RunningCommandGetsPrintAndEditCommands)
{
    bool shown = false;
    VTestWhenShown<VPrintDlg>([&](VPrintDlg* dlg) {
        shown = true;
        EXPECT_EQ(dlg->m_PageNum, frame->GetCadData()->GetPageNum());
        EXPECT_EQ(dlg->m_pPageRec[0].page, frame->GetCadData()->GetPage(0));
        EXPECT_EQ(frame->GetHelpInProgress(), 33010u);
        dlg->EndDialog(IDCANCEL);
    });
    frame->OnMenuCommand(57607);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(frame->GetHelpInProgress(), 0u);

    frame->OnRunCommand(20202);
    Flush();
    ASSERT_TRUE(view->IsCmdBusy());
    for (UINT id : {57607u, 57634u, 57632u, 33024u}) {
        frame->OnMenuCommand(id);
        CString expected;
        expected.Format("view %u", id);
        EXPECT_EQ(view->m_docMgr.GetMessageText(), expected) << id;
    }
    EXPECT_TRUE(boxes.empty());
    // Their items are what the running command makes of them: here only delete is enabled.
    auto enabled = [&](UINT id) {
        CCmdUI ui(id);
        EXPECT_NE(VCadFindAction(id), nullptr) << id;
        VCadUpdateAction(frame, &ui);
        return ui.m_bEnabled != 0;
    };
    EXPECT_TRUE(enabled(57632));
    for (UINT id : {57634u, 57635u, 57637u, 33024u, 33025u, 33028u}) EXPECT_FALSE(enabled(id)) << id;
    view->CmdQuit(-101);
    Flush();
    // Idle, the rows have nothing to act on and delete needs a selection.
    for (UINT id : {57632u, 33024u, 33025u}) EXPECT_FALSE(enabled(id)) << id;
    EXPECT_TRUE(enabled(33028));
}

// Saving over a drawing writes a new file and puts it in place: another name of the old file
// still reads the old drawing, and nothing but the drawing is left in its folder.
TEST_F(VCadEditTest, SaveReplacesTheFileInsteadOfWritingIntoIt)
{
    const QString folder = root.filePath("drawings");
    ASSERT_TRUE(QDir().mkpath(folder));
    AddLine(10, 10, 120, 80);
    VFileChooserHandler oldChooser = VSetFileChooserHandler([&](const VFileChooserRequest&, CString* out) {
        *out = Cp(folder + "/site.vcd");
        return 1;
    });
    frame->OnMenuCommand(33001);
    VSetFileChooserHandler(oldChooser);
    const QString path = folder + "/site.vcd";
    ASSERT_TRUE(QFile::exists(path));
    QFile before(path);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray oldBytes = before.readAll();
    before.close();
    const QString other = root.filePath("site-link.vcd");
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);

    AddLine(150, 20, 150, 150);
    frame->OnMenuCommand(33000);
    EXPECT_TRUE(boxes.empty());
    QFile linked(other);
    ASSERT_TRUE(linked.open(QIODevice::ReadOnly));
    EXPECT_EQ(linked.readAll(), oldBytes);
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_NE(after.readAll(), oldBytes);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"site.vcd"});

    VCadDoc reread;
    ASSERT_TRUE(reread.Read(Cp(path)));
    auto* grp = dynamic_cast<VGdbTbl*>(reread.GetPage(0)->cdb->GetData(0));
    ASSERT_NE(grp, nullptr);
    EXPECT_EQ(grp->GetDataNum(), 2);
}

// Deleting a calculation in the pane also takes it, and anything of it, out of the view's
// selection: the selection never points at a deleted record.
TEST_F(VCadEditTest, DeletedCalculationLeavesTheSelection)
{
    VGdbRec* work = AddWork(202, "T1", 1000000000);
    VGdbRec* line = AddLine(150, 20, 150, 150);
    view->m_docMgr.ResetCalcWorkList();
    VCBuff* sel = view->m_docMgr.GetSelBuff();
    sel->Add(line);
    sel->Add(static_cast<VGdbTbl*>(work)->GetData(0));
    sel->Add(work);
    Pane()->GetList()->SetSelect(0, -1);
    answer = IDOK;
    Pane()->DeleteCalcWork();
    ASSERT_EQ(frame->GetCalcWork()->GetNum(), 0);
    ASSERT_EQ(sel->GetNum(), 1);
    EXPECT_EQ(sel->Get(0), line);
    // A click elsewhere empties the selection without touching what went.
    Click(VPt{250, 180});
    EXPECT_EQ(sel->GetNum(), 0);
}

// A new drawing's current faces: a gradient record ready for two-colour mode at full gauge, and
// a plain hatch record.
TEST_F(VCadEditTest, NewDrawingStartsWithItsFaceRecords)
{
    const VCadPage* page = Page();
    EXPECT_EQ(page->curFaceType, 0);
    EXPECT_EQ(page->curFace.type, 10);
    EXPECT_EQ(page->curFace.style, 1);
    EXPECT_EQ(page->curFace.hatch, 1);
    EXPECT_EQ(page->curFace.color, 0);
    EXPECT_EQ(page->curFace.scale, 100);
    EXPECT_EQ(page->curFace.flags, 0);
    EXPECT_EQ(page->curHatch.type, 2);
    EXPECT_EQ(page->curHatch.scale, 0);
    frame->OnFrameCommand(33632);
    EXPECT_EQ(Page()->curFace.type, 11);
    EXPECT_EQ(Page()->curHatch.type, 3);
}

// The calculator commands show their window when hidden and hide it when shown, ticked while it
// shows; each keeps to its own calculator.
TEST_F(VCadEditTest, CalculatorCommandsToggleTheirWindows)
{
    VCmdCalcDoDialog* tools = frame->GetCalcDoDialog();
    ASSERT_NE(tools, nullptr);
    auto ticked = [&](UINT id) {
        CCmdUI ui(id);
        EXPECT_NE(VCadFindAction(id), nullptr);
        VCadUpdateAction(frame, &ui);
        EXPECT_TRUE(ui.m_bEnabled);
        return ui.m_nCheck;
    };
    EXPECT_EQ(ticked(33041), 0);
    frame->OnMenuCommand(33041);
    EXPECT_EQ(tools->IsShowWindow(1), 1);
    EXPECT_EQ(tools->IsShowWindow(2), 0);
    EXPECT_EQ(ticked(33041), 1);
    EXPECT_EQ(ticked(33042), 0);
    frame->OnMenuCommand(33042);
    EXPECT_EQ(tools->IsShowWindow(2), 1);
    frame->OnMenuCommand(33041);
    EXPECT_EQ(tools->IsShowWindow(1), 0);
    EXPECT_EQ(ticked(33041), 0);
    EXPECT_EQ(tools->IsShowWindow(2), 1);
}

namespace {

// The element records of a drawing's first group, as their boxes in order.
std::vector<VRect> LineBoxes(VCadDoc* doc)
{
    std::vector<VRect> boxes;
    auto* grp = dynamic_cast<VGdbTbl*>(doc->GetPage(doc->curPage)->cdb->GetData(0));
    for (int i = 0; grp && i < grp->GetDataNum(); ++i) {
        VRect r;
        if (!VCadDocGetRect(grp->GetData(i), &r, nullptr, nullptr)) continue;
        r.Sort();
        boxes.push_back(r);
    }
    return boxes;
}

} // namespace

// End to end with the mouse: a drawing opened through the menu loses a line to a click in delete
// mode, the menu's undo brings it back, and the drawing saved under a new name and opened again
// is the drawing that was opened.
TEST_F(VCadEditTest, DeleteByClickUndoSaveAsAndReopenGiveBackTheDrawing)
{
    const QString fixture = root.filePath("fixture.vcd");
    {
        VCadDoc* doc = frame->GetCadData();
        AddLine(10, 10, 120, 80);
        AddLine(150, 20, 150, 150);
        ASSERT_TRUE(doc->Write(Cp(fixture)));
        frame->CreateNewDocument();
    }
    CString chosen = Cp(fixture);
    VFileChooserHandler oldChooser = VSetFileChooserHandler([&](const VFileChooserRequest&, CString* out) {
        *out = chosen;
        return 1;
    });
    frame->OnMenuCommand(57601);
    VCadDoc* doc = frame->GetCadData();
    ASSERT_EQ(Q(doc->path), fixture);
    const std::vector<VRect> original = LineBoxes(doc);
    ASSERT_EQ(original.size(), 2u);

    frame->OnMenuCommand(33018);
    Click(VPt{65, 45});
    EXPECT_EQ(LineBoxes(doc).size(), 1u);
    EXPECT_EQ(doc->undo.GetJobTitle(doc->undo.GetNowIdx()), CString("削除"));
    frame->OnMenuCommand(33018);
    QAction* undo = frame->GetCommandAction(57643);
    ASSERT_NE(undo, nullptr);
    frame->UpdateCommandUI();
    ASSERT_TRUE(undo->isEnabled());
    undo->trigger();
    ASSERT_EQ(LineBoxes(doc).size(), 2u);

    chosen = Cp(root.filePath("copy.vcd"));
    frame->OnMenuCommand(33001);
    EXPECT_EQ(Q(doc->path), root.filePath("copy.vcd"));
    frame->OnMenuCommand(57601);
    VSetFileChooserHandler(oldChooser);
    EXPECT_TRUE(boxes.empty());
    VCadDoc* reopened = frame->GetCadData();
    ASSERT_NE(reopened, doc);
    const std::vector<VRect> back = LineBoxes(reopened);
    ASSERT_EQ(back.size(), original.size());
    for (size_t i = 0; i < back.size(); ++i) {
        EXPECT_NEAR(back[i].x1, original[i].x1, 1e-9) << i;
        EXPECT_NEAR(back[i].y1, original[i].y1, 1e-9) << i;
        EXPECT_NEAR(back[i].x2, original[i].x2, 1e-9) << i;
        EXPECT_NEAR(back[i].y2, original[i].y2, 1e-9) << i;
    }
}

// Undoing a move of the selected line repaints all of the grip squares, at both places: none of
// the old ones stays on the screen, and the new ones are whole, until a full redraw.
TEST_F(VCadEditTest, UndoOfAMoveLeavesNoPartOfTheOldGrips)
{
    VCadDoc* doc = frame->GetCadData();
    VGdbRec* line = AddLine(40, 40, 90, 40);
    view->Invalidate();
    Flush();
    Click(VPt{65, 40});
    ASSERT_EQ(view->m_docMgr.GetSelBuff()->GetNum(), 1);
    const auto fullRedraw = [this] {
        view->UpdataDrawDataBmp(1);
        view->Invalidate();
        Flush();
    };
    const auto greenNear = [this](const VPt& paper) {
        const QImage& img = view->GetScreenImage();
        const VPt c = paper * view->PCMat();
        int n = 0;
        for (int y = static_cast<int>(c.y) - 12; y <= static_cast<int>(c.y) + 12; ++y)
            for (int x = static_cast<int>(c.x) - 12; x <= static_cast<int>(c.x) + 12; ++x)
                if (img.rect().contains(x, y) && (img.pixel(x, y) & 0xFFFFFF) == 0x00FF00) ++n;
        return n;
    };
    fullRedraw();
    const int whole = greenNear(VPt{40, 40});
    ASSERT_GT(whole, 0) << "the selected line shows its grips";

    // Moved 30 up as the move command does: one undo job, both places repainted.
    VRect before, after;
    view->m_docMgr.GetSelBuff()->GetRect(&before);
    {
        VUndoJob job(&doc->undo, "移動");
        VMatrix t;
        t.Move(0, 30);
        VCExMove(line, nullptr, &t, nullptr);
    }
    view->m_docMgr.GetSelBuff()->GetRect(&after);
    view->m_docMgr.InvalidateEdit(before | after);
    Flush();
    view->GetScreenImage().save(VTestShotPath("VCadEdit_moved"));
    EXPECT_EQ(greenNear(VPt{40, 40}), 0) << "left of the grips before the move";
    EXPECT_EQ(greenNear(VPt{40, 70}), whole) << "the grips after the move, whole";
    fullRedraw();
    ASSERT_EQ(greenNear(VPt{40, 70}), whole);

    ASSERT_EQ(VCadEditUndo(frame, 0), 1);
    Flush();
    view->GetScreenImage().save(VTestShotPath("VCadEdit_undoMove"));
    EXPECT_EQ(greenNear(VPt{40, 70}), 0) << "left of the grips at the moved start";
    EXPECT_EQ(greenNear(VPt{90, 70}), 0) << "left of the grips at the moved end";
    EXPECT_EQ(greenNear(VPt{40, 40}), whole) << "the grips back with the line, whole";
}
