#pragma once
// A pop-up menu as the system's code builds it: command items and separators appended in order,
// then tracked at a screen point until the user picks an item or dismisses the menu.

#include "CString.h"
#include "VTypes.h"

#include <memory>

class CWnd;
class QMenu;

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_SEPARATOR = 0x0800;

constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_NONOTIFY = 0x0080;
constexpr UINT TPM_RETURNCMD = 0x0100;

class CMenu {
public:
    CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;
    ~CMenu();

    BOOL CreatePopupMenu();
    // A separator ignores id and text. Text is CP932; "&" marks the access key.
    BOOL AppendMenu(UINT flags, UINT_PTR id = 0, const char* text = nullptr);
    int GetMenuItemCount() const;
    // The command id of the item at pos: 0 for a separator, UINT(-1) out of range.
    UINT GetMenuItemID(int pos) const;
    // The text of the item at pos; empty for a separator or out of range.
    CString GetMenuString(int pos) const;

    // Shows the menu with its top-left corner at the screen point (x, y), owned by owner's window.
    // With TPM_RETURNCMD the chosen item's id, 0 when the menu was dismissed; otherwise 1 when an
    // item was chosen.
    int TrackPopupMenu(UINT flags, int x, int y, CWnd* owner);

    // The Qt menu behind this one (null before CreatePopupMenu).
    QMenu* GetQMenu() const;

private:
    std::unique_ptr<QMenu> m_menu;
};
