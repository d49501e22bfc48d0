#include "VCadView.h"

#include "MainFrm.h"
#include "VCCdb.h"
#include "VCadDoc.h"
#include "VCadDraw.h"
#include "VCadJkn.h"
#include "VCadPage.h"
#include "VCmdCalcPrintJkn.h"

CVCadView::CVCadView(QWidget* parent) : VCanvas(parent)
{
    // Command starts and single quits travel as this private posted message.
    SetVCmdCmdMessageId(32770);
}

CVCadView::~CVCadView() = default;

VCadDoc* CVCadView::GetDocument() const { return m_frame ? m_frame->GetCadData() : nullptr; }

VCadPage* CVCadView::GetCurrentPage() const
{
    VCadDoc* doc = GetDocument();
    if (!doc || doc->curPage < 0 || doc->curPage >= doc->GetPageNum()) return nullptr;
    return doc->GetPage(doc->curPage);
}

VCadJkn* CVCadView::Jkn() const { return m_frame ? m_frame->GetCadJkn() : nullptr; }

void CVCadView::OnDraw(CDC* dc)
{
    if (GetDocument()) VCanvas::OnDraw(dc);
}

COLORREF CVCadView::GetPaperCol() { return Jkn() ? Jkn()->backCol : VCanvas::GetPaperCol(); }
COLORREF CVCadView::GetBackCol() { return Jkn() ? Jkn()->backCol : VCanvas::GetBackCol(); }
COLORREF CVCadView::GetRulerCol() { return Jkn() ? Jkn()->rulerCol : VCanvas::GetRulerCol(); }
double CVCadView::GetZoomPercent() { return Jkn() ? Jkn()->rate : VCanvas::GetZoomPercent(); }
double CVCadView::GetScrollPercent() { return Jkn() ? Jkn()->moveRate : VCanvas::GetScrollPercent(); }
BYTE CVCadView::GetZoomRectMode() { return Jkn() ? Jkn()->zoomRectMode : VCanvas::GetZoomRectMode(); }
int CVCadView::IsMoveViewRect() { return Jkn() ? Jkn()->isMoveViewRect : VCanvas::IsMoveViewRect(); }

UINT CVCadView::GetMoveViewRectLimit()
{
    return Jkn() ? static_cast<UINT>(Jkn()->moveViewRectLimit) : VCanvas::GetMoveViewRectLimit();
}

BYTE CVCadView::MouseWheel() { return Jkn() ? Jkn()->mouseWheel : VCanvas::MouseWheel(); }
BYTE CVCadView::MouseWheelShift() { return Jkn() ? Jkn()->mouseWheelShift : VCanvas::MouseWheelShift(); }
BYTE CVCadView::MouseWheelCtrl() { return Jkn() ? Jkn()->mouseWheelCtrl : VCanvas::MouseWheelCtrl(); }

void CVCadView::OnVCVDraw(CDC* dc, const VMatrix& m)
{
    VCadPage* page = GetCurrentPage();
    VCadJkn* jkn = Jkn();
    if (!dc || !page || !page->draw || !page->cdb || !jkn) return;
    const int saved = dc->SaveDC();
    const VMatrix cp = ~m;
    VRect area;
    CRect clip;
    if (dc->GetClipBox(&clip) != NULLREGION && clip.Width() > 0 && clip.Height() > 0) {
        const VPt a = VPt{static_cast<double>(clip.left), static_cast<double>(clip.top)} * cp;
        const VPt b = VPt{static_cast<double>(clip.right), static_cast<double>(clip.bottom)} * cp;
        area = VRect(a, b);
    } else {
        area = IsZoom() ? GetZoomRect() : GetRect();
    }
    area.Sort();
    const double sx = m.GetScaleX(), sy = m.GetScaleY();
    if ((area.x2 - area.x1) * sx > 5 && (area.y2 - area.y1) * sy > 5) {
        VCadDraw& draw = *page->draw;
        const bool had16 = draw.IsFlag(16) != 0, had2048 = draw.IsFlag(2048) != 0;
        if ((jkn->flag & 0x40) && !had16) draw.SetFlag(16, 1);
        if ((jkn->flag & 0x80) && !had2048) draw.SetFlag(2048, 1);
        draw.SetColorPaperReverseMode(1);
        draw.SetColor(VCD_COLID_PAPER, GetPaperCol());
        VCadDoc* doc = GetDocument();
        if (doc && doc->elmJkn) draw.SetPosElmMode(VCD_POSELM_SURVEY, doc->elmJkn->plot.kind);
        draw.Begin(dc, m);
        draw.SetArea(area);
        draw.Draw(page->cdb.get());
        draw.End();
        if ((jkn->flag & 0x40) && !had16) draw.SetFlag(16, 3);
        if ((jkn->flag & 0x80) && !had2048) draw.SetFlag(2048, 3);
    }
    dc->RestoreDC(saved);
}
