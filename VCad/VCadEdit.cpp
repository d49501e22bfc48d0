/*
 * Carries out edit and view commands on the frame's active view, its current page and the
 * document. A handler takes the state it needs from an EditState, then acts on the view's document
 * manager, toggles a setting or opens a dialog; the action record's arg and command tell shared
 * handlers what to work on. The rule functions read the same state to enable and tick the menu
 * item, so a changed condition in a handler usually needs the same change in its rule. Undo,
 * grouping and the per-command figure conditions take a frame or view directly and need no action
 * record.
 */
#include "VCadEdit.h"
#include "VCmdIds.h"

#include "VCadActions.h"

#include "CCmdUI.h"
#include "CPEJknWorkDlg.h"
#include "CadAttrDlg.h"
#include "ElmJknDlg.h"
#include "ListJknDlg.h"
#include "MainFrm.h"
#include "MainFrmAttr.h"
#include "MainFrmPanes.h"
#include "VBuffer.h"
#include "VCBuff.h"
#include "VCCdb.h"
#include "VCElmAttr.h"
#include "VCExClipBord.h"
#include "VCPack.h"
#include "VCadApp.h"
#include "VCadCalcGrp.h"
#include "VCadCalcWork.h"
#include "VCadCtxMenu.h"
#include "VCadDoc.h"
#include "VCadDocRect.h"
#include "VCadJkn.h"
#include "VCadOpsAttr.h"
#include "VCadPage.h"
#include "VCadPlot.h"
#include "VCadView.h"
#include "VCanvasEvent.h"
#include "VCmdCalcPrintElmJknWork.h"
#include "VCmdCalcPrintJkn.h"
#include "VCmdCalcPrintOut.h"
#include "VFilePath.h"
#include "VGdbAttr.h"
#include "VMessageBox.h"
#include "VSysEnv.h"
#include "VSysReg.h"
#include "VTextCodec.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <vector>

namespace {

// The groups (packs of type 333) the selected records belong to, each once.
std::vector<VCPack*> SelectedGroups(CVCadView* view)
{
    std::vector<VCPack*> packs;
    VCBuff* sel = view->m_docMgr.GetSelBuff();
    for (int i = 0; i < sel->GetNum(); ++i) {
        VGdbRec* rec = sel->Get(i);
        // A record can belong to several packs. The rec test in the loop condition passes over
        // null entries of the selection.
        for (int k = 0; rec && k < rec->GetPackNum(); ++k) {
            VCPack* pack = rec->GetPack(k);
            // Two selected records of one group must give one entry, because VCadUngroupSelection
            // deletes the slot of each entry.
            if (pack && pack->TypeNo() == 333 && std::find(packs.begin(), packs.end(), pack) == packs.end())
                packs.push_back(pack);
        }
    }
    return packs;
}

// Call this after the current attribute has been changed, since only the kind is passed on and not
// the value. A running command is told even while the attribute lock is set; the lock holds back
// just the change made through VCadOpsChgElmAttr.
void ApplyAttrKind(CVCadView* view, UINT kind)
{
    if (view->IsCmdBusy()) view->CmdViewMessage(-1, kind, 0, 0);
    if (!(*view->m_docMgr.GetLock() & VDOCMGR_LOCK_ATTR)) VCadOpsChgElmAttr(&view->m_docMgr, nullptr, kind);
}

void ResetLayout(CMainFrame* frame)
{
    // The second button, No, is the default, so pressing Enter at once leaves the layout as it is.
    if (VMessageBox(frame, "画面レイアウトを初期化します。よろしいですか。", "レイアウト初期化",
                    MB_YESNO | MB_ICONERROR | MB_DEFBUTTON2) != IDYES)
        return;
    VDOCMGR_EXEMSGID_LayoutDef layout;
    layout.file = VSysGetProgPath(3);
    VFileAddName(layout.file, "VCAD.FRM");
    // The message carries the address of a local variable, so it has to be handled before
    // OnCommand returns; layout.done is then read as its answer.
    frame->OnCommand(VDOCMGR_EXEMSGID_LoadFileLayout, reinterpret_cast<LPARAM>(&layout));
    // Without a program layout that loads, the reset still gives the layout of a first start.
    if (!layout.done) frame->ApplyDefaultLayout();
}

// The help context of a modal settings dialog while it is open.
class HelpScope {
public:
    HelpScope(CMainFrame* frame, UINT id) : m_frame(frame) { m_frame->SetHelpInProgress(id); }
    // Runs on every way out of the caller, the early return after a cancelled dialog included. It
    // sets 0 and not the id that was there before, so an inner scope would end the help context of
    // an outer one.
    ~HelpScope() { m_frame->SetHelpInProgress(0); }

private:
    CMainFrame* m_frame;
};

// Attribute tables replaced by a smaller file: current indexes beyond a table take its last one.
void ClampCurrentAttr(VCadPage* page)
{
    VGdbAttr* attr = page->attr.get();
    if (!attr) return;
    auto clamp = [](auto& value, int count) {
        // Only the upper end is limited, and an empty table changes nothing. With 8 pens left, an
        // index of 12 becomes 7 while 7 stays. The cast goes back to the field's own type, as the
        // fields passed in may differ in width.
        if (count > 0 && static_cast<int>(value) > count - 1)
            value = static_cast<std::decay_t<decltype(value)>>(count - 1);
    };
    VCElmAttr& a = page->curAttr;
    clamp(page->curLayerNo, attr->GetLayerNum());
    clamp(a.pen, attr->GetPenNum());
    clamp(a.dispNo, attr->GetDispNoNum());
    // The five colour indexes, those of the current face and hatch included, all point into the
    // one colour table; both arrow ends likewise share the arrow table.
    clamp(a.color, attr->GetColorNum());
    clamp(a.textColor, attr->GetColorNum());
    clamp(a.faceColor, attr->GetColorNum());
    clamp(page->curFace.color, attr->GetColorNum());
    clamp(page->curHatch.color, attr->GetColorNum());
    clamp(a.line, attr->GetLineNum());
    clamp(a.arrowS, attr->GetArrowNum());
    clamp(a.arrowE, attr->GetArrowNum());
    clamp(a.font, attr->GetFontNum());
}

void SetAttributes(CMainFrame* frame, CVCadView* view)
{
    VCadDoc* doc = frame->GetCadData();
    VCadPage* page = view->GetCurrentPage();
    if (!doc || !page || !page->attr || !page->cdb) return;
    CString path;
    VSysGetUserReg("ALVANECAD", "VFRAME", "OnSetVGdbAttr", &path);
    HelpScope help(frame, 33014);
    // Results 1 and 2 both repaint and store the path. Result 2 also drops the undo data and the
    // clipboard and fits the current indexes to the new tables. After any other result nothing is
    // repainted or stored.
    const int result = VCadSetVGdbAttrDialog(&path, page->attr.get(), page->cdb.get(), frame);
    if (result == 2) {
        // Steps recorded before the tables were replaced cannot be undone afterwards.
        doc->undo.Clear();
        // Copied records hold indexes into the old tables; a paste now converts the picture.
        VCExClearClipBord();
        ClampCurrentAttr(page);
    }
    if (result == 1 || result == 2) {
        if (frame->GetAttrParts()) frame->GetAttrParts()->OnResetPage();
        view->UpdataDrawDataBmp(1);
        view->Invalidate();
        VSysSetUserReg("ALVANECAD", "VFRAME", "OnSetVGdbAttr", path);
    }
}

// Switches the current face between types 10 and 11, takes the hatch type along, and reports the
// two changes as kinds 1126 and 1131, first to a running command and then, unless attributes are
// locked, to VCadOpsChgElmAttr2 in one call.
void TwoColourMode(CVCadView* view)
{
    VDocMgr& man = view->m_docMgr;
    VCElmFace* face = man.GetFAttr(-1);
    if (!view->GetCurrentPage() || !face) return;
    // A type that is neither of the two, say 0, becomes 10 on the first call and 11 on the next.
    face->type = face->type == 10 ? 11 : 10;
    // face->type is already the new value here. Going from 10 to 11 sets the hatch to 3 whatever
    // it was; going back to 10 turns a hatch of 3 into 2, and one of 2 into 3.
    if (VCElmFace* hatch = man.GetHAttr(-1)) hatch->type = (face->type == 11 || hatch->type == 2) ? 3 : 2;
    if (view->IsCmdBusy()) {
        view->CmdViewMessage(-1, 1126, 0, 0);
        view->CmdViewMessage(-1, 1131, 0, 0);
    }
    if (!(*man.GetLock() & VDOCMGR_LOCK_ATTR)) {
        const UINT kinds[2] = {1126, 1131};
        VCadOpsChgElmAttr2(&man, nullptr, 2, kinds);
    }
}

// Every calculation figure of the page follows changed conditions.
void RebuildFigures(CMainFrame* frame, CVCadView* view)
{
    // GetOpsList hands out a const reference while the rebuild takes a plain pointer, so the cast
    // passes the frame's own list and not a copy.
    VCmdChgCalcPrintJknVGdbRec(&view->m_docMgr, const_cast<VCadOpsList*>(&frame->GetOpsList(VCADFRAME_CMN)));
    view->UpdataDrawDataBmp(1);
    view->Invalidate();
}

void FigureConditions(CMainFrame* frame, CVCadView* view)
{
    VCadDoc* doc = frame->GetCadData();
    VCadPage* page = view->GetCurrentPage();
    if (!doc || !doc->elmJkn || !page) return;
    HelpScope help(frame, 33004);
    // The dialog is given the document's own conditions. Only an answer of 1 stores them for the
    // user and rebuilds the figures.
    if (VCmdCalcPrintElmJknDlg(doc->elmJkn.get(), page->attr.get(), frame) != 1) return;
    // The conditions are stored as one block of kBytes, so the byte layout of the object is also
    // the stored format.
    VSysSetUserReg("ALVANECAD", "VFRAME", "VCmdCalcPrintElmJkn3", doc->elmJkn.get(), VCmdCalcPrintElmJkn::kBytes);
    RebuildFigures(frame, view);
}

// Unlike the figure conditions these can be edited without a current page, the dialog then getting
// null attribute tables, and accepting them redraws nothing.
void ReportConditions(CMainFrame* frame, CVCadView* view)
{
    VCadDoc* doc = frame->GetCadData();
    VCadPage* page = view->GetCurrentPage();
    if (!doc || !doc->listJkn) return;
    HelpScope help(frame, 33048);
    if (VCmdCalcPrintListJknDlg(doc->listJkn.get(), page ? page->attr.get() : nullptr, frame) != 1) return;
    VSysSetUserReg("ALVANECAD", "VFRAME", "VCmdCalcPrintListJkn4", doc->listJkn.get(), VCmdCalcPrintListJkn::kBytes);
}

// Boxes of the records an undo step touches on the page's root, or full when a matrix is among
// them: a matrix moves everything drawn through it.
struct UndoDirty {
    // Records of another database, such as another page's, are passed over. With a null root
    // nothing counts as found.
    const VCCdb* root = nullptr;
    const VGdbAttr* attr = nullptr;
    const VMatrix* cp = nullptr;
    VRect box;
    bool hasBox = false;
    bool full = false;
    // Set even for a record that has no box, which keeps "nothing on this page was touched" apart
    // from "touched, but not measurable".
    bool found = false;

    // Adds to what earlier calls gathered, so walking the records before and after a step joins
    // the old and the new place of a moved element in one box.
    void Walk(const VBuffer& recs)
    {
        for (int i = 0; i < recs.GetNum() && !full; ++i) {
            // The buffer holds VUndoRec addresses as integers, so the pointer must first become
            // that type again; dynamic_cast then finds the VGdbRec and gives null for undo records
            // of another kind.
            auto* undoRec = reinterpret_cast<VUndoRec*>(static_cast<std::intptr_t>(recs.Get(i)));
            const auto* rec = dynamic_cast<const VGdbRec*>(undoRec);
            if (!rec || !root || rec->GetCdb() != root) continue;
            found = true;
            if (rec->GetID() == VGDBID_MAT) {
                // This ends the loop and turns a later Walk into a no-op, since the whole view is
                // repainted anyway.
                full = true;
                continue;
            }
            VRect r;
            if (!VCadDocGetRect(rec, &r, attr, cp)) continue;
            // The first rectangle is taken as it is, so the initial value of box never enters the
            // union.
            box = hasBox ? (box | r) : r;
            hasBox = true;
        }
    }
};

} // namespace

// The order is fixed: measure the touched records, run the step, measure again, then clean the
// selection and repaint. Without a view the lock test and all the view work drop out, but the step
// still runs and gives 1.
int VCadEditUndo(CMainFrame* frame, int redo)
{
    VCadDoc* doc = frame ? frame->GetCadData() : nullptr;
    CVCadView* view = frame ? frame->GetActiveView() : nullptr;
    if (!doc || (view && (*view->m_docMgr.GetLock() & VDOCMGR_LOCK_UNDO))) return 0;
    if (redo ? !doc->undo.IsRedo() : !doc->undo.IsUndo()) return 0;
    VCadPage* page = view ? view->GetCurrentPage() : nullptr;
    UndoDirty dirty;
    dirty.root = page ? page->cdb.get() : nullptr;
    dirty.attr = page ? page->attr.get() : nullptr;
    dirty.cp = view ? &view->CPMat() : nullptr;
    VBuffer before, after;
    if (redo)
        doc->undo.GetRedoBeforeDrawData(&before);
    else
        doc->undo.GetUndoBeforeDrawData(&before);
    // Has to come before the step, while elements it moves or removes are still at the place that
    // must be painted over.
    dirty.Walk(before);
    if (redo)
        doc->undo.ExecuteRedo(&after);
    else
        doc->undo.ExecuteUndo(&after);
    // Walked only after the step, when records it brought back are in the tree again.
    dirty.Walk(after);
    // A step may take a stored calculation away or bring one back: the list follows the page.
    frame->ReloadCalcWorks();
    if (!view) return 1;
    // Records the step took away leave the selection, and their selected flag goes with them so
    // that a later step bringing them back does not show them selected.
    VCBuff* sel = view->m_docMgr.GetSelBuff();
    // Counting down keeps the indexes still to be visited valid after a Del.
    for (int i = sel->GetNum() - 1; i >= 0; --i) {
        VGdbRec* r = sel->Get(i);
        if (r && r->IsOKRec()) continue;
        // Mode 3 takes the flag off, as in VCadEditPointTable. The record is used here after the
        // step removed it from the drawing, so this relies on removed records staying allocated.
        if (r) r->SetFlag(CVCadView::kSelFlag, 3);
        sel->Del(i);
    }
    frame->OnSelectionChanged();
    // Nothing on the current page was touched, so neither the picture nor the status display has
    // to follow.
    if (!dirty.found) return 1;
    // The partial repaint goes through the document manager, which is tied to the view here if it
    // has none yet.
    if (!view->m_docMgr.GetView()) view->m_docMgr.Init(view);
    if (dirty.full) {
        view->UpdataDrawDataBmp(1);
        view->Invalidate();
    } else if (dirty.hasBox) {
        view->m_docMgr.InvalidateEdit(dirty.box);
    }
    if (page) VCadDocSetDispArea(view, page);
    frame->UpdateStatusInfo();
    return 1;
}

// Needs a current page, whose attribute tables go to the dialog. The edited copy replaces the
// frame's list only on OK.
void VCadWorkFigureConditions(CMainFrame* frame, int cmdId)
{
    CVCadView* view = frame ? frame->GetActiveView() : nullptr;
    VCadPage* page = view ? view->GetCurrentPage() : nullptr;
    if (!page) return;
    HelpScope help(frame, 33035);
    const CString path = frame->GetCalcPrintElmJknWorkPath();
    VCmdCalcPrintElmJknWork* list = frame->GetCalcPrintElmJknWork();
    // The dialog edits a copy read back from the list's file, so Cancel leaves the frame's list.
    // When the file cannot be written the copy comes from memory, so the dialog never starts from
    // a stale file, and assignments confirmed with OK are kept even if they cannot be stored.
    VCmdCalcPrintElmJknWork copy(*list);
    if (list->Write(path)) copy.Read(path);
    CPEJknWorkDlg dlg(&copy, &frame->GetOpsList(VCADFRAME_CMN), page->attr.get(), cmdId, frame);
    if (dlg.DoModal() == IDOK) {
        // Written and then read back, so that the frame's list equals what the file holds. When
        // either half fails the copy is taken over from memory and the user is told; the figures
        // are rebuilt in both cases.
        if (!copy.Write(path) || !list->Read(path)) {
            *list = copy;
            VMessageBox(frame, "書き込みに失敗しました。", "計算図条件(計算ワーク別)", MB_OK | MB_ICONERROR);
        }
        RebuildFigures(frame, view);
    }
    // Done after Cancel as well; the pane is repainted only while its calculation list window is
    // open.
    if (CMainFramePanes* panes = frame->GetPaneParts())
        if (panes->IsCalcListWindow()) panes->GetCalcListDlg()->GetList()->viewport()->update();
}

void VCadSendFrameCommand(CMainFrame* frame, UINT id)
{
    // Id 0 stands for no command and is dropped.
    if (frame && id != 0) frame->OnMenuCommand(id);
}

// Dissolves whole groups: one selected member is enough to end the group for its unselected
// members too. Gives 0 when the selection belongs to no group.
int VCadUngroupSelection(CVCadView* view, int show)
{
    VCadPage* page = view ? view->GetCurrentPage() : nullptr;
    // The groups are gathered in full before the first one is deleted, because deleting changes
    // what the records report about their packs. Without a page the list stays empty, so the loop
    // below can use page unchecked.
    const std::vector<VCPack*> packs = page && page->cdb ? SelectedGroups(view) : std::vector<VCPack*>();
    for (VCPack* pack : packs) {
        // DelVCPack wants the slot number, which is taken before the pack is emptied.
        const int slot = pack->GetPackId();
        pack->CleraData();
        page->cdb->DelVCPack(slot);
    }
    if (show) {
        if (packs.empty())
            VMessageBox(view, "グループ解除に出来ませんでした。", "グループ解除", MB_OK | MB_ICONERROR);
        else
            VMessageBox(view, "グループ解除しました。", "グループ解除", MB_OK | MB_ICONINFORMATION);
    }
    return packs.empty() ? 0 : 1;
}

int VCadGroupSelection(CVCadView* view)
{
    VCadPage* page = view ? view->GetCurrentPage() : nullptr;
    if (!page || !page->cdb) return 0;
    // Earlier groups go first, so that a record ends up in a single group. This happens before the
    // count is checked, so calling with one selected record also dissolves its group.
    VCadUngroupSelection(view, 0);
    VCBuff* sel = view->m_docMgr.GetSelBuff();
    VCPack* pack = nullptr;
    // CreateVCPack answers with a slot number that GetVCPack turns into the pack. Fewer than two
    // selected records and a pack that cannot be had both leave null and end in the same message.
    if (sel->GetNum() > 1) pack = page->cdb->GetVCPack(page->cdb->CreateVCPack());
    if (!pack) {
        VMessageBox(view, "グループ化に出来ませんでした。", "グループ化", MB_OK | MB_ICONERROR);
        return 0;
    }
    // SelectedGroups looks for this type; a pack without it could not be ungrouped again.
    pack->SetTypeNo(333);
    for (int i = 0; i < sel->GetNum(); ++i)
        if (VGdbRec* rec = sel->Get(i)) pack->AddData(rec);
    VMessageBox(view, "グループ化しました。", "グループ化", MB_OK | MB_ICONINFORMATION);
    return 1;
}

namespace {

// What the edit handlers look at: the frame's active view (null without one) and its state.
struct EditState {
    // Members are initialised in the order they are declared below, not in the order of this list.
    // busy, sel, page and lock1 read view, and selNum reads sel, so moving a declaration up could
    // make it read an unset pointer.
    explicit EditState(const VCadActionCall& c)
        : frame(c.frame), view(c.frame ? c.frame->GetActiveView() : nullptr), busy(view && view->IsCmdBusy()),
          sel(view ? view->m_docMgr.GetSelBuff() : nullptr), selNum(sel ? sel->GetNum() : 0),
          page(view ? view->GetCurrentPage() : nullptr), doc(c.frame ? c.frame->GetCadData() : nullptr),
          lock1(view && (*view->m_docMgr.GetLock() & VDOCMGR_LOCK_UNDO))
    {
    }
    CMainFrame* frame;
    CVCadView* view;
    bool busy;
    VCBuff* sel;
    // Taken once at construction: it does not follow a selection that changes while the handler
    // runs, and is 0 without a view.
    int selNum;
    VCadPage* page;
    VCadDoc* doc;
    bool lock1;
};

// A switch of these commands shows its tick once it was first ticked.
int Tick(CCmdUI* ui, bool on)
{
    ui->SetCheck(on ? 1 : 0);
    return on ? 1 : 0;
}

int Enabled(CCmdUI* ui, bool on)
{
    // The 0 is a rule's answer for an item that is not ticked.
    ui->Enable(on ? TRUE : FALSE);
    return 0;
}

// The attribute change each element attribute flag is applied by.
UINT AttrFlagKind(int bit)
{
    // Expects a single flag. A flag without its own case is applied as kind 1113, and so would be
    // a combination of several.
    switch (bit) {
    case VCELMATTR_ALPHA: return 1127;
    case VCELMATTR_FRAME: return 1128;
    case VCELMATTR_BOLD: return 1114;
    default: return 1113;
    }
}

} // namespace

VCanvasEvent* VCadTopCommand(CVCadView* view)
{
    // The last entry is the top: with three events it is the one at index 2. A null view counts as
    // an empty stack.
    const int n = view ? view->GetCmdEventNum() : 0;
    return n > 0 ? view->GetCmdEvent(n - 1) : nullptr;
}

// The copy goes through CopySelection and not through button 15, because its result decides
// whether the deletion may follow. Button 14 is the same deletion that VCadEditClear runs.
void VCadEditCut(const VCadActionCall& a)
{
    const EditState c(a);
    // What could not be copied is not deleted.
    if (c.view && c.selNum > 0 && c.view->CopySelection()) c.view->ButtonMouseMoveRun(14);
}

void VCadEditCopy(const VCadActionCall& a)
{
    const EditState c(a);
    if (c.view && c.selNum > 0) c.view->ButtonMouseMoveRun(15);
}

void VCadEditClear(const VCadActionCall& a)
{
    const EditState c(a);
    if (c.view && c.selNum > 0) c.view->ButtonMouseMoveRun(14);
}

void VCadEditPaste(const VCadActionCall& a)
{
    const EditState c(a);
    if (c.view && c.view->IsClipboardPicture()) c.view->CmdRun(a.action->command, 0, 0, 0);
}

void VCadEditNothing(const VCadActionCall&) {}

// The drawing's pages; a running command prints its own sheets.
void VCadEditPrint(const VCadActionCall& a)
{
    const EditState c(a);
    if (!c.view) return;
    HelpScope help(c.frame, 33010);
    std::vector<VCadPage*> pages;
    for (int i = 0; c.doc && i < c.doc->GetPageNum(); ++i)
        if (VCadPage* p = c.doc->GetPage(i)) pages.push_back(p);
    if (pages.empty()) return;
    const int n = static_cast<int>(pages.size());
    // An index outside the list falls back to the first page: with three pages, both 3 and -1
    // become 0.
    const int current = c.doc->curPage >= 0 && c.doc->curPage < n ? c.doc->curPage : 0;
    VCadPlotOut(GetAppRegName(), n, pages.data(), current, c.frame);
}

void VCadEditRowMenu(const VCadActionCall& a)
{
    const EditState c(a);
    // The action's own id serves as the button number.
    if (c.view) c.view->ButtonMouseMoveRun(a.id);
}

void VCadEditNameStep(const VCadActionCall& a)
{
    const EditState c(a);
    if (!c.view) return;
    VCmdCalcJkn* calc = c.frame->GetCalcJkn();
    calc->ptNameStep = calc->ptNameStep == a.action->arg ? 0 : a.action->arg;
}

void VCadEditCalcFlag(const VCadActionCall& a)
{
    const EditState c(a);
    // Only bit 0 is flipped and the other flags are kept; VCadEditCalcFlagRule ticks on the same
    // bit.
    if (c.view) c.frame->GetCalcJkn()->flags ^= 1;
}

void VCadEditPointTable(const VCadActionCall& a)
{
    const EditState c(a);
    if (!c.view || !c.page || !c.page->cdb) return;
    if (VCBlk* blk = VCadGetZahyoBlk(VCadGetCalcGrp(c.page->cdb.get()))) {
        // A set flag 1 means the block is hidden. Mode 3 clears the flag and mode 1 sets it, so
        // this switches the display over.
        blk->SetFlag(1, blk->IsFlagOk(1) ? 3 : 1);
        c.view->UpdataDrawDataBmp(1);
        c.view->Invalidate();
    }
}

void VCadEditLockKey(const VCadActionCall& a)
{
    const EditState c(a);
    if (!c.view) return;
    const int vk = a.action->arg;
    if (c.view->IsLockKey(vk))
        c.view->UnLockKey(vk);
    else
        c.view->SetLockKey(vk);
}

void VCadEditClickMode(const VCadActionCall& a)
{
    const EditState c(a);
    if (!c.view) return;
    // The value has to lie in 0 to 255: it is narrowed here, while VCadEditClickModeRule compares
    // the record's value as it stands.
    const auto mode = static_cast<unsigned char>(a.action->arg);
    c.view->m_clickMode = c.view->m_clickMode == mode ? 0 : mode;
}

void VCadEditDeselect(const VCadActionCall& a)
{
    const EditState c(a);
    if (!c.view || c.lock1 || c.selNum == 0) return;
    VRect box;
    // Measured before ClearSelection, since afterwards the buffer no longer tells which area lost
    // its selection marks.
    const int has = VCadDocGetRect(c.sel, &box, c.page ? c.page->attr.get() : nullptr, nullptr);
    c.view->ClearSelection();
    if (has) c.view->m_docMgr.InvalidateEdit(box);
    c.frame->OnSelectionChanged();
}

void VCadEditStartIdle(const VCadActionCall& a)
{
    const EditState c(a);
    if (c.view && !c.busy) c.view->CmdRun(a.action->command, 0, 0, 0);
}

void VCadEditSearchFlag(const VCadActionCall& a)
{
    const EditState c(a);
    if (!c.view) return;
    VCadJkn* jkn = c.frame->GetCadJkn();
    const int bit = a.action->arg;
    // A record value of 0 drops all target bits at once. Any other value flips its bit: flags 5
    // with bit 4 give 1, and once more give 5.
    if (bit == 0)
        jkn->srchElmFlag = 0;
    else
        jkn->srchElmFlag = static_cast<BYTE>(jkn->srchElmFlag ^ bit);
}

void VCadEditLayout(const VCadActionCall& a)
{
    const EditState c(a);
    if (c.view && !c.busy) ResetLayout(c.frame);
}

void VCadEditFigures(const VCadActionCall& a)
{
    const EditState c(a);
    if (c.view) FigureConditions(c.frame, c.view);
}

void VCadEditWorkFigures(const VCadActionCall& a)
{
    const EditState c(a);
    if (c.view) VCadWorkFigureConditions(c.frame, 0);
}

void VCadEditReports(const VCadActionCall& a)
{
    const EditState c(a);
    if (c.view) ReportConditions(c.frame, c.view);
}

void VCadEditAttributes(const VCadActionCall& a)
{
    const EditState c(a);
    // Also refused while undo.IsBegin() holds, because SetAttributes may clear the undo data.
    // VCadEditAttributesRule makes the same test.
    if (c.view && !c.busy && c.doc && !c.doc->undo.IsBegin() && !c.lock1) SetAttributes(c.frame, c.view);
}

void VCadEditFaceType(const VCadActionCall& a)
{
    const EditState c(a);
    if (!c.view || !c.page) return;
    c.view->m_docMgr.SetNowFaceType(a.action->arg);
    ApplyAttrKind(c.view, 1126);
}

void VCadEditAttrFlag(const VCadActionCall& a)
{
    const EditState c(a);
    VCElmAttr* attr = c.view ? c.view->m_docMgr.GetEAttr(-1) : nullptr;
    if (!attr) return;
    // Flips the flag in the view's current attribute itself. It must come before ApplyAttrKind,
    // which passes on no value.
    attr->flags = static_cast<BYTE>(attr->flags ^ a.action->arg);
    ApplyAttrKind(c.view, AttrFlagKind(a.action->arg));
}

void VCadEditTwoColour(const VCadActionCall& a)
{
    const EditState c(a);
    if (c.view) TwoColourMode(c.view);
}

void VCadEditCalcTools(const VCadActionCall& a)
{
    const EditState c(a);
    VCmdCalcDoDialog* tools = c.view ? c.frame->GetCalcDoDialog() : nullptr;
    if (!tools) return;
    const auto which = static_cast<BYTE>(a.action->arg);
    tools->ShowWindow(which, tools->IsShowWindow(which) ? 0 : 1);
}

void VCadEditGroup(const VCadActionCall& a)
{
    const EditState c(a);
    if (c.view) VCadGroupSelection(c.view);
}

void VCadEditUngroup(const VCadActionCall& a)
{
    const EditState c(a);
    if (c.view) VCadUngroupSelection(c.view, 1);
}

// Without a frame or a view EditState gives a count of 0, so the item is disabled without a test
// of its own.
int VCadEditSelectionRule(const VCadActionCall& a, CCmdUI* ui) { return Enabled(ui, EditState(a).selNum > 0); }

int VCadEditPasteRule(const VCadActionCall& a, CCmdUI* ui)
{
    const EditState c(a);
    // A view is only ever found through a frame, so c.frame can be used once c.view has been
    // tested.
    return Enabled(ui, c.view && c.view->IsClipboardPicture() && c.frame->IsPlugInCommand(a.action->command));
}

int VCadEditViewRule(const VCadActionCall& a, CCmdUI* ui) { return Enabled(ui, EditState(a).view != nullptr); }

int VCadEditNameStepRule(const VCadActionCall& a, CCmdUI* ui)
{
    const VCmdCalcJkn* calc = a.frame ? a.frame->GetCalcJkn() : nullptr;
    // Stays enabled without a frame too; only the tick then goes off.
    ui->Enable(TRUE);
    return Tick(ui, calc && calc->ptNameStep == a.action->arg);
}

int VCadEditCalcFlagRule(const VCadActionCall& a, CCmdUI* ui)
{
    const VCmdCalcJkn* calc = a.frame ? a.frame->GetCalcJkn() : nullptr;
    ui->Enable(TRUE);
    return Tick(ui, calc && (calc->flags & 1));
}

int VCadEditPointTableRule(const VCadActionCall& a, CCmdUI* ui)
{
    const EditState c(a);
    ui->Enable(c.doc != nullptr);
    VCBlk* blk = c.page && c.page->cdb ? VCadGetZahyoBlk(VCadGetCalcGrp(c.page->cdb.get())) : nullptr;
    // Ticked while the block is shown, which is while flag 1 is clear. A page without the block
    // gives no tick.
    return Tick(ui, blk && !blk->IsFlagOk(1));
}

int VCadEditLockKeyRule(const VCadActionCall& a, CCmdUI* ui)
{
    const EditState c(a);
    ui->Enable(c.view != nullptr);
    return Tick(ui, c.view && c.view->IsLockKey(a.action->arg));
}

int VCadEditClickModeRule(const VCadActionCall& a, CCmdUI* ui)
{
    const EditState c(a);
    ui->Enable(c.view != nullptr);
    return Tick(ui, c.view && c.view->m_clickMode == a.action->arg);
}

int VCadEditDeselectRule(const VCadActionCall& a, CCmdUI* ui)
{
    const EditState c(a);
    // With a view that is not locked, only one case disables this: nothing selected while a
    // command runs and undo.IsBegin() holds. With nothing selected and no command running it is
    // enabled, and VCadEditDeselect then returns without doing anything.
    return Enabled(ui, c.view && !c.lock1 && (c.selNum > 0 || !c.busy || !(c.doc && c.doc->undo.IsBegin())));
}

int VCadEditIdleCommandRule(const VCadActionCall& a, CCmdUI* ui)
{
    const EditState c(a);
    return Enabled(ui, c.view && !c.busy && c.frame->IsPlugInCommand(a.action->command));
}

int VCadEditSearchRule(const VCadActionCall& a, CCmdUI* ui)
{
    const VCadJkn* jkn = a.frame ? a.frame->GetCadJkn() : nullptr;
    const int bit = a.action->arg;
    ui->Enable(TRUE);
    // For the record with value 0 the tick means that no target bit is set.
    return Tick(ui, jkn && (bit == 0 ? jkn->srchElmFlag == 0 : (jkn->srchElmFlag & bit) != 0));
}

// Enabled without a view as well, since nothing counts as running then.
int VCadEditNotBusyRule(const VCadActionCall& a, CCmdUI* ui) { return Enabled(ui, !EditState(a).busy); }

int VCadEditAttributesRule(const VCadActionCall& a, CCmdUI* ui)
{
    const EditState c(a);
    return Enabled(ui, c.view && !c.busy && c.doc && !c.doc->undo.IsBegin() && !c.lock1);
}

int VCadEditFaceTypeRule(const VCadActionCall& a, CCmdUI* ui)
{
    const EditState c(a);
    ui->Enable(TRUE);
    // A page implies a view, so testing c.page covers the use of c.view.
    return Tick(ui, c.page && c.view->m_docMgr.GetNowFaceType() == a.action->arg);
}

int VCadEditAttrFlagRule(const VCadActionCall& a, CCmdUI* ui)
{
    const EditState c(a);
    const VCElmAttr* attr = c.view ? c.view->m_docMgr.GetEAttr(-1) : nullptr;
    ui->Enable(TRUE);
    return Tick(ui, attr && (attr->flags & a.action->arg));
}

int VCadEditTwoColourRule(const VCadActionCall& a, CCmdUI* ui)
{
    const EditState c(a);
    const VCElmFace* face = c.view ? c.view->m_docMgr.GetFAttr(-1) : nullptr;
    ui->Enable(TRUE);
    return Tick(ui, face && face->type == 11);
}

int VCadEditCalcToolsRule(const VCadActionCall& a, CCmdUI* ui)
{
    VCmdCalcDoDialog* tools = a.frame ? a.frame->GetCalcDoDialog() : nullptr;
    ui->Enable(TRUE);
    return Tick(ui, tools && tools->IsShowWindow(static_cast<BYTE>(a.action->arg)));
}

// Two records are the fewest VCadGroupSelection makes a group of.
int VCadEditGroupRule(const VCadActionCall& a, CCmdUI* ui) { return Enabled(ui, EditState(a).selNum > 1); }

int VCadEditUngroupRule(const VCadActionCall& a, CCmdUI* ui)
{
    const EditState c(a);
    // Goes through the packs of the whole selection each time the rule is asked, so its cost grows
    // with the selection.
    return Enabled(ui, c.view && !SelectedGroups(c.view).empty());
}
