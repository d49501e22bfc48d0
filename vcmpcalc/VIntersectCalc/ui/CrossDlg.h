#pragma once
// The panel dialog of every intersection command, on the calculation frame's panel: the frame
// does the buttons, 確定, CSV, HTML and printing; this dialog adds what all intersections share:
// grids asked cell by cell, point rows filled from stored points by name (input rows take the
// stored coordinates, result rows take a name after confirming one in use), picks into the
// current input row, the nearest row for a plain click, and the rows that 確定 enters as points.
// A command's dialog says which rows are which and what its cells hold.

#include "CrossList.h"
#include "CrossRec.h"
#include "VCmdCalcPanelDlg.h"

#include <memory>
#include <vector>

class VCrossData;

// Control ids of the intersection templates.
enum : int {
    CROSSDLG_ID_GRID1 = 2001,
    CROSSDLG_ID_GRID2 = 2002,
    CROSSDLG_ID_LENGTH = 5001,
    CROSSDLG_ID_RIGHT = 5002,
    CROSSDLG_ID_LEFT = 5003,
};

// How a typed number reads: a coordinate, a distance or an angle (the document's rounding).
enum VCrossRead { VCROSSREAD_Z, VCROSSREAD_D, VCROSSREAD_A };

class VCrossDlg : public VCmdCalcPanelDlg {
    Q_OBJECT
public:
    VCrossDlg(const VDlgTemplate& t, std::unique_ptr<VCrossData> elm);
    ~VCrossDlg() override;

    VCrossData& Data() const;
    VCrossList* List(int g) const;

    // ---- the cells, as the grids ask for them
    virtual void CellText(int g, int row, int column, CString& text) = 0;
    virtual bool CellEditable(int g, int row, int column) = 0;
    // 3 right-aligned, 1 left-aligned.
    virtual int CellPos(int g, int row, int column) { return column >= 2 ? 3 : 1; }
    // A result cell that holds no current value (shown red).
    virtual bool CellStale(int g, int row, int column) { return false; }
    // The cell kind of GetCCBListBrushCol, 0 for the grid's colour.
    virtual int CellKind(int g, int row, int column) { return 0; }
    virtual int SetCell(int g, int row, int column, const CString& text) = 0;
    virtual void ClearCell(int g, int row, int column) = 0;
    // Return in a name cell proposes the next name after the row above.
    virtual void ReturnCell(int g, int row, int column);
    virtual void NewRow(int g, int row) {}
    virtual void RowFocused(int g, int row);
    // The grid's rows are the element's growing list.
    virtual bool IsGrowing(int g) const { return false; }
    // The element's rows a growing grid stands for, and what follows when rows were added,
    // inserted or deleted there (change: VCALCGRID_ROWS_*).
    virtual VCalcGridRows GrowingRows(int g) { return VCalcGridRows(); }
    virtual void RowsChanged(int g, int change) {}

    // Rebuilds the preview and marks the current row's figure.
    void Refresh();
    void RedrawGrids();

protected:
    // ---- what a command says of its rows
    virtual VCrossPtRef RowRef(int g, int row) = 0;
    // Rows filled from stored points by name and by picks, and their order when a name pattern
    // fills several; -1 ends.
    virtual bool IsInputRow(int g, int row) = 0;
    virtual int NextInputRow(int g, int row) = 0;
    // Result rows named by the user, in the order a numbered pattern names them; -1 ends.
    virtual int NextResultRow(int g, int row) { return -1; }
    // An input row's coordinates changed.
    virtual void InputChanged(int g, int row) = 0;
    // The input row a pick into row goes to (-1 none), and the row the cursor goes to after it.
    virtual int PickTarget(int g, int row) { return IsInputRow(g, row) ? row : -1; }
    virtual int NextPickRow(int g, int row) { return NextInputRow(g, row); }
    // A pick filled the row (its flags).
    virtual void Picked(int g, int row, const VCmdCalcPick& pick) {}
    // Rows a plain click may select.
    virtual bool TakesPart(int g, int row) = 0;
    // The rows 確定 enters as points, in order.
    virtual std::vector<VCrossPtRef> CommitRows() = 0;
    // The grids' column tables and rows.
    virtual void InitLists() = 0;

    // Fills up to count input rows from the points the text names (wildcards allowed): 1 when a
    // row was filled.
    int NameIntoInputs(int g, int row, const CString& text, int count);
    // Names up to count result rows from the names the text gives (a numbered range allowed),
    // each in use by another point only after the user agrees: 1 when a row was named.
    int NameIntoResults(int g, int row, const CString& text, int count);
    // The next point name after the row above, when the settings step names; empty for none.
    CString ProposedName(const CString& above);
    // A typed number through the document's rounding (plain when there is no document).
    double ReadNumber(VCrossRead kind, const CString& text) const;
    // A message captioned with the calculation's name.
    void Tell(const CString& text);
    // The column table of a grid: titles, default widths and flags.
    void InitList(int g, const CString& key, std::initializer_list<const char*> titles,
                  std::initializer_list<BYTE> flags, int rows, int maxRows);

    void CommitPoints() override;
    void FillPickedRow(const VCmdCalcPick& pick) override;
    int NearestRow(const VPt& user, CmdCalcBaseList** grid) override;
    void InitGrids() override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;

private:
    std::vector<VCrossList*> m_Lists;
};

// The six buttons and the name edit of every intersection template, and a grid control.
#define VCROSSDLG_BUTTONS(printX, nameWidth)                                                                           \
    {VCMDCALC_BTN_OK, VDlgKind::Button, 7, 3, 38, 22, "確定", VDS_TABSTOP},                                            \
        {VCMDCALC_BTN_CANCEL, VDlgKind::Button, 46, 3, 38, 22, "取消", VDS_TABSTOP},                                   \
        {VCMDCALC_BTN_CALC, VDlgKind::Button, 85, 3, 38, 22, "計算", VDS_TABSTOP},                                     \
        {VCMDCALC_BTN_CSV, VDlgKind::Button, 124, 3, 38, 22, "CSV", VDS_TABSTOP},                                      \
        {VCMDCALC_BTN_HTML, VDlgKind::Button, 163, 3, 38, 22, "HTML", VDS_TABSTOP},                                    \
        {VCMDCALC_BTN_PRINT, VDlgKind::Button, printX, 3, 38, 22, "印刷", VDS_TABSTOP},                                \
    {                                                                                                                  \
        VCMDCALC_ID_NAME, VDlgKind::Edit, 7, 27, nameWidth, 12, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_AUTOHSCROLL    \
    }
constexpr DWORD VCROSSDLG_GRID = VDS_TABSTOP | VDS_BORDER | VDS_REPORT;
