#pragma once
// The row grid every calculation's panel shows its rows on. A calculation states its columns as a
// table of values (title, width, flags, how a row shows the cell and takes its text, what an edit
// makes stale) and binds the grid to its rows; the grid keeps the rows in step with its own on
// add, insert and delete, and marks the panel's results stale on every accepted edit, picked
// choice, cleared cell and row change, so that no calculation can forget to.

#include "CmdCalcBaseList.h"
#include "VCalcGridRows.h"
#include "VCmdCalcHelper.h"
#include "VCmdCalcParts.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

class VCmdCalcPanelDlg;
class VSurvCompElm;

// How a cell's text sits in it.
enum : int {
    VCALCGRID_LEFT = 1,
    VCALCGRID_CENTER = 2,
    VCALCGRID_RIGHT = 3,
};

// One column: the grid's column table entry, and how each row fills the cell.
struct VCalcGridCol {
    VCalcGridCol() = default;
    VCalcGridCol(const char* t, int w = 100, BYTE f = 0) : title(t), width(w), flags(f) {}

    CString title;
    int width = 100;
    BYTE flags = 0;
    // CCBaseListColPrm::kind: extra items of the right-click menu.
    char kind = 0;
    int align = VCALCGRID_RIGHT;
    // Drawn as the grid's fixed first column (a label, the row number), never typed in.
    bool fixed = false;
    // The cursor stops on the cell though nothing is typed in it (a mark a double click turns, a
    // result to copy).
    bool stop = false;
    // The row's text in the cell; null: empty.
    std::function<CString(int row)> text;
    // Takes the typed text (completed from the row above where the column asks for it): 1 taken,
    // 0 refused. Null: the cell takes no typing.
    std::function<int(int row, const CString& typed)> set;
    // Cut or delete on the cell: 1 when it cleared something. Null: the cell keeps its value.
    std::function<int(int row)> clear;
    // Whether the row's cell may be typed in now; null: wherever set is given.
    std::function<bool(int row)> editable;
    // The cell kind of GetCCBListBrushCol behind the text, 0 for the grid's own colour.
    std::function<int(int row)> back;
    // Shown red while it answers true: a result kept from inputs since changed.
    std::function<bool(int row)> red;
    // Marked while it answers true (a check found the cell differing): white on cell kind 5.
    std::function<bool(int row)> mark;
    // A drop-down: its entries, the row's entry and taking a picked one (1 taken).
    std::vector<CString> choices;
    std::function<int(int row)> choice;
    std::function<int(int row, int entry)> choose;
    // A mark a double click changes (shown, hidden): the cell takes the cursor but no typing; 1
    // when the row's mark changed.
    std::function<int(int row)> toggle;
    // What an accepted edit of this column makes stale beyond the panel's results (the row's
    // or the whole calculation's results, the figure); null: what the grid says for every column.
    std::function<void(int row)> changed;
    // The text Enter in the row's empty cell types, as does a row the grid makes (a point name
    // stepped on from the row above); empty or null: nothing.
    std::function<CString(int row)> propose;

    // The table reads as one statement per column: VCalcGridCol{"X座標", 100, kCoord}.Shows(..).
    VCalcGridCol& Shows(std::function<CString(int)> f)
    {
        text = std::move(f);
        return *this;
    }
    VCalcGridCol& Takes(std::function<int(int, const CString&)> f)
    {
        set = std::move(f);
        return *this;
    }
    VCalcGridCol& Clears(std::function<int(int)> f)
    {
        clear = std::move(f);
        return *this;
    }
    VCalcGridCol& EditableIf(std::function<bool(int)> f)
    {
        editable = std::move(f);
        return *this;
    }
    VCalcGridCol& Back(std::function<int(int)> f)
    {
        back = std::move(f);
        return *this;
    }
    VCalcGridCol& Back(int kind)
    {
        back = [kind](int) { return kind; };
        return *this;
    }
    VCalcGridCol& RedIf(std::function<bool(int)> f)
    {
        red = std::move(f);
        return *this;
    }
    VCalcGridCol& Marks(std::function<bool(int)> f)
    {
        back = [f](int row) { return f(row) ? 5 : 0; };
        mark = std::move(f);
        return *this;
    }
    // A station cell: a station's text, typed as one (CCBLIST_COL_STATION), on the left.
    VCalcGridCol& Station()
    {
        flags |= CCBLIST_COL_STATION;
        align = VCALCGRID_LEFT;
        return *this;
    }
    VCalcGridCol& Left()
    {
        align = VCALCGRID_LEFT;
        return *this;
    }
    VCalcGridCol& Center()
    {
        align = VCALCGRID_CENTER;
        return *this;
    }
    VCalcGridCol& Stops()
    {
        stop = true;
        return *this;
    }
    // A mark a double click changes: the cursor stops on it, nothing is typed.
    VCalcGridCol& Toggles(std::function<int(int)> f)
    {
        toggle = std::move(f);
        stop = true;
        return *this;
    }
    VCalcGridCol& Fixed()
    {
        fixed = true;
        return *this;
    }
    VCalcGridCol& Stales(std::function<void(int)> f)
    {
        changed = std::move(f);
        return *this;
    }
    VCalcGridCol& Proposes(std::function<CString(int)> f)
    {
        propose = std::move(f);
        return *this;
    }
    VCalcGridCol& Choices(std::vector<CString> entries, std::function<int(int)> get, std::function<int(int, int)> pick)
    {
        choices = std::move(entries);
        choice = std::move(get);
        choose = std::move(pick);
        return *this;
    }
};

// The column of row numbers 1, 2, ... at the left of a grid.
VCalcGridCol VCalcGridRowNo(int width = 50);

// A number cell of a double: shown by show, typed text read by read (a VCmdCalcReadNum of the
// quantity, so every grid reads the same text the same way). The column takes numbers only
// (CCBLIST_COL_NUMBER is added to flags).
VCalcGridCol VCalcGridValue(const char* title, int width, BYTE flags, std::function<double*(int row)> field,
                            std::function<CString(const double&)> show, std::function<double(const CString&)> read);

// The column flags of a number column of quantity kind: coordinates keep their decimals.
constexpr BYTE VCalcGridNumFlags(VCmdCalcNum kind)
{
    return kind == VCmdCalcNum::Coord ? CCBLIST_COL_KETAKOTEI | CCBLIST_COL_COORD | CCBLIST_COL_NUMBER
                                      : CCBLIST_COL_NUMBER;
}

// The element's text of a value of quantity kind, by the document's display rule of that quantity.
CString VCalcGridNumText(VSurvCompElm& e, VCmdCalcNum kind, const double& v);

// A number cell of one value of the panel's element, a distance, coordinate or angle: shown in the
// element's number text and typed text read as the panel's document reads that quantity. flags:
// the column's, a number column by default.
VCalcGridCol VCalcGridElmValue(const char* title, double* value, VCmdCalcNum kind, VCmdCalcPanelDlg* dlg,
                               BYTE flags = CCBLIST_COL_NUMBER);
// The same over each row's value: field answers null for a row without one, which shows empty,
// takes typing without keeping it and clears nothing.
VCalcGridCol VCalcGridElmValue(const char* title, std::function<double*(int row)> field, VCmdCalcNum kind,
                               VCmdCalcPanelDlg* dlg, BYTE flags = CCBLIST_COL_NUMBER);

class VCalcGrid : public CmdCalcBaseList {
    Q_OBJECT
public:
    explicit VCalcGrid(VCmdCalcPanelDlg* dlg, QWidget* parent = nullptr);
    // A grid outside a calculation's panel (the point table's own): its edits go straight into the
    // document, so there are no results to mark stale.
    VCalcGrid(VDocMgr* manager, VCadZahyo* points, QWidget* parent = nullptr);
    ~VCalcGrid() override;

    // A grid of rowCount fixed rows (no insert or delete).
    void InitGrid(const CString& key, std::vector<VCalcGridCol> cols, int rowCount);
    // A grid over rows that grows with them up to maxRows.
    void InitGrid(const CString& key, std::vector<VCalcGridCol> cols, VCalcGridRows rows,
                  int maxRows = kVCalcGridMaxRows);
    // The column table anew (a choice on the panel changed which columns apply); the rows stay.
    void SetColumns(std::vector<VCalcGridCol> cols);

    // What an accepted edit makes stale where its column does not say (row -1: rows were added,
    // inserted or deleted).
    void SetChanged(std::function<void(int row)> f) { m_Changed = std::move(f); }
    // What a row command on bound rows makes stale, told which it was (VCALCGRID_ROWS_*), in
    // place of the changed hook's row -1: an appended empty row may change nothing computed.
    void SetRowsChanged(std::function<void(int change)> f) { m_RowChange = std::move(f); }
    // The parts of the calculation's results (VCmdCalcParts.h) that an edit of the grid makes
    // stale, and those its result cells show; all of them by default.
    void SetParts(VCmdCalcParts edits, VCmdCalcParts results)
    {
        m_EditParts = edits;
        m_ResultParts = results;
    }
    VCmdCalcParts EditParts() const { return m_EditParts; }
    // The grid took the focus at (row, column): after the panel made it the active grid (when it
    // is one of the panel's own).
    void SetFocusHook(std::function<void(int row, int column)> f) { m_Focus = std::move(f); }
    // 1: cut, copy and paste; 0: no clipboard; 2: none either, and the right-click menu offers
    // only copy.
    void SetClipboard(int mode) { m_Clipboard = mode; }
    // Whether rows may be inserted and deleted (by default where rows are bound).
    void SetRowEdit(bool on) { m_RowEdit = on; }
    // Whether the grid's own row delete works where rows may be edited (it does by default).
    // DeleteSelected deletes the selected rows either way: a button that asks first.
    void SetRowDelete(bool on) { m_RowDelete = on; }
    void DeleteSelected();

    VCmdCalcPanelDlg* Dlg() const { return m_Dlg; }
    const VCalcGridCol* Col(int column) const;
    // Whether the cell shows a result: in the stale colour while the panel shows the grid's
    // results stale.
    bool IsResult(int row, int column);

    int GetItemDrawMode(int row, int column) override;
    int GetItemEditMode(int row, int column) override;
    int GetItemPosMode(int row, int column) override;
    int GetItemFontColor(int row, int column, COLORREF* colour) override;
    int GetItemBackColor(int row, int column, COLORREF* colour) override;
    void GetItemTextMinMax(int, int, int& maxLength) override { maxLength = -1; }
    int SetItemText(int row, int column, const CString& text) override;
    void GetItemText(int row, int column, CString& text) override;
    int SetItemSelIdx(int row, int column, int entry) override;
    void GetItemSelIdx(int row, int column, int& entry) override;
    int GetItemSelModeNum(int row, int column) override;
    void GetItemSelModeString(int row, int column, int entry, CString& text) override;
    void SetClipboardItem(int row, int column, const CString& text) override;
    void ChgItemFocus(int row, int column) override;
    void InitCol(int row, int column) override;
    int IsInsert() override { return m_RowEdit ? 1 : 0; }
    int IsDelete() override { return m_RowEdit && m_RowDelete ? 1 : 0; }
    int IsMove() override { return 0; }
    int IsClipboard() override { return m_Clipboard == 1 ? 1 : 0; }
    int RClickIsPupupMenu(int row, int column, int id) override;
    void ReturnClick(int row, int column) override;
    void LDblClick(int row, int column) override;

protected:
    void NewRow(int row) override;
    void focusInEvent(QFocusEvent* event) override;
    // An accepted edit: the panel's results stale, then what the column or the grid says.
    void Edited(int row, const VCalcGridCol* c);

private:
    VCmdCalcPanelDlg* m_Dlg = nullptr;
    VDocMgr* m_pOwnMan = nullptr;
    VCadZahyo* m_pOwnPoints = nullptr;
    std::vector<VCalcGridCol> m_Cols;
    std::function<void(int)> m_Changed;
    std::function<void(int)> m_RowChange;
    std::function<void(int, int)> m_Focus;
    int m_Clipboard = 1;
    bool m_RowEdit = false;
    bool m_RowDelete = true;
    VCmdCalcParts m_EditParts = kVCmdCalcAllParts;
    VCmdCalcParts m_ResultParts = kVCmdCalcAllParts;

    std::vector<CCBaseListColPrm> Table() const;
    static bool Closed(const VCalcGridCol* c, int row);
    void InitTable(const CString& key);
};
