#include "VCadCKPtCmd.h"

#include "VCadCKHighlight.h"
#include "VCadCKTexts.h"
#include "VCanvas.h"
#include "VDocMgr.h"
#include "VGBounds.h"

#include <algorithm>

namespace {

VRect BoxOf(const std::vector<VLine>& segs)
{
    VRect box;
    bool any = false;
    for (const VLine& s : segs) {
        VRect r;
        if (!VShapeToVRect(&s, &r)) continue;
        if (!any) box = r;
        box.x1 = std::min({box.x1, r.x1, r.x2});
        box.x2 = std::max({box.x2, r.x1, r.x2});
        box.y1 = std::min({box.y1, r.y1, r.y2});
        box.y2 = std::max({box.y2, r.y1, r.y2});
        any = true;
    }
    return box;
}

} // namespace

VCadCKPtCmd::VCadCKPtCmd(VDocMgr* manager, const CString& title, int count)
    : VCadOpsPtCmd(manager, title), m_count(count)
{
}

void VCadCKPtCmd::SetPtMessage(int count)
{
    if (VDocMgr* man = GetCmdMan()) man->SetMessageText(GetPtPrompt(count));
}

void VCadCKPtCmd::DrawSeg(const VPt& a, const VPt& b, CDC* dc, const VMatrix& pc)
{
    const VLine l(a, b);
    DrawShape(&l, dc, pc);
}

void VCadCKPtCmd::OnPaint(CDC* dc)
{
    VCadOpsPtCmd::OnPaint(dc);
    VCanvas* view = GetView();
    if (!m_highlight || !dc || !view) return;
    VCadCKHighlightPen pen(dc);
    for (const VLine& s : m_segs) DrawShape(&s, dc, view->PCMat());
}

void VCadCKPtCmd::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VPt p = paper, u = user;
    VCadOpsPtCmd::OnMouseEvent(msg, keys, p, u);
    if (IsLClick(msg)) {
        EnterPoint(p, u);
        if (GetPtNum() >= m_count) ShowResult();
        ShowPrompt();
    } else if (IsRClick(msg)) {
        StepBack();
    }
}

void VCadCKPtCmd::ShowResult()
{
    std::vector<VPt> paper, user;
    for (int i = 0; i < GetPtNum(); ++i) {
        paper.push_back(*GetPPt(i));
        user.push_back(*GetUPt(i));
    }
    m_segs = GetHighlight(paper);
    const CString text = GetReport(user);
    VDocMgr* man = GetCmdMan();
    VCanvas* view = GetView();
    if (view) view->MoveMonitorOFF();
    DelPt(-1);
    const VRect box = BoxOf(m_segs);
    VCadCKShowHighlighted(man, view, text, &box, &m_highlight);
    if (view) view->MoveMonitorON();
}

UINT VCadCKPtCmd::GetRButtonMouseMoveCmdID(int item)
{
    // Typed entry asks for as many points as the set still needs.
    if (item == VCADOPS_PT_ITEM_TYPED) return VCADOPS_INPUTPOS_FIRST + static_cast<UINT>(m_count - GetPtNum());
    return VCadOpsPtCmd::GetRButtonMouseMoveCmdID(item);
}

CString VCadCKPt2Dist::GetPtPrompt(int count)
{
    return count == 0 ? "[２点距離] 始点を入力してください。" : "[２点距離] 終点を入力してください。";
}

void VCadCKPt2Dist::DrawRubber(CDC* dc, const VMatrix& pc)
{
    DrawSeg(P(0), GetCurPt(), dc, pc);
    DrawMark(P(0), dc, pc);
}

CString VCadCKPt2Dist::GetReport(const std::vector<VPt>& u) { return VCadCKPt2DistText(GetCmdMan(), u[0], u[1]); }

std::vector<VLine> VCadCKPt2Dist::GetHighlight(const std::vector<VPt>& p) { return {VLine(p[0], p[1])}; }

CString VCadCKPt4Cross::GetPtPrompt(int count)
{
    static const char* const prompts[4] = {
        "[４点交点] 線分１の始点を入力してください。", "[４点交点] 線分１の終点を入力してください。",
        "[４点交点] 線分２の始点を入力してください。", "[４点交点] 線分２の終点を入力してください。"};
    return prompts[std::clamp(count, 0, 3)];
}

void VCadCKPt4Cross::DrawRubber(CDC* dc, const VMatrix& pc)
{
    const int n = GetPtNum();
    if (n >= 2) {
        DrawSeg(P(0), P(1), dc, pc);
        DrawMark(P(1), dc, pc);
    } else {
        DrawSeg(P(0), GetCurPt(), dc, pc);
    }
    DrawMark(P(0), dc, pc);
    if (n == 3) {
        DrawSeg(P(2), GetCurPt(), dc, pc);
        DrawMark(P(2), dc, pc);
    }
}

CString VCadCKPt4Cross::GetReport(const std::vector<VPt>& u)
{
    return VCadCKPt4CrossText(GetCmdMan(), u[0], u[1], u[2], u[3]);
}

std::vector<VLine> VCadCKPt4Cross::GetHighlight(const std::vector<VPt>& p)
{
    return {VLine(p[0], p[1]), VLine(p[2], p[3])};
}

CString VCadCKInAng::GetPtPrompt(int count)
{
    static const char* const prompts[3] = {"[３点内角] 中心点を入力してください。", "[３点内角] 始点を入力してください。",
                                           "[３点内角] 終点を入力してください。"};
    return prompts[std::clamp(count, 0, 2)];
}

void VCadCKInAng::DrawRubber(CDC* dc, const VMatrix& pc)
{
    if (GetPtNum() >= 2) {
        DrawSeg(P(0), P(1), dc, pc);
        DrawMark(P(1), dc, pc);
    }
    DrawSeg(P(0), GetCurPt(), dc, pc);
    DrawMark(P(0), dc, pc);
}

CString VCadCKInAng::GetReport(const std::vector<VPt>& u) { return VCadCKInAngText(GetCmdMan(), u[0], u[1], u[2]); }

std::vector<VLine> VCadCKInAng::GetHighlight(const std::vector<VPt>& p) { return {VLine(p[0], p[1]), VLine(p[0], p[2])}; }

CString VCadCKPt3Vert::GetPtPrompt(int count)
{
    static const char* const prompts[3] = {"[３点垂線] １点を入力してください。", "[３点垂線] ２点を入力してください。",
                                           "[３点垂線] ３点を入力してください。"};
    return prompts[std::clamp(count, 0, 2)];
}

void VCadCKPt3Vert::DrawRubber(CDC* dc, const VMatrix& pc)
{
    if (GetPtNum() >= 2) {
        DrawSeg(P(0), P(1), dc, pc);
        DrawMark(P(1), dc, pc);
        const VPt f = VCadCKFoot(P(0), P(1), GetCurPt());
        DrawSeg(f, GetCurPt(), dc, pc);
        DrawMark(f, dc, pc);
    } else {
        DrawSeg(P(0), GetCurPt(), dc, pc);
    }
    DrawMark(P(0), dc, pc);
}

CString VCadCKPt3Vert::GetReport(const std::vector<VPt>& u) { return VCadCKPt3VertText(GetCmdMan(), u[0], u[1], u[2]); }

std::vector<VLine> VCadCKPt3Vert::GetHighlight(const std::vector<VPt>& p)
{
    return {VLine(p[0], p[1]), VLine(VCadCKFoot(p[0], p[1], p[2]), p[2])};
}
