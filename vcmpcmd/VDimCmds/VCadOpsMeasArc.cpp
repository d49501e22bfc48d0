/*
 * Takes a centre, a start and an end, by clicks or from one picked arc, and writes radius times
 * sweep as the text; the next click places the dimension arc. Each cursor move stores the
 * position, and Track then updates the shared turning sense in m_side, which both the text and the
 * preview arc read. The sense has to be reset before the first point goes in, or a new arc would
 * inherit the one before it.
 */
#include "VCadOpsMeasArc.h"

#include "VArc.h"
#include "VCMat.h"
#include "VCanvas.h"
#include "VDimPrmDlg.h"
#include "VDimSrch.h"
#include "VDocMgr.h"
#include "VGDist.h"

#include <utility>

namespace {

const VDimCmdNames kNames{"弧長寸法", "MeasArc", "MeasArc", "VCadStrMeasPrm2", 1, 1};

std::unique_ptr<VShape> ArcOnly(const VShape& piece)
{
    return piece.GetID() == VShapeIDArc ? std::unique_ptr<VShape>(piece.Clone()) : nullptr;
}

} // namespace

int VDimSrchNearArc(VDocMgr* man, const VPt& paper, VPt paperPts[3], VPt userPts[3])
{
    VDimHit hit;
    if (!VDimSrchNear(man, paper, ArcOnly, &hit)) return 0;
    auto* onPaper = static_cast<VArc*>(hit.paper.get());
    const auto* own = static_cast<const VArc*>(hit.own.get());
    const bool ccw = onPaper->IsTurnLeft() != 0;
    // The sense is read before this call because turning the paper copy clockwise may exchange its
    // ends. The own copy is not turned, so its ends are swapped below to keep start paired with
    // start.
    onPaper->TurnLeft(0);
    paperPts[0] = onPaper->GetCenter();
    paperPts[1] = onPaper->start;
    paperPts[2] = onPaper->end;
    VPt s = own->start;
    VPt e = own->end;
    if (ccw) std::swap(s, e);
    userPts[0] = VDimHitUser(man, hit, own->GetCenter(), paperPts[0]);
    userPts[1] = VDimHitUser(man, hit, s, paperPts[1]);
    userPts[2] = VDimHitUser(man, hit, e, paperPts[2]);
    return 1;
}

VCadOpsMeasArc::VCadOpsMeasArc(VDocMgr* manager) : VDimArcCmd(manager, kNames, VDimMeasPrmDefault()) {}

CString VCadOpsMeasArc::GetRequest()
{
    switch (GetPtNum()) {
    case 0: return m_InputMode == VDIM_INPUT_ELEMENT ? " 図形を選択してください。" : " 中心点を入力してください。";
    case 1: return " 始点を入力してください。";
    case 2: return " 終点を入力してください。";
    default: return " 配置位置を指定してください。";
    }
}

int VCadOpsMeasArc::RunDialog(int autoPos) { return RunMeasArcDlg(&m_MeasPrm, autoPos, 1, GetView()); }

void VCadOpsMeasArc::Track()
{
    if (GetPtNum() < 2) {
        m_side.Reset();
        return;
    }
    // The text is redone here only when the sense flips; changes from the moving end point are
    // handled in OnRubberMove.
    if (m_side.Track(*GetPPt(0), *GetPPt(1), m_PPt)) ComputeText();
}

void VCadOpsMeasArc::ComputeText()
{
    VDocMgr* man = GetCmdMan();
    double sweep = 0.0;
    double r = 0.0;
    // The sweep is in radians, so the product is already the length: radius 10 and a quarter turn
    // give about 15.7.
    if (man && UserSweep(&sweep, &r)) m_Text.text = man->DRndText(r * sweep, 0);
}

std::vector<VPt> VCadOpsMeasArc::GetPreviewPoints()
{
    if (GetPtNum() < 2) return {};
    return ArcPoints(m_PPt);
}

void VCadOpsMeasArc::OnRubberMove(const VPt& paper, const VPt& user)
{
    m_PPt = paper;
    // Only while the end is still open does the cursor stand in for it. With three points the
    // stored end is measured, and a move can change nothing but the sense.
    if (GetPtNum() == 2) {
        m_UPt = user;
        ComputeText();
    }
    // The sense first, so that the preview shows the sweep the text measures.
    Track();
    RebuildPreview();
}

void VCadOpsMeasArc::DropPicked()
{
    // Only a partly entered arc loses a point; with no points or all three, nothing is dropped.
    if (GetPtNum() == 1 || GetPtNum() == 2) DelPt(-1);
}

void VCadOpsMeasArc::DropForElementInput() { DropPicked(); }

void VCadOpsMeasArc::OnLButtonDown(const VPt& paper, const VPt& user)
{
    const int n = GetPtNum();
    m_PPt = paper;
    if (n == 0) {
        Hide();
        Track();
        if (m_InputMode == VDIM_INPUT_ELEMENT) {
            VPt p[3];
            VPt u[3];
            if (VDimSrchNearArc(GetCmdMan(), paper, p, u)) {
                // The picked arc's own sweep first (its points run clockwise), then the cursor's
                // crossings from the side it stands on now, so that none is faked.
                m_side.Track(p[0], p[1], paper);
                m_side.isLeft = 0;
                AddPicked(p, u, 3);
            }
        } else {
            AddPt(&paper, &user);
        }
        RebuildPreview();
        Show();
        return;
    }
    if (n == 1 || n == 2) {
        if (n == 1) Track();
        Hide();
        AddPt(&paper, &user);
        m_UPt = user;
        // The start direction itself is where the cursor stands when the start is entered.
        if (n == 1) m_side.Track(*GetPPt(0), *GetPPt(1), paper);
        ComputeText();
        RebuildPreview();
        Show();
        return;
    }
    Commit(ArcPoints(paper));
}
