/*
 * Measures one element, or the stretch between two clicks, and writes the value as bare text along
 * it. A pick goes through Search, which chooses a measuring function by shape kind and leaves the
 * shape to follow in m_ElmBuff; two clicks put a line there instead. Both ways end in
 * CommitElement, which turns m_ElmBuff into the points and kind of the record. The text must be
 * set before that call, since the dimension is made at once.
 */
#include "VCadOpsMeasElm.h"

#include "VArc.h"
#include "VCanvas.h"
#include "VCircle.h"
#include "VDimPrmDlg.h"
#include "VDimSrch.h"
#include "VDocMgr.h"
#include "VGBounds.h"
#include "VGDist.h"
#include "VGdbTbl.h"
#include "VGeom.h"
#include "VLine.h"
#include "VShapeKinds.h"

#include <utility>

namespace {

const VDimCmdNames kDistance{"距離寸法", "MeasElm0", nullptr, nullptr, 1, 0};
const VDimCmdNames kAngle{"方向角寸法", "MeasElm1", nullptr, nullptr, 5, 0};

// Both sets of bits are reduced to the text, so neither form starts with lines or whiskers.
VCadStrMeasPrm TextOnly()
{
    VCadStrMeasPrm p = VDimMeasPrmDefault();
    p.bits = p.shortBits = VCADSTRMEAS_TEXT;
    return p;
}

} // namespace

// Any command id other than 6 is stored as 5, so later tests need only compare with 6.
VCadOpsMeasElm::VCadOpsMeasElm(VDocMgr* manager, UINT cmdId)
    : VDimCmd(manager, cmdId == 6 ? kAngle : kDistance, 3, TextOnly()), m_CmdId(cmdId == 6 ? 6 : 5)
{
    int turn = 0;
    // The stored setting is forced to 0 or 1 because RunOwn toggles it with 1 - value: a stored 2
    // would otherwise become -1, which still counts as turned.
    if (VDimReadInt("MeasElm", "m_IsTurn180", &turn)) m_IsTurn180 = turn ? 1 : 0;
}

VCadOpsMeasElm::~VCadOpsMeasElm() { VDimWriteInt("MeasElm", "m_IsTurn180", m_IsTurn180); }

CString VCadOpsMeasElm::GetRequest()
{
    if (GetPtNum() == 0)
        return m_InputMode == VDIM_INPUT_ELEMENT ? " 図形を選択してください。" : " 始点を入力してください。";
    return " 終点の点を入力してください。";
}

int VCadOpsMeasElm::RunDialog(int autoPos) { return RunMeasElmDlg(&m_MeasPrm, autoPos, 1, GetView()); }

CString VCadOpsMeasElm::GetItem1Title() { return m_IsTurn180 ? "反転配置" : "通常配置"; }

bool VCadOpsMeasElm::RunOwn(UINT id)
{
    if (id != VDIM_ID_TURN180) return false;
    Hide();
    m_IsTurn180 = 1 - m_IsTurn180;
    RebuildPreview();
    Show();
    ResetRButtonWnd();
    return true;
}

void VCadOpsMeasElm::ComputeText()
{
    VDocMgr* man = GetCmdMan();
    // The value runs from the one stored point to m_UPt, so this does nothing once a second point
    // is in.
    if (!man || GetPtNum() != 1) return;
    const VPt a = *GetUPt(0);
    m_Text.text = m_CmdId == 6 ? man->ARndText2(VGGetAngle(a, m_UPt), 0) : man->DRndText(VGGetDist(a, m_UPt), 0);
}

std::unique_ptr<VCParts> VCadOpsMeasElm::Build(const std::vector<VPt>& pts, bool paperOnly)
{
    // The flag is derived from m_IsTurn180 at every build, for preview and commit alike, so
    // whatever the parameters held before is overridden in both directions.
    if (m_IsTurn180)
        m_MeasPrm.flags |= VCADSTRMEAS_F_OPPOSITE;
    else
        m_MeasPrm.flags &= static_cast<BYTE>(~VCADSTRMEAS_F_OPPOSITE);
    return VDimCmd::Build(pts, paperOnly);
}

std::vector<VPt> VCadOpsMeasElm::GetPreviewPoints()
{
    if (GetPtNum() != 1) return {};
    // Set again for each preview, because committing an arc leaves kind 4 behind.
    m_MeasPrm.kind = 3;
    return {*GetPPt(0), m_PPt};
}

namespace {

// The measure of each kind the search takes: the length or direction of a line, the
// circumference of a circle (its text then goes on an arc round its lower half), the length of
// an arc. hit.paper becomes what the text is set along.
using MeasureRow = void (*)(VDocMgr* man, VDimHit& hit, const VPt& paper, bool angle, double* value);

void MeasureLine(VDocMgr* man, VDimHit& hit, const VPt& paper, bool angle, double* value)
{
    auto* onPaper = static_cast<VLine*>(hit.paper.get());
    auto* own = static_cast<VLine*>(hit.own.get());
    // The end nearer to the click is the start, so the angle reads from there.
    if (VGGetDist(onPaper->start, paper) > VGGetDist(onPaper->end, paper)) {
        // Both copies are swapped together, since VDimHitUser below is given matching ends. For a
        // line from (0,0) to (10,0) clicked near (9,0), the start becomes (10,0) and the angle
        // reads toward (0,0).
        std::swap(onPaper->start, onPaper->end);
        std::swap(own->start, own->end);
    }
    const VPt a = VDimHitUser(man, hit, own->start, onPaper->start);
    const VPt b = VDimHitUser(man, hit, own->end, onPaper->end);
    *value = angle ? VGGetAngle(a, b) : VGGetDist(a, b);
}

void MeasureCircle(VDocMgr* man, VDimHit& hit, const VPt&, bool, double* value)
{
    const auto* onPaper = static_cast<const VCircle*>(hit.paper.get());
    const auto* own = static_cast<const VCircle*>(hit.own.get());
    const VPt c = onPaper->center;
    const double rho = onPaper->radius;
    const VPt rim{c.x + rho, c.y};
    // When the hit is not in the current coordinates, the radius is measured between the converted
    // centre and a converted rim point. The paper radius itself is not a user length.
    const double r = hit.current ? own->radius : VGGetDist(VDimPaperToUser(man, c), VDimPaperToUser(man, rim));
    *value = 2.0 * VGetPi() * r;
    // Clockwise from angle 0 to half a turn, through the circle's lowest point, where the text goes.
    hit.paper = std::make_unique<VArc>(rim, VPt{c.x, c.y - rho}, VPt{c.x - rho, c.y});
}

void MeasureArc(VDocMgr* man, VDimHit& hit, const VPt&, bool, double* value)
{
    auto* onPaper = static_cast<VArc*>(hit.paper.get());
    // The text is set along this arc, so it is given the same clockwise run as the half circle
    // made in MeasureCircle.
    onPaper->TurnLeft(0);
    if (hit.current) {
        *value = VGGetLength(hit.own.get());
    } else {
        // Three converted points rebuild the arc in user coordinates, so its length is measured
        // there and not on the paper.
        VArc user(VDimPaperToUser(man, onPaper->start), VDimPaperToUser(man, onPaper->mid),
                  VDimPaperToUser(man, onPaper->end));
        *value = VGGetLength(&user);
    }
}

// Indexed by VShapeID.
constexpr MeasureRow kMeasure[] = {
    nullptr, nullptr, MeasureLine, MeasureCircle, nullptr, MeasureArc, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr,     nullptr,       nullptr, nullptr,    nullptr, nullptr, nullptr,
};

} // namespace

// Returns 0 and leaves m_ElmBuff as it was when nothing suitable is near. On success the paper
// shape moves into m_ElmBuff after measuring, because the measuring function may reorder its ends
// or replace it.
int VCadOpsMeasElm::Search(const VPt& paper, double* value)
{
    VDocMgr* man = GetCmdMan();
    const bool angle = m_CmdId == 6;
    VDimHit hit;
    // A direction angle exists for lines only, so command 6 passes over circles and arcs and can
    // still find a line beyond them.
    const auto take = [angle](const VShape& piece) -> std::unique_ptr<VShape> {
        const VShapeID id = piece.GetID();
        if (id == VShapeIDLine || (!angle && (id == VShapeIDCircle || id == VShapeIDArc)))
            return std::unique_ptr<VShape>(piece.Clone());
        return nullptr;
    };
    if (!VDimSrchNear(man, paper, take, &hit)) return 0;
    const auto measure = VShapeKindRow(kMeasure, hit.paper.get());
    if (!measure) return 0;
    measure(man, hit, paper, angle, value);
    m_ElmBuff = std::move(hit.paper);
    return 1;
}

// A line gives its two ends with kind 3, an arc its centre and two ends with kind 4. A picked
// circle arrives here as the half arc from MeasureCircle and takes the arc branch.
void VCadOpsMeasElm::CommitElement()
{
    std::vector<VPt> pts;
    if (m_ElmBuff && m_ElmBuff->GetID() == VShapeIDLine) {
        const auto* line = static_cast<const VLine*>(m_ElmBuff.get());
        m_MeasPrm.kind = 3;
        pts = {line->start, line->end};
    } else if (m_ElmBuff && m_ElmBuff->GetID() == VShapeIDArc) {
        const auto* arc = static_cast<const VArc*>(m_ElmBuff.get());
        m_MeasPrm.kind = 4;
        pts = {arc->GetCenter(), arc->start, arc->end};
    }
    Commit(pts);
}

void VCadOpsMeasElm::OnLButtonDown(const VPt& paper, const VPt& user)
{
    VDocMgr* man = GetCmdMan();
    if (GetPtNum() == 0) {
        Hide();
        m_PPt = paper;
        if (m_InputMode == VDIM_INPUT_POINTS) {
            AddPt(&paper, &user);
            Show();
            return;
        }
        double value = 0.0;
        // A pick adds no points, so after a miss the point count is still 0 and the next click
        // searches again.
        const int found = Search(paper, &value);
        if (found && man) m_Text.text = m_CmdId == 6 ? man->ARndText2(value, 0) : man->DRndText(value, 0);
        Show();
        if (found) CommitElement();
        return;
    }
    Hide();
    m_ElmBuff = std::make_unique<VLine>(*GetPPt(0), paper);
    m_PPt = paper;
    m_UPt = user;
    // Must come before AddPt: ComputeText works only while exactly one point is stored.
    ComputeText();
    AddPt(&paper, &user);
    Show();
    CommitElement();
}
