#include "ChoList.h"

#include "ChoDlg.h"
#include "VCalcGridNames.h"
#include "VCmdCalcHelper.h"
#include "VPoint.h"

CmdChoList::CmdChoList(CmdChoDlg* dlg, int index, QWidget* parent) : VCalcGrid(dlg, parent), m_pDlg(dlg), m_Index(index)
{}

ChoData& CmdChoList::Elm() const { return m_pDlg->Elm(); }

ChoPoint* CmdChoList::Point(int row) const
{
    ChoData& e = Elm();
    if (m_Index == CHOLIST_POINTS)
        return row >= 0 && row < static_cast<int>(e.m_Pt.size()) ? &e.m_Pt[static_cast<size_t>(row)] : nullptr;
    return row >= 0 && row <= CHO_REF_I ? &e.m_RefPt[row] : nullptr;
}

namespace {

// What each grid's edits make stale and which results it shows, by grid index. The point grids
// say it cell by cell (Feeds): a name alone changes no result.
const VCmdCalcParts kChoEditParts[] = {0, ChoPartsFrom(CHO_PART_DIR), 0, 0, CHO_PART_TARGET,
                                       0, ChoPartsFrom(CHO_PART_EXT)};
const VCmdCalcParts kChoResultParts[] = {CHO_PART_EXT, 0, CHO_PART_DIR, CHO_PART_DIR, 0, CHO_PART_TARGET, 0};

} // namespace

void CmdChoList::InitList()
{
    CString key;
    key.Format("丁張計算%u%d", m_pDlg->Command(), m_Index);
    SetParts(kChoEditParts[m_Index], kChoResultParts[m_Index]);
    if (m_Index == CHOLIST_POINTS || m_Index == CHOLIST_SETUP) {
        SetChanged([this](int row) {
            ReDrawRec(row);
            m_pDlg->UpdateCalcFigure(-1);
        });
        InitGrid(key, PointColumns(), m_Index == CHOLIST_POINTS ? static_cast<int>(Elm().m_Pt.size()) : 3);
        return;
    }
    SetChanged([this](int row) {
        if (m_Index == CHOLIST_DIR) ResetComputed();
        ReDrawRec(row);
    });
    // The results are copied only: nothing is cut from or pasted into them.
    if (IsResult()) SetClipboard(2);
    InitGrid(key, ValueColumns(), 1);
}

std::vector<VCalcGridCol> CmdChoList::ValueColumns()
{
    const int groups[] = {
        0, CHO_VALUES_LEVEL, 0, CHO_VALUES_SIGHT, CHO_VALUES_TARGET, CHO_VALUES_HOSEI, CHO_VALUES_DIR};
    ChoData& e = Elm();
    const VCalcFields<ChoValues> values = e.Values(groups[m_Index]);
    std::vector<VCalcGridCol> cols;
    for (int k = 0; k < values.Columns(); ++k) {
        const VCalcField<ChoValues>& f = values[values.Column(k)];
        double* value = &f.Dbl(static_cast<ChoValues&>(e));
        // The gradient keeps every decimal it has.
        VCalcGridCol c = f.dbl == &ChoValues::m_SlopeX
                             ? VCalcGridValue(
                                   f.title, 100, 0, [value](int) { return value; }, VChoSlopeText, VChoSlopeRead)
                             : VCalcGridElmValue(f.title, value, VCalcFieldNum(f.kind), m_pDlg, 0);
        if (IsResult()) {
            c.set = nullptr;
            c.clear = nullptr;
            c.Back(2);
        }
        cols.push_back(c);
    }
    return cols;
}

// A value of the point grids in field f of the row's point: shown where the element says, typed
// (then entered) and cleared where the row takes it; taken and cleared follow the change.
VCalcGridCol CmdChoList::PointValue(const VCalcField<ChoPoint>& field, BYTE flags, std::function<bool(int)> typed,
                                    std::function<void(ChoPoint&)> taken, std::function<void(ChoPoint&)> cleared)
{
    ChoData& e = Elm();
    const VCmdCalcNum kind = VCalcFieldNum(field.kind);
    double ChoPoint::*f = field.dbl;
    const bool line = m_Index == CHOLIST_POINTS;
    VCalcGridCol c{field.title, field.width, static_cast<BYTE>(flags | CCBLIST_COL_NUMBER)};
    c.Shows([this, &e, fld = &field, kind, f, line](int row) {
         return Point(row) && e.Shows(line, row, *fld) ? e.NumText(kind, Point(row)->*f) : CString();
     })
        .Takes([this, &e, kind, f, taken](int row, const CString& t) {
            ChoPoint* p = Point(row);
            if (!p) return 1;
            p->*f = VCmdCalcReadNum(e.GetDocMgr(), t, kind);
            p->Flag |= CHO_DATA;
            if (taken) taken(*p);
            Feeds();
            return 1;
        })
        .Clears([this, f, cleared](int row) {
            ChoPoint* p = Point(row);
            if (!p) return 0;
            p->*f = 0.0;
            if (cleared) cleared(*p);
            Feeds();
            return 1;
        })
        .EditableIf(std::move(typed));
    return c;
}

// The name cell of the point grids, and its proposal from the row above. Clearing it clears the
// point's number too; on the slope line the computed points no longer hold, in the set-up the
// point is no longer given.
VCalcGridCol CmdChoList::NameColumn(const VCalcField<ChoPoint>& field)
{
    ChoData& e = Elm();
    VCalcGridCol c{field.title, field.width};
    c.Left()
        .Shows([this](int row) { return Point(row) ? Point(row)->Name : CString(); })
        .Takes([this](int row, const CString& t) { return SetPointName(row, t); })
        .Clears([this](int row) {
            ChoPoint* p = Point(row);
            if (!p) return 0;
            p->PtNo = 0;
            p->Name.Empty();
            if (m_Index == CHOLIST_POINTS)
                ResetComputed();
            else
                p->Flag &= static_cast<BYTE>(~CHO_DATA);
            Feeds();
            return 1;
        })
        .Proposes([this, &e](int row) {
            return Point(row) && Point(row - 1) ? e.NextPtName(Point(row - 1)->Name, 0) : CString();
        });
    return c;
}

// The columns of the slope line or the set-up. A computed position (the plan points laid off, the
// extension point, the instrument point as found from A and B) is shaded; on the slope line it is
// a result, red while entered but not computed again since, while the instrument point may be
// typed instead. Heights, widths and distances only where the row has them.
std::vector<VCalcGridCol> CmdChoList::PointColumns()
{
    ChoData& e = Elm();
    const bool line = m_Index == CHOLIST_POINTS;
    const VCalcFields<ChoPoint> t = line ? e.LineFields() : VChoRefFields();
    const auto computed = [&e, line](int row) { return line ? e.Computes(row) : row == CHO_REF_I; };
    // On the slope line the computed points no longer hold; in the set-up an instrument point typed
    // stands instead of the one B would fix.
    const std::function<void(ChoPoint&)> changed = [this, &e, line](ChoPoint& p) {
        if (line) return ResetComputed();
        if (&p != &e.m_RefPt[CHO_REF_I]) return;
        e.m_RefPt[CHO_REF_B].Flag &= static_cast<BYTE>(~CHO_DATA);
        ReDrawRec(CHO_REF_A);
        ReDrawRec(CHO_REF_B);
    };
    std::vector<VCalcGridCol> cols = {LabelColumn(t[0]), NameColumn(t[t.Nth(VCalcFieldKind::Name, 0)])};
    for (int k = 2; k < t.Columns(); ++k) {
        const VCalcField<ChoPoint>& f = t[t.Column(k)];
        const bool pos = f.dbl == &ChoPoint::X || f.dbl == &ChoPoint::Y;
        const auto typed = [&e, line, computed, pos, fld = &f](int row) {
            if (pos) return !line || !computed(row);
            return line ? e.LineHas(row, *fld) : row != CHO_REF_I;
        };
        VCalcGridCol c = PointValue(f, pos ? CCBLIST_COL_KETAKOTEI : 0, typed, changed, line ? changed : nullptr);
        if (!pos) {
            cols.push_back(c.Back([this, typed](int row) { return Point(row) && !typed(row) ? 4 : 0; }));
            continue;
        }
        c.Back([this, computed](int row) { return Point(row) && computed(row) ? 2 : 0; });
        if (line)
            c.RedIf([this, computed](int row) {
                return Point(row) && computed(row) && Point(row)->IsData() && !Point(row)->IsCalc();
            });
        cols.push_back(c);
    }
    return cols;
}

VCalcGridCol CmdChoList::LabelColumn(const VCalcField<ChoPoint>& field)
{
    VCalcGridCol label{field.title, field.width};
    label.Fixed().Left().Shows(
        [this](int row) { return Point(row) ? CString(Elm().Label(m_Index == CHOLIST_POINTS, row)) : CString(); });
    return label;
}

void CmdChoList::Feeds() { m_pDlg->MarkStale(ChoPartsFrom(m_Index == CHOLIST_POINTS ? CHO_PART_EXT : CHO_PART_DIR)); }

void CmdChoList::ResetComputed()
{
    ChoData& e = Elm();
    if (!e.Ext().IsCalc()) return;
    CmdChoList* grid = m_pDlg->List(CHOLIST_POINTS);
    for (int i = 0; i < static_cast<int>(e.m_Pt.size()); ++i) {
        if (!e.Computes(i)) continue;
        e.m_Pt[static_cast<size_t>(i)].Flag &= static_cast<BYTE>(~CHO_CALC);
        if (grid) grid->ReDrawRec(i);
    }
}

int CmdChoList::SetPointName(int row, const CString& text)
{
    ChoData& e = Elm();
    const int count = m_Index == CHOLIST_POINTS ? static_cast<int>(e.m_Pt.size()) : 3;
    if (row < 0 || row >= count) return 0;
    // The rows a name fills: those of the same kind as the typed one, from it on and round again.
    const auto kind = [&](int r) { return m_Index == CHOLIST_POINTS ? e.Computes(r) : r == CHO_REF_I; };
    // Typed positions take a stored point's; a computed one, and the instrument, a new name.
    const bool asks = kind(row);
    // One name a row of the kind.
    int room = 0;
    for (int r = 0; r < count; ++r) room += kind(r) == asks ? 1 : 0;
    const auto next = [&](int at) {
        int r = (at + 1) % count;
        while (kind(r) != asks) r = (r + 1) % count;
        return r;
    };
    const auto take = [&](int at, const VCalcGridName& found) {
        ChoPoint& p = *Point(at);
        if (room == 0 || (asks && !IsCreatePtNo(found.name, p.PtNo, 1))) return false;
        --room;
        p.PtNo = found.number;
        p.Name = found.name;
        // The computed rows of the slope line take the name only.
        if (!found.point || (m_Index == CHOLIST_POINTS && asks)) return true;
        p.X = found.point->pt.x;
        p.Y = found.point->pt.y;
        p.Flag |= CHO_DATA;
        Feeds();
        if (m_Index == CHOLIST_POINTS) {
            ResetComputed();
        } else if (at != CHO_REF_I && e.m_RefPt[CHO_REF_I].IsCalc()) {
            // A or B moved: the instrument point they fixed no longer holds.
            e.m_RefPt[CHO_REF_I].Flag &= static_cast<BYTE>(~CHO_CALC);
            ReDrawRec(CHO_REF_I);
        }
        return true;
    };
    return VCalcGridTakeSomeNames(*this, text, asks ? 0 : 1, row, take, -1, next);
}

int CmdChoList::RClickIsPupupMenu(int row, int column, int id)
{
    if (m_Index == CHOLIST_LEVEL) return id == CCBLIST_ID_COPY ? 1 : 0;
    return VCalcGrid::RClickIsPupupMenu(row, column, id);
}
