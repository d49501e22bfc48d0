/*
 * Runs dialogs built from templates on top of QDialog, with the call order of a classic Windows
 * dialog. Create builds the controls, connects their buttons to OnCommand and calls OnInitDialog,
 * which fills the controls; OK reads them back through UpdateData and closes only if that
 * succeeds. DestroyWindow hides the dialog but keeps its controls. While the dialog is created, an
 * application-wide event filter turns its key and wheel events into MSG records and offers them to
 * PreTranslateMessage before the target widget sees them.
 */
#include "VCadDialog.h"

#include "VMessageBox.h"
#include "VResource.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QPointer>
#include <QWheelEvent>

V_IMPLEMENT_DYNAMIC(VCadDialog, CObject)

struct VCadDialog::Data {
    UINT templateId = 0;
    // When set, this template is used and templateId is not looked up.
    const VDlgTemplate* direct = nullptr;
    bool created = false;
    bool destroyed = false;
    bool filtering = false;
    // True while ForwardMouseWheel sends its copy, so that the filter lets the copy through.
    bool forwarding = false;
    // The event now in PreTranslateMessage, null at other times. It also keeps the filter from
    // being entered a second time.
    QEvent* current = nullptr;
};

namespace {

QWidget* ParentWidget(CWnd* parent) { return parent ? parent->GetWidget() : nullptr; }

} // namespace

VCadDialog::VCadDialog(UINT templateId, CWnd* parent) : QDialog(ParentWidget(parent)), CWnd(this), m_d(new Data)
{
    m_d->templateId = templateId;
}

VCadDialog::VCadDialog(const VDlgTemplate& t, CWnd* parent) : QDialog(ParentWidget(parent)), CWnd(this), m_d(new Data)
{
    // Only the address is kept and Build reads it later, so the template must outlive the last
    // Create or DoModal.
    m_d->direct = &t;
}

VCadDialog::~VCadDialog()
{
    if (m_d->filtering) qApp->removeEventFilter(this);
}

UINT VCadDialog::GetTemplateId() const { return m_d->templateId; }

BOOL VCadDialog::IsCreated() const { return m_d->created && !m_d->destroyed; }

void VCadDialog::Build()
{
    // A fresh window each time, as a dialog is made anew from its template.
    if (m_d->created) {
        // Deleting a child changes the live list, so the loop runs over a copy.
        const QObjectList old = children();
        for (QObject* child : old)
            if (child->isWidgetType() || qobject_cast<QButtonGroup*>(child)) delete child;
    }
    const VDlgTemplate* t = m_d->direct ? m_d->direct : VFindDlgTemplate(m_d->templateId);
    VBuildDialog(this, *t, [this](const VDlgItem& item, QWidget* parent) { return CreateCustomControl(item, parent); });
    ConnectButtons();
}

void VCadDialog::ConnectButtons()
{
    // Looks at direct children only; a button nested in another widget is not connected here.
    // Buttons without an id are left out because OnCommand could not tell them apart.
    for (QObject* child : children()) {
        auto* button = qobject_cast<QAbstractButton*>(child);
        if (!button) continue;
        const int id = VGetDlgCtrlID(button);
        if (id == VDLG_NOID) continue;
        connect(button, &QAbstractButton::clicked, this, [this, id]() { OnCommand(static_cast<UINT>(id)); });
    }
}

BOOL VCadDialog::Create()
{
    if (IsCreated()) return TRUE;
    // An unknown template id is refused before anything has been built or changed.
    if (!m_d->direct && !VFindDlgTemplate(m_d->templateId)) return FALSE;
    Build();
    // Set before OnInitDialog, so that IsCreated already holds when derived classes fill their
    // controls.
    m_d->created = true;
    m_d->destroyed = false;
    if (!m_d->filtering) {
        qApp->installEventFilter(this);
        m_d->filtering = true;
    }
    setResult(0);
    OnInitDialog();
    return TRUE;
}

// Gives -1 when the template cannot be found, otherwise the value passed to EndDialog.
int VCadDialog::DoModal()
{
    if (IsCreated()) DestroyWindow();
    m_d->created = false;
    if (!Create()) return -1;
    const int result = exec();
    DestroyWindow();
    return result;
}

BOOL VCadDialog::DestroyWindow()
{
    if (!IsCreated()) return FALSE;
    // Runs before the flag is set, so an override still finds the dialog created. A second
    // DestroyWindow returns FALSE without calling it again.
    OnDestroy();
    m_d->destroyed = true;
    hide();
    return TRUE;
}

void VCadDialog::EndDialog(int result) { done(result); }

// TRUE moves data from the controls to the members, FALSE the other way. The result is FALSE when
// DoDataExchange marked the exchange as failed.
BOOL VCadDialog::UpdateData(BOOL saveAndValidate)
{
    CDataExchange dx;
    dx.m_bSaveAndValidate = saveAndValidate;
    dx.m_pDlgWnd = this;
    DoDataExchange(&dx);
    return dx.m_bFail ? FALSE : TRUE;
}

QWidget* VCadDialog::GetDlgItem(int id) const { return VGetDlgItem(this, id); }

QAbstractButton* VCadDialog::GetDlgButton(int id) const { return dynamic_cast<QAbstractButton*>(GetDlgItem(id)); }

bool VCadDialog::IsButtonChecked(int id) const
{
    const QAbstractButton* b = GetDlgButton(id);
    return b && b->isChecked();
}

void VCadDialog::SetButtonChecked(int id, bool on)
{
    if (QAbstractButton* b = GetDlgButton(id)) b->setChecked(on);
}

bool VCadDialog::IsOkFocused() const
{
    const QWidget* ok = GetDlgItem(IDOK);
    return ok && focusWidget() == ok;
}

void VCadDialog::DoDataExchange(CDataExchange*) {}

BOOL VCadDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void VCadDialog::OnDestroy() {}

void VCadDialog::OnOK()
{
    // A failed exchange leaves the dialog open.
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void VCadDialog::OnCancel() { EndDialog(IDCANCEL); }

// Receives each connected button click. FALSE means the id was not handled, which an override can
// use to tell its own ids from OK and Cancel.
BOOL VCadDialog::OnCommand(UINT id)
{
    if (id == static_cast<UINT>(IDOK)) {
        OnOK();
        return TRUE;
    }
    if (id == static_cast<UINT>(IDCANCEL)) {
        OnCancel();
        return TRUE;
    }
    return FALSE;
}

QWidget* VCadDialog::CreateCustomControl(const VDlgItem&, QWidget*) { return nullptr; }

// Qt calls this for Escape and the close box, so both pass through an overridden OnCancel.
// EndDialog uses done() and not reject(), which would lead back here.
void VCadDialog::reject() { OnCancel(); }

void VCadDialog::accept() { OnOK(); }

QEvent* VCadDialog::GetCurrentEvent() const { return m_d->current; }

BOOL VCadDialog::PreTranslateMessage(MSG*) { return FALSE; }

// Sends the wheel event to the widget under the cursor when another widget received it. It works
// only during PreTranslateMessage, while the current event is set, and returns TRUE once the copy
// has been sent.
BOOL VCadDialog::ForwardMouseWheel(MSG* msg)
{
    auto* wheel = dynamic_cast<QWheelEvent*>(m_d->current);
    if (!wheel || msg->message != WM_MOUSEWHEEL || !msg->hwnd) return FALSE;
    const QPoint global = wheel->globalPosition().toPoint();
    QWidget* target = QApplication::widgetAt(global);
    // The window under the cursor gets it anyway when it is the receiver or passed it up.
    if (!target || target == msg->hwnd || msg->hwnd->isAncestorOf(target)) return FALSE;
    // The local position is recalculated for the new target; the global one stays the same.
    QWheelEvent copy(target->mapFromGlobal(wheel->globalPosition()), wheel->globalPosition(), wheel->pixelDelta(),
                     wheel->angleDelta(), wheel->buttons(), wheel->modifiers(), wheel->phase(), wheel->inverted(),
                     wheel->source(), wheel->pointingDevice());
    m_d->forwarding = true;
    // The receiver may delete this dialog, in which case m_d must not be touched afterwards.
    QPointer<VCadDialog> alive(this);
    QApplication::sendEvent(target, &copy);
    if (alive) m_d->forwarding = false;
    return TRUE;
}

bool VCadDialog::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::Wheel) return false;
    if (!watched->isWidgetType() || m_d->forwarding || m_d->current || !IsCreated()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    // The filter sees events of the whole application, so those of other windows are passed on
    // here.
    if (widget->window() != this) return false;

    MSG msg;
    msg.hwnd = widget;
    if (type == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const QPoint global = wheel->globalPosition().toPoint();
        // A purely horizontal turn has no y part and is reported by its x part.
        const int delta = wheel->angleDelta().y() ? wheel->angleDelta().y() : wheel->angleDelta().x();
        msg.message = WM_MOUSEWHEEL;
        // The delta goes into the high word as 16 bits: -120 becomes 0xFF88, so readers must take
        // it as signed. The low word holds the button and modifier flags.
        msg.wParam = (static_cast<WPARAM>(static_cast<WORD>(delta)) << 16) |
                     VMouseKeyFlags(static_cast<int>(wheel->buttons()), static_cast<int>(wheel->modifiers()));
        // Screen coordinates, with y in the high word and x in the low one.
        msg.lParam = static_cast<LPARAM>((static_cast<DWORD>(static_cast<WORD>(global.y())) << 16) |
                                         static_cast<WORD>(global.x()));
    } else {
        // A key passed up from the focused control has been seen already.
        QWidget* focus = QApplication::focusWidget();
        if (focus && focus != widget && widget->isAncestorOf(focus)) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        msg.message = type == QEvent::KeyPress ? WM_KEYDOWN : WM_KEYUP;
        msg.wParam = VVirtualKeyFromQt(key);
        msg.lParam = static_cast<LPARAM>(VKeyFlagsFromQt(key));
    }
    // A handler may close and delete the dialog, so the pointer is tested before the current event
    // is cleared.
    QPointer<VCadDialog> alive(this);
    m_d->current = event;
    const BOOL taken = PreTranslateMessage(&msg);
    if (alive) m_d->current = nullptr;
    // True ends the event here, so the widget never receives a key or wheel turn that
    // PreTranslateMessage took.
    return taken != FALSE;
}
