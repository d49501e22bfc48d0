#include "VMessageBox.h"
#include "CWnd.h"
#include "VTextCodec.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

VMessageBoxHandler& Handler()
{
    static VMessageBoxHandler handler;
    return handler;
}

QMessageBox::Icon IconOf(UINT type)
{
    switch (type & 0xF0) {
    case MB_ICONSTOP: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

struct ButtonSet {
    QMessageBox::StandardButton buttons[3];
    int ids[3];
    int count;
};

ButtonSet ButtonsOf(UINT type)
{
    switch (type & 0x0F) {
    case MB_OKCANCEL: return {{QMessageBox::Ok, QMessageBox::Cancel}, {IDOK, IDCANCEL}, 2};
    case MB_ABORTRETRYIGNORE:
        return {{QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore}, {IDABORT, IDRETRY, IDIGNORE}, 3};
    case MB_YESNOCANCEL:
        return {{QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}, {IDYES, IDNO, IDCANCEL}, 3};
    case MB_YESNO: return {{QMessageBox::Yes, QMessageBox::No}, {IDYES, IDNO}, 2};
    case MB_RETRYCANCEL: return {{QMessageBox::Retry, QMessageBox::Cancel}, {IDRETRY, IDCANCEL}, 2};
    default: return {{QMessageBox::Ok}, {IDOK}, 1};
    }
}

int DefaultIndex(UINT type, int count)
{
    const int i = static_cast<int>((type & 0xF00) >> 8);
    return i < count ? i : 0;
}

} // namespace

VMessageBoxHandler VSetMessageBoxHandler(VMessageBoxHandler handler)
{
    VMessageBoxHandler old = std::move(Handler());
    Handler() = std::move(handler);
    return old;
}

int VMessageBoxDefaultAnswer(UINT type)
{
    const ButtonSet set = ButtonsOf(type);
    return set.ids[DefaultIndex(type, set.count)];
}

int VMessageBox(CWnd* parent, const CString& text, const CString& caption, UINT type)
{
    if (Handler()) {
        VMessageBoxRequest req;
        req.parent = parent;
        req.text = text;
        req.caption = caption;
        req.type = type;
        return Handler()(req);
    }
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return VMessageBoxDefaultAnswer(type);
    QWidget* owner = parent ? parent->GetWidget() : QApplication::activeWindow();
    QMessageBox box(IconOf(type), VToQString(caption), VToQString(text), QMessageBox::NoButton, owner);
    const ButtonSet set = ButtonsOf(type);
    QPushButton* made[3] = {};
    for (int i = 0; i < set.count; ++i) made[i] = box.addButton(set.buttons[i]);
    box.setDefaultButton(made[DefaultIndex(type, set.count)]);
    box.exec();
    for (int i = 0; i < set.count; ++i) {
        if (box.clickedButton() == made[i]) return set.ids[i];
    }
    // Closed without a button: the box's cancel answer, or its only button.
    for (int i = 0; i < set.count; ++i) {
        if (set.ids[i] == IDCANCEL) return IDCANCEL;
    }
    return set.ids[set.count - 1];
}

int AfxMessageBox(const CString& text, UINT type)
{
    CString caption = VFromQString(QCoreApplication::applicationName());
    if (caption.IsEmpty()) caption = "AlvaneCAD";
    return VMessageBox(nullptr, text, caption, type);
}
