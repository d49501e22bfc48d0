/*
 * Lays out the triangle panel and turns the element's rows into grid columns: mode, name, parts
 * and area. The column callbacks work by reference on the element's own row vector, so what is
 * typed is at once in the data that is computed. A row's mode decides which parts can be typed,
 * and its done flag whether the derived ones show. The total stands outside the grid and is
 * rewritten after grid setup, a calculation or a rounding change.
 */
#include "CmdTriDlg.h"

#include "VCalcGridField.h"
#include "VSurvCompElmEntry.h"

namespace {

constexpr VDlgItem kTri[] = {
    {VDLG_NOID, VDlgKind::Static, 9, 43, 16, 8, "面積", 0},
    {TRIDLG_ID_AREA, VDlgKind::Edit, 27, 41, 153, 12, nullptr, VDS_BORDER | VDS_READONLY | VDS_RIGHT | VDS_AUTOHSCROLL},
    {TRIDLG_ID_GRID, VDlgKind::Custom, 7, 54, 173, 248, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_REPORT},
};
constexpr auto kTriItems = VCmdCalcPanelItems(kTri);
const VDlgTemplate kTriT = VCmdCalcPanelTemplate(338, 316, kTriItems);

// A new row takes the mode of the triangle row above it.
TriRec NewRec(const std::vector<TriRec>& rows, int at)
{
    TriRec r;
    if (at > 0 && at - 1 < static_cast<int>(rows.size()) && rows[static_cast<size_t>(at) - 1].mode != TRI_SUBTOTAL)
        r.mode = rows[static_cast<size_t>(at) - 1].mode;
    return r;
}

} // namespace

// The calculation has no printed figure.
CmdTriDlg::CmdTriDlg() : VMiscDlg(kTriT, std::make_unique<TriData>(), false) {}

// The grid over the element's rows: a line without a row is shown as the row it would become.
VMiscGridDef CmdTriDlg::GridDef(int)
{
    std::vector<TriRec>& rows = Data().rows;
    const auto at = [&rows](int row) { return VCalcGridRow(rows, row); };
    const std::function<TriRec(int)> make = [&rows](int row) { return NewRec(rows, row); };
    const auto mode = [&rows](int row) {
        return row >= 0 && row < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(row)].mode
                                                               : NewRec(rows, row).mode;
    };
    VMiscGridDef g;
    g.key = "三角形の解法";
    VCalcGridCol choice{"モード", 100};
    choice.Left()
        .Shows([at](int row) {
            // The cap keeps a mode above TRI_ASA from reading past that text.
            return at(row) ? CString(kTriModeTexts[std::min<int>(at(row)->mode, TRI_ASA)]) : CString();
        })
        .Choices({kTriModeTexts[0], kTriModeTexts[1], kTriModeTexts[2], kTriModeTexts[3]}, mode,
                 [&rows, make](int row, int entry) {
                     TriRec& r = VCalcGridAt(rows, row, make);
                     r.mode = static_cast<BYTE>(entry);
                     // The results belong to the former mode; without the done flag only the parts
                     // given in the new mode are still shown.
                     r.flags &= static_cast<BYTE>(~MISC_ROW_DONE);
                     return 1;
                 });
    const VCalcFields<TriRec> fields = VTriFields();
    VCalcGridFieldRows<TriRec> cells;
    cells.find = at;
    cells.make = [&rows, make](int row) { return &VCalcGridAt(rows, row, make); };
    // A subtotal row has no name of its own.
    VCalcGridCol name = VCalcGridField(fields, fields.Nth(VCalcFieldKind::Name, 0), cells, this);
    // The field's own text function is copied into the closure before Shows replaces it, so the
    // new one can still call it.
    name.Shows([at, shows = name.text](int row) { return at(row) && at(row)->IsTriangle() ? shows(row) : CString(); })
        .Takes([&rows, make](int row, const CString& text) {
            TriRec& r = VCalcGridAt(rows, row, make);
            r.name = text;
            r.flags |= MISC_ROW_USED;
            return 1;
        })
        .Clears([at](int row) {
            if (at(row)) at(row)->name.Empty();
            return at(row) ? 1 : 0;
        })
        .EditableIf([mode](int row) { return mode(row) != TRI_SUBTOTAL; })
        .Back([mode](int row) { return mode(row) == TRI_SUBTOTAL ? 1 : 0; })
        .Proposes(
            [this, &rows, mode](int row) { return mode(row) == TRI_SUBTOTAL ? CString() : NameAfterRow(rows, row); });
    g.cols = {VCalcGridRowNo(), choice, name};
    // The parts in the order of TriRec::Part: the sides, then the angles.
    int k = 0;
    // k counts input parts only, 0 to 2 the sides and 3 to 5 the angles; the area does not advance
    // it, which keeps k in step with VTriGiven.
    for (int i = 0; i < fields.n; ++i) {
        const VCalcField<TriRec>& part = fields[i];
        if (!VCalcFieldIsNumber(part.kind)) continue;
        VCalcGridCol v = VCalcGridField(fields, i, cells, this);
        if (!part.input) {
            // The area keeps a number column's flags.
            v.flags = CCBLIST_COL_NUMBER;
            g.cols.push_back(v);
            continue;
        }
        // An unused row is blank, a computed triangle shows all its parts, an uncomputed one only
        // the given parts; a computed subtotal has just its label, under the last angle (k 5).
        v.Shows([this, at, k, &part](int row) {
             TriRec* r = at(row);
             if (!r || !r->IsUsed()) return CString();
             if (!r->IsTriangle()) return k == 5 && r->IsDone() ? CString("計") : CString();
             return r->IsDone() || VTriGiven(r->mode, k) ? VCalcFieldText(Data(), part, *r) : CString();
         })
            .EditableIf([mode, k](int row) { return VTriGiven(mode(row), k); })
            .Back([mode, k](int row) { return mode(row) == TRI_SUBTOTAL ? 1
                                              : VTriGiven(mode(row), k) ? 0
                                                                        : 2; });
        g.cols.push_back(v);
        ++k;
    }
    g.rows = VMiscGrowingRows<TriRec>(rows, make);
    return g;
}

void CmdTriDlg::ShowTotal() { VSetDlgItemText(this, TRIDLG_ID_AREA, Data().MText(Data().total)); }

void CmdTriDlg::InitGrids()
{
    VMiscDlg::InitGrids();
    ShowTotal();
}

int CmdTriDlg::OnCompute()
{
    // The frame computes, redraws and shows its message first; the total is then rewritten even
    // when the result is 0.
    const int ok = VMiscDlg::OnCompute();
    ShowTotal();
    return ok;
}

void CmdTriDlg::OnRoundingChanged()
{
    VMiscDlg::OnRoundingChanged();
    ShowTotal();
}
