/*
 * Turns a finished user-drawn area into one run of an edit command, and asks which kind of area to
 * draw. ChooseMode opens the dialog with the command's title, and the current area mode decides
 * which of the three area members GetArea hands out. OnAreaEnd takes the undo lock and calls
 * RunCmd, where a derived command does its work; OnAreaStart puts the saved lock state back.
 */
#include "VCadAreaEventBase.h"

#include "CPoint.h"
#include "VCadOps.h"
#include "VCanvas.h"
#include "VDialogTemplate.h"
#include "VDocMgr.h"
#include "VMessageBox.h"
#include "VSetInstance.h"
#include "VTextCodec.h"
#include "VWidgetMonitor.h"
#include "VWinMsg.h"

#include <QCursor>

VCadAreaEventBase::VCadAreaEventBase(VDocMgr* manager, int cmdId) : VCadOpsEventBase(manager, cmdId) {}

int VCadAreaEventBase::ChooseMode(int atCursor) { return VRevise::ModeDlg::Choose(GetCmdTitle(), atCursor, GetView()); }

CString VCadAreaEventBase::GetCirclePromptFormat(int step)
{
    return step == 0 ? "%s 中心を入力してください。" : step == 1 ? "%s 円周上の点を入力してください。" : "";
}

// A right click with no area under way starts the input again.
int VCadAreaEventBase::OnCmdMouseEvent(UINT msg, UINT, const VPt&, const VPt&)
{
    if (msg != WM_RBUTTONDOWN) return 0;
    OnCmdMessage(VCADOPS_AREA_MSG_RESTART, 0, 0);
    return 1;
}

void VCadAreaEventBase::OnAreaEnd()
{
    // The lock goes on before RunCmd, so that undo is held while the derived command edits
    // records. It is not released here: OnAreaStart sets m_saveLock back when input begins again.
    if (VDocMgr* man = GetCmdMan()) man->SetLock(VDOCMGR_LOCK_UNDO, VDOCMGR_LOCK_ADD);
    RunCmd();
}

void VCadAreaEventBase::OnAreaStart()
{
    m_cmdWnd = nullptr;
    if (VDocMgr* man = GetCmdMan()) man->SetLock(m_saveLock, VDOCMGR_LOCK_SET);
}

// The pointer leads into this object, so it is valid no longer than the command, and the shape
// behind it changes when the next area is drawn.
const VShape* VCadAreaEventBase::GetArea() const
{
    switch (m_areaMode) {
    case VCADOPS_AREA_RECT: return &m_areaRect;
    case VCADOPS_AREA_POLYGON: return &m_areaPoly;
    case VCADOPS_AREA_CIRCLE: return &m_areaCircle;
    default: return nullptr;
    }
}

// ---------------------------------------------------------------- mode dialog

namespace VRevise {

namespace {

const VDlgItem kModeItems[] = {
    {MODEDLG_RECT, VDlgKind::Button, 7, 7, 58, 16, "四角形", VDS_TABSTOP},
    {MODEDLG_POLYGON, VDlgKind::Button, 7, 24, 58, 16, "多角形", VDS_TABSTOP},
    {MODEDLG_CIRCLE, VDlgKind::Button, 7, 41, 58, 16, "円形", VDS_TABSTOP},
    {IDCANCEL, VDlgKind::Button, 7, 58, 58, 16, "キャンセル", VDS_TABSTOP},
};
const VDlgTemplate kModeTemplate = VMakeDlgTemplate(72, 80, "モード設定", "MS Shell Dlg", 8, 0, kModeItems);

} // namespace

ModeDlg::ModeDlg(CWnd* parent) : VCadDlgBase(kModeTemplate, parent) {}

int ModeDlg::Choose(const CString& title, int atCursor, CWnd* parent)
{
    VSetInstance module(VCadOpsGetInstance());
    ModeDlg dlg(parent);
    dlg.m_title = title;
    dlg.m_atCursor = atCursor;
    // The return value is not needed: m_result starts at 0 and OnCommand changes it for the three
    // area buttons alone, so cancelling yields 0.
    dlg.DoModal();
    return dlg.m_result;
}

BOOL ModeDlg::OnInitDialog()
{
    VCadDlgBase::OnInitDialog();
    setWindowTitle(VToQString(m_title));
    const std::pair<int, const char*> tips[] = {{MODEDLG_RECT, "指定四角形領域を処理します"},
                                                {MODEDLG_POLYGON, "指定多角形領域を処理します"},
                                                {MODEDLG_CIRCLE, "指定円形領域を処理します"}};
    for (const auto& [id, text] : tips)
        if (QWidget* b = GetDlgItem(id)) m_ToolTip.AddTool(b, text);
    if (m_atCursor) {
        const QPoint at = QCursor::pos();
        VWndToAutoPos(2, CPoint(at.x(), at.y()), this);
    }
    return TRUE;
}

BOOL ModeDlg::OnCommand(UINT id)
{
    switch (id) {
    case MODEDLG_RECT: m_result = VCADOPS_AREA_RECT; break;
    case MODEDLG_POLYGON: m_result = VCADOPS_AREA_POLYGON; break;
    case MODEDLG_CIRCLE: m_result = VCADOPS_AREA_CIRCLE; break;
    default: return VCadDlgBase::OnCommand(id);
    }
    // m_result has to be set before this, because Choose reads it once DoModal returns.
    EndDialog(IDOK);
    return TRUE;
}

// Enter moves on instead of closing.
void ModeDlg::OnOK() { focusNextChild(); }

} // namespace VRevise
