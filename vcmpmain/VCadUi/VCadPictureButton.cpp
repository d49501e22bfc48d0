/*
 * Keeps a guarded pointer to a dialog's button, which turns null when the button is deleted; the
 * methods then leave it alone. SubclassDlgItem must come before SetBitmap, which gives FALSE while
 * unbound. A picture that fails to load clears icon and id together.
 */
#include "VCadPictureButton.h"

#include "VCadButtonTheme.h"
#include "VDialogTemplate.h"
#include "VResource.h"

#include <QAbstractButton>
#include <QPixmap>

BOOL VCadPictureButton::SubclassDlgItem(UINT id, QWidget* dialog)
{
    m_button = qobject_cast<QAbstractButton*>(VGetDlgItem(dialog, static_cast<int>(id)));
    m_bitmapId = 0;
    return m_button ? TRUE : FALSE;
}

BOOL VCadPictureButton::SetBitmap(const CSize& size, UINT bitmapId)
{
    if (!m_button) return FALSE;
    const QImage image = VLoadBitmap(bitmapId);
    if (image.isNull()) {
        m_bitmapId = 0;
        m_button->setIcon(QIcon());
        return FALSE;
    }
    m_bitmapId = bitmapId;
    m_button->setIcon(QIcon(QPixmap::fromImage(image)));
    m_button->setIconSize(QSize(size.cx, size.cy));
    m_button->update();
    return TRUE;
}

void VCadPictureButton::SetXButtonStyle(DWORD style, BOOL redraw)
{
    m_style = style;
    if (m_button && redraw) m_button->update();
}

void VCadPictureButton::SetTheme(VCadButtonTheme* theme)
{
    // The old theme lets go before the new one attaches; null only detaches.
    if (m_theme && m_button) m_theme->Detach(m_button);
    m_theme = theme;
    if (m_theme && m_button) m_theme->Attach(m_button);
}
