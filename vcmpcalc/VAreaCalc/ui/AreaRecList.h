#pragma once
// A grid over a calculation element's own rows, a vector of owned records. Rows are added,
// inserted and deleted in the element and in the grid together, and a cell typed beyond the last
// row makes the rows up to it, so that the element and the grid never disagree on the count.

#include "AreaCells.h"
#include "VCalcGrid.h"
#include "VCmdCalcPanelDlg.h"
#include "VCmdCalcPickRow.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

template <class E, auto Rows = &E::RecBuff> class VAreaRecList : public VCalcGrid {
public:
    using Rec = typename std::remove_reference_t<decltype(std::declval<E&>().*Rows)>::value_type::element_type;

    VAreaRecList(VCmdCalcPanelDlg* panel, QWidget* parent) : VCalcGrid(panel, parent) {}

    E& Elm() const { return static_cast<E&>(Dlg()->CalcElm()); }
    // The row's record, null beyond the rows.
    Rec* At(int row) const { return Elm().Rec(row); }
    // The row's record, made (with any rows before it) when missing; the count made into *made.
    Rec* Need(int row, int* made = nullptr)
    {
        if (row < 0) return nullptr;
        const int had = Elm().GetRecNum();
        Rec* r = VCalcGridAt(Elm().*Rows, row).get();
        if (made) *made += Elm().GetRecNum() - had;
        return r;
    }
    // As many grid rows as the element has.
    void Grow() { SyncRows(); }
    // What a name cell proposes: the name after the row above's, when the settings step names.
    std::function<CString(int)> NextAfter(CString Rec::*name)
    {
        return [this, name](int row) {
            const Rec* above = At(row - 1);
            return above ? VAreaNextName(Elm(), Dlg()->GetDocMgr(), above->*name) : CString();
        };
    }
    // A point picked into the current row (fill gives the record the pick), the cursor then on the
    // next row's cell of the same column: a pick into the last row opens the next one (which may
    // take the next name).
    template <class Fill> void PickIntoRow(Fill fill)
    {
        const int row = std::max(GetCurRec(), 0);
        const int column = std::max(GetCurCol(), 1);
        fill(*Need(row));
        Grow();
        VCmdCalcShowPickedRow(Dlg(), this, row, column);
    }

protected:
    // The columns under key over the element's rows; the focused row is marked in the figure, and
    // deleted says what rows deleted leave behind.
    void InitRows(const CString& key, std::vector<VCalcGridCol> cols, std::function<void()> deleted)
    {
        SetFocusHook([this](int row, int) { Dlg()->UpdateCalcFigure(row); });
        SetRowsChanged([deleted](int change) {
            if (change == VCALCGRID_ROWS_DELETED) deleted();
        });
        InitGrid(key, std::move(cols), VCalcGridBind(Elm().*Rows));
    }
};
