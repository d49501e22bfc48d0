#include "VertList.h"

#include "VCadZahyo.h"
#include "VCmdCalcHelper.h"
#include "VDocMgr.h"
#include "VPoint.h"
#include "VSurvCompGetPtName.h"
#include "VertDlg.h"
#include "VertFixNames.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr BYTE kCoord = CCBLIST_COL_KETAKOTEI | CCBLIST_COL_COORD | CCBLIST_COL_NUMBER;
constexpr BYTE kNumber = CCBLIST_COL_NUMBER;

// Columns of the base-point grid and of the point grid.
enum : int {
    BASE_NAME = VERTFIX_COL_NAME,
    BASE_STATION = VERTFIX_COL_STATION,
    BASE_X = VERTFIX_COL_X,
    BASE_Y = VERTFIX_COL_Y,
    BASE_ANGLE = VERTFIX_COL_ANGLE,
    PT_NAME = 1,
    PT_X = 2,
    PT_Y = 3,
    PT_DIST = 4,
    PT_STATION = 5,
    PT_OFFSET = 6,
    PT_FX = 7,
    PT_FY = 8,
};

// The stored point of a number the name search found; null for a number the table no longer holds.
const VPoint* StoredPoint(VCadZahyo* table, std::int32_t number)
{
    const int idx = number && table ? table->PtNoToIdx(static_cast<unsigned int>(number)) : -1;
    return idx >= 0 ? table->GetPt(idx) : nullptr;
}

} // namespace

VVertList::VVertList(VVertDlg* dlg, int kind, QWidget* parent) : CmdCalcBaseList(parent), m_pDlg(dlg), m_Kind(kind) {}

VVertList::~VVertList() = default;

VVertData& VVertList::Elm() const { return m_pDlg->Elm(); }

VVertFixCells VVertList::Cells() const
{
    VVertFixCells c;
    c.fix = &Elm().fix;
    c.endShown = Elm().IsEndShown();
    c.endAngle = Elm().HasEndAngle();
    c.coord = [this](const double& v) { return Coord(v); };
    c.angle = [this](const double& v) { return Angle(v); };
    c.toCoord = [this](const CString& t) { return VCmdCalcReadNum(m_pDlg->GetDocMgr(), t, VCmdCalcNum::Coord); };
    c.toAngle = [this](const CString& t) { return VCmdCalcReadNum(m_pDlg->GetDocMgr(), t, VCmdCalcNum::Angle); };
    return c;
}

void VVertList::InitList()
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
    case VERTLIST_PARAM:
        key += "0";
        cols.push_back({"測点間隔", 100, kNumber});
        if (Elm().HasCurve()) cols.push_back({Elm().GetID() == VERT_ID_CIRCLE ? "半径" : "パラメータA", 100, kNumber});
        break;
    case VERTLIST_BASE:
        key += "1";
        cols = std::vector<Col>{{"", 50, 0},      {"測点名", 100, 0},     {"測点", 100, 0},
                                {"X座標", 100, kCoord}, {"Y座標", 100, kCoord}, {"方向角", 100, 0}};
        rows = maxRows = static_cast<int>(Elm().fix.size());
        break;
    default:
        cols = std::vector<Col>{{"", 50, 0},      {"測点名", 100, 0}, {"X座標", 100, kCoord}, {"Y座標", 100, kCoord},
                                {"距離", 100, 0}, {"測点", 100, 0},   {"垂線", 100, 0},       {"先X座標", 100, 0},
                                {"先Y座標", 100, 0}};
        rows = static_cast<int>(Elm().rows.size());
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

// ---- number texts

CString VVertList::Dist(const double& v) const { return Elm().DText(v); }
CString VVertList::Coord(const double& v) const { return Elm().ZText(v); }
CString VVertList::Angle(const double& v) const { return Elm().AText(v); }

// ---- cells

int VVertList::GetItemDrawMode(int, int column)
{
    if (m_Kind == VERTLIST_PARAM) return 1;
    return column >= 1 && column < GetColNum() ? 1 : 0;
}

bool VVertList::Editable(int row, int column) const
{
    switch (m_Kind) {
    case VERTLIST_PARAM: return true;
    case VERTLIST_BASE: return Cells().Editable(row, column);
    default: return column >= PT_NAME && column <= PT_Y;
    }
}

int VVertList::GetItemEditMode(int row, int column)
{
    return CmdCalcBaseList::GetItemEditMode(row, column) && Editable(row, column) ? 1 : 0;
}

int VVertList::GetItemPosMode(int, int column)
{
    switch (m_Kind) {
    case VERTLIST_PARAM: return 3;
    case VERTLIST_BASE: return column == BASE_NAME || column == BASE_STATION ? 1 : 3;
    default: return column == PT_NAME || column == PT_STATION ? 1 : 3;
    }
}

int VVertList::BaseKind(int row, int column) const { return Cells().BackKind(row, column); }

int VVertList::GetItemBackColor(int row, int column, COLORREF* colour)
{
    if (CmdCalcBaseList::GetItemBackColor(row, column, colour)) return 1;
    int kind = 0;
    if (m_Kind == VERTLIST_BASE) kind = BaseKind(row, column);
    if (m_Kind == VERTLIST_POINTS && column >= PT_DIST) kind = 2;
    if (!kind) return 0;
    *colour = GetCCBListBrushCol(static_cast<UINT>(kind));
    return 1;
}

// Results kept from an earlier calculation are shown red.
int VVertList::GetItemFontColor(int row, int column, COLORREF* colour)
{
    if (CmdCalcBaseList::GetItemFontColor(row, column, colour)) return 1;
    bool stale = false;
    if (m_Kind == VERTLIST_BASE)
        stale = Elm().HasEndAngle() && row == VERT_FIX_END && column >= BASE_X && !Elm().IsCalc();
    if (m_Kind == VERTLIST_POINTS && column >= PT_DIST && row < static_cast<int>(Elm().rows.size()))
        stale = Elm().rows[static_cast<size_t>(row)].IsDone() && !Elm().IsCalc();
    if (!stale) return 0;
    *colour = GetCCBListFontCol(0);
    return 1;
}

void VVertList::GetItemText(int row, int column, CString& text)
{
    text.Empty();
    VVertData& e = Elm();
    if (m_Kind == VERTLIST_PARAM) {
        if (column == 0) text = Dist(e.interval);
        if (column == 1 && e.HasCurve()) text = Dist(e.param);
        return;
    }
    if (m_Kind == VERTLIST_BASE) {
        Cells().Text(row, column, text);
        return;
    }
    if (column == 0) {
        text.Format("%d", row + 1);
        return;
    }
    if (row < 0 || row >= static_cast<int>(e.rows.size())) return;
    const VertPtRec& r = e.rows[static_cast<size_t>(row)];
    switch (column) {
    case PT_NAME: text = r.name; break;
    case PT_X:
    case PT_Y:
        if (r.IsGiven()) text = Coord(column == PT_X ? r.x : r.y);
        break;
    default:
        if (!r.IsDone()) break;
        if (column == PT_DIST) text = Dist(r.dist);
        if (column == PT_STATION) text = r.station;
        if (column == PT_OFFSET) text = Dist(r.offset);
        if (column == PT_FX) text = Coord(r.fx);
        if (column == PT_FY) text = Coord(r.fy);
        break;
    }
}

int VVertList::SetItemText(int row, int column, const CString& text)
{
    CString typed = text;
    CmdCalcBaseList::SetItemText(row, column, typed);
    switch (m_Kind) {
    case VERTLIST_PARAM: return SetParam(column, typed);
    case VERTLIST_BASE: return SetBase(row, column, typed);
    default: return SetPoint(row, column, typed);
    }
}

int VVertList::SetParam(int column, const CString& text)
{
    if (column == 0) Elm().interval = VCmdCalcReadNum(m_pDlg->GetDocMgr(), text, VCmdCalcNum::Dist);
    if (column == 1) Elm().param = VCmdCalcReadNum(m_pDlg->GetDocMgr(), text, VCmdCalcNum::Dist);
    m_pDlg->Changed();
    return 1;
}

int VVertList::SetBase(int row, int column, const CString& text)
{
    if (column == BASE_NAME) return row >= 0 && row < static_cast<int>(Elm().fix.size()) ? NameIntoBase(row, text) : 1;
    if (Cells().Set(row, column, text)) m_pDlg->Changed();
    return 1;
}

int VVertList::NameIntoBase(int row, const CString& text)
{
    VVertData& e = Elm();
    return VVertNameIntoFix(
        this, e.fix, row, text,
        [this, &e] {
            if (!e.IsCalc()) return;
            e.Invalidate();
            m_pDlg->RedrawGrids();
        },
        [this] { m_pDlg->UpdateCalcFigure(-1); });
}

int VVertList::SetPoint(int row, int column, const CString& text)
{
    VVertData& e = Elm();
    if (row < 0) return 0;
    if (column == PT_NAME) return NameIntoPoints(row, text);
    if (column != PT_X && column != PT_Y) return 1;
    if (row >= static_cast<int>(e.rows.size())) e.rows.resize(static_cast<size_t>(row) + 1);
    VertPtRec& r = e.rows[static_cast<size_t>(row)];
    (column == PT_X ? r.x : r.y) = VCmdCalcReadNum(m_pDlg->GetDocMgr(), text, VCmdCalcNum::Coord);
    r.flags = static_cast<BYTE>((r.flags & ~VERT_ROW_DONE) | VERT_ROW_GIVEN);
    ReDrawRec(row);
    m_pDlg->UpdateCalcFigure(-1);
    return 1;
}

// Every stored point the text names (wildcards allowed) fills a row from this one on, the grid
// growing as far as they go.
int VVertList::NameIntoPoints(int row, const CString& text)
{
    VVertData& e = Elm();
    VSurvCompGetPtName search;
    search.Init(e.GetZahyo());
    search.SrchPtName(text, 1);
    if (search.GetNum() <= 0) return 0;
    VCadZahyo* table = e.GetZahyo();
    m_pDlg->HoldFigure();
    for (int i = 0; i < search.GetNum(); ++i) {
        const size_t at = static_cast<size_t>(row + i);
        if (at >= e.rows.size()) e.rows.resize(at + 1);
        VertPtRec& r = e.rows[at];
        r.number = static_cast<std::int32_t>(search.GetPtNo(i));
        r.name = search.GetName(i);
        if (const VPoint* pt = StoredPoint(table, r.number)) {
            r.x = pt->pt.x;
            r.y = pt->pt.y;
            r.flags = static_cast<BYTE>((r.flags & ~VERT_ROW_DONE) | VERT_ROW_GIVEN);
        }
    }
    if (static_cast<int>(e.rows.size()) > GetCnt()) VEditList::AddRec(static_cast<int>(e.rows.size()) - GetCnt());
    for (int i = 0; i < search.GetNum(); ++i) ReDrawRec(row + i);
    m_pDlg->UpdateCalcFigure(-1);
    m_pDlg->ReleaseFigure();
    return 1;
}

void VVertList::InitCol(int row, int column)
{
    VVertData& e = Elm();
    if (m_Kind == VERTLIST_PARAM) {
        SetParam(column, "0");
        return;
    }
    if (m_Kind == VERTLIST_BASE) {
        const int cleared = Cells().Clear(row, column);
        if (cleared == 2) {
            ReDrawRec(row);
            m_pDlg->UpdateCalcFigure(-1);
        } else if (cleared == 1) {
            m_pDlg->Changed();
        }
        return;
    }
    if (row < 0 || row >= static_cast<int>(e.rows.size())) return;
    VertPtRec& r = e.rows[static_cast<size_t>(row)];
    if (column == PT_NAME) {
        r.number = 0;
        r.name.Empty();
    } else if (column == PT_X || column == PT_Y) {
        (column == PT_X ? r.x : r.y) = 0.0;
        r.flags &= static_cast<BYTE>(~VERT_ROW_DONE);
    } else {
        return;
    }
    ReDrawRec(row);
    m_pDlg->UpdateCalcFigure(-1);
    m_pDlg->UpdateCalcFigure(row);
}

void VVertList::ChgItemFocus(int row, int)
{
    m_pDlg->SetActiveGrid(this);
    if (m_Kind == VERTLIST_POINTS) m_pDlg->UpdateCalcFigure(row);
}

CString VVertList::ProposedName(const CString& above) const
{
    VDocMgr* m = m_pDlg->GetDocMgr();
    const VCmdCalcJkn* jkn = m ? m->GetCalcJkn() : nullptr;
    if (!jkn || jkn->ptNameStep == 0) return CString();
    return Elm().NextPtName(above, 0);
}

void VVertList::ReturnClick(int row, int column)
{
    if (column != 1 || row <= 0) return;
    VVertData& e = Elm();
    if (m_Kind == VERTLIST_BASE) {
        if (row >= static_cast<int>(e.fix.size()) || !e.fix[static_cast<size_t>(row)].name.IsEmpty()) return;
        const CString name = ProposedName(e.fix[static_cast<size_t>(row) - 1].name);
        if (!name.IsEmpty()) SetItemText(row, column, name);
        return;
    }
    if (m_Kind == VERTLIST_POINTS && (row >= static_cast<int>(e.rows.size()) || e.rows[static_cast<size_t>(row)].name.IsEmpty()))
        InitRec(row);
}

void VVertList::InitRec(int row)
{
    VVertData& e = Elm();
    if (m_Kind != VERTLIST_POINTS || row <= 0 || row - 1 >= static_cast<int>(e.rows.size())) return;
    const CString name = ProposedName(e.rows[static_cast<size_t>(row) - 1].name);
    if (!name.IsEmpty()) SetItemText(row, PT_NAME, name);
}

int VVertList::AddRec(int count)
{
    if (m_Kind != VERTLIST_POINTS) return 0;
    Elm().rows.resize(Elm().rows.size() + static_cast<size_t>(std::max(count, 0)));
    return VEditList::AddRec(count);
}

int VVertList::InsRec(int row, int count)
{
    if (m_Kind != VERTLIST_POINTS) return 0;
    std::vector<VertPtRec>& rows = Elm().rows;
    const size_t at = static_cast<size_t>(std::clamp(row, 0, static_cast<int>(rows.size())));
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(at), static_cast<size_t>(std::max(count, 0)), VertPtRec());
    return VEditList::InsRec(row, count);
}

int VVertList::DelRec(int row, int count)
{
    if (m_Kind != VERTLIST_POINTS) return 0;
    std::vector<VertPtRec>& rows = Elm().rows;
    for (int i = 0; i < count && row >= 0 && row < static_cast<int>(rows.size()); ++i)
        rows.erase(rows.begin() + row);
    m_pDlg->UpdateCalcFigure(-1);
    return VEditList::DelRec(row, count);
}
