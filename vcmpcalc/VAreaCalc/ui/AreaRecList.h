#pragma once
// A grid over a calculation element's own rows, a vector of owned records. Rows are added,
// inserted and deleted in the element and in the grid together, and a cell typed beyond the last
// row makes the rows up to it, so that the element and the grid never disagree on the count.

#include "CmdCalcBaseList.h"
#include "VCmdCalcPanelDlg.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

template <class E, auto Rows = &E::RecBuff> class VAreaRecList : public CmdCalcBaseList {
public:
    using Rec = typename std::remove_reference_t<decltype(std::declval<E&>().*Rows)>::value_type::element_type;

    VAreaRecList(VCmdCalcPanelDlg* panel, QWidget* parent) : CmdCalcBaseList(parent), m_pPanel(panel)
    {
        BindRows(VCalcGridBind(Elm().*Rows), [this](int change) {
            m_pPanel->MarkStale();
            if (change == VCALCGRID_ROWS_DELETED) RowsDeleted();
        });
    }

    E& Elm() const { return static_cast<E&>(m_pPanel->CalcElm()); }
    // The row's record, made (with any rows before it) when missing; the count made into *made.
    Rec* Need(int row, int* made = nullptr)
    {
        if (row < 0) return nullptr;
        int n = 0;
        while (Elm().GetRecNum() <= row) {
            Elm().AddRec();
            ++n;
        }
        if (made) *made += n;
        return Elm().Rec(row);
    }
    // As many grid rows as the element has.
    void Grow() { SyncRows(); }

    // The focused grid is the one a pick fills, and the figure marks its row.
    void ChgItemFocus(int row, int column) override
    {
        CmdCalcBaseList::ChgItemFocus(row, column);
        m_pPanel->SetActiveGrid(this);
        m_pPanel->UpdateCalcFigure(row);
    }
    int IsInsert() override { return 1; }
    int IsDelete() override { return 1; }
    int IsClipboard() override { return 1; }
    int IsMove() override { return 0; }

protected:
    // Rows have left the element and the grid: what depended on them follows.
    virtual void RowsDeleted() {}

private:
    VCmdCalcPanelDlg* m_pPanel;
};
