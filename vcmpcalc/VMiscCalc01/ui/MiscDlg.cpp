#include "MiscDlg.h"

#include "VCadZahyo.h"
#include "VMessageBox.h"
#include "VPoint.h"
#include "VSurvCompElmEntry.h"
#include "VSurvCompGetPtName.h"

#include <QAbstractButton>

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

const VDlgTemplate kHensinK = VCmdCalcPanelTemplate(300, 345, kOneGridItems);
const VDlgTemplate kHensinM = VCmdCalcPanelTemplate(300, 345, kOneGridItems);
const VDlgTemplate kKouhoT = VCmdCalcPanelTemplate(271, 200, kKouhoItems);
const VDlgTemplate kSuijunT = VCmdCalcPanelTemplate(300, 345, kSuijunItems);

// A row list of named value rows (the eccentric corrections): per column the field it shows (-1
// the name) and whether it is typed or a result. A row comes into use with whatever is typed in
// it; a typed value makes its own results out of date.
template <class Rec> class ValueModel : public VMiscListModel {
public:
    struct Col {
        VMiscCol col;
        int field;
        bool result;
    };
    ValueModel(std::vector<Rec>* rows, CString key, std::vector<Col> cols, bool readOnly)
        : m_Rows(rows), m_Key(std::move(key)), m_Cols(std::move(cols)), m_ReadOnly(readOnly)
    {}
    CString Key() const override { return m_Key; }
    std::vector<VMiscCol> Cols() const override
    {
        std::vector<VMiscCol> out{{"", MISC_COL_NO, 50}};
        for (const Col& c : m_Cols) out.push_back(c.col);
        return out;
    }
    int Count() const override { return static_cast<int>(m_Rows->size()); }
    bool ReadOnly() const override { return m_ReadOnly; }
    void InsertRows(int at, int n) override
    {
        m_Rows->insert(m_Rows->begin() + std::min(at, Count()), static_cast<size_t>(n), Rec());
    }
    void EraseRows(int at, int n) override { m_Rows->erase(m_Rows->begin() + at, m_Rows->begin() + at + n); }
    CString Text(int row, int col, const VMiscNum& num) const override
    {
        const Col* c = At(col);
        const Rec& r = (*m_Rows)[static_cast<size_t>(row)];
        if (!c) return CString();
        if (c->field < 0) return r.name;
        if (c->result ? !r.IsDone() : !r.IsUsed()) return CString();
        return num.Show(c->col.kind, r.v[c->field]);
    }
    bool Editable(int, int col) const override
    {
        const Col* c = At(col);
        return c && !m_ReadOnly && !c->result;
    }
    bool IsResult(int, int col) const override
    {
        const Col* c = At(col);
        return c && (c->result || m_ReadOnly);
    }
    int Set(int row, int col, const CString& text, const VMiscNum& num) override
    {
        const Col* c = At(col);
        if (!c || row < 0) return 0;
        if (row >= Count()) m_Rows->resize(static_cast<size_t>(row) + 1);
        Rec& r = (*m_Rows)[static_cast<size_t>(row)];
        if (c->field < 0) {
            r.name = text;
        } else {
            r.v[c->field] = num.Read(c->col.kind, text);
            r.flags &= static_cast<BYTE>(~MISC_ROW_DONE);
        }
        r.flags |= MISC_ROW_USED;
        return 1;
    }
    void ClearCell(int row, int col) override
    {
        const Col* c = At(col);
        if (!c) return;
        Rec& r = (*m_Rows)[static_cast<size_t>(row)];
        if (c->field < 0) {
            r.name.Empty();
            return;
        }
        r.v[c->field] = 0.0;
        r.flags &= static_cast<BYTE>(~MISC_ROW_DONE);
    }
    int AutoNameCol(int) const override { return m_ReadOnly ? -1 : 1; }
    CString NameAbove(int row) const override
    {
        return row > 0 && row - 1 < Count() ? (*m_Rows)[static_cast<size_t>(row) - 1].name : CString();
    }

private:
    std::vector<Rec>* m_Rows;
    CString m_Key;
    std::vector<Col> m_Cols;
    bool m_ReadOnly;
    const Col* At(int col) const
    {
        return col >= 1 && static_cast<size_t>(col) <= m_Cols.size() ? &m_Cols[static_cast<size_t>(col) - 1] : nullptr;
    }
};

using KModel = ValueModel<HensinKRec>;
using MModel = ValueModel<HensinMRec>;

} // namespace

// ---- the frame of the four

VMiscDlg::VMiscDlg(const VDlgTemplate& t, std::unique_ptr<VSurvCompElm> elm) : VCmdCalcPanelDlg(t, std::move(elm)) {}

VMiscDlg::~VMiscDlg() = default;

QWidget* VMiscDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    const int i = GridIndex(item.id);
    if (i < 0 || i > 3) return nullptr;
    std::unique_ptr<VMiscListModel> model = MakeModel(i);
    if (!model) return nullptr;
    auto* list = new VMiscList(this, std::move(model), parent);
    if (static_cast<int>(m_Lists.size()) <= i) m_Lists.resize(static_cast<size_t>(i) + 1, nullptr);
    m_Lists[static_cast<size_t>(i)] = list;
    return list;
}

void VMiscDlg::InitGrids()
{
    for (VMiscList* l : m_Lists) AddGrid(l);
    for (VMiscList* l : m_Lists) {
        l->InitList();
        l->SetCurPos(0, 1);
    }
    if (!m_Lists.empty()) SetActiveGrid(m_Lists.back());
}

VMiscList* VMiscDlg::List(int i) const
{
    if (i < 0) return nullptr;
    if (static_cast<size_t>(i) < m_Lists.size()) return m_Lists[static_cast<size_t>(i)];
    const size_t k = static_cast<size_t>(i) - m_Lists.size();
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

CmdHensinKDlg::CmdHensinKDlg() : VMiscDlg(kHensinK, std::make_unique<HensinKData>())
{
    // Only a report prints: the calculation has no printed figure.
    SetPrintChoice(VSURVCOMP_PRINT_MENU_LIST);
}

std::unique_ptr<VMiscListModel> CmdHensinKDlg::MakeModel(int i)
{
    if (i != 0) return nullptr;
    return std::make_unique<KModel>(
        &Data().rows, "偏心補正計算(器械点)0",
        std::vector<KModel::Col>{{{"測点名", MISC_COL_NAME, 100}, -1, false},
                                 {{"観測角A", MISC_COL_ANGLE, 100}, HENSINK_ANG_A, false},
                                 {{"観測距離A", MISC_COL_DIST, 100}, HENSINK_DIST_A, false},
                                 {{"観測角B", MISC_COL_ANGLE, 100}, HENSINK_ANG_B, false},
                                 {{"観測距離B", MISC_COL_DIST, 100}, HENSINK_DIST_B, false},
                                 {{"観測角C", MISC_COL_ANGLE, 100}, HENSINK_ANG_C, false},
                                 {{"偏心角", MISC_COL_ANGLE, 100}, HENSINK_ECC_ANG, false},
                                 {{"偏心距離", MISC_COL_DIST, 100}, HENSINK_ECC_DIST, false}},
        false);
}

std::unique_ptr<VMiscListModel> CmdHensinKDlg::ResultModel()
{
    return std::make_unique<KModel>(
        &Data().rows, "偏心補正計算(器械点)1",
        std::vector<KModel::Col>{{{"測点名", MISC_COL_NAME, 100}, -1, false},
                                 {{"補正角A", MISC_COL_ANGLE, 100}, HENSINK_RES_A, true},
                                 {{"補正距離A", MISC_COL_DIST, 100}, HENSINK_RES_DIST_A, true},
                                 {{"補正角B", MISC_COL_ANGLE, 100}, HENSINK_RES_B, true},
                                 {{"補正距離B", MISC_COL_DIST, 100}, HENSINK_RES_DIST_B, true},
                                 {{"補正角C", MISC_COL_ANGLE, 100}, HENSINK_RES_C, true}},
        true);
}

CmdCalcBaseList* CmdHensinKDlg2::MakeGrid(QWidget* parent)
{
    auto* list = new VMiscList(m_Dlg, m_Dlg->ResultModel(), parent);
    m_Dlg->AddSideList(list);
    return list;
}

void CmdHensinKDlg2::InitGrid()
{
    GetList()->InitList();
    GetList()->Sync();
    GetList()->SetCurPos(0, 1);
}

// ---- eccentric target

CmdHensinMDlg::CmdHensinMDlg() : VMiscDlg(kHensinM, std::make_unique<HensinMData>())
{
    // Only a report prints: the calculation has no printed figure.
    SetPrintChoice(VSURVCOMP_PRINT_MENU_LIST);
}

std::unique_ptr<VMiscListModel> CmdHensinMDlg::MakeModel(int i)
{
    if (i != 0) return nullptr;
    return std::make_unique<MModel>(
        &Data().rows, "偏心補正計算(目標点)",
        std::vector<MModel::Col>{{{"測点名", MISC_COL_NAME, 100}, -1, false},
                                 {{"観測角", MISC_COL_ANGLE, 100}, HENSINM_ANG, false},
                                 {{"観測距離", MISC_COL_DIST, 100}, HENSINM_DIST, false},
                                 {{"偏心角", MISC_COL_ANGLE, 100}, HENSINM_ECC_ANG, false},
                                 {{"偏心距離", MISC_COL_DIST, 100}, HENSINM_ECC_DIST, false},
                                 {{"補正角", MISC_COL_ANGLE, 100}, HENSINM_RES_ANG, true},
                                 {{"補正距離", MISC_COL_DIST, 100}, HENSINM_RES_DIST, true}},
        false);
}

// ---- resection: A and B given (picked, named from the point table or typed), P found from them

namespace {

enum : int { KOUHO_COL_NAME = 1, KOUHO_COL_X, KOUHO_COL_Y, KOUHO_COL_DIST };

class KouhoModel : public VMiscListModel {
public:
    explicit KouhoModel(KouhoData* e) : m_E(e) {}
    CString Key() const override { return "後方交会法"; }
    std::vector<VMiscCol> Cols() const override
    {
        return {{"", MISC_COL_NO, 60},
                {"測点名", MISC_COL_NAME, 100},
                {"X座標", MISC_COL_COORD, 100},
                {"Y座標", MISC_COL_COORD, 100},
                {"距離", MISC_COL_DIST, 100}};
    }
    int Count() const override { return KOUHO_ROWS; }
    bool Growing() const override { return false; }
    CString Label(int row) const override
    {
        static const char* const labels[KOUHO_ROWS] = {"Ａ点", "Ｂ点", "器械点"};
        return row >= 0 && row < KOUHO_ROWS ? CString(labels[row]) : CString();
    }
    CString Text(int row, int col, const VMiscNum& num) const override
    {
        const KouhoRec& r = m_E->rows[static_cast<size_t>(row)];
        if (col == KOUHO_COL_NAME) return r.name;
        if (!r.IsSet() || (col == KOUHO_COL_DIST && row == KOUHO_P)) return CString();
        if (col == KOUHO_COL_X) return num.Show(MISC_COL_COORD, r.x);
        if (col == KOUHO_COL_Y) return num.Show(MISC_COL_COORD, r.y);
        if (col == KOUHO_COL_DIST) return num.Show(MISC_COL_DIST, r.dist);
        return CString();
    }
    bool Editable(int row, int col) const override
    {
        if (row == KOUHO_P) return col == KOUHO_COL_NAME;
        return col >= KOUHO_COL_NAME && col <= KOUHO_COL_DIST;
    }
    bool IsResult(int row, int col) const override
    {
        return row == KOUHO_P && (col == KOUHO_COL_X || col == KOUHO_COL_Y);
    }
    bool IsAbsent(int row, int col) const override { return row == KOUHO_P && col == KOUHO_COL_DIST; }
    // A name of A or B takes the stored point of that name (the first one found); a name no point
    // bears is kept as typed. The station only takes the name its point will be entered under.
    int Set(int row, int col, const CString& text, const VMiscNum& num) override
    {
        if (row < 0 || row >= KOUHO_ROWS) return 0;
        KouhoRec& r = m_E->rows[static_cast<size_t>(row)];
        switch (col) {
        case KOUHO_COL_NAME: {
            r.name = text;
            if (row == KOUHO_P) return 1;
            VSurvCompGetPtName search;
            VCadZahyo* table = m_E->GetZahyo();
            search.Init(table);
            search.SrchPtName(text, 0);
            const int idx = search.GetNum() > 0 && table ? table->PtNoToIdx(search.GetPtNo(0)) : -1;
            if (const VPoint* pt = idx >= 0 ? table->GetPt(idx) : nullptr) {
                r.number = static_cast<std::int32_t>(search.GetPtNo(0));
                r.x = pt->pt.x;
                r.y = pt->pt.y;
                r.flags |= KOUHO_ROW_SET;
            } else {
                r.number = 0;
            }
            return 1;
        }
        case KOUHO_COL_X: r.x = num.Read(MISC_COL_COORD, text); break;
        case KOUHO_COL_Y: r.y = num.Read(MISC_COL_COORD, text); break;
        case KOUHO_COL_DIST: r.dist = num.Read(MISC_COL_DIST, text); break;
        default: return 0;
        }
        r.flags |= KOUHO_ROW_SET;
        return 1;
    }
    void ClearCell(int row, int col) override
    {
        KouhoRec& r = m_E->rows[static_cast<size_t>(row)];
        if (col == KOUHO_COL_NAME) r.name.Empty(), r.number = 0;
        if (col == KOUHO_COL_X) r.x = 0;
        if (col == KOUHO_COL_Y) r.y = 0;
        if (col == KOUHO_COL_DIST) r.dist = 0;
    }

private:
    KouhoData* m_E;
};

} // namespace

CmdKouhoDlg::CmdKouhoDlg() : VMiscDlg(kKouhoT, std::make_unique<KouhoData>()) {}

std::unique_ptr<VMiscListModel> CmdKouhoDlg::MakeModel(int i)
{
    return i == 0 ? std::make_unique<KouhoModel>(&Data()) : nullptr;
}

void CmdKouhoDlg::InitGrids()
{
    VMiscDlg::InitGrids();
    if (auto* b = dynamic_cast<QAbstractButton*>(GetDlgItem(MISCDLG_ID_RIGHT))) b->setChecked(!Data().IsLeft());
    if (auto* b = dynamic_cast<QAbstractButton*>(GetDlgItem(MISCDLG_ID_LEFT))) b->setChecked(Data().IsLeft());
}

void CmdKouhoDlg::CalcStation() { Data().CalcStation(); }

void CmdKouhoDlg::Changed(bool inputs)
{
    CalcStation();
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
    if (left)
        Data().side |= KOUHO_SIDE_LEFT;
    else
        Data().side &= static_cast<BYTE>(~KOUHO_SIDE_LEFT);
    if (auto* b = dynamic_cast<QAbstractButton*>(GetDlgItem(left ? MISCDLG_ID_LEFT : MISCDLG_ID_RIGHT)))
        b->setChecked(true);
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
    list->SetCurPos(row == KOUHO_A ? KOUHO_B : KOUHO_A, KOUHO_COL_DIST);
    Changed(true);
}

// ---- levelling: the prism height, and the sightings with their backsight or foresight names

namespace {

enum : int {
    SUIJUN_COL_BACK = 1,
    SUIJUN_COL_FORE,
    SUIJUN_COL_ANGLE,
    SUIJUN_COL_DIST,
    SUIJUN_COL_HEIGHT,
    SUIJUN_COL_BS,
    SUIJUN_COL_FS,
    SUIJUN_COL_ELEV,
};

class PrismModel : public VMiscListModel {
public:
    explicit PrismModel(SuijunData* e) : m_E(e) {}
    CString Key() const override { return "水準計算(光波)0"; }
    std::vector<VMiscCol> Cols() const override
    {
        return {{"", MISC_COL_NO, 50}, {"プリズム高", MISC_COL_HEIGHT, 200}};
    }
    int Count() const override { return 1; }
    bool Growing() const override { return false; }
    CString Label(int) const override { return CString(); }
    CString Text(int, int col, const VMiscNum& num) const override
    {
        return col == 1 ? num.Show(MISC_COL_HEIGHT, m_E->prism) : CString();
    }
    bool Editable(int, int col) const override { return col == 1; }
    int Set(int, int col, const CString& text, const VMiscNum& num) override
    {
        if (col != 1) return 0;
        m_E->prism = num.Read(MISC_COL_HEIGHT, text);
        return 1;
    }
    void ClearCell(int, int col) override
    {
        if (col == 1) m_E->prism = 0.0;
    }

private:
    SuijunData* m_E;
};

class SightModel : public VMiscListModel {
public:
    explicit SightModel(SuijunData* e) : m_E(e) {}
    CString Key() const override { return "水準計算(光波)"; }
    std::vector<VMiscCol> Cols() const override
    {
        return {{"", MISC_COL_NO, 50},           {"後視点名", MISC_COL_NAME, 100}, {"前視点名", MISC_COL_NAME, 100},
                {"鉛直角", MISC_COL_ANGLE, 100}, {"斜距離", MISC_COL_DIST, 100},   {"器械高", MISC_COL_HEIGHT, 100},
                {"後視", MISC_COL_HEIGHT, 100},  {"前視", MISC_COL_HEIGHT, 100},   {"標高", MISC_COL_HEIGHT, 100}};
    }
    int Count() const override { return static_cast<int>(m_E->rows.size()); }
    void InsertRows(int at, int n) override
    {
        m_E->rows.insert(m_E->rows.begin() + std::min(at, Count()), static_cast<size_t>(n), SuijunRec());
    }
    void EraseRows(int at, int n) override { m_E->rows.erase(m_E->rows.begin() + at, m_E->rows.begin() + at + n); }
    static bool Fore(int row, const SuijunRec& r) { return row > 0 && r.IsFore(); }
    CString Text(int row, int col, const VMiscNum& num) const override
    {
        const SuijunRec& r = m_E->rows[static_cast<size_t>(row)];
        const bool fore = Fore(row, r);
        const bool used = m_E->TakesPart(static_cast<size_t>(row)) && (row == 0 || r.IsUsed());
        // Results of rows computed: shown also while stale, in the stale colour.
        const bool done = used && r.IsDone();
        switch (col) {
        case SUIJUN_COL_BACK: return fore ? CString() : r.name;
        case SUIJUN_COL_FORE: return fore ? r.name : CString();
        case SUIJUN_COL_ANGLE: return r.IsUsed() ? num.Show(MISC_COL_ANGLE, r.angle) : CString();
        case SUIJUN_COL_DIST: return r.IsUsed() ? num.Show(MISC_COL_DIST, r.dist) : CString();
        case SUIJUN_COL_HEIGHT: return done && !fore ? num.Show(MISC_COL_HEIGHT, r.height) : CString();
        case SUIJUN_COL_BS: return done && !fore ? num.Show(MISC_COL_HEIGHT, r.backsight) : CString();
        case SUIJUN_COL_FS: return done && fore ? num.Show(MISC_COL_HEIGHT, r.foresight) : CString();
        case SUIJUN_COL_ELEV:
            if (row == 0) return r.IsUsed() ? num.Show(MISC_COL_HEIGHT, r.elevation) : CString();
            return done && fore ? num.Show(MISC_COL_HEIGHT, r.elevation) : CString();
        default: return CString();
        }
    }
    bool Editable(int row, int col) const override
    {
        if (col == SUIJUN_COL_FORE) return row > 0;
        if (col == SUIJUN_COL_ELEV) return row == 0;
        return col >= SUIJUN_COL_BACK && col <= SUIJUN_COL_DIST;
    }
    bool IsResult(int row, int col) const override
    {
        return (col >= SUIJUN_COL_HEIGHT && col <= SUIJUN_COL_FS) || (col == SUIJUN_COL_ELEV && row > 0);
    }
    bool IsAbsent(int row, int col) const override { return row == 0 && col == SUIJUN_COL_FORE; }
    bool IsStale(int row, int col) const override
    {
        if (!IsResult(row, col) || row >= Count()) return false;
        return m_E->rows[static_cast<size_t>(row)].IsDone() && !m_E->IsCalc();
    }
    int Set(int row, int col, const CString& text, const VMiscNum& num) override
    {
        if (row < 0 || !Editable(row, col)) return 0;
        if (row >= Count()) m_E->rows.resize(static_cast<size_t>(row) + 1);
        SuijunRec& r = m_E->rows[static_cast<size_t>(row)];
        switch (col) {
        case SUIJUN_COL_BACK:
        case SUIJUN_COL_FORE:
            r.name = text;
            if (col == SUIJUN_COL_FORE)
                r.flags |= MISC_ROW_FORE;
            else
                r.flags &= static_cast<BYTE>(~MISC_ROW_FORE);
            r.flags |= MISC_ROW_USED;
            return 1;
        case SUIJUN_COL_ANGLE: r.angle = num.Read(MISC_COL_ANGLE, text); break;
        case SUIJUN_COL_DIST: r.dist = num.Read(MISC_COL_DIST, text); break;
        case SUIJUN_COL_ELEV: r.elevation = num.Read(MISC_COL_HEIGHT, text); break;
        default: return 0;
        }
        r.flags = static_cast<BYTE>((r.flags & ~MISC_ROW_DONE) | MISC_ROW_USED);
        return 1;
    }
    void ClearCell(int row, int col) override
    {
        SuijunRec& r = m_E->rows[static_cast<size_t>(row)];
        switch (col) {
        case SUIJUN_COL_BACK: r.name.Empty(), r.flags &= static_cast<BYTE>(~MISC_ROW_FORE); return;
        case SUIJUN_COL_FORE: r.name.Empty(); return;
        case SUIJUN_COL_ANGLE: r.angle = 0; break;
        case SUIJUN_COL_DIST: r.dist = 0; break;
        case SUIJUN_COL_ELEV: r.elevation = 0; break;
        default: return;
        }
        r.flags &= static_cast<BYTE>(~MISC_ROW_DONE);
    }
    // From the third line on a new line is a foresight named after the line above.
    int AutoNameCol(int row) const override { return row >= 2 ? SUIJUN_COL_FORE : -1; }
    CString NameAbove(int row) const override
    {
        return row > 0 && row - 1 < Count() ? m_E->rows[static_cast<size_t>(row) - 1].name : CString();
    }

private:
    SuijunData* m_E;
};

} // namespace

CmdSuijunDlg::CmdSuijunDlg() : VMiscDlg(kSuijunT, std::make_unique<SuijunData>())
{
    // Only a report prints: the calculation has no printed figure.
    SetPrintChoice(VSURVCOMP_PRINT_MENU_LIST);
}

std::unique_ptr<VMiscListModel> CmdSuijunDlg::MakeModel(int i)
{
    if (i == 0) return std::make_unique<PrismModel>(&Data());
    if (i == 1) return std::make_unique<SightModel>(&Data());
    return nullptr;
}

VMiscOutcome CmdSuijunDlg::Compute()
{
    Data().Compute();
    VMiscOutcome out;
    out.ran = 1;
    return out;
}
