#pragma once
// What the route plug-in's six commands share, driven by one table: each command's number, its
// pane layout key, its status text, what 印刷 offers and the pane of its main dialog, whose panel
// buttons are those of its template. A command is the frame's calculation command with its row of
// the table; a command with side panels adds them.

#include "CmdCalcBaseList.h"
#include "VCmdCalcPanelDlg.h"
#include "VCmdCalcSideCmd.h"

#include <QPointer>

#include <memory>

struct RouteCalcCmdDef {
    UINT number;           // the command number within the plug-in
    const char* layoutKey; // "Cmd" + the short name + "1"
    const char* status;    // null: the frame's pick text ("[title] CTRL+ｸﾘｯｸ:点追加 ...")
    int printChoice;       // VSURVCOMP_PRINT_MENU (figure and report) or _MENU_LIST (report only)
    UINT mainPane;         // the pane of the main dialog
};

// The row of a command number; null for a number the plug-in does not have.
const RouteCalcCmdDef* RouteCalcFindDef(UINT number);

// A main dialog of the plug-in: the frame's panel with its template's buttons and the table's print
// choice.
class RouteCalcPanelDlg : public VCmdCalcPanelDlg {
    Q_OBJECT
public:
    RouteCalcPanelDlg(const RouteCalcCmdDef& def, const VDlgTemplate& t, std::unique_ptr<VSurvCompElm> elm);
    const RouteCalcCmdDef& Def() const { return m_Def; }
    // The hints of the plug-in's own buttons, then the frame's.
    CString GetBtnHintText(UINT id) override;
    // Why the calculation found no answer, in a message box of icon (MB_ICON*); nothing when why
    // is empty. 1 when it found one.
    int SayWhy(const CString& why, UINT icon);

protected:
    // The grid of a template control, made over dlg (this dialog as its own class) into slot.
    template <class Grid, class Dlg> QWidget* MakeGrid(Dlg* dlg, QPointer<Grid>& slot, QWidget* parent)
    {
        slot = AddGrid(new Grid(dlg, parent));
        return slot.data();
    }
    // A made grid set up (InitList) with the cursor at (row, column); active: the panel's active
    // grid from then on.
    template <class Grid> void StartGrid(const QPointer<Grid>& grid, int row, int column, bool active = false)
    {
        if (!grid) return;
        grid->InitList();
        grid->SetCurPos(row, column);
        if (active) SetActiveGrid(grid);
    }

private:
    const RouteCalcCmdDef& m_Def;
};

// The command: its main dialog on the table's pane, its side panels on theirs, the monitor on
// pane 343; each of them is captioned with the calculation's name.
class RouteCalcCmd : public VCmdCalcSideCmd {
public:
    RouteCalcCmd(const RouteCalcCmdDef& def, VDocMgr* manager, std::unique_ptr<RouteCalcPanelDlg> dlg, VGdbRec* rec);

    void Begin() override;
    CString GetStatusText() override;

private:
    const RouteCalcCmdDef& m_Def;
};

// A command whose panel is its main dialog alone: the table's row of its number, and its dialog.
template <class Dlg, UINT Number> class RouteCalcDlgCmd : public RouteCalcCmd {
public:
    RouteCalcDlgCmd(VDocMgr* manager, VGdbRec* rec)
        : RouteCalcCmd(*RouteCalcFindDef(Number), manager, std::make_unique<Dlg>(), rec)
    {}
    Dlg& GetDlg() const { return static_cast<Dlg&>(GetPanel()); }
};

// The plug-in's entry over its six commands; any other number gives null.
VCadOpsEvent* RouteCalcEntry(VDocMgr* manager, UINT command, WPARAM op, LPARAM l);
