#include "VCadOpsMeas2Pt.h"

#include "VArc.h"
#include "VCanvas.h"
#include "VCircle.h"
#include "VDimPrmDlg.h"
#include "VDimSrch.h"
#include "VDocMgr.h"
#include "VGDist.h"
#include "VLine.h"
#include "VPoint.h"

namespace {

const VDimCmdNames kNames{"２点間寸法", "Meas2Pt", "Meas2Pt", "VCadStrMeasPrm", 1, 0};

// Arcs are measured on their whole circle, so that a foot beyond the arc's ends still counts.
std::unique_ptr<VShape> Measurable(const VShape& piece)
{
    switch (piece.GetID()) {
    case VShapeIDPoint:
    case VShapeIDLine:
    case VShapeIDCircle:
    case VShapeIDSpline:
    case VShapeIDBezier:
    case VShapeIDEllipse:
    case VShapeIDEllipseArc:
    case VShapeIDClothoid: return std::unique_ptr<VShape>(piece.Clone());
    case VShapeIDArc: {
        const auto& arc = static_cast<const VArc&>(piece);
        return std::make_unique<VCircle>(arc.GetCenter(), arc.GetR());
    }
    default: return nullptr;
    }
}

} // namespace

VCadOpsMeas2Pt::VCadOpsMeas2Pt(VDocMgr* manager) : VDimCmd(manager, kNames, 3, VDimMeasPrmDefault()) {}

CString VCadOpsMeas2Pt::GetRequest()
{
    if (GetPtNum() == 0)
        return m_InputMode == VDIM_INPUT_ELEMENT ? " 図形を選択してください。" : " 始点を入力してください。";
    if (m_noFoot) return " 図形上に垂線の足が求まりません。位置を変えてください。";
    return " 終点を入力してください。";
}

int VCadOpsMeas2Pt::RunDialog(int autoPos) { return RunMeas2PtDlg(&m_MeasPrm, autoPos, 1, GetView()); }

bool VCadOpsMeas2Pt::Foot(VPt* foot)
{
    if (!m_ElmBuff) return false;
    switch (m_ElmBuff->GetID()) {
    case VShapeIDPoint: *foot = static_cast<const VPoint*>(m_ElmBuff.get())->pt; return true;
    case VShapeIDLine: {
        const auto* line = static_cast<const VLine*>(m_ElmBuff.get());
        return VGGetVertST(line->start, line->end, m_PPt, foot) != 0;
    }
    default: return VGGetVert(m_ElmBuff.get(), m_PPt, foot) != 0;
    }
}

void VCadOpsMeas2Pt::TellFoot(bool found)
{
    if (found == !m_noFoot) return;
    m_noFoot = !found;
    ShowPrompt();
}

void VCadOpsMeas2Pt::ComputeText()
{
    VDocMgr* man = GetCmdMan();
    if (!man || GetPtNum() == 0 || !m_ElmBuff) return;
    VPt from = *GetUPt(0);
    if (m_InputMode == VDIM_INPUT_ELEMENT) {
        VPt foot;
        const bool found = Foot(&foot);
        TellFoot(found);
        if (!found) return;
        from = VDimPaperToUser(man, foot);
    }
    m_Text.text = man->DRndText(VGGetDist(from, m_UPt), 0);
}

std::vector<VPt> VCadOpsMeas2Pt::GetPreviewPoints()
{
    VPt foot;
    if (GetPtNum() == 0 || !Foot(&foot)) return {};
    return {foot, m_PPt};
}

void VCadOpsMeas2Pt::OnLButtonDown(const VPt& paper, const VPt& user)
{
    if (GetPtNum() == 0) {
        Hide();
        if (m_InputMode == VDIM_INPUT_POINTS) {
            AddPt(&paper, &user);
            m_ElmBuff = std::make_unique<VPoint>(paper);
        } else {
            VDimHit hit;
            if (VDimSrchNear(GetCmdMan(), paper, Measurable, &hit)) {
                m_ElmBuff = std::move(hit.paper);
                AddPt(&paper, &user);
            }
        }
        m_PPt = paper;
        m_UPt = user;
        m_noFoot = false;
        RebuildPreview();
        Show();
        return;
    }
    Hide();
    m_IsRubber = 0;
    m_PPt = paper;
    m_UPt = user;
    ComputeText();
    VPt foot;
    if (!Foot(&foot)) {
        // No dimension from a point that is not there: the start stays for another end.
        m_IsRubber = 1;
        Show();
        return;
    }
    Commit({foot, m_PPt});
}
