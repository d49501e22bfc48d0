#include "VDialogTemplate.h"
#include "VFontMetrics.h"
#include "VTextCodec.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const char kIdProperty[] = "vDlgItemId";
const char kUnitsProperty[] = "vDlgBaseUnits";

int MulDivRound(int a, int b, int c) { return static_cast<int>(std::lround(static_cast<double>(a) * b / c)); }

Qt::Alignment TextAlignment(DWORD style)
{
    if (style & VDS_CENTER) return Qt::AlignHCenter;
    if (style & VDS_RIGHT) return Qt::AlignRight;
    return Qt::AlignLeft;
}

Qt::ScrollBarPolicy ScrollPolicy(DWORD style, DWORD bit)
{
    return (style & bit) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
}

QWidget* MakeEdit(const VDlgItem& item, QWidget* parent)
{
    const QString text = VToQString(item.text ? item.text : "");
    if (item.style & VDS_MULTILINE) {
        auto* e = new QPlainTextEdit(text, parent);
        e->setReadOnly(item.style & VDS_READONLY);
        e->setLineWrapMode((item.style & (VDS_AUTOHSCROLL | VDS_HSCROLL)) ? QPlainTextEdit::NoWrap
                                                                          : QPlainTextEdit::WidgetWidth);
        e->setVerticalScrollBarPolicy(ScrollPolicy(item.style, VDS_VSCROLL));
        e->setHorizontalScrollBarPolicy(ScrollPolicy(item.style, VDS_HSCROLL));
        e->setFrameShape((item.style & (VDS_BORDER | VDS_SUNKEN)) ? QFrame::StyledPanel : QFrame::NoFrame);
        return e;
    }
    auto* e = new QLineEdit(text, parent);
    e->setFrame(item.style & (VDS_BORDER | VDS_SUNKEN));
    e->setReadOnly(item.style & VDS_READONLY);
    e->setAlignment(TextAlignment(item.style) | Qt::AlignVCenter);
    if (item.style & VDS_PASSWORD) e->setEchoMode(QLineEdit::Password);
    if (item.style & VDS_NUMBER)
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    return e;
}

QWidget* MakeCombo(const VDlgItem& item, QWidget* parent, int pixelHeight)
{
    auto* c = new QComboBox(parent);
    c->setEditable(item.kind == VDlgKind::ComboEdit);
    // The table's height covers the dropped-down list; the closed box keeps its natural height.
    const int itemHeight = std::max(1, c->fontMetrics().height() + 2);
    c->setMaxVisibleItems(std::max(1, (pixelHeight - c->sizeHint().height()) / itemHeight));
    return c;
}

QWidget* MakeListView(const VDlgItem& item, QWidget* parent)
{
    const auto selection =
        (item.style & VDS_SINGLESEL) ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection;
    const auto edit = (item.style & VDS_EDITLABELS)
                          ? (QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked)
                          : QAbstractItemView::NoEditTriggers;
    if (item.style & VDS_REPORT) {
        auto* t = new QTreeWidget(parent);
        t->setRootIsDecorated(false);
        t->setUniformRowHeights(true);
        t->setSelectionMode(selection);
        t->setEditTriggers(edit);
        t->setHeaderHidden(item.style & VDS_NOCOLUMNHEADER);
        t->setColumnCount(1);
        t->setHeaderLabel(QString()); // the dialog names its columns
        return t;
    }
    auto* l = new QListWidget(parent);
    l->setSelectionMode(selection);
    l->setEditTriggers(edit);
    if (item.style & VDS_ICON) {
        l->setViewMode(QListView::IconMode);
    } else {
        // List mode: columns of names filled top to bottom, scrolled sideways.
        l->setViewMode(QListView::ListMode);
        l->setFlow(QListView::TopToBottom);
        l->setWrapping(true);
        l->setResizeMode(QListView::Adjust);
    }
    return l;
}

QWidget* MakeControl(const VDlgItem& item, QWidget* parent, const QRect& px, const VDlgFactory& factory)
{
    const QString text = VToQString(item.text ? item.text : "");
    switch (item.kind) {
    case VDlgKind::Static: {
        auto* l = new QLabel(text, parent);
        l->setAlignment(TextAlignment(item.style) | Qt::AlignTop);
        // Wrap only where the row holds more than one line; a one-line text is clipped as it stands.
        l->setWordWrap(px.height() >= 2 * l->fontMetrics().height());
        if (item.style & (VDS_BORDER | VDS_SUNKEN)) l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        return l;
    }
    case VDlgKind::Frame: {
        auto* f = new QFrame(parent);
        f->setFrameStyle((item.style & VDS_SUNKEN) ? (QFrame::Panel | QFrame::Sunken) : QFrame::Box);
        return f;
    }
    case VDlgKind::Edit: return MakeEdit(item, parent);
    case VDlgKind::Button: {
        auto* b = new QPushButton(text, parent);
        b->setAutoDefault(true);
        b->setDefault(item.style & VDS_DEFAULT);
        return b;
    }
    case VDlgKind::CheckBox: {
        auto* b = new QCheckBox(text, parent);
        b->setTristate(item.style & VDS_3STATE);
        if (item.style & VDS_LEFTTEXT) b->setLayoutDirection(Qt::RightToLeft);
        return b;
    }
    case VDlgKind::RadioButton: {
        auto* b = new QRadioButton(text, parent);
        b->setAutoExclusive(false); // exclusive through its group's QButtonGroup
        if (item.style & VDS_LEFTTEXT) b->setLayoutDirection(Qt::RightToLeft);
        return b;
    }
    case VDlgKind::GroupBox: return new QGroupBox(text, parent);
    case VDlgKind::ComboBox:
    case VDlgKind::ComboEdit: return MakeCombo(item, parent, px.height());
    case VDlgKind::ListBox: {
        auto* l = new QListWidget(parent);
        l->setSelectionMode((item.style & VDS_MULTISEL) ? QAbstractItemView::ExtendedSelection
                                                        : QAbstractItemView::SingleSelection);
        l->setSortingEnabled(item.style & VDS_SORT);
        l->setHorizontalScrollBarPolicy(ScrollPolicy(item.style, VDS_HSCROLL));
        return l;
    }
    case VDlgKind::ListView: return MakeListView(item, parent);
    case VDlgKind::Custom: {
        QWidget* w = factory ? factory(item, parent) : nullptr;
        if (w && w->parentWidget() != parent) w->setParent(parent);
        return w ? w : new QWidget(parent);
    }
    }
    return new QWidget(parent);
}

bool TakesFocus(VDlgKind kind)
{
    return kind != VDlgKind::Static && kind != VDlgKind::Frame && kind != VDlgKind::GroupBox;
}

QSize StoredUnits(const QWidget* dialog)
{
    const QVariant v = dialog->property(kUnitsProperty);
    return v.isValid() ? v.toSize() : VDialogBaseUnits(dialog->font());
}

// Keeps a fixed dialog at least as wide as its title bar needs, whatever title it is given: the
// window manager cuts a longer title to a few dots. The controls move by half of what the dialog
// grows, so they stay in its middle.
class CaptionFit : public QObject {
public:
    explicit CaptionFit(QDialog* dialog) : QObject(dialog), m_dialog(dialog) { dialog->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == m_dialog && (e->type() == QEvent::WindowTitleChange || e->type() == QEvent::Show)) Fit();
        return false;
    }

private:
    void Fit()
    {
        if (!m_dialog->isWindow()) return;
        const int needed = VCaptionWidth(m_dialog->windowTitle());
        const int width = m_dialog->width();
        if (width >= needed) return;
        const bool fixed = m_dialog->minimumWidth() == m_dialog->maximumWidth();
        if (!fixed) {
            m_dialog->setMinimumWidth(needed);
            return;
        }
        const int shift = (needed - width) / 2;
        m_dialog->setFixedWidth(needed);
        for (QObject* o : m_dialog->children())
            if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow()) w->move(w->x() + shift, w->y());
    }

    QDialog* m_dialog;
};

// The width a one-line text control needs to show its text whole, starting at its left edge; 0
// for one that does not read from its left edge or wraps (left as the table has it).
int WholeTextWidth(const QWidget* w)
{
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->wordWrap() || label->frameShape() != QFrame::NoFrame) return 0;
        if ((label->alignment() & Qt::AlignHorizontal_Mask) != Qt::AlignLeft) return 0;
        return label->fontMetrics().horizontalAdvance(label->text()) + 1;
    }
    // A check box or radio button: its box, the gap and its text.
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        if ((qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b)) &&
            b->layoutDirection() == Qt::LeftToRight)
            return b->sizeHint().width();
    return 0;
}

// A one-line label, check box or radio button laid out for the narrower face of the table's font
// would lose its last characters in the face that stands in for it ("追距モー"): it takes the free
// room on its right, up to the next control beside it or the dialog's edge, as far as its text
// needs. One that the dialog's edge still cuts (the theme's larger check box, a wider stand-in
// face) makes the dialog that much wider.
void WidenClippedLabels(QDialog* dialog)
{
    std::vector<QWidget*> controls;
    for (QObject* o : dialog->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow()) controls.push_back(w);
    // The room each control has on its right: up to the next control beside it, else the edge.
    const auto room = [&](QWidget* w, bool* atEdge) {
        const QRect r = w->geometry();
        int limit = dialog->width() - 2;
        *atEdge = true;
        for (QWidget* other : controls) {
            const QRect o = other->geometry();
            if (other == w || o.x() < r.right() || o.bottom() < r.top() || o.top() > r.bottom()) continue;
            if (o.x() - 2 < limit) {
                limit = o.x() - 2;
                *atEdge = false;
            }
        }
        return limit;
    };
    int grow = 0;
    for (QWidget* w : controls) {
        const int needed = WholeTextWidth(w);
        bool atEdge = false;
        const int limit = room(w, &atEdge);
        if (needed > w->width() && atEdge) grow = std::max(grow, w->x() + needed - limit);
    }
    if (grow > 0) {
        if (dialog->minimumWidth() == dialog->maximumWidth())
            dialog->setFixedWidth(dialog->width() + grow);
        else
            dialog->resize(dialog->width() + grow, dialog->height());
    }
    for (QWidget* w : controls) {
        const int needed = WholeTextWidth(w);
        const QRect r = w->geometry();
        if (needed <= r.width()) continue;
        bool atEdge = false;
        const int limit = room(w, &atEdge);
        if (limit > r.right()) w->resize(std::min(needed, limit - r.x()), r.height());
    }
}

} // namespace

int VCaptionWidth(const QString& title)
{
    // The title bar's font is the window manager's: the application's in bold, with a little to
    // spare, and room for the window's icon and for the boxes some window managers keep showing
    // even on a fixed dialog (minimise, maximise, close).
    QFont font = QApplication::font();
    font.setBold(true);
    const QFontMetrics fm(font);
    return fm.horizontalAdvance(title) * 6 / 5 + 6 * fm.height() + 24;
}

QSize VDialogBaseUnits(const QFont& font)
{
    const QFontMetrics fm(font);
    const int letters = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return QSize((letters / 26 + 1) / 2, fm.height());
}

QRect VMapDialogRect(const QWidget* dialog, int x, int y, int cx, int cy)
{
    const QSize u = StoredUnits(dialog);
    return QRect(MulDivRound(x, u.width(), 4), MulDivRound(y, u.height(), 8), MulDivRound(cx, u.width(), 4),
                 MulDivRound(cy, u.height(), 8));
}

void VBuildDialog(QDialog* dialog, const VDlgTemplate& t, const VDlgFactory& factory)
{
    if (t.fontName && *t.fontName) {
        QFont font(VFontFamilyFor(CString(t.fontName)));
        if (t.pointSize > 0) font.setPointSize(t.pointSize);
        dialog->setFont(font);
    }
    dialog->setProperty(kUnitsProperty, VDialogBaseUnits(dialog->font()));
    if (t.caption) dialog->setWindowTitle(VToQString(t.caption));
    const QRect client = VMapDialogRect(dialog, 0, 0, t.cx, t.cy);
    if (t.style & VDS_RESIZABLE) {
        dialog->resize(client.size());
    } else {
        dialog->setFixedSize(client.size());
        // A modal frame with a system menu: a close box, no minimise or maximise boxes, which
        // would take the title's room.
        if (dialog->windowType() == Qt::Dialog)
            dialog->setWindowFlags(
                (dialog->windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint)) |
                Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    }
    new CaptionFit(dialog);

    QWidget* previous = nullptr;
    QButtonGroup* radios = nullptr;
    bool hasDefault = false;
    for (int i = 0; i < t.count; ++i) {
        const VDlgItem& item = t.items[i];
        const QRect px = VMapDialogRect(dialog, item.x, item.y, item.cx, item.cy);
        QWidget* w = MakeControl(item, dialog, px, factory);
        w->setProperty(kIdProperty, item.id);
        if (auto* c = qobject_cast<QComboBox*>(w))
            w->setGeometry(px.x(), px.y(), px.width(), c->sizeHint().height());
        else
            w->setGeometry(px);
        if (item.style & VDS_GROUP) radios = nullptr;
        if (auto* r = qobject_cast<QRadioButton*>(w)) {
            if (!radios) {
                radios = new QButtonGroup(dialog);
                radios->setExclusive(true);
            }
            radios->addButton(r);
        }
        if (item.kind == VDlgKind::GroupBox) w->lower();
        if (auto* b = qobject_cast<QPushButton*>(w)) hasDefault = hasDefault || b->isDefault();
        if (!TakesFocus(item.kind)) {
            w->setFocusPolicy(Qt::NoFocus);
        } else {
            w->setFocusPolicy((item.style & VDS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
            if (previous) QWidget::setTabOrder(previous, w);
            previous = w;
        }
        if (item.style & VDS_DISABLED) w->setEnabled(false);
        if (item.style & VDS_HIDDEN) w->setVisible(false);
    }
    WidenClippedLabels(dialog);
    // Enter presses the OK button of a table that names no default button.
    if (!hasDefault) {
        if (auto* ok = qobject_cast<QPushButton*>(VGetDlgItem(dialog, 1))) ok->setDefault(true);
    }
}

QWidget* VGetDlgItem(const QWidget* dialog, int id)
{
    if (!dialog) return nullptr;
    for (QObject* o : dialog->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w) continue;
        const QVariant v = w->property(kIdProperty);
        if (v.isValid() && v.toInt() == id) return w;
    }
    return nullptr;
}

int VGetDlgCtrlID(const QWidget* control)
{
    const QVariant v = control ? control->property(kIdProperty) : QVariant();
    return v.isValid() ? v.toInt() : VDLG_NOID;
}

void VSetDlgCtrlID(QWidget* control, int id)
{
    if (control) control->setProperty(kIdProperty, id);
}

CString VGetWindowText(const QWidget* control)
{
    QString text;
    if (auto* l = qobject_cast<const QLabel*>(control))
        text = l->text();
    else if (auto* e = qobject_cast<const QLineEdit*>(control))
        text = e->text();
    else if (auto* p = qobject_cast<const QPlainTextEdit*>(control))
        text = p->toPlainText();
    else if (auto* b = qobject_cast<const QAbstractButton*>(control))
        text = b->text();
    else if (auto* g = qobject_cast<const QGroupBox*>(control))
        text = g->title();
    else if (auto* c = qobject_cast<const QComboBox*>(control))
        text = c->currentText();
    else if (control)
        text = control->windowTitle();
    return VFromQString(text);
}

void VSetWindowText(QWidget* control, const CString& text)
{
    const QString q = VToQString(text);
    if (auto* l = qobject_cast<QLabel*>(control))
        l->setText(q);
    else if (auto* e = qobject_cast<QLineEdit*>(control))
        e->setText(q);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(control))
        p->setPlainText(q);
    else if (auto* b = qobject_cast<QAbstractButton*>(control))
        b->setText(q);
    else if (auto* g = qobject_cast<QGroupBox*>(control))
        g->setTitle(q);
    else if (auto* c = qobject_cast<QComboBox*>(control)) {
        if (c->isEditable())
            c->setEditText(q);
        else
            c->setCurrentIndex(c->findText(q));
    } else if (control)
        control->setWindowTitle(q);
}

CString VGetDlgItemText(const QWidget* dialog, int id) { return VGetWindowText(VGetDlgItem(dialog, id)); }

void VSetDlgItemText(QWidget* dialog, int id, const CString& text) { VSetWindowText(VGetDlgItem(dialog, id), text); }
