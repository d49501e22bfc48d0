#pragma once
// The frame's edit and view commands that act on the view and the drawing directly instead of
// starting a command plug-in: clipboard and delete, key latches and click modes, search targets,
// calculation input switches, the point block's display, the face and text attribute buttons,
// grouping and the layout reset. Each has an update rule for its menu item or button; their
// records in VCadActions.cpp name both.

#include "VTypes.h"

class CCmdUI;
class CMainFrame;
class CVCadView;
class VCanvasEvent;
class VCBuff;
struct VCadActionCall;

// Undo (0) or redo (1) of the document's last step, repainting only what the step touched unless
// it brought back or took away a coordinate matrix; 0 when there was nothing to run.
int VCadEditUndo(CMainFrame* frame, int redo);

// The per-command figure conditions, opened at a command id (0 for none); on OK every
// calculation figure is rebuilt.
void VCadWorkFigureConditions(CMainFrame* frame, int cmdId);

// Sends an id to the frame as a menu would.
void VCadSendFrameCommand(CMainFrame* frame, UINT id);

// Grouping of the view's selection; the message is shown when show is 1. 1 on success.
int VCadGroupSelection(CVCadView* view);
int VCadUngroupSelection(CVCadView* view, int show);

// The command on top of the view's stack; null while none runs.
VCanvasEvent* VCadTopCommand(CVCadView* view);

// The handlers: each acts only with an active view.
void VCadEditCut(const VCadActionCall& c);
void VCadEditCopy(const VCadActionCall& c);
void VCadEditClear(const VCadActionCall& c);
// Starts the record's command when the clipboard holds a picture.
void VCadEditPaste(const VCadActionCall& c);
// The row commands do something only for a running command, which takes them.
void VCadEditNothing(const VCadActionCall& c);
void VCadEditPrint(const VCadActionCall& c);
void VCadEditRowMenu(const VCadActionCall& c);
// The point-name step becomes the record's value, or 0 when it was that already.
void VCadEditNameStep(const VCadActionCall& c);
void VCadEditCalcFlag(const VCadActionCall& c);
void VCadEditPointTable(const VCadActionCall& c);
// The record's value is the key latched or released.
void VCadEditLockKey(const VCadActionCall& c);
// The record's value is the click mode, or 0 when it was that already.
void VCadEditClickMode(const VCadActionCall& c);
void VCadEditDeselect(const VCadActionCall& c);
// Starts the record's command when none runs.
void VCadEditStartIdle(const VCadActionCall& c);
// The record's value is the search target bit toggled; 0 searches everything.
void VCadEditSearchFlag(const VCadActionCall& c);
void VCadEditLayout(const VCadActionCall& c);
void VCadEditFigures(const VCadActionCall& c);
void VCadEditWorkFigures(const VCadActionCall& c);
void VCadEditReports(const VCadActionCall& c);
void VCadEditAttributes(const VCadActionCall& c);
// The record's value is the face type, or the element attribute flag toggled.
void VCadEditFaceType(const VCadActionCall& c);
void VCadEditAttrFlag(const VCadActionCall& c);
void VCadEditTwoColour(const VCadActionCall& c);
// The record's value is the calculator window shown or hidden.
void VCadEditCalcTools(const VCadActionCall& c);
void VCadEditGroup(const VCadActionCall& c);
void VCadEditUngroup(const VCadActionCall& c);

// The rules; those of switches answer 1 while ticked.
int VCadEditSelectionRule(const VCadActionCall& c, CCmdUI* ui);
int VCadEditPasteRule(const VCadActionCall& c, CCmdUI* ui);
int VCadEditViewRule(const VCadActionCall& c, CCmdUI* ui);
int VCadEditNameStepRule(const VCadActionCall& c, CCmdUI* ui);
int VCadEditCalcFlagRule(const VCadActionCall& c, CCmdUI* ui);
int VCadEditPointTableRule(const VCadActionCall& c, CCmdUI* ui);
int VCadEditLockKeyRule(const VCadActionCall& c, CCmdUI* ui);
int VCadEditClickModeRule(const VCadActionCall& c, CCmdUI* ui);
int VCadEditDeselectRule(const VCadActionCall& c, CCmdUI* ui);
int VCadEditIdleCommandRule(const VCadActionCall& c, CCmdUI* ui);
int VCadEditSearchRule(const VCadActionCall& c, CCmdUI* ui);
int VCadEditNotBusyRule(const VCadActionCall& c, CCmdUI* ui);
int VCadEditAttributesRule(const VCadActionCall& c, CCmdUI* ui);
int VCadEditFaceTypeRule(const VCadActionCall& c, CCmdUI* ui);
int VCadEditAttrFlagRule(const VCadActionCall& c, CCmdUI* ui);
int VCadEditTwoColourRule(const VCadActionCall& c, CCmdUI* ui);
int VCadEditCalcToolsRule(const VCadActionCall& c, CCmdUI* ui);
int VCadEditGroupRule(const VCadActionCall& c, CCmdUI* ui);
int VCadEditUngroupRule(const VCadActionCall& c, CCmdUI* ui);
