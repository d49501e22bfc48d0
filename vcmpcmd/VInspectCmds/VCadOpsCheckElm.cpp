#include "VCadOpsCheckElm.h"

#include "CDC.h"
#include "CGdiObject.h"
#include "VCadCKHighlight.h"
#include "VCElm.h"
#include "VArc.h"
#include "VCMat.h"
#include "VCadCKReport.h"
#include "VCadOpsPickElm.h"
#include "VCanvas.h"
#include "VDocMgr.h"
#include "VGBounds.h"
#include "VGMatrix.h"
#include "VLine.h"
#include "VPoly.h"
#include "VRect.h"
#include "VWinMsg.h"

VCadOpsCheckElm::VCadOpsCheckElm(VDocMgr* manager) : VCadOpsPtCmd(manager, "図形確認") {}

VCadOpsCheckElm::~VCadOpsCheckElm() = default;

CString VCadOpsCheckElm::GetPrompt() { return "[図形確認] 確認する図形を指定してください。SHIFT+左クリックにて単図形検索"; }

void VCadOpsCheckElm::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VPt p = paper, u = user;
    VCadOpsEvent::OnMouseEvent(msg, keys, p, u);
    if (IsLClick(msg))
        SrchElm(paper, IsShift(keys));
    else if (IsRClick(msg))
        Quit();
}

bool VCadOpsCheckElm::SrchElm(const VPt& paper, bool shift)
{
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
    std::unique_ptr<VShape> shape;
    CString text;
    switch (elm->GetID()) {
    case VShapeIDRect:
    case VShapeIDRectAng: {
        VPoly poly;
        if (!VShapeToVPoly(elm, &poly) || poly.GetPtNum() < 2) return false;
        if (shift) {
            const int n = poly.GetPtNum();
            const int i = ((m_pick.m_Idx % n) + n) % n;
            auto side = std::make_unique<VLine>(*poly.Pt(i), *poly.Pt((i + 1) % n));
            CheckElmText(this, side.get(), &text);
            shape = std::move(side);
        } else {
            CheckElmText(this, elm, &text);
            shape = std::make_unique<VPoly>(poly);
        }
        break;
    }
    case VShapeIDPoly: {
        const auto* poly = static_cast<const VPoly*>(elm);
        const int n = poly->GetPtNum();
        if (n < 2) return false;
        if (!shift) {
            shape.reset(elm->Clone());
            break;
        }
        const bool closed = (poly->closed & 1) != 0;
        int seg = m_pick.m_Idx;
        if (closed && m_pick.m_Kind == VCEXSRCH_KIND_POINT && n < 3) return false;
        if (!closed && m_pick.m_Kind == VCEXSRCH_KIND_POINT && seg == n - 1) seg = n - 2;
        const int segs = closed ? n : n - 1;
        if (seg < 0 || seg >= segs) return false;
        if (poly->IsHalf(seg))
            shape = std::make_unique<VArc>(poly->GetArc(seg));
        else
            shape = std::make_unique<VLine>(poly->GetLine(seg));
        break;
    }
    case VShapeIDLine:
    case VShapeIDCircle:
    case VShapeIDCir3Pt:
    case VShapeIDArc:
    case VShapeIDArcAng:
    case VShapeIDSpline:
    case VShapeIDEllipse:
    case VShapeIDEllipseArc:
        m_pick.m_Kind = VCEXSRCH_KIND_SEGMENT;
        m_pick.m_Idx = 0;
        shape.reset(elm->Clone());
        break;
    default: return false; // a kind with no report
    }
    if (!shape) return false;
    if (text.IsEmpty()) CheckElmText(this, shape.get(), &text);
    if (const VCMat* mat = rec->GetMat()) shape->MatrixUP(mat->GetVGMat());
    m_shape = std::move(shape);
    m_text = text;

    VRect box;
    const bool hasBox = VShapeToVRect(m_shape.get(), &box) != 0;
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
