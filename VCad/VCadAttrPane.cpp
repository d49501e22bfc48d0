/*
 * Shows the choices of one page attribute as cells of a list and turns a click on a cell into a
 * change of that attribute. The list classes hold no data: VCadAttrList passes its painting and
 * clicks back to its pane, which switches on its kind, while VCadGradList does its own drawing for
 * the gradient pane's two lists. A click on a face colour, hatch or gradient cell goes to the
 * VCadFaceChoose functions; the other kinds write the page's element attributes, refresh the marks
 * through ResetSel and then call VCadAttrNotifyApply. The current page is asked for afresh through
 * m_pMan in each call, so a pane without a manager or page just shows nothing to choose.
 * OnInitDialog must have run before the lists exist, and ResetList has to follow when the page or
 * its tables change.
 */
#include "VCadAttrPane.h"

#include "VCAttrDraw.h"
#include "VCAttrSel.h"
#include "VCElmAttr.h"
#include "VCadFaceAttr.h"
#include "VCadOpsAttr.h"
#include "VDocMgr.h"
#include "VGdbAttr.h"

#include <QResizeEvent>
#include <algorithm>

namespace {

// The first two ids are placeholder statics and must match the ids written out in the templates
// below; their geometry decides where the real lists, with the last two ids, are placed.
constexpr UINT kPlace1 = 1001;
constexpr UINT kPlace2 = 1002;
constexpr UINT kList1 = 1019;
constexpr UINT kList2 = 1022;

constexpr VDlgItem kListItems[] = {{1001, VDlgKind::Static, 2, 2, 96, 76, nullptr, 0}};
constexpr VDlgTemplate kListTemplate = VMakeDlgTemplate(100, 80, nullptr, "MS UI Gothic", 9, VDS_RESIZABLE, kListItems);
constexpr VDlgItem kGradItems[] = {{1001, VDlgKind::Static, 2, 2, 96, 50, nullptr, 0},
                                   {1002, VDlgKind::Static, 0, 53, 100, 27, nullptr, 0}};
constexpr VDlgTemplate kGradTemplate = VMakeDlgTemplate(100, 80, nullptr, "MS UI Gothic", 9, VDS_RESIZABLE, kGradItems);

bool IsSwatch(VCADATTRKIND k) { return k == VCADATTR_COLOR || k == VCADATTR_FACE1 || k == VCADATTR_FACE2; }

// A choice cell of the text lists: white, framed in grey.
void DrawBlankCell(CDC& dc, const CRect& rect)
{
    // Both objects are locals, so the old pen and brush have to be selected back before the
    // function ends; a GDI object must not be destroyed while a DC still holds it.
    CPen grey(PS_SOLID, 1, RGB(200, 200, 200));
    CBrush white(RGB(255, 255, 255));
    CPen* oldPen = dc.SelectObject(&grey);
    CBrush* oldBrush = dc.SelectObject(&white);
    dc.Rectangle(&rect);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

void DrawGreyFrame(CDC& dc, const CRect& rect)
{
    CPen grey(PS_SOLID, 1, RGB(200, 200, 200));
    CPen* oldPen = dc.SelectObject(&grey);
    // The null brush keeps Rectangle from filling the cell, so only the outline is drawn.
    CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
    dc.Rectangle(&rect);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

void FillWhite(CDC& dc, QWidget* viewport)
{
    const CRect all(0, 0, viewport->width(), viewport->height());
    dc.FillSolidRect(&all, RGB(255, 255, 255));
}

// Adds the width and height instead of using QRect::right() and bottom(), which name the last
// pixel inside: a widget at x 10 with width 50 gives right 60 here, where QRect::right() would
// give 59.
CRect Geometry(QWidget* w)
{
    const QRect g = w->geometry();
    return CRect(g.left(), g.top(), g.left() + g.width(), g.top() + g.height());
}

} // namespace

// Works on a copy, so painting a sample never changes the page's attributes. The other flag bits
// are kept: 0x41 becomes 0x81.
VCElmAttr VCadFaceSampleAttr(const VCElmAttr& current)
{
    VCElmAttr a = current;
    a.flags = static_cast<BYTE>((a.flags & ~0x40) | 0x80);
    return a;
}

// ---------------------------------------------------------------- list panes

void VCadAttrList::DrawData(CDC& dc, const CRect& rect, int record) { m_pDlg->DrawCell(dc, rect, record); }
void VCadAttrList::DrawSelData(CDC& dc, const CRect& rect, int record) { m_pDlg->DrawSelCell(dc, rect, record); }
void VCadAttrList::LClick(int record) { m_pDlg->ClickCell(record); }

// The white has to go down first, since filling after the base call would wipe out the cells; it
// also covers the part of the viewport that no cell reaches.
void VCadAttrList::PaintCells(CDC& dc)
{
    FillWhite(dc, viewport());
    VSelList::PaintCells(dc);
}

VCadAttrPane::VCadAttrPane(VCADATTRKIND kind, CWnd* parent) : VCadDlgBase(kListTemplate, parent), m_kind(kind)
{
    setObjectName(QString::fromLatin1("attrPane%1").arg(VCadAttrCtrlDefOf(kind)->pane));
}

VCadAttrPane::~VCadAttrPane()
{
    // The entry is cleared only if it still points here, so closing this pane cannot drop another
    // pane of the same kind that has taken the slot.
    if (m_pBars && m_pBars->pane[m_kind] == this) m_pBars->pane[m_kind] = nullptr;
}

// Also the upper bound for records in DrawCell and ClickCell. The hatch count comes from a fixed
// function and not from the page's tables, yet it too is 0 without a page.
int VCadAttrPane::Count() const
{
    const VGdbAttr* attr = m_pMan ? m_pMan->GetAttr(-1) : nullptr;
    if (!attr) return 0;
    switch (m_kind) {
    case VCADATTR_COLOR:
    case VCADATTR_FACE1:
    case VCADATTR_FACE2: return attr->GetColorNum();
    case VCADATTR_PEN: return attr->GetPenNum();
    case VCADATTR_LINE: return attr->GetLineNum();
    case VCADATTR_DISPNO: return attr->GetDispNoNum();
    case VCADATTR_FONT: return attr->GetFontNum();
    case VCADATTR_ARROWS:
    case VCADATTR_ARROWE: return attr->GetArrowNum();
    case VCADATTR_HATCH: return VCAttrHatchTypeNum();
    default: return 0;
    }
}

int VCadAttrPane::Current() const
{
    const VCElmAttr* e = m_pMan ? m_pMan->GetEAttr(-1) : nullptr;
    if (!e || !m_pMan->GetAttr(-1)) return -1;
    switch (m_kind) {
    case VCADATTR_COLOR: return e->color;
    case VCADATTR_FACE1: return e->faceColor;
    case VCADATTR_FACE2: {
        const VCElmFace* f = m_pMan->GetFAttr(-1);
        return f ? f->color : -1;
    }
    case VCADATTR_PEN: return e->pen;
    case VCADATTR_LINE: return e->line;
    // The list runs from the highest number down. With 10 entries, number 7 is row 2 (10 - 1 - 7),
    // and ClickCell turns row 2 back into 7 with the same formula, so the two must change
    // together. A number beyond the table gives a negative row, which ResetSel takes as no current
    // value.
    case VCADATTR_DISPNO: return Count() - 1 - e->dispNo;
    case VCADATTR_FONT: return e->font;
    case VCADATTR_ARROWS: return e->arrowS;
    case VCADATTR_ARROWE: return e->arrowE;
    case VCADATTR_HATCH: {
        const VCElmFace* h = m_pMan->GetHAttr(-1);
        return h ? h->hatch : -1;
    }
    default: return -1;
    }
}

// A width of 0 means the cell takes the whole row; Fit and OnInitDialog test for it before they
// divide.
void VCadAttrPane::CellSize(int* width, int* height) const
{
    switch (m_kind) {
    case VCADATTR_COLOR:
    case VCADATTR_FACE1:
    case VCADATTR_FACE2: *width = 30, *height = 20; return;
    case VCADATTR_HATCH: *width = 30, *height = 30; return;
    case VCADATTR_PEN:
    case VCADATTR_LINE: *width = 150, *height = 20; return;
    // One column of rows.
    default: *width = 0, *height = 20; return;
    }
}

// Turns the pixel size into whole columns and rows, never fewer than one of each. A colour list
// 100 wide and 50 high gets 100 / 30 = 3 columns and 50 / 20 = 2 rows.
void VCadAttrPane::Fit(int width, int height)
{
    int cw = 0, ch = 0;
    CellSize(&cw, &ch);
    int columns = cw > 0 && width > 0 ? std::max(1, width / cw) : 1;
    int rows = height > 0 ? std::max(1, height / ch) : 1;
    // The display order list gets no more rows than it has entries, so this result depends on the
    // count as well as the size; ResetList therefore calls Fit again for this kind.
    if (m_kind == VCADATTR_DISPNO) rows = std::max(1, std::min(rows, Count()));
    const CRect r = Geometry(GetDlgItem(kPlace1));
    if (m_list) m_list->ListMoveWindow(r, columns, rows);
}

BOOL VCadAttrPane::OnInitDialog()
{
    VCadDlgBase::OnInitDialog();
    QWidget* place = GetDlgItem(kPlace1);
    const CRect r = Geometry(place);
    // The placeholder's first position is kept as the margin that resizeEvent uses for later
    // sizes.
    m_left = r.left;
    m_top = r.top;
    m_list = std::make_unique<VCadAttrList>(this);
    m_list->setObjectName(QString::fromLatin1("attrList%1").arg(VCadAttrCtrlDefOf(m_kind)->pane));
    int cw = 0, ch = 0;
    CellSize(&cw, &ch);
    const int columns = cw > 0 && r.Width() > 0 ? std::max(1, r.Width() / cw) : 1;
    const int rows = r.Height() > 0 ? std::max(1, r.Height() / ch) : 1;
    m_list->CreateList(columns, rows, r, kList1, this);
    m_list->SetRecCnt(m_kind == VCADATTR_HATCH ? 0 : Count());
    VCAttrMakeFont(&m_font, 13);
    // Just a starting mark; ResetSel moves it to the page's current value.
    m_list->SetSel(0);
    if (m_kind == VCADATTR_HATCH) m_list->SetRecCnt(VCAttrHatchTypeNum());
    return TRUE;
}

void VCadAttrPane::resizeEvent(QResizeEvent* event)
{
    VCadDlgBase::resizeEvent(event);
    QWidget* place = GetDlgItem(kPlace1);
    // A resize can arrive before the dialog's controls have been made.
    if (!place) return;
    const int w = event->size().width(), h = event->size().height();
    // The margin is taken off on both sides but only at the top, so the list reaches the bottom
    // edge: with m_left 3 and m_top 3, a 200 by 100 pane gives 194 by 97. The lower limit of 0
    // keeps a very small pane from getting a negative size.
    place->setGeometry(m_left, m_top, std::max(0, w - 2 * m_left), std::max(0, h - m_top));
    Fit(place->width(), place->height());
}

void VCadAttrPane::ResetList()
{
    if (m_list && m_pMan && m_pMan->GetAttr(-1)) {
        m_list->SetRecCnt(Count());
        if (m_kind == VCADATTR_DISPNO) {
            QWidget* place = GetDlgItem(kPlace1);
            Fit(place->width(), place->height());
        }
        m_list->viewport()->update();
    }
    ResetSel();
}

void VCadAttrPane::ResetSel()
{
    if (!m_list || !m_pMan || !m_pMan->GetAttr(-1) || !m_pMan->GetEAttr(-1)) return;
    const int cur = Current();
    // Without a current value the old mark stays, but the linked controls below are still redrawn.
    if (cur >= 0 && m_list->GetSel() != cur) m_list->SetSel(cur);
    if (!m_pBars) return;
    m_pBars->RedrawCtrl(m_kind);
    // Hatch and gradient samples are painted with the face colours, so a new face colour makes
    // them stale too. A pane found in the link table must have run OnInitDialog, as its list is
    // used here without a test.
    if (m_kind == VCADATTR_FACE1 || m_kind == VCADATTR_FACE2) {
        if (VCadAttrPane* hatch = m_pBars->pane[VCADATTR_HATCH]) hatch->GetList()->viewport()->update();
        if (m_pBars->grad) {
            m_pBars->grad->update();
            m_pBars->grad->GetTypeList()->viewport()->update();
            m_pBars->grad->GetVariantList()->viewport()->update();
        }
        for (VCADATTRKIND k : {VCADATTR_HATCH, VCADATTR_GRAD1, VCADATTR_GRAD2}) m_pBars->RedrawCtrl(k);
    }
}

void VCadAttrPane::DrawCell(CDC& dc, const CRect& rect, int record)
{
    const VGdbAttr* attr = m_pMan ? m_pMan->GetAttr(-1) : nullptr;
    if (!attr || record < 0 || record >= Count()) {
        // The base version is named explicitly: a plain m_list->DrawData would go through
        // VCadAttrList straight back into this method and never end.
        m_list->VSelList::DrawData(dc, rect, record);
        return;
    }
    switch (m_kind) {
    case VCADATTR_COLOR:
    case VCADATTR_FACE1:
    case VCADATTR_FACE2: VCAttrDrawColor(&dc, rect, attr, record, &m_font); return;
    case VCADATTR_HATCH: {
        const VCElmAttr* e = m_pMan->GetEAttr(-1);
        DrawGreyFrame(dc, rect);
        if (!e) return;
        // The sample attributes are built from the page's current ones for each cell, so a repaint
        // is enough to show a new colour.
        const VCElmAttr sample = VCadFaceSampleAttr(*e);
        VCAttrDrawHatchType(&dc, rect, attr, record, &sample, m_pMan->GetHAttr(-1), &m_font);
        return;
    }
    default: break;
    }
    DrawBlankCell(dc, rect);
    switch (m_kind) {
    case VCADATTR_PEN: VCAttrDrawPen(&dc, rect, attr, record, &m_font); break;
    case VCADATTR_LINE: VCAttrDrawLine(&dc, rect, attr, record, &m_font); break;
    case VCADATTR_DISPNO: VCAttrDrawDispNo(&dc, rect, attr, record, &m_font); break;
    case VCADATTR_FONT: VCAttrDrawFont(&dc, rect, attr, record, &m_font); break;
    case VCADATTR_ARROWS: VCAttrDrawArrow(&dc, rect, attr, record, 1, &m_font); break;
    case VCADATTR_ARROWE: VCAttrDrawArrow(&dc, rect, attr, record, 0, &m_font); break;
    default: break;
    }
}

void VCadAttrPane::DrawSelCell(CDC& dc, const CRect& rect, int record)
{
    // Colour and hatch cells get the mark alone, so their sample is not painted over. The base
    // call is qualified for the same reason as in DrawCell.
    if (!IsSwatch(m_kind) && m_kind != VCADATTR_HATCH) m_list->VSelList::DrawSelData(dc, rect, record);
    VCAttrDrawSelMark(dc, rect);
}

void VCadAttrPane::ClickCell(int record)
{
    VDocMgr* man = m_pMan;
    if (!man || !man->GetAttr(-1) || record < 0 || record >= Count()) return;
    VCElmAttr* e = man->GetEAttr(-1);
    if (!e) return;
    switch (m_kind) {
    // These kinds leave early because the VCadFace functions do the writing, redrawing and
    // applying themselves; running the code below as well would do it twice.
    case VCADATTR_FACE1: VCadFaceChooseColor(man, m_pBars, 0, record, 1); return;
    case VCADATTR_FACE2: VCadFaceChooseColor(man, m_pBars, 1, record, 1); return;
    case VCADATTR_HATCH: VCadFaceChooseHatch(man, m_pBars, record, 1); return;
    default: break;
    }
    UINT code = 0;
    switch (m_kind) {
    case VCADATTR_COLOR:
        e->color = static_cast<BYTE>(record);
        // Text follows the element colour, so one click sets both.
        e->textColor = static_cast<BYTE>(record);
        code = VCADOPS_ATTR_COLOR;
        break;
    case VCADATTR_PEN: e->pen = static_cast<BYTE>(record), code = VCADOPS_ATTR_PEN; break;
    case VCADATTR_LINE: e->line = static_cast<BYTE>(record), code = VCADOPS_ATTR_LINE; break;
    case VCADATTR_DISPNO:
        // Row 0 is the highest number, drawn last.
        e->dispNo = static_cast<BYTE>(Count() - 1 - record);
        code = VCADOPS_ATTR_DISPNO;
        break;
    case VCADATTR_FONT: e->font = static_cast<std::uint16_t>(record), code = VCADOPS_ATTR_FONT; break;
    case VCADATTR_ARROWS: e->arrowS = static_cast<BYTE>(record), code = VCADOPS_ATTR_ARROWS; break;
    case VCADATTR_ARROWE: e->arrowE = static_cast<BYTE>(record), code = VCADOPS_ATTR_ARROWE; break;
    default: return;
    }
    // The marks and the control are refreshed after the value is written, as ResetSel reads it
    // back from the page. Only the colour kind asks for the selection to be changed before the
    // commands are told.
    ResetSel();
    VCadAttrNotifyApply(man, 1, &code, m_kind == VCADATTR_COLOR);
}

// ---------------------------------------------------------------- gradient pane

void VCadGradList::PaintCells(CDC& dc)
{
    FillWhite(dc, viewport());
    VSelList::PaintCells(dc);
}

void VCadGradList::DrawData(CDC& dc, const CRect& rect, int record)
{
    VDocMgr* man = m_pDlg->m_pMan;
    const VCElmFace* f = man ? man->GetFAttr(-1) : nullptr;
    const VCElmAttr* e = man ? man->GetEAttr(-1) : nullptr;
    if (!f || !e || record < 0 || record >= GetRecCnt()) {
        VSelList::DrawData(dc, rect, record);
        return;
    }
    DrawGreyFrame(dc, rect);
    const VCElmAttr sample = VCadFaceSampleAttr(*e);
    // In the variant strip the type is fixed to the page's current style and the record picks the
    // variant; in the type list the record is the type and variant 0 stands for it. The style is a
    // type number, not a list position, hence the conversion.
    if (m_variants)
        VCAttrDrawGradType(&dc, rect, man->GetAttr(-1), VCAttrGradTypeNoToIdx(f->style), record, &sample, f, 0,
                           nullptr);
    else
        VCAttrDrawGradType(&dc, rect, man->GetAttr(-1), record, 0, &sample, f, 0, nullptr);
}

void VCadGradList::DrawSelData(CDC& dc, const CRect& rect, int) { VCAttrDrawSelMark(dc, rect); }

void VCadGradList::LClick(int record)
{
    VDocMgr* man = m_pDlg->m_pMan;
    if (!man || record < 0 || record >= GetRecCnt()) return;
    if (m_variants)
        VCadFaceChooseGradVariant(man, m_pDlg->m_pBars, record, 1);
    else
        VCadFaceChooseGradType(man, m_pDlg->m_pBars, record, 1);
}

AttrGradDlg::AttrGradDlg(CWnd* parent) : VCadDlgBase(kGradTemplate, parent)
{
    setObjectName(QString::fromLatin1("attrPane319"));
}

AttrGradDlg::~AttrGradDlg()
{
    if (m_pBars && m_pBars->grad == this) m_pBars->grad = nullptr;
}

BOOL AttrGradDlg::OnInitDialog()
{
    VCadDlgBase::OnInitDialog();
    const CRect r1 = Geometry(GetDlgItem(kPlace1));
    const CRect r2 = Geometry(GetDlgItem(kPlace2));
    m_left = r1.left;
    m_top = r1.top;
    m_list1 = std::make_unique<VCadGradList>(this, 0);
    m_list1->setObjectName(QString::fromLatin1("gradTypeList"));
    m_list1->CreateList(std::max(1, r1.Width() / 50), std::max(1, r1.Height() / 30), r1, kList1, this);
    m_list1->SetRecCnt(0);
    m_list1->SetSel(0);
    m_list1->SetRecCnt(VCAttrGradTypeNum());
    m_list2 = std::make_unique<VCadGradList>(this, 1);
    m_list2->setObjectName(QString::fromLatin1("gradVariantList"));
    m_list2->CreateList(4, 1, r2, kList2, this);
    m_list2->SetRecCnt(0);
    m_list2->SetSel(0);
    // Four is the strip's capacity and starting count; ResetList lowers it to what the current
    // type offers.
    m_list2->SetRecCnt(4);
    return TRUE;
}

void AttrGradDlg::Fit(int w, int h)
{
    if (!m_list1) return;
    // The strip takes 41 pixels, or half the height when the pane is lower than 50, so that the
    // type list keeps some room. At a height of 200 with m_top 3, the type list gets 156 and ends
    // at 159, and the strip starts at 160.
    const int s = h >= 50 ? 41 : h / 2;
    const int typeW = std::max(0, w - 2 * m_left);
    const int typeH = std::max(0, h - m_top - s);
    const CRect r1(m_left, m_top, m_left + typeW, m_top + typeH);
    const CRect r2(0, r1.bottom + 1, w, r1.bottom + 1 + s);
    GetDlgItem(kPlace1)->setGeometry(r1.left, r1.top, r1.Width(), r1.Height());
    GetDlgItem(kPlace2)->setGeometry(r2.left, r2.top, r2.Width(), r2.Height());
    m_list1->ListMoveWindow(r1, std::max(1, typeW / 50), std::max(1, typeH / 30));
    m_list2->ListMoveWindow(r2, 4, 1);
}

void AttrGradDlg::resizeEvent(QResizeEvent* event)
{
    VCadDlgBase::resizeEvent(event);
    Fit(event->size().width(), event->size().height());
}

void AttrGradDlg::ResetList()
{
    VCElmFace* f = m_pMan ? m_pMan->GetFAttr(-1) : nullptr;
    if (f && m_list2) {
        const int n = VCAttrGradTypeVariantNum(f->style);
        // In a gradient face the hatch field holds the variant, counted from 1. After a change
        // from a type with four variants to one with two, variant 4 falls back to 1. The
        // correction is written to the face attribute itself, before ResetSel reads it for the
        // mark.
        if (f->hatch > n) f->hatch = 1;
        m_list2->SetRecCnt(n);
        m_list2->viewport()->update();
        update();
    }
    ResetSel();
}

void AttrGradDlg::ResetSel()
{
    const VCElmFace* f = m_pMan ? m_pMan->GetFAttr(-1) : nullptr;
    if (!f || !m_list1) return;
    const int type = VCAttrGradTypeNoToIdx(f->style);
    if (m_list1->GetSel() != type) m_list1->SetSel(type);
    // The variant counts from 1 and the list from 0, so variant 3 marks cell 2.
    if (m_list2->GetSel() != f->hatch - 1) m_list2->SetSel(f->hatch - 1);
    if (m_pBars) {
        m_pBars->RedrawCtrl(VCADATTR_GRAD1);
        m_pBars->RedrawCtrl(VCADATTR_GRAD2);
    }
}
