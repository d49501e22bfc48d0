/*
 * Presents the fixed points of an alignment as grid cells and takes typed, cleared and picked
 * input back into them. VVertFixHooksOf ties a grid to its panel, and VVertFixColumns builds
 * column closures that ask the hooks for a fresh VVertFixCells at each use; that object decides by
 * row and column what a cell shows and accepts. The shared state is the VertFixPt vector, in the
 * row order IP, start, end, together with the VERT_FIX_ANGLE bit of the start row, which says
 * whether the start direction is typed instead of using the IP.
 */
#include "VertFixNames.h"

#include "CmdCalcBaseList.h"
#include "VCadZahyo.h"
#include "VCalcGrid.h"
#include "VCalcGridField.h"
#include "VCalcGridNames.h"
#include "VCmdCalcHelper.h"
#include "VCmdCalcPanelDlg.h"
#include "VPoint.h"
#include "VSurvCompElm.h"
#include "VSurvCompGetPtName.h"
#include "VertAlignDlg.h"

namespace {

// Indexed by row, so the order must follow VERT_FIX_IP, VERT_FIX_START, VERT_FIX_END.
const char* const kLabels[] = {"IP", "始点", "終点"};

} // namespace

VVertFixCells VVertFixCellsOf(VCmdCalcPanelDlg* dlg, std::vector<VertFixPt>& fix)
{
    // The closures hold dlg and fetch its element or document manager at each call, and c.fix
    // points at the caller's vector, so both must outlive the cells.
    VVertFixCells c;
    c.fix = &fix;
    c.coord = [dlg](const double& v) { return dlg->CalcElm().ZText(v); };
    c.angle = [dlg](const double& v) { return dlg->CalcElm().AText(v); };
    c.toCoord = [dlg](const CString& t) { return VCmdCalcReadNum(dlg->GetDocMgr(), t, VCmdCalcNum::Coord); };
    c.toAngle = [dlg](const CString& t) { return VCmdCalcReadNum(dlg->GetDocMgr(), t, VCmdCalcNum::Angle); };
    return c;
}

void VVertPickIntoFix(CmdCalcBaseList* grid, std::vector<VertFixPt>& fix, const VCmdCalcPick& pick)
{
    const int column = grid->GetCurCol() >= 0 ? grid->GetCurCol() : 1;
    int r = grid->GetCurRec();
    // The end (row 2) and "no current row" both turn into the IP, which keeps the index within the
    // first two entries.
    if (r < 0 || r > VERT_FIX_START) r = VERT_FIX_IP;
    VertFixPt& p = fix[static_cast<size_t>(r)];
    p.number = pick.ptNo;
    p.name = pick.name;
    p.x = pick.pos.x;
    p.y = pick.pos.y;
    // A new IP position puts the IP back into use. Only the mark is dropped; the angle value stays
    // in the start row.
    if (r == VERT_FIX_IP) fix[VERT_FIX_START].flags &= static_cast<BYTE>(~VERT_FIX_ANGLE);
    grid->ReDrawRec(r);
    grid->setFocus();
    grid->SetCurPos(r == VERT_FIX_IP ? VERT_FIX_START : VERT_FIX_IP, column);
}

bool VVertFixCells::Editable(int row, int column) const
{
    // Names can be typed in any row, stations from the start on, coordinates for the IP and the
    // start, a direction for the start alone. Set and Clear test the same row limits again, so a
    // change here has to be made there too.
    switch (column) {
    case VERTFIX_COL_NAME: return true;
    case VERTFIX_COL_STATION: return row >= VERT_FIX_START;
    case VERTFIX_COL_X:
    case VERTFIX_COL_Y: return row <= VERT_FIX_START;
    case VERTFIX_COL_ANGLE: return row == VERT_FIX_START;
    default: return false;
    }
}

int VVertFixCells::BackKind(int row, int column) const
{
    // One bit on the start row colours two places: with a typed direction the IP's coordinates get
    // kind 1 and the start's direction 0, without it the two values swap.
    const bool typedDir = ((*fix)[VERT_FIX_START].flags & VERT_FIX_ANGLE) != 0;
    switch (column) {
    case VERTFIX_COL_STATION: return row == VERT_FIX_IP ? 4 : 0;
    case VERTFIX_COL_X:
    case VERTFIX_COL_Y:
        if (row == VERT_FIX_IP) return typedDir ? 1 : 0;
        return row == VERT_FIX_END ? 2 : 0;
    case VERTFIX_COL_ANGLE:
        if (row == VERT_FIX_IP) return 4;
        if (row == VERT_FIX_START) return typedDir ? 0 : 1;
        // As a result the end's direction shares kind 2 with the end's coordinates; otherwise it
        // gets kind 4, like the IP's direction cell, which shows no value.
        return endAngle ? 2 : 4;
    default: return 0;
    }
}

void VVertFixCells::Text(int row, int column, CString& text) const
{
    // Emptied first, so that an unknown row and each early break below leave a blank cell.
    text.Empty();
    if (row < 0 || row >= static_cast<int>(fix->size())) return;
    const VertFixPt& p = (*fix)[static_cast<size_t>(row)];
    const bool typedDir = ((*fix)[VERT_FIX_START].flags & VERT_FIX_ANGLE) != 0;
    switch (column) {
    case 0: text = kLabels[row]; break;
    case VERTFIX_COL_NAME: text = p.name; break;
    case VERTFIX_COL_STATION:
        if (row >= VERT_FIX_START) text = p.station;
        break;
    case VERTFIX_COL_X:
    case VERTFIX_COL_Y:
        // The hidden coordinates stay in the record and show again once the typed direction is
        // given up.
        if (row == VERT_FIX_IP && typedDir) break;
        if (row == VERT_FIX_END && !endShown) break;
        text = coord(column == VERTFIX_COL_X ? p.x : p.y);
        break;
    case VERTFIX_COL_ANGLE:
        // The end's direction needs both flags: endAngle alone leaves the cell blank while
        // endShown is false.
        if (row == VERT_FIX_START || (row == VERT_FIX_END && endAngle && endShown)) text = angle(p.angle);
        break;
    default: break;
    }
}

int VVertFixCells::Set(int row, int column, const CString& text) const
{
    if (row < 0 || row >= static_cast<int>(fix->size())) return 0;
    VertFixPt& p = (*fix)[static_cast<size_t>(row)];
    switch (column) {
    case VERTFIX_COL_STATION:
        if (row < VERT_FIX_START) return 0;
        p.station = text;
        return 1;
    case VERTFIX_COL_X:
    case VERTFIX_COL_Y:
        if (row > VERT_FIX_START) return 0;
        (column == VERTFIX_COL_X ? p.x : p.y) = toCoord(text);
        // Either coordinate of the IP is enough to take it back into use; typing the start's
        // coordinates leaves a typed direction in force.
        if (row == VERT_FIX_IP) (*fix)[VERT_FIX_START].flags &= static_cast<BYTE>(~VERT_FIX_ANGLE);
        return 1;
    case VERTFIX_COL_ANGLE:
        if (row != VERT_FIX_START) return 0;
        // The bit, not the value, marks the direction as typed, so a typed 0 counts as well.
        p.flags |= VERT_FIX_ANGLE;
        p.angle = toAngle(text);
        return 1;
    default: return 0;
    }
}

int VVertFixCells::Clear(int row, int column) const
{
    if (row < 0 || row >= static_cast<int>(fix->size())) return 0;
    VertFixPt& p = (*fix)[static_cast<size_t>(row)];
    switch (column) {
    case VERTFIX_COL_NAME:
        // The number goes with the name, so the row no longer refers to a stored point. The
        // position stays, which is why this returns 2 and not 1: the results still match.
        p.number = 0;
        p.name.Empty();
        return 2;
    case VERTFIX_COL_STATION:
        if (row < VERT_FIX_START) return 0;
        p.station.Empty();
        return 1;
    case VERTFIX_COL_X:
    case VERTFIX_COL_Y:
        if (row > VERT_FIX_START) return 0;
        (column == VERTFIX_COL_X ? p.x : p.y) = 0.0;
        return 1;
    case VERTFIX_COL_ANGLE:
        if (row != VERT_FIX_START) return 0;
        // Only the value changes; VERT_FIX_ANGLE stays as it was.
        p.angle = 0.0;
        return 1;
    default: return 0;
    }
}

int VVertNameIntoFix(CmdCalcBaseList* grid, std::vector<VertFixPt>& fix, int row, const CString& text,
                     const std::function<void()>& moved, const std::function<void()>& figure)
{
    VCadZahyo* table = grid->GetZahyo();
    VSurvCompGetPtName search;
    search.Init(table);
    // For the end only the number and the name are taken: no position is read and moved does not
    // run. The first match that IsCreatePtNo accepts is used, and when it accepts none the row
    // stays as it was.
    if (row == VERT_FIX_END) {
        if (!VCalcGridSearchNames(*grid, search, text, 0)) return 0;
        VertFixPt& end = fix[VERT_FIX_END];
        for (int i = 0; i < search.GetNum(); ++i) {
            if (!grid->IsCreatePtNo(search.GetName(i), end.number, 1)) continue;
            end.number = static_cast<std::int32_t>(search.GetPtNo(i));
            end.name = search.GetName(i);
            grid->ReDrawRec(row);
            figure();
            return 1;
        }
        return 0;
    }
    if (!VCalcGridSearchNames(*grid, search, text, 1) || search.GetNum() <= 0) return 0;
    int r = row;
    // Two matches at most, because r only alternates between the IP and the start. A name typed at
    // the start with two matches puts the first into the start and the second into the IP.
    for (int i = 0; i < search.GetNum() && i < 2; ++i) {
        VertFixPt& p = fix[static_cast<size_t>(r)];
        p.number = static_cast<std::int32_t>(search.GetPtNo(i));
        p.name = search.GetName(i);
        // Number 0 is not looked up. Without a table, or when the number is not in it, the row
        // takes the name and number but keeps its old position, and moved does not run.
        const int idx = p.number && table ? table->PtNoToIdx(static_cast<unsigned int>(p.number)) : -1;
        if (const VPoint* pt = idx >= 0 ? table->GetPt(idx) : nullptr) {
            p.x = pt->pt.x;
            p.y = pt->pt.y;
            if (r == VERT_FIX_IP) fix[VERT_FIX_START].flags &= static_cast<BYTE>(~VERT_FIX_ANGLE);
            moved();
        }
        grid->ReDrawRec(r);
        r = r == VERT_FIX_IP ? VERT_FIX_START : VERT_FIX_IP;
    }
    figure();
    return 1;
}

std::vector<VCalcGridCol> VVertFixColumns(const VVertFixHooks& h)
{
    // The columns are the fixed point's fields; what a cell shows and takes is its row's own.
    std::vector<VCalcGridCol> cols;
    for (const VCalcField<VertFixPt>& f : VVertFixTable()) {
        // Skipped fields make c below count columns, not fields. The VERTFIX_COL_ constants rely
        // on the table's order: label 0, name 1, station 2, X 3, Y 4, direction 5.
        if (!f.HasColumn()) continue;
        cols.push_back({f.title, f.width, VCalcGridFieldFlags(f)});
        if (VCalcFieldIsText(f.kind)) cols.back().Left();
    }
    cols[0].Fixed();
    for (int c = 0; c < static_cast<int>(cols.size()); ++c) {
        VCalcGridCol& col = cols[static_cast<size_t>(c)];
        // Copied, because the column closures live on after the reference h is gone.
        const auto cells = h.cells;
        col.text = [cells, c](int row) {
            CString t;
            cells().Text(row, c, t);
            return t;
        };
        col.back = [cells, c](int row) { return cells().BackKind(row, c); };
        // Column 0 is the row label, which can be neither typed nor cleared.
        if (c == 0) continue;
        col.editable = [cells, c](int row) { return cells().Editable(row, c); };
        // Both the typed and the cleared cell say themselves what they changed.
        col.changed = [](int) {};
        if (c == VERTFIX_COL_NAME) {
            const auto name = h.name;
            col.set = [cells, name](int row, const CString& text) {
                return row < static_cast<int>(cells().fix->size()) ? name(row, text) : 1;
            };
        } else {
            const auto changed = h.changed;
            col.set = [cells, changed, c](int row, const CString& text) {
                // A refused cell also returns 1, but without running changed, so the results are
                // not marked stale for nothing.
                if (cells().Set(row, c, text)) changed();
                return 1;
            };
        }
        const auto changed = h.changed;
        const auto nameCleared = h.nameCleared;
        col.clear = [cells, changed, nameCleared, c](int row) {
            const int cleared = cells().Clear(row, c);
            // A cleared name takes its own path, because changed would mark results stale that
            // still hold.
            if (cleared == 2) nameCleared(row);
            if (cleared == 1) changed();
            return cleared != 0 ? 1 : 0;
        };
    }
    return cols;
}

VVertFixHooks VVertFixHooksOf(VCalcGrid* grid, VVertAlignDlg* dlg, std::function<VVertFixCells()> cells)
{
    VVertFixHooks h;
    h.cells = std::move(cells);
    const auto figure = [grid] { grid->Dlg()->UpdateCalcFigure(-1); };
    // Leaves out the figure, which VVertNameIntoFix updates once at its end; Changed would update
    // it again for each of up to two matched points.
    const auto moved = [dlg] {
        dlg->Align().Invalidate();
        dlg->RefreshGrids();
    };
    // Copies h.cells, so it must come after the move above. These closures keep bare grid and dlg
    // pointers, which must outlive the columns built from them.
    h.name = [grid, cells = h.cells, moved, figure](int row, const CString& text) {
        return VVertNameIntoFix(grid, *cells().fix, row, text, moved, figure);
    };
    h.changed = [dlg] { dlg->Changed(); };
    h.nameCleared = [grid, figure](int row) {
        grid->ReDrawRec(row);
        figure();
    };
    return h;
}
