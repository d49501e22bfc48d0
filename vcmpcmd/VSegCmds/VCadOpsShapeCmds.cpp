/*
 * Turns left clicks into finished shapes and hands them to Commit. The two-click and arc commands
 * keep earlier clicks in the point list, whose length decides the prompt, the preview and whether
 * the next click is held or completes the shape. Previews are built from paper points, stored
 * shapes from user points. A right click steps back, except in the point command, which quits.
 */
#include "VCadOpsShapeCmds.h"

#include "VArc.h"
#include "VCMat.h"
#include "VCircle.h"
#include "VDocMgr.h"
#include "VEllipse.h"
#include "VGDist.h"
#include "VLine.h"
#include "VPoint.h"
#include "VRectAng.h"

// ---------------------------------------------------------------- two clicks

VCadOpsTwoPt::VCadOpsTwoPt(VDocMgr* manager, const CString& undoTitle, const char* firstPrompt,
                           const char* secondPrompt)
    : VCadOpsPtCmd(manager, undoTitle), m_first(firstPrompt), m_second(secondPrompt)
{}

CString VCadOpsTwoPt::GetPrompt() { return GetPtNum() == 0 ? m_first : m_second; }

double VCadOpsTwoPt::CurrentAngle()
{
    VDocMgr* man = GetCmdMan();
    const VCMat* mat = man ? man->GetMat(-1, -2) : nullptr;
    return mat ? mat->GetVGMat().GetAngle() : 0.0;
}

void VCadOpsTwoPt::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VPt p = paper;
    VPt u = user;
    VCadOpsEvent::OnMouseEvent(msg, keys, p, u);
    if (IsLClick(msg)) {
        if (GetPtNum() == 0) {
            EnterPoint(p, u);
        } else {
            const VPt first = GetUPt(0) ? *GetUPt(0) : u;
            // Build comes before ClearPoints because the held point is its input; ShowPrompt comes
            // after, so the count is back at 0 and the first prompt returns for the next shape.
            std::unique_ptr<VShape> shape = Build(first, u, false);
            ClearPoints();
            Commit(std::move(shape), true);
        }
        ShowPrompt();
    } else if (IsRClick(msg)) {
        StepBack();
    }
}

void VCadOpsTwoPt::DrawRubber(CDC* dc, const VMatrix& pc)
{
    // At least one point must be held here, as the pointer is dereferenced unchecked.
    const VPt first = *GetPPt(0);
    std::unique_ptr<VShape> band = Build(first, GetCurPt(), true);
    DrawShape(band.get(), dc, pc);
    DrawMark(first, dc, pc);
}

VCadOpsCircle::VCadOpsCircle(VDocMgr* manager)
    : VCadOpsTwoPt(manager, "円配置", "[円配置] 中心点を入力してください。", "[円配置] 円周上の点を入力してください。")
{}

std::unique_ptr<VShape> VCadOpsCircle::Build(const VPt& a, const VPt& b, bool)
{
    // With a at (0, 0) and b at (3, 4) the radius is 5. Turning a circle changes nothing, so the
    // preview flag is ignored.
    return std::make_unique<VCircle>(a, VGGetDist(a, b));
}

VCadOpsRect::VCadOpsRect(VDocMgr* manager)
    : VCadOpsTwoPt(manager, "四角形配置", "[四角形配置] 始点を入力してください。",
                   "[四角形配置] 終点を入力してください。")
{}

std::unique_ptr<VShape> VCadOpsRect::Build(const VPt& a, const VPt& b, bool forRubber)
{
    // The preview joins paper points and takes angle 0; the stored rectangle joins user points and
    // carries the matrix rotation.
    return std::make_unique<VRectAng>(a, b, forRubber ? 0.0 : CurrentAngle());
}

VCadOpsEllipse::VCadOpsEllipse(VDocMgr* manager)
    : VCadOpsTwoPt(manager, "楕円配置", "[楕円配置] 始点を入力してください。", "[楕円配置] 終点を入力してください。")
{}

std::unique_ptr<VShape> VCadOpsEllipse::Build(const VPt& a, const VPt& b, bool forRubber)
{
    return std::make_unique<VEllipse>(a, b, forRubber ? 0.0 : CurrentAngle());
}

// ---------------------------------------------------------------- three-point arc

VCadOpsArc::VCadOpsArc(VDocMgr* manager) : VCadOpsPtCmd(manager, "円弧(始点と終点と円周点)配置") {}

CString VCadOpsArc::GetPrompt()
{
    switch (GetPtNum()) {
    case 0: return "[円弧(始点と終点と円周点)配置] 始点を入力してください。";
    case 1: return "[円弧(始点と終点と円周点)配置] 終点を入力してください。";
    default: return "[円弧(始点と終点と円周点)配置] 円周上の点を入力してください。";
    }
}

void VCadOpsArc::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VPt p = paper;
    VPt u = user;
    VCadOpsEvent::OnMouseEvent(msg, keys, p, u);
    if (IsLClick(msg)) {
        if (GetPtNum() < 2) {
            EnterPoint(p, u);
        } else {
            // The third click is the point on the arc and goes in the middle: clicks (0, 0), (10,
            // 0), (5, 5) give VArc((0, 0), (5, 5), (10, 0)). Both held points are read before
            // ClearPoints drops them.
            auto arc = std::make_unique<VArc>(*GetUPt(0), u, *GetUPt(1));
            ClearPoints();
            Commit(std::move(arc), false);
        }
        ShowPrompt();
    } else if (IsRClick(msg)) {
        StepBack();
    }
}

void VCadOpsArc::DrawRubber(CDC* dc, const VMatrix& pc)
{
    const VPt start = *GetPPt(0);
    // One held point and the cursor cannot fix an arc, so a straight band is drawn; with two held,
    // the cursor serves as the point on the arc.
    if (GetPtNum() == 1) {
        const VLine band(start, GetCurPt());
        DrawShape(&band, dc, pc);
    } else {
        const VPt end = *GetPPt(1);
        const VArc band(start, GetCurPt(), end);
        DrawShape(&band, dc, pc);
        DrawMark(end, dc, pc);
    }
    DrawMark(start, dc, pc);
}

// ---------------------------------------------------------------- point

VCadOpsPt::VCadOpsPt(VDocMgr* manager) : VCadOpsPtCmd(manager, "点配置") {}

CString VCadOpsPt::GetPrompt() { return "[点配置] 点を入力してください。"; }

void VCadOpsPt::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VPt p = paper;
    VPt u = user;
    VCadOpsEvent::OnMouseEvent(msg, keys, p, u);
    if (IsLClick(msg))
        Commit(std::make_unique<VPoint>(u), false);
    else if (IsRClick(msg))
        Quit();
}

void VCadOpsPt::ButtonMouseMoveRun(UINT cmdId)
{
    // This command never calls EnterPoint, so stepping back has no point to drop and ends it just
    // as quitting does.
    if (cmdId == VCADOPS_PT_ID_QUIT || cmdId == VCADOPS_PT_ID_BACK)
        Quit();
    else
        VCadOpsPtCmd::ButtonMouseMoveRun(cmdId);
}
