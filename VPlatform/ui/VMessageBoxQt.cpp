// Qt's message box behind VMessageBox, installed when the UI half of the platform loads.

#include "CWnd.h"
#include "VDialogTemplate.h"
#include "VMessageBox.h"
#include "VTextCodec.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>

namespace {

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

QMessageBox::StandardButton ButtonOf(int id)
{
    switch (id) {
    case IDCANCEL: return QMessageBox::Cancel;
    case IDABORT: return QMessageBox::Abort;
    case IDRETRY: return QMessageBox::Retry;
    case IDIGNORE: return QMessageBox::Ignore;
    case IDYES: return QMessageBox::Yes;
    case IDNO: return QMessageBox::No;
    default: return QMessageBox::Ok;
    }
}

int ShowMessageBox(const VMessageBoxRequest& r)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return VMessageBoxDefaultAnswer(r.type);
    QWidget* owner = r.parent ? r.parent->GetWidget() : QApplication::activeWindow();
    QMessageBox box(IconOf(r.type), VToQString(r.caption), VToQString(r.text), QMessageBox::NoButton, owner);
    int ids[3] = {};
    const int count = VMessageBoxButtons(r.type, ids);
    QPushButton* made[3] = {};
    for (int i = 0; i < count; ++i) made[i] = box.addButton(ButtonOf(ids[i]));
    const int def = VMessageBoxDefaultAnswer(r.type);
    for (int i = 0; i < count; ++i)
        if (ids[i] == def) box.setDefaultButton(made[i]);
    // A short text makes a box too narrow for its caption, which the window manager then cuts
    // to a few dots: a strut across the box keeps room for the caption whole.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const QMargins m = grid->contentsMargins();
        const int strut = VCaptionWidth(box.windowTitle()) - m.left() - m.right();
        grid->addItem(new QSpacerItem(strut, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    box.exec();
    for (int i = 0; i < count; ++i) {
        if (box.clickedButton() == made[i]) return ids[i];
    }
    // Closed without a button: the box's cancel answer, or its only button.
    for (int i = 0; i < count; ++i) {
        if (ids[i] == IDCANCEL) return IDCANCEL;
    }
    return ids[count - 1];
}

[[maybe_unused]] const bool kInstalled = (VSetMessageBoxUi(ShowMessageBox), true);

} // namespace
