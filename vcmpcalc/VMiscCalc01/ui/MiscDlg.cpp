#include "MiscDlg.h"

#include "VCalcGridField.h"
#include "VCalcGridNames.h"
#include "VCmdCalcHelper.h"
#include "VDocMgr.h"
#include "VMessageBox.h"
#include "VPoint.h"
#include "VSurvCompElmEntry.h"

#include <algorithm>

namespace {

constexpr DWORD kGrid = VDS_TABSTOP | VDS_BORDER | VDS_REPORT;

constexpr VDlgItem kOneGrid[] = {
    {MISCDLG_ID_GRID, VDlgKind::Custom, 7, 41, 216, 291, nullptr, kGrid},
};
constexpr auto kOneGridItems = VCmdCalcPanelItems(kOneGrid);
constexpr VDlgItem kKouho[] = {
    {VDLG_NOID, VDlgKind::Static, 11, 43, 45, 8, "A点⇒B点", 0},
    {MISCDLG_ID_RIGHT, VDlgKind::RadioButton, 61, 42, 18, 10, "右", VDS_GROUP | VDS_TABSTOP},
    {MISCDLG_ID_LEFT, VDlgKind::RadioButton, 85, 42, 18, 10, "左", 0},
    {MISCDLG_ID_GRID, VDlgKind::Custom, 7, 55, 216, 60, nullptr, kGrid | VDS_GROUP},
};
constexpr auto kKouhoItems = VCmdCalcPanelItems(kKouho);
constexpr VDlgItem kSuijun[] = {
    {MISCDLG_ID_GRID, VDlgKind::Custom, 7, 41, 216, 30, nullptr, kGrid},
    {MISCDLG_ID_GRID + 1, VDlgKind::Custom, 7, 73, 216, 259, nullptr, kGrid},
};
constexpr auto kSuijunItems = VCmdCalcPanelItems(kSuijun);

const VDlgTemplate kOneGridT = VCmdCalcPanelTemplate(300, 345, kOneGridItems);
const VDlgTemplate kKouhoT = VCmdCalcPanelTemplate(271, 200, kKouhoItems);
const VDlgTemplate kSuijunT = VCmdCalcPanelTemplate(300, 345, kSuijunItems);

// The grid of named value rows from the row's table, the observations typed and the results
// shown (either or both): a row comes into use with whatever is typed in it, and a typed value
// makes its row's results out of date. The results alone are a mirror, every column shown only.
template <class Rec> VMiscGridDef ValueGrid(VMiscDlg* d, std::vector<Rec>& rows, const char* key, bool obs, bool res)
{
    const bool mirror = !obs;
    const VCalcFields<Rec> t = VMiscValueElm<Rec>::Table();
    VCalcGridFieldRows<Rec> at;
    at.find = [&rows](int row) { return VCalcGridRow(rows, row); };
    at.make = [&rows](int row) { return &VCalcGridAt(rows, row); };
    VMiscGridDef g;
    g.key = key;
    for (int i = 0; i < t.n; ++i) {
        const VCalcField<Rec>& f = t[i];
        const bool number = VCalcFieldIsNumber(f.kind);
        if (!VCalcFieldHasColumn(f) || (number && !(f.input ? obs : res))) continue;
        VCalcGridCol c = VCalcGridField(t, i, at, d);
        // Results keep a number column's flags.
        if (number) c.flags = VCalcGridNumFlags(VCalcFieldNum(f.kind));
        // A field's name or result column takes no typing of its own: the mirror's are shown only.
        if (mirror && f.kind != VCalcFieldKind::Label) {
            c.Back(2);
        } else if (f.kind == VCalcFieldKind::Name) {
            c.Takes([&rows](int row, const CString& text) {
                 Rec& r = VCalcGridAt(rows, row);
                 r.name = text;
                 r.flags |= MISC_ROW_USED;
                 return 1;
             })
                .Clears([&rows](int row) {
                    Rec* r = VCalcGridRow(rows, row);
                    if (r) r->name.Empty();
                    return r ? 1 : 0;
                })
                .Proposes([d, &rows](int row) { return d->NameAfterRow(rows, row); });
        }
        g.cols.push_back(c);
    }
    if (mirror) {
        g.mirror = [&rows] { return static_cast<int>(rows.size()); };
        g.fixedRows = static_cast<int>(rows.size());
        return g;
    }
    g.rows = VMiscGrowingRows<Rec>(rows, [](int) { return Rec(); });
    return g;
}

} // namespace

// ---- the frame of the six

VMiscDlg::VMiscDlg(const VDlgTemplate& t, std::unique_ptr<VSurvCompElm> elm, bool figure)
    : VCmdCalcPanelDlg(t, std::move(elm))
{
    if (!figure) SetPrintChoice(VSURVCOMP_PRINT_MENU_LIST);
}

QWidget* VMiscDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    const int i = GridIndex(item.id);
    if (i < 0 || i > 3) return nullptr;
    return AddGrid(new VMiscList(this, parent), i);
}

void VMiscDlg::InitGrids()
{
    for (int i = 0; i < GetGridNum(); ++i) {
        List(i)->InitList(GridDef(i));
        List(i)->SetCurPos(0, 1);
    }
    if (GetGridNum() > 0) SetActiveGrid(List(GetGridNum() - 1));
}

VMiscList* VMiscDlg::List(int i) const
{
    if (i < 0) return nullptr;
    if (i < GetGridNum()) return static_cast<VMiscList*>(GetGrid(i));
    const size_t k = static_cast<size_t>(i - GetGridNum());
    return k < m_Side.size() ? m_Side[k].data() : nullptr;
}

void VMiscDlg::RedrawGrids()
{
    for (int i = 0; i < ListNum(); ++i)
        if (VMiscList* l = List(i)) {
            l->Sync();
            l->viewport()->update();
        }
}

void VMiscDlg::Changed(bool inputs)
{
    if (inputs) Invalidate();
    RedrawGrids();
    UpdateCalcFigure(-1);
}

CString VMiscDlg::NameAfter(const CString& above)
{
    if (above.IsEmpty() || !VCmdCalcPtNameStep(GetDocMgr())) return CString();
    return Elm().NextPtName(above, 0);
}

int VMiscDlg::OnCompute()
{
    const VMiscOutcome out = Compute();
    RedrawGrids();
    UpdateCalcFigure(-1);
    if (!out.message.IsEmpty()) Elm().CalcMessageBox(out.message, MB_OK | MB_ICONWARNING);
    // Rows it could not compute are named and left without values.
    return out.ran || out.message.IsEmpty() ? 1 : 0;
}

// ---- eccentric station: the observations typed in one grid, the reduced values shown in the other

CmdHensinKDlg::CmdHensinKDlg() : VMiscDlg(kOneGridT, std::make_unique<HensinKData>(), false) {}

VMiscGridDef CmdHensinKDlg::GridDef(int) { return ValueGrid(this, Data().rows, "偏心補正計算(器械点)0", true, false); }

VMiscGridDef CmdHensinKDlg::ResultGrid() { return ValueGrid(this, Data().rows, "偏心補正計算(器械点)1", false, true); }

CmdCalcBaseList* CmdHensinKDlg2::MakeGrid(QWidget* parent)
{
    auto* list = new VMiscList(m_Dlg, parent);
    m_Dlg->AddSideList(list);
    return list;
}

void CmdHensinKDlg2::InitGrid()
{
    GetList()->InitList(m_Dlg->ResultGrid());
    GetList()->Sync();
    GetList()->SetCurPos(0, 1);
}

// ---- eccentric target

CmdHensinMDlg::CmdHensinMDlg() : VMiscDlg(kOneGridT, std::make_unique<HensinMData>(), false) {}

VMiscGridDef CmdHensinMDlg::GridDef(int) { return ValueGrid(this, Data().rows, "偏心補正計算(目標点)", true, true); }

// ---- resection: A and B given (picked, named from the point table or typed), P found from them

namespace {

// The column of the distance, where a picked A or B leads the cursor to the other.
constexpr int kKouhoDistCol = 4;

} // namespace

CmdKouhoDlg::CmdKouhoDlg() : VMiscDlg(kKouhoT, std::make_unique<KouhoData>(), true) {}

// A name of A or B takes the stored point of that name (the first one found); a name no point
// bears is kept as typed. The station only takes the name its point will be entered under.
int CmdKouhoDlg::NamePoint(int row, const CString& text)
{
    // A range longer than any grid takes is no name either.
    if (List(0) && VCalcGridRangeTooLong(*List(0), text)) return 0;
    KouhoRec& r = Data().rows[static_cast<size_t>(row)];
    r.name = text;
    if (row == KOUHO_P || !List(0)) return 1;
    r.number = 0;
    const auto take = [&r](int, const VCalcGridName& found) {
        if (!found.point) return;
        r.number = found.number;
        r.x = found.point->pt.x;
        r.y = found.point->pt.y;
        r.flags |= KOUHO_ROW_SET;
    };
    VCalcGridTakeNames(*List(0), text, 0, row, take, row + 1);
    return 1;
}

VMiscGridDef CmdKouhoDlg::GridDef(int)
{
    std::vector<KouhoRec>& rows = Data().rows;
    VCalcGridFieldRows<KouhoRec> at;
    at.find = [&rows](int row) { return VCalcGridRow(rows, row); };
    VMiscGridDef g;
    g.key = "後方交会法";
    g.fixedRows = KOUHO_ROWS;
    const VCalcFields<KouhoRec> fields = VMiscFieldsOf(static_cast<const KouhoRec*>(nullptr));
    for (int i = 0; i < fields.n; ++i) {
        const VCalcField<KouhoRec>& f = fields[i];
        if (!VCalcFieldHasColumn(f)) continue;
        VCalcGridCol c = VCalcGridField(fields, i, at, this);
        if (f.kind == VCalcFieldKind::Label) {
            c.Shows([](int row) { return row >= 0 && row < KOUHO_ROWS ? CString(kKouhoLabels[row]) : CString(); });
        } else if (f.kind == VCalcFieldKind::Name) {
            c.Takes([this, find = at.find](int row, const CString& text) {
                 return find(row) ? NamePoint(row, text) : 0;
             }).Clears([find = at.find](int row) {
                KouhoRec* r = find(row);
                if (r) r->name.Empty(), r->number = 0;
                return r ? 1 : 0;
            });
        } else {
            // X, Y and the distance of A and B; the station's position is the result, it has no
            // distance.
            const bool dist = f.kind == VCalcFieldKind::Dist;
            if (dist) c.Shows([shows = c.text](int row) { return row == KOUHO_P ? CString() : shows(row); });
            c.EditableIf([](int row) { return row != KOUHO_P; }).Back([dist](int row) {
                return row != KOUHO_P ? 0 : dist ? 4 : 2;
            });
        }
        g.cols.push_back(c);
    }
    return g;
}

void CmdKouhoDlg::InitGrids()
{
    VMiscDlg::InitGrids();
    SetButtonChecked(Data().IsLeft() ? MISCDLG_ID_LEFT : MISCDLG_ID_RIGHT, true);
}

void CmdKouhoDlg::Changed(bool inputs)
{
    Data().CalcStation();
    VMiscDlg::Changed(inputs);
}

BOOL CmdKouhoDlg::OnCommand(UINT id)
{
    if (id == MISCDLG_ID_RIGHT || id == MISCDLG_ID_LEFT) {
        SetLeft(id == MISCDLG_ID_LEFT);
        return TRUE;
    }
    return VMiscDlg::OnCommand(id);
}

void CmdKouhoDlg::SetLeft(bool left)
{
    BYTE& side = Data().side;
    side = static_cast<BYTE>(left ? side | KOUHO_SIDE_LEFT : side & ~KOUHO_SIDE_LEFT);
    SetButtonChecked(left ? MISCDLG_ID_LEFT : MISCDLG_ID_RIGHT, true);
    Changed(true);
}

VMiscOutcome CmdKouhoDlg::Compute()
{
    VMiscOutcome out;
    out.ran = Data().CalcStation();
    const std::vector<KouhoRec>& r = Data().rows;
    if (!r[KOUHO_A].IsSet() || !r[KOUHO_B].IsSet())
        out.message = "Ａ点とＢ点の座標と距離を入力して下さい。";
    else if (!out.ran)
        out.message = "器械点の位置が求まりません。Ａ点、Ｂ点の座標と距離を確認して下さい。";
    return out;
}

// The points with a position enter the point table: A and B as given, the station as found; a
// row never given stays out, so no stored point moves to the origin.
void CmdKouhoDlg::CommitPoints()
{
    std::vector<PutRow> put;
    for (KouhoRec& r : Data().rows)
        if (r.IsSet()) put.push_back({&r.number, r.name, r.x, r.y});
    PutPoints(put);
}

void CmdKouhoDlg::FillPickedRow(const VCmdCalcPick& pick)
{
    VMiscList* list = List(0);
    if (!list) return;
    int row = std::clamp(list->GetCurRec(), 0, KOUHO_ROWS - 1);
    if (row == KOUHO_P) row = KOUHO_A;
    KouhoRec& r = Data().rows[static_cast<size_t>(row)];
    r.number = pick.ptNo;
    r.name = pick.name;
    r.x = pick.pos.x;
    r.y = pick.pos.y;
    r.flags |= KOUHO_ROW_SET;
    list->ReDrawRec(row);
    list->setFocus();
    list->SetCurPos(row == KOUHO_A ? KOUHO_B : KOUHO_A, kKouhoDistCol);
    Changed(true);
}

// ---- levelling: the prism height, and the sightings with their backsight or foresight names

CmdSuijunDlg::CmdSuijunDlg() : VMiscDlg(kSuijunT, std::make_unique<SuijunData>(), false) {}

VMiscGridDef CmdSuijunDlg::GridDef(int i)
{
    if (i == 1) return SightGrid();
    VMiscGridDef g;
    g.key = "水準計算(光波)0";
    g.cols = {VCalcGridRowNo(), VCalcGridElmValue("プリズム高", &Data().prism, VCmdCalcNum::Height, this)};
    g.cols[0].Shows(nullptr);
    g.cols[1].width = 200;
    return g;
}

// The first row is the backsight from the known elevation; a row is a foresight once a name goes
// into its foresight column. Results of rows computed are shown also while stale, in red.
VMiscGridDef CmdSuijunDlg::SightGrid()
{
    SuijunData& e = Data();
    std::vector<SuijunRec>& rows = e.rows;
    VCalcGridFieldRows<SuijunRec> cells;
    cells.find = [&rows](int row) { return VCalcGridRow(rows, row); };
    cells.make = [&rows](int row) { return &VCalcGridAt(rows, row); };
    const auto at = cells.find;
    const auto fore = [](int row, const SuijunRec& r) { return row > 0 && r.IsFore(); };
    const auto done = [](int row, const SuijunRec& r) { return (row == 0 || r.IsUsed()) && r.IsDone(); };
    const auto stale = [&e, at](int row) { return at(row) && at(row)->IsDone() && !e.IsCalc(); };
    const VCalcFields<SuijunRec> fields = VMiscFieldsOf(static_cast<const SuijunRec*>(nullptr));
    const auto name = [&rows, at, fore, &fields](bool foreCol) {
        const VCalcField<SuijunRec>& f = fields[fields.Nth(VCalcFieldKind::Name, foreCol ? 1 : 0)];
        VCalcGridCol c{f.title, f.width};
        c.Left()
            .Shows([at, fore, foreCol](int row) {
                const SuijunRec* r = at(row);
                return r && fore(row, *r) == foreCol ? r->name : CString();
            })
            .Takes([&rows, foreCol](int row, const CString& text) {
                SuijunRec& r = VCalcGridAt(rows, row);
                r.name = text;
                r.flags = static_cast<BYTE>(foreCol ? r.flags | MISC_ROW_FORE : r.flags & ~MISC_ROW_FORE);
                r.flags |= MISC_ROW_USED;
                return 1;
            })
            .Clears([at, foreCol](int row) {
                SuijunRec* r = at(row);
                if (!r) return 0;
                r->name.Empty();
                if (!foreCol) r->flags &= static_cast<BYTE>(~MISC_ROW_FORE);
                return 1;
            });
        return c;
    };
    VMiscGridDef g;
    g.key = "水準計算(光波)";
    VCalcGridCol foresight = name(true);
    // From the third line on a new line is a foresight named after the line above.
    foresight.EditableIf([](int row) { return row > 0; })
        .Back([](int row) { return row == 0 ? 4 : 0; })
        .Proposes([this, &rows](int row) { return row >= 2 ? NameAfterRow(rows, row) : CString(); });
    g.cols = {VCalcGridRowNo(), name(false), foresight};
    // A typed value: kind 0 always shown once the row is in use, 1 the elevation (typed on the
    // first row, a result below it); a result: shown on a backsight (2) or a foresight (3).
    for (int i = 0; i < fields.n; ++i) {
        const VCalcField<SuijunRec>& f = fields[i];
        if (!VCalcFieldIsNumber(f.kind)) continue;
        const int kind = f.dbl == &SuijunRec::elevation ? 1 : f.input ? 0 : f.dbl == &SuijunRec::foresight ? 3 : 2;
        VCalcGridCol c = VCalcGridField(fields, i, cells, this);
        c.flags = VCalcGridNumFlags(VCalcFieldNum(f.kind));
        c.Shows([this, at, fore, done, kind, &f](int row) {
            const SuijunRec* r = at(row);
            if (!r) return CString();
            const bool shown =
                kind == 0 || (kind == 1 && row == 0) ? r->IsUsed() : done(row, *r) && fore(row, *r) == (kind != 2);
            return shown ? VCalcFieldText(Data(), f, *r) : CString();
        });
        const auto result = [kind](int row) { return kind >= 2 || (kind == 1 && row > 0); };
        c.Back([result](int row) { return result(row) ? 2 : 0; }).RedIf([result, stale](int row) {
            return result(row) && stale(row);
        });
        if (kind == 1) c.EditableIf([](int row) { return row == 0; });
        g.cols.push_back(c);
    }
    g.rows = VMiscGrowingRows<SuijunRec>(rows, [](int) { return SuijunRec(); });
    return g;
}
