/*
 * Measures a circle's radius or diameter from its centre and a point on the rim, which come from
 * clicks or from a picked circle or arc. A picked circle waits for a placement click, during which
 * Points keeps swinging the rim point toward the cursor. Clicked points need no such step: the
 * second click gives both the rim and the placement.
 */
#include "VCadOpsMeasR.h"

#include "VArc.h"
#include "VCanvas.h"
#include "VCircle.h"
#include "VDimPrmDlg.h"
#include "VDimSrch.h"
#include "VDocMgr.h"
#include "VGDist.h"
#include "VGMove.h"
#include "VGdbTbl.h"
#include "VGeom.h"

namespace {

const VDimCmdNames kRadius{"半径寸法", "MeasR0b", "MeasR0", "VCadStrMeasPrm", 1, 0};
const VDimCmdNames kDiameter{"直径寸法", "MeasR1b", "MeasR1", "VCadStrMeasPrm", 1, 0};

// The radius form starts without the start whisker in the scissors form.
VCadStrMeasPrm DefaultsOf(UINT cmdId)
{
    VCadStrMeasPrm p = VDimMeasPrmDefault();
    if (cmdId == 8) p.shortBits &= static_cast<BYTE>(~VCADSTRMEAS_OUT_START);
    return p;
}

// OnLButtonDown casts the found shapes to VCircle, so an arc has to be replaced here by a circle
// of the same centre and radius.
std::unique_ptr<VShape> CircleOf(const VShape& piece)
{
    if (piece.GetID() == VShapeIDCircle) return std::unique_ptr<VShape>(piece.Clone());
    if (piece.GetID() == VShapeIDArc) {
        const auto& arc = static_cast<const VArc&>(piece);
        return std::make_unique<VCircle>(arc.GetCenter(), arc.GetR());
    }
    return nullptr;
}

} // namespace

VCadOpsMeasR::VCadOpsMeasR(VDocMgr* manager, UINT cmdId)
    : VDimCmd(manager, cmdId == 8 ? kRadius : kDiameter, cmdId == 8 ? 5 : 6, DefaultsOf(cmdId))
{}

CString VCadOpsMeasR::GetRequest()
{
    switch (GetPtNum()) {
    case 0: return m_InputMode == VDIM_INPUT_ELEMENT ? " 図形を選択してください。" : " 中心点を入力してください。";
    case 1: return " 円周上の点を入力してください。";
    default: return " 配置位置を指定してください。";
    }
}

int VCadOpsMeasR::RunDialog(int autoPos) { return RunMeasRDlg(&m_MeasPrm, autoPos, 1, GetView()); }

void VCadOpsMeasR::ComputeText()
{
    VDocMgr* man = GetCmdMan();
    if (!man || GetPtNum() == 0) return;
    const double r = VGGetDist(*GetUPt(0), m_UPt);
    // Kind 6 is the diameter, so a measured radius of 12.5 is written as 25.
    m_Text.text = man->DRndText(m_MeasPrm.kind == 6 ? 2.0 * r : r, 0);
}

std::vector<VPt> VCadOpsMeasR::Points(const VPt& placement)
{
    const VPt c = *GetPPt(0);
    VPt p = *GetPPt(1);
    // With centre (0,0), rim point (5,0) and placement (0,20), the rim point moves to (0,5). A
    // placement on the centre gives no direction, and the stored rim point is used as it is.
    if (!VIsZero(VGGetDist(c, placement))) VGMove(c, VGGetDist(c, p), VGGetAngle(c, placement), &p);
    return {c, p, placement};
}

std::vector<VPt> VCadOpsMeasR::GetPreviewPoints()
{
    if (GetPtNum() == 1) return {*GetPPt(0), m_PPt};
    if (GetPtNum() == 2) return Points(m_PPt);
    return {};
}

void VCadOpsMeasR::OnLButtonDown(const VPt& paper, const VPt& user)
{
    VDocMgr* man = GetCmdMan();
    const int n = GetPtNum();
    if (n == 0) {
        Hide();
        if (m_InputMode == VDIM_INPUT_ELEMENT) {
            VDimHit hit;
            if (VDimSrchNear(man, paper, CircleOf, &hit)) {
                const auto* own = static_cast<const VCircle*>(hit.own.get());
                const auto* onPaper = static_cast<const VCircle*>(hit.paper.get());
                // Any rim point would do for the radius, so the one at angle 0 is taken; Points
                // turns it later. The own circle uses the same direction below, so that both
                // points correspond.
                const VPt p[2] = {onPaper->center, VPt{onPaper->center.x + onPaper->radius, onPaper->center.y}};
                const VPt u[2] = {VDimHitUser(man, hit, own->center, p[0]),
                                  VDimHitUser(man, hit, VPt{own->center.x + own->radius, own->center.y}, p[1])};
                AddPicked(p, u, 2);
            }
        } else {
            AddPt(&paper, &user);
        }
        m_PPt = paper;
        RebuildPreview();
        Show();
        return;
    }
    if (n == 1) {
        Hide();
        // The rim point must be stored before the commit, because Points reads it. Control then
        // runs on to Commit with the same click as placement.
        AddPt(&paper, &user);
        m_PPt = paper;
        m_UPt = user;
        ComputeText();
    }
    // Reached by the second click in point input and by the placement click after a pick.
    Commit(Points(paper));
}
