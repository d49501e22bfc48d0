/*
 * Picks one element with a click, builds the shape and text to report, and shows them until the
 * result window is closed. SrchElm chooses a check function by shape kind; it returns the shape to
 * highlight, or null when there is nothing to report. The shape is then moved to paper coordinates
 * and stored, so that OnPaint can draw it while the modal window is open. A new pick first drops
 * the previous shape and text.
 */
#include "VCadCKElmCmd.h"

#include "CDC.h"
#include "CGdiObject.h"
#include "VArc.h"
#include "VCElm.h"
#include "VCMat.h"
#include "VCadCKHighlight.h"
#include "VCadCKTexts.h"
#include "VCadOpsPickElm.h"
#include "VCanvas.h"
#include "VDocMgr.h"
#include "VGBounds.h"
#include "VGMatrix.h"
#include "VLine.h"
#include "VPoly.h"
#include "VRect.h"
#include "VShapeKinds.h"
#include "VWinMsg.h"

namespace {

// What the check shows of a picked shape of each kind (shift: only the side picked), and its
// text where that is not the text of what is shown; null for a kind with no report.
using CheckRow = std::unique_ptr<VShape> (*)(VCadOpsEvent*, VCExSrchElmPtPrm&, const VShape&, bool, CString*);

std::unique_ptr<VShape> NoCheck(VCadOpsEvent*, VCExSrchElmPtPrm&, const VShape&, bool, CString*) { return nullptr; }

// Reports the rectangle from the original element but highlights it as a polygon, so the text is
// filled in here and not left to the caller.
std::unique_ptr<VShape> RectCheck(VCadOpsEvent* cmd, VCExSrchElmPtPrm& pick, const VShape& elm, bool shift,
                                  CString* text)
{
    VPoly poly;
    if (!VShapeToVPoly(&elm, &poly) || poly.GetPtNum() < 2) return nullptr;
    if (shift) {
        const int n = poly.GetPtNum();
        // Wraps the index into 0 to n - 1, negative values included: with four sides, -1 gives 3
        // and 5 gives 1.
        const int i = ((pick.m_Idx % n) + n) % n;
        auto side = std::make_unique<VLine>(*poly.Pt(i), *poly.Pt((i + 1) % n));
        CheckElmText(cmd, side.get(), text);
        return side;
    }
    CheckElmText(cmd, &elm, text);
    return std::make_unique<VPoly>(poly);
}

// Returns a copy of the whole polyline, or with Shift the one segment picked, as an arc or a line.
// The text stays empty, so SrchElm makes it from the returned shape.
std::unique_ptr<VShape> PolyCheck(VCadOpsEvent*, VCExSrchElmPtPrm& pick, const VShape& elm, bool shift, CString*)
{
    const auto& poly = static_cast<const VPoly&>(elm);
    const int n = poly.GetPtNum();
    if (n < 2) return nullptr;
    if (!shift) return std::unique_ptr<VShape>(elm.Clone());
    const bool closed = (poly.closed & 1) != 0;
    int seg = pick.m_Idx;
    // With two vertices both segments join the same points, so a picked vertex does not single one
    // out.
    if (closed && pick.m_Kind == VCEXSRCH_KIND_POINT && n < 3) return nullptr;
    // No segment starts at the last vertex of an open polyline, so the one ending there is taken:
    // of four vertices, index 3 becomes segment 2.
    if (!closed && pick.m_Kind == VCEXSRCH_KIND_POINT && seg == n - 1) seg = n - 2;
    const int segs = closed ? n : n - 1;
    if (seg < 0 || seg >= segs) return nullptr;
    if (poly.IsHalf(seg)) return std::make_unique<VArc>(poly.GetArc(seg));
    return std::make_unique<VLine>(poly.GetLine(seg));
}

// Single curves are shown whole, as one segment.
std::unique_ptr<VShape> WholeCheck(VCadOpsEvent*, VCExSrchElmPtPrm& pick, const VShape& elm, bool, CString*)
{
    // pick refers to the command's m_pick, so these values stay in force after the call.
    pick.m_Kind = VCEXSRCH_KIND_SEGMENT;
    pick.m_Idx = 0;
    return std::unique_ptr<VShape>(elm.Clone());
}

// Indexed by VShapeID.
constexpr CheckRow kCheckShape[] = {
    NoCheck,    NoCheck, WholeCheck, WholeCheck, WholeCheck, WholeCheck, WholeCheck, RectCheck, RectCheck, PolyCheck,
    WholeCheck, NoCheck, WholeCheck, WholeCheck, NoCheck,    NoCheck,    NoCheck,    NoCheck,   NoCheck,
};

} // namespace

VCadOpsCheckElm::VCadOpsCheckElm(VDocMgr* manager) : VCadOpsPtCmd(manager, "図形確認") {}

VCadOpsCheckElm::~VCadOpsCheckElm() = default;

CString VCadOpsCheckElm::GetPrompt() { return "[図形確認] 確認する図形を指定してください。SHIFT+左クリックにて単図形検索"; }

void VCadOpsCheckElm::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VPt p = paper, u = user;
    // Goes to VCadOpsEvent directly, past VCadOpsPtCmd, because a click here picks an element.
    VCadOpsEvent::OnMouseEvent(msg, keys, p, u);
    if (IsLClick(msg))
        SrchElm(paper, IsShift(keys));
    else if (IsRClick(msg))
        Quit();
}

bool VCadOpsCheckElm::SrchElm(const VPt& paper, bool shift)
{
    // Cleared before anything can fail, so an unsuccessful pick leaves no old report behind.
    m_shape.reset();
    m_text.Empty();
    VDocMgr* man = GetCmdMan();
    if (!man) return false;
    m_pick = VCExSrchElmPtPrm();
    VGdbRec* rec = VCadOpsPickElm(man, paper,
                                  {VShapeIDArc, VShapeIDArcAng, VShapeIDCircle, VShapeIDCir3Pt, VShapeIDLine, VShapeIDPoly,
                                   VShapeIDRect, VShapeIDRectAng, VShapeIDSpline, VShapeIDEllipse, VShapeIDEllipseArc},
                                  &m_pick);
    const VShape* elm = rec ? static_cast<VCElm*>(rec)->GetVShape() : nullptr;
    if (!elm) return false;
    CString text;
    std::unique_ptr<VShape> shape = VShapeKindRow(kCheckShape, elm, NoCheck)(this, m_pick, *elm, shift, &text);
    if (!shape) return false;
    if (text.IsEmpty()) CheckElmText(this, shape.get(), &text);
    // Done after the text is made: the report describes the element in its own coordinates, and
    // only the highlighted copy is transformed.
    if (const VCMat* mat = rec->GetMat()) shape->MatrixUP(mat->GetVGMat());
    m_shape = std::move(shape);
    m_text = text;

    VRect box;
    const bool hasBox = VShapeToVRect(m_shape.get(), &box) != 0;
    // The members must be set by now, since OnPaint reads them while this call waits for the
    // window to close.
    VCadCKShowHighlighted(man, GetView(), m_text, hasBox ? &box : nullptr, &m_highlight);
    return true;
}

void VCadOpsCheckElm::OnPaint(CDC* dc)
{
    VCadOpsPtCmd::OnPaint(dc);
    VCanvas* view = GetView();
    if (!m_highlight || !m_pick.m_Kind || !m_shape || !dc || !view) return;
    VCadCKHighlightPen pen(dc, PS_SOLID);
    DrawShape(m_shape.get(), dc, view->PCMat());
}

// Back and quit only: a pick takes no typed point.
UINT VCadOpsCheckElm::GetRButtonMouseMoveCmdID(int item)
{
    return item == VCADOPS_PT_ITEM_TYPED ? 0 : VCadOpsPtCmd::GetRButtonMouseMoveCmdID(item);
}

CString VCadOpsCheckElm::GetRButtonMouseMoveCmdTitle(int item)
{
    return item == VCADOPS_PT_ITEM_TYPED ? CString() : VCadOpsPtCmd::GetRButtonMouseMoveCmdTitle(item);
}
