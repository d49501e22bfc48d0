#pragma once
// A push button of a dialog template shown with a picture: bound to its control by id, it takes
// its picture from the resources of the current resource module and keeps an extended style.

#include "CSize.h"
#include "VTypes.h"

#include <QAbstractButton>
#include <QPointer>

class QWidget;
class VCadButtonTheme;

class VCadPictureButton {
public:
    VCadPictureButton() = default;
    VCadPictureButton(const VCadPictureButton&) = delete;
    VCadPictureButton& operator=(const VCadPictureButton&) = delete;
    ~VCadPictureButton() = default;

    // Binds the button control id of dialog; FALSE when there is no such button.
    BOOL SubclassDlgItem(UINT id, QWidget* dialog);
    QAbstractButton* GetButton() const { return m_button; }
    BOOL IsBound() const { return m_button ? TRUE : FALSE; }

    // Shows picture bitmapId at size; FALSE, and no picture, when no module has it.
    BOOL SetBitmap(const CSize& size, UINT bitmapId);
    BOOL HasBitmap() const { return m_bitmapId != 0; }
    UINT GetBitmapId() const { return m_bitmapId; }

    void SetXButtonStyle(DWORD style, BOOL redraw = TRUE);
    DWORD GetXButtonStyle() const { return m_style; }

    // Paints the button through theme (null gives it back its own look).
    void SetTheme(VCadButtonTheme* theme);

private:
    QPointer<QAbstractButton> m_button;
    UINT m_bitmapId = 0;
    DWORD m_style = 0;
    VCadButtonTheme* m_theme = nullptr;
};
