/*
 * Runs the text dialog and the angle dialog of the text placement, and holds the helpers that the
 * other text dialogs share. Text crosses a border twice: ToFieldText turns the drawing's CR LF
 * into the single LF of a Qt field, and VTextTakeTyped converts back and refuses characters the
 * drawing cannot hold. Both dialogs write the caller's variable only in OnOK. The text history is
 * read in the constructor of StrTextDlg, extended in OnOK and written in Show after the dialog has
 * ended.
 */
#include "StrTextDlg.h"

#include "CPoint.h"
#include "VCElmAttr.h"
#include "VCadOps.h"
#include "VDocMgr.h"
#include "VEdit.h"
#include "VGdbAttr.h"
#include "VInputRule.h"
#include "VMessageBox.h"
#include "VSetInstance.h"
#include "VTextCodec.h"
#include "VWidgetMonitor.h"

#include <QAbstractButton>
#include <QCursor>
#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {

const char* const kSection = "VTEXTCMDS";
const char* const kEntry = "TEXTREC";
const char* const kPlacement = "StrTextDlg";

const VDlgItem kTextItems[] = {
    {STRTEXTDLG_LABEL, VDlgKind::Static, 4, 3, 180, 9, "Ctrl+Enterで改行します。", 0},
    {STRTEXTDLG_EDIT, VDlgKind::Edit, 4, 14, 184, 60, nullptr,
     VDS_TABSTOP | VDS_BORDER | VDS_MULTILINE | VDS_VSCROLL | VDS_HSCROLL | VDS_AUTOHSCROLL},
    {IDOK, VDlgKind::Button, 192, 14, 40, 14, "OK", VDS_TABSTOP | VDS_DEFAULT},
    {STRTEXTDLG_HISTORY, VDlgKind::Custom, 192, 30, 12, 14, nullptr, VDS_TABSTOP},
};
const VDlgTemplate kTextTemplate = VMakeDlgTemplate(236, 78, "文字列", "MS Shell Dlg", 9, VDS_RESIZABLE, kTextItems);

constexpr int kAngEdit = 16000;
// The edit box is a Custom item, so CreateCustomControl must answer for its id; it supplies a
// VEdit, which OnInitDialog and OnOK look up again by dynamic_cast.
const VDlgItem kAngItems[] = {
    {kAngEdit, VDlgKind::Custom, 4, 4, 80, 12, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_RIGHT | VDS_AUTOHSCROLL},
    {IDOK, VDlgKind::Button, 88, 3, 30, 14, "OK", VDS_TABSTOP | VDS_DEFAULT | VDS_HIDDEN},
};
const VDlgTemplate kAngTemplate = VMakeDlgTemplate(90, 20, "文字角度", "MS Shell Dlg", 9, 0, kAngItems);

// Sits on a multi-line field, which would otherwise take Enter as a new line, and turns the key
// into a press of OK.
class EnterFilter : public QObject {
public:
    EnterFilter(QPlainTextEdit* field, QWidget* dialog) : QObject(field), m_field(field), m_dialog(dialog) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // False hands the event on to the field, so keys other than the two Enter keys type as
        // usual.
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
        // The line break is inserted here and the key swallowed, so the field does not handle the
        // same key press a second time.
        if (k->modifiers() & Qt::ControlModifier) {
            m_field->insertPlainText(QStringLiteral("\n"));
            return true;
        }
        if (auto* d = qobject_cast<QDialog*>(m_dialog)) {
            if (auto* base = dynamic_cast<VCadDialog*>(d))
                if (QWidget* ok = base->GetDlgItem(IDOK)) {
                    // Clicking the button runs the dialog's own OK handling with its checks.
                    // click() does not move the focus, so an OnOK that asks VTextFocusOnOk still
                    // sees the focus in this field.
                    if (auto* b = qobject_cast<QAbstractButton*>(ok)) b->click();
                    return true;
                }
            // Reached when the dialog is not a VCadDialog or has no OK button; it then closes as
            // accepted without any OnOK of ours.
            d->accept();
        }
        return true;
    }

private:
    QPlainTextEdit* m_field;
    QWidget* m_dialog;
};

// The drawing's texts keep their lines apart with CR LF.
CString ToDrawingText(const CString& typed)
{
    // Adds the CR that is lacking before an LF: "a\nb" becomes "a\r\nb", while "a\r\nb" stays as
    // it is, so a second pass changes nothing. Going byte by byte works for Shift-JIS, because the
    // second byte of a character is 0x40 or higher and cannot be mistaken for CR or LF.
    CString out;
    for (int i = 0; i < typed.GetLength(); ++i) {
        const char c = typed[i];
        if (c == '\n' && (i == 0 || typed[i - 1] != '\r')) out += '\r';
        out += c;
    }
    return out;
}

QString ToFieldText(const CString& text)
{
    QString s = VToQString(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

void PlaceNearCursor(QWidget* w)
{
    const QPoint at = QCursor::pos();
    VWndToAutoPos(2, CPoint(at.x(), at.y()), dynamic_cast<CWnd*>(w));
}

} // namespace

bool VTextTakeTyped(const QString& typed, CString* out, QWidget* parent)
{
    // The conversion goes into a local text, so *out keeps its old value when the input is
    // refused.
    CString text;
    if (VTypedText(typed, &text)) {
        *out = ToDrawingText(text);
        return true;
    }
    // The drawing's own code page cannot show the character, so the message names its code.
    uint code = 0;
    // Converts one character at a time to find the first that fails. toUcs4 yields whole code
    // points, so U+1F600 is reported as one code and not as two surrogate halves.
    for (uint c : typed.toUcs4()) {
        bool lossless = true;
        VFromQString(QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1), &lossless);
        if (!lossless) {
            code = c;
            break;
        }
    }
    CString msg;
    msg.Format("入力された文字 U+%04X は図面の文字に使えません。別の文字に置き換えてください。", code);
    VMessageBox(dynamic_cast<CWnd*>(parent), msg, "文字入力", MB_OK | MB_ICONEXCLAMATION);
    return false;
}

CString VTextCurrentFace(VDocMgr* manager)
{
    const VCElmAttr* ea = manager ? manager->GetEAttr(-1) : nullptr;
    VGdbAttr* attr = manager ? manager->GetAttr(-1) : nullptr;
    // The font number comes from the element attributes and is checked against the font count
    // before it is used as an index. Callers get an empty name for a number out of range, as they
    // do without a manager.
    if (!ea || !attr || ea->font >= attr->GetFontNum()) return CString();
    const VCFont* f = attr->Font(ea->font);
    return f ? f->font.face : CString();
}

void VTextHistoryPopup(const VCadTextRec& history, QWidget* below, QPlainTextEdit* field, VDocMgr* manager)
{
    if (history.GetNum() == 0 || !field) return;
    QMenu menu(manager && manager->GetFrameWnd() ? dynamic_cast<QWidget*>(manager->GetFrameWnd()) : field);
    for (int i = 0; i < history.GetNum(); ++i) {
        QString label = ToFieldText(history.GetText(i));
        // A menu entry shows a text of several lines on one line. Only the label is flattened; the
        // chosen text is fetched from the history again below, with its line breaks.
        label.replace(QStringLiteral("\n"), QStringLiteral(" "));
        menu.addAction(label)->setData(10 + i);
    }
    const QWidget* anchor = below ? below : field;
    const QAction* chosen = menu.exec(anchor->mapToGlobal(QPoint(0, anchor->height())));
    if (!chosen) return;
    // Undoes the offset given to setData: entry 2 was stored as 12 and comes back as 2. An action
    // without data would give 0 - 10 = -10, which the range check rejects.
    const int i = chosen->data().toInt() - 10;
    if (i >= 0 && i < history.GetNum()) field->setPlainText(ToFieldText(history.GetText(i)));
}

QWidget* VTextMakeHistoryButton(QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setArrowType(Qt::DownArrow);
    b->setAutoRaise(false);
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return b;
}

bool VTextFocusOnOk(QWidget* dialog, QWidget* ok)
{
    QWidget* focus = dialog ? dialog->focusWidget() : nullptr;
    // Without an OK button or a focused control there is nothing to move on from, so the caller
    // may confirm.
    if (!ok || !focus || focus == ok) return true;
    if (auto* next = focus->nextInFocusChain()) next->setFocus(Qt::TabFocusReason);
    return false;
}

void VTextEnterIsOk(QPlainTextEdit* field, QWidget* dialog)
{
    // The field is the parent of the filter and deletes it, so nobody else has to keep the
    // pointer.
    if (field) field->installEventFilter(new EnterFilter(field, dialog));
}

StrTextDlg::StrTextDlg(CString* text, VDocMgr* manager, int nearCursor, CWnd* parent)
    : VCadResizeDlgBase(kTextTemplate, parent), m_text(text), m_manager(manager), m_nearCursor(nearCursor)
{
    m_history.Read(kSection, kEntry);
}

StrTextDlg::~StrTextDlg() = default;

bool StrTextDlg::Show(CString* text, VDocMgr* manager, int nearCursor, CWnd* parent)
{
    VSetInstance module(VCadOpsGetInstance());
    StrTextDlg dlg(text, manager, nearCursor, parent);
    const bool ok = dlg.DoModal() == IDOK;
    // Written after Cancel as well as after OK. The destructor does not save, so a dialog run
    // without Show would lose the text it added to the history.
    dlg.m_history.Write(kSection, kEntry);
    return ok;
}

QWidget* StrTextDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    if (item.id == STRTEXTDLG_HISTORY) {
        QWidget* b = VTextMakeHistoryButton(parent);
        // The template knows nothing of this button's clicks, so they are sent to OnCommand by
        // hand. The cast relies on VTextMakeHistoryButton creating a QToolButton.
        QObject::connect(static_cast<QToolButton*>(b), &QToolButton::clicked, this,
                         [this] { OnCommand(STRTEXTDLG_HISTORY); });
        return b;
    }
    return nullptr;
}

BOOL StrTextDlg::OnInitDialog()
{
    VCadResizeDlgBase::OnInitDialog();
    auto* edit = VGetDlgItemAs<QPlainTextEdit>(this, STRTEXTDLG_EDIT);
    if (edit) {
        QFont font(VToQString(VTextCurrentFace(m_manager)));
        font.setPixelSize(14);
        edit->setFont(font);
        if (m_text) edit->setPlainText(ToFieldText(*m_text));
        VTextEnterIsOk(edit, this);
        edit->setFocus();
        edit->selectAll();
    }
    // When the dialog is resized, the two buttons keep to the top right corner and the field takes
    // up the gain in width and height.
    SetResize(IDOK, VSZ_TOP_RIGHT, VSZ_TOP_RIGHT);
    SetResize(STRTEXTDLG_HISTORY, VSZ_TOP_RIGHT, VSZ_TOP_RIGHT);
    SetResize(STRTEXTDLG_EDIT, VSZ_TOP_LEFT, VSZ_BOTTOM_RIGHT);
    AutoLoadPlacement(kPlacement);
    // Comes after the saved placement is loaded, so that a position near the cursor wins over the
    // saved one.
    if (m_nearCursor) PlaceNearCursor(this);
    // FALSE, by the MFC convention, because the focus was already set to the field above.
    return FALSE;
}

BOOL StrTextDlg::OnCommand(UINT id)
{
    if (id == STRTEXTDLG_HISTORY) {
        VTextHistoryPopup(m_history, GetDlgItem(STRTEXTDLG_EDIT), VGetDlgItemAs<QPlainTextEdit>(this, STRTEXTDLG_EDIT),
                          m_manager);
        return TRUE;
    }
    return VCadResizeDlgBase::OnCommand(id);
}

void StrTextDlg::OnOK()
{
    auto* edit = VGetDlgItemAs<QPlainTextEdit>(this, STRTEXTDLG_EDIT);
    CString typed;
    // Refused text leaves the dialog open for correction, with the caller's text and the history
    // untouched.
    if (edit && !VTextTakeTyped(edit->toPlainText(), &typed, this)) return;
    if (m_text) *m_text = typed;
    m_history.AddText(typed);
    EndDialog(IDOK);
}

StrAngDlg::StrAngDlg(double* angle, CWnd* parent) : VCadDlgBase(kAngTemplate, parent), m_angle(angle) {}

bool StrAngDlg::Show(double* angle, CWnd* parent)
{
    VSetInstance module(VCadOpsGetInstance());
    StrAngDlg dlg(angle, parent);
    return dlg.DoModal() == IDOK;
}

QWidget* StrAngDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    return item.id == kAngEdit ? new VEdit(parent) : nullptr;
}

BOOL StrAngDlg::OnInitDialog()
{
    VCadDlgBase::OnInitDialog();
    if (auto* e = dynamic_cast<VEdit*>(GetDlgItem(kAngEdit))) {
        e->SetInitAngle(4, -1);
        if (m_angle) e->SetAngle(*m_angle);
        // The OK button is hidden, and a hidden default button never answers Enter: the edit box
        // takes Enter itself, or the typed angle could not be confirmed at all.
        QObject::connect(e, &QLineEdit::returnPressed, this, [this] { OnOK(); });
        e->setFocus();
        e->selectAll();
    }
    PlaceNearCursor(this);
    return FALSE;
}

void StrAngDlg::OnOK()
{
    // The angle is written here and nowhere else, so closing the dialog in another way leaves the
    // caller's value as it was.
    if (auto* e = dynamic_cast<VEdit*>(GetDlgItem(kAngEdit)))
        if (m_angle) *m_angle = e->GetAngle();
    EndDialog(IDOK);
}
