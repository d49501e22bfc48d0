/*
 * Builds an arc or a sector from three clicks: start, end, then a point on the circumference. The
 * first two are stored as points by the base class, while the third is used directly and completes
 * the shape. The rubber band uses paper coordinates and the committed shape user coordinates, but
 * both go through VCurveShapeOf, so the band has the form of the result.
 */
#include "VCadOpsArcSEH.h"

#include "VArc.h"
#include "VCurveArc.h"
#include "VLine.h"
#include "VPoly.h"

std::unique_ptr<VShape> VCurveShapeOf(const VArc& arc, int sector)
{
    if (sector) return std::make_unique<VPoly>(VCurveSector(arc));
    return std::make_unique<VArc>(arc);
}

CString VCadOpsArcSEH::TitleOf(UINT subId)
{
    switch (subId) {
    case 1: return "円弧(始点と終点と円周点)";
    case 11: return "扇形(始点と終点と円周点)";
    case 2: return "円弧(中心と始点と終点)";
    case 12: return "扇形(中心と始点と終点)";
    case 4: return "円弧(中心と半径と方向角)";
    case 14: return "扇形(中心と半径と方向角)";
    default: return CString();
    }
}

// TitleOf is static and takes subId because it runs before m_subId is initialised.
VCadOpsArcSEH::VCadOpsArcSEH(VDocMgr* manager, UINT subId) : VCadOpsPtCmd(manager, TitleOf(subId)), m_subId(subId) {}

CString VCadOpsArcSEH::GetPrompt()
{
    const char* format = GetPtNum() == 0   ? "[%s] 始点を入力してください。"
                         : GetPtNum() == 1 ? "[%s] 終点を入力してください。"
                                           : "[%s] 円周点を入力してください。";
    CString text;
    text.Format(format, GetUndoTitle().GetString());
    return text;
}

void VCadOpsArcSEH::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VPt p = paper;
    VPt u = user;
    VCadOpsEvent::OnMouseEvent(msg, keys, p, u);
    if (IsLClick(msg)) {
        if (GetPtNum() < 2) {
            EnterPoint(p, u);
        } else {
            // VArc takes the circumference point second, although it is clicked last. The arc is
            // built before ClearPoints drops the two ends it reads.
            const VArc arc(*GetUPt(0), u, *GetUPt(1));
            ClearPoints();
            Commit(VCurveShapeOf(arc, IsSector()), false);
        }
        ShowPrompt();
    } else if (IsRClick(msg)) {
        StepBack();
    }
}

void VCadOpsArcSEH::DrawRubber(CDC* dc, const VMatrix& pc)
{
    // Needs at least one entered point.
    const VPt start = *GetPPt(0);
    if (GetPtNum() == 1) {
        const VLine band(start, GetCurPt());
        DrawShape(&band, dc, pc);
    } else {
        const VPt end = *GetPPt(1);
        const std::unique_ptr<VShape> band = VCurveShapeOf(VArc(start, GetCurPt(), end), IsSector());
        DrawShape(band.get(), dc, pc);
        DrawMark(end, dc, pc);
    }
    DrawMark(start, dc, pc);
}
