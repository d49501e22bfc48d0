/*
 * Shows the current drawing attributes as small self-painted widgets and lets the user change each
 * one through a popup picker. A constant table supplies id, caption, width and pane code, and the
 * widget's kind selects the branch in the switches that read, store, pick and draw. A click or key
 * runs OnClick: GetValue reads the value from the document manager, a picker edits a copy, and
 * SetValue or, for face kinds, a VCadFaceChoose function takes the result. For the other kinds
 * AfterChoice then refreshes the matching pane, and VCadAttrNotifyApply informs the view and
 * applies the attribute. Painting starts from the same GetValue, so sample and picker agree on
 * what a number means.
 */
#include "VCadAttrCtrl.h"

#include "VCAttrDraw.h"
#include "VCAttrSel.h"
#include "VCAttrStrSel.h"
#include "VCElmAttr.h"
#include "VCadAttrPane.h"
#include "VCadFaceAttr.h"
#include "VCadLayerPane.h"
#include "VCadOpsAttr.h"
#include "VCadPage.h"
#include "VCanvas.h"
#include "VCmdIds.h"
#include "VDocMgr.h"
#include "VDrawItem.h"
#include "VGdbAttr.h"
#include "VStringPrm.h"
#include "VTextCodec.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QWidgetAction>

namespace {

// The desktop counts as a system of version 6 or later: wider controls, insets of 4.
constexpr int kInset = 4;

// Columns are kind, command id, caption, width in pixels and pane code. The text kinds have pane
// code 0, which makes AfterChoice skip the pane refresh. Both gradient rows share one pane code,
// so that code alone does not identify a control. The lookups below search by kind or id, so row
// order does not matter to them.
constexpr VCadAttrCtrlDef kDefs[] = {
    {VCADATTR_LAYER, VCMD_ATTRBAR_LAYER, "レイヤ", 200, VDOCMGR_PANEL_LAYER},
    {VCADATTR_PEN, VCMD_ATTRBAR_PEN, "ペン", 90, VDOCMGR_PANEL_PEN},
    {VCADATTR_LINE, VCMD_ATTRBAR_LINESTYLE, "線種", 120, VDOCMGR_PANEL_LINESTYLE},
    {VCADATTR_COLOR, VCMD_ATTRBAR_COLOUR, "色", 70, VDOCMGR_PANEL_COLOUR},
    {VCADATTR_DISPNO, VCMD_ATTRBAR_ORDER, "表示順", 100, VDOCMGR_PANEL_ORDER},
    {VCADATTR_ARROWS, VCMD_ATTRBAR_START_ARROW, "始点矢印", 100, VDOCMGR_PANEL_START_ARROW},
    {VCADATTR_ARROWE, VCMD_ATTRBAR_END_ARROW, "終点矢印", 100, VDOCMGR_PANEL_END_ARROW},
    {VCADATTR_FONT, VCMD_ATTRBAR_FONT, "フォント", 170, VDOCMGR_PANEL_FONT},
    {VCADATTR_FACE1, VCMD_ATTRBAR_FACE, "面色", 70, VDOCMGR_PANEL_FACE},
    {VCADATTR_FACE2, VCMD_ATTRBAR_FACE2, "面色２", 70, VDOCMGR_PANEL_FACE2},
    {VCADATTR_HATCH, VCMD_ATTRBAR_HATCH, "ハッチングパターン", 75, VDOCMGR_PANEL_HATCH},
    {VCADATTR_GRAD1, VCMD_ATTRBAR_GRADIENT1, "グラデーションパターン１", 75, VDOCMGR_PANEL_GRADIENT},
    {VCADATTR_GRAD2, VCMD_ATTRBAR_GRADIENT2, "グラデーションパターン２", 65, VDOCMGR_PANEL_GRADIENT},
    {VCADATTR_STRSTYLE, VCMD_ATTRBAR_TEXT_STYLE, "文字スタイル", 95, 0},
    {VCADATTR_STRPOS, VCMD_ATTRBAR_TEXT_POS, "文字位置", 110, 0},
    {VCADATTR_STRHAITIW, VCMD_ATTRBAR_TEXT_SPACING, "文字詰め", 145, 0},
    {VCADATTR_STRSOU, VCMD_ATTRBAR_TEXT_DECOR, "文字装飾", 110, 0},
};

// The attribute kind code each control sends.
UINT CodeOf(VCADATTRKIND kind)
{
    // Face kinds get 0 here. OnClick hands them to the VCadFaceChoose functions and returns before
    // AfterChoice, so it never sends this 0.
    switch (kind) {
    case VCADATTR_LAYER: return VCADOPS_ATTR_LAYER;
    case VCADATTR_PEN: return VCADOPS_ATTR_PEN;
    case VCADATTR_LINE: return VCADOPS_ATTR_LINE;
    case VCADATTR_COLOR: return VCADOPS_ATTR_COLOR;
    case VCADATTR_DISPNO: return VCADOPS_ATTR_DISPNO;
    case VCADATTR_ARROWS: return VCADOPS_ATTR_ARROWS;
    case VCADATTR_ARROWE: return VCADOPS_ATTR_ARROWE;
    case VCADATTR_FONT: return VCADOPS_ATTR_FONT;
    case VCADATTR_STRSTYLE: return VCADOPS_ATTR_STRSTYLE;
    case VCADATTR_STRPOS: return VCADOPS_ATTR_STRPOS;
    case VCADATTR_STRHAITIW: return VCADOPS_ATTR_STRHAITIW;
    case VCADATTR_STRSOU: return VCADOPS_ATTR_STRSOU;
    default: return 0;
    }
}

// Both tests are ranges over the enum's order. A kind inserted between the two ends joins the
// group and takes its branches in GetValue, SetValue and OnClick.
bool IsTextKind(VCADATTRKIND kind) { return kind >= VCADATTR_STRSTYLE && kind <= VCADATTR_STRSOU; }
bool IsFaceKind(VCADATTRKIND kind) { return kind >= VCADATTR_FACE1 && kind <= VCADATTR_GRAD2; }

} // namespace

// The result points into the constant table, so it stays valid for the whole run and is not to be
// freed. A kind without a row gives null.
const VCadAttrCtrlDef* VCadAttrCtrlDefOf(VCADATTRKIND kind)
{
    for (const VCadAttrCtrlDef& d : kDefs)
        if (d.kind == kind) return &d;
    return nullptr;
}

// The id is the one MakeAction stores as the action's data, so an action can be led back to its
// row.
const VCadAttrCtrlDef* VCadAttrCtrlDefById(UINT id)
{
    for (const VCadAttrCtrlDef& d : kDefs)
        if (d.id == id) return &d;
    return nullptr;
}

// A kind out of range or an empty slot is ignored. update() only queues a repaint, so several
// calls in a row cost about one paint.
void VCadAttrBars::RedrawCtrl(VCADATTRKIND kind) const
{
    if (kind >= 0 && kind < VCADATTR_KINDNUM && ctrl[kind]) ctrl[kind]->update();
}

void VCadAttrBars::RedrawAll() const
{
    for (VCadAttrCtrl* c : ctrl)
        if (c) c->update();
}

// Sends the view each of the n codes and applies them through VCadOpsChgElmAttr2; applyFirst swaps
// the two steps. The attribute lock holds back only the apply step, so the view is still told of
// the choice. The lock is read once, before either step, and a null lock counts as unlocked. The
// view is fetched inside the lambda, so with applyFirst it is the one present after the apply.
void VCadAttrNotifyApply(VDocMgr* man, int n, const UINT* codes, int applyFirst)
{
    if (!man || n <= 0) return;
    const UINT* lock = man->GetLock();
    const bool apply = !(lock && (*lock & VDOCMGR_LOCK_ATTR));
    auto notify = [&] {
        if (VCanvas* view = man->GetView())
            for (int i = 0; i < n; ++i) view->CmdViewMessage(-1, codes[i], 0, 0);
    };
    if (!applyFirst) notify();
    if (apply) VCadOpsChgElmAttr2(man, nullptr, n, codes);
    if (applyFirst) notify();
}

// ---------------------------------------------------------------- control

VCadAttrCtrl::VCadAttrCtrl(VCADATTRKIND kind, QWidget* parent) : QWidget(parent), CWnd(this), m_kind(kind)
{
    setObjectName(QString::fromLatin1("attrCtrl%1").arg(GetDef().id));
    // Tab does not stop here; the widget takes focus from a click, and only then do the highlight
    // and the keys work.
    setFocusPolicy(Qt::ClickFocus);
    setToolTip(VToQString(GetDef().caption));
    // The sizes in OnClick and DrawCtrl are derived from this height of 22, so changing it changes
    // the picker cells and the samples too.
    setFixedSize(GetDef().width, 22);
}

VCadAttrCtrl::~VCadAttrCtrl()
{
    // The slot is cleared only while it still names this widget, so a successor already entered
    // there is kept. Without the clearing, RedrawCtrl and RedrawAll would call through a dangling
    // pointer.
    if (m_pBars && m_pBars->ctrl[m_kind] == this) m_pBars->ctrl[m_kind] = nullptr;
}

QSize VCadAttrCtrl::sizeHint() const { return QSize(GetDef().width, 22); }

QWidgetAction* VCadAttrCtrl::MakeAction(QObject* parent)
{
    auto* action = new QWidgetAction(parent);
    // The action takes ownership of the widget here and deletes it with itself, so a control can
    // go into one action only and must not be deleted separately afterwards.
    action->setDefaultWidget(this);
    action->setText(VToQString(GetDef().caption));
    action->setData(GetDef().id);
    return action;
}

// Returns 1 with the value in the picker's numbering, or 0 when there is no manager or a needed
// record is missing. OnClick and DrawCtrl dereference the attribute records without further tests
// of their own in most places, relying on a 1 from here.
int VCadAttrCtrl::GetValue(int* value) const
{
    VDocMgr* man = m_pMan;
    if (!man) return 0;
    if (IsTextKind(m_kind)) {
        const VStringPrm* s = man->GetSPrm(-1);
        if (!s) return 0;
        switch (m_kind) {
        case VCADATTR_STRSTYLE: *value = s->style; break;
        case VCADATTR_STRPOS: *value = VGGetVStrPosMode(s); break;
        case VCADATTR_STRHAITIW: *value = s->haitiw; break;
        default: *value = s->sou; break;
        }
        return 1;
    }
    const VGdbAttr* attr = man->GetAttr(-1);
    const VCElmAttr* e = man->GetEAttr(-1);
    // Both records are required for all kinds but the text ones, even where only one is read,
    // because the callers use them for the samples.
    if (!attr || !e) return 0;
    switch (m_kind) {
    case VCADATTR_LAYER: *value = man->GetNowLayerNo(); return 1;
    case VCADATTR_PEN: *value = e->pen; return 1;
    case VCADATTR_LINE: *value = e->line; return 1;
    case VCADATTR_COLOR: *value = e->color; return 1;
    // The picker and the sample count rows from the highest number down.
    case VCADATTR_DISPNO: *value = attr->GetDispNoNum() - 1 - e->dispNo; return 1;
    case VCADATTR_ARROWS: *value = e->arrowS; return 1;
    case VCADATTR_ARROWE: *value = e->arrowE; return 1;
    case VCADATTR_FONT: *value = e->font; return 1;
    case VCADATTR_FACE1: *value = e->faceColor; return 1;
    case VCADATTR_FACE2: {
        const VCElmFace* f = man->GetFAttr(-1);
        if (!f) return 0;
        *value = f->color;
        return 1;
    }
    case VCADATTR_HATCH: {
        const VCElmFace* h = man->GetHAttr(-1);
        if (!h) return 0;
        *value = h->hatch;
        return 1;
    }
    case VCADATTR_GRAD1: {
        const VCElmFace* f = man->GetFAttr(-1);
        if (!f) return 0;
        *value = VCAttrGradTypeNoToIdx(f->style);
        return 1;
    }
    case VCADATTR_GRAD2: {
        // Variants are stored from 1 and shown from 0: a stored 3 is row 2.
        const VCElmFace* f = man->GetFAttr(-1);
        if (!f) return 0;
        *value = f->hatch - 1;
        return 1;
    }
    default: return 0;
    }
}

// Stores a value in the picker's numbering, undoing the conversions of GetValue. The manager and
// its records must exist; OnClick makes sure of that by calling GetValue again just before. Face
// kinds fall to the default and change nothing here.
void VCadAttrCtrl::SetValue(int value)
{
    VDocMgr* man = m_pMan;
    if (IsTextKind(m_kind)) {
        VStringPrm* s = man->GetSPrm(-1);
        switch (m_kind) {
        case VCADATTR_STRSTYLE: s->style = value; break;
        case VCADATTR_STRPOS: VGSetVStrPosMode(value, s); break;
        case VCADATTR_STRHAITIW: s->haitiw = value; break;
        default: s->sou = value; break;
        }
        return;
    }
    VCElmAttr* e = man->GetEAttr(-1);
    const VGdbAttr* attr = man->GetAttr(-1);
    switch (m_kind) {
    case VCADATTR_LAYER:
        // The layer belongs to the page and not to the element attributes; without a page the
        // choice is dropped.
        if (VCadPage* page = man->GetCadPage(-1)) page->curLayerNo = value;
        break;
    case VCADATTR_PEN: e->pen = static_cast<BYTE>(value); break;
    case VCADATTR_LINE: e->line = static_cast<BYTE>(value); break;
    case VCADATTR_COLOR:
        e->color = static_cast<BYTE>(value);
        // The text colour follows the line colour, so one choice sets both.
        e->textColor = static_cast<BYTE>(value);
        break;
    // The mirror image of GetValue: with 10 display numbers, row 2 stores 10 - 1 - 2 = 7, and
    // reading 7 gives row 2 again.
    case VCADATTR_DISPNO: e->dispNo = static_cast<BYTE>(attr->GetDispNoNum() - 1 - value); break;
    case VCADATTR_ARROWS: e->arrowS = static_cast<BYTE>(value); break;
    case VCADATTR_ARROWE: e->arrowE = static_cast<BYTE>(value); break;
    case VCADATTR_FONT: e->font = static_cast<std::uint16_t>(value); break;
    default: break;
    }
}

// The notification and the apply step run even when the value did not change, so picking the
// current value again still applies it. Only the repaint and the pane refresh depend on changed.
void VCadAttrCtrl::AfterChoice(int changed)
{
    if (changed) {
        update();
        const int pane = GetDef().pane;
        if (m_kind == VCADATTR_LAYER) {
            // The layer pane has its own pointer in the bars, apart from the array of panes
            // indexed by kind.
            if (m_pBars && m_pBars->layer) m_pBars->layer->ResetSel();
        } else if (pane && m_pBars && m_pBars->pane[m_kind]) {
            m_pBars->pane[m_kind]->ResetSel();
        }
    }
    const UINT code = CodeOf(m_kind);
    // Colour is the one kind applied before the view is told; the others tell the view first.
    VCadAttrNotifyApply(m_pMan, 1, &code, m_kind == VCADATTR_COLOR);
}

void VCadAttrCtrl::OnClick()
{
    VDocMgr* man = m_pMan;
    if (!man) return;
    // The pickers are given the control's rectangle in screen coordinates, since a popup is not
    // placed relative to this widget.
    const QPoint tl = mapToGlobal(QPoint(0, 0));
    const CRect anchor(tl.x(), tl.y(), tl.x() + width(), tl.y() + height());
    int current = 0;
    // Without a readable value there is nothing to preselect or compare with, so no picker opens.
    if (!GetValue(&current)) return;
    const VGdbAttr* attr = man->GetAttr(-1);
    CWnd* parent = man->GetView();
    // With the fixed height of 22 the cells are 18 high and as wide as the control.
    const int cellH = height() - kInset;
    const int cellW = width();
    int v = current;
    int chosen = 0;
    switch (m_kind) {
    case VCADATTR_COLOR:
    case VCADATTR_FACE1:
    // Colour cells are sized differently: 22 - 2 = 20 high and, for a control 70 wide, 70 - 22 =
    // 48 wide.
    case VCADATTR_FACE2: chosen = VCAttrSelColor(attr, &v, anchor, parent, height() - 2, width() - height()); break;
    case VCADATTR_PEN: chosen = VCAttrSelPen(attr, &v, anchor, parent, cellH, cellW); break;
    case VCADATTR_LINE: chosen = VCAttrSelLine(attr, &v, anchor, parent, cellH, cellW); break;
    case VCADATTR_FONT: chosen = VCAttrSelFont(attr, &v, anchor, parent, cellH, cellW); break;
    case VCADATTR_LAYER: chosen = VCAttrSelLayer(attr, &v, anchor, parent, cellH, cellW); break;
    case VCADATTR_DISPNO: chosen = VCAttrSelDispNo(attr, &v, anchor, parent, cellH, cellW); break;
    // The 1 marks the start arrow and the 0 the end arrow; DrawCtrl passes the same flags.
    case VCADATTR_ARROWS: chosen = VCAttrSelArrow(attr, &v, 1, anchor, parent, cellH, cellW); break;
    case VCADATTR_ARROWE: chosen = VCAttrSelArrow(attr, &v, 0, anchor, parent, cellH, cellW); break;
    case VCADATTR_HATCH:
    case VCADATTR_GRAD1:
    case VCADATTR_GRAD2: {
        const VCElmAttr* e = man->GetEAttr(-1);
        if (!e) return;
        const VCElmAttr sample = VCadFaceSampleAttr(*e);
        // One and a half times the height: 22 + 11 = 33.
        const int big = height() + height() / 2;
        // The rows of the second gradient control depend on the gradient type, so its picker is
        // also given the index of the current type.
        if (m_kind == VCADATTR_HATCH)
            chosen = VCAttrSelHatchType(attr, &v, &sample, man->GetHAttr(-1), anchor, parent, big, big);
        else if (m_kind == VCADATTR_GRAD1)
            chosen = VCAttrSelGradType(attr, &v, &sample, man->GetFAttr(-1), anchor, parent, big, width());
        else
            chosen = VCAttrSelGradType2(attr, VCAttrGradTypeNoToIdx(man->GetFAttr(-1)->style), &v, &sample,
                                        man->GetFAttr(-1), anchor, parent, big, width());
        break;
    }
    case VCADATTR_STRSTYLE: {
        // The text pickers write through a pointer to their own enum type, so the value goes
        // through a local of that type and back into v for the common comparison below.
        VSTRSTYLE s = static_cast<VSTRSTYLE>(v);
        chosen = VCAttrSelVStrStyle(&s, anchor, parent, cellH, cellW);
        v = s;
        break;
    }
    case VCADATTR_STRPOS: chosen = VCAttrSelVStrPosMode(&v, anchor, parent, cellH, cellW); break;
    case VCADATTR_STRHAITIW: {
        VSTRHAITIW s = static_cast<VSTRHAITIW>(v);
        chosen = VCAttrSelVStrHaitiW(&s, anchor, parent, cellH, cellW + 10);
        v = s;
        break;
    }
    case VCADATTR_STRSOU: {
        VSTRSOU s = static_cast<VSTRSOU>(v);
        chosen = VCAttrSelVStrSou(&s, anchor, parent, cellH, cellW);
        v = s;
        break;
    }
    default: return;
    }
    if (!chosen) return;
    // The popup ran its own event loop: the page may have gone meanwhile.
    int again = 0;
    // This call serves for its checks; the value in again is not used. If the manager was swapped
    // or a record is gone, the choice is dropped, which protects the dereferences in SetValue.
    if (m_pMan != man || !GetValue(&again)) return;
    // The face functions receive every choice, changed or not, together with the bars, and
    // AfterChoice is bypassed. Only this widget's own repaint is left to do here.
    if (IsFaceKind(m_kind)) {
        const int changed = v != current;
        switch (m_kind) {
        case VCADATTR_FACE1: VCadFaceChooseColor(man, m_pBars, 0, v, changed); break;
        case VCADATTR_FACE2: VCadFaceChooseColor(man, m_pBars, 1, v, changed); break;
        case VCADATTR_HATCH: VCadFaceChooseHatch(man, m_pBars, v, changed); break;
        case VCADATTR_GRAD1: VCadFaceChooseGradType(man, m_pBars, v, changed); break;
        default: VCadFaceChooseGradVariant(man, m_pBars, v, changed); break;
        }
        if (changed) update();
        return;
    }
    const int changed = v != current;
    if (changed) SetValue(v);
    AfterChoice(changed);
}

// Colour and face kinds are drawn in the first switch and return; the others break out of it and
// share the inset below.
void VCadAttrCtrl::DrawCtrl(CDC* dc, const CRect& full)
{
    if (isEnabled() && hasFocus()) {
        CRect hi(full.left - 1, full.top + 1, full.right - 1, full.bottom - 1);
        dc->FillSolidRect(&hi, GetSysColor(COLOR_HIGHLIGHT));
    }
    int value = 0;
    // With no document or record the control stays blank apart from the background and the focus
    // highlight.
    if (!GetValue(&value)) return;
    VDocMgr* man = m_pMan;
    const VGdbAttr* attr = man->GetAttr(-1);
    CRect r = full;
    switch (m_kind) {
    case VCADATTR_COLOR: VCAttrDrawColor(dc, r, attr, value, nullptr); return;
    case VCADATTR_FACE1:
    case VCADATTR_FACE2: VCAttrDrawColor(dc, r, attr, value, nullptr); return;
    case VCADATTR_HATCH:
    case VCADATTR_GRAD1:
    case VCADATTR_GRAD2: {
        r.top += 2;
        r.bottom -= 2;
        const VCElmAttr sample = VCadFaceSampleAttr(*man->GetEAttr(-1));
        CPen grey(PS_SOLID, 1, RGB(200, 200, 200));
        CPen* oldPen = dc->SelectObject(&grey);
        // The null brush leaves the inside of the frame unfilled, so the highlight beneath stays
        // visible until the sample is drawn.
        CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
        dc->Rectangle(&r);
        // The old pen goes back before grey leaves scope, because a pen must not be destroyed
        // while it is selected into a device context.
        dc->SelectObject(oldPen);
        dc->SelectObject(oldBrush);
        if (m_kind == VCADATTR_HATCH) {
            VCAttrDrawHatchType(dc, r, attr, value, &sample, man->GetHAttr(-1), nullptr);
            return;
        }
        // The bar's small sample of an edged gradient reads badly beyond half the gauge.
        VCElmFace face = *man->GetFAttr(-1);
        // face is a local copy, so the cap touches the sample alone: a scale of 80 is drawn as 50
        // while the document keeps 80.
        if (face.style == 9 && face.scale > 50) face.scale = 50;
        if (m_kind == VCADATTR_GRAD1)
            VCAttrDrawGradType(dc, r, attr, value, 0, &sample, &face, 0, nullptr);
        else
            VCAttrDrawGradType(dc, r, attr, VCAttrGradTypeNoToIdx(face.style), value, &sample, &face, 0, nullptr);
        return;
    }
    default: break;
    }
    // Leaves 22 - 4 - 4 = 14 pixels of height for the sample.
    r.top += kInset;
    r.bottom -= kInset;
    switch (m_kind) {
    case VCADATTR_LAYER: VCAttrDrawLayer(dc, r, attr, value, nullptr); break;
    case VCADATTR_PEN: VCAttrDrawPen(dc, r, attr, value, nullptr); break;
    case VCADATTR_LINE: VCAttrDrawLine(dc, r, attr, value, nullptr); break;
    case VCADATTR_DISPNO: {
        // Here half is 7, so for a width of 100 the sample runs from -7 to 107 and its ends fall
        // outside the widget.
        const int half = r.Height() / 2;
        r.left -= half;
        r.right += half;
        VCAttrDrawDispNo(dc, r, attr, value, nullptr);
        break;
    }
    case VCADATTR_ARROWS: VCAttrDrawArrow(dc, r, attr, value, 1, nullptr); break;
    case VCADATTR_ARROWE: VCAttrDrawArrow(dc, r, attr, value, 0, nullptr); break;
    case VCADATTR_FONT: VCAttrDrawFont(dc, r, attr, value, nullptr); break;
    case VCADATTR_STRSTYLE: VCAttrDrawVStrStyle(dc, r, static_cast<VSTRSTYLE>(value), nullptr); break;
    case VCADATTR_STRPOS: VCAttrDrawVStrPosMode(dc, r, value, nullptr); break;
    case VCADATTR_STRHAITIW: VCAttrDrawVStrHaitiW(dc, r, static_cast<VSTRHAITIW>(value), nullptr); break;
    case VCADATTR_STRSOU: VCAttrDrawVStrSou(dc, r, static_cast<VSTRSOU>(value), nullptr); break;
    default: break;
    }
}

void VCadAttrCtrl::paintEvent(QPaintEvent*)
{
    VPainterDC dc(this);
    const CRect r(0, 0, width(), height());
    // The whole area is filled on each paint, so nothing of an earlier value or highlight remains
    // under the new sample.
    dc.FillSolidRect(&r, GetSysColor(COLOR_WINDOW));
    DrawCtrl(&dc, r);
}

void VCadAttrCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    // Focus is taken before OnClick, which returns only after the picker has closed.
    setFocus(Qt::MouseFocusReason);
    OnClick();
}

// Other keys go to the base class, which leaves them unaccepted so that the parent widget can
// handle them.
void VCadAttrCtrl::keyPressEvent(QKeyEvent* event)
{
    // The keyboard opens the picker as a click does.
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Down || event->key() == Qt::Key_Return)
        OnClick();
    else
        QWidget::keyPressEvent(event);
}
