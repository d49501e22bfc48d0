/*
 * Measures the angle between two rays from a centre and draws it as an arc at the radius of the
 * last click. With clicked points, the turning sense follows the cursor as it crosses the start
 * ray. With two picked lines, their crossing becomes the centre and ChooseSector keeps rewriting
 * the ray points to bound the sector under the cursor. Both ways share the stored centre, start
 * and end, so the text and the arc are made by the same code. Rays and sense must be settled
 * before the text is computed.
 */
#include "VCadOpsMeasInAng.h"

#include "VCMat.h"
#include "VCadOpsMeasPVH.h"
#include "VCanvas.h"
#include "VDimPrmDlg.h"
#include "VDimSrch.h"
#include "VDocMgr.h"
#include "VGDist.h"
#include "VGMove.h"
#include "VGeom.h"
#include "VLine.h"

#include <algorithm>

namespace {

const VDimCmdNames kNames{"内角寸法", "MeasInAng", "MeasInAng", "VCadStrMeasPrm2", 1, 1};

// Only the normal bits are narrowed to line and text; shortBits keeps the common default.
VCadStrMeasPrm Defaults()
{
    VCadStrMeasPrm p = VDimMeasPrmDefault();
    p.bits = VCADSTRMEAS_LINE | VCADSTRMEAS_TEXT;
    return p;
}

VPt Along(const VPt& from, double dist, double angle)
{
    VPt out;
    VGMove(from, dist, angle, &out);
    return out;
}

} // namespace

VCadOpsMeasInAng::VCadOpsMeasInAng(VDocMgr* manager) : VDimArcCmd(manager, kNames, Defaults()) {}

CString VCadOpsMeasInAng::GetRequest()
{
    const bool element = m_InputMode == VDIM_INPUT_ELEMENT;
    switch (GetPtNum()) {
    case 0: return element ? " 図形１を選択してください。" : " 中心点を入力してください。";
    case 1: return " 始点を入力してください。";
    case 2: return element ? " 図形２を選択してください。" : " 終点を入力してください。";
    default: return " 配置位置を指定してください。";
    }
}

int VCadOpsMeasInAng::RunDialog(int autoPos) { return RunMeasInAngDlg(&m_MeasPrm, autoPos, 1, GetView()); }

UINT VCadOpsMeasInAng::GetItem1Id() { return m_InputMode == VDIM_INPUT_ELEMENT ? VDIM_ID_INANG_TURN : 0; }

CString VCadOpsMeasInAng::GetItem1Title() { return m_InputMode == VDIM_INPUT_ELEMENT ? "内角反転" : CString(); }

bool VCadOpsMeasInAng::RunOwn(UINT id)
{
    if (id == VDIM_ID_INANG_TURN) {
        Hide();
        // Reversing the sense measures the rest of the full turn, so 60 degrees becomes 300. Track
        // leaves element mode alone, so the choice survives cursor moves.
        m_side.isLeft = !m_side.isLeft;
        ComputeText();
        RebuildPreview();
        Show();
        return true;
    }
    if (id == VDIM_ID_SECTOR) {
        ChooseSector();
        return true;
    }
    if (id == VDIM_ID_BACK) {
        Back();
        ResetRButtonWnd();
        return true;
    }
    return false;
}

void VCadOpsMeasInAng::Track()
{
    if (m_InputMode == VDIM_INPUT_ELEMENT) return;
    if (GetPtNum() < 2) {
        m_side.Reset();
        return;
    }
    m_side.Track(*GetPPt(0), *GetPPt(1), m_PPt);
}

// A miss returns 0 and leaves the slots untouched. If the second end is nearer to the click,
// nearIdx is 1 and that end goes into the slot, with the first end after it.
int VCadOpsMeasInAng::PickLine(const VPt& paper, int slot)
{
    VPt p[2];
    VPt u[2];
    if (!VDimSrchNearLine(GetCmdMan(), paper, p, u)) return 0;
    const int nearIdx = VGGetDist(p[1], paper) < VGGetDist(p[0], paper) ? 1 : 0;
    m_ElmPPt[slot] = p[nearIdx];
    m_ElmUPt[slot] = u[nearIdx];
    m_ElmPPt[slot + 1] = p[1 - nearIdx];
    m_ElmUPt[slot + 1] = u[1 - nearIdx];
    return 1;
}

// The two lines give four ray directions round the crossing, and the rays on either side of the
// cursor are taken, start to end clockwise. With rays at 0, 60, 180 and 240 degrees and the cursor
// at 90, j stops at 2: the start ray is 180, the end ray 60 and the sector 120 degrees.
void VCadOpsMeasInAng::ChooseSector()
{
    if (m_InputMode != VDIM_INPUT_ELEMENT || GetPtNum() != 3) return;
    double dirs[4] = {VGGetAngle(m_ElmPPt[0], m_ElmPPt[1]), VGGetAngle(m_ElmPPt[2], m_ElmPPt[3]),
                      VGGetAngle(m_ElmPPt[1], m_ElmPPt[0]), VGGetAngle(m_ElmPPt[3], m_ElmPPt[2])};
    std::sort(dirs, dirs + 4);
    VPt* c = GetPPt(0);
    const double theta = VGGetAngle(*c, m_PPt);
    int j = 0;
    while (j < 4 && !(dirs[j] > theta)) ++j;
    // Indices wrap at both ends of the sorted list. In the same example a cursor at 300 leaves j
    // at 4, which gives start ray 0 and end ray 240.
    const double endRay = dirs[j == 0 ? 3 : j - 1];
    const double startRay = dirs[j % 4];
    *GetPPt(1) = Along(*c, 10.0, startRay);
    *GetPPt(2) = Along(*c, 10.0, endRay);
    *GetUPt(1) = VDimPaperToUser(GetCmdMan(), *GetPPt(1));
    *GetUPt(2) = VDimPaperToUser(GetCmdMan(), *GetPPt(2));
}

void VCadOpsMeasInAng::ComputeText()
{
    VDocMgr* man = GetCmdMan();
    double sweep = 0.0;
    double r = 0.0;
    if (man && UserSweep(&sweep, &r)) m_Text.text = man->ARndText2(sweep, 0);
}

std::vector<VPt> VCadOpsMeasInAng::GetPreviewPoints()
{
    if (GetPtNum() < 2) return {};
    // While the end ray is still to come, the arc runs at the cursor's distance.
    if (GetPtNum() == 2) {
        VPt* s = GetPPt(1);
        // The start point is lent to ArcPoints at the cursor's distance and then put back. Without
        // the restore, the entered start would wander with every preview.
        const VPt keep = *s;
        *s = Along(*GetPPt(0), VGGetDist(*GetPPt(0), m_PPt), VGGetAngle(*GetPPt(0), keep));
        std::vector<VPt> pts = ArcPoints(m_PPt);
        *s = keep;
        return pts;
    }
    return ArcPoints(m_PPt);
}

void VCadOpsMeasInAng::OnRubberMove(const VPt& paper, const VPt& user)
{
    m_PPt = paper;
    // Goes before the text, because it may replace the very rays that the sweep is measured
    // between.
    ChooseSector();
    if (GetPtNum() > 1) {
        m_UPt = user;
        Track();
        ComputeText();
    }
    RebuildPreview();
}

void VCadOpsMeasInAng::OnLButtonDown(const VPt& paper, const VPt& user)
{
    VDocMgr* man = GetCmdMan();
    const int n = GetPtNum();
    m_PPt = paper;
    Hide();
    if (n == 0) {
        Track();
        if (m_InputMode == VDIM_INPUT_ELEMENT) {
            if (PickLine(paper, 0)) {
                // The far end fills the centre's place until the second line is picked, and the
                // near end serves as the start. The preview therefore has a usable ray meanwhile.
                const VPt p[2] = {m_ElmPPt[1], m_ElmPPt[0]};
                const VPt u[2] = {m_ElmUPt[1], m_ElmUPt[0]};
                m_PPt = m_ElmPPt[0];
                AddPicked(p, u, 2);
            }
        } else {
            AddPt(&paper, &user);
            m_UPt = user;
        }
    } else if (n == 1) {
        Track();
        AddPt(&paper, &user);
        m_UPt = user;
        // The start ray is where the cursor stands as it is entered.
        m_side.Track(*GetPPt(0), *GetPPt(1), paper);
        ComputeText();
    } else if (n == 2) {
        if (m_InputMode == VDIM_INPUT_ELEMENT) {
            double x = 0.0;
            double y = 0.0;
            // Without a second line or a crossing, no point is added and the count stays at 2, so
            // another line can be picked; it overwrites slots 2 and 3.
            if (PickLine(paper, 2) && VGetCrossSS(m_ElmPPt[0].x, m_ElmPPt[0].y, m_ElmPPt[1].x, m_ElmPPt[1].y,
                                                  m_ElmPPt[2].x, m_ElmPPt[2].y, m_ElmPPt[3].x, m_ElmPPt[3].y, &x, &y)) {
                // ChooseSector orders its rays clockwise, so the sense has to be clockwise too.
                m_side.isLeft = 0;
                *GetPPt(0) = VPt{x, y};
                *GetUPt(0) = VDimPaperToUser(man, VPt{x, y});
                // The near end is only a placeholder: ChooseSector needs three points before it
                // works, and then moves the start and end onto the rays.
                AddPt(&m_ElmPPt[2], &m_ElmUPt[2]);
                m_UPt = user;
                ChooseSector();
            }
        } else {
            AddPt(&paper, &user);
            m_UPt = user;
        }
        ComputeText();
    } else {
        m_IsRubber = 0;
        ChooseSector();
        ComputeText();
        Commit(ArcPoints(paper));
        return;
    }
    RebuildPreview();
    Show();
}
