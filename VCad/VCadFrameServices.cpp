#include "VCadFrameServices.h"

#include "MainFrm.h"
#include "VCadStatusPrompt.h"
#include "VCadView.h"

#include "VCadDoc.h"
#include "VCadPage.h"
#include "VCmdCalcPrintJkn.h"
#include "VFilePath.h"
#include "VSaveFile.h"
#include "VSysEnv.h"
#include "VTextCodec.h"

#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QStatusBar>
#include <QStyle>

#include <algorithm>
#include <memory>

// ---------------------------------------------------------------- the view's manager

int CVCadFrameDocMgr::Send(UINT code, LPARAM arg)
{
    if (!m_serviceFrame) return 0;
    return m_serviceFrame->OnCommand(code, arg) ? 1 : 0;
}

VCadJkn* CVCadFrameDocMgr::GetCadJkn()
{
    VCadJkn* jkn = nullptr;
    if (Send(VDOCMGR_EXEMSGID_GetCadJkn, reinterpret_cast<LPARAM>(&jkn)) && jkn) return jkn;
    return VDocMgr::GetCadJkn();
}

void CVCadFrameDocMgr::SetNowMatNo(int matNo)
{
    if (!Send(VDOCMGR_EXEMSGID_SetNowMatNo, matNo)) VDocMgr::SetNowMatNo(matNo);
}

void CVCadFrameDocMgr::SetNowLayerNo(int layerNo)
{
    if (!Send(VDOCMGR_EXEMSGID_SetNowLayerNo, layerNo)) VDocMgr::SetNowLayerNo(layerNo);
}

void CVCadFrameDocMgr::SetNowFaceType(int type)
{
    if (!Send(VDOCMGR_EXEMSGID_SetNowFaceType, type)) VDocMgr::SetNowFaceType(type);
}

void CVCadFrameDocMgr::ResetData(int kind)
{
    if (!Send(VDOCMGR_EXEMSGID_ResetData, kind)) VDocMgr::ResetData(kind);
}

CString CVCadFrameDocMgr::GetMessageText()
{
    CString text;
    if (Send(VDOCMGR_EXEMSGID_GetMessageText, reinterpret_cast<LPARAM>(&text))) return text;
    return VDocMgr::GetMessageText();
}

void CVCadFrameDocMgr::SetMessageText(const CString& text)
{
    VDocMgr::SetMessageText(text);
    Send(VDOCMGR_EXEMSGID_SetMessageText, reinterpret_cast<LPARAM>(&text));
}

void CVCadFrameDocMgr::SetStatusBarInfo(const VDOCMGR_EXEMSGID_GetStatusBarInfoDef* info)
{
    if (!info) return;
    VDocMgr::SetStatusBarInfo(info);
    Send(VDOCMGR_EXEMSGID_SetStatusBarInfo, reinterpret_cast<LPARAM>(info));
}

VDOCMGR_EXEMSGID_GetStatusBarInfoDef CVCadFrameDocMgr::GetStatusBarInfo()
{
    VDOCMGR_EXEMSGID_GetStatusBarInfoDef info;
    if (Send(VDOCMGR_EXEMSGID_GetStatusBarInfo, reinterpret_cast<LPARAM>(&info))) return info;
    return VDocMgr::GetStatusBarInfo();
}

void CVCadFrameDocMgr::SetPanelText(int id, const CString& text)
{
    VDOCMGR_EXEMSGID_SetPanelTextDef def;
    def.id = id;
    def.text = text;
    if (!Send(VDOCMGR_EXEMSGID_SetPanelText, reinterpret_cast<LPARAM>(&def))) VDocMgr::SetPanelText(id, text);
}

CWnd* CVCadFrameDocMgr::AttachPanel(int id, CWnd* wnd)
{
    VDOCMGR_EXEMSGID_AttachPanelDef def;
    def.id = id;
    def.wnd = wnd;
    if (!Send(VDOCMGR_EXEMSGID_AttachPanel, reinterpret_cast<LPARAM>(&def))) return VDocMgr::AttachPanel(id, wnd);
    return def.old;
}

void CVCadFrameDocMgr::ShowPanel(int id)
{
    if (!Send(VDOCMGR_EXEMSGID_ShowPanel, id)) VDocMgr::ShowPanel(id);
}

void CVCadFrameDocMgr::ClosePanel(int id)
{
    if (!Send(VDOCMGR_EXEMSGID_ClosePanel, id)) VDocMgr::ClosePanel(id);
}

void CVCadFrameDocMgr::LockPanel(int id)
{
    if (!Send(VDOCMGR_EXEMSGID_LockPanel, id)) VDocMgr::LockPanel(id);
}

void CVCadFrameDocMgr::UnLockPanel(int id)
{
    if (!Send(VDOCMGR_EXEMSGID_UnLockPanel, id)) VDocMgr::UnLockPanel(id);
}

int CVCadFrameDocMgr::SaveRegLayout(const CString& name)
{
    VDOCMGR_EXEMSGID_LayoutDef def;
    def.name = name;
    if (!Send(VDOCMGR_EXEMSGID_SaveRegLayout, reinterpret_cast<LPARAM>(&def))) return VDocMgr::SaveRegLayout(name);
    return def.done;
}

int CVCadFrameDocMgr::LoadRegLayout(const CString& name, const CString& file)
{
    VDOCMGR_EXEMSGID_LayoutDef def;
    def.name = name;
    def.file = file;
    if (!Send(VDOCMGR_EXEMSGID_LoadRegLayout, reinterpret_cast<LPARAM>(&def)))
        return VDocMgr::LoadRegLayout(name, file);
    return def.done;
}

int CVCadFrameDocMgr::IsShowPanel(int id)
{
    int io = id;
    if (!Send(VDOCMGR_EXEMSGID_IsShowPanel, reinterpret_cast<LPARAM>(&io))) return VDocMgr::IsShowPanel(id);
    return io;
}

int CVCadFrameDocMgr::IsLockPanel(int id)
{
    int io = id;
    if (!Send(VDOCMGR_EXEMSGID_IsLockPanel, reinterpret_cast<LPARAM>(&io))) return VDocMgr::IsLockPanel(id);
    return io;
}

void CVCadFrameDocMgr::CmdRun(UINT id, WPARAM w, LPARAM l, BYTE flags)
{
    if (!m_serviceFrame) {
        VDocMgr::CmdRun(id, w, l, flags);
        return;
    }
    auto block = std::make_unique<VDOCMGR_EXEMSGID_CmdRunDef>();
    block->id = id;
    block->w = w;
    block->l = l;
    block->flags = flags;
    // The frame deletes the block once it has run the command.
    Send(VDOCMGR_EXEMSGID_CmdRun, reinterpret_cast<LPARAM>(block.release()));
}

void CVCadFrameDocMgr::SetLock(UINT bits, int mode)
{
    UINT* lock = GetLock();
    UINT next = *lock;
    switch (mode) {
    case VDOCMGR_LOCK_SET: next = bits; break;
    case VDOCMGR_LOCK_ADD: next |= bits; break;
    case VDOCMGR_LOCK_REMOVE: next &= ~bits; break;
    default: return;
    }
    if (!Send(VDOCMGR_EXEMSGID_SetLock, static_cast<LPARAM>(next))) VDocMgr::SetLock(bits, mode);
}

UINT* CVCadFrameDocMgr::GetLock()
{
    UINT* lock = nullptr;
    if (Send(VDOCMGR_EXEMSGID_GetLock, reinterpret_cast<LPARAM>(&lock)) && lock) return lock;
    return VDocMgr::GetLock();
}

VSurvCompWork* CVCadFrameDocMgr::GetCalcWork()
{
    VSurvCompWork* work = nullptr;
    if (Send(VDOCMGR_EXEMSGID_GetCalcWork, reinterpret_cast<LPARAM>(&work)) && work) return work;
    return VDocMgr::GetCalcWork();
}

void CVCadFrameDocMgr::ResetCalcWorkList() { Send(VDOCMGR_EXEMSGID_ResetCalcWorkList, 0); }

void CVCadFrameDocMgr::SetSelCalcWork(VGdbRec* rec)
{
    VDocMgr::SetSelCalcWork(rec);
    Send(VDOCMGR_EXEMSGID_SetSelCalcWork, reinterpret_cast<LPARAM>(rec));
}

VGdbRec* CVCadFrameDocMgr::GetSelCalcWork()
{
    // Without a calc-work pane that answers, the record chosen last stands.
    VGdbRec* rec = VDocMgr::GetSelCalcWork();
    Send(VDOCMGR_EXEMSGID_GetSelCalcWork, reinterpret_cast<LPARAM>(&rec));
    return rec;
}

VCmdCalcPrintElmJkn* CVCadFrameDocMgr::GetCalcPrintElmJkn(UINT typeId)
{
    VDOCMGR_EXEMSGID_CalcPrintElmJknDef def;
    def.typeId = static_cast<int>(typeId);
    if (Send(VDOCMGR_EXEMSGID_GetCalcPrintElmJkn, reinterpret_cast<LPARAM>(&def)) && def.jkn) return def.jkn;
    return VDocMgr::GetCalcPrintElmJkn(typeId);
}

VCmdCalcPrintListJkn* CVCadFrameDocMgr::GetCalcPrintListJkn()
{
    VCmdCalcPrintListJkn* jkn = nullptr;
    if (Send(VDOCMGR_EXEMSGID_GetCalcPrintListJkn, reinterpret_cast<LPARAM>(&jkn)) && jkn) return jkn;
    return VDocMgr::GetCalcPrintListJkn();
}

VCmdCalcJkn* CVCadFrameDocMgr::GetCalcJkn()
{
    VCmdCalcJkn* jkn = nullptr;
    if (Send(VDOCMGR_EXEMSGID_GetCalcJkn, reinterpret_cast<LPARAM>(&jkn)) && jkn) return jkn;
    return VDocMgr::GetCalcJkn();
}

void CVCadFrameDocMgr::MailTo(const CString& paths)
{
    VDocMgr::MailTo(paths);
    Send(VDOCMGR_EXEMSGID_MailTo, reinterpret_cast<LPARAM>(&paths));
}

VDOCMGR_EXEMSGID_GetLBDInfoDef* CVCadFrameDocMgr::GetLBDInfo()
{
    VDOCMGR_EXEMSGID_GetLBDInfoDef* info = nullptr;
    if (Send(VDOCMGR_EXEMSGID_GetLBDInfo, reinterpret_cast<LPARAM>(&info)) && info) return info;
    return VDocMgr::GetLBDInfo();
}

// ---------------------------------------------------------------- the frame's answers

namespace {

template <typename T> T* Arg(LPARAM arg) { return reinterpret_cast<T*>(arg); }

QString NativePath(const CString& path) { return QFile::decodeName(QByteArray::fromStdString(VPathToNative(path))); }

QByteArray ReadLayoutFile(const CString& path)
{
    QFile file(NativePath(path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

} // namespace

CMainFrame::PaneSlot* CMainFrame::FindPaneSlot(int id)
{
    for (PaneSlot& s : m_paneTable)
        if (s.id == id && id != 0) return &s;
    return nullptr;
}

void CMainFrame::AddServiceListener(VCadFrameServiceListener* listener)
{
    if (listener) m_serviceListeners.push_back(listener);
}

void CMainFrame::RemoveServiceListener(VCadFrameServiceListener* listener)
{
    m_serviceListeners.erase(std::remove(m_serviceListeners.begin(), m_serviceListeners.end(), listener),
                             m_serviceListeners.end());
}

void CMainFrame::OfferService(UINT code, LPARAM arg)
{
    // A listener may remove itself while it answers.
    const std::vector<VCadFrameServiceListener*> listeners = m_serviceListeners;
    for (VCadFrameServiceListener* l : listeners) l->OnFrameService(code, arg);
}

void CMainFrame::SetIdleMessage(const CString& text)
{
    m_idleMessage = text;
    if (auto* field = dynamic_cast<VCadStatusPrompt*>(GetStatusPane(0)))
        field->SetPrompt(VToQString(GetMessageString(57345)));
    FitStatusPrompt();
}

void CMainFrame::FitStatusPrompt()
{
    auto* prompt = dynamic_cast<VCadStatusPrompt*>(GetStatusPane(0));
    if (!prompt) return;
    // What the bar leaves beside the other fields' own texts, their gaps and the size grip.
    QStatusBar* bar = statusBar();
    int room = bar->contentsRect().width() - bar->style()->pixelMetric(QStyle::PM_SizeGripSize) - 8;
    for (int i = 1; i < kStatusPanes; ++i)
        if (QLabel* field = GetStatusPane(i)) room -= field->minimumSizeHint().width() + 7;
    prompt->FitTo(room);
}

CString CMainFrame::GetMessageString(UINT id) const
{
    if (id == 57345) return m_idleMessage.IsEmpty() ? CString("レディ") : m_idleMessage;
    return CString();
}

int CMainFrame::SaveLayout(const CString& name)
{
    if (name.IsEmpty()) return 0;
    const QByteArray state = saveState();
    return VSysSetUserReg(kLayoutApp, kLayoutSection, name, state.constData(), static_cast<DWORD>(state.size()));
}

int CMainFrame::ApplyLayout(const QByteArray& state)
{
    if (!RestoreCheckedState(state)) return 0;
    EnsurePanes();
    ReopenCollapsedCmdPanes();
    // A layout stored by an earlier version may give each command pane a side of its own.
    if (!IsDrawingRoomy()) ArrangeCmdPanes();
    RaiseCmdForm();
    return 1;
}

int CMainFrame::LoadLayout(const CString& name, const CString& file)
{
    if (name.IsEmpty()) return 0;
    QByteArray state;
    const DWORD size = VSysSizeUserReg(kLayoutApp, kLayoutSection, name);
    if (size > 0) {
        state.resize(static_cast<int>(size));
        if (!VSysGetUserReg(kLayoutApp, kLayoutSection, name, state.data(), size)) state.clear();
    }
    // A stored layout that does not fit the panes and bars there are gives way to the program's.
    if (!LayoutFits(state)) {
        CString path = file;
        if (path.IsEmpty()) {
            path = VSysGetProgPath(3);
            VFileAddName(path, "FORM");
            VFileAddName(path, name + ".FRC");
        }
        state = ReadLayoutFile(path);
    }
    return ApplyLayout(state);
}

int CMainFrame::SaveLayoutFile(const CString& path)
{
    if (path.IsEmpty()) return 0;
    const QByteArray state = saveState();
    return VSaveFileBytes(path, state.constData(), static_cast<size_t>(state.size()));
}

int CMainFrame::LoadLayoutFile(const CString& path)
{
    if (path.IsEmpty()) return 0;
    return ApplyLayout(ReadLayoutFile(path));
}

// The document's settings, the page on show and the frame's condition blocks.
void CMainFrame::OnDocService(UINT code, LPARAM arg)
{
    VCadPage* page = m_view ? m_view->GetCurrentPage() : nullptr;
    VDocMgr* man = m_view ? &m_view->m_docMgr : nullptr;
    switch (code) {
    case VDOCMGR_EXEMSGID_GetCadJkn: *Arg<VCadJkn*>(arg) = &m_jkn; break;
    case VDOCMGR_EXEMSGID_GetCadData: *Arg<VCadDoc*>(arg) = m_doc.get(); break;
    case VDOCMGR_EXEMSGID_SetPage: {
        const int index = static_cast<int>(arg);
        if (!m_doc || m_doc->curPage == index) break;
        m_doc->curPage = index;
        ResetPageView();
        UpdateAttrBars();
        break;
    }
    case VDOCMGR_EXEMSGID_SetNowMatNo:
        if (!m_view || !page) break;
        man->VDocMgr::SetNowMatNo(static_cast<int>(arg));
        UpdateRuler();
        break;
    case VDOCMGR_EXEMSGID_SetNowLayerNo:
        if (!m_view || !page || page->curLayerNo == static_cast<int>(arg)) break;
        man->VDocMgr::SetNowLayerNo(static_cast<int>(arg));
        OfferService(code, arg);
        break;
    case VDOCMGR_EXEMSGID_SetNowFaceType:
        if (man && page) man->VDocMgr::SetNowFaceType(static_cast<int>(arg & 0xFF));
        break;
    case VDOCMGR_EXEMSGID_ResetData: {
        const int kind = static_cast<int>(arg);
        if (man && (kind == 5 || kind == 6 || kind == 20)) man->VDocMgr::ResetData(kind);
        if (kind == 5 && m_view && page) {
            UpdateRuler();
            UpdateStatusInfo();
        }
        if (kind == 20) UpdateRuler();
        OfferService(code, arg);
        break;
    }
    case VDOCMGR_EXEMSGID_GetSelBuff:
        if (m_view) *Arg<VCBuff*>(arg) = m_view->m_docMgr.VDocMgr::GetSelBuff();
        break;
    case VDOCMGR_EXEMSGID_GetCalcPrintListJkn:
        if (m_doc && m_doc->listJkn) *Arg<VCmdCalcPrintListJkn*>(arg) = m_doc->listJkn.get();
        break;
    case VDOCMGR_EXEMSGID_GetCalcJkn: *Arg<VCmdCalcJkn*>(arg) = &m_calcJkn; break;
    case VDOCMGR_EXEMSGID_GetLBDInfo: *Arg<VDOCMGR_EXEMSGID_GetLBDInfoDef*>(arg) = &m_lbdInfo; break;
    case VDOCMGR_EXEMSGID_SetLock: m_lockMask = static_cast<UINT>(arg); break;
    case VDOCMGR_EXEMSGID_GetLock: *Arg<UINT*>(arg) = &m_lockMask; break;
    default: break;
    }
}

// The status bar's texts.
void CMainFrame::OnStatusService(UINT code, LPARAM arg)
{
    switch (code) {
    case VDOCMGR_EXEMSGID_SetMessageText: SetIdleMessage(*Arg<const CString>(arg)); break;
    case VDOCMGR_EXEMSGID_GetMessageText: *Arg<CString>(arg) = m_idleMessage; break;
    case VDOCMGR_EXEMSGID_SetStatusBarInfo: {
        const auto* info = Arg<const VDOCMGR_EXEMSGID_GetStatusBarInfoDef>(arg);
        m_statusTexts = *info;
        SetStatusTexts(*info);
        break;
    }
    case VDOCMGR_EXEMSGID_GetStatusBarInfo: *Arg<VDOCMGR_EXEMSGID_GetStatusBarInfoDef>(arg) = m_statusTexts; break;
    case VDOCMGR_EXEMSGID_ResetStatusInfo: UpdateStatusInfo(); break;
    default: break;
    }
}

// The docking panes and the windows commands attach to them.
void CMainFrame::OnPaneService(UINT code, LPARAM arg)
{
    switch (code) {
    case VDOCMGR_EXEMSGID_IsShowPanel: {
        int* io = Arg<int>(arg);
        QDockWidget* pane = GetPane(*io);
        *io = pane && !pane->isHidden() ? 1 : 0;
        break;
    }
    case VDOCMGR_EXEMSGID_ShowPanel:
        if (QDockWidget* pane = GetPane(static_cast<int>(arg))) {
            ShowPane(pane);
            pane->setFocus();
        }
        break;
    case VDOCMGR_EXEMSGID_ClosePanel:
        if (QDockWidget* pane = GetPane(static_cast<int>(arg))) pane->close();
        break;
    case VDOCMGR_EXEMSGID_IsLockPanel: {
        int* io = Arg<int>(arg);
        const PaneSlot* slot = FindPaneSlot(*io);
        *io = slot && slot->locked ? 1 : 0;
        break;
    }
    case VDOCMGR_EXEMSGID_LockPanel:
    case VDOCMGR_EXEMSGID_UnLockPanel:
        if (PaneSlot* slot = FindPaneSlot(static_cast<int>(arg))) slot->locked = code == VDOCMGR_EXEMSGID_LockPanel;
        break;
    case VDOCMGR_EXEMSGID_AttachPanel: {
        auto* def = Arg<VDOCMGR_EXEMSGID_AttachPanelDef>(arg);
        PaneSlot* slot = FindPaneSlot(def->id);
        if (!slot) break;
        def->old = slot->Window();
        DetachSlotWindow(*slot);
        slot->wnd = def->wnd;
        slot->widget = def->wnd ? def->wnd->GetWidget() : nullptr;
        AttachSlotWindow(*slot);
        break;
    }
    case VDOCMGR_EXEMSGID_DetachPanel: {
        auto* def = Arg<VDOCMGR_EXEMSGID_DetachPanelDef>(arg);
        PaneSlot* slot = FindPaneSlot(def->id);
        if (!slot) break;
        def->wnd = slot->Window();
        DetachSlotWindow(*slot);
        slot->wnd = nullptr;
        slot->widget = nullptr;
        break;
    }
    case VDOCMGR_EXEMSGID_SetPanelText: {
        const auto* def = Arg<const VDOCMGR_EXEMSGID_SetPanelTextDef>(arg);
        if (QDockWidget* pane = GetPane(def->id)) pane->setWindowTitle(VToQString(def->text));
        break;
    }
    default: break;
    }
}

// The saved layouts, in the settings and in files.
void CMainFrame::OnLayoutService(UINT code, LPARAM arg)
{
    switch (code) {
    case VDOCMGR_EXEMSGID_SaveRegLayout: {
        auto* def = Arg<VDOCMGR_EXEMSGID_LayoutDef>(arg);
        if (SaveLayout(def->name)) def->done = 1;
        break;
    }
    case VDOCMGR_EXEMSGID_LoadRegLayout: {
        auto* def = Arg<VDOCMGR_EXEMSGID_LayoutDef>(arg);
        if (LoadLayout(def->name, def->file)) def->done = 1;
        break;
    }
    case VDOCMGR_EXEMSGID_SaveFileLayout: {
        auto* def = Arg<VDOCMGR_EXEMSGID_LayoutDef>(arg);
        if (SaveLayoutFile(def->file)) def->done = 1;
        break;
    }
    case VDOCMGR_EXEMSGID_LoadFileLayout: {
        auto* def = Arg<VDOCMGR_EXEMSGID_LayoutDef>(arg);
        if (LoadLayoutFile(def->file)) def->done = 1;
        break;
    }
    default: break;
    }
}

// The calculation work list, its conditions and the commands a plug-in starts.
void CMainFrame::OnCalcService(UINT code, LPARAM arg)
{
    VCadPage* page = m_view ? m_view->GetCurrentPage() : nullptr;
    switch (code) {
    case VDOCMGR_EXEMSGID_GetCalcWork: *Arg<VSurvCompWork*>(arg) = &m_calcWork; break;
    case VDOCMGR_EXEMSGID_InitCalcWork:
        if (!m_view || !page) break;
        m_calcWork.Init(page->cdb.get());
        OfferService(code, arg);
        break;
    case VDOCMGR_EXEMSGID_ResetCalcWorkList:
    case VDOCMGR_EXEMSGID_SetSelCalcWork:
    case VDOCMGR_EXEMSGID_GetSelCalcWork:
    case VDOCMGR_EXEMSGID_MailTo:
    case VDOCMGR_EXEMSGID_ClickRec: OfferService(code, arg); break;
    case VDOCMGR_EXEMSGID_GetCalcPrintElmJkn: {
        auto* def = Arg<VDOCMGR_EXEMSGID_CalcPrintElmJknDef>(arg);
        VCmdCalcPrintElmJkn* jkn = nullptr;
        if (def->typeId != 0) jkn = m_elmJknWork.GetVCmdCalcPrintElmJkn(static_cast<unsigned int>(def->typeId) + 20000);
        if (!jkn && m_doc && m_doc->elmJkn) jkn = m_doc->elmJkn.get();
        if (jkn) def->jkn = jkn;
        break;
    }
    case VDOCMGR_EXEMSGID_CmdRun: {
        std::unique_ptr<VDOCMGR_EXEMSGID_CmdRunDef> block(Arg<VDOCMGR_EXEMSGID_CmdRunDef>(arg));
        if (!block || !m_view) break;
        const int keep = block->flags & VDOCMGR_CMDRUN_KEEP;
        int pos = 0;
        if (keep && m_view->IsCmdBusy()) {
            for (int i = m_view->GetCmdEventNum() - 1; i >= 1; --i) m_view->CmdQuit(i);
            pos = 1;
        }
        m_view->SetNextCmdPos(pos);
        // A dialog the factory opens shows the new command's help, as from the menu.
        const UINT outer = m_helpInProgress;
        m_helpInProgress = block->id + 10000;
        m_view->CmdRun(block->id, block->w, block->l, keep);
        m_helpInProgress = outer;
        break;
    }
    default: break;
    }
}
BOOL CMainFrame::OnCommand(WPARAM wParam, LPARAM arg)
{
    const UINT code = static_cast<UINT>(wParam);
    if (code < VDOCMGR_EXEMSGID_First || code > VDOCMGR_EXEMSGID_Last) return FALSE;
    struct Service {
        UINT code;
        void (CMainFrame::*run)(UINT code, LPARAM arg);
    };
    // Which part of the frame answers each service; a service of the range not listed is taken
    // and does nothing.
    static const Service kServices[] = {
        {VDOCMGR_EXEMSGID_GetCadJkn, &CMainFrame::OnDocService},
        {VDOCMGR_EXEMSGID_GetCadData, &CMainFrame::OnDocService},
        {VDOCMGR_EXEMSGID_SetPage, &CMainFrame::OnDocService},
        {VDOCMGR_EXEMSGID_SetNowMatNo, &CMainFrame::OnDocService},
        {VDOCMGR_EXEMSGID_SetNowLayerNo, &CMainFrame::OnDocService},
        {VDOCMGR_EXEMSGID_SetNowFaceType, &CMainFrame::OnDocService},
        {VDOCMGR_EXEMSGID_ResetData, &CMainFrame::OnDocService},
        {VDOCMGR_EXEMSGID_GetSelBuff, &CMainFrame::OnDocService},
        {VDOCMGR_EXEMSGID_GetCalcPrintListJkn, &CMainFrame::OnDocService},
        {VDOCMGR_EXEMSGID_GetCalcJkn, &CMainFrame::OnDocService},
        {VDOCMGR_EXEMSGID_GetLBDInfo, &CMainFrame::OnDocService},
        {VDOCMGR_EXEMSGID_SetLock, &CMainFrame::OnDocService},
        {VDOCMGR_EXEMSGID_GetLock, &CMainFrame::OnDocService},
        {VDOCMGR_EXEMSGID_SetMessageText, &CMainFrame::OnStatusService},
        {VDOCMGR_EXEMSGID_GetMessageText, &CMainFrame::OnStatusService},
        {VDOCMGR_EXEMSGID_SetStatusBarInfo, &CMainFrame::OnStatusService},
        {VDOCMGR_EXEMSGID_GetStatusBarInfo, &CMainFrame::OnStatusService},
        {VDOCMGR_EXEMSGID_ResetStatusInfo, &CMainFrame::OnStatusService},
        {VDOCMGR_EXEMSGID_IsShowPanel, &CMainFrame::OnPaneService},
        {VDOCMGR_EXEMSGID_ShowPanel, &CMainFrame::OnPaneService},
        {VDOCMGR_EXEMSGID_ClosePanel, &CMainFrame::OnPaneService},
        {VDOCMGR_EXEMSGID_IsLockPanel, &CMainFrame::OnPaneService},
        {VDOCMGR_EXEMSGID_LockPanel, &CMainFrame::OnPaneService},
        {VDOCMGR_EXEMSGID_UnLockPanel, &CMainFrame::OnPaneService},
        {VDOCMGR_EXEMSGID_AttachPanel, &CMainFrame::OnPaneService},
        {VDOCMGR_EXEMSGID_DetachPanel, &CMainFrame::OnPaneService},
        {VDOCMGR_EXEMSGID_SetPanelText, &CMainFrame::OnPaneService},
        {VDOCMGR_EXEMSGID_SaveRegLayout, &CMainFrame::OnLayoutService},
        {VDOCMGR_EXEMSGID_LoadRegLayout, &CMainFrame::OnLayoutService},
        {VDOCMGR_EXEMSGID_SaveFileLayout, &CMainFrame::OnLayoutService},
        {VDOCMGR_EXEMSGID_LoadFileLayout, &CMainFrame::OnLayoutService},
        {VDOCMGR_EXEMSGID_GetCalcWork, &CMainFrame::OnCalcService},
        {VDOCMGR_EXEMSGID_InitCalcWork, &CMainFrame::OnCalcService},
        {VDOCMGR_EXEMSGID_ResetCalcWorkList, &CMainFrame::OnCalcService},
        {VDOCMGR_EXEMSGID_SetSelCalcWork, &CMainFrame::OnCalcService},
        {VDOCMGR_EXEMSGID_GetSelCalcWork, &CMainFrame::OnCalcService},
        {VDOCMGR_EXEMSGID_MailTo, &CMainFrame::OnCalcService},
        {VDOCMGR_EXEMSGID_ClickRec, &CMainFrame::OnCalcService},
        {VDOCMGR_EXEMSGID_GetCalcPrintElmJkn, &CMainFrame::OnCalcService},
        {VDOCMGR_EXEMSGID_CmdRun, &CMainFrame::OnCalcService},
    };
    for (const Service& s : kServices) {
        if (s.code != code) continue;
        (this->*s.run)(code, arg);
        break;
    }
    return TRUE;
}
