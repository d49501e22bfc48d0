/*
 * Measures the distance from a start point, or from the foot of a perpendicular on a picked
 * element, to a second point. The first click fills m_ElmBuff with a point or with the measurable
 * form of the element found, and the preview, the text and the final commit then all get their
 * start from Foot. Feet are worked out in paper coordinates, while the length shown is taken in
 * user coordinates.
 */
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
#include "VShapeKinds.h"

namespace {

const VDimCmdNames kNames{"２点間寸法", "Meas2Pt", "Meas2Pt", "VCadStrMeasPrm", 1, 0};

std::unique_ptr<VShape> NotMeasured(const VShape&) { return nullptr; }
// A clone, so the measured form can be kept independently of the piece it came from.
std::unique_ptr<VShape> Itself(const VShape& piece) { return std::unique_ptr<VShape>(piece.Clone()); }

// Arcs are measured on their whole circle, so that a foot beyond the arc's ends still counts.
std::unique_ptr<VShape> WholeCircle(const VShape& piece)
{
    const auto& arc = static_cast<const VArc&>(piece);
    return std::make_unique<VCircle>(arc.GetCenter(), arc.GetR());
}

// Indexed by VShapeID: the form a piece of each kind is measured to.
constexpr std::unique_ptr<VShape> (*kMeasurable[])(const VShape&) = {
    NotMeasured, Itself, Itself, Itself, NotMeasured, WholeCircle, NotMeasured, NotMeasured, NotMeasured, NotMeasured,
    Itself,      Itself, Itself, Itself, NotMeasured, NotMeasured, NotMeasured, NotMeasured, Itself,
};

std::unique_ptr<VShape> Measurable(const VShape& piece)
{
    return VShapeKindRow(kMeasurable, &piece, NotMeasured)(piece);
}

// The foot of the perpendicular from p: a point is its own foot, a line's is on its straight.
bool PointFoot(const VShape& e, const VPt&, VPt* foot)
{
    *foot = static_cast<const VPoint&>(e).pt;
    return true;
}

// The foot may lie beyond the line's ends: for (0, 0) to (10, 0) and p at (15, 4) it is (15, 0).
bool LineFoot(const VShape& e, const VPt& p, VPt* foot)
{
    const auto& line = static_cast<const VLine&>(e);
    return VGGetVertST(line.start, line.end, p, foot) != 0;
}

bool CurveFoot(const VShape& e, const VPt& p, VPt* foot) { return VGGetVert(&e, p, foot) != 0; }

// Indexed by VShapeID.
constexpr bool (*kFoot[])(const VShape&, const VPt&, VPt*) = {
    CurveFoot, PointFoot, LineFoot,  CurveFoot, CurveFoot, CurveFoot, CurveFoot, CurveFoot, CurveFoot, CurveFoot,
    CurveFoot, CurveFoot, CurveFoot, CurveFoot, CurveFoot, CurveFoot, CurveFoot, CurveFoot, CurveFoot,
};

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

// False until a first click has taken something; m_PPt must already hold the current paper
// position.
bool VCadOpsMeas2Pt::Foot(VPt* foot)
{
    if (!m_ElmBuff) return false;
    return VShapeKindRow(kFoot, m_ElmBuff.get(), CurveFoot)(*m_ElmBuff, m_PPt, foot);
}

void VCadOpsMeas2Pt::TellFoot(bool found)
{
    // Nothing to do while the state is unchanged, so the prompt is not rewritten at each call.
    if (found == !m_noFoot) return;
    m_noFoot = !found;
    ShowPrompt();
}

void VCadOpsMeas2Pt::ComputeText()
{
    VDocMgr* man = GetCmdMan();
    if (!man || GetPtNum() == 0 || !m_ElmBuff) return;
    VPt from = *GetUPt(0);
    // A picked element is measured from its foot, which moves with the second point, not from
    // where it was clicked. Without a foot the text keeps its previous value.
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
            // Wrapping the start in a VPoint lets Foot serve both input modes, as a point is its
            // own foot.
            m_ElmBuff = std::make_unique<VPoint>(paper);
        } else {
            VDimHit hit;
            // When nothing is found no point is added, so the next click counts as the first
            // again.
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
    // Needs m_PPt and m_UPt set just above; in element mode it also switches the prompt when the
    // foot is lost or found.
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
