#include "VCadEdit.h"
#include "VCmdIds.h"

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

constexpr int kVkShift = 16;
constexpr int kVkControl = 17;
constexpr int kVkInsert = 45;

VCanvasEvent* TopCommand(CVCadView* view)
{
    const int n = view ? view->GetCmdEventNum() : 0;
    return n > 0 ? view->GetCmdEvent(n - 1) : nullptr;
}

bool IsForwarded(UINT id)
{
    switch (id) {
    case VCMD_EDIT_CUT:
    case VCMD_EDIT_COPY:
    case VCMD_EDIT_PASTE:
    case VCMD_EDIT_CLEAR:
    case VCMD_ROW_DELETE:
    case VCMD_ROW_INSERT:
    case VCMD_ROW_MENU:
    // SIMA import and save: a running command (the coordinate list) decides what they do.
    case VCMD_FILE_SIMA_IMPORT:
    case VCMD_FILE_SIMA_SAVE: return true;
    default: return false;
    }
}

// The groups (packs of type 333) the selected records belong to, each once.
std::vector<VCPack*> SelectedGroups(CVCadView* view)
{
    std::vector<VCPack*> packs;
    VCBuff* sel = view->m_docMgr.GetSelBuff();
    for (int i = 0; i < sel->GetNum(); ++i) {
        VGdbRec* rec = sel->Get(i);
        for (int k = 0; rec && k < rec->GetPackNum(); ++k) {
            VCPack* pack = rec->GetPack(k);
            if (pack && pack->TypeNo() == 333 && std::find(packs.begin(), packs.end(), pack) == packs.end())
                packs.push_back(pack);
        }
    }
    return packs;
}

void ApplyAttrKind(CVCadView* view, UINT kind)
{
    if (view->IsCmdBusy()) view->CmdViewMessage(-1, kind, 0, 0);
    if (!(*view->m_docMgr.GetLock() & VDOCMGR_LOCK_ATTR)) VCadOpsChgElmAttr(&view->m_docMgr, nullptr, kind);
}

void ResetLayout(CMainFrame* frame)
{
    if (VMessageBox(frame, "画面レイアウトを初期化します。よろしいですか。", "レイアウト初期化",
                    MB_YESNO | MB_ICONERROR | MB_DEFBUTTON2) != IDYES)
        return;
    // A layout that does not load leaves the frame as it is.
    VDOCMGR_EXEMSGID_LayoutDef layout;
    layout.file = VSysGetProgPath(3);
    VFileAddName(layout.file, "VCAD.FRM");
    frame->OnCommand(VDOCMGR_EXEMSGID_LoadFileLayout, reinterpret_cast<LPARAM>(&layout));
}

// The help context of a modal settings dialog while it is open.
class HelpScope {
public:
    HelpScope(CMainFrame* frame, UINT id) : m_frame(frame) { m_frame->SetHelpInProgress(id); }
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
        if (count > 0 && static_cast<int>(value) > count - 1)
            value = static_cast<std::decay_t<decltype(value)>>(count - 1);
    };
    VCElmAttr& a = page->curAttr;
    clamp(page->curLayerNo, attr->GetLayerNum());
    clamp(a.pen, attr->GetPenNum());
    clamp(a.dispNo, attr->GetDispNoNum());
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
    const int result = VCadSetVGdbAttrDialog(&path, page->attr.get(), page->cdb.get(), frame);
    if (result == 2) {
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

void TwoColourMode(CVCadView* view)
{
    VDocMgr& man = view->m_docMgr;
    VCElmFace* face = man.GetFAttr(-1);
    if (!view->GetCurrentPage() || !face) return;
    face->type = face->type == 10 ? 11 : 10;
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
    if (VCmdCalcPrintElmJknDlg(doc->elmJkn.get(), page->attr.get(), frame) != 1) return;
    VSysSetUserReg("ALVANECAD", "VFRAME", "VCmdCalcPrintElmJkn3", doc->elmJkn.get(), VCmdCalcPrintElmJkn::kBytes);
    RebuildFigures(frame, view);
}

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
    const VCCdb* root = nullptr;
    const VGdbAttr* attr = nullptr;
    const VMatrix* cp = nullptr;
    VRect box;
    bool hasBox = false;
    bool full = false;
    bool found = false;

    void Walk(const VBuffer& recs)
    {
        for (int i = 0; i < recs.GetNum() && !full; ++i) {
            auto* undoRec = reinterpret_cast<VUndoRec*>(static_cast<std::intptr_t>(recs.Get(i)));
            const auto* rec = dynamic_cast<const VGdbRec*>(undoRec);
            if (!rec || !root || rec->GetCdb() != root) continue;
            found = true;
            if (rec->GetID() == VGDBID_MAT) {
                full = true;
                continue;
            }
            VRect r;
            if (!VCadDocGetRect(rec, &r, attr, cp)) continue;
            box = hasBox ? (box | r) : r;
            hasBox = true;
        }
    }
};

} // namespace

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
    for (int i = sel->GetNum() - 1; i >= 0; --i) {
        VGdbRec* r = sel->Get(i);
        if (r && r->IsOKRec()) continue;
        if (r) r->SetFlag(CVCadView::kSelFlag, 3);
        sel->Del(i);
    }
    frame->OnSelectionChanged();
    if (!dirty.found) return 1;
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
        if (!copy.Write(path) || !list->Read(path)) {
            *list = copy;
            VMessageBox(frame, "書き込みに失敗しました。", "計算図条件(計算ワーク別)", MB_OK | MB_ICONERROR);
        }
        RebuildFigures(frame, view);
    }
    if (CMainFramePanes* panes = frame->GetPaneParts())
        if (panes->IsCalcListWindow()) panes->GetCalcListDlg()->GetList()->viewport()->update();
}

void VCadSendFrameCommand(CMainFrame* frame, UINT id)
{
    if (frame && id != 0) frame->OnMenuCommand(id);
}

int VCadUngroupSelection(CVCadView* view, int show)
{
    VCadPage* page = view ? view->GetCurrentPage() : nullptr;
    const std::vector<VCPack*> packs = page && page->cdb ? SelectedGroups(view) : std::vector<VCPack*>();
    for (VCPack* pack : packs) {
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
    VCadUngroupSelection(view, 0);
    VCBuff* sel = view->m_docMgr.GetSelBuff();
    VCPack* pack = nullptr;
    if (sel->GetNum() > 1) pack = page->cdb->GetVCPack(page->cdb->CreateVCPack());
    if (!pack) {
        VMessageBox(view, "グループ化に出来ませんでした。", "グループ化", MB_OK | MB_ICONERROR);
        return 0;
    }
    pack->SetTypeNo(333);
    for (int i = 0; i < sel->GetNum(); ++i)
        if (VGdbRec* rec = sel->Get(i)) pack->AddData(rec);
    VMessageBox(view, "グループ化しました。", "グループ化", MB_OK | MB_ICONINFORMATION);
    return 1;
}

namespace {

// What every edit command's handler is given: the command, the frame and its active view, and the
// state the handlers test.
struct EditCall {
    UINT id;
    CMainFrame* frame;
    CVCadView* view;
    bool busy;
    VCBuff* sel;
    bool hasSel;
    VCadPage* page;
};

void EditCut(const EditCall& c)
{
    // What could not be copied is not deleted.
    if (c.hasSel && c.view->CopySelection()) c.view->ButtonMouseMoveRun(14);
}

void EditCopy(const EditCall& c)
{
    if (c.hasSel) c.view->ButtonMouseMoveRun(15);
}

void EditClear(const EditCall& c)
{
    if (c.hasSel) c.view->ButtonMouseMoveRun(14);
}

void EditPaste(const EditCall& c)
{
    if (c.view->IsClipboardPicture()) c.view->CmdRun(VCMD_EDIT_PASTECMD, 0, 0, 0);
}

void Nothing(const EditCall&) {}

// The drawing's pages; a running command prints its own sheets.
void PrintPages(const EditCall& c)
{
    HelpScope help(c.frame, 33010);
    VCadDoc* doc = c.frame->GetCadData();
    std::vector<VCadPage*> pages;
    for (int i = 0; doc && i < doc->GetPageNum(); ++i)
        if (VCadPage* p = doc->GetPage(i)) pages.push_back(p);
    if (pages.empty()) return;
    const int n = static_cast<int>(pages.size());
    const int current = doc->curPage >= 0 && doc->curPage < n ? doc->curPage : 0;
    VCadPlotOut(GetAppRegName(), n, pages.data(), current, c.frame);
}

void RowMenu(const EditCall& c) { c.view->ButtonMouseMoveRun(VCMD_ROW_MENU); }

void NameStepUp(const EditCall& c)
{
    VCmdCalcJkn* calc = c.frame->GetCalcJkn();
    calc->ptNameStep = calc->ptNameStep == 1 ? 0 : 1;
}

void NameStepDown(const EditCall& c)
{
    VCmdCalcJkn* calc = c.frame->GetCalcJkn();
    calc->ptNameStep = calc->ptNameStep == -1 ? 0 : -1;
}

void CalcFlag(const EditCall& c) { c.frame->GetCalcJkn()->flags ^= 1; }

void PointTableShown(const EditCall& c)
{
    if (!c.page || !c.page->cdb) return;
    if (VCBlk* blk = VCadGetZahyoBlk(VCadGetCalcGrp(c.page->cdb.get()))) {
        blk->SetFlag(1, blk->IsFlagOk(1) ? 3 : 1);
        c.view->UpdataDrawDataBmp(1);
        c.view->Invalidate();
    }
}

void LockKey(const EditCall& c)
{
    const int vk = c.id == 33015 ? kVkShift : c.id == 33016 ? kVkControl : kVkInsert;
    if (c.view->IsLockKey(vk))
        c.view->UnLockKey(vk);
    else
        c.view->SetLockKey(vk);
}

void ClickMode(const EditCall& c)
{
    const unsigned char mode = static_cast<unsigned char>(c.id - 33017);
    c.view->m_clickMode = c.view->m_clickMode == mode ? 0 : mode;
}

void Deselect(const EditCall& c)
{
    if (*c.view->m_docMgr.GetLock() & VDOCMGR_LOCK_UNDO) return;
    if (!c.hasSel) return;
    VRect box;
    const int has = VCadDocGetRect(c.sel, &box, c.page ? c.page->attr.get() : nullptr, nullptr);
    c.view->ClearSelection();
    if (has) c.view->m_docMgr.InvalidateEdit(box);
    c.frame->OnSelectionChanged();
}

void RunCommand20028(const EditCall& c)
{
    if (!c.busy) c.view->CmdRun(20028, 0, 0, 0);
}

void SearchFlag(const EditCall& c)
{
    VCadJkn* jkn = c.frame->GetCadJkn();
    if (c.id == 33070)
        jkn->srchElmFlag = 0;
    else
        jkn->srchElmFlag ^= c.id == 33071 ? 1 : c.id == 33072 ? 2 : 4;
}

void Layout(const EditCall& c)
{
    if (!c.busy) ResetLayout(c.frame);
}

void Figures(const EditCall& c) { FigureConditions(c.frame, c.view); }
void WorkFigures(const EditCall& c) { VCadWorkFigureConditions(c.frame, 0); }
void Reports(const EditCall& c) { ReportConditions(c.frame, c.view); }

void Attributes(const EditCall& c)
{
    if (!c.busy && c.frame->GetCadData() && !c.frame->GetCadData()->undo.IsBegin() &&
        !(*c.view->m_docMgr.GetLock() & VDOCMGR_LOCK_UNDO))
        SetAttributes(c.frame, c.view);
}

void FaceType(const EditCall& c)
{
    const UINT id = c.id;
    const int type = id == 33621 ? 0 : id == 33623 ? 1 : id == 33622 ? 2 : id == 33625 ? 3 : 4;
    if (!c.page) return;
    c.view->m_docMgr.SetNowFaceType(type);
    ApplyAttrKind(c.view, 1126);
}

void AttrFlag(const EditCall& c)
{
    VCElmAttr* attr = c.view->m_docMgr.GetEAttr(-1);
    if (!attr) return;
    const UINT id = c.id;
    const BYTE bit = id == 33626   ? VCELMATTR_ALPHA
                     : id == 33627 ? VCELMATTR_FRAME
                     : id == 33646 ? VCELMATTR_BOLD
                                   : VCELMATTR_ITALIC;
    const UINT kind = id == 33626 ? 1127 : id == 33627 ? 1128 : id == 33646 ? 1114 : 1113;
    attr->flags = static_cast<BYTE>(attr->flags ^ bit);
    ApplyAttrKind(c.view, kind);
}

void TwoColour(const EditCall& c) { TwoColourMode(c.view); }

void CalcTools(const EditCall& c)
{
    if (VCmdCalcDoDialog* tools = c.frame->GetCalcDoDialog()) {
        const BYTE which = c.id == 33041 ? 1 : 2;
        tools->ShowWindow(which, tools->IsShowWindow(which) ? 0 : 1);
    }
}

void Group(const EditCall& c) { VCadGroupSelection(c.view); }
void Ungroup(const EditCall& c) { VCadUngroupSelection(c.view, 1); }

struct EditHandler {
    UINT id;
    void (*run)(const EditCall&);
};

// The edit commands and what each does; a command not listed is not an edit command.
const EditHandler kEditHandlers[] = {
    {VCMD_EDIT_CUT, EditCut},
    {VCMD_EDIT_COPY, EditCopy},
    {VCMD_EDIT_CLEAR, EditClear},
    {VCMD_EDIT_PASTE, EditPaste},
    {VCMD_ROW_DELETE, Nothing},
    {VCMD_ROW_INSERT, Nothing},
    {57607, PrintPages},
    {VCMD_ROW_MENU, RowMenu},
    {33011, NameStepUp},
    {33012, NameStepDown},
    {33013, CalcFlag},
    {33040, PointTableShown},
    {33015, LockKey},
    {33016, LockKey},
    {33017, LockKey},
    {33018, ClickMode},
    {33019, ClickMode},
    {33020, ClickMode},
    {33021, Deselect},
    {33060, RunCommand20028},
    {33070, SearchFlag},
    {33071, SearchFlag},
    {33072, SearchFlag},
    {33073, SearchFlag},
    {33049, Layout},
    {33004, Figures},
    {33035, WorkFigures},
    {33048, Reports},
    {33014, Attributes},
    {33621, FaceType},
    {33622, FaceType},
    {33623, FaceType},
    {33624, FaceType},
    {33625, FaceType},
    {33626, AttrFlag},
    {33627, AttrFlag},
    {33646, AttrFlag},
    {33647, AttrFlag},
    {33632, TwoColour},
    {33041, CalcTools},
    {33042, CalcTools},
    {33660, Group},
    {33661, Ungroup},
};

} // namespace

int VCadEditCommand(CMainFrame* frame, UINT id)
{
    CVCadView* view = frame ? frame->GetActiveView() : nullptr;
    if (!view) return 0;
    const bool busy = view->IsCmdBusy() != 0;
    VCBuff* sel = view->m_docMgr.GetSelBuff();
    const bool hasSel = sel->GetNum() > 0;
    if ((IsForwarded(id) || id == 57607) && busy) {
        if (VCanvasEvent* top = TopCommand(view)) top->OnViewCommand(id);
        return 1;
    }
    const auto handler = std::find_if(std::begin(kEditHandlers), std::end(kEditHandlers),
                                      [id](const EditHandler& h) { return h.id == id; });
    if (handler == std::end(kEditHandlers)) return 0;
    handler->run(EditCall{id, frame, view, busy, sel, hasSel, view->GetCurrentPage()});
    return 1;
}

int VCadEditUpdateCommand(CMainFrame* frame, CCmdUI* ui)
{
    CVCadView* view = frame ? frame->GetActiveView() : nullptr;
    if (!ui) return 0;
    const UINT id = ui->m_nID;
    const bool busy = view && view->IsCmdBusy();
    const bool idle = view && !busy;
    const int selNum = view ? view->m_docMgr.GetSelBuff()->GetNum() : 0;
    const bool lock1 = view && (*view->m_docMgr.GetLock() & VDOCMGR_LOCK_UNDO);
    VCadDoc* doc = frame ? frame->GetCadData() : nullptr;
    if (IsForwarded(id) && busy) {
        ui->Enable(FALSE);
        if (VCanvasEvent* top = TopCommand(view)) top->OnUpdateViewCommand(ui);
        return 1;
    }
    VCadJkn* jkn = frame ? frame->GetCadJkn() : nullptr;
    VCmdCalcJkn* calc = frame ? frame->GetCalcJkn() : nullptr;
    auto tick = [ui](bool on) { ui->SetCheck(on ? 1 : 0); };
    switch (id) {
    case VCMD_EDIT_CUT:
    case VCMD_EDIT_COPY: ui->Enable(selNum > 0); return 1;
    case VCMD_EDIT_CLEAR: ui->Enable(selNum > 0); return 1;
    case VCMD_EDIT_PASTE:
        ui->Enable(view && view->IsClipboardPicture() && frame->IsPlugInCommand(VCMD_EDIT_PASTECMD));
        return 1;
    case 57607:
        // The print command says that printing is not there yet, or a command prints its sheets.
        ui->Enable(TRUE);
        return 1;
    case VCMD_ROW_DELETE:
    case VCMD_ROW_INSERT: ui->Enable(FALSE); return 1;
    case VCMD_ROW_MENU: ui->Enable(view != nullptr); return 1;
    case 33011:
        ui->Enable(TRUE);
        tick(calc && calc->ptNameStep == 1);
        return 1;
    case 33012:
        ui->Enable(TRUE);
        tick(calc && calc->ptNameStep == -1);
        return 1;
    case 33013:
        ui->Enable(TRUE);
        tick(calc && (calc->flags & 1));
        return 1;
    case 33040: {
        ui->Enable(doc != nullptr);
        VCadPage* page = view ? view->GetCurrentPage() : nullptr;
        VCBlk* blk = page && page->cdb ? VCadGetZahyoBlk(VCadGetCalcGrp(page->cdb.get())) : nullptr;
        tick(blk && !blk->IsFlagOk(1));
        return 1;
    }
    case 33015:
    case 33016:
    case 33017: {
        const int vk = id == 33015 ? kVkShift : id == 33016 ? kVkControl : kVkInsert;
        ui->Enable(view != nullptr);
        tick(view && view->IsLockKey(vk));
        return 1;
    }
    case 33018:
    case 33019:
    case 33020:
        ui->Enable(view != nullptr);
        tick(view && view->m_clickMode == id - 33017);
        return 1;
    case 33021: ui->Enable(view && !lock1 && (selNum > 0 || !busy || !(doc && doc->undo.IsBegin()))); return 1;
    case 33060: ui->Enable(idle && frame->IsPlugInCommand(20028)); return 1;
    case 57600:
    case 57601: ui->Enable(idle); return 1;
    case 33070:
        ui->Enable(TRUE);
        tick(jkn && jkn->srchElmFlag == 0);
        return 1;
    case 33071:
        ui->Enable(TRUE);
        tick(jkn && (jkn->srchElmFlag & 1));
        return 1;
    case 33072:
        ui->Enable(TRUE);
        tick(jkn && (jkn->srchElmFlag & 2));
        return 1;
    case 33073:
        ui->Enable(TRUE);
        tick(jkn && (jkn->srchElmFlag & 4));
        return 1;
    case 33049: ui->Enable(!busy); return 1;
    case 33004:
    case 33035:
    case 33048: ui->Enable(TRUE); return 1;
    case 33014: ui->Enable(idle && doc && !doc->undo.IsBegin() && !lock1); return 1;
    case 33621:
    case 33623:
    case 33622:
    case 33625:
    case 33624: {
        const int type = id == 33621 ? 0 : id == 33623 ? 1 : id == 33622 ? 2 : id == 33625 ? 3 : 4;
        ui->Enable(TRUE);
        tick(view && view->GetCurrentPage() && view->m_docMgr.GetNowFaceType() == type);
        return 1;
    }
    case 33626:
    case 33627:
    case 33646:
    case 33647: {
        const BYTE bit = id == 33626   ? VCELMATTR_ALPHA
                         : id == 33627 ? VCELMATTR_FRAME
                         : id == 33646 ? VCELMATTR_BOLD
                                       : VCELMATTR_ITALIC;
        VCElmAttr* attr = view ? view->m_docMgr.GetEAttr(-1) : nullptr;
        ui->Enable(TRUE);
        tick(attr && (attr->flags & bit));
        return 1;
    }
    case 33632: {
        VCElmFace* face = view ? view->m_docMgr.GetFAttr(-1) : nullptr;
        ui->Enable(TRUE);
        tick(face && face->type == 11);
        return 1;
    }
    case 33041:
    case 33042: {
        VCmdCalcDoDialog* tools = frame ? frame->GetCalcDoDialog() : nullptr;
        ui->Enable(TRUE);
        tick(tools && tools->IsShowWindow(id == 33041 ? 1 : 2));
        return 1;
    }
    case 33660: ui->Enable(selNum > 1); return 1;
    case 33661: ui->Enable(view && !SelectedGroups(view).empty()); return 1;
    default: return 0;
    }
}
