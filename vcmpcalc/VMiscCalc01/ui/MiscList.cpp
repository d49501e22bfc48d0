#include "MiscList.h"

#include "MiscDlg.h"
#include "VCalcGridNames.h"

namespace {

bool IsName(const VCalcGridCol& c) { return c.align == VCALCGRID_LEFT && c.set && !c.choose; }

} // namespace

VMiscList::VMiscList(VMiscDlg* dlg, QWidget* parent) : VCalcGrid(dlg, parent), m_pDlg(dlg) {}

void VMiscList::InitList(VMiscGridDef def)
{
    m_Mirror = std::move(def.mirror);
    // Results are only copied.
    if (m_Mirror) SetClipboard(2);
    const bool growing = static_cast<bool>(def.rows.insert);
    for (VCalcGridCol& c : def.cols) {
        if (!IsName(c)) continue;
        // A name alone changes no input, unless it made the row it went into.
        c.Stales([this](int row) { After(row, false); });
        if (!growing) continue;
        c.set = [this, set = c.set](int row, const CString& text) {
            const int ranged = FillRange(row, text, set);
            return ranged < 0 ? 0 : ranged || set(row, text);
        };
    }
    SetChanged([this](int row) { After(row, true); });
    // The figure marks the rows typed in; a mirror's rows are the panel grid's results.
    if (!m_Mirror) SetFocusHook([this](int row, int) { m_pDlg->UpdateCalcFigure(row); });
    if (growing)
        InitGrid(def.key, std::move(def.cols), std::move(def.rows));
    else
        InitGrid(def.key, std::move(def.cols), def.fixedRows);
    m_Count = RowCount();
}

void VMiscList::Sync()
{
    if (!m_Mirror) {
        SyncRows();
        return;
    }
    const int want = std::max(m_Mirror(), 1);
    SetMaxCnt(want, want);
}

void VMiscList::After(int row, bool inputs)
{
    Sync();
    if (row >= 0) ReDrawRec(row);
    const int n = RowCount();
    const bool grew = n != m_Count && !m_Ranged;
    m_Count = n;
    m_Ranged = false;
    // Rows changed by the grid's row commands are inputs only where the calculation's rows changed.
    m_pDlg->Changed(row < 0 ? grew : inputs || grew);
}

int VMiscList::FillRange(int row, const CString& text, const std::function<int(int, const CString&)>& set)
{
    const int n = VCalcGridPutRange(*this, text, row, [&set](int at, const CString& name) { set(at, name); });
    if (n <= 0) return n;
    SyncRows();
    for (int i = row; i < row + n; ++i) ReDrawRec(i);
    m_Ranged = true;
    return 1;
}
