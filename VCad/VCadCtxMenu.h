#pragma once
// Popup menus that hand back the chosen command id, and the element context menu of the drawing
// view built from its selection. A menu is a plain list of items so that tests can read what it
// offers and answer it without a screen.

#include "CPoint.h"
#include "CString.h"
#include "VTypes.h"

#include <functional>
#include <vector>

class CMainFrame;
class CVCadView;
class QWidget;
class VGdbRec;

// One item: a command (id not 0), a separator (id 0, no submenu) or a submenu (items not empty).
struct VCadPopupItem {
    UINT id = 0;
    CString text;
    std::vector<VCadPopupItem> items;
    // Greyed when its command cannot run now.
    bool enabled = true;

    bool IsSeparator() const { return id == 0 && items.empty(); }
};
using VCadPopup = std::vector<VCadPopupItem>;

// Answers every popup instead of the screen (null restores the real menus); gives the previous one.
using VCadPopupHandler = std::function<UINT(const VCadPopup& menu, const CPoint& screen)>;
VCadPopupHandler VCadSetPopupHandler(VCadPopupHandler handler);

// Shows the menu at a screen point and waits; the chosen id, 0 when dismissed.
UINT VCadTrackPopupMenu(const VCadPopup& menu, const CPoint& screen, QWidget* owner);

// The element context menu for the view's selection and the clipboard.
VCadPopup VCadBuildCtxMenu(CVCadView* view);
// Greys the items whose commands the frame cannot run now; 1 when any item stays enabled.
int VCadEnableCtxMenu(VCadPopup* menu, CMainFrame* frame);
// Opens it at the cursor and sends the chosen id to the frame; nothing without a frame.
void VCadShowCtxMenu(CVCadView* view);

// Record tests of the menu (null records are none of them).
int VCadIsTextRec(const VGdbRec* rec);
int VCadIsImageRec(const VGdbRec* rec);
int VCadIsPolylineRec(const VGdbRec* rec);
// A record that belongs to at least one group (a pack of type 333).
int VCadIsGroupedRec(const VGdbRec* rec);
