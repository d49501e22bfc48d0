#pragma once
// The frame's actions, one record each: the command id, the title the menu shows, the shortcut
// keys, the picture of its button, what choosing it does and when it may be chosen. The menu bar,
// the toolbars, the element context menu and the key map all read these records; the commands of
// the command lists (plug-ins), the panes and the recent files are families of ids that share one
// handler and rule.

#include "CString.h"
#include "VTypes.h"

class CCmdUI;
class CMainFrame;
struct VCadAction;

// What a handler and a rule are given: the id chosen, its record (null for an id that only its
// family knows) and the frame.
struct VCadActionCall {
    UINT id;
    const VCadAction* action;
    CMainFrame* frame;
};

using VCadActionRun = void (*)(const VCadActionCall& call);
// Fills ui with whether the action may be chosen and whether it is ticked; 1 when the action is a
// switch whose tick the menus and bars show.
using VCadActionRule = int (*)(const VCadActionCall& call, CCmdUI* ui);

// While a command runs, the running command takes the action: it is told the id and decides the
// item's state (VCADACTION_FORWARD), or is only told the id (VCADACTION_FORWARD_RUN).
constexpr unsigned VCADACTION_FORWARD = 1;
constexpr unsigned VCADACTION_FORWARD_RUN = 2;
// A switch from the start: its button shows a tick before it was first ticked.
constexpr unsigned VCADACTION_SWITCH = 4;

struct VCadAction {
    UINT id;
    // As the menu shows it, with the accelerator after a tab and the mnemonic; null for a pane,
    // whose title is the pane's own.
    const char* title;
    // Shortcut keys in Qt's portable text, "|" between two; null for none.
    const char* keys;
    // The button's drawing in the strokes of VCadCommandPicture; null for the caption's tile.
    const char* picture;
    VCadActionRun run;
    VCadActionRule rule;
    // The handler's own value: a view command, a snap bit, a mode, a key.
    int arg = 0;
    // The plug-in command the action starts or needs.
    UINT command = 0;
    // While a command runs, the id that command is offered in place of this one (0: none).
    UINT passOn = 0;
    unsigned flags = 0;
    // The status-bar prompt; null when the action has none of its own.
    const char* prompt = nullptr;
};

// The record of an id; null when the id has none.
const VCadAction* VCadFindAction(UINT id);
// Every record, in the table's order.
const VCadAction* VCadActions(int* count);

// Carries out the id by its record or its family; 0 when nobody answers it.
int VCadRunAction(CMainFrame* frame, UINT id);
// Fills ui for its id; an id that no record or family answers is never enabled. 1 when the action
// is a switch that shows its tick.
int VCadUpdateAction(CMainFrame* frame, CCmdUI* ui);

// The title of an id as the menu or the bar shows it, accelerator and mnemonic included; empty for
// an id without a record and for the commands of the lists, which the lists name.
CString VCadActionTitle(UINT id);
