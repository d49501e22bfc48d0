#pragma once
// The frame's edit and view commands that act on the view and the drawing directly instead of
// starting a command plug-in: clipboard and delete, key latches and click modes, search targets,
// calculation input switches, the point block's display, the face and text attribute buttons,
// grouping and the layout reset. Each has an update rule for its menu item or button.

#include "VTypes.h"

class CCmdUI;
class CMainFrame;
class CVCadView;
class VCBuff;

// 1 when the id is one of these commands (carried out or refused by its own rule).
int VCadEditCommand(CMainFrame* frame, UINT id);
// 1 when the id is one of these commands; ui then holds whether it is enabled and ticked.
int VCadEditUpdateCommand(CMainFrame* frame, CCmdUI* ui);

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
