/*
 * Maps every command id of the frame to the code that runs it and the rule that greys or checks
 * its menu item or button. VCadRunAction and VCadUpdateAction resolve an id in the same order:
 * first a command already running in the view, if the record's flags let it take the id, then the
 * id's own record in kActions, then the id range in kFamilies. What they find is called with one
 * VCadActionCall holding the id, the record and the frame. The record is null for an id known by
 * its range alone, so code shared with a family must not rely on it. The tables are constant, and
 * the state the rules read lives in the frame, its document and its view.
 */
#include "VCadActions.h"
#include "VCmdIds.h"

#include "CCmdUI.h"
#include "MainFrm.h"
#include "MainFrmAttr.h"
#include "VCad3DLaunch.h"
#include "VCadApp.h"
#include "VCadDoc.h"
#include "VCadEdit.h"
#include "VCadExchange.h"
#include "VCadPage.h"
#include "VCadSrch.h"
#include "VCadView.h"
#include "VCanvasEvent.h"
#include "VGdbAttr.h"

#include <QDockWidget>

#include <algorithm>
#include <iterator>

namespace {

// The keys the latch commands hold down, by their virtual-key numbers.
constexpr int kVkShift = 16;
constexpr int kVkControl = 17;
constexpr int kVkInsert = 45;

// Both ends belong to the range, so a family whose first and last are equal still covers one id.
bool InRange(UINT id, UINT first, UINT last) { return id >= first && id <= last; }

// Null when there is no frame or no active view. The rules below lean on this to grey a command
// instead of failing.
CVCadView* View(const VCadActionCall& c) { return c.frame ? c.frame->GetActiveView() : nullptr; }
// False without a view as well as during a running command, so a caller needs no view test of its
// own.
bool Idle(const VCadActionCall& c) { return View(c) && !View(c)->IsCmdBusy(); }

// ---------------------------------------------------------------- the frame's own handlers

void FileNew(const VCadActionCall& c) { c.frame->OnFileNew(); }
// Like its neighbours, it uses c.frame untested. VCadRunAction returns before any handler when the
// frame is null, and a new caller of a record's run has to keep to that.
void FileOpen(const VCadActionCall& c) { c.frame->OnFileOpen(); }
void FileSave(const VCadActionCall& c) { c.frame->OnFileSave(); }
void FileSaveAs(const VCadActionCall& c) { c.frame->OnFileSaveAs(); }
void AppExit(const VCadActionCall& c) { c.frame->close(); }
// One handler serves two records: arg 0 is undo and arg 1 is redo, the same reading as in
// UndoRule. It needs c.action, so it cannot be put into a family, where the record is null.
void EditUndo(const VCadActionCall& c) { c.frame->OnEditUndo(c.action->arg); }
// The frame receives the command id, not the number stored in the record's arg. The pointing
// switch comes this way too, although its arg is 0.
void ViewCommand(const VCadActionCall& c) { c.frame->OnViewCommand(c.id); }
// Also reached through the snap family for ids without a record, so it must not touch c.action.
// The same holds for PaneCommand and PlugIn below.
void Snap(const VCadActionCall& c) { c.frame->OnSnapCommand(c.id); }
void PaneCommand(const VCadActionCall& c) { c.frame->OnPaneCommand(c.id); }
void PlugIn(const VCadActionCall& c) { c.frame->OnRunCommand(c.id); }
void Customize(const VCadActionCall& c) { c.frame->OnCustomize(); }
void UserCommands(const VCadActionCall& c) { c.frame->OnUserCmdList(); }
// Can be offered with no drawing open: VCad3DViewerLaunch then passes a null manager, the
// hand-over ends as VCAD3D_NODATA, the empty file is removed and the user is asked whether to
// start the viewer anyway.
void Viewer3D(const VCadActionCall& c) { VCad3DViewerLaunch(c.frame); }
void Help(const VCadActionCall& c) { c.frame->HtmlHelp(0, 0x000F); }

void About(const VCadActionCall& c)
{
    // Without an application object the command quietly does nothing, though VCadRunAction still
    // reports it as handled.
    if (CVCadApp* app = c.frame->GetApp()) app->OnAppAbout();
}

// The id itself goes to the application, which has to work out from it which entry of the recent
// list was meant.
void RecentFile(const VCadActionCall& c)
{
    if (CVCadApp* app = c.frame->GetApp()) app->OnOpenRecentFile(c.id);
}

// Stands in where a family has nothing to run. VCadRunAction calls run without a null test, so the
// table needs a real function here, and the id still counts as handled.
void Nothing(const VCadActionCall&) {}

// Four settings records share this handler (display, environment, rounding and datum), and the id
// tells the attribute parts which of them was chosen. While those parts do not exist the call has
// no effect, although AlwaysRule keeps the items enabled.
void AttrSetting(const VCadActionCall& c)
{
    if (CMainFrameAttr* attr = c.frame->GetAttrParts()) attr->OnSetting(c.id);
}

void AttrHtml(const VCadActionCall& c)
{
    // Tests only that the parts exist. Whether there is something to transfer is asked by
    // AttrHtmlRule, which greys the item beforehand.
    if (CMainFrameAttr* attr = c.frame->GetAttrParts()) attr->TransferHtml();
}

// ---------------------------------------------------------------- the frame's own rules

int AlwaysRule(const VCadActionCall&, CCmdUI* ui)
{
    ui->Enable(TRUE);
    // A rule returns 1 when it has set a check state and 0 when it has only enabled or greyed. In
    // this file the rules that call SetCheck return 1 even if the mark is off, so the result does
    // not mean "checked".
    return 0;
}

// For the row insert and row delete records this is the answer while no command runs. During one,
// their VCADACTION_FORWARD flag makes VCadUpdateAction ask the running command instead, which may
// enable them.
int NeverRule(const VCadActionCall&, CCmdUI* ui)
{
    ui->Enable(FALSE);
    return 0;
}

int IdleRule(const VCadActionCall& c, CCmdUI* ui)
{
    // New and Open are therefore greyed both while a command runs and while there is no active
    // view.
    ui->Enable(Idle(c));
    return 0;
}

// The record's value: 1 when the drawing needs a path of its own.
int SaveRule(const VCadActionCall& c, CCmdUI* ui)
{
    // Plain save carries arg 1 and save-as carries arg 0, so the same drawing can leave the first
    // greyed and the second enabled.
    ui->Enable(c.frame->CanSave(c.action->arg) != 0);
    return 0;
}

int UndoRule(const VCadActionCall& c, CCmdUI* ui)
{
    const VCadDoc* doc = c.frame->GetCadData();
    // Undo and redo share one lock bit: when the frame's lock mask holds VDOCMGR_LOCK_UNDO, both
    // are greyed whatever the history contains. The document test must come first, because the
    // next line reads doc->undo.
    const bool free = doc && View(c) && !(c.frame->GetLockMask() & VDOCMGR_LOCK_UNDO);
    // The test of free comes first and short-circuits, so a null doc is never followed. With arg 1
    // the redo history decides, with arg 0 the undo history.
    ui->Enable(free && (c.action->arg ? doc->undo.IsRedo() : doc->undo.IsUndo()));
    return 0;
}

int PointingRule(const VCadActionCall& c, CCmdUI* ui)
{
    // Sets the check mark and leaves the enabled state as it arrived in ui. The mark mirrors bit
    // 0x20 of the frame's flag word, so it follows the mode even when that is switched elsewhere.
    ui->SetCheck((c.frame->GetCadJkn()->flag & 0x20) != 0);
    return 1;
}

int SnapRule(const VCadActionCall& c, CCmdUI* ui)
{
    // The snap state belongs to the search object of the current page, so the buttons may change
    // their marks when the page or view changes. Each link of the chain from view to page to
    // search can be absent.
    CVCadView* view = View(c);
    VCadPage* page = view ? view->GetCurrentPage() : nullptr;
    // An id that lies in the snap range but has no record arrives with a null action. Its bit
    // becomes 0, which makes both lines below give false: greyed and unchecked.
    const int bit = c.action ? c.action->arg : 0;
    ui->Enable(page && page->srch && bit != 0);
    // The record's arg is a single type bit. The midpoint button carries 8, so it is marked when
    // IsSnapType(8) holds, independently of the other switches. The largest bit in the table is
    // 4096, which fits the 16-bit parameter; a new type above 32768 would be lost in the cast.
    ui->SetCheck(page && page->srch && bit != 0 && page->srch->IsSnapType(static_cast<unsigned short>(bit)));
    return 1;
}

int PaneRule(const VCadActionCall& c, CCmdUI* ui)
{
    // Command ids and pane ids are the same numbers here, so the id finds its dock without a
    // table. This also serves ids of the panel range that have no record.
    const QDockWidget* pane = c.frame->GetPane(static_cast<int>(c.id));
    ui->Enable(pane && !c.frame->IsPaneLocked(static_cast<int>(c.id)));
    // isHidden reports the dock's own state. isVisible would also be false while the frame around
    // it is not shown, and the mark would then be missing for a pane that is switched on.
    ui->SetCheck(pane && !pane->isHidden());
    return 1;
}

// A command of the lists runs only when the common list names the plug-in that makes it.
int PlugInRule(const VCadActionCall& c, CCmdUI* ui)
{
    // Asks by id alone and never looks at the record, so an id from the plug-in range gets the
    // same answer with or without one.
    ui->Enable(c.frame->IsPlugInCommand(c.id));
    return 0;
}

int HelpRule(const VCadActionCall& c, CCmdUI* ui)
{
    ui->Enable(c.frame->IsHelpInstalled());
    return 0;
}

int AttrHtmlRule(const VCadActionCall& c, CCmdUI* ui)
{
    const CMainFrameAttr* attr = c.frame->GetAttrParts();
    // The parts are tested before they are asked, so the item is greyed until they exist.
    ui->Enable(attr && attr->CanTransferHtml());
    return 0;
}

// ---------------------------------------------------------------- the records

// In the order of the menu bar, then the bars' own, the attribute buttons and the context menu's.
const VCadAction kActions[] = {
    // The file menu.
    {VCMD_FILE_NEW, "新規作成\tCtrl+N(&N)", "Ctrl+N", "W Q 5 5 2 15 2 19 6 19 22 5 22 P 3 15 2 15 6 19 6 e L 8 11 16 11 L 8 15 16 15", FileNew, IdleRule},
    {VCMD_FILE_OPEN, "開く...\tCtrl+O(&O)", "Ctrl+O", "Y Q 6 2 6 9 6 11 8 21 8 21 19 2 19 y Q 4 2 19 6 11 22 11 19 19", FileOpen, IdleRule},
    {VCMD_FILE_SAVE, "上書き保存\tCtrl+S(&S)", "Ctrl+S", "B S 3 3 18 18 W S 7 3 10 6 S 6 13 12 8 k L 8 16 16 16", FileSave, SaveRule, 1},
    {VCMD_FILE_SAVE_AS, "名前を付けて保存(&A)...", nullptr, nullptr, FileSaveAs, SaveRule, 0},
    {VCMD_FILE_SIMA_IMPORT, "SIMA", nullptr, nullptr, VCadExchangeImport, VCadExchangeRule, 0, 0, VCMD_FILE_SIMA_IMPORT},
    {VCMD_FILE_DXF_IMPORT, "DXF", nullptr, nullptr, VCadExchangeImport, VCadExchangeRule, 0, VCMD_DXF_READ, VCMD_FILE_DXF_IMPORT},
    {VCMD_FILE_POINTS_IMPORT, "VBL/QLF", nullptr, nullptr, VCadExchangeImport, VCadExchangeRule, 0, 0, VCMD_FILE_POINTS_IMPORT},
    {VCMD_FILE_IMAGE_IMPORT, "画像", nullptr, nullptr, VCadExchangeImport, VCadExchangeRule, 0, VCMD_IMAGE_PLACE},
    {VCMD_FILE_GEOTIFF_IMPORT, "GEOTIFF", nullptr, nullptr, VCadExchangeStart, VCadExchangeRule, 0, VCMD_IMAGE_GEOTIFF_READ},
    {VCMD_FILE_IMAGE_TRACKING, "画像(追尾)", nullptr, nullptr, VCadExchangeStart, VCadExchangeRule, 0, VCMD_IMAGE_TRACKING},
    {VCMD_FILE_IMAGE_ALIGN, "画像整列", nullptr, nullptr, VCadExchangeStart, VCadExchangeRule, 0, VCMD_IMAGE_AUTOPOS2},
    {VCMD_FILE_AREA_INFO_IMPORT, "座標面積情報", nullptr, nullptr, VCadExchangeStart, VCadExchangeRule, 0, VCMD_AREA_INFO_IMPORT},
    {VCMD_FILE_POINTCLOUD_IMAGE, "カラー点郡画像化", nullptr, nullptr, VCadExchangeStart, VCadExchangeRule, 0, VCMD_IMAGE_POINTCLOUD},
    {VCMD_FILE_SIMA_SAVE, "SIMA", nullptr, nullptr, VCadExchangeSima, VCadExchangeRule, 0, 0, VCMD_FILE_SIMA_SAVE},
    // The chosen parcels only; a running command is offered the plain save.
    {VCMD_FILE_SIMA_SAVE_CHOSEN, "SIMA(指定)", nullptr, nullptr, VCadExchangeSima, VCadExchangeRule, 1, 0, VCMD_FILE_SIMA_SAVE},
    {VCMD_FILE_DXF_SAVE, "DXF", nullptr, nullptr, VCadExchangeStart, VCadExchangeRule, 0, VCMD_DXF_WRITE, VCMD_FILE_DXF_SAVE},
    {VCMD_FILE_IMAGE_SAVE, "画像", nullptr, nullptr, VCadExchangeStart, VCadExchangeRule, 0, VCMD_IMAGE_OUTPUT},
    {VCMD_FILE_HTML, "HTML", nullptr, nullptr, AttrHtml, AttrHtmlRule},
    {VCMD_FILE_PRINT, "印刷...\tCtrl+P(&P)", "Ctrl+P", "W S 6 2 12 7 E S 2 9 20 9 W S 6 14 12 8 k L 8 17 16 17 L 8 20 14 20", VCadEditPrint, AlwaysRule, 0, 0, 0, VCADACTION_FORWARD_RUN},
    {VCMD_APP_EXIT, "アプリケーションの終了(&X)", nullptr, nullptr, AppExit, AlwaysRule},
    // The edit menu.
    {VCMD_EDIT_UNDO, "元に戻す\tCtrl+Z(&U)", "Ctrl+Z|Alt+Backspace", "b =2 A 12 15 7 0 150 B Q 3 2 11 10 9 4 17", EditUndo, UndoRule, 0},
    {VCMD_EDIT_REDO, "やり直し\tCtrl+Y(&R)", "Ctrl+Y", "b =2 A 12 15 7 30 150 B Q 3 22 11 14 9 20 17", EditUndo, UndoRule, 1},
    {VCMD_EDIT_CUT, "切り取り\tCtrl+X(&T)", "Ctrl+X|Shift+Del", "C 7 18 3 C 17 18 3 L 9 16 17 3 L 15 16 7 3", VCadEditCut, VCadEditSelectionRule, 0, 0, 0, VCADACTION_FORWARD},
    {VCMD_EDIT_COPY, "コピー\tCtrl+C(&C)", "Ctrl+C|Ctrl+Ins", "W S 3 3 11 14 S 10 7 11 14", VCadEditCopy, VCadEditSelectionRule, 0, 0, 0, VCADACTION_FORWARD},
    {VCMD_EDIT_PASTE, "貼り付け\tCtrl+V(&P)", "Ctrl+V|Shift+Ins", "Y S 4 4 16 18 E S 8 2 8 4 W S 9 9 10 11", VCadEditPaste, VCadEditPasteRule, 0, VCMD_EDIT_PASTECMD, 0, VCADACTION_FORWARD},
    {VCMD_EDIT_CLEAR, "削除\tDel(&D)", "Del", "r =3 L 6 6 18 18 L 18 6 6 18", VCadEditClear, VCadEditSelectionRule, 0, 0, 0, VCADACTION_FORWARD},
    {VCMD_ROW_DELETE, "行削除", nullptr, nullptr, VCadEditNothing, NeverRule, 0, 0, 0, VCADACTION_FORWARD},
    {VCMD_ROW_INSERT, "行挿入", nullptr, nullptr, VCadEditNothing, NeverRule, 0, 0, 0, VCADACTION_FORWARD},
    {VCMD_EDIT_DESELECT, "選択データ解除", nullptr, "e F 3 3 18 18 r =2 L 5 19 19 5", VCadEditDeselect, VCadEditDeselectRule},
    {VCMD_EDIT_SEARCH_POLY, "検索(多角指定)", nullptr, "P 5 3 8 10 3 19 9 13 19 3 8 b =2 C 15 15 4 L 18 18 22 22", VCadEditStartIdle, VCadEditIdleCommandRule, 0, VCMD_EDIT_SRCHPOLY},
    {VCMD_SEARCH_ALL, "検索対象(すべて)", nullptr, nullptr, VCadEditSearchFlag, VCadEditSearchRule, 0},
    {VCMD_SEARCH_LINES, "検索対象(線分のみ)", nullptr, nullptr, VCadEditSearchFlag, VCadEditSearchRule, 1},
    {VCMD_SEARCH_TEXTS, "検索対象(文字のみ)", nullptr, nullptr, VCadEditSearchFlag, VCadEditSearchRule, 2},
    {VCMD_SEARCH_IMAGES, "検索対象(画像のみ)", nullptr, nullptr, VCadEditSearchFlag, VCadEditSearchRule, 4},
    {VCMD_CLICK_DELETE, "図形削除", nullptr, "C 9 9 6 L 3 21 15 15 r =2 L 14 14 21 21 L 21 14 14 21", VCadEditClickMode, VCadEditClickModeRule, 1},
    {VCMD_CLICK_MOVE, "図形移動", nullptr, "F 3 3 9 9 b =2 V 10 10 20 20", VCadEditClickMode, VCadEditClickModeRule, 2},
    {VCMD_CLICK_COPY, "図形複写", nullptr, "F 3 3 9 9 e F 13 13 8 8 b =2 V 9 9 15 15", VCadEditClickMode, VCadEditClickModeRule, 3},
    {VCMD_EDIT_GROUP, "グループ化", nullptr, "e F 2 2 20 20 k C 8 8 4 F 12 12 7 7", VCadEditGroup, VCadEditGroupRule},
    {VCMD_EDIT_UNGROUP, "グループ解除", nullptr, "C 7 7 4 F 13 13 7 7 r L 3 21 21 3", VCadEditUngroup, VCadEditUngroupRule},
    {VCMD_LOCK_SHIFT, "(SHIFT)ロック", nullptr, "Y S 5 11 14 11 =2 A 12 11 5 0 180 =1 k T 12 16 8 S", VCadEditLockKey, VCadEditLockKeyRule, kVkShift},
    {VCMD_LOCK_CONTROL, "(CONTROL)ロック", nullptr, "Y S 5 11 14 11 =2 A 12 11 5 0 180 =1 k T 12 16 8 C", VCadEditLockKey, VCadEditLockKeyRule, kVkControl},
    {VCMD_LOCK_INSERT, "(INSERT)ロック", nullptr, "Y S 5 11 14 11 =2 A 12 11 5 0 180 =1 k T 12 16 8 I", VCadEditLockKey, VCadEditLockKeyRule, kVkInsert},
    {VCMD_ROW_MENU, "右ボタンメニュー", nullptr, nullptr, VCadEditRowMenu, VCadEditViewRule, 0, 0, 0, VCADACTION_FORWARD},
    // The view menu: the view commands with the view's own numbers.
    {VCMD_VIEW_REDRAW, "再描画", nullptr, "g =2 A 12 12 8 60 290 G Q 3 13 1 18 5 12 8", ViewCommand, AlwaysRule, 1},
    {VCMD_VIEW_WHOLE, "全図⇔拡大", nullptr, "F 3 3 18 18 b V 10 10 5 5 V 14 14 19 19", ViewCommand, AlwaysRule, 2},
    {VCMD_VIEW_FRAME, "枠拡大", nullptr, "e F 2 2 14 12 k =2 C 15 14 5 L 19 18 22 21", ViewCommand, AlwaysRule, 22},
    {VCMD_VIEW_ZOOM_IN, "拡大", nullptr, "=2 C 10 10 7 L 15 15 21 21 =1.5 L 7 10 13 10 L 10 7 10 13", ViewCommand, AlwaysRule, 23},
    {VCMD_VIEW_ZOOM_OUT, "縮小", nullptr, "=2 C 10 10 7 L 15 15 21 21 =1.5 L 7 10 13 10", ViewCommand, AlwaysRule, 26},
    {VCMD_VIEW_PREV, "前拡大", nullptr, "=2 C 14 9 6 L 18 13 22 17 b V 11 20 2 20", ViewCommand, AlwaysRule, 29},
    {VCMD_VIEW_NEXT, "次拡大", nullptr, "=2 C 10 9 6 L 14 13 18 17 b V 13 20 22 20", ViewCommand, AlwaysRule, 30},
    {VCMD_VIEW_PAPER, "用紙拡大", nullptr, "W S 3 2 13 17 =2 C 16 15 4 L 19 18 22 21", ViewCommand, AlwaysRule, 31},
    {VCMD_VIEW_LEFT, "左側へ移動", nullptr, "b B Q 7 2 12 10 4 10 8 21 8 21 16 10 16 10 20", ViewCommand, AlwaysRule, 6},
    {VCMD_VIEW_UP, "上側へ移動", nullptr, "b B Q 7 12 2 20 10 16 10 16 21 8 21 8 10 4 10", ViewCommand, AlwaysRule, 8},
    {VCMD_VIEW_RIGHT, "右側へ移動", nullptr, "b B Q 7 22 12 14 4 14 8 3 8 3 16 14 16 14 20", ViewCommand, AlwaysRule, 10},
    {VCMD_VIEW_DOWN, "下側へ移動", nullptr, "b B Q 7 12 22 20 14 16 14 16 3 8 3 8 14 4 14", ViewCommand, AlwaysRule, 12},
    // Not a view command: the pointing mode is switched.
    {VCMD_VIEW_POINTING, "指示移動", nullptr, "b V 12 12 12 3 V 12 12 12 21 V 12 12 3 12 V 12 12 21 12", ViewCommand, PointingRule, 0, 0, 0, VCADACTION_SWITCH},
    {VDOCMGR_PANEL_CALCCMD, nullptr, nullptr, nullptr, PaneCommand, PaneRule},
    {VDOCMGR_PANEL_GENCMD, nullptr, nullptr, nullptr, PaneCommand, PaneRule},
    {VDOCMGR_PANEL_USERCMD, nullptr, nullptr, nullptr, PaneCommand, PaneRule},
    {VDOCMGR_PANEL_CALCWORK, nullptr, nullptr, nullptr, PaneCommand, PaneRule},
    {VDOCMGR_PANEL_CALCVIEW, nullptr, nullptr, nullptr, PaneCommand, PaneRule},
    {VDOCMGR_PANEL_OVERVIEW, nullptr, nullptr, nullptr, PaneCommand, PaneRule},
    {VDOCMGR_PANEL_LOUPE, nullptr, nullptr, nullptr, PaneCommand, PaneRule},
    {VDOCMGR_PANEL_LAYER, nullptr, nullptr, nullptr, PaneCommand, PaneRule},
    {VDOCMGR_PANEL_PEN, nullptr, nullptr, nullptr, PaneCommand, PaneRule},
    {VDOCMGR_PANEL_COLOUR, nullptr, nullptr, nullptr, PaneCommand, PaneRule},
    {VDOCMGR_PANEL_FACE, nullptr, nullptr, nullptr, PaneCommand, PaneRule},
    {VDOCMGR_PANEL_FACE2, nullptr, nullptr, nullptr, PaneCommand, PaneRule},
    {VDOCMGR_PANEL_HATCH, nullptr, nullptr, nullptr, PaneCommand, PaneRule},
    {VDOCMGR_PANEL_GRADIENT, nullptr, nullptr, nullptr, PaneCommand, PaneRule},
    {VDOCMGR_PANEL_ORDER, nullptr, nullptr, nullptr, PaneCommand, PaneRule},
    {VDOCMGR_PANEL_LINESTYLE, nullptr, nullptr, nullptr, PaneCommand, PaneRule},
    {VDOCMGR_PANEL_FONT, nullptr, nullptr, nullptr, PaneCommand, PaneRule},
    {VDOCMGR_PANEL_TEXT, nullptr, nullptr, nullptr, PaneCommand, PaneRule},
    {VDOCMGR_PANEL_START_ARROW, nullptr, nullptr, nullptr, PaneCommand, PaneRule},
    {VDOCMGR_PANEL_END_ARROW, nullptr, nullptr, nullptr, PaneCommand, PaneRule},
    {VDOCMGR_PANEL_CMD1, nullptr, nullptr, nullptr, PaneCommand, PaneRule},
    {VDOCMGR_PANEL_CMD2, nullptr, nullptr, nullptr, PaneCommand, PaneRule},
    {VDOCMGR_PANEL_CMD3, nullptr, nullptr, nullptr, PaneCommand, PaneRule},
    {VDOCMGR_PANEL_CMD4, nullptr, nullptr, nullptr, PaneCommand, PaneRule},
    {VCMD_POINT_TABLE, "座標管理データ表示/非表示", nullptr, "W O 12 12 10 6 k D 12 12 3 r R D 4 21 1.5 D 20 21 1.5", VCadEditPointTable, VCadEditPointTableRule},
    {VCMD_LAYOUT_RESET, "レイアウト初期化", nullptr, nullptr, VCadEditLayout, VCadEditNotBusyRule},
    {VCMD_CUSTOMIZE, "カスタマイズ...", nullptr, nullptr, Customize, AlwaysRule},
    // The tools menu.
    {VCMD_TOOL_MAP_CHECK, "GoogleMaps位置確認", nullptr, nullptr, VCadExchangeMapCheck, VCadExchangeMapRule, 0, VCMD_CHECK_PTBL},
    {VCMD_TOOL_KML, "GoogleEart表示", nullptr, nullptr, VCadExchangeKml, VCadExchangeRule},
    {VCMD_TOOL_3D_VIEWER, "3Dビュアー", nullptr, "W S 3 8 12 12 Q 4 3 8 8 3 20 3 15 8 E Q 4 15 8 20 3 20 15 15 20", Viewer3D, AlwaysRule, 0, 0, 0, 0, "3Dビュアーを起動します"},
    {VCMD_TOOL_ARC_TRIANGLE, "円弧三角計算", nullptr, "=2 A 12 17 9 0 180 b =1 L 3 17 21 17 L 3 17 12 8 L 12 8 21 17", VCadEditCalcTools, VCadEditCalcToolsRule, 1},
    {VCMD_TOOL_TRIANGLE, "三角形計算", nullptr, "E Q 3 3 20 21 20 12 4 b A 3 20 6 0 62", VCadEditCalcTools, VCadEditCalcToolsRule, 2},
    // The settings menu.
    {VCMD_SET_DISPLAY, "表示設定", nullptr, nullptr, AttrSetting, AlwaysRule},
    {VCMD_SET_ENVIRONMENT, "環境設定", nullptr, nullptr, AttrSetting, AlwaysRule},
    {VCMD_SET_ROUNDING, "丸め設定", nullptr, nullptr, AttrSetting, AlwaysRule},
    {VCMD_SET_DATUM, "測地系設定", nullptr, nullptr, AttrSetting, AlwaysRule},
    {VCMD_SET_FIGURES, "計算図条件", nullptr, nullptr, VCadEditFigures, AlwaysRule},
    {VCMD_SET_WORK_FIGURES, "計算図条件(計算ワーク別)", nullptr, nullptr, VCadEditWorkFigures, AlwaysRule},
    {VCMD_SET_REPORTS, "計算帳票条件", nullptr, nullptr, VCadEditReports, AlwaysRule},
    {VCMD_SET_ATTRIBUTES, "図形属性設定", nullptr, nullptr, VCadEditAttributes, VCadEditAttributesRule},
    {VCMD_NAME_INCREMENT, "点名自動インクリメント", nullptr, "T 8 12 14 1 b =2 V 18 20 18 4", VCadEditNameStep, VCadEditNameStepRule, 1},
    {VCMD_NAME_DECREMENT, "点名自動デクリメント", nullptr, "T 8 12 14 1 b =2 V 18 4 18 20", VCadEditNameStep, VCadEditNameStepRule, -1},
    {VCMD_UPPER_DIGITS, "上桁固定入力", nullptr, "T 12 16 10 123 b =2 L 3 6 21 6", VCadEditCalcFlag, VCadEditCalcFlagRule},
    {VCMD_SET_USER_COMMANDS, "ユーザーコマンド設定", nullptr, nullptr, UserCommands, AlwaysRule},
    // The help menu; F1 opens the help from any window, so it is no shortcut of the menu's.
    {VCMD_HELP_FINDER, "ヘルプ\tF1(&H)", nullptr, "b B D 12 12 10 w T 12 12 15 ?", Help, HelpRule},
    {VCMD_APP_ABOUT, "バージョン情報(&A)...", nullptr, nullptr, About, AlwaysRule},
    // The snap switches of the bar, with the snap type bits of the page's search.
    {VCMD_SNAP_FREE, "FREE", nullptr, "W Q 7 5 3 5 19 9 15 12 21 15 20 12 14 17 14", Snap, SnapRule, 1, 0, 0, VCADACTION_SWITCH},
    {VCMD_SNAP_END, "端点", nullptr, "L 3 19 17 5 r F 15 2 6 6", Snap, SnapRule, 2, 0, 0, VCADACTION_SWITCH},
    {VCMD_SNAP_CROSS, "交点", nullptr, "L 3 3 21 21 L 21 3 3 21 r C 12 12 4", Snap, SnapRule, 4, 0, 0, VCADACTION_SWITCH},
    {VCMD_SNAP_MID, "中点", nullptr, "L 2 19 22 5 r R Q 3 12 8 8 15 16 15", Snap, SnapRule, 8, 0, 0, VCADACTION_SWITCH},
    {VCMD_SNAP_ON, "線上", nullptr, "L 2 19 22 5 r L 13 7 17 11 L 17 7 13 11", Snap, SnapRule, 16, 0, 0, VCADACTION_SWITCH},
    {VCMD_SNAP_PERP, "垂線", nullptr, "L 3 19 21 19 L 12 19 12 4 r F 12 15 4 4", Snap, SnapRule, 32, 0, 0, VCADACTION_SWITCH},
    {VCMD_SNAP_TANGENT, "円接線", nullptr, "C 10 14 7 L 2 7 22 7 r R D 10 7 2", Snap, SnapRule, 64, 0, 0, VCADACTION_SWITCH},
    {VCMD_SNAP_CENTRE, "円中心", nullptr, "C 12 12 8 r L 8 12 16 12 L 12 8 12 16", Snap, SnapRule, 128, 0, 0, VCADACTION_SWITCH},
    {VCMD_SNAP_DIVIDE, "等分点", nullptr, "L 3 12 21 12 r L 7 8 7 16 L 12 8 12 16 L 17 8 17 16", Snap, SnapRule, 256, 0, 0, VCADACTION_SWITCH},
    {VCMD_SNAP_GRID, "グリッド", nullptr, "e L 2 8 22 8 L 2 16 22 16 L 8 2 8 22 L 16 2 16 22 r R D 16 8 2", Snap, SnapRule, 512, 0, 0, VCADACTION_SWITCH},
    {VCMD_SNAP_POINT, "測点", nullptr, "W Q 3 12 3 21 20 3 20 r R D 12 14 2", Snap, SnapRule, 1024, 0, 0, VCADACTION_SWITCH},
    {VCMD_SNAP_BASE, "基準", nullptr, "C 12 12 7 L 12 2 12 22 L 2 12 22 12", Snap, SnapRule, 2048, 0, 0, VCADACTION_SWITCH},
    {VCMD_SNAP_RASTER, "ラスター", nullptr, "E S 3 3 6 6 S 15 3 6 6 S 9 9 6 6 S 3 15 6 6 S 15 15 6 6", Snap, SnapRule, 4096, 0, 0, VCADACTION_SWITCH},
    // The face and text attribute buttons: face types, and element attribute flags toggled.
    {VCMD_FACE_NONE, "透明", nullptr, nullptr, VCadEditFaceType, VCadEditFaceTypeRule, 0},
    {VCMD_FACE_CLIP, "クリップ", nullptr, nullptr, VCadEditFaceType, VCadEditFaceTypeRule, 1},
    {VCMD_FACE_SOLID, "塗り", nullptr, nullptr, VCadEditFaceType, VCadEditFaceTypeRule, 2},
    {VCMD_FACE_GRADIENT, "グラデーション", nullptr, nullptr, VCadEditFaceType, VCadEditFaceTypeRule, 3},
    {VCMD_FACE_HATCH, "ハッチング", nullptr, nullptr, VCadEditFaceType, VCadEditFaceTypeRule, 4},
    {VCMD_ATTR_ALPHA, "透過", nullptr, nullptr, VCadEditAttrFlag, VCadEditAttrFlagRule, VCELMATTR_ALPHA},
    {VCMD_ATTR_NO_FRAME, "枠線なし", nullptr, nullptr, VCadEditAttrFlag, VCadEditAttrFlagRule, VCELMATTR_FRAME},
    {VCMD_ATTR_TWO_COLOUR, "２色モード", nullptr, nullptr, VCadEditTwoColour, VCadEditTwoColourRule},
    {VCMD_ATTR_BOLD, "ボールド", nullptr, nullptr, VCadEditAttrFlag, VCadEditAttrFlagRule, VCELMATTR_BOLD},
    {VCMD_ATTR_ITALIC, "イタリック", nullptr, nullptr, VCadEditAttrFlag, VCadEditAttrFlagRule, VCELMATTR_ITALIC},
    // The element context menu's own: a photograph's map position, and plug-in commands, which
    // the lists name and start like any other of theirs.
    {VCMD_IMAGE_MAP, "\"GoogleMap\"へ", nullptr, nullptr, VCadExchangeImageMap, VCadExchangeRule},
    {VCMD_TEXT_CHANGE, "文字列変更", nullptr, nullptr, PlugIn, PlugInRule},
    {VCMD_TEXT_REDINK, "朱書き", nullptr, nullptr, PlugIn, PlugInRule},
    {VCMD_IMAGE_CHGPRM, "画像パラメータ", nullptr, nullptr, PlugIn, PlugInRule},
    {VCMD_IMAGE_BINARY, "画像２値化", nullptr, nullptr, PlugIn, PlugInRule},
    {VCMD_IMAGE_GREY, "画像グレー化", nullptr, nullptr, PlugIn, PlugInRule},
    {VCMD_IMAGE_COLOUR, "画像カラー化", nullptr, nullptr, PlugIn, PlugInRule},
    {VCMD_IMAGE_INVERT, "画像色反転", nullptr, nullptr, PlugIn, PlugInRule},
    {VCMD_IMAGE_FLIPLR, "画像左右反転", nullptr, nullptr, PlugIn, PlugInRule},
    {VCMD_IMAGE_FLIPUD, "画像上下反転", nullptr, nullptr, PlugIn, PlugInRule},
    {VCMD_IMAGE_SIZE, "画像サイズ調整", nullptr, nullptr, PlugIn, PlugInRule},
    {VCMD_IMAGE_CHG4, "画像４点補正", nullptr, nullptr, PlugIn, PlugInRule},
    {VCMD_IMAGE_HOSEI, "レンズ歪補正", nullptr, nullptr, PlugIn, PlugInRule},
    {VCMD_IMAGE_HOSEICAMERA, "レンズ歪補正(自動)", nullptr, nullptr, PlugIn, PlugInRule},
    {VCMD_IMAGE_CHG4HOSEI, "台形歪み補正", nullptr, nullptr, PlugIn, PlugInRule},
    {VCMD_IMAGE_CUT, "画像切り抜き", nullptr, nullptr, PlugIn, PlugInRule},
    {VCMD_IMAGE_CLIP, "画像クリッピング", nullptr, nullptr, PlugIn, PlugInRule},
    {VCMD_IMAGE_NOIZU, "画像雑音除去", nullptr, nullptr, PlugIn, PlugInRule},
    {VCMD_IMAGE_DILATE, "画像膨張", nullptr, nullptr, PlugIn, PlugInRule},
    {VCMD_IMAGE_ERODE, "画像収縮", nullptr, nullptr, PlugIn, PlugInRule},
    {VCMD_IMAGE_THINNING, "画像細線化", nullptr, nullptr, PlugIn, PlugInRule},
    {VCMD_IMAGE_RASVEC, "ラスベク変換", nullptr, nullptr, PlugIn, PlugInRule},
    {VCMD_IMAGE_PAINT, "画像ペイント", nullptr, nullptr, PlugIn, PlugInRule},
    {VCMD_EDIT_IMAGEMOVE1, "画像１点移動", nullptr, nullptr, PlugIn, PlugInRule},
    {VCMD_EDIT_IMAGEMOVE2, "画像２点移動", nullptr, nullptr, PlugIn, PlugInRule},
    {VCMD_TEXT_ALIGN_FRONT, "文字整列(前詰め)", nullptr, nullptr, PlugIn, PlugInRule},
    {VCMD_TEXT_ALIGN_BACK, "文字整列(後詰め)", nullptr, nullptr, PlugIn, PlugInRule},
    {VCMD_TEXT_ALIGN_TOP, "文字整列(上詰め)", nullptr, nullptr, PlugIn, PlugInRule},
    {VCMD_TEXT_ALIGN_BOTTOM, "文字整列(下詰め)", nullptr, nullptr, PlugIn, PlugInRule},
    {VCMD_TEXT_ALIGN_CENTER, "文字整列(中詰め)", nullptr, nullptr, PlugIn, PlugInRule},
    {VCMD_IMAGE_GOUSEI, "画像合成", nullptr, nullptr, PlugIn, PlugInRule},
    {VCMD_IMAGE_GOUSEI2, "画像合成２", nullptr, nullptr, PlugIn, PlugInRule},
    {VCMD_SETUP_SYRINGE, "スポイト", nullptr, nullptr, PlugIn, PlugInRule},
    {VCMD_MOD_SPLIT, "連続線分解", nullptr, nullptr, PlugIn, PlugInRule},
};

// Families of ids that share one handler and rule; an id with a record of its own is answered by
// the record. The view and snap ranges hold ids that do nothing and stay greyed.
struct VCadActionFamily {
    // Both bounds are inclusive, as InRange compares them.
    UINT first;
    UINT last;
    // Called with a null c.action, because a family is consulted only after no record was found.
    // It must not be null itself.
    VCadActionRun run;
    // Under the same condition as run: it has to answer from the id and the frame alone, or test
    // c.action as SnapRule does.
    VCadActionRule rule;
};

// The order counts if two ranges ever overlap, since FindFamily takes the first that fits.
const VCadActionFamily kFamilies[] = {
    {VCMD_VIEW_FIRST, VCMD_VIEW_LAST, Nothing, NeverRule},
    {VCMD_SNAP_FIRST, VCMD_SNAP_LAST, Snap, SnapRule},
    {VCMD_PLUGIN_FIRST, VCMD_PLUGIN_LAST, PlugIn, PlugInRule},
    {VDOCMGR_PANEL_FIRST, VDOCMGR_PANEL_LAST, PaneCommand, PaneRule},
    {VCMD_RECENT_FIRST, VCMD_RECENT_LAST, RecentFile, NeverRule},
};

// Null when no range holds the id. VCadRunAction then returns 0 and VCadUpdateAction greys the
// item.
const VCadActionFamily* FindFamily(UINT id)
{
    for (const VCadActionFamily& f : kFamilies)
        if (InRange(id, f.first, f.last)) return &f;
    return nullptr;
}

// While a command runs, the one on top of the stack takes the record's action.
bool RunningTakes(const VCadActionCall& c, unsigned flags)
{
    // Fetched before the test below, which needs it both for the null check and for the busy
    // state.
    CVCadView* view = View(c);
    // One matching flag is enough, so the caller chooses by its mask which records may be
    // forwarded. Ids known only through a family have no record, and so a running command never
    // takes them by this way.
    if (!c.action || !(c.action->flags & flags) || !view || !view->IsCmdBusy()) return false;
    return true;
}

} // namespace

// Returns a pointer into the constant table, valid for the whole run of the program and not to be
// freed, or null for an id without a record. A null does not mean the id is unknown, as a family
// may still cover it.
const VCadAction* VCadFindAction(UINT id)
{
    // Id 0 stands for no command and never yields a record.
    if (id == 0) return nullptr;
    // A linear search in table order. If an id were entered twice, the earlier record would answer
    // and the later one would never be reached.
    const auto it =
        std::find_if(std::begin(kActions), std::end(kActions), [id](const VCadAction& a) { return a.id == id; });
    return it == std::end(kActions) ? nullptr : &*it;
}

// Gives out the table itself in its written order. There is no closing record, so a caller must
// stop after *count entries, and count must not be null.
const VCadAction* VCadActions(int* count)
{
    *count = static_cast<int>(std::size(kActions));
    return kActions;
}

// Returns 1 when someone took the id and 0 when the frame is null or nobody knows it. A 1 does not
// promise an effect. The record's rule is not consulted, so a caller that must respect a greyed
// state has to ask VCadUpdateAction first.
int VCadRunAction(CMainFrame* frame, UINT id)
{
    if (!frame) return 0;
    const VCadActionCall c{id, VCadFindAction(id), frame};
    // Both flags count here, while VCadUpdateAction looks at VCADACTION_FORWARD alone. Print
    // carries VCADACTION_FORWARD_RUN: during a running command it goes to that command, yet its
    // item stays enabled by its own AlwaysRule.
    if (RunningTakes(c, VCADACTION_FORWARD | VCADACTION_FORWARD_RUN)) {
        // Even without a top command the id counts as handled. Falling through would start the
        // ordinary action, such as deleting the selection, in the middle of a running command.
        if (VCanvasEvent* top = VCadTopCommand(View(c))) top->OnViewCommand(id);
        return 1;
    }
    // The record comes before the family. The view range's family runs Nothing, so asking it first
    // would silence redraw, zoom and any other view record whose id lies in that range.
    if (c.action) {
        c.action->run(c);
        return 1;
    }
    if (const VCadActionFamily* family = FindFamily(id)) {
        family->run(c);
        return 1;
    }
    return 0;
}

// Sets the enabled and check state in ui, which must not be null, and returns what the rule
// returns. It follows the same order as VCadRunAction; a change to one order belongs in the other
// too, or an item would show the state of a different handler than the one it starts.
int VCadUpdateAction(CMainFrame* frame, CCmdUI* ui)
{
    const VCadActionCall c{ui->m_nID, VCadFindAction(ui->m_nID), frame};
    // The rules use the frame without testing it, so a missing frame has to be settled here.
    // Building c above is harmless, as it just stores the pointer.
    if (!frame) {
        ui->Enable(FALSE);
        return 0;
    }
    if (RunningTakes(c, VCADACTION_FORWARD)) {
        // Greyed first, so that a running command which ignores this id, or a missing top command,
        // leaves the item disabled. The command has to enable it explicitly.
        ui->Enable(FALSE);
        if (VCanvasEvent* top = VCadTopCommand(View(c))) top->OnUpdateViewCommand(ui);
        // The running command returns no value of its own, so the result is read back from the
        // check state it left. Unlike the rules above, this gives 0 for a command that can be
        // checked but is currently off.
        return ui->m_nCheck != 0 ? 1 : 0;
    }
    if (c.action) return c.action->rule(c, ui);
    if (const VCadActionFamily* family = FindFamily(c.id)) return family->rule(c, ui);
    // A command without a handler stays greyed, so that nothing offered does nothing.
    ui->Enable(FALSE);
    return 0;
}

// The text comes back as the table holds it, with the tab, shortcut and & mnemonic where the
// record has them: New ends in a tab and "Ctrl+N(&N)". A caller that needs the bare name must cut
// these off.
CString VCadActionTitle(UINT id)
{
    // Ids in the plug-in range get an empty title even if they have a record, so the caller has to
    // name those commands from another source.
    const VCadAction* a = InRange(id, VCMD_PLUGIN_FIRST, VCMD_PLUGIN_LAST) ? nullptr : VCadFindAction(id);
    if (!a) return CString();
    // Records without a title are the pane switches, and their text is asked from VCadPaneTitle
    // under the same id.
    return a->title ? CString(a->title) : VCadPaneTitle(static_cast<int>(id));
}
