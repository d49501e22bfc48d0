/*
 * Displays the current page of a drawing and turns mouse and key input into selections, commands
 * and snap feedback. OnSnapEvent leaves the snapped point, the snap result and the grip under the
 * cursor in members, which the click handlers, the drag rubber and the cursor read-out use
 * afterwards. Clicks and area drags both end in ClickRecords, which lets SearchRecords find the
 * records and then rebuilds the selection buffer held by the document manager. Painting puts the
 * records between two grid passes. Document, page and settings are reached through the frame and
 * can be null, so they are tested before use.
 */
#include "VCadView.h"
#include "VCmdIds.h"

#include "MainFrm.h"
#include "VCadActions.h"
#include "VCBuff.h"
#include "VCCdb.h"
#include "VCExClipBord.h"
#include "VCMat.h"
#include "VCPack.h"
#include "VCadCtxMenu.h"
#include "VCadData.h"
#include "VCadDoc.h"
#include "VCadDocRect.h"
#include "VCadDraw.h"
#include "VCadEdit.h"
#include "VCadGrid.h"
#include "VCadJkn.h"
#include "VCadOpsAttr.h"
#include "VCadOpsEvent.h"
#include "VCadOpsList.h"
#include "VCadOpsPlugIn.h"
#include "VCadPage.h"
#include "VCadSrch.h"
#include "VCadSw.h"
#include "VCmdCalcPrintJkn.h"
#include "VGdbRec.h"
#include "VMessageBox.h"
#include "VPaper.h"
#include "VShape.h"
#include "VSysError.h"
#include "VTextCodec.h"
#include "VUndoJob.h"

#include <QMouseEvent>
#include <cmath>
#include <functional>
#include <map>

namespace {

// The job a grip kind does, as the cursor label and the status bar name it.
CString GripJobText(BYTE mode)
{
    switch (mode) {
    case VCEXCHGPT_MODE_MOVE: return "点移動";
    case VCEXCHGPT_MODE_SIZE: return "ｻｲｽﾞ変更";
    case VCEXCHGPT_MODE_ROTATE: return "回転";
    default: return CString();
    }
}

} // namespace

CVCadView::CVCadView(QWidget* parent) : VCanvas(parent)
{
    // Command starts and single quits travel as this private posted message.
    SetVCmdCmdMessageId(32770);
}

CVCadView::~CVCadView()
{
    // Commands still running end while the manager they report to is alive; the base would end
    // them only after this view's members are gone.
    if (IsCmdBusy()) CmdQuit(-101);
}

VCadDoc* CVCadView::GetDocument() const { return m_frame ? m_frame->GetCadData() : nullptr; }

VCadPage* CVCadView::GetCurrentPage() const
{
    // An index outside the document's pages gives null as well, so callers have a single pointer
    // to test.
    VCadDoc* doc = GetDocument();
    if (!doc || doc->curPage < 0 || doc->curPage >= doc->GetPageNum()) return nullptr;
    return doc->GetPage(doc->curPage);
}

VCadJkn* CVCadView::Jkn() const { return m_frame ? m_frame->GetCadJkn() : nullptr; }

void CVCadView::OnDraw(CDC* dc)
{
    if (GetDocument()) VCanvas::OnDraw(dc);
}

// These overrides answer from the settings and fall back to the canvas's own values while there is
// no frame or no settings.
COLORREF CVCadView::GetPaperCol() { return Jkn() ? Jkn()->backCol : VCanvas::GetPaperCol(); }
COLORREF CVCadView::GetBackCol() { return Jkn() ? Jkn()->backCol : VCanvas::GetBackCol(); }
COLORREF CVCadView::GetRulerCol() { return Jkn() ? Jkn()->rulerCol : VCanvas::GetRulerCol(); }
double CVCadView::GetZoomPercent() { return Jkn() ? Jkn()->rate : VCanvas::GetZoomPercent(); }
double CVCadView::GetScrollPercent() { return Jkn() ? Jkn()->moveRate : VCanvas::GetScrollPercent(); }
BYTE CVCadView::GetZoomRectMode() { return Jkn() ? Jkn()->zoomRectMode : VCanvas::GetZoomRectMode(); }
int CVCadView::IsMoveViewRect() { return Jkn() ? Jkn()->isMoveViewRect : VCanvas::IsMoveViewRect(); }

UINT CVCadView::GetMoveViewRectLimit()
{
    return Jkn() ? static_cast<UINT>(Jkn()->moveViewRectLimit) : VCanvas::GetMoveViewRectLimit();
}

BYTE CVCadView::MouseWheel() { return Jkn() ? Jkn()->mouseWheel : VCanvas::MouseWheel(); }
BYTE CVCadView::MouseWheelShift() { return Jkn() ? Jkn()->mouseWheelShift : VCanvas::MouseWheelShift(); }
BYTE CVCadView::MouseWheelCtrl() { return Jkn() ? Jkn()->mouseWheelCtrl : VCanvas::MouseWheelCtrl(); }

void CVCadView::OnVCVDraw(CDC* dc, const VMatrix& m)
{
    VCadPage* page = GetCurrentPage();
    VCadJkn* jkn = Jkn();
    if (!dc || !page || !page->draw || !page->cdb || !jkn) return;
    const int saved = dc->SaveDC();
    // m leads from paper to device, so its inverse takes the clip box back to paper coordinates,
    // where the records are searched.
    const VMatrix cp = ~m;
    VRect area;
    CRect clip;
    if (dc->GetClipBox(&clip) != NULLREGION && clip.Width() > 0 && clip.Height() > 0) {
        const VPt a = VPt{static_cast<double>(clip.left), static_cast<double>(clip.top)} * cp;
        const VPt b = VPt{static_cast<double>(clip.right), static_cast<double>(clip.bottom)} * cp;
        area = VRect(a, b);
    } else {
        // With an empty clip box the visible rectangle is used instead.
        area = IsZoom() ? GetZoomRect() : GetRect();
    }
    // The matrix may flip an axis, which would leave the corners in the wrong order.
    area.Sort();
    const double sx = m.GetScaleX(), sy = m.GetScaleY();
    // Any strip the paint asks for gets its records: the repaint of a line just drawn along an
    // axis is only a few pixels high, and a strip left without them shows bare paper.
    if ((area.x2 - area.x1) * std::fabs(sx) > 0 && (area.y2 - area.y1) * std::fabs(sy) > 0) {
        VCadDraw& draw = *page->draw;
        // The two flags are switched on for this paint only; one that was set before must survive,
        // so only those that were off are cleared again at the end.
        const bool had16 = draw.IsFlag(16) != 0, had2048 = draw.IsFlag(2048) != 0;
        if ((jkn->flag & 0x40) && !had16) draw.SetFlag(16, 1);
        if ((jkn->flag & 0x80) && !had2048) draw.SetFlag(2048, 1);
        draw.SetColorPaperReverseMode(1);
        // Filled arrow heads follow the lines: a black head on the black screen would show only its outline.
        draw.SetFacePaperReverseMode(1);
        draw.SetColor(VCD_COLID_PAPER, GetPaperCol());
        VCadDoc* doc = GetDocument();
        if (doc && doc->elmJkn) {
            draw.SetPosElmMode(VCD_POSELM_SURVEY, doc->elmJkn->plot.kind);
            // Point names at the height the figure conditions give names, as the figure's labels.
            draw.SetSurveyNameSize(doc->elmJkn->pt.size);
        }
        draw.Begin(dc, m);
        draw.SetArea(area);
        draw.Draw(page->cdb.get());
        draw.End();
        if ((jkn->flag & 0x40) && !had16) draw.SetFlag(16, 3);
        if ((jkn->flag & 0x80) && !had2048) draw.SetFlag(2048, 3);
    }
    // The device context is restored before the change points are drawn, so nothing the renderer
    // selected affects them.
    dc->RestoreDC(saved);
    VCBuff* sel = m_docMgr.GetSelBuff();
    // Only the first selected record shows its change points, the same record OnSnapEvent searches
    // for a grip.
    if (sel->GetNum() > 0 && page->srch) VCExDrawChgPt(dc, sel->Get(0), &m, page->srch->GetPosAreaSize());
}

void CVCadView::OnVCVMouseEvent(UINT msg, UINT flags, CPoint point)
{
    // The press merely arms a grip drag; selecting is left to WM_LBUTTONDOWN, which
    // ButtonMouseMoveRun also sends at the end of an area drag.
    if (msg == VCANVAS_MOUSE_LDOWN) {
        PressGrip(point);
    } else if (msg == VCANVAS_MOUSE_LEND) {
        m_gripDragOn = 0;
        m_gripRubber.Clear();
    } else if (msg == WM_LBUTTONDOWN) {
        ClickRecords(flags, point);
    } else if (msg == WM_RBUTTONDOWN) {
        VCadShowCtxMenu(this);
    }
}

void CVCadView::OnVCVKeyEventDown(UINT, UINT key, UINT, UINT)
{
    if (key == VK_DELETE) m_deleteDown = 1;
}

void CVCadView::OnVCVKeyEventUp(UINT, UINT key, UINT, UINT)
{
    if (key != VK_DELETE) return;
    // Deletion runs on release, and only if the press arrived here too. A Delete pressed in
    // another window and released over this one does nothing.
    const int pressedHere = m_deleteDown;
    m_deleteDown = 0;
    if (pressedHere) ButtonMouseMoveRun(14);
}

bool CVCadView::viewportEvent(QEvent* event)
{
    // The first and second extra mouse buttons step back and forth through the undo history.
    if (event->type() == QEvent::MouseButtonPress && m_frame) {
        const Qt::MouseButton b = static_cast<QMouseEvent*>(event)->button();
        if (b == Qt::BackButton)
            m_frame->OnEditUndo(0);
        else if (b == Qt::ForwardButton)
            m_frame->OnEditUndo(1);
        if (b == Qt::BackButton || b == Qt::ForwardButton) NotifySelection();
    }
    return VCanvas::viewportEvent(event);
}

int CVCadView::IsClipboardPicture() const { return VCExIsClipBord(); }

int CVCadView::CopySelection()
{
    VCadPage* page = GetCurrentPage();
    VCBuff* sel = m_docMgr.GetSelBuff();
    // Returns 0 with nothing to copy, before the clipboard is touched.
    if (!page || !page->draw || !sel || sel->GetNum() == 0) return 0;
    // A copy of the page's renderer, so that the picture's settings leave the view's drawing alone.
    VCadDraw draw(*page->draw);
    draw.SetVCadSw(page->sw.get());
    draw.SetVGdbAttr(page->attr.get());
    draw.SetFlag(68, 1);
    draw.SetStrBoxSize(0);
    return VCExSetClipBordMeta(&draw, sel);
}

void CVCadView::NotifySelection()
{
    if (m_frame) m_frame->OnSelectionChanged();
}

void CVCadView::StartMoveCopy(UINT id)
{
    // The command receives a pointer, and its start travels as a posted message, so the point is
    // kept in a member. m_cursorPt itself would not do, because it moves on with the mouse.
    m_cmdPt = m_cursorPt;
    CmdRun(id, 1, reinterpret_cast<LPARAM>(&m_cmdPt), 1);
}

// Runs the command that belongs to a mouse gesture or key. Ids the view knows are handled here;
// the rest go to the frame.
void CVCadView::ButtonMouseMoveRun(UINT cmdId)
{
    switch (cmdId) {
    case 14: DeleteSelection(); return;
    case 15: CopySelection(); return;
    case 16:
        // Pasting is ignored while another command runs or the clipboard holds no picture of this
        // program's kind.
        if (!IsCmdBusy() && IsClipboardPicture()) CmdRun(VCMD_EDIT_PASTECMD, 0, 0, 0);
        return;
    case 17: CmdRun(VCMD_SETUP_SYRINGE, 0, 0, 0); return;
    case 20: {
        VPt start, end;
        GetLButtonMouseMoveModePos(&start, &end);
        if (m_gripDragOn) {
            // A drag that began on a grip is that grip's edit: the release is the second click.
            m_gripDragOn = 0;
            m_gripRubber.Clear();
            // Kept in a member, like the grip copy, since the command is given the address of
            // both.
            m_gripDropPt = end;
            CmdRun(VCMD_EDIT_CHGPT, reinterpret_cast<WPARAM>(&m_gripDropPt), reinterpret_cast<LPARAM>(&m_dragGrip), 0);
            return;
        }
        // Without a grip the drag was an area search. It is passed on as a click at the release
        // point, and SearchRecords takes the rectangle from the drag positions, not from this
        // point.
        const VPt c = end * PCMat();
        OnVCVMouseEvent(WM_LBUTTONDOWN, 0, CPoint(static_cast<int>(c.x), static_cast<int>(c.y)));
        return;
    }
    case VCMD_VIEW_FRAME: {
        VPt press, current;
        GetLButtonMouseMoveModePos(&press, &current);
        // By default the press point is one corner. In mode 1 the corner is mirrored through it: a
        // press at (10, 10) and a cursor at (14, 13) give (6, 7), so the rectangle runs from 6 to
        // 14 and from 7 to 13.
        VPt other = press;
        // Drawn from the centre: the press point is the middle of the rectangle.
        if (GetZoomRectMode() == 1) other = VPt{2 * press.x - current.x, 2 * press.y - current.y};
        VRect r(other, current);
        r.Sort();
        SetZoomRect(r);
        return;
    }
    // The point is a dummy, as the branch for this message does not read it.
    case VCMD_ROW_MENU: OnVCVMouseEvent(WM_RBUTTONDOWN, 0, CPoint(0, 0)); return;
    default:
        if (m_frame) VCadSendFrameCommand(m_frame, cmdId);
        return;
    }
}

// A drag from a grip shows the record following the cursor instead of the search rectangle.
int CVCadView::GetLButtonMouseMoveMode(int) { return m_gripDragOn ? 0 : 1; }
UINT CVCadView::GetLButtonMouseMoveMode() { return 1; }
// This id comes back to ButtonMouseMoveRun as case 20 when the drag is released.
UINT CVCadView::GetLButtonMouseMoveCmdID(int) { return 20; }

CString CVCadView::GetLButtonMouseMoveCmdTitle(int)
{
    if (!m_gripDragOn) return "領域検索";
    const CString job = GripJobText(m_dragGrip.m_Mode);
    // An insertion grip has no job text of its own, so it gets the general title.
    return job.IsEmpty() ? CString("構成点変更") : job;
}

void CVCadView::LButtonMouseMoveRubber(int, CDC* dc, const VPt&, const VPt& current)
{
    if (!m_gripDragOn || !dc) return;
    // Ctrl is read at each call, so pressing or releasing it during the drag takes effect at once.
    m_gripRubber.Edit(current, !IsKeyDown(VK_CONTROL));
    m_gripRubber.Draw(dc, PCMat(), m_docMgr.GetAttr(-1));
}
UINT CVCadView::GetLRButtonMouseMoveMode() { return 4; }

int CVCadView::GetLRButtonMouseMoveMode(int sector) { return GetLRButtonMouseMoveCmdID(sector) == 32774 ? 4 : 0; }

UINT CVCadView::GetLRButtonMouseMoveCmdID(int sector)
{
    VCadJkn* jkn = Jkn();
    // The four sectors index the configured ids directly, hence the range test. An id of 0 stands
    // for no command.
    if (!jkn || sector < 0 || sector > 3) return 0;
    return static_cast<UINT>(jkn->lrBtnCmdId[sector]);
}

CString CVCadView::GetLRButtonMouseMoveCmdTitle(int sector)
{
    if (!m_frame) return CString();
    const CString text = VCadActionTitle(GetLRButtonMouseMoveCmdID(sector));
    // Where the title has two parts divided by a line feed, the second one is shown: "A\nB" gives
    // "B".
    const int lf = text.Find('\n');
    return lf >= 0 ? text.Mid(lf + 1) : text;
}

UINT CVCadView::GetRButtonMouseMoveMode() { return 8; }
int CVCadView::GetRButtonMouseMoveMode(int) { return 0; }
UINT CVCadView::GetRButtonMouseMoveCmdID(int) { return 0; }
CString CVCadView::GetRButtonMouseMoveCmdTitle(int) { return CString(); }

// Takes the selection mark off each record before emptying the buffer, because afterwards nothing
// here would lead back to the marked records.
void CVCadView::ClearSelection()
{
    VCBuff* sel = m_docMgr.GetSelBuff();
    for (int i = 0; i < sel->GetNum(); ++i)
        if (VGdbRec* r = sel->Get(i)) r->SetFlag(kSelFlag, 3);
    sel->Clear();
}

int CVCadView::DeleteSelection()
{
    VCadDoc* doc = GetDocument();
    VCadPage* page = GetCurrentPage();
    VCBuff* sel = m_docMgr.GetSelBuff();
    if (!doc || !page || sel->GetNum() == 0) return 0;
    VRect box;
    // The box has to be measured now: after the deletion the buffer is empty and the area to
    // repaint could no longer be worked out.
    const int hasBox = VCadDocGetRect(sel, &box, page->attr.get(), nullptr);
    const int n = sel->GetNum();
    // ClearSelection empties the buffer, so the records to delete are first copied to a list of
    // their own.
    std::vector<VGdbRec*> recs;
    for (int i = 0; i < n; ++i)
        if (VGdbRec* r = sel->Get(i)) recs.push_back(r);
    ClearSelection();
    {
        // The block ends the undo job before anything is repainted or notified. All deletions
        // share this one job and are undone together.
        VUndoJob job(&doc->undo, "削除", 2 * n);
        for (VGdbRec* r : recs)
            if (r->IsOKRec()) r->DelData();
    }
    if (hasBox) m_docMgr.InvalidateEdit(box);
    VCadDocSetDispArea(this, page);
    NotifySelection();
    return 1;
}

namespace {

// Element kinds the search-target switches act on: every kind but text, and text.
constexpr int kShapeKinds = 18;

void SetShapeKinds(VCadSw* sw, VCADSW value)
{
    for (int k = 1; k <= kShapeKinds; ++k) sw->SetSrchSw(VCADSWID_SHAPE, k, value);
}

// Every kind and the image records findable again.
void RestoreKinds(VCadSw* sw)
{
    SetShapeKinds(sw, VCADSW_ON);
    sw->SetSrchSw(VCADSWID_REC, VGDBID_IMAGE, VCADSW_ON);
}

} // namespace

// Searches by rectangle or by point and adds the result to found. Sets clicked to 1 for a point
// search and 0 for a rectangle. Returns 0 when the click has started a move instead, and the
// caller must then leave the selection alone.
int CVCadView::SearchRecords(VCadPage* page, int mode, const CPoint& point, VCBuff* found, int* clicked)
{
    VCadSrch& srch = *page->srch;
    VCadSw* sw = srch.GetVCadSw();
    VCadJkn* jkn = Jkn();
    const BYTE targets = jkn->srchElmFlag;
    // No target bits means no narrowing. Otherwise everything is switched off and then bit 1
    // admits shapes other than text, bit 2 text and bit 4 images. With 5, the first pass finds the
    // non-text shapes and the second the images.
    if (targets && sw) {
        SetShapeKinds(sw, VCADSW_OFF);
        sw->SetSrchSw(VCADSWID_REC, VGDBID_IMAGE, VCADSW_OFF);
        if (targets & 1)
            for (int k = 1; k <= kShapeKinds; ++k)
                if (k != VShapeIDString) sw->SetSrchSw(VCADSWID_SHAPE, k, VCADSW_ON);
        if (targets & 2) sw->SetSrchSw(VCADSWID_SHAPE, VShapeIDString, VCADSW_ON);
    }
    // With images among the targets a second pass finds them while element records are off.
    auto imagePass = [&](const std::function<void()>& again) {
        // Runs even when images are not wanted: the switches belong to the page's search, and
        // leaving them narrowed would carry over to its later users.
        if (targets && sw) RestoreKinds(sw);
        if ((targets & 4) && sw) {
            sw->SetSrchSw(VCADSWID_REC, VGDBID_ELM, VCADSW_OFF);
            again();
            sw->SetSrchSw(VCADSWID_REC, VGDBID_ELM, VCADSW_ON);
        }
    };
    *clicked = 0;
    VRect dragArea;
    // A rectangle handed over in m_searchArea takes precedence over one dragged with the mouse.
    const VShape* area = m_searchArea;
    if (!area && IsLButtonMouseMoveModeOk()) {
        VPt a, b;
        GetLButtonMouseMoveModePos(&a, &b);
        dragArea = VRect(a, b);
        dragArea.Sort();
        area = &dragArea;
    }
    if (area) {
        // The same search object also serves snapping, so its flags are put back after the
        // rectangle search.
        const unsigned short saved = srch.GetSrchFlag();
        srch.SetSrchFlag(VCSRCH_CROSS | VCSRCH_IN | VCSRCH_FACE, 1);
        auto search = [&] { srch.Srch(PCMat(), page->cdb.get(), area, found); };
        search();
        imagePass(search);
        srch.SetSrchFlag(saved, 0);
        return 1;
    }
    *clicked = 1;
    const VPt at = VPt{static_cast<double>(point.x), static_cast<double>(point.y)} * CPMat();
    // A point search may hit several records lying on top of each other. They are gathered apart
    // from found, because only one of them is taken.
    VCBuff hits;
    auto search = [&] { srch.Srch(PCMat(), page->cdb.get(), &at, &hits); };
    search();
    imagePass(search);
    if (hits.GetNum() == 0) return 1;
    VCBuff* sel = m_docMgr.GetSelBuff();
    VGdbRec* taken = hits.Get(0);
    // Shift and Ctrl together step through overlapping records. With hits A, B, C and B selected,
    // index 1 leads to (1 + 1) % 3 = 2, so C is taken; from C the step wraps round to A. If the
    // selected record is not among the hits, the first hit is taken.
    if (mode == 1 && sel->GetNum() == 1) {
        int idx = -1;
        for (int i = 0; i < hits.GetNum(); ++i)
            if (hits.Get(i) == sel->Get(0)) idx = i;
        taken = hits.Get(idx < 0 ? 0 : (idx + 1) % hits.GetNum());
    }
    if (mode == 0)
        for (int i = 0; i < sel->GetNum(); ++i)
            if (sel->Get(i) == taken) {
                // A plain click on a selected record picks it up and moves it.
                StartMoveCopy(20050);
                return 0;
            }
    found->Add(taken);
    return 1;
}

// Gives 0 for a plain click, 1 for Shift and Ctrl, 2 for Shift, 3 for Ctrl, and 4 when the view's
// click mode makes clicks delete; in that last case the keys are not looked at.
int CVCadView::ClickMode() const
{
    if (m_clickMode == 1) return 4;
    const bool shift = IsKeyDown(VK_SHIFT) != 0, ctrl = IsKeyDown(VK_CONTROL) != 0;
    return shift && ctrl ? 1 : shift ? 2 : ctrl ? 3 : 0;
}

void CVCadView::SnapClick(const CPoint& point)
{
    VCadJkn* jkn = Jkn();
    if (!jkn || !((jkn->flag & 0x02) || jkn->isSnapAlwaysMode == 0)) return;
    VPt paper = VPt{static_cast<double>(point.x), static_cast<double>(point.y)} * CPMat();
    // UPMat leads from user to paper coordinates, so its inverse supplies the user point.
    VPt user = paper * ~UPMat();
    // Besides the cursor point this refreshes m_grip, so it has to precede any IsGripClick test.
    OnSnapEvent(&paper, &user);
}

int CVCadView::IsGripClick(int mode)
{
    const BYTE grip = m_grip.m_Mode;
    // Only a plain click can take a grip; with Shift or Ctrl held the same press is treated as a
    // selection.
    return mode == 0 && m_docMgr.GetSelBuff()->GetNum() > 0 && m_grip.m_pRec &&
           (grip == VCEXCHGPT_MODE_MOVE || grip == VCEXCHGPT_MODE_SIZE || grip == VCEXCHGPT_MODE_ROTATE ||
            (grip == VCEXCHGPT_MODE_INSERT && IsKeyDown(VK_INSERT)));
}

void CVCadView::PressGrip(const CPoint& point)
{
    // Whatever an earlier drag left is dropped first, so that each early return below means no
    // grip drag.
    m_gripDragOn = 0;
    m_gripRubber.Clear();
    VCadPage* page = GetCurrentPage();
    if (!GetDocument() || !page || !page->srch || !page->cdb || !Jkn() || m_searchArea) return;
    const int mode = ClickMode();
    if (mode == 4) return;
    SnapClick(point);
    if (!IsGripClick(mode)) return;
    // Snapping rewrites m_grip whenever the cursor moves, so the drag works on its own copy. The
    // rubber and the command started at release both use that copy.
    m_dragGrip = m_grip;
    m_gripRubber.Reset(&m_dragGrip);
    m_gripDragOn = m_gripRubber.IsSet() ? 1 : 0;
}

// Handles a finished click or area drag: it may start a command on the existing selection,
// otherwise it searches and then selects or, in mode 4, deletes what was found.
void CVCadView::ClickRecords(UINT, const CPoint& point)
{
    VCadDoc* doc = GetDocument();
    VCadPage* page = GetCurrentPage();
    VCadJkn* jkn = Jkn();
    if (!doc || !page || !page->srch || !page->cdb || !jkn) return;
    const int mode = ClickMode();
    VCBuff* sel = m_docMgr.GetSelBuff();
    if (mode != 4 && !m_searchArea) {
        SnapClick(point);
        // Ctrl on an existing selection starts the move command straight away. After an area drag
        // this is skipped, and the grip test too, so that the drag always searches.
        if (!IsLButtonMouseMoveModeOk() && mode == 3 && sel->GetNum() > 0) {
            StartMoveCopy(20050);
            return;
        }
        // A grip under the cursor starts the vertex change; an insertion only with Insert held.
        if (!IsLButtonMouseMoveModeOk() && IsGripClick(mode)) {
            CmdRun(VCMD_EDIT_CHGPT, 0, reinterpret_cast<LPARAM>(&m_grip), 0);
            return;
        }
    }
    VRect unionBox;
    // The old selection's box is taken before the selection changes, since records that lose their
    // mark need repainting as well.
    int hasBox = VCadDocGetRect(sel, &unionBox, page->attr.get(), nullptr);
    page->srch->SetPosAreaSize(jkn->srchPosAreaSize);
    VCBuff found;
    int clicked = 0;
    const int goOn = SearchRecords(page, mode, point, &found, &clicked);
    // A handed-over area serves one search. It is dropped before the early return so that the next
    // click does not use it again.
    m_searchArea = nullptr;
    if (!goOn) return;

    // A member of a group brings the whole group in.
    for (int i = 0, n = found.GetNum(); i < n; ++i) {
        VGdbRec* rec = found.Get(i);
        for (int k = 0; rec && k < rec->GetPackNum(); ++k) {
            VCPack* pack = rec->GetPack(k);
            if (!pack || pack->TypeNo() != 333) continue;
            for (int m = 0; m < pack->GetDataNum(); ++m) {
                VGdbRec* member = pack->GetData(m);
                if (member && member->IsOKRec()) found.Add(member, 1);
            }
        }
    }

    VRect foundBox;
    const int hasFound = found.GetNum() > 0 && VCadDocGetRect(&found, &foundBox, page->attr.get(), nullptr);
    auto join = [&](const VRect& r) {
        // unionBox holds nothing usable until hasBox is set, so the first rectangle replaces it
        // instead of being joined to it.
        unionBox = hasBox ? (unionBox | r) : r;
        hasBox = 1;
    };
    if (mode != 4) {
        const bool wasEmpty = sel->GetNum() == 0;
        if (mode != 2) ClearSelection();
        if (hasFound) join(foundBox);
        // True only if Shift left records in the selection. Order matters, because the first
        // record supplies the grips: with A, B, C selected, Shift on A gives B, C, A, and B's
        // grips are shown from then on.
        const bool keep = sel->GetNum() > 0;
        for (int i = 0; i < found.GetNum(); ++i) {
            // Shift adds; a record listed already moves to the end.
            if (keep) sel->Del(found.Get(i));
            sel->Add(found.Get(i));
        }
        for (int i = 0; i < sel->GetNum(); ++i)
            if (VGdbRec* r = sel->Get(i)) r->SetFlag(kSelFlag, 1);
        // The first record's attributes are handed on only when the selection was empty before,
        // not each time it grows or changes.
        if (wasEmpty && sel->GetNum() > 0) VCadOpsSetElmAttr(&m_docMgr, sel->Get(0));
    } else if (found.GetNum() > 0) {
        if (hasFound) join(foundBox);
        for (int i = 0; i < found.GetNum(); ++i) {
            VGdbRec* r = found.Get(i);
            // Records leave the selection and lose their mark before they are deleted, so the
            // buffer never lists a deleted one.
            sel->Del(r);
            r->SetFlag(kSelFlag, 3);
        }
        {
            VUndoJob job(&doc->undo, "削除", 2 * found.GetNum());
            for (int i = 0; i < found.GetNum(); ++i)
                if (found.Get(i)->IsOKRec()) found.Get(i)->DelData();
        }
        VCadDocSetDispArea(this, page);
    }
    if (hasBox) m_docMgr.InvalidateEdit(unionBox);
    NotifySelection();
    // In these click modes a hit by point is selected and its command starts at once. A rectangle
    // search leaves clicked at 0 and merely selects.
    if (clicked && found.GetNum() > 0 && (m_clickMode == 2 || m_clickMode == 3) && sel->GetNum() > 0)
        StartMoveCopy(m_clickMode == 2 ? 20050 : 20052);
}

// Builds the command object for an id: looks the id up in the frame's command list, loads the
// plug-in named there and calls its factory. Null means that no command starts.
VCanvasEvent* CVCadView::NewCmdEvent(UINT id, WPARAM w, LPARAM l)
{
    if (!m_frame) return nullptr;
    // Limited to the three slots of m_cmdLevel, so 5 becomes 2 and -1 becomes 0. The request holds
    // for one start; the next goes to slot 0 unless it is set again.
    const int pos = std::max(0, std::min(2, m_nextCmdPos));
    m_nextCmdPos = 0;
    // Cleared before the lookup, so an unknown id does not leave the previous command's level in
    // the slot.
    m_cmdLevel[pos] = 0;
    const VCadOpsList& list = m_frame->GetOpsList(VCADFRAME_CMN);
    const int idx = list.IdToIdx(id);
    if (idx < 0) return nullptr;
    if (pos == 0) m_lastCmdId = id;
    m_cmdLevel[pos] = list.Flag(idx);
    const CString* dll = list.CmdDLL(idx);
    if (!dll || dll->IsEmpty()) return nullptr;
    CString path;
    if (!VCadOpsCheckPlugInPath(*dll, &path, this)) return nullptr;
    CString message;
    VCadExtCmdEntryFunc factory = VCadOpsLoadPlugIn(path, &message);
    if (!factory) {
        // A message appears only if the loader supplied one; otherwise the start ends silently.
        if (!message.IsEmpty()) VMessageBox(this, message, "コマンド起動ERROR", MB_OK | MB_ICONWARNING);
        return nullptr;
    }
    // The manager is tied to this view before the factory runs, because the new command is given
    // the manager in its constructor call.
    m_docMgr.Init(this);
    VCadOpsEvent* object = factory(&m_docMgr, static_cast<UINT>(list.CmdID(idx)), w, l);
    if (object && id != 0) object->SetHelpId(id);
    return object;
}

void CVCadDocMgr::SetStatusBarInfo(const VDOCMGR_EXEMSGID_GetStatusBarInfoDef* info)
{
    VDocMgr::SetStatusBarInfo(info);
    if (m_frame && info) m_frame->SetStatusTexts(*info);
}

// Moves the given point to the nearest snap target and updates the grip and the height text. Both
// points are in and out parameters and keep their values when nothing is found.
void CVCadView::OnSnapEvent(VPt* paper, VPt* user)
{
    // Kind 1 stands for nothing found. All results are reset first, so an early return leaves no
    // stale snap behind.
    m_snapRes.kind = 1;
    m_snapRes.recs.Clear();
    m_snapZText.Empty();
    // The raw point is kept beside the snapped one: distances are measured from it and the snap
    // cursor is drawn with both.
    m_rawCursorPt = m_cursorPt = *paper;
    VCadPage* page = GetCurrentPage();
    VCadJkn* jkn = Jkn();
    if (!page || !page->srch || !page->cdb || !jkn) return;
    page->srch->SetPosAreaSize(jkn->srchPosAreaSize);
    double tol = page->srch->GetPosAreaSizeP(PCMat());
    VCMat* mat = m_docMgr.GetMat(-1, -2);
    VPt p = *paper, u = *user;
    if (page->srch->Snap(PCMat(), page->cdb.get(), *paper, nullptr, mat, &p, &u, &m_snapRes)) {
        m_cursorPt = m_snapPt = p;
        *paper = p;
        *user = u;
        // A point found already only gives way to a grid node nearer than itself.
        if (m_snapRes.kind != 1) tol = std::hypot(p.x - m_rawCursorPt.x, p.y - m_rawCursorPt.y);
    }
    if (page->srch->IsSnapType(VCSNAP_GRID)) {
        // Working copies, because the adjustment below may change them and must not alter the
        // page's own grid.
        VCadGridPrm prm = page->gridPrm;
        VCadGridColPrm col = page->gridColPrm;
        if (jkn->rulerFlag & 2) VCadOpsChgGridPrmUP(page, prm, col);
        VPt node = m_rawCursorPt;
        // With an aperture of 5 and an end point found 3 away, tol has become 3, so a node 4 away
        // no longer wins.
        if (VCadGridSnap(prm, &node, tol)) {
            *paper = m_cursorPt = m_snapPt = node;
            *user = mat ? node * ~mat->GetVGMat() : node;
            m_snapRes.kind = VCSNAP_GRID;
        }
    }
    m_grip.m_Mode = VCEXCHGPT_MODE_NONE;
    VCBuff* sel = m_docMgr.GetSelBuff();
    m_grip.m_pRec = sel->GetNum() > 0 ? sel->Get(0) : nullptr;
    m_grip.m_SubIdx = 0;
    if (m_grip.m_pRec) {
        // Asked for afresh, because tol may have shrunk to the snap distance. The grip search
        // starts from the snapped point, so it must follow the snapping above.
        double aperture = page->srch->GetPosAreaSizeP(PCMat());
        VCExSrchChgPt(&m_grip, &m_cursorPt, aperture);
    }
    // The height is read now: the snapped records may be gone (deleted from the calc-work list,
    // or with the whole drawing) by the time the read-out is painted again.
    if (m_snapRes.kind == VCSNAP_END && m_snapRes.ptIdx != -1 && m_snapRes.recs.GetNum() > 0) {
        const VGdbRec* rec = m_snapRes.recs.Get(0);
        const VGdbRec* parent = rec ? rec->GetParent(0) : nullptr;
        auto hasH = [this](const VGdbRec* r) { return r && (VCDataIsH(r, -1) || VCDataIsH(r, m_snapRes.ptIdx)); };
        // The record's own height goes before its parent's. If neither has one, or the value is
        // not finite, the text stays empty and no Z is shown.
        const VGdbRec* owner = hasH(rec) ? rec : hasH(parent) ? parent : nullptr;
        double h = 0;
        if (owner && VCDataGetH(owner, &h, -1) && std::isfinite(h)) m_snapZText.Format("%.4lf", h);
    }
}

namespace {

// Each kind is a single bit. Kind 1, nothing found, falls to the default and gives an empty name.
const char* SnapKindName(int kind)
{
    switch (kind) {
    case 2: return "端点";
    case 4: return "交点";
    case 8: return "中点";
    case 16: return "線上";
    case 32: return "垂線";
    case 64: return "円接線";
    case 128: return "円中心";
    case 256: return "等分点";
    case 512: return "ｸﾞﾘｯﾄﾞ";
    case 1024: return "ﾌﾟﾛｯﾄ";
    default: return "";
    }
}

// Leading blanks so that both decimal points line up.
void PadToPoint(CString* a, CString* b)
{
    // For "12.5000" and "3.2500" the points are at 2 and 1, so the second text gets one leading
    // blank. A text without a point leaves both unchanged.
    const int pa = a->Find('.'), pb = b->Find('.');
    if (pa < 0 || pb < 0) return;
    CString pad;
    for (int i = 0; i < std::abs(pa - pb); ++i) pad += " ";
    if (pa < pb) {
        pad += *a;
        *a = pad;
    } else {
        pad += *b;
        *b = pad;
    }
}

} // namespace

void CVCadView::OnRubber(CDC* dc, const VPt&, const VPt& user, int erase)
{
    VCadPage* page = GetCurrentPage();
    VCadJkn* jkn = Jkn();
    if (!page || !page->srch || !jkn) return;
    // The texts are built only when drawing. An erasing call passes on the label kept from then,
    // so it covers exactly what was shown.
    if (erase == 0) {
        const CString snapText = SnapKindName(m_snapRes.kind);
        m_cursorLabel = snapText;
        m_jobText = GripJobText(m_grip.m_Mode);
        if (!m_jobText.IsEmpty()) {
            m_cursorLabel += " [";
            m_cursorLabel += m_jobText;
            m_cursorLabel += "]";
        }
        CString x, y;
        x.Format("%.4lf", user.x);
        y.Format("%.4lf", user.y);
        const CString z = m_snapZText;
        // Padded copies serve the cursor label; the status bar gets the texts without blanks.
        CString px = x, py = y, pz = z;
        PadToPoint(&px, &py);
        if (!pz.IsEmpty()) {
            // X and Y are aligned by now, so comparing each with Z lines up all three. For 1, 20
            // and 300, X ends with two blanks in front and Y with one.
            PadToPoint(&px, &pz);
            PadToPoint(&py, &pz);
        }
        // With coordinates switched off the label carries the job text alone, and the snap name
        // appears only in the status bar.
        if (jkn->flag & 0x01) {
            if (!m_cursorLabel.IsEmpty()) m_cursorLabel += "\r\n";
            m_cursorLabel += "X:";
            m_cursorLabel += px;
            m_cursorLabel += "\r\nY:";
            m_cursorLabel += py;
            if (!pz.IsEmpty()) {
                m_cursorLabel += "\r\nZ:";
                m_cursorLabel += pz;
            }
        } else if (!m_jobText.IsEmpty()) {
            m_cursorLabel = " ";
            m_cursorLabel += m_jobText;
        } else {
            m_cursorLabel.Empty();
        }
        VDOCMGR_EXEMSGID_GetStatusBarInfoDef info;
        info.x = x;
        info.y = y;
        info.z = z;
        info.snap = snapText;
        info.job = m_jobText;
        m_docMgr.SetStatusBarInfo(&info);
    }
    // Tested this late so that the label and the status bar are updated even without a device
    // context.
    if (!dc) return;
    // A copy, since the call takes a pointer and the stored snap result should stay as it is.
    int kind = m_snapRes.kind;
    CRect client;
    GetClientRect(&client);
    page->srch->DrawSnapCursor(dc, PCMat(), m_rawCursorPt, m_snapPt, &kind, &m_cursorLabel, &client);
}

void CVCadView::OnVCVDrawBefore(CDC* dc, const VMatrix& m) { DrawGridPass(dc, m, 0); }

void CVCadView::OnVCVDrawAfter(CDC* dc, const VMatrix& m) { DrawGridPass(dc, m, 1); }

void CVCadView::DrawGridPass(CDC* dc, const VMatrix& m, int after)
{
    VCadPage* page = GetCurrentPage();
    VCadJkn* jkn = Jkn();
    if (!dc || !page || !jkn) return;
    // The grid is drawn when it is set to be shown, and also while grid snapping is on, so that
    // its targets can be seen.
    const bool shown = (page->gridPrm.flag2 & 2) != 0;
    const bool snaps = page->srch && page->srch->IsSnapType(512);
    if (!shown && !snaps) return;
    VCadGridPrm prm = page->gridPrm;
    VCadGridColPrm col = page->gridColPrm;
    if (jkn->rulerFlag & 2) VCadOpsChgGridPrmUP(page, prm, col);
    // The first pass leaves the grid white; the inverting second pass turns every grid pixel that
    // no record covered into its own colour.
    auto recolour = [after](COLORREF c) {
        // For a channel of 200 the second pass draws 255 - 200 = 55, and 255 XOR 55 gives 200 on
        // the white left by the first pass.
        return after ? RGB(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c)) : COLORREF(0xFFFFFF);
    };
    col.axis.color = recolour(page->gridColPrm.axis.color);
    col.normal.color = recolour(page->gridColPrm.normal.color);
    for (int i = 0; i < 5; ++i) col.interval[i].color = recolour(page->gridColPrm.interval[i].color);
    const int saved = dc->SaveDC();
    dc->SetROP2(after ? R2_XORPEN : R2_COPYPEN);
    dc->SetBkColor(GetBackCol());
    // The paper frame belongs to the first pass, under the records; the inverting pass would
    // change its colour.
    if (!after && page->paper) {
        const VRect r = page->paper->GetOutRect(0);
        // The first corner is repeated at the end to close the outline.
        const VPt corners[5] = {{r.x1, r.y1}, {r.x2, r.y1}, {r.x2, r.y2}, {r.x1, r.y2}, {r.x1, r.y1}};
        CPen pen(PS_SOLID, 4, RGB(128, 128, 128));
        dc->SelectObject(&pen);
        for (int i = 0; i < 5; ++i) {
            const VPt p = corners[i] * m;
            if (i == 0)
                dc->MoveTo(static_cast<int>(p.x), static_cast<int>(p.y));
            else
                dc->LineTo(static_cast<int>(p.x), static_cast<int>(p.y));
        }
    }
    // The whole client area is used, not the clip box, so that both passes cover the same lines. A
    // line missed by the second pass would stay white.
    CRect client;
    GetClientRect(&client);
    const VMatrix cp = ~m;
    VRect area(VPt{static_cast<double>(client.left), static_cast<double>(client.top)} * cp,
               VPt{static_cast<double>(client.right), static_cast<double>(client.bottom)} * cp);
    area.Sort();
    VCadGridDraw(prm, area, *dc, m, &col);
    dc->RestoreDC(saved);
}
