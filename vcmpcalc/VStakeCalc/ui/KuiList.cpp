#include "KuiList.h"

#include "KuiDlg.h"
#include "VertFixNames.h"
#include "VCmdCalcHelper.h"
#include "VDocMgr.h"
#include "VSurvCompGetPtName.h"

#include <algorithm>

namespace {

constexpr BYTE kCoord = CCBLIST_COL_KETAKOTEI | CCBLIST_COL_COORD | CCBLIST_COL_NUMBER;
constexpr BYTE kNumber = CCBLIST_COL_NUMBER;

enum : int {
    BASE_NAME = VERTFIX_COL_NAME,
    BASE_STATION = VERTFIX_COL_STATION,
    BASE_X = VERTFIX_COL_X,
    BASE_Y = VERTFIX_COL_Y,
    BASE_ANGLE = VERTFIX_COL_ANGLE,
    ST_NAME = 1,
    ST_STATION = 2,
    ST_WIDTH = 3,
    ST_DIST = 4,
    ST_X = 5,
    ST_Y = 6,
    ST_ANGLE = 7,
    EX_NAME = 1,
    EX_STATION = 2,
};

} // namespace

VKuiList::VKuiList(VKuiDlg* dlg, int kind, QWidget* parent) : CmdCalcBaseList(parent), m_pDlg(dlg), m_Kind(kind) {}

VKuiList::~VKuiList() = default;

VKuiData& VKuiList::Elm() const { return m_pDlg->Kui(); }

std::vector<double*> VKuiList::Params() const
{
    VKuiData& e = Elm();
    std::vector<double*> v = {&e.interval, &e.calc, &e.leftWidth, &e.rightWidth};
    if (e.GetID() == KUI_ID_CIRCLE) v.push_back(&static_cast<KuiAData&>(e).radius);
    return v;
}

VVertFixCells VKuiList::Cells() const
{
    VKuiData& e = Elm();
    VVertFixCells c;
    c.fix = &e.fix;
    c.endShown = (e.fix[KUI_FIX_END].flags & KUI_FIX_DONE) != 0;
    c.endAngle = false;
    c.coord = [&e](const double& v) { return e.ZText(v); };
    c.angle = [&e](const double& v) { return e.AText(v); };
    c.toCoord = [this](const CString& t) { return VCmdCalcReadNum(m_pDlg->GetDocMgr(), t, VCmdCalcNum::Coord); };
    c.toAngle = [this](const CString& t) { return VCmdCalcReadNum(m_pDlg->GetDocMgr(), t, VCmdCalcNum::Angle); };
    return c;
}

void VKuiList::InitList()
{
    struct Col {
        const char* title;
        int width;
        BYTE flags;
    };
    std::vector<Col> cols;
    CString key = Elm().GetCalcName();
    int rows = 1, maxRows = 1;
    switch (m_Kind) {
    case KUILIST_PARAM:
        key += "0";
        cols = std::vector<Col>{{"測点間隔", 100, kNumber}, {"計算間隔", 100, kNumber}, {"左幅杭", 100, kNumber},
                {"右幅杭", 100, kNumber}};
        if (Elm().GetID() == KUI_ID_CIRCLE) cols.push_back({"半径", 100, kNumber});
        break;
    case KUILIST_CURVE:
        // Its own section: sharing the intervals' would let each grid overwrite the other's widths.
        key += "1";
        cols = std::vector<Col>{{"交角", 100, kNumber}, {"入口 パラメータA", 100, kNumber}, {"最小半径", 100, kNumber},
                {"出口 パラメータA", 100, kNumber}};
        break;
    case KUILIST_BASE:
        key += Elm().fix.size() > 3 ? "2" : "1";
        cols = std::vector<Col>{{"", 50, 0}, {"測点名", 100, 0}, {"測点", 100, 0}, {"X座標", 100, kCoord}, {"Y座標", 100, kCoord},
                {"方向角", 100, 0}};
        rows = maxRows = static_cast<int>(Elm().fix.size());
        break;
    case KUILIST_STAKES:
        cols = std::vector<Col>{{"", 50, 0},      {"測点名", 100, 0}, {"測点", 100, 0},  {"幅", 100, 0},
                {"距離", 100, 0}, {"X座標", 100, 0},  {"Y座標", 100, 0}, {"方向角", 100, 0}};
        rows = maxRows = static_cast<int>(Elm().rows.size());
        break;
    default:
        key += "P";
        cols = std::vector<Col>{{"", 20, 0}, {"測点名", 70, 0}, {"測点", 70, 0}};
        rows = static_cast<int>(Elm().extras.size());
        maxRows = 2147483637;
        break;
    }
    auto* prm = new CCBaseListColPrm[cols.size()];
    for (size_t i = 0; i < cols.size(); ++i) {
        prm[i].title = cols[i].title;
        prm[i].width = cols[i].width;
        prm[i].flags = cols[i].flags;
    }
    Init(m_pDlg->GetDocMgr(), Elm().GetZahyo(), key, static_cast<int>(cols.size()), prm);
    SetMaxCnt(rows, maxRows);
}

int VKuiList::GetItemDrawMode(int, int column)
{
    if (m_Kind == KUILIST_PARAM || m_Kind == KUILIST_CURVE) return 1;
    return column >= 1 && column < GetColNum() ? 1 : 0;
}

bool VKuiList::Editable(int row, int column) const
{
    switch (m_Kind) {
    case KUILIST_PARAM: return column >= 0 && column < static_cast<int>(Params().size());
    case KUILIST_CURVE: return column >= 0 && column <= 3;
    case KUILIST_BASE: return !Computed(row) && Cells().Editable(row, column);
    case KUILIST_STAKES: return false;
    default: return column == EX_NAME || column == EX_STATION;
    }
}

int VKuiList::GetItemEditMode(int row, int column)
{
    if (m_Kind == KUILIST_STAKES) return 0;
    return CmdCalcBaseList::GetItemEditMode(row, column) && Editable(row, column) ? 1 : 0;
}

int VKuiList::GetItemPosMode(int, int column)
{
    switch (m_Kind) {
    case KUILIST_PARAM: return column < static_cast<int>(Params().size()) ? 3 : 1;
    case KUILIST_CURVE: return 3;
    case KUILIST_BASE: return column == BASE_NAME || column == BASE_STATION ? 1 : 3;
    case KUILIST_STAKES: return column == ST_NAME || column == ST_STATION ? 1 : 3;
    default: return column == 0 ? 3 : 1;
    }
}

int VKuiList::BaseKind(int row, int column) const
{
    if (Computed(row)) return column >= BASE_NAME ? 2 : 0;
    return Cells().BackKind(row, column);
}

void VKuiList::ComputedText(int row, int column, CString& text) const
{
    static const char* const labels[] = {"IP", "始点1", "終点1", "始点2", "終点2"};
    if (column == 0) {
        text = labels[row];
        return;
    }
    const KuiFixPt& p = Elm().fix[static_cast<size_t>(row)];
    if (!(p.flags & KUI_FIX_DONE)) return;
    switch (column) {
    case BASE_NAME: text = p.name; break;
    case BASE_STATION: text = p.station; break;
    case BASE_X: text = Elm().ZText(p.x); break;
    case BASE_Y: text = Elm().ZText(p.y); break;
    case BASE_ANGLE: text = Elm().AText(p.angle); break;
    default: break;
    }
}

int VKuiList::SetCurve(int column, const CString& text)
{
    auto* c = static_cast<KuiCData*>(&Elm());
    double* v[] = {&c->angle, &c->a1, &c->rmin, &c->a2};
    if (column < 0 || column > 3) return 1;
    *v[column] = VCmdCalcReadNum(m_pDlg->GetDocMgr(), text, column == 0 ? VCmdCalcNum::Angle : VCmdCalcNum::Dist);
    m_pDlg->Changed();
    return 1;
}

int VKuiList::GetItemBackColor(int row, int column, COLORREF* colour)
{
    if (CmdCalcBaseList::GetItemBackColor(row, column, colour)) return 1;
    int kind = 0;
    if (m_Kind == KUILIST_BASE) kind = BaseKind(row, column);
    if (m_Kind == KUILIST_STAKES && column >= 1) kind = 2;
    if (!kind) return 0;
    *colour = GetCCBListBrushCol(static_cast<UINT>(kind));
    return 1;
}

// Stakes kept from an earlier calculation are shown red.
int VKuiList::GetItemFontColor(int row, int column, COLORREF* colour)
{
    if (CmdCalcBaseList::GetItemFontColor(row, column, colour)) return 1;
    const VKuiData& e = Elm();
    const bool staleKey = Computed(row) && column >= 1 && row < static_cast<int>(e.fix.size()) && !e.IsCalc();
    const bool stale = staleKey || (m_Kind == KUILIST_STAKES && column >= 1 && row >= 0 &&
                                    row < static_cast<int>(e.rows.size()) &&
                                    e.rows[static_cast<size_t>(row)].IsDone() && !e.IsCalc());
    if (!stale) return 0;
    *colour = GetCCBListFontCol(0);
    return 1;
}

void VKuiList::GetItemText(int row, int column, CString& text)
{
    text.Empty();
    VKuiData& e = Elm();
    switch (m_Kind) {
    case KUILIST_PARAM: {
        const std::vector<double*> v = Params();
        if (column >= 0 && column < static_cast<int>(v.size())) text = e.DText(*v[static_cast<size_t>(column)]);
        return;
    }
    case KUILIST_CURVE: {
        const auto& c = static_cast<const KuiCData&>(e);
        const double* v[] = {&c.a1, &c.rmin, &c.a2};
        if (column == 0) text = e.AText(c.angle);
        if (column >= 1 && column <= 3) text = e.DText(*v[column - 1]);
        return;
    }
    case KUILIST_BASE:
        if (Computed(row) || (column == 0 && e.fix.size() > 3)) {
            if (row >= 0 && row < static_cast<int>(e.fix.size())) ComputedText(row, column, text);
            return;
        }
        Cells().Text(row, column, text);
        return;
    case KUILIST_STAKES: {
        if (column == 0) {
            text.Format("%d", row + 1);
            return;
        }
        if (row < 0 || row >= static_cast<int>(e.rows.size())) return;
        const KuiStakeRow& r = e.rows[static_cast<size_t>(row)];
        const bool centre = r.kind == KUI_STAKE_CENTRE;
        switch (column) {
        case ST_NAME: text = r.name; break;
        case ST_STATION: text = r.station; break;
        case ST_WIDTH:
            if (!centre) text = e.DText(r.width);
            break;
        case ST_DIST:
            if (centre) text = e.DText(r.dist);
            break;
        case ST_X: text = e.ZText(r.x); break;
        case ST_Y: text = e.ZText(r.y); break;
        case ST_ANGLE:
            if (centre) text = e.AText(r.angle);
            break;
        default: break;
        }
        return;
    }
    default: {
        if (column == 0) {
            text.Format("%d", row + 1);
            return;
        }
        if (row < 0 || row >= static_cast<int>(e.extras.size())) return;
        const KuiExtraRow& x = e.extras[static_cast<size_t>(row)];
        if (column == EX_NAME) text = x.name;
        if (column == EX_STATION && x.IsGiven()) text = x.station;
        return;
    }
    }
}

int VKuiList::SetItemText(int row, int column, const CString& text)
{
    if (m_Kind == KUILIST_STAKES) return 1;
    CString typed = text;
    CmdCalcBaseList::SetItemText(row, column, typed);
    switch (m_Kind) {
    case KUILIST_PARAM: return SetParam(column, typed);
    case KUILIST_CURVE: return SetCurve(column, typed);
    case KUILIST_BASE: return Computed(row) ? 1 : SetBase(row, column, typed);
    default: return SetExtra(row, column, typed);
    }
}

int VKuiList::SetParam(int column, const CString& text)
{
    const std::vector<double*> v = Params();
    if (column < 0 || column >= static_cast<int>(v.size())) return 1;
    *v[static_cast<size_t>(column)] = VCmdCalcReadNum(m_pDlg->GetDocMgr(), text, VCmdCalcNum::Dist);
    m_pDlg->Changed();
    return 1;
}

int VKuiList::SetBase(int row, int column, const CString& text)
{
    if (row < 0 || row > KUI_FIX_END) return 1;
    if (column == BASE_NAME) return NameIntoBase(row, text);
    if (Cells().Set(row, column, text)) m_pDlg->Changed();
    return 1;
}

// The fixed points' rows are those of the perpendicular feet; a name fills them the same way.
int VKuiList::NameIntoBase(int row, const CString& text)
{
    VKuiData& e = Elm();
    return VVertNameIntoFix(
        this, e.fix, row, text,
        [this, &e] {
            e.Invalidate();
            m_pDlg->RefreshGrids();
        },
        [this] { m_pDlg->UpdateCalcFigure(-1); });
}

int VKuiList::SetExtra(int row, int column, const CString& text)
{
    VKuiData& e = Elm();
    if (row < 0) return 0;
    auto ensure = [&e](int at) {
        if (at >= static_cast<int>(e.extras.size())) e.extras.resize(static_cast<size_t>(at) + 1);
        return &e.extras[static_cast<size_t>(at)];
    };
    if (column == EX_STATION) {
        KuiExtraRow* x = ensure(row);
        x->station = text;
        x->flags |= KUI_EXTRA_GIVEN;
    } else if (column == EX_NAME) {
        VSurvCompGetPtName search;
        search.Init(e.GetZahyo());
        search.SrchPtName(text, 0);
        if (search.GetNum() <= 0) return 0;
        for (int i = 0; i < search.GetNum(); ++i) ensure(row + i)->name = search.GetName(i);
        if (static_cast<int>(e.extras.size()) > GetCnt()) VEditList::AddRec(static_cast<int>(e.extras.size()) - GetCnt());
        for (int i = 0; i < search.GetNum(); ++i) ReDrawRec(row + i);
    } else {
        return 1;
    }
    e.Invalidate();
    m_pDlg->RefreshGrids();
    return 1;
}

void VKuiList::InitCol(int row, int column)
{
    VKuiData& e = Elm();
    switch (m_Kind) {
    case KUILIST_PARAM: SetParam(column, "0"); return;
    case KUILIST_CURVE: SetCurve(column, "0"); return;
    case KUILIST_BASE: {
        if (Computed(row)) return;
        const int cleared = Cells().Clear(row, column);
        if (cleared == 2) {
            ReDrawRec(row);
            m_pDlg->UpdateCalcFigure(-1);
        } else if (cleared == 1) {
            m_pDlg->Changed();
        }
        return;
    }
    case KUILIST_EXTRA: {
        if (row < 0 || row >= static_cast<int>(e.extras.size())) return;
        KuiExtraRow& x = e.extras[static_cast<size_t>(row)];
        if (column == EX_NAME) {
            x.name.Empty();
        } else if (column == EX_STATION) {
            x.station.Empty();
            x.flags &= static_cast<BYTE>(~KUI_EXTRA_GIVEN);
        } else {
            return;
        }
        ReDrawRec(row);
        e.Invalidate();
        m_pDlg->RefreshGrids();
        return;
    }
    default: return;
    }
}

void VKuiList::ChgItemFocus(int, int)
{
    if (m_Kind == KUILIST_EXTRA) return;
    if (m_Kind == KUILIST_STAKES) m_pDlg->UpdateCalcFigure(-1);
    m_pDlg->SetActiveGrid(this);
}

int VKuiList::AddRec(int count)
{
    if (m_Kind != KUILIST_EXTRA) return 0;
    Elm().extras.resize(Elm().extras.size() + static_cast<size_t>(std::max(count, 0)));
    return VEditList::AddRec(count);
}

int VKuiList::InsRec(int row, int count)
{
    if (m_Kind != KUILIST_EXTRA) return 0;
    std::vector<KuiExtraRow>& xs = Elm().extras;
    const size_t at = static_cast<size_t>(std::clamp(row, 0, static_cast<int>(xs.size())));
    xs.insert(xs.begin() + static_cast<std::ptrdiff_t>(at), static_cast<size_t>(std::max(count, 0)), KuiExtraRow());
    return VEditList::InsRec(row, count);
}

int VKuiList::DelRec(int row, int count)
{
    if (m_Kind != KUILIST_EXTRA) return 0;
    std::vector<KuiExtraRow>& xs = Elm().extras;
    for (int i = 0; i < count && row >= 0 && row < static_cast<int>(xs.size()); ++i) xs.erase(xs.begin() + row);
    Elm().Invalidate();
    m_pDlg->RefreshGrids();
    return VEditList::DelRec(row, count);
}
