/*
 * Sets up a stake dialog's grid according to its kind: columns, row count, section key and change
 * handling. The columns are closures over the dialog's element, read at each use, so a repaint is
 * enough to show new results. SettingColumns serves the parameter and curve grids, while
 * BaseColumns wraps the perpendicular feet's columns so that computed rows become read only.
 */
#include "KuiList.h"

#include "KuiDlg.h"
#include "VCalcGridStations.h"

VKuiList::VKuiList(VKuiDlg* dlg, int kind, QWidget* parent) : VCalcGrid(dlg, parent), m_pDlg(dlg), m_Kind(kind) {}

VKuiList::~VKuiList() = default;

VKuiData& VKuiList::Elm() const { return m_pDlg->Kui(); }

void VKuiList::InitList()
{
    const CString key = Elm().GetCalcName();
    SetStationInterval([this] { return Elm().interval; });
    // The default for a change in any grid; the extra stations replace it below.
    SetChanged([this](int) { m_pDlg->Changed(); });
    switch (m_Kind) {
    case KUILIST_PARAM: InitGrid(key + "0", SettingColumns(0), 1); break;
    // Its own section: sharing the intervals' would let each grid overwrite the other's widths.
    case KUILIST_CURVE: InitGrid(key + "1", SettingColumns(1), 1); break;
    case KUILIST_BASE:
        // The clothoid, with more than three fixed points, already uses "1" for its curve grid, so
        // its fixed points go under "2"; the other kinds keep "1".
        InitGrid(key + (Elm().fix.size() > 3 ? "2" : "1"), BaseColumns(), static_cast<int>(Elm().fix.size()));
        break;
    case KUILIST_STAKES: {
        SetClipboard(0);
        SetFocusHook([this](int, int) { m_pDlg->MarkLastGridRow(); });
        std::vector<KuiStakeRow>& rows = Elm().rows;
        // A stake is stale when it was computed but the element's inputs have changed since. Rows
        // without a stake give null and are not stale. The lambda refers to the element's own
        // vector, which must remain the same object while the grid lives.
        const auto stale = [this, &rows](int row) {
            const KuiStakeRow* r = VCalcGridRow(rows, row);
            return r && r->IsDone() && !Elm().IsCalc();
        };
        InitGrid(key, VCalcGridStakeCols(Elm(), rows, kKuiStakeTable, stale), static_cast<int>(rows.size()));
        break;
    }
    default:
        SetChanged([this](int row) {
            if (row >= 0) ReDrawRec(row);
            // The results are invalidated before the refresh, so that the repainted stakes already
            // show as stale. A negative row names no single row to redraw.
            Elm().Invalidate();
            m_pDlg->RefreshGrids();
        });
        InitGrid(key + "P",
                 VCalcGridStationCols(*this, Elm().extras, &KuiExtraRow::name, &KuiExtraRow::station,
                                      &KuiExtraRow::flags, KUI_EXTRA_GIVEN),
                 VCalcGridBind(Elm().extras));
        break;
    }
}

std::vector<VCalcGridCol> VKuiList::SettingColumns(int group)
{
    std::vector<VCalcGridCol> cols;
    for (const VKuiData::Setting& s : Elm().Settings())
        if (s.group == group)
            cols.push_back(VCalcGridElmValue(s.field->title, s.value, VCalcFieldNum(s.field->kind), m_pDlg));
    return cols;
}

// Column 0 is the point's label whatever its state; the other columns stay blank until the point
// is computed. The labels cover five points, so fix must not hold more.
CString VKuiList::ComputedText(int row, int column) const
{
    static const char* const labels[] = {"IP", "始点1", "終点1", "始点2", "終点2"};
    if (row < 0 || row >= static_cast<int>(Elm().fix.size())) return CString();
    if (column == 0) return labels[row];
    const KuiFixPt& p = Elm().fix[static_cast<size_t>(row)];
    const VCalcFields<VertFixPt> t = VVertFixTable();
    if (!(p.flags & VERT_FIX_DONE) || column >= t.Columns()) return CString();
    return VCalcFieldText(Elm(), t[t.Column(column)], p);
}

// The fixed points' rows are those of the perpendicular feet; the clothoid's key points below them
// are results, shown on the result colour and red while older than the inputs.
std::vector<VCalcGridCol> VKuiList::BaseColumns()
{
    // The cells over the element, made anew for each use; the end's coordinates once computed.
    std::vector<VCalcGridCol> cols = VVertFixColumns(VVertFixHooksOf(this, m_pDlg, [this] {
        VVertFixCells c = VVertFixCellsOf(m_pDlg, Elm().fix);
        c.endShown = (Elm().fix[KUI_FIX_END].flags & VERT_FIX_DONE) != 0;
        return c;
    }));
    for (int c = 0; c < static_cast<int>(cols.size()); ++c) {
        VCalcGridCol& col = cols[static_cast<size_t>(c)];
        // The copy keeps the original handlers. The closures below call them through it; calling
        // through col would make each one call itself.
        const VCalcGridCol fix = col;
        col.text = [this, fix, c](int row) {
            // With key points present, the label column comes from ComputedText for every row,
            // typed ones included, so that the numbering 1 and 2 is uniform.
            return Computed(row) || (c == 0 && Elm().fix.size() > 3) ? ComputedText(row, c) : fix.text(row);
        };
        if (c == 0) continue;
        col.editable = [this, fix](int row) { return !Computed(row) && fix.editable(row); };
        col.back = [this, fix](int row) { return Computed(row) ? 2 : fix.back(row); };
        col.RedIf([this](int row) { return Computed(row) && !Elm().IsCalc(); });
        col.set = [this, fix](int row, const CString& text) {
            // Typed text reaches the original handler only for rows up to the end point that are
            // not computed. With three points the end's row still passes; with more it is refused.
            return Computed(row) || row > KUI_FIX_END ? 1 : fix.set(row, text);
        };
        col.clear = [this, fix](int row) { return Computed(row) ? 0 : fix.clear(row); };
    }
    return cols;
}
