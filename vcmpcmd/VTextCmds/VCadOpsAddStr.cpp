/*
 * Places a text in the drawing with the mouse, either at one point with an angle or between two
 * points. The base class holds the text and the preview shape m_str, and each derived class has a
 * Rebuild that makes m_str from the text, the current string settings and the current point. Mouse
 * moves reach OnRubber, which rebuilds and draws; a placing click reaches Place, which rebuilds at
 * the clicked point and commits a copy. Place and the dialogs opened during the preview run
 * between PreviewOff and PreviewOn. The segment search gives the angle for a Ctrl click.
 */
#include "VCadOpsAddStr.h"

#include "StrTextDlg.h"
#include "VCBuff.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCMat.h"
#include "VCadSrch.h"
#include "VCanvas.h"
#include "VDocMgr.h"
#include "VGBounds.h"
#include "VGBuff.h"
#include "VGDist.h"
#include "VGeom.h"
#include "VLine.h"
#include "VMix.h"
#include "VPoly.h"
#include "VShapeDraw.h"
#include "VShapeKinds.h"
#include "VTextPick.h"

#include <cmath>
#include <memory>

namespace {

// The kId values name actions for ButtonMouseMoveRun, the kItem values are the indexes at which
// the menu asks for them. Item 2 yields id 3 and item 3 yields id 4; the title function must use
// the same items.
constexpr UINT kIdAngle = 3;
constexpr UINT kIdText = 4;
constexpr UINT kIdRebuild = 5;
constexpr int kItemAngle = 2;
constexpr int kItemText = 3;

bool IsCtrl(UINT keys) { return (keys & MK_CONTROL) != 0; }

// The nearest straight segment of a shape (paper coordinates) to p, closer than best; angle is
// its direction from its end nearer to p.
struct Nearest {
    // May be null; the shape's coordinates are then used as they are.
    const VCMat* mat;
    const VPt& p;
    // best, angle and found point to the caller's variables, so the shortest distance so far
    // carries over from shape to shape and into nested shapes.
    double* best;
    double* angle;
    bool* found;

    // Takes the line by value, because the matrix changes it and the shape in the drawing must not
    // move.
    void Line(VLine l) const
    {
        if (mat) l.MatrixUP(mat->GetVGMat());
        const double d = VGGetDist(&l, p);
        // An equal distance does not replace the earlier segment, and a distance that is not a
        // number is turned away too.
        if (!(d < *best)) return;
        *best = d;
        // For a segment from (0, 0) to (10, 0), a click at (9, 1) is nearer the end and gives the
        // direction back to the start, pi; a click at (1, 1) gives 0. The user thus chooses the
        // reading direction by the half that is clicked.
        const bool fromEnd = VGGetDist(l.end, p) < VGGetDist(l.start, p);
        *angle = fromEnd ? VGGetAngle(l.end, l.start) : VGGetAngle(l.start, l.end);
        *found = true;
    }

    void Poly(const VPoly& pl) const
    {
        // Arcs are passed over, since they have no single direction to take.
        for (int k = 0; k < pl.GetElmNum(); ++k)
            if (!pl.IsArc(k)) Line(pl.GetLine(k));
    }
};

// Declared ahead because MixSegments calls it for each element, while it needs the table that
// contains MixSegments.
void NearestSegment(const VShape* s, const VCMat* mat, const VPt& p, double* best, double* angle, bool* found);

void NoSegment(const VShape&, const Nearest&) {}
void LineSegment(const VShape& s, const Nearest& n) { n.Line(static_cast<const VLine&>(s)); }
void RectSegments(const VShape& s, const Nearest& n) { n.Poly(VShapeToVPoly(&s)); }
void PolySegments(const VShape& s, const Nearest& n) { n.Poly(static_cast<const VPoly&>(s)); }

void MixSegments(const VShape& s, const Nearest& n)
{
    const auto& mix = static_cast<const VMix&>(s);
    // An element may itself be a mix, in which case this recurses with the same matrix and the
    // same running best.
    for (int i = 0; i < mix.GetElmNum(); ++i)
        if (const VShape* e = mix.Elm(i)) NearestSegment(e, n.mat, n.p, n.best, n.angle, n.found);
}

// Indexed by VShapeID: the straight segments of each kind.
constexpr void (*kSegments[])(const VShape&, const Nearest&) = {
    NoSegment,    NoSegment,    LineSegment,  NoSegment,   NoSegment, NoSegment, NoSegment,
    RectSegments, RectSegments, PolySegments, NoSegment,   NoSegment, NoSegment, NoSegment,
    NoSegment,    NoSegment,    NoSegment,    MixSegments, NoSegment,
};

void NearestSegment(const VShape* s, const VCMat* mat, const VPt& p, double* best, double* angle, bool* found)
{
    // Chooses the function by the kind of shape, with NoSegment as the fallback. The shape must
    // not be null; both callers check that.
    VShapeKindRow(kSegments, s, NoSegment)(*s, Nearest{mat, p, best, angle, found});
}

} // namespace

VCadOpsAddStrBase::VCadOpsAddStrBase(VDocMgr* manager, const CString* text)
    : VCadOpsPtCmd(manager, "文字配置"), m_text(text ? *text : CString())
{
    // A text handed in is placed once and the command ends. Without one, Begin asks for the text
    // and the command goes on placing it until the user quits.
    m_endAfter = m_text.IsEmpty() ? 0 : 1;
}

void VCadOpsAddStrBase::Begin()
{
    VCadOpsPtCmd::Begin();
    if (m_text.IsEmpty()) StrTextDlg::Show(&m_text, GetCmdMan(), 0, GetView());
    // Keeps the first preview far to the left of the drawing until a mouse move brings it to the
    // pointer.
    SetCurPt(VPt{-1000000.0, GetCurPt().y});
    Rebuild();
    m_rubber = 1;
    if (VCanvas* view = GetView()) view->MoveMonitorON();
}

void VCadOpsAddStrBase::End()
{
    m_rubber = 0;
    VCadOpsPtCmd::End();
}

void VCadOpsAddStrBase::OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase)
{
    VCadOpsEvent::OnRubber(dc, paper, user, erase);
    VCanvas* view = GetView();
    if (!m_rubber || !dc || !view) return;
    // The erase pass must draw the shape exactly as it was last drawn, so m_str is moved and
    // rebuilt only in the drawing pass.
    if (!erase) {
        SetCurPt(paper);
        Rebuild();
    }
    VCadOpsRubberPen pen(dc);
    const VCElmAttr* ea = GetCmdMan() ? GetCmdMan()->GetEAttr(-1) : nullptr;
    CString face = VTextCurrentFace(GetCmdMan());
    const BYTE flags = ea ? ea->flags : 0;
    VShapeRubberString(&m_str, dc, &view->PCMat(), face.IsEmpty() ? nullptr : &face, flags & 2, flags & 1);
    VGBuff frames;
    if (m_str.GetSou(&frames)) {
        // With the null brush the frames appear as outlines and do not cover what lies beneath.
        dc->SelectStockObject(NULL_BRUSH);
        for (int i = 0; i < frames.GetNum(); ++i) DrawShape(frames.Get(i), dc, view->PCMat());
    }
}

void VCadOpsAddStrBase::OnCmdMessage(UINT code, WPARAM w, LPARAM l)
{
    // The string settings may have changed, and a rebuild between an old drawing and its erasing
    // would leave remains on the screen.
    PreviewOff();
    Rebuild();
    PreviewOn();
    VCadOpsPtCmd::OnCmdMessage(code, w, l);
}

void VCadOpsAddStrBase::PreviewOff()
{
    // Comes before m_rubber is cleared, because OnRubber draws nothing once it is 0, and an erase
    // pass set off by this call would be lost.
    if (VCanvas* view = GetView()) view->MoveMonitorOFF();
    m_rubber = 0;
}

void VCadOpsAddStrBase::PreviewOn()
{
    m_rubber = 1;
    if (VCanvas* view = GetView()) view->MoveMonitorON();
}

void VCadOpsAddStrBase::TextDialog(int nearCursor)
{
    PreviewOff();
    // The result is not needed: on Cancel m_text keeps its value. The next drawing pass rebuilds
    // the preview with the new text.
    StrTextDlg::Show(&m_text, GetCmdMan(), nearCursor, GetView());
    PreviewOn();
}

void VCadOpsAddStrBase::Place(const VPt& paper)
{
    PreviewOff();
    SetCurPt(paper);
    Rebuild();
    VDocMgr* man = GetCmdMan();
    // Without a current group nothing is committed, but the preview still comes back on.
    if (man && man->GetGrp(-1)) {
        auto str = std::make_unique<VString>(m_str);
        // The inverse matrix takes the copy from paper coordinates to those of the drawing. m_str
        // stays on paper, ready for the next preview.
        if (const VCMat* mat = man->GetMat(-1, -2)) str->MatrixPU(~mat->GetVGMat());
        Commit(std::move(str), true);
    }
    PreviewOn();
}

VCadOpsAddStr1::VCadOpsAddStr1(VDocMgr* manager, const CString* text) : VCadOpsAddStrBase(manager, text) {}

CString VCadOpsAddStr1::GetPrompt()
{
    return "[文字１点配置] 配置してください。CTRL+右ｸﾘｯｸ:文字列設定 CTRL+左ｸﾘｯｸ:角度取得";
}

void VCadOpsAddStr1::Rebuild()
{
    const VStringPrm* prm = GetCmdMan() ? GetCmdMan()->GetSPrm(-1) : nullptr;
    if (prm) m_str.prm = *prm;
    m_str.text = m_text;
    const VPt cur = GetCurPt();
    // Equal ends mean an unturned text at the point, which is all that a zero angle needs.
    m_str.p1 = m_str.p2 = cur;
    if (VIsZero(m_angle)) return;
    // The width is measured after settings and text are in place, since it depends on both. It
    // becomes the length of the base line.
    const double w = m_str.GetDx(-1);
    const VPt d{std::cos(m_angle) * w, std::sin(m_angle) * w};
    const int mode = VGGetVStrPosMode(&m_str.prm);
    // Modes 2 to 4 keep the clicked point as the second end, the others as the first. With angle
    // pi/2, width 30 and the point (100, 50), p1 becomes (100, 20) in the former case and p2
    // becomes (100, 80) in the latter.
    if (mode >= 2 && mode <= 4)
        m_str.p1 = VPt{cur.x - d.x, cur.y - d.y};
    else
        m_str.p2 = VPt{cur.x + d.x, cur.y + d.y};
}

bool VCadOpsAddStr1::PickAngle(const VPt& paper, double* angle)
{
    VDocMgr* man = GetCmdMan();
    VCanvas* view = GetView();
    const VCadSrch* srch = man ? man->GetSrch(-1) : nullptr;
    if (!srch || !view) return false;
    VCBuff found;
    if (!srch->Srch(view->PCMat(), man->GetCdb(-1), &paper, &found)) return false;
    // The search starts with the size of the pick area as the best distance, so a segment of a
    // found element counts only if it passes closer than that.
    double best = srch->GetPosAreaSizeP(view->PCMat());
    bool ok = false;
    for (int i = 0; i < found.GetNum(); ++i) {
        const VGdbRec* r = found.Get(i);
        // The record kind is checked before the cast, as the search may return records that are
        // not elements.
        if (!r || r->GetID() != VGDBID_ELM) continue;
        const VShape* s = static_cast<const VCElm*>(r)->GetVShape();
        if (s) NearestSegment(s, r->GetMat(), paper, &best, angle, &ok);
    }
    return ok;
}

void VCadOpsAddStr1::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VPt p = paper;
    VPt u = user;
    VCadOpsEvent::OnMouseEvent(msg, keys, p, u);
    // The Ctrl cases stand before the plain ones, or a Ctrl click would place the text or quit.
    if (IsLClick(msg) && IsCtrl(keys)) {
        double found = 0.0;
        if (!PickAngle(p, &found)) return;
        PreviewOff();
        // A second click on the same spot turns the text round: with 0.5 found and 0.5 set, the
        // angle becomes 0.5 + pi, about 3.64. A third click finds 0.5 again, which now differs,
        // and sets it back.
        m_angle = VIsZero(found - m_angle) ? VGetAngle2Pi(found + VGetPi()) : found;
        PreviewOn();
    } else if (IsLClick(msg)) {
        // The text is still empty if the dialog was cancelled; the click is then ignored and the
        // command keeps running.
        if (m_text.IsEmpty()) return;
        Place(p);
        if (m_endAfter) Quit();
    } else if (IsRClick(msg) && IsCtrl(keys)) {
        ButtonMouseMoveRun(kIdText);
    } else if (IsRClick(msg)) {
        Quit();
    }
}

UINT VCadOpsAddStr1::GetRButtonMouseMoveCmdID(int item)
{
    if (item == kItemAngle) return kIdAngle;
    if (item == kItemText) return kIdText;
    return VCadOpsAddStrBase::GetRButtonMouseMoveCmdID(item);
}

CString VCadOpsAddStr1::GetRButtonMouseMoveCmdTitle(int item)
{
    if (item == kItemAngle) return "角度変更";
    if (item == kItemText) return "文字列変更";
    return VCadOpsAddStrBase::GetRButtonMouseMoveCmdTitle(item);
}

void VCadOpsAddStr1::ButtonMouseMoveRun(UINT cmdId)
{
    switch (cmdId) {
    case VCADOPS_PT_ID_QUIT:
    // With a single point there is no earlier step to return to, so going back also ends the
    // command.
    case VCADOPS_PT_ID_BACK: Quit(); break;
    case kIdAngle:
        PreviewOff();
        StrAngDlg::Show(&m_angle, GetView());
        PreviewOn();
        break;
    case kIdText: TextDialog(1); break;
    case kIdRebuild: Rebuild(); break;
    default: VCadOpsAddStrBase::ButtonMouseMoveRun(cmdId); break;
    }
}

VCadOpsAddStr2::VCadOpsAddStr2(VDocMgr* manager, const CString* text) : VCadOpsAddStrBase(manager, text) {}

CString VCadOpsAddStr2::GetPrompt()
{
    return GetPtNum() > 0 ? "[文字２点配置] 終点を入力してください。CTRL+右ｸﾘｯｸ:文字列設定"
                          : "[文字２点配置] 始点を入力してください。CTRL+右ｸﾘｯｸ:文字列設定";
}

void VCadOpsAddStr2::Rebuild()
{
    const VStringPrm* prm = GetCmdMan() ? GetCmdMan()->GetSPrm(-1) : nullptr;
    if (prm) m_str.prm = *prm;
    m_str.text = m_text;
    // Before the start point is entered both ends follow the pointer; afterwards the first end
    // stays fixed and the second follows.
    m_str.p1 = GetPtNum() > 0 && GetPPt(0) ? *GetPPt(0) : GetCurPt();
    m_str.p2 = GetCurPt();
}

void VCadOpsAddStr2::OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase)
{
    VCadOpsAddStrBase::OnRubber(dc, paper, user, erase);
    VCanvas* view = GetView();
    // The base call has already brought m_str up to date, so the mark sits on the entered start
    // point. Before that point exists there is nothing to mark.
    if (!m_rubber || !dc || !view || GetPtNum() == 0) return;
    VCadOpsRubberPen pen(dc);
    DrawMark(m_str.p1, dc, view->PCMat());
}

void VCadOpsAddStr2::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VPt p = paper;
    VPt u = user;
    VCadOpsEvent::OnMouseEvent(msg, keys, p, u);
    if (IsLClick(msg)) {
        // Ctrl with the left button has no action here, but it must not count as a point.
        if (IsCtrl(keys)) {
        } else if (GetPtNum() == 0) {
            EnterPoint(p, u);
        } else if (!m_text.IsEmpty()) {
            Place(p);
            // Must follow Place, whose Rebuild still reads the start point. Clearing it makes the
            // next click a new start.
            ClearPoints();
            if (m_endAfter) {
                Quit();
                // Leaves before ShowPrompt, since the command has just ended.
                return;
            }
        }
        ShowPrompt();
    } else if (IsRClick(msg) && IsCtrl(keys)) {
        ButtonMouseMoveRun(kIdText);
    } else if (IsRClick(msg)) {
        // Without Ctrl the right button goes back one step here, where the one-point command quits
        // at once.
        StepBack();
    }
}

UINT VCadOpsAddStr2::GetRButtonMouseMoveCmdID(int item)
{
    return item == kItemText ? kIdText : VCadOpsAddStrBase::GetRButtonMouseMoveCmdID(item);
}

CString VCadOpsAddStr2::GetRButtonMouseMoveCmdTitle(int item)
{
    return item == kItemText ? CString("文字列変更") : VCadOpsAddStrBase::GetRButtonMouseMoveCmdTitle(item);
}

void VCadOpsAddStr2::ButtonMouseMoveRun(UINT cmdId)
{
    switch (cmdId) {
    case kIdText: TextDialog(1); break;
    case kIdRebuild: Rebuild(); break;
    default: VCadOpsAddStrBase::ButtonMouseMoveRun(cmdId); break;
    }
}
