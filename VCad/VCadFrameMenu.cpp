/*
 * Holds the frame's main menu and its fixed tool bars as constant tables, and supplies the
 * captions and icons that go with commands. The tables carry ids, order and nesting but no
 * behaviour; callers get a pointer and a count and walk the rows themselves. VCadCommandCaption
 * cuts a menu text down to its plain name, and VCadCommandIcon draws a command's picture on first
 * request and hands out the stored one afterwards. That store is the only state here that changes.
 */
#include "VCadFrameMenu.h"

#include "VCadCommandPicture.h"
#include "VCmdIds.h"
#include "VDocMgr.h"

#include "VTextCodec.h"

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QPainter>
#include <QPixmap>

#include <iterator>
#include <map>
#include <string>
#include <utility>

namespace {

// Each row gives its depth, its id and, for a popup, its caption. The nesting comes from depth and
// order alone: a row with id 0 opens a popup, and the rows after it that lie deeper belong to it
// until the depth falls back. So "外部データ" at 1 holds "取り込み" at 2, which holds the import commands
// at 3, and "保存" at 2 closes that list and starts the next. Moving a row or changing its depth
// therefore moves it to another popup. Command rows have no caption here, while a row with id 0
// needs one.
constexpr VCadMenuRow kMenu128[] = {
    {0, 0, "ファイル(&F)"},
    {1, VCMD_FILE_NEW},
    {1, VCMD_FILE_OPEN},
    {1, VCMD_FILE_SAVE},
    {1, VCMD_FILE_SAVE_AS},
    {1, VCADMENU_SEP},
    {1, 0, "外部データ(&D)"},
    {2, 0, "取り込み"},
    {3, VCMD_FILE_SIMA_IMPORT},
    {3, VCMD_FILE_DXF_IMPORT},
    {3, VCMD_FILE_POINTS_IMPORT},
    {3, VCMD_FILE_IMAGE_IMPORT},
    {3, VCMD_FILE_GEOTIFF_IMPORT},
    {3, VCMD_FILE_IMAGE_TRACKING},
    {3, VCMD_FILE_IMAGE_ALIGN},
    {3, VCMD_FILE_AREA_INFO_IMPORT},
    {3, VCMD_FILE_POINTCLOUD_IMAGE},
    {2, 0, "保存"},
    {3, VCMD_FILE_SIMA_SAVE},
    {3, VCMD_FILE_SIMA_SAVE_CHOSEN},
    {3, VCMD_FILE_DXF_SAVE},
    {3, VCMD_FILE_IMAGE_SAVE},
    {2, 0, "転送"},
    {3, VCMD_FILE_HTML},
    {1, VCADMENU_SEP},
    {1, VCMD_FILE_PRINT},
    {1, VCADMENU_SEP},
    {1, VCADMENU_RECENT},
    {1, VCADMENU_SEP},
    {1, VCMD_APP_EXIT},
    {0, 0, "編集(&E)"},
    {1, VCMD_EDIT_UNDO},
    {1, VCMD_EDIT_REDO},
    {1, VCADMENU_SEP},
    {1, VCMD_EDIT_CUT},
    {1, VCMD_EDIT_COPY},
    {1, VCMD_EDIT_PASTE},
    {1, VCMD_EDIT_CLEAR},
    {1, VCADMENU_SEP},
    {1, VCMD_ROW_DELETE},
    {1, VCMD_ROW_INSERT},
    {1, VCADMENU_SEP},
    {1, VCMD_EDIT_DESELECT},
    {1, VCMD_EDIT_SEARCH_POLY},
    {1, 0, "検索対象"},
    {2, VCMD_SEARCH_ALL},
    {2, VCMD_SEARCH_LINES},
    {2, VCMD_SEARCH_TEXTS},
    {2, VCMD_SEARCH_IMAGES},
    {1, VCADMENU_SEP},
    {1, VCMD_CLICK_DELETE},
    {1, VCMD_CLICK_MOVE},
    {1, VCMD_CLICK_COPY},
    {1, VCADMENU_SEP},
    {1, VCMD_EDIT_GROUP},
    {1, VCMD_EDIT_UNGROUP},
    {1, VCADMENU_SEP},
    {1, VCMD_LOCK_SHIFT},
    {1, VCMD_LOCK_CONTROL},
    {1, VCMD_LOCK_INSERT},
    {1, VCMD_ROW_MENU},
    {0, 0, "表示(&V)"},
    {1, VCMD_VIEW_REDRAW},
    {1, VCMD_VIEW_WHOLE},
    {1, VCMD_VIEW_FRAME},
    {1, VCMD_VIEW_ZOOM_IN},
    {1, VCMD_VIEW_ZOOM_OUT},
    {1, VCMD_VIEW_PREV},
    {1, VCMD_VIEW_NEXT},
    {1, VCMD_VIEW_PAPER},
    {1, VCMD_VIEW_LEFT},
    {1, VCMD_VIEW_UP},
    {1, VCMD_VIEW_RIGHT},
    {1, VCMD_VIEW_DOWN},
    {1, VCMD_VIEW_POINTING},
    {1, VCADMENU_SEP},
    {1, 0, "パネル"},
    {2, VDOCMGR_PANEL_CALCCMD},
    {2, VDOCMGR_PANEL_GENCMD},
    {2, VDOCMGR_PANEL_USERCMD},
    {2, VDOCMGR_PANEL_CALCWORK},
    {2, VDOCMGR_PANEL_CALCVIEW},
    {2, VDOCMGR_PANEL_OVERVIEW},
    {2, VDOCMGR_PANEL_LOUPE},
    {2, VCADMENU_SEP},
    {2, VDOCMGR_PANEL_LAYER},
    {2, VDOCMGR_PANEL_PEN},
    {2, VDOCMGR_PANEL_COLOUR},
    {2, VDOCMGR_PANEL_FACE},
    {2, VDOCMGR_PANEL_FACE2},
    {2, VDOCMGR_PANEL_HATCH},
    {2, VDOCMGR_PANEL_GRADIENT},
    {2, VDOCMGR_PANEL_ORDER},
    {2, VDOCMGR_PANEL_LINESTYLE},
    {2, VDOCMGR_PANEL_FONT},
    {2, VDOCMGR_PANEL_TEXT},
    {2, VDOCMGR_PANEL_START_ARROW},
    {2, VDOCMGR_PANEL_END_ARROW},
    {2, VCADMENU_SEP},
    {2, VDOCMGR_PANEL_CMD1},
    {2, VDOCMGR_PANEL_CMD2},
    {2, VDOCMGR_PANEL_CMD3},
    {2, VDOCMGR_PANEL_CMD4},
    {1, VCMD_POINT_TABLE},
    {1, VCADMENU_SEP},
    {1, VCMD_LAYOUT_RESET},
    {1, VCMD_CUSTOMIZE},
    {0, 0, "ツール(&T)"},
    {1, VCMD_TOOL_MAP_CHECK},
    {1, VCMD_TOOL_KML},
    {1, VCADMENU_SEP},
    {1, VCMD_TOOL_3D_VIEWER},
    {1, VCADMENU_SEP},
    {1, VCMD_TOOL_ARC_TRIANGLE},
    {1, VCMD_TOOL_TRIANGLE},
    {0, 0, "設定(&S)"},
    {1, VCMD_SET_DISPLAY},
    {1, VCMD_SET_ENVIRONMENT},
    {1, VCMD_SET_ROUNDING},
    {1, VCMD_SET_DATUM},
    {1, VCADMENU_SEP},
    {1, VCMD_SET_FIGURES},
    {1, VCMD_SET_WORK_FIGURES},
    {1, VCMD_SET_REPORTS},
    {1, VCMD_SET_ATTRIBUTES},
    {1, VCADMENU_SEP},
    {1, VCMD_NAME_INCREMENT},
    {1, VCMD_NAME_DECREMENT},
    {1, VCMD_UPPER_DIGITS},
    {1, VCADMENU_SEP},
    {1, VCMD_SET_USER_COMMANDS},
    {0, 0, "ヘルプ(&H)"},
    {1, VCMD_HELP_FINDER},
    {1, VCMD_APP_ABOUT},
};

// The attribute bars hold the attribute controls, and the command bars the group popups of the
// command lists; both are filled elsewhere.
constexpr VCadToolBarRow kToolBarRows[] = {
    {VCADBAR_STANDARD, VCMD_FILE_NEW},
    {VCADBAR_STANDARD, VCMD_FILE_OPEN},
    {VCADBAR_STANDARD, VCMD_FILE_SAVE},
    {VCADBAR_STANDARD, VCADMENU_SEP},
    {VCADBAR_STANDARD, VCMD_FILE_PRINT},
    {VCADBAR_STANDARD, VCADMENU_SEP},
    {VCADBAR_STANDARD, VCMD_EDIT_CUT},
    {VCADBAR_STANDARD, VCMD_EDIT_COPY},
    {VCADBAR_STANDARD, VCMD_EDIT_PASTE},
    {VCADBAR_STANDARD, VCMD_EDIT_CLEAR},
    {VCADBAR_STANDARD, VCADMENU_SEP},
    {VCADBAR_STANDARD, VCMD_EDIT_UNDO},
    {VCADBAR_STANDARD, VCMD_EDIT_REDO},
    {VCADBAR_STANDARD, VCADMENU_SEP},
    {VCADBAR_STANDARD, VCMD_HELP_FINDER},
    {VCADBAR_VIEW, VCMD_VIEW_REDRAW},
    {VCADBAR_VIEW, VCMD_VIEW_WHOLE},
    {VCADBAR_VIEW, VCMD_VIEW_FRAME},
    {VCADBAR_VIEW, VCMD_VIEW_ZOOM_IN},
    {VCADBAR_VIEW, VCMD_VIEW_ZOOM_OUT},
    {VCADBAR_VIEW, VCMD_VIEW_PREV},
    {VCADBAR_VIEW, VCMD_VIEW_NEXT},
    {VCADBAR_VIEW, VCMD_VIEW_PAPER},
    {VCADBAR_VIEW, VCADMENU_SEP},
    {VCADBAR_VIEW, VCMD_VIEW_LEFT},
    {VCADBAR_VIEW, VCMD_VIEW_UP},
    {VCADBAR_VIEW, VCMD_VIEW_RIGHT},
    {VCADBAR_VIEW, VCMD_VIEW_DOWN},
    {VCADBAR_VIEW, VCADMENU_SEP},
    {VCADBAR_VIEW, VCMD_VIEW_POINTING},
    {VCADBAR_SNAP, VCMD_SNAP_FREE},
    {VCADBAR_SNAP, VCMD_SNAP_END},
    {VCADBAR_SNAP, VCMD_SNAP_CROSS},
    {VCADBAR_SNAP, VCMD_SNAP_MID},
    {VCADBAR_SNAP, VCMD_SNAP_ON},
    {VCADBAR_SNAP, VCMD_SNAP_PERP},
    {VCADBAR_SNAP, VCMD_SNAP_TANGENT},
    {VCADBAR_SNAP, VCMD_SNAP_CENTRE},
    {VCADBAR_SNAP, VCMD_SNAP_DIVIDE},
    {VCADBAR_SNAP, VCMD_SNAP_GRID},
    {VCADBAR_SNAP, VCMD_SNAP_POINT},
    {VCADBAR_SNAP, VCMD_SNAP_BASE},
    {VCADBAR_SNAP, VCMD_SNAP_RASTER},
    {VCADBAR_PROCESS, VCMD_CLICK_DELETE},
    {VCADBAR_PROCESS, VCMD_CLICK_MOVE},
    {VCADBAR_PROCESS, VCMD_CLICK_COPY},
    {VCADBAR_PROCESS, VCMD_EDIT_DESELECT},
    {VCADBAR_PROCESS, VCADMENU_SEP},
    {VCADBAR_PROCESS, VCMD_EDIT_SEARCH_POLY},
    {VCADBAR_PROCESS, VCADMENU_SEP},
    {VCADBAR_PROCESS, VCMD_EDIT_GROUP},
    {VCADBAR_PROCESS, VCMD_EDIT_UNGROUP},
    {VCADBAR_PROCESS, VCADMENU_SEP},
    {VCADBAR_PROCESS, VCMD_LOCK_SHIFT},
    {VCADBAR_PROCESS, VCMD_LOCK_CONTROL},
    {VCADBAR_PROCESS, VCMD_LOCK_INSERT},
    {VCADBAR_CALC_SETTINGS, VCMD_NAME_INCREMENT},
    {VCADBAR_CALC_SETTINGS, VCMD_NAME_DECREMENT},
    {VCADBAR_CALC_SETTINGS, VCMD_UPPER_DIGITS},
    {VCADBAR_CALC_SETTINGS, VCADMENU_SEP},
    {VCADBAR_CALC_SETTINGS, VCMD_POINT_TABLE},
    {VCADBAR_CALC_SETTINGS, VCADMENU_SEP},
    {VCADBAR_CALC_SETTINGS, VCMD_TOOL_ARC_TRIANGLE},
    {VCADBAR_CALC_SETTINGS, VCMD_TOOL_TRIANGLE},
    {VCADBAR_CALC_SETTINGS, VCADMENU_SEP},
    {VCADBAR_CALC_SETTINGS, VCMD_TOOL_3D_VIEWER},
};

} // namespace

// The count is taken from the table itself, so a new row needs no other change here. count is
// written without a check and must not be null.
const VCadMenuRow* VCadMenu128(int* count)
{
    *count = static_cast<int>(std::size(kMenu128));
    // The table lives as long as the process, so the pointer may be kept and must not be freed.
    return kMenu128;
}

// Each row names its own bar, separators included, and the rows of one bar stand together in the
// order of its buttons. A command may also stand in the menu table, as VCMD_FILE_NEW does, but the
// snap commands are found only here.
const VCadToolBarRow* VCadToolBarCommands(int* count)
{
    *count = static_cast<int>(std::size(kToolBarRows));
    return kToolBarRows;
}

// Removes the shortcut part and the bracketed access key from a menu text, so that "ファイル(&F)"
// becomes "ファイル". An access key written without brackets, as in "&Open", is left as it is.
CString VCadCommandCaption(const CString& text)
{
    CString caption = text;
    const int tab = caption.Find('\t');
    // The tab and all that follows go first, so the search for the access key looks only at the
    // name.
    if (tab >= 0) caption = caption.Left(tab);
    const int mark = caption.Find("(&");
    // The closing bracket must stand exactly three places after the opening one, which allows a
    // single key character. In "Open(&O)..." the mark is 4 and the bracket is at 7, so Left(4) and
    // Mid(8) give "Open...". With "(&AB)" or no closing bracket at all, the text stays whole.
    if (mark >= 0 && caption.Find(')', mark) == mark + 3) caption = caption.Left(mark) + caption.Mid(mark + 4);
    return caption;
}

// The caption is part of the key because the picture is drawn from it too: one id with two
// captions gives two icons. The map has no lock and QPixmap belongs to the GUI thread, so call
// this from there only.
QIcon VCadCommandIcon(UINT id, const CString& caption)
{
    // A command shows in the menu, its group's flyout and a task panel alike, and every frame of
    // the process draws the same pictures: each is drawn once. They go with the application,
    // before the pixmaps' own platform does.
    static std::map<std::pair<UINT, std::string>, QIcon> drawn;
    // Has to come before the lookup below, which adds an entry and so ends the empty state. That
    // way the connection is made with the first icon and not again for each later one; once the
    // map has been cleared, the next icon connects anew.
    if (drawn.empty() && QCoreApplication::instance())
        QObject::connect(QCoreApplication::instance(), &QObject::destroyed, [] { drawn.clear(); });
    // The lookup adds a null icon for a new key, and the reference lets the drawing below fill
    // that entry in place.
    QIcon& icon = drawn[{id, std::string(caption.GetString())}];
    // A null icon means not drawn yet. It gets the picture drawn separately at each of the three
    // sizes, so a menu or panel asking for one of them need not have another scaled down. If no
    // picture comes out, the icon stays null and the next request tries again.
    if (icon.isNull())
        for (int size : {16, 24, 32}) icon.addPixmap(QPixmap::fromImage(VCadCommandPicture(id, caption, size)));
    // The caller gets a copy that shares its data with the stored icon, so it stays valid after
    // the map is cleared.
    return icon;
}
