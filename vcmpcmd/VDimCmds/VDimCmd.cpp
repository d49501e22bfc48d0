/*
 * Runs the shared life of a dimension command, from its opening dialog through point entry to the
 * stored record. Mouse clicks and item ids change the point list or the input mode, and
 * RebuildPreview then turns the points into a record through Build. Commit calls the same Build,
 * so the preview and the stored dimension follow the same parameters. m_IsRubber gates the
 * rubber-band drawing, while m_quitting stops further handling once Quit has run. Begin and End
 * must pair up, since one backs up the attributes that the other restores.
 */
#include "VDimCmd.h"

#include "VCElmAttr.h"
#include "VCEx.h"
#include "VCMat.h"
#include "VCadOpsAddRec.h"
#include "VCadOpsPtCmd.h"
#include "VCadSaveAttr.h"
#include "VCanvas.h"
#include "VDimMeasPrm.h"
#include "VDocMgr.h"
#include "VGMatrix.h"
#include "VGdbAttr.h"
#include "VGdbTbl.h"
#include "VLine.h"
#include "VMessageBox.h"
#include "VStringPrm.h"
#include "VSysReg.h"
#include "VWinMsg.h"

VDimCmd::VDimCmd(VDocMgr* manager, const VDimCmdNames& names, BYTE kind, const VCadStrMeasPrm& defaults)
    : VCadOpsEvent(manager), m_MeasPrm(defaults), m_title(names.title), m_names(names), m_kind(kind)
{
    if (m_names.section) VDimReadMeasPrm(m_names.section, m_names.value, &m_MeasPrm);
    // Set after the read, so a stored block cannot change the kind.
    m_MeasPrm.kind = m_kind;
}

VDimCmd::~VDimCmd()
{
    // Written on destruction, so the block keeps whatever the last dialog left in it.
    if (m_names.section) VDimWriteMeasPrm(m_names.section, m_names.value, m_MeasPrm);
}

namespace {

constexpr BYTE kFilledTriangle = 6;

// The arrow head a dimension carries until the user picks another: the attribute tables' first
// closed filled triangle.
void GiveDimensionArrows(VDocMgr* man)
{
    VCElmAttr* a = man->GetEAttr(-1);
    const VGdbAttr* tables = man->GetAttr(-1);
    if (!a || !tables) return;
    // The index is stored in a BYTE, hence the limit of 255; entry 0 is not considered. When no
    // head matches, the attributes stay as they were.
    for (int i = 1; i < tables->GetArrowNum() && i <= 255; ++i) {
        if (const VCArrow* head = tables->GetArrow(i); head && head->type == kFilledTriangle) {
            a->arrowS = a->arrowE = static_cast<BYTE>(i);
            a->arrowScaleS = a->arrowScaleE = 1.0;
            man->ResetData(7);
            return;
        }
    }
}

} // namespace

void VDimCmd::Begin()
{
    VCadOpsEvent::Begin();
    VDocMgr* man = GetCmdMan();
    if (man) {
        // The backup has to be taken before the command's own set is read over the current
        // attributes, or End would restore the wrong ones.
        VCadSaveAttr(CString(m_names.attrSet) + "bk", man);
        if (VStringPrm* s = man->GetSPrm(-1)) VGSetVStrPosMode(m_names.anchor, s);
        man->ResetData(10);
        // A command never run before has no set of its own: its dimensions still get their heads.
        const bool own = VSysSizeUserReg(VCadAttrSetApp(), m_names.attrSet, "EAttr") == sizeof(VCElmAttr);
        VCadReadAttr(m_names.attrSet, man);
        if (!own) GiveDimensionArrows(man);
    }
    ShowPrompt();
    ButtonMouseMoveRun(VDIM_ID_DIALOG_BEGIN);
    // A cancelled opening dialog has already called Quit, so the rubber band must stay off.
    if (m_quitting) return;
    m_IsRubber = 1;
    Show();
}

void VDimCmd::End()
{
    m_IsRubber = 0;
    if (VDocMgr* man = GetCmdMan()) {
        // The command's set is saved before the backup is read; the other way round, the restored
        // attributes would be stored as the command's own.
        VCadSaveAttr(m_names.attrSet, man);
        VCadReadAttr(CString(m_names.attrSet) + "bk", man);
    }
    VCadOpsEvent::End();
}

CString VDimCmd::GetPrompt() { return "[" + m_title + "]" + GetRequest(); }

void VDimCmd::ShowPrompt()
{
    if (VDocMgr* man = GetCmdMan()) man->SetMessageText(GetPrompt());
}

void VDimCmd::ShowStatus(const CString& request)
{
    if (VDocMgr* man = GetCmdMan()) man->SetMessageText("[" + m_title + "]" + request);
}

void VDimCmd::Quit()
{
    m_quitting = true;
    m_IsRubber = 0;
    if (VCanvas* view = GetView()) view->CmdQuit(view->GetCmdEventNum() - 1);
}

void VDimCmd::Hide()
{
    if (VCanvas* view = GetView()) view->MoveMonitorOFF();
}

void VDimCmd::Show()
{
    if (VCanvas* view = GetView()) view->MoveMonitorON();
}

const VCMat* VDimCmd::CurrentMat()
{
    VDocMgr* man = GetCmdMan();
    return man ? man->GetMat(-1, -2) : nullptr;
}

void VDimCmd::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VPt p = paper;
    VPt u = user;
    VCadOpsEvent::OnMouseEvent(msg, keys, p, u);
    // The base handler runs first, and a command that is quitting takes no more clicks.
    if (m_quitting) return;
    if (msg == WM_LBUTTONDOWN) {
        OnLButtonDown(p, u);
        // The click may have ended the command, and then the prompt is not written again.
        if (!m_quitting) ShowPrompt();
    } else if (msg == WM_RBUTTONDOWN) {
        Back();
    }
}

void VDimCmd::Back()
{
    if (GetPtNum() == 0) {
        Quit();
        return;
    }
    Hide();
    DelPt(GetPtNum() - 1);
    // By default a picked element goes back whole: of its two points the first deletion leaves
    // one, and DropPicked clears that one too. With three points, two remain.
    if (m_InputMode == VDIM_INPUT_ELEMENT) DropPicked();
    RebuildPreview();
    Show();
    ShowPrompt();
}

void VDimCmd::DropPicked()
{
    if (GetPtNum() == 1) DelPt(-1);
}

void VDimCmd::DropForElementInput()
{
    if (GetPtNum() == 1) DelPt(-1);
}

void VDimCmd::SwitchMode()
{
    Hide();
    if (m_InputMode == VDIM_INPUT_ELEMENT) {
        m_InputMode = VDIM_INPUT_POINTS;
    } else {
        // Only a lone point is dropped by default; two or more stay. Switching to point input
        // keeps whatever is entered.
        DropForElementInput();
        m_InputMode = VDIM_INPUT_ELEMENT;
    }
    RebuildPreview();
    Show();
    ShowPrompt();
    ResetRButtonWnd();
}

void VDimCmd::OnRubberMove(const VPt& paper, const VPt& user)
{
    m_PPt = paper;
    // With one point entered the cursor is the second end, so the value follows it. With more
    // points m_UPt stays fixed, and the cursor only moves the preview through m_PPt.
    if (GetPtNum() == 1) {
        m_UPt = user;
        ComputeText();
    }
    RebuildPreview();
}

void VDimCmd::OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase)
{
    VCadOpsEvent::OnRubber(dc, paper, user, erase);
    if (!m_IsRubber || !dc) return;
    // An erase call skips the update, so it draws the record built at the last step instead of a
    // new one.
    if (!erase) OnRubberMove(paper, user);
    DrawRubber(dc, paper);
}

void VDimCmd::DrawRubber(CDC* dc, const VPt& paper)
{
    VDocMgr* man = GetCmdMan();
    VCanvas* view = GetView();
    if (!man || !view) return;
    // The ray replaces the preview while one point is entered, even if a preview exists.
    if (m_rayFromFirst && GetPtNum() == 1) {
        VCadOpsRubberPen pen(dc);
        const VLine ray(*GetPPt(0), paper);
        VCadOpsPtCmd::DrawShape(&ray, dc, view->PCMat());
        return;
    }
    if (!m_pPreview) return;
    const VCMat* mat = CurrentMat();
    VCadOpsRubberPen pen(dc);
    VCExDrawVGdbRec(dc, m_pPreview.get(), mat ? &mat->GetVGMat() : nullptr, &view->PCMat(), man->GetAttr(-1));
}

std::unique_ptr<VCParts> VDimCmd::Build(const std::vector<VPt>& pts, bool paperOnly)
{
    VDocMgr* man = GetCmdMan();
    if (!man || pts.empty()) return nullptr;
    if (const VStringPrm* s = man->GetSPrm(-1)) m_Text.prm = *s;
    const VCElmAttr* attr = man->GetEAttr(-1);
    const VGdbAttr* tables = man->GetAttr(-1);
    // The old font is dropped first, so a failed lookup does not leave the previous one in the
    // text.
    m_Text.DelFont();
    if (attr && tables)
        if (const VCFont* f = tables->GetFont(attr->font)) m_Text.SetFont(const_cast<VStrFont*>(&f->font), 0);
    // Face types other than 3 and 4 pass a null face to the builder.
    const VCElmFace* face = nullptr;
    const int faceType = man->GetFaceType(-1);
    if (faceType == 3) face = man->GetFAttr(-1);
    if (faceType == 4) face = man->GetHAttr(-1);
    const VCMat* mat = CurrentMat();
    // The inverse of the current matrix. Without a matrix the default value goes unused, as both
    // uses below test mat.
    const VGMatrix pu = mat ? ~mat->GetVGMat() : VGMatrix();
    // The matrix is applied once only: either the builder receives it, or with paperOnly it
    // receives null and the finished record is converted below.
    std::unique_ptr<VCParts> rec(VCadStrCreateMeas(&m_Text, man->GetNowMatNo(), man->GetNowLayerNo(), attr, face,
                                                   &m_MeasPrm, static_cast<int>(pts.size()), pts.data(),
                                                   mat && !paperOnly ? &pu : nullptr));
    if (rec && mat && paperOnly) VCExMovePUPtr(rec.get(), &pu);
    return rec;
}

void VDimCmd::AddPicked(const VPt* paper, const VPt* user, int n)
{
    for (int i = 0; i < n; ++i) AddPt(&paper[i], &user[i]);
    // The moving end must be set before ComputeText, as no cursor step has supplied it for a
    // picked element.
    if (n > 0) m_UPt = user[n - 1];
    ComputeText();
}

void VDimCmd::RebuildPreview()
{
    // Cleared first, so that having no points, or none from GetPreviewPoints, leaves no stale
    // preview.
    m_pPreview.reset();
    if (GetPtNum() == 0) return;
    const std::vector<VPt> pts = GetPreviewPoints();
    if (pts.empty()) return;
    m_pPreview = Build(pts, m_previewPaperOnly);
}

int VDimCmd::Commit(const std::vector<VPt>& pts, bool paperOnly)
{
    Hide();
    // The rubber band stays off while the message box may be open and the record is built;
    // OnRubber draws nothing until it is set again.
    m_IsRubber = 0;
    m_pPreview.reset();
    VDocMgr* man = GetCmdMan();
    int stored = 0;
    if (man && !pts.empty()) {
        if (!man->GetGrp(-1)) {
            AfxMessageBox("寸法を追加するグループがありません。\n現在のグループを設定してから入力してください。",
                          MB_OK | MB_ICONEXCLAMATION);
        } else if (std::unique_ptr<VCParts> rec = Build(pts, paperOnly)) {
            // The record's ownership passes to the document here. A null record from Build skips
            // this and gives 0 without a message.
            stored = VCadOpsAddTree(man, m_title, std::move(rec)) ? 1 : 0;
        }
    }
    DelPt(-1);
    m_IsRubber = 1;
    Show();
    return stored;
}

UINT VDimCmd::GetRButtonMouseMoveCmdID(int item)
{
    // The item numbers must agree with the titles in GetRButtonMouseMoveCmdTitle; 0 stands for no
    // command.
    switch (item) {
    case 1: return GetItem1Id();
    case 2: return VDIM_ID_MODE;
    case 3: return VDIM_ID_DIALOG;
    case 4: return VDIM_ID_BACK;
    case 5: return VDIM_ID_QUIT;
    case 6: return VDIM_ID_TYPED;
    default: return 0;
    }
}

namespace {

CString ModeName(BYTE mode, int threePoints)
{
    if (mode == VDIM_INPUT_ELEMENT) return "図形指定";
    return threePoints ? "３点指定" : "２点指定";
}

} // namespace

CString VDimCmd::GetRButtonMouseMoveCmdTitle(int item)
{
    switch (item) {
    case 1: return GetItem1Title();
    case 2:
        // The item names the mode it would switch to, whereas GetRButtonWndCmdTitle names the
        // present one. In point mode with threePoints 0, the item reads "図形指定" and the window
        // "２点指定".
        return ModeName(m_InputMode == VDIM_INPUT_ELEMENT ? VDIM_INPUT_POINTS : VDIM_INPUT_ELEMENT,
                        m_names.threePoints);
    case 3: return "パラメータ変更";
    case 4: return "戻る";
    case 5: return "終了";
    case 6: return "Edit点入力";
    default: return CString();
    }
}

CString VDimCmd::GetRButtonWndCmdTitle(int item)
{
    if (item == 2) return ModeName(m_InputMode, m_names.threePoints);
    return GetRButtonMouseMoveCmdTitle(item);
}

void VDimCmd::RunDialogId(UINT id)
{
    Hide();
    m_IsRubber = 0;
    const int result = RunDialog(id == VDIM_ID_DIALOG ? 1 : 0);
    // Only the opening dialog ends the command on cancel. A later cancel keeps the mode and the
    // points and falls through to the refresh below.
    if (id == VDIM_ID_DIALOG_BEGIN && result == VDIM_DLG_CANCEL) {
        Quit();
        return;
    }
    if (result == VDIM_DLG_POINTS) {
        m_InputMode = VDIM_INPUT_POINTS;
    } else if (result == VDIM_DLG_ELEMENT) {
        DropForElementInput();
        m_InputMode = VDIM_INPUT_ELEMENT;
    }
    // The block may have changed: the text, the form and the preview follow it.
    ComputeText();
    RebuildPreview();
    m_IsRubber = 1;
    Show();
    ShowPrompt();
    ResetRButtonWnd();
}

// Returning true marks the id as handled; the default leaves each id to the shared switch.
bool VDimCmd::RunOwn(UINT) { return false; }

void VDimCmd::ButtonMouseMoveRun(UINT id)
{
    // The command's own ids are tried first, so a derived class can also take over a shared one.
    if (RunOwn(id)) return;
    switch (id) {
    case VDIM_ID_QUIT: Quit(); break;
    case VDIM_ID_BACK: Back(); break;
    case VDIM_ID_DIALOG:
    case VDIM_ID_DIALOG_BEGIN: RunDialogId(id); break;
    case VDIM_ID_MODE: SwitchMode(); break;
    case VDIM_ID_PREVIEW: RebuildPreview(); break;
    case VDIM_ID_TEXT: ComputeText(); break;
    default: VCadOpsEvent::ButtonMouseMoveRun(id); break;
    }
}
