/*
 * Lets the user choose which part of the page to export, collects the area's points from the mouse
 * where the mode needs them, then converts and writes the DXF file. Begin opens the area dialog by
 * way of ButtonMouseMoveRun; modes 0 and 3 go straight on to Write, mode 1 takes two corners and
 * mode 2 a polygon finished by a right click. The base class holds the entered points, while
 * areaPoly holds the outline that is drawn and later used as the filter. Write normally ends the
 * command, but an area of fewer than three points leaves it running.
 */
#include "VCadOpsDxfWrite.h"

#include "VCadDoc.h"
#include "VCmdCalcPrintJkn.h"

#include "ModeDlg.h"
#include "VDxfCmdProgress.h"
#include "VDxfCmds.h"
#include "VDxfWriteConv.h"

#include "CDC.h"
#include "VCCdb.h"
#include "VCadOps.h"
#include "VCanvas.h"
#include "VDocMgr.h"
#include "VDxfObject.h"
#include "VGBounds.h"
#include "VLastError.h"
#include "VLine.h"
#include "VMessageBox.h"
#include "VPaper.h"
#include "VSetInstance.h"
#include "VShapeDraw.h"
#include "VSysError.h"
#include "VWinMsg.h"

#include <memory>

namespace {

constexpr const char* kTitle = "DXF書き込み";

// Outlines drawn twice in NOT-XOR leave the screen as it was.
class AreaPen {
public:
    // Members are initialised in declaration order, so the context is saved before the body
    // changes its mode, pen and brush.
    explicit AreaPen(CDC* dc) : m_dc(dc), m_saved(dc->SaveDC()), m_pen(PS_SOLID, 1, 0xFF0000)
    {
        dc->SetROP2(R2_NOTXORPEN);
        dc->SelectObject(&m_pen);
        dc->SelectStockObject(NULL_BRUSH);
    }
    // Runs before m_pen is destroyed, so the pen is no longer selected when its GDI object goes
    // away.
    ~AreaPen() { m_dc->RestoreDC(m_saved); }
    AreaPen(const AreaPen&) = delete;
    AreaPen& operator=(const AreaPen&) = delete;

private:
    CDC* m_dc;
    int m_saved;
    CPen m_pen;
};

} // namespace

// Only the pointer to the path is kept. For a rectangle or polygon, Write reads it in a later
// mouse event, after Begin has returned, so the string has to live that long.
VCadOpsDxfWrite::VCadOpsDxfWrite(VDocMgr* man, CString* path) : VCadOpsEvent(man), givenPath(path)
{
    areaPoly.closed = 1;
}

VCadOpsDxfWrite::~VCadOpsDxfWrite() = default;

void VCadOpsDxfWrite::Begin()
{
    VCadOpsEvent::Begin();
    ButtonMouseMoveRun(3);
}

void VCadOpsDxfWrite::End()
{
    if (VDocMgr* man = GetCmdMan()) man->SetLock(1, 3);
    VCadOpsEvent::End();
}

UINT VCadOpsDxfWrite::GetRButtonMouseMoveCmdID(int item) { return item == 4 || item == 5 ? 1 : 0; }

CString VCadOpsDxfWrite::GetRButtonMouseMoveCmdTitle(int item)
{
    if (item == 4) return "戻る";
    if (item == 5) return "終了";
    return CString();
}

void VCadOpsDxfWrite::Quit()
{
    if (VCanvas* view = GetView()) view->CmdQuit(view->GetCmdEventNum() - 1);
}

void VCadOpsDxfWrite::ButtonMouseMoveRun(UINT id)
{
    // The command's own steps use the same ids as the button gestures: Begin sends 3, a right
    // click that does not finish a polygon sends 2, and a completed area sends 10.
    switch (id) {
    case 1: Quit(); break;
    case 2: StepBack(); break;
    case 3: ChooseArea(0); break;
    case 4: ChooseArea(1); break;
    case 10: Write(); break;
    default: break;
    }
}

int VCadOpsDxfWrite::ShowModeDlg(int autoPos, CWnd* parent)
{
    // Declared before dlg, so it is still in force while the dialog runs and is released after it.
    VSetInstance module(VCadOpsGetInstance());
    VDxf::ModeDlg dlg(parent);
    dlg.autoPos = autoPos;
    dlg.DoModal();
    return dlg.result;
}

void VCadOpsDxfWrite::ChooseArea(int autoPos)
{
    VCanvas* view = GetView();
    // Hidden while areaPoly still has its vertices: InvalidateArea takes the box to redraw from
    // them, so clearing the polygon first would leave nothing to invalidate.
    SetAreaShown(0);
    if (view) view->MoveMonitorOFF();
    // Keeps OnRubber from drawing while the modal dialog is open.
    monitorActive = 0;
    const int result = ShowModeDlg(autoPos, view);
    DelPt(-1);
    monitorActive = 1;
    if (view) view->MoveMonitorON();
    if (result < 0) {
        Quit();
        return;
    }
    areaMode = result;
    SetAreaMessage(0);
    areaPoly.Clear();
    // These two modes need no mouse points, so the write starts at once; the others wait for
    // OnMouseEvent.
    if (areaMode == 0 || areaMode == 3) ButtonMouseMoveRun(10);
}

// n counts the points already entered, so the polygon prompt names the next one: n = 2 asks for
// point 3.
void VCadOpsDxfWrite::SetAreaMessage(int n)
{
    VDocMgr* man = GetCmdMan();
    if (!man) return;
    if (areaMode == 1) {
        if (n == 0) man->SetMessageText("[DXF保存] 四角形領域の始点を指定してください。");
        if (n == 1) man->SetMessageText("[DXF保存] 四角形領域の終点を指定してください。");
    } else if (areaMode == 2) {
        CString text;
        text.Format("[DXF保存] %d点目を入力してください。 (左ｸﾘｯｸ:点入力、右ｸﾘｯｸ:登録、SHEFT+右ｸﾘｯｸ:戻る)", n + 1);
        man->SetMessageText(text);
    } else {
        man->SetMessageText("[DXF保存] 保存してください。");
    }
}

void VCadOpsDxfWrite::InvalidateArea()
{
    VRect box;
    if (areaPoly.GetPtNum() > 0 && VShapeToVRect(&areaPoly, &box))
        if (VDocMgr* man = GetCmdMan()) man->InvalidateRect(box);
}

void VCadOpsDxfWrite::SetAreaShown(int on)
{
    areaShown = on;
    InvalidateArea();
}

// Undoes one step, or quits when no point is left. A rectangle goes back to its first corner; a
// polygon loses its last vertex both from the base class's list and from areaPoly, which have to
// stay in step. With three points entered, the third goes and the prompt asks for point 3 again.
void VCadOpsDxfWrite::StepBack()
{
    VCanvas* view = GetView();
    if (GetPtNum() == 0) {
        Quit();
        return;
    }
    if (areaMode == 1) {
        if (view) view->MoveMonitorOFF();
        DelPt(-1);
        if (view) view->MoveMonitorON();
        SetAreaMessage(0);
    } else if (areaMode == 2) {
        SetAreaShown(0);
        if (view) view->MoveMonitorOFF();
        DelPt(GetPtNum() - 1);
        if (areaPoly.GetPtNum() > 0) areaPoly.DelPt(areaPoly.GetPtNum() - 1);
        if (view) view->MoveMonitorON();
        SetAreaShown(1);
        SetAreaMessage(GetPtNum());
    }
}

void VCadOpsDxfWrite::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VCadOpsEvent::OnMouseEvent(msg, keys, paper, user);
    VCanvas* view = GetView();
    if (msg == WM_LBUTTONDOWN) {
        if (areaMode == 1) {
            if (GetPtNum() == 0) {
                if (view) view->MoveMonitorOFF();
                AddPt(&paper, &user);
                // Both corners start at the click, so the band has no size until the mouse moves.
                areaRect = VRect(paper.x, paper.y, paper.x, paper.y);
                if (view) view->MoveMonitorON();
                SetAreaMessage(1);
            } else {
                if (view) view->MoveMonitorOFF();
                areaRect.x2 = paper.x;
                areaRect.y2 = paper.y;
                DelPt(-1);
                if (view) view->MoveMonitorON();
                VShapeToVPoly(&areaRect, &areaPoly);
                areaPoly.closed = 1;
                ButtonMouseMoveRun(10);
            }
        } else if (areaMode == 2) {
            // The old outline's box is invalidated before the vertex is added and the new one's
            // afterwards, because a new vertex also moves the closing side.
            areaShown = 0;
            InvalidateArea();
            if (view) view->MoveMonitorOFF();
            AddPt(&paper, &user);
            areaPoly.AddPt(paper);
            // The band now starts at the new vertex, so its stored end is moved there too.
            cursorPt = paper;
            if (view) view->MoveMonitorON();
            areaShown = 1;
            InvalidateArea();
            SetAreaMessage(areaPoly.GetPtNum());
        }
    } else if (msg == WM_RBUTTONDOWN) {
        // Only a plain right click with at least one point finishes the polygon. With Shift held,
        // in rectangle mode or before the first point, the click steps back or quits.
        if (areaMode == 2 && !(GetKeyState(VK_SHIFT) & 0x8000) && !(keys & MK_SHIFT) && GetPtNum() > 0) {
            SetAreaShown(0);
            if (view) view->MoveMonitorOFF();
            DelPt(-1);
            if (view) view->MoveMonitorON();
            SetAreaShown(1);
            ButtonMouseMoveRun(10);
        } else {
            ButtonMouseMoveRun(2);
        }
    }
}

void VCadOpsDxfWrite::OnPaint(CDC* dc)
{
    VCadOpsEvent::OnPaint(dc);
    VCanvas* view = GetView();
    if (!areaShown || !dc || !view || areaPoly.GetPtNum() == 0) return;
    AreaPen pen(dc);
    VPoly shown = areaPoly;
    // Two points make a segment, not a closed outline traced back on itself.
    if (shown.GetPtNum() == 2 && !shown.IsArc(0)) shown.closed = 0;
    VShapeDraw(&shown, dc, &view->PCMat(), nullptr);
}

// Drawing the same line twice removes it, so an erase call must repeat the last band exactly. It
// therefore ignores the position passed in and uses the stored end: a band drawn to (50, 30) is
// erased at (50, 30), even if the cursor is elsewhere by then.
void VCadOpsDxfWrite::OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase)
{
    VCadOpsEvent::OnRubber(dc, paper, user, erase);
    VCanvas* view = GetView();
    if (!monitorActive || GetPtNum() == 0 || !dc || !view) return;
    AreaPen pen(dc);
    if (areaMode == 1) {
        if (!erase) {
            areaRect.x2 = paper.x;
            areaRect.y2 = paper.y;
        }
        VShapeDraw(&areaRect, dc, &view->PCMat(), nullptr);
    } else if (areaMode == 2) {
        if (!erase) cursorPt = paper;
        const VPt last = *GetPPt(GetPtNum() - 1);
        VLine line(last, cursorPt);
        VShapeDraw(&line, dc, &view->PCMat(), nullptr);
        VPtDraw(last * view->PCMat(), dc, 6, 4);
    }
}

void VCadOpsDxfWrite::Write()
{
    VDocMgr* man = GetCmdMan();
    VCanvas* view = GetView();
    if (!man || !view) return;
    SetAreaShown(0);
    view->MoveMonitorOFF();
    monitorActive = 0;
    const bool filter = areaMode != VDxfWriteConv::kAll;
    // The paper outline is fetched here, as no mouse input supplied one. Without a paper the
    // polygon stays empty and is turned down by the point check below.
    if (areaMode == VDxfWriteConv::kPaper) {
        areaPoly.Clear();
        if (VPaper* paper = man->GetPaper(-1)) {
            const VRect out = paper->GetOutRect(0);
            VShapeToVPoly(&out, &areaPoly);
        }
        areaPoly.closed = 1;
    }
    if (filter && areaPoly.GetPtNum() < 3) {
        VMessageBox(view, "指定領域を３点以上指示してください。", kTitle, MB_OK | MB_ICONERROR);
        SetAreaShown(1);
        monitorActive = 1;
        view->MoveMonitorON();
        return;
    }
    if (filter) VShapeToVRect(&areaPoly, &areaRect);
    SetAreaShown(1);

    // A path given at creation skips the file chooser. An empty path, as after a cancel, skips the
    // conversion, and the command still quits.
    const CString path = givenPath ? *givenPath : VDxfChooseFile(view, kTitle, 0);
    if (!path.IsEmpty()) {
        attr = man->GetAttr(-1);
        draw = man->GetDraw(-1);
        progressDlg.Begin("ＤＸＦ書き込み", 1, view);
        auto doc = std::make_unique<VDxfObject>();
        VDxfCmdProgress progress(&progressDlg);
        VDxfWriteConv conv(attr, draw, doc.get(), &progress);
        if (filter) conv.SetArea(areaMode, areaPoly);
        if (VCadDoc* cad = man->GetCadData(); cad && cad->elmJkn)
            conv.SetSurveyPoints(cad->elmJkn->plot.kind, cad->elmJkn->plot.size, cad->elmJkn->pt.size);
        // Kept apart from m_Abort: a stop during ConvertRecords skips the file write without an
        // error message.
        int failed = 0;
        if (!progressDlg.m_Abort) {
            VPaper* paper = man->GetPaper(-1);
            if (!conv.CreateDxfTables(paper ? paper->GetPaperRect(0) : VRect(), man->GetCdb(-1))) failed = 1;
        }
        if (!failed && !progressDlg.m_Abort) conv.ConvertRecords();
        if (!failed && !progressDlg.m_Abort) {
            progressDlg.SetMessageText("ＤＸＦファイル書き込み");
            // Earlier error codes are cleared, so that a failure reported below is not mistaken
            // for an older one.
            SetLastError(0);
            VSetLastErrorID(0);
            // VDxfCmdEntryW reaches the progress window only through this registration, which also
            // makes it set the bar's range anew. Once m_Abort is set the callback returns -1. Null
            // is registered again before the window is ended.
            VDxfRegisterWrite(&progressDlg);
            if (!doc->Write(path, VDxfCmdEntryW)) failed = 1;
            VDxfRegisterWrite(nullptr);
        }
        progressDlg.End();
        if (failed && VLastErrorMessageBox(kTitle, view))
            VMessageBox(view, "書き込みに失敗しました。", kTitle, MB_OK | MB_ICONERROR);
    }
    SetAreaShown(0);
    Quit();
}
