/*
 * Takes over the painting of attached buttons and draws a bevel, a framed sample and a drop-down
 * arrow. An event filter catches each button's paint event and calls DrawItem, which turns the
 * button's state into item flags and draws the face. The face then calls DrawColorPicker, where
 * the virtual GetBackColor and DrawData supply the sample, and the focus frame comes last. Apart
 * from painting, the buttons keep their normal behaviour.
 */
#include "VCadButtonTheme.h"

#include "CGdiObject.h"
#include "VGdiTypes.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyleOptionButton>
#include <vector>

namespace {

// The strip is the standard arrow's width and two pixels more.
constexpr int kArrowWidth = 12;

// Draws a filled triangle pointing down, 8 units wide and 4 high around the centre. The old pen
// and brush go back before the local ones are destroyed.
void Triangle(CDC* dc, int cx, int cy, COLORREF colour)
{
    CPen pen(PS_SOLID, 1, colour);
    CBrush brush(colour);
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = dc->SelectObject(&brush);
    const int oldFill = dc->SetPolyFillMode(WINDING);
    const POINT pts[3] = {{cx - 4, cy - 2}, {cx + 4, cy - 2}, {cx, cy + 2}};
    dc->Polygon(pts, 3);
    dc->SetPolyFillMode(oldFill);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}

void Frame(CDC* dc, const CRect& r, COLORREF fill, COLORREF outline)
{
    CPen pen(PS_SOLID, 1, outline);
    CBrush brush(fill);
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = dc->SelectObject(&brush);
    dc->Rectangle(&r);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}

} // namespace

// The event filter and the list of attached buttons. It is owned by the theme, so its plain back
// pointer stays valid for as long as it exists.
class VCadButtonTheme::Painter : public QObject {
public:
    explicit Painter(VCadButtonTheme* theme) : m_theme(theme) {}
    ~Painter() override
    {
        // Buttons deleted in the meantime have become null in their QPointer and are skipped. The
        // others are repainted in their own look.
        for (const QPointer<QAbstractButton>& b : m_buttons)
            if (b) {
                b->removeEventFilter(this);
                b->update();
            }
    }

    void Add(QAbstractButton* button)
    {
        // Attaching the same button twice leaves a single entry, so one Remove is enough to detach
        // it.
        Remove(button);
        m_buttons.push_back(button);
        button->installEventFilter(this);
        button->update();
    }

    void Remove(QAbstractButton* button)
    {
        for (auto it = m_buttons.begin(); it != m_buttons.end(); ++it)
            if (*it == button) {
                button->removeEventFilter(this);
                // The erase invalidates the iterator, hence the return straight after it.
                m_buttons.erase(it);
                button->update();
                return;
            }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint) return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button) return false;
        VPainterDC dc(button);
        m_theme->DrawItem(button, &dc);
        // Returning true stops the button's own paint, which would otherwise draw over this one.
        // Other events return false and reach the button as usual.
        return true;
    }

private:
    VCadButtonTheme* m_theme;
    std::vector<QPointer<QAbstractButton>> m_buttons;
};

VCadButtonTheme::VCadButtonTheme() : m_bShowArrow(TRUE), m_painter(new Painter(this)) {}

// Defined here because unique_ptr needs the complete Painter type to delete it.
VCadButtonTheme::~VCadButtonTheme() = default;

void VCadButtonTheme::Attach(QAbstractButton* button)
{
    if (button) m_painter->Add(button);
}

void VCadButtonTheme::Detach(QAbstractButton* button)
{
    if (button) m_painter->Remove(button);
}

int VCadButtonTheme::GetArrowWidth() { return kArrowWidth; }

void VCadButtonTheme::DrawItem(QAbstractButton* button, CDC* dc)
{
    DRAWITEMSTRUCT item;
    item.pDC = dc;
    item.rcItem = CRect(0, 0, button->width(), button->height());
    if (button->isDown()) item.itemState |= ODS_SELECTED;
    if (!button->isEnabled()) item.itemState |= ODS_DISABLED;
    if (button->hasFocus()) item.itemState |= ODS_FOCUS;
    if (button->isChecked()) item.itemState |= ODS_CHECKED;
    if (!DrawButtonThemeBackground(&item, button)) return;
    if (item.itemState & ODS_FOCUS) {
        // The rectangle is built anew because DrawColorPicker has by now narrowed item.rcItem to
        // the sample area.
        CRect rect(0, 0, button->width(), button->height());
        DrawFocusRect(dc, item.itemState, rect, button);
    }
}

BOOL VCadButtonTheme::DrawWinThemeBackground(DRAWITEMSTRUCT* item, QAbstractButton* button)
{
    return DrawButtonThemeBackground(item, button);
}

BOOL VCadButtonTheme::DrawButtonThemeBackground(DRAWITEMSTRUCT* item, QAbstractButton* button)
{
    if (!item || !item->pDC || !button) return FALSE;
    // The face as the style draws a push button, in the button's palette.
    QPainter* painter = item->pDC->DirectPainter("button face");
    if (painter) {
        painter->save();
        QStyleOptionButton option;
        option.initFrom(button);
        option.rect = QRect(item->rcItem.left, item->rcItem.top, item->rcItem.Width(), item->rcItem.Height());
        if (item->itemState & ODS_SELECTED)
            option.state |= QStyle::State_Sunken;
        else
            option.state |= QStyle::State_Raised;
        if (item->itemState & ODS_CHECKED) option.state |= QStyle::State_On;
        // Only the bevel is drawn, so the button's text and icon do not appear under the sample.
        button->style()->drawControl(QStyle::CE_PushButtonBevel, &option, painter, button);
        painter->restore();
    } else {
        // Without a direct painter the face falls back to a flat fill with no style bevel.
        item->pDC->FillSolidRect(&item->rcItem, GetSysColor(COLOR_BTNFACE));
    }
    DrawColorPicker(item, button);
    return TRUE;
}

// Lays out the face. For a button 100 by 24 the strip is 12 + 2 = 14, the arrow takes x 86 to 100
// and the sample runs from (5,5) to (86,19); without an arrow it ends at x = 95. Pressing moves
// both parts by one pixel, while a checked button moves only its sample.
void VCadButtonTheme::DrawColorPicker(DRAWITEMSTRUCT* item, QAbstractButton* button)
{
    CDC* dc = item->pDC;
    const CRect whole = item->rcItem;
    const bool pressed = item->itemState & ODS_SELECTED;
    const bool disabled = item->itemState & ODS_DISABLED;
    const bool checked = pressed || (item->itemState & ODS_CHECKED);
    const int strip = GetArrowWidth() + 2;

    CRect arrow(whole.right - strip, whole.top, whole.right, whole.bottom);
    if (pressed) arrow.OffsetRect(1, 1);
    if (m_bShowArrow) DrawArrow(dc, arrow, GetSysColor(disabled ? COLOR_BTNSHADOW : COLOR_BTNTEXT));

    CRect sample(whole.left + 5, whole.top + 5, whole.right - (m_bShowArrow ? strip : 5), whole.bottom - 5);
    if (checked) sample.OffsetRect(1, 1);
    // A disabled button loses its background colour, but DrawData below still runs for it.
    if (disabled)
        Frame(dc, sample, GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNSHADOW));
    else
        Frame(dc, sample, GetBackColor(), RGB(0, 0, 0));
    // Hands the sample rectangle back through the item, so callers no longer find the whole button
    // there.
    item->rcItem = sample;
    // An entry longer than the face is cut at the sample's edge, never drawn under the arrow.
    const int saved = dc->SaveDC();
    // The clip is undone by RestoreDC, which also discards drawing state that DrawData left
    // changed.
    dc->IntersectClipRect(&sample);
    DrawData(dc, sample, button);
    dc->RestoreDC(saved);
}

void VCadButtonTheme::DrawFocusRect(CDC* dc, UINT, CRect& rect, QAbstractButton* button)
{
    QPainter* painter = dc->DirectPainter("focus frame");
    if (!painter || !button) return;
    painter->save();
    QStyleOptionFocusRect option;
    option.initFrom(button);
    // The frame lies three pixels inside the given rectangle on each side.
    option.rect = QRect(rect.left + 3, rect.top + 3, rect.Width() - 6, rect.Height() - 6);
    button->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, painter, button);
    painter->restore();
}

void VCadButtonTheme::DrawData(CDC*, CRect&, QAbstractButton*) {}

COLORREF VCadButtonTheme::GetBackColor() { return RGB(255, 255, 255); }

void VCadButtonTheme::DrawArrow(CDC* dc, CRect& rect, COLORREF colour)
{
    const CPoint c = rect.CenterPoint();
    Triangle(dc, c.x, c.y, colour);
}
