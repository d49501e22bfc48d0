#pragma once
// Dialogs built from a table of controls: ids, kinds, texts, positions and sizes in dialog units.
// A dialog unit is a quarter of the dialog font's average character width across and an eighth
// of its character height down, so a table keeps its proportions in any font.

#include "CString.h"
#include "VTypes.h"

#include <functional>

class QDialog;
class QFont;
class QRect;
class QString;
class QSize;
class QWidget;

enum class VDlgKind {
    Static, // a text
    Frame,  // a bare rectangle (border or sunken)
    Edit,   // one line, or several with VDS_MULTILINE
    Button, // a push button
    CheckBox,
    RadioButton, // exclusive within its group (see VDS_GROUP)
    GroupBox,    // a titled frame drawn behind the controls over it
    ComboBox,    // a drop-down list
    ComboEdit,   // a drop-down with an edit
    ListBox,
    ListView, // list or icon mode, or columns with VDS_REPORT
    Custom    // made by the factory the dialog passes to VBuildDialog
};

// Style bits of a control; bits a kind has no use for are ignored.
enum VDlgStyle : DWORD {
    VDS_TABSTOP = 1u << 0,
    VDS_GROUP = 1u << 1, // starts a group: radio buttons are exclusive up to the next group start
    VDS_DISABLED = 1u << 2,
    VDS_HIDDEN = 1u << 3,
    VDS_BORDER = 1u << 4,
    VDS_SUNKEN = 1u << 5,
    VDS_VSCROLL = 1u << 6,
    VDS_HSCROLL = 1u << 7,
    VDS_RIGHT = 1u << 8,    // text aligned right
    VDS_CENTER = 1u << 9,   // text centred
    VDS_DEFAULT = 1u << 10, // the default push button (else the button of id 1 is)
    VDS_AUTOHSCROLL = 1u << 11,
    VDS_MULTILINE = 1u << 12,
    VDS_READONLY = 1u << 13,
    VDS_PASSWORD = 1u << 14,
    VDS_NUMBER = 1u << 15, // digits only
    VDS_3STATE = 1u << 16,
    VDS_LEFTTEXT = 1u << 17, // the text of a check box or radio button before its box
    VDS_SORT = 1u << 18,     // list box kept sorted
    VDS_SINGLESEL = 1u << 19,
    VDS_MULTISEL = 1u << 20,
    VDS_REPORT = 1u << 21,     // list view with columns
    VDS_ICON = 1u << 22,       // list view with icons
    VDS_EDITLABELS = 1u << 23, // list view items edited in place
    VDS_NOCOLUMNHEADER = 1u << 24,
    VDS_RESIZABLE = 1u << 25 // dialog: a sizing frame (else fixed size)
};

constexpr int VDLG_NOID = -1;

// One row of a dialog table. text is Shift-JIS (may be null).
struct VDlgItem {
    int id;
    VDlgKind kind;
    int x, y, cx, cy;
    const char* text;
    DWORD style;
};

// A dialog: client size in dialog units, caption, font (a stored face name and its point size;
// null keeps the widget's font), dialog style bits, and its rows in tab order.
struct VDlgTemplate {
    int cx, cy;
    const char* caption;
    const char* fontName;
    int pointSize;
    DWORD style;
    const VDlgItem* items;
    int count;
};

template <int N> constexpr VDlgTemplate VMakeDlgTemplate(int cx, int cy, const char* caption, const char* fontName,
                                                         int pointSize, DWORD style, const VDlgItem (&items)[N])
{
    return VDlgTemplate{cx, cy, caption, fontName, pointSize, style, items, N};
}

using VDlgFactory = std::function<QWidget*(const VDlgItem& item, QWidget* parent)>;

// Gives dialog the table's font, caption and size and creates its controls as direct children,
// in table order, which is also the tab order. Custom rows are made by factory (a plain widget
// when there is none).
void VBuildDialog(QDialog* dialog, const VDlgTemplate& t, const VDlgFactory& factory = nullptr);

// The outer width a window needs for its title bar to show title whole. A fixed dialog built by
// VBuildDialog keeps at least that width whatever title it is given.
int VCaptionWidth(const QString& title);

// The dialog base units of font in pixels: the average character width and the character height.
QSize VDialogBaseUnits(const QFont& font);
// A rectangle in dialog units of dialog (built by VBuildDialog) in pixels.
QRect VMapDialogRect(const QWidget* dialog, int x, int y, int cx, int cy);

// The control of dialog with id (the first in table order); null when there is none.
QWidget* VGetDlgItem(const QWidget* dialog, int id);
template <typename W> W* VGetDlgItemAs(const QWidget* dialog, int id)
{
    return dynamic_cast<W*>(VGetDlgItem(dialog, id));
}
// The id of a control made by VBuildDialog; VDLG_NOID for any other widget.
int VGetDlgCtrlID(const QWidget* control);
// Gives a window made elsewhere (a view, a pane) a control id that VGetDlgItem finds.
void VSetDlgCtrlID(QWidget* control, int id);

// The text of a control: a label, an edit, a button, a group box's title, a combo box's text.
CString VGetWindowText(const QWidget* control);
void VSetWindowText(QWidget* control, const CString& text);
CString VGetDlgItemText(const QWidget* dialog, int id);
void VSetDlgItemText(QWidget* dialog, int id, const CString& text);
