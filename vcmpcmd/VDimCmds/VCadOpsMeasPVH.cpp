/*
 * Measures between two points directly, or along one paper axis, and places the dimension line by
 * one further point or by two. Clicks and picked segments fill the same point list; m_PtType
 * decides how many points come before the commit. A preview passes from GetPreviewPoints to Build,
 * with m_previewing marking the build as provisional. The last click is never stored as a point
 * but handed straight to Commit.
 */
#include "VCadOpsMeasPVH.h"

#include "VCMat.h"
#include "VCanvas.h"
#include "VDimPrmDlg.h"
#include "VDimSrch.h"
#include "VDocMgr.h"
#include "VGDist.h"
#include "VGMatrix.h"
#include "VGdbTbl.h"
#include "VLine.h"

namespace {

VDimCmdNames NamesOf(UINT cmdId)
{
    const char* title = cmdId == 2 ? "水平寸法" : cmdId == 3 ? "垂直寸法" : "平行寸法";
    return VDimCmdNames{title, "MeasPVH", "MeasPVH", "VCadStrMeasPrm2", 1, 0};
}

// Commands 1, 2 and 3 become kinds 0, 1 and 2: parallel, horizontal and vertical. ComputeText and
// the record rely on this kind, not on the command id.
BYTE KindOf(UINT cmdId) { return cmdId == 2 ? 1 : cmdId == 3 ? 2 : 0; }

std::unique_ptr<VShape> StraightOnly(const VShape& piece)
{
    return piece.GetID() == VShapeIDLine ? std::unique_ptr<VShape>(piece.Clone()) : nullptr;
}

} // namespace

int VDimSrchNearLine(VDocMgr* man, const VPt& paper, VPt paperEnds[2], VPt userEnds[2])
{
    VDimHit hit;
    if (!VDimSrchNear(man, paper, StraightOnly, &hit)) return 0;
    const auto* own = static_cast<const VLine*>(hit.own.get());
    const auto* onPaper = static_cast<const VLine*>(hit.paper.get());
    paperEnds[0] = onPaper->start;
    paperEnds[1] = onPaper->end;
    userEnds[0] = VDimHitUser(man, hit, own->start, onPaper->start);
    userEnds[1] = VDimHitUser(man, hit, own->end, onPaper->end);
    return 1;
}

VCadOpsMeasPVH::VCadOpsMeasPVH(VDocMgr* manager, UINT cmdId)
    : VDimCmd(manager, NamesOf(cmdId), KindOf(cmdId), VDimMeasPrmDefault())
{
    int type = m_PtType;
    // A stored value counts only if it is 3 or 4; otherwise the default of 3 stays.
    if (VDimReadInt("MeasPVH", "m_PtType", &type) && (type == 3 || type == 4)) m_PtType = type;
    m_previewPaperOnly = true;
}

VCadOpsMeasPVH::~VCadOpsMeasPVH() { VDimWriteInt("MeasPVH", "m_PtType", m_PtType); }

CString VCadOpsMeasPVH::GetRequest()
{
    switch (GetPtNum()) {
    case 0: return m_InputMode == VDIM_INPUT_ELEMENT ? " 図形を選択してください。" : " 始点を入力してください。";
    case 1: return " 終点を入力してください。";
    case 2: return m_PtType == 4 ? " ３点目を入力してください。" : " 配置位置を指定してください。";
    default: return " ４点目を入力してください。";
    }
}

int VCadOpsMeasPVH::RunDialog(int autoPos) { return RunMeasPVHDlg(&m_MeasPrm, &m_PtType, autoPos, 1, GetView()); }

void VCadOpsMeasPVH::ComputeText()
{
    VDocMgr* man = GetCmdMan();
    if (!man || GetPtNum() == 0) return;
    VPt a = *GetUPt(0);
    VPt b = m_UPt;
    if (m_MeasPrm.kind != 0) {
        // Along the paper's axes: the start is brought level with the end on the paper.
        const VCMat* mat = CurrentMat();
        if (mat) {
            VMatrixUP(a, mat->GetVGMat());
            VMatrixUP(b, mat->GetVGMat());
        }
        // Levelling leaves only the wanted component. For paper points (10,20) and (40,60), kind 1
        // moves the start to (10,60), 30 from the end; kind 2 moves it to (40,20), 40 from the
        // end.
        if (m_MeasPrm.kind == 1)
            a.y = b.y;
        else
            a.x = b.x;
        if (mat) {
            // The points go back through the inverse matrix, so that the distance comes out in
            // user units and not in paper units.
            const VGMatrix pu = ~mat->GetVGMat();
            VMatrixPU(a, pu);
            VMatrixPU(b, pu);
        }
    }
    m_Text.text = man->DRndText(VGGetDist(a, b), 0);
}

std::vector<VPt> VCadOpsMeasPVH::GetPreviewPoints()
{
    std::vector<VPt> pts;
    for (int i = 0; i < GetPtNum(); ++i) pts.push_back(*GetPPt(i));
    pts.push_back(m_PPt);
    // Marks the next Build as a preview; Build clears the mark, so it serves one build only.
    m_previewing = true;
    return pts;
}

std::unique_ptr<VCParts> VCadOpsMeasPVH::Build(const std::vector<VPt>& pts, bool paperOnly)
{
    // While the line's ends are still to come, the preview starts the line at the cursor.
    const BYTE flags = m_MeasPrm.flags;
    // The flag is cleared for this one build and restored afterwards, so the chosen setting still
    // applies when the dimension is committed.
    if (m_previewing && m_PtType == 4) m_MeasPrm.flags &= static_cast<BYTE>(~VCADSTRMEAS_F_SQUARE);
    std::unique_ptr<VCParts> rec = VDimCmd::Build(pts, paperOnly);
    m_MeasPrm.flags = flags;
    m_previewing = false;
    return rec;
}

void VCadOpsMeasPVH::OnLButtonDown(const VPt& paper, const VPt& user)
{
    const int n = GetPtNum();
    if (n == 0) {
        Hide();
        if (m_InputMode == VDIM_INPUT_ELEMENT) {
            VPt p[2];
            VPt u[2];
            // A found segment brings both ends at once, so the next click is already the
            // placement. A miss leaves the count at 0.
            if (VDimSrchNearLine(GetCmdMan(), paper, p, u)) AddPicked(p, u, 2);
        } else {
            AddPt(&paper, &user);
        }
        m_PPt = paper;
        RebuildPreview();
        Show();
        return;
    }
    if (n == 1 || (n == 2 && m_PtType == 4)) {
        Hide();
        AddPt(&paper, &user);
        m_PPt = paper;
        // The value is measured between the start and the end only.
        if (n == 1) {
            m_UPt = user;
            ComputeText();
        }
        RebuildPreview();
        Show();
        return;
    }
    // Reached with two stored points for type 3 or three for type 4; the click completes the three
    // or four points of the record.
    std::vector<VPt> pts;
    for (int i = 0; i < n; ++i) pts.push_back(*GetPPt(i));
    pts.push_back(paper);
    Commit(pts, true);
}
