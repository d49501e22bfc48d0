/*
 * Measures the area of a polygon clicked point by point, or of a region found around one clicked
 * position. m_IsPtArea selects the region mode and is kept in the user settings between runs. In
 * polygon mode the base class's points and m_work grow and shrink together; in region mode m_work
 * receives the outline that was found. Both ways end in Commit, which measures in user
 * coordinates, keeps a paper copy in m_result for the highlight and empties the input for the next
 * measurement.
 */
#include "VCadCKMen.h"

#include "VCMat.h"
#include "VCadCKHighlight.h"
#include "VCadOpsInArea.h"
#include "VCanvas.h"
#include "VDocMgr.h"
#include "VGBounds.h"
#include "VGMatrix.h"
#include "VGMenseki.h"
#include "VLine.h"
#include "VMessageBox.h"
#include "VSysReg.h"

#include <cmath>

namespace {

const char* const kTitle = "[面積]";
const char* const kSection = "VCadCKMen";
const char* const kValue = "m_IsPtArea";

constexpr UINT kIdCommit = 3;
constexpr UINT kIdMode = 4;
constexpr int kItemCommit = 2;
constexpr int kItemMode = 3;

} // namespace

VCadCKMen::VCadCKMen(VDocMgr* manager) : VCadOpsPtCmd(manager, "面積")
{
    m_work.closed = 1;
    int mode = 0;
    // When no stored value can be read, the member keeps its initial mode.
    if (VSysGetUserReg("VCAD", kSection, kValue, &mode, sizeof mode)) m_IsPtArea = mode;
}

VCadCKMen::~VCadCKMen() { VSysSetUserReg("VCAD", kSection, kValue, &m_IsPtArea, sizeof m_IsPtArea); }

CString VCadCKMen::GetPrompt()
{
    CString text;
    if (m_IsPtArea)
        text.Format("%s 領域を指定してください。", kTitle);
    else
        text.Format("%s %d点目を入力してください。 (左ｸﾘｯｸ:点入力、右ｸﾘｯｸ:登録、SHEFT+右ｸﾘｯｸ:戻る)", kTitle, GetPtNum() + 1);
    return text;
}

// The number is not needed, because GetPrompt counts the points itself.
void VCadCKMen::SetPtMessage(int) { ShowPrompt(); }

void VCadCKMen::InvalidateWork()
{
    VRect box;
    if (VDocMgr* man = GetCmdMan())
        if (m_work.GetPtNum() > 0 && VShapeToVRect(&m_work, &box)) man->InvalidateRect(box);
}

void VCadCKMen::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VPt p = paper, u = user;
    VCadOpsEvent::OnMouseEvent(msg, keys, p, u);
    if (IsLClick(msg)) {
        if (m_IsPtArea) {
            OnAreaPick(p);
        } else {
            // Hide, change, show: the box is invalidated once with the old vertices and once with
            // the new, so both outlines are repainted.
            m_workShown = 0;
            InvalidateWork();
            EnterPoint(p, u);
            m_work.AddPt(p);
            m_workShown = 1;
            InvalidateWork();
        }
    } else if (IsRClick(msg)) {
        // Region mode enters no points, so there a right click quits, with or without Shift.
        if (IsShift(keys))
            Back();
        else if (GetPtNum() > 0)
            Commit();
        else {
            Quit();
            return;
        }
    } else {
        return;
    }
    ShowPrompt();
}

void VCadCKMen::DrawRubber(CDC* dc, const VMatrix& pc)
{
    if (m_IsPtArea) return;
    // Needs at least one entered point, as the band starts from the last one.
    const VPt last = *GetPPt(GetPtNum() - 1);
    const VLine band(last, GetCurPt());
    DrawShape(&band, dc, pc);
    DrawMark(last, dc, pc);
}

void VCadCKMen::OnPaint(CDC* dc)
{
    VCadOpsPtCmd::OnPaint(dc);
    VCanvas* view = GetView();
    if (!dc || !view) return;
    if (m_workShown && m_work.GetPtNum() > 0) {
        VCadOpsRubberPen pen(dc);
        dc->SelectStockObject(NULL_BRUSH);
        // Two vertices joined by a straight side are one line, not a closed figure.
        VPoly shown = m_work;
        if (shown.GetPtNum() == 2 && !shown.IsHalf(0)) shown.closed = 0;
        DrawShape(&shown, dc, view->PCMat());
    }
    // The flag is set only while the result window is open, so m_result can keep its points
    // afterwards without being drawn.
    if (m_highlight && m_result.GetPtNum() > 0) {
        VCadCKHighlightPen pen(dc);
        DrawShape(&m_result, dc, view->PCMat());
    }
}

void VCadCKMen::Back()
{
    if (GetPtNum() == 0) {
        Quit();
        return;
    }
    m_workShown = 0;
    InvalidateWork();
    // Removes the last point from the base class's list and then from m_work, so that both hold
    // the same vertices.
    BackPoint();
    if (m_work.GetPtNum() > 0) m_work.DelPt(m_work.GetPtNum() - 1);
    m_workShown = 1;
    InvalidateWork();
}

// Builds two outlines of the same figure: one in user coordinates for the area, one in paper
// coordinates for the highlight. Clicked points exist in both systems already, whereas a found
// region is known only in paper coordinates and goes through the inverse page matrix.
void VCadCKMen::Commit()
{
    VDocMgr* man = GetCmdMan();
    VPoly measured;
    m_result = VPoly();
    if (m_IsPtArea) {
        measured = m_work;
        if (VCMat* mat = man ? man->GetMat(-1, -2) : nullptr) measured.MatrixPU(~mat->GetVGMat());
        m_result = m_work;
    } else {
        for (int i = 0; i < GetPtNum(); ++i) {
            measured.AddPt(*GetUPt(i));
            m_result.AddPt(*GetPPt(i));
        }
    }
    // Sets just the closing bit and leaves other bits of the field as they are.
    measured.closed |= 1;
    m_result.closed |= 1;
    m_workShown = 0;
    // Has to come before m_work is cleared, since the box to repaint is taken from its vertices.
    InvalidateWork();
    VCanvas* view = GetView();
    if (view) view->MoveMonitorOFF();
    m_work.Clear();
    DelPt(-1);
    // The sign is dropped, so a result of -12 is reported as 12.
    const double area = std::fabs(VGMenseki(measured, measured.IsRPoly() ? 0 : 1));
    m_text = (man ? man->MRndText(area, 0) : CString()) + "㎡";
    VRect box;
    const bool hasBox = VShapeToVRect(&m_result, &box) != 0;
    VCadCKShowHighlighted(man, view, m_text, hasBox ? &box : nullptr, &m_highlight);
    if (view) view->MoveMonitorON();
}

// Points entered so far are discarded, so each mode starts empty. The button window is reset
// because its titles and available items depend on the mode.
void VCadCKMen::SwitchMode()
{
    m_workShown = 0;
    InvalidateWork();
    VCanvas* view = GetView();
    if (view) view->MoveMonitorOFF();
    DelPt(-1);
    m_work.Clear();
    m_IsPtArea = m_IsPtArea ? 0 : 1;
    if (view) view->MoveMonitorON();
    m_workShown = 1;
    InvalidateWork();
    ResetRButtonWnd();
}

void VCadCKMen::OnAreaPick(const VPt& paper)
{
    CString busy;
    busy.Format("%s 処理中・・・・。(ESCキー：キャンセル)", kTitle);
    VPoly outline;
    if (VCadOpsGetInArea(GetCmdMan(), "面積", paper, busy, GetPrompt(), &outline)) {
        // Commit reads the region from m_work, so it is stored there first. When no region is
        // found, m_work is left alone.
        m_work = outline;
        Commit();
        return;
    }
    VMessageBox(GetView(), "領域を取得することが出来ませんでした。", "面積", MB_OK | MB_ICONERROR);
}

// Commit and back act on entered points, so region mode gives them id 0, matched by the empty
// titles below.
UINT VCadCKMen::GetRButtonMouseMoveCmdID(int item)
{
    switch (item) {
    case kItemCommit: return m_IsPtArea ? 0 : kIdCommit;
    case kItemMode: return kIdMode;
    case VCADOPS_PT_ITEM_BACK: return m_IsPtArea ? 0 : VCADOPS_PT_ID_BACK;
    case VCADOPS_PT_ITEM_QUIT: return VCADOPS_PT_ID_QUIT;
    case VCADOPS_PT_ITEM_TYPED: return m_IsPtArea ? VCADOPS_INPUTPOS_FIRST + 1 : VCADOPS_INPUTPOS_FIRST;
    default: return 0;
    }
}

CString VCadCKMen::GetRButtonMouseMoveCmdTitle(int item)
{
    switch (item) {
    case kItemCommit: return m_IsPtArea ? CString() : CString("確定");
    case kItemMode: return m_IsPtArea ? "多角点指定" : "領域指定";
    case VCADOPS_PT_ITEM_BACK: return m_IsPtArea ? CString() : CString("戻る");
    case VCADOPS_PT_ITEM_QUIT: return "終了";
    case VCADOPS_PT_ITEM_TYPED: return "Edit点入力";
    default: return CString();
    }
}

CString VCadCKMen::GetRButtonWndCmdTitle(int item)
{
    // The window names the mode in force; the drag gesture names the one it switches to.
    if (item == kItemMode) return m_IsPtArea ? "領域指定" : "多角点指定";
    return GetRButtonMouseMoveCmdTitle(item);
}

void VCadCKMen::ButtonMouseMoveRun(UINT cmdId)
{
    switch (cmdId) {
    case VCADOPS_PT_ID_QUIT: Quit(); return;
    case VCADOPS_PT_ID_BACK: Back(); break;
    case kIdCommit: Commit(); break;
    case kIdMode: SwitchMode(); break;
    // Ids not handled here go to the base class and skip the prompt update, which follows a step
    // back, a commit or a mode switch.
    default: VCadOpsPtCmd::ButtonMouseMoveRun(cmdId); return;
    }
    ShowPrompt();
}
