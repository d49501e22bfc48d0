#pragma once
// The panel dialog of every intersection command, on the calculation frame's panel: the frame
// does the buttons, 確定, CSV, HTML and printing; this dialog adds what all intersections share:
// grids asked cell by cell, point rows filled from stored points by name (input rows take the
// stored coordinates, result rows take a name after confirming one in use), picks into the
// current input row, the nearest row for a plain click, and the rows that 確定 enters as points.
// A command's dialog says which rows are which and what its cells hold.

#include "CrossList.h"
#include "CrossRec.h"
#include "VCmdCalcHelper.h"
#include "VCmdCalcPanelDlg.h"

#include <functional>
#include <memory>
#include <type_traits>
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

class VCrossDlg : public VCmdCalcPanelDlg {
    Q_OBJECT
public:
    VCrossDlg(const VDlgTemplate& t, std::unique_ptr<VCrossData> elm);
    ~VCrossDlg() override;

    VCrossData& Data() const;
    VCrossList* List(int g) const;

    // Return in a name cell proposes the next name after the row above.
    void ReturnCell(int g, int row, int column);
    // A new row of a growing grid is named after the row above.
    void NewRow(int g, int row);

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
    // Rows a plain click may select.
    virtual bool TakesPart(int g, int row) = 0;
    // The rows 確定 enters as points, in order: by default those a click may select.
    virtual std::vector<VCrossPtRef> CommitRows();
    // The grids' column tables and rows.
    virtual void InitLists() = 0;
    // How many rows a name typed into an input row fills, or into a result row names, at most.
    virtual int NameCount(int g, bool input) const = 0;
    // A name cleared from row.
    virtual void NameCleared(int g, int row) { Refresh(); }

    // ---- the column tables
    // A grid of rows fixed rows, and a grid over the element's growing list.
    void InitList(int g, const CString& key, std::vector<VCalcGridCol> cols, int rows);
    void InitList(int g, const CString& key, std::vector<VCalcGridCol> cols, VCalcGridRows rows);
    // The columns every grid starts with: the row's label (right-aligned where right says) and
    // its point name.
    std::vector<VCalcGridCol> NameColumns(int g, std::function<CString(int row)> label, bool right = false);
    // The same with the rows' labels in turn (none past the last).
    std::vector<VCalcGridCol> NameColumns(int g, std::vector<const char*> labels, bool right = false);
    // A number cell over field f of the row at(row) finds (null: the row has none yet), its text,
    // typing and column flags by the field's kind: shown where shown says, typed and cleared where
    // editable says, then changed(row, cleared).
    template <class At, class Row>
    VCalcGridCol Number(int g, const VCalcField<Row>& f, At at, std::function<bool(int row)> shown,
                        std::function<bool(int row)> editable, std::function<void(int row, bool cleared)> changed)
    {
        const auto field = [at, m = f.dbl](int row) -> double* {
            auto* r = at(row);
            return r ? &(r->*m) : nullptr;
        };
        return NumberCell(g, f, field, std::move(shown), std::move(editable), std::move(changed));
    }
    // The coordinate columns of the row kind of at(row), typed as Number's cells, the result rows
    // shaded by back and red where red says.
    template <class At>
    void CoordColumns(std::vector<VCalcGridCol>* cols, int g, At at, std::function<bool(int row)> shown,
                      std::function<bool(int row)> editable, std::function<void(int row, bool cleared)> changed,
                      std::function<int(int row)> back = nullptr, std::function<bool(int row)> red = nullptr)
    {
        using Row = std::remove_pointer_t<decltype(at(0))>;
        for (const auto& f : VCrossTableOf(static_cast<const Row*>(nullptr)))
            if (f.kind == VCalcFieldKind::Coord)
                cols->push_back(Number(g, f, at, shown, editable, changed).Back(back).RedIf(red));
    }
    // The direction column over the line rows of at(row): a typed direction sets the row's bit
    // (the line goes by it), a cleared one keeps the mode and drops the bits of dropped. Shaded
    // while the line goes through its IP, out of use on other rows, plain on rows not made yet.
    template <class At>
    VCalcGridCol DirColumn(int g, At at, std::function<bool(int row)> line, BYTE bit, BYTE dropped = 0)
    {
        const auto changed = [this, at, bit, dropped](int row, bool cleared) {
            BYTE& flags = at(row)->flags;
            flags = static_cast<BYTE>(cleared ? flags & ~dropped : flags | bit);
            Changed();
        };
        return Number(g, VCrossLineField(VCrossCol::Angle), at, line, line, changed).Back([at, line, bit](int row) {
            return !at(row) ? 0 : !line(row) ? 4 : (at(row)->flags & bit) ? 0 : 1;
        });
    }
    // After 計算: the grids and the preview follow, and none is told when nothing was found.
    int Computed(int found, const char* none);
    // An input changed: the results no longer hold; the grids and the preview follow.
    void Changed();
    // The growing grids show every row the element holds.
    void SyncRows();
    // Row row of grid g exists (reading makes no row of a growing grid).
    bool HasRow(int g, int row);

    // A name typed into row fills input rows or names result rows: 1 when it filled or named a
    // row of a fixed grid (a growing grid takes the names into its bound rows).
    int TakeName(int g, int row, const CString& text);
    // Fills up to count input rows from the points the text names (wildcards allowed): 1 when a
    // row was filled.
    int NameIntoInputs(int g, int row, const CString& text, int count);
    // Names up to count result rows from the names the text gives (a numbered range allowed),
    // each in use by another point only after the user agrees: 1 when a row was named.
    int NameIntoResults(int g, int row, const CString& text, int count);
    // The next point name after the row above, when the settings step names; empty for none.
    // mode 1: a name no stored point has.
    CString ProposedName(const CString& above, int mode = 0);
    // A message captioned with the calculation's name.
    void Tell(const CString& text);

    void CommitPoints() override;
    void FillPickedRow(const VCmdCalcPick& pick) override;
    int NearestRow(const VPt& user, CmdCalcBaseList** grid) override;
    void InitGrids() override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;

private:
    std::vector<VCrossList*> m_Lists;

    VCalcGridCol NumberCell(int g, const VCalcFieldDesc& f, std::function<double*(int row)> field,
                            std::function<bool(int row)> shown, std::function<bool(int row)> editable,
                            std::function<void(int row, bool cleared)> changed);

    // The input row a pick into row goes to (-1 none), and the row the cursor goes to after it:
    // in a growing grid, a pick on a result row goes to the next input row, made when missing.
    int PickTarget(int g, int row);
    int NextPickRow(int g, int row);
    // Every (grid, row) that takes part.
    std::vector<std::pair<int, int>> Taking();

    void FocusHook(int g);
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
// A grid control at y, h high, as wide as the name edit.
#define VCROSSDLG_GRIDITEM(id, y, width, h)                                                                            \
    {                                                                                                                  \
        id, VDlgKind::Custom, 7, y, width, h, nullptr, VCROSSDLG_GRID                                                  \
    }
// A command's template: the buttons and the name edit over its width, then its items.
#define VCROSSDLG_TEMPLATE(name, printX, width, ...)                                                                   \
    const VDlgItem name##Items[] = {VCROSSDLG_BUTTONS(printX, width), __VA_ARGS__};                                    \
    const VDlgTemplate name = VMakeDlgTemplate(width + 14, 316, nullptr, "MS UI Gothic", 10, 0, name##Items)
