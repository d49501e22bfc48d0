/*
 * Lays a drop-down over one grid cell and passes what the user does with it back to the grid.
 * SetList and SetCell tell it which grid and cell it serves; until a list is set, picks go nowhere
 * and owner-drawn entries stay blank. A pick goes to TakeComboPick, Return and plain Tab to
 * SetComboReturn. Owner-drawn entries, in the open list as in the closed box, go through
 * PaintEntry to DrawSelEntry and from there to the grid's ItemSelUserDraw.
 */
#include "VLCombo.h"

#include "VEditList.h"

#include <QAbstractItemView>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QStylePainter>
#include <QStyledItemDelegate>

V_IMPLEMENT_DYNAMIC(VLCombo, CObject)

namespace {

COLORREF ToColorRef(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

// Entries of the owner-drawn list are painted by the grid's derived class, through an image so
// that its drawing code gets a device context of its own.
class VLComboDelegate : public QStyledItemDelegate {
public:
    explicit VLComboDelegate(VLCombo* combo) : QStyledItemDelegate(combo), m_combo(combo) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QImage image(option.rect.size(), QImage::Format_RGB32);
        m_combo->PaintEntry(image, index.row(), option.state & QStyle::State_Selected);
        painter->drawImage(option.rect.topLeft(), image);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Entries are 4 pixels lower than the style asks, but at least 1: a hint of 20 gives 16, a
        // hint of 3 gives 1.
        size.setHeight(std::max(1, size.height() - 4));
        VEditList* list = m_combo->GetList();
        if (list && list->GetItemSelModeWidth(m_combo->GetRow(), m_combo->GetColumn()) == 0) size.setWidth(0);
        return size;
    }

private:
    VLCombo* m_combo;
};

} // namespace

VLCombo::VLCombo(bool ownerDrawn, QWidget* parent) : QComboBox(parent), CWnd(this), m_ownerDrawn(ownerDrawn)
{
    setEditable(false);
    setFocusPolicy(Qt::StrongFocus);
    // setItemDelegate takes no ownership; the delegate is freed because the combo is its QObject
    // parent.
    if (ownerDrawn) setItemDelegate(new VLComboDelegate(this));
    // A pick counts the moment it is made, not when the cell is left: a button pressed straight
    // after it must see the picked entry.
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int entry) {
        // Qt sends activated for a choice by the user and not for setCurrentIndex, so selecting an
        // entry in code stores nothing.
        if (m_list && isVisible()) m_list->TakeComboPick(m_row, m_column, entry);
    });
}

VLCombo::~VLCombo() = default;

void VLCombo::SetList(VEditList* list) { m_list = list; }

void VLCombo::SetCell(int row, int column)
{
    m_row = row;
    m_column = column;
}

void VLCombo::DrawSelEntry(int entry, CDC& dc, const CRect& rect)
{
    if (m_list) m_list->ItemSelUserDraw(m_row, m_column, entry, dc, rect);
}

void VLCombo::PaintEntry(QImage& image, int entry, bool current)
{
    const QPalette pal = palette();
    image.fill(current ? pal.color(QPalette::Highlight) : pal.color(QPalette::Base));
    if (entry < 0 || !m_list) return;
    VPainterDC dc(&image);
    const CRect rect(0, 0, image.width(), image.height());
    CPen white(PS_SOLID, 1, RGB(255, 255, 255));
    if (current) {
        dc.SetTextColor(ToColorRef(pal.color(QPalette::HighlightedText)));
        dc.SelectObject(&white);
    }
    dc.SetBkColor(ToColorRef(current ? pal.color(QPalette::Highlight) : pal.color(QPalette::Base)));
    DrawSelEntry(entry, dc, rect);
    // Ended by hand while the selected pen still exists: locals are destroyed in reverse order, so
    // white would go before dc.
    dc.End();
}

// Tab is taken here because QWidget::event would use it to move the focus. Accepting the
// ShortcutOverride makes Escape, Return and Enter arrive as ordinary key presses instead of firing
// a shortcut of the window.
bool VLCombo::event(QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            keyPressEvent(k);
            return true;
        }
    }
    if (e->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Escape || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            e->accept();
            return true;
        }
    }
    return QComboBox::event(e);
}

void VLCombo::keyPressEvent(QKeyEvent* e)
{
    const int key = e->key();
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    if (!m_list) {
        QComboBox::keyPressEvent(e);
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter || (key == Qt::Key_Tab && !shift)) {
        m_list->SetComboReturn();
        e->accept();
        return;
    }
    // Shift+Tab may arrive as Key_Backtab or as Key_Tab with the modifier, so both are tested.
    if (key == Qt::Key_Backtab || (key == Qt::Key_Tab && shift) || key == Qt::Key_Escape) {
        // The owner-drawn list keeps these keys to itself; neither leaves it nor closes the dialog.
        if (!m_ownerDrawn && isVisible()) {
            m_list->HideCombo();
            m_list->setFocus(Qt::OtherFocusReason);
            m_list->SetBackPos();
        }
        e->accept();
        return;
    }
    QComboBox::keyPressEvent(e);
}

void VLCombo::paintEvent(QPaintEvent* e)
{
    if (!m_ownerDrawn) {
        QComboBox::paintEvent(e);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    // The style supplies the frame and the arrow; the entry is painted by the grid into the
    // edit-field rectangle, highlighted while the box has the focus.
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    if (field.isEmpty() || currentIndex() < 0) return;
    QImage image(field.size(), QImage::Format_RGB32);
    PaintEntry(image, currentIndex(), hasFocus());
    painter.drawImage(field.topLeft(), image);
}
