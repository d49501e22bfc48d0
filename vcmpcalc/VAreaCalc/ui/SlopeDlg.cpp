#include "SlopeDlg.h"

#include "VMessageBox.h"

#include "AreaPtSearch.h"
#include "CMenu.h"
#include "VCadData.h"
#include "VCadZahyo.h"
#include "VCmdCalcHelper.h"
#include "VCmdCalcNearestRow.h"
#include "VDocMgr.h"
#include "VGeom.h"
#include "VPoint.h"
#include "VTextCodec.h"

#include <QComboBox>

#include <algorithm>
#include <cmath>

// What the twins differ in: their rows, their columns, their modes and units and their total.
template <> struct VSlopeKind<SDistData> {
    static constexpr int kCols = 8;
    static constexpr int kSection = 6;
    static constexpr int kResult = 7;
    static constexpr int kTotalId = SDISTDLG_ID_TOTAL;
    static constexpr int kUnits = 9;
    static const char* const* Titles()
    {
        static const char* const t[] = {"", "点名", "X座標", "Y座標", "標高", "UP", "区間距離", "距離"};
        return t;
    }
    static const int* Widths()
    {
        static const int w[] = {50, 100, 100, 100, 100, 50, 120, 120};
        return w;
    }
    static const char* ModeName(int i) { return i == 0 ? "平距離" : "斜距離"; }
    static std::int32_t& Mode(SDistData& e) { return e.DistMode; }
    static std::int32_t& Unit(SDistData& e) { return e.DistType; }
    static double Total(const SDistData& e) { return e.TotalDist; }
    static CString UnitName(const SDistData& e, int i) { return e.GetDistTypeT(i); }
    static void Compute(SDistData& e) { e.ReCalcDist(); }
    static CString Refusal(const SDistData&) { return CString(); }
    static double Result(const SDistData& e, int i) { return e.GetDist(i); }
    static double Section(const SDistRec& r) { return r.Dist2; }
    // A length in the unit chosen, by the distance rule.
    static CString Text(VDocMgr* m, const SDistData& e, const double& metres)
    {
        const double v = e.GetDistM2toDist(metres);
        if (m) return m->DRndText(v, 0);
        CString s;
        s.Format("%.3f", v);
        return s;
    }
};

template <> struct VSlopeKind<SMenData> {
    static constexpr int kCols = 7;
    static constexpr int kSection = -1;
    static constexpr int kResult = 6;
    static constexpr int kTotalId = AREADLG_ID_TOTAL;
    static constexpr int kUnits = 11;
    static const char* const* Titles()
    {
        static const char* const t[] = {"", "点名", "X座標", "Y座標", "標高", "UP", "面積"};
        return t;
    }
    static const int* Widths()
    {
        static const int w[] = {50, 100, 100, 100, 100, 50, 200};
        return w;
    }
    static const char* ModeName(int i) { return i == 0 ? "平面積" : "斜面積"; }
    static std::int32_t& Mode(SMenData& e) { return e.MenMode; }
    static std::int32_t& Unit(SMenData& e) { return e.MenType; }
    static double Total(const SMenData& e) { return e.TotalMen; }
    static CString UnitName(const SMenData& e, int i) { return e.GetMenTypeT(i); }
    static void Compute(SMenData& e) { e.ReCalcMen(); }
    static CString Refusal(const SMenData& e) { return e.CrossText; }
    static double Result(const SMenData& e, int i) { return e.GetMenseki(i); }
    static double Section(const SMenRec&) { return 0.0; }
    // An area in the unit chosen, by the area rule.
    static CString Text(VDocMgr* m, const SMenData& e, const double& squareMetres)
    {
        const double v = e.GetMensekiM2toMen(squareMetres);
        if (m) return m->MRndText(v, 0);
        CString s;
        s.Format("%.3f", v);
        return s;
    }
};

namespace {

constexpr DWORD kTotalStyle = VDS_BORDER | VDS_READONLY | VDS_RIGHT | VDS_AUTOHSCROLL;
constexpr DWORD kGridStyle = VDS_TABSTOP | VDS_BORDER | VDS_REPORT;
constexpr DWORD kComboStyle = VDS_TABSTOP;

constexpr VDlgItem kSDistOwn[] = {
    {SLOPEDLG_ID_MODE, VDlgKind::ComboBox, 6, 40, 46, 30, nullptr, kComboStyle},
    {SDISTDLG_ID_TOTAL, VDlgKind::Edit, 55, 41, 147, 12, nullptr, kTotalStyle},
    {SLOPEDLG_ID_UNIT, VDlgKind::ComboBox, 204, 40, 38, 30, nullptr, kComboStyle},
    {AREADLG_ID_GRID, VDlgKind::Custom, 7, 54, 173, 248, nullptr, kGridStyle},
};
constexpr VDlgItem kSMenOwn[] = {
    {SLOPEDLG_ID_MODE, VDlgKind::ComboBox, 6, 40, 46, 30, nullptr, kComboStyle},
    {AREADLG_ID_TOTAL, VDlgKind::Edit, 55, 41, 147, 12, nullptr, kTotalStyle},
    {SLOPEDLG_ID_UNIT, VDlgKind::ComboBox, 204, 40, 38, 30, nullptr, kComboStyle},
    {AREADLG_ID_GRID, VDlgKind::Custom, 7, 54, 173, 248, nullptr, kGridStyle},
};
constexpr auto kSDistItems = VCmdCalcPanelItems(kSDistOwn);
constexpr auto kSMenItems = VCmdCalcPanelItems(kSMenOwn);

// A typed number by the document's rule; nothing that is not a finite number is kept.
double ReadNumber(VDocMgr* m, const CString& text, bool height)
{
    const double v = VCmdCalcReadNum(m, text, height ? VCmdCalcNum::Height : VCmdCalcNum::Coord);
    return std::isfinite(v) ? v : 0.0;
}

CString NumberText(VDocMgr* m, const double& v, bool height)
{
    if (m) return height ? m->HRndText(v, 0) : m->ZRndText(v, 0);
    CString s;
    s.Format("%.3f", v);
    return s;
}

// The stored point's height into the row, or none when the point has none.
template <class Rec> void TakeHeight(Rec* r, VCadZahyo* table, int idx)
{
    const double* h = table && idx >= 0 ? table->GetH(idx) : nullptr;
    if (h && std::isfinite(*h)) {
        r->H = *h;
        r->Flag |= SDISTREC_HEIGHT;
    } else {
        r->Flag &= static_cast<BYTE>(~SDISTREC_HEIGHT);
    }
}

// A two-entry pop-up under the cell; the id chosen, 0 when dismissed.
int TwoChoiceMenu(CmdCalcBaseList* grid, int row, int column, const char* on, const char* off)
{
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, SLOPELIST_ID_ON, on);
    menu.AppendMenu(MF_STRING, SLOPELIST_ID_OFF, off);
    CRect cell;
    QPoint at = QCursor::pos();
    if (grid->GetRect(row, column, cell)) at = QPoint(cell.left, cell.bottom);
    return menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_NONOTIFY | TPM_RETURNCMD, at.x(), at.y(), nullptr);
}

// The selected rows; the clicked row alone when none is selected.
std::vector<int> ChosenRows(CmdCalcBaseList* grid, int clicked)
{
    const int n = grid->GetSelectCnt();
    std::vector<int> rows(static_cast<size_t>(std::max(n, 0)));
    if (n > 0) grid->GetSelect(n, rows.data());
    if (rows.empty() && clicked >= 0) rows.push_back(clicked);
    return rows;
}

} // namespace

const VDlgTemplate kAreaSDistTemplate = VCmdCalcPanelTemplate(265, 316, kSDistItems);
const VDlgTemplate kAreaSMenTemplate = VCmdCalcPanelTemplate(265, 316, kSMenItems);

// ---- the grid

template <class E> VSlopeList<E>::VSlopeList(VSlopeDlg<E>* dlg, QWidget* parent) : Base(dlg, parent), m_pDlg(dlg) {}

template <class E> void VSlopeList<E>::InitList()
{
    std::vector<CCBaseListColPrm> cols(Kind::kCols);
    for (int c = 0; c < Kind::kCols; ++c) {
        cols[c].title = Kind::Titles()[c];
        cols[c].width = Kind::Widths()[c];
        cols[c].flags = c >= SLOPECOL_X && c <= SLOPECOL_H ? CCBLIST_COL_KETAKOTEI : 0;
    }
    this->Init(m_pDlg->GetDocMgr(), Elm().GetZahyo(), Elm().GetCalcName(), std::move(cols));
    this->SetMaxCnt(Elm().GetRecNum(), kVCalcGridMaxRows);
}

template <class E> bool VSlopeList<E>::IsEnd(int row) const
{
    const Rec* r = Elm().Rec(row);
    return r && ((r->Flag & SDISTREC_UP) || row == Elm().GetLastIdx());
}

template <class E> void VSlopeList<E>::Stale(bool figure)
{
    Elm().CalcFlag &= static_cast<BYTE>(~0x01);
    this->viewport()->update();
    if (figure) m_pDlg->UpdateCalcFigure(-1);
}

template <class E> int VSlopeList<E>::GetItemDrawMode(int, int column)
{
    return column >= 1 && column < Kind::kCols ? 1 : 0;
}

template <class E> int VSlopeList<E>::GetItemEditMode(int row, int column)
{
    if (!CmdCalcBaseList::GetItemEditMode(row, column) || column < 1 || column >= Kind::kCols) return 0;
    return column <= SLOPECOL_H ? 1 : 2;
}

template <class E> int VSlopeList<E>::GetItemPosMode(int, int column)
{
    if (column == SLOPECOL_NAME || column >= Kind::kCols) return 1;
    return column == SLOPECOL_UP ? 2 : 3;
}

template <class E> int VSlopeList<E>::GetItemFontColor(int row, int column, COLORREF* colour)
{
    // Results that the rows have left behind stand out until 計算.
    if ((column == Kind::kSection || column == Kind::kResult) && !(Elm().CalcFlag & 0x01)) {
        *colour = GetCCBListFontCol(0);
        return 1;
    }
    return CmdCalcBaseList::GetItemFontColor(row, column, colour);
}

template <class E> int VSlopeList<E>::GetItemBackColor(int row, int column, COLORREF* colour)
{
    if (CmdCalcBaseList::GetItemBackColor(row, column, colour)) return 1;
    if (column != Kind::kSection && column != Kind::kResult) return 0;
    *colour = GetCCBListBrushCol(2);
    return 1;
}

template <class E> void VSlopeList<E>::GetItemText(int row, int column, CString& text)
{
    text.Empty();
    if (column == 0) {
        text.Format("%d", row + 1);
        return;
    }
    const Rec* r = row >= 0 && row < Elm().GetRecNum() ? Elm().Rec(row) : nullptr;
    if (!r) return;
    VDocMgr* m = m_pDlg->GetDocMgr();
    const bool pos = (r->Flag & SDISTREC_POINT) != 0;
    if (column == SLOPECOL_NAME) {
        text = r->PtName;
    } else if (column == SLOPECOL_X && pos) {
        text = NumberText(m, r->X, false);
    } else if (column == SLOPECOL_Y && pos) {
        text = NumberText(m, r->Y, false);
    } else if (column == SLOPECOL_H && pos && (r->Flag & SDISTREC_HEIGHT)) {
        text = NumberText(m, r->H, true);
    } else if (column == SLOPECOL_UP && pos && IsEnd(row)) {
        text = "○";
    } else if (column == Kind::kSection && pos) {
        if constexpr (Kind::kSection >= 0)
            if (Elm().IsDist2OK(row)) text = Kind::Text(m, Elm(), Kind::Section(*r));
    } else if (column == Kind::kResult && pos && IsEnd(row)) {
        text = Kind::Text(m, Elm(), Kind::Result(Elm(), row));
    }
}

template <class E> int VSlopeList<E>::SetItemText(int row, int column, const CString& typed)
{
    CString text = typed;
    CmdCalcBaseList::SetItemText(row, column, text);
    if (row < 0 || column < SLOPECOL_NAME || column > SLOPECOL_H) return 1;
    VDocMgr* m = m_pDlg->GetDocMgr();
    if (column != SLOPECOL_NAME) {
        int made = 0;
        Rec* r = Need(row, &made);
        if (made > 0) this->Grow();
        const double v = ReadNumber(m, text, column == SLOPECOL_H);
        if (column == SLOPECOL_X) r->X = v;
        if (column == SLOPECOL_Y) r->Y = v;
        if (column == SLOPECOL_H) {
            r->H = v;
            r->Flag |= SDISTREC_HEIGHT;
        }
        r->Flag |= SDISTREC_POINT;
        Stale(true);
        return 1;
    }
    // A name, or a pattern filling the rows from here with every point it matches.
    VCadZahyo* table = Elm().GetZahyo();
    const std::vector<VAreaFoundPt> found = VAreaFindPts(table, text);
    if (found.empty()) return 0;
    const int had = std::max(this->GetCnt(), Elm().GetRecNum());
    for (int i = 0; i < static_cast<int>(found.size()); ++i) {
        Rec* r = Need(row + i);
        r->PtNo = found[i].no;
        r->PtName = found[i].name;
        if (const VPoint* pt = found[i].pt) {
            r->X = pt->pt.x;
            r->Y = pt->pt.y;
            TakeHeight(r, table, found[i].idx);
            r->Flag |= SDISTREC_POINT;
        }
        if (!r->PtName.IsEmpty()) r->Flag |= SDISTREC_POINT;
        this->ReDrawRec(row + i);
    }
    const int made = Elm().GetRecNum() - had;
    if (made > 0) VEditList::AddRec(made);
    Stale(true);
    return 1;
}

template <class E> void VSlopeList<E>::LDblClick(int row, int column)
{
    Rec* r = row >= 0 && row < Elm().GetRecNum() ? Elm().Rec(row) : nullptr;
    if (!r) return;
    if (column == SLOPECOL_UP) {
        r->Flag ^= SDISTREC_UP;
        Stale(true);
    } else if (column == Kind::kResult && (r->Flag & SDISTREC_UP)) {
        r->Flag ^= SDISTREC_MINUS;
        Stale(false);
    }
}

template <class E> void VSlopeList<E>::RClick(int row, int column)
{
    const bool up = column == SLOPECOL_UP;
    if (!up && column != Kind::kResult) {
        CmdCalcBaseList::RClick(row, column);
        return;
    }
    const int id = up ? TwoChoiceMenu(this, row, column, "○", "×") : TwoChoiceMenu(this, row, column, "＋", "－");
    if (id != SLOPELIST_ID_ON && id != SLOPELIST_ID_OFF) return;
    bool changed = false;
    for (int i : ChosenRows(this, row)) {
        Rec* r = i >= 0 && i < Elm().GetRecNum() ? Elm().Rec(i) : nullptr;
        if (!r) continue;
        const BYTE was = r->Flag;
        if (up) {
            if (id == SLOPELIST_ID_ON)
                r->Flag |= SDISTREC_UP;
            else
                r->Flag &= static_cast<BYTE>(~SDISTREC_UP);
        } else if (r->Flag & SDISTREC_UP) {
            if (id == SLOPELIST_ID_ON)
                r->Flag &= static_cast<BYTE>(~SDISTREC_MINUS);
            else
                r->Flag |= SDISTREC_MINUS;
        }
        changed = changed || r->Flag != was;
    }
    if (changed) Stale(up);
}

template <class E> void VSlopeList<E>::InitRec(int row)
{
    if (row <= 0 || row - 1 >= Elm().GetRecNum()) return;
    const CString next = VAreaNextName(Elm(), m_pDlg->GetDocMgr(), Elm().Rec(row - 1)->PtName);
    if (!next.IsEmpty()) SetItemText(row, SLOPECOL_NAME, next);
}

template <class E> void VSlopeList<E>::ReturnClick(int row, int column)
{
    if (column == SLOPECOL_NAME && row >= 0 && row < Elm().GetRecNum() && Elm().Rec(row)->PtName.IsEmpty())
        InitRec(row);
}

template <class E> void VSlopeList<E>::InitCol(int row, int column)
{
    if (row < 0 || row >= Elm().GetRecNum() || column < SLOPECOL_NAME || column > SLOPECOL_H) return;
    Rec* r = Elm().Rec(row);
    if (column == SLOPECOL_NAME) {
        r->PtNo = 0;
        r->PtName.Empty();
    } else {
        if (column == SLOPECOL_X) r->X = 0.0;
        if (column == SLOPECOL_Y) r->Y = 0.0;
        if (column == SLOPECOL_H) {
            r->H = 0.0;
            r->Flag &= static_cast<BYTE>(~SDISTREC_HEIGHT);
        }
        Stale(false);
    }
    m_pDlg->UpdateCalcFigure(-1);
    this->ChgItemFocus(row, column);
}

// ---- the panel

template <class E> VSlopeDlg<E>::VSlopeDlg(const VAreaCmdDef& def) : VAreaPanelDlg(def, std::make_unique<E>()) {}

template <class E> QWidget* VSlopeDlg<E>::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    if (item.id != AREADLG_ID_GRID) return nullptr;
    m_pList = AddGrid(new VSlopeList<E>(this, parent));
    return m_pList;
}

template <class E> void VSlopeDlg<E>::InitGrids()
{
    m_pList->InitList();
    m_pList->SetCurPos(0, 1);
    E& e = Elm();
    if (auto* unit = VGetDlgItemAs<QComboBox>(this, SLOPEDLG_ID_UNIT)) {
        const QSignalBlocker block(unit);
        unit->clear();
        for (int i = 0; i < Kind::kUnits; ++i) unit->addItem(VToQString(Kind::UnitName(e, i)));
        unit->setCurrentIndex(std::clamp(static_cast<int>(Kind::Unit(e)), 0, Kind::kUnits - 1));
        connect(unit, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) { OnUnit(i); });
    }
    if (auto* mode = VGetDlgItemAs<QComboBox>(this, SLOPEDLG_ID_MODE)) {
        const QSignalBlocker block(mode);
        mode->clear();
        mode->addItem(VToQString(CString(Kind::ModeName(0))));
        mode->addItem(VToQString(CString(Kind::ModeName(1))));
        mode->setCurrentIndex(Kind::Mode(e) == 0 ? 0 : 1);
        connect(mode, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) { OnMode(i); });
    }
    ShowTotal();
}

template <class E> void VSlopeDlg<E>::ShowTotal()
{
    VSetDlgItemText(this, Kind::kTotalId, Kind::Text(GetDocMgr(), Elm(), Kind::Total(Elm())));
}

template <class E> void VSlopeDlg<E>::OnRoundingChanged()
{
    ShowTotal();
    VCmdCalcPanelDlg::OnRoundingChanged();
}

template <class E> void VSlopeDlg<E>::OnUnit(int index)
{
    if (index < 0 || index >= Kind::kUnits) return;
    Kind::Unit(Elm()) = index;
    m_pList->viewport()->update();
    ShowTotal();
}

template <class E> void VSlopeDlg<E>::OnMode(int index)
{
    if (index < 0 || index > 1 || index == Kind::Mode(Elm())) return;
    Kind::Mode(Elm()) = index;
    Kind::Compute(Elm());
    m_pList->viewport()->update();
    ShowTotal();
}

template <class E> int VSlopeDlg<E>::OnCompute()
{
    TakeName();
    Kind::Compute(Elm());
    m_pList->viewport()->update();
    UpdateCalcFigure(-1);
    ShowTotal();
    const CString refusal = Kind::Refusal(Elm());
    if (refusal.IsEmpty()) return 1;
    VMessageBox(this, refusal, Elm().GetCalcName(), MB_OK | MB_ICONEXCLAMATION);
    return 0;
}

template <class E> void VSlopeDlg<E>::CommitPoints()
{
    E& e = Elm();
    std::vector<PutRow> rows;
    for (int i = 0; i < e.GetRecNum(); ++i) {
        Rec* r = e.Rec(i);
        if (!(r->Flag & SDISTREC_POINT) || r->PtName.IsEmpty()) continue;
        PutRow put{&r->PtNo, r->PtName, r->X, r->Y};
        if (r->Flag & SDISTREC_HEIGHT) put.height = &r->H;
        rows.push_back(put);
    }
    if (rows.empty()) return;
    PutPoints(rows);
    // A row without a height takes the height away from its point.
    VCadZahyo* table = e.GetZahyo();
    for (int i = 0; table && i < e.GetRecNum(); ++i) {
        const Rec* r = e.Rec(i);
        if (!(r->Flag & SDISTREC_POINT) || r->PtName.IsEmpty() || (r->Flag & SDISTREC_HEIGHT)) continue;
        const int idx = table->NameToIdx(r->PtName);
        if (idx >= 0 && table->GetH(idx)) VCDataDelH(const_cast<VGdbRec*>(table->GetRec(idx)), -1);
    }
}

template <class E> int VSlopeDlg<E>::HasInput() const
{
    return Elm().GetRecNum() > 0 || !Elm().Name.IsEmpty() || GetRec();
}

template <class E> void VSlopeDlg<E>::FillPickedRow(const VCmdCalcPick& pick)
{
    const int row = std::max(m_pList->GetCurRec(), 0);
    const int column = std::max(m_pList->GetCurCol(), 1);
    Rec* r = m_pList->Need(row);
    r->PtNo = pick.ptNo;
    r->PtName = pick.name;
    r->X = pick.pos.x;
    r->Y = pick.pos.y;
    r->Flag |= SDISTREC_POINT;
    // A stored point brings its height (or its lack of one); a clicked position keeps the row's.
    if (pick.stored) {
        VCadZahyo* table = Elm().GetZahyo();
        TakeHeight(r, table, table ? table->PtNoToIdx(static_cast<unsigned int>(pick.ptNo)) : -1);
    }
    m_pList->ReDrawRec(row);
    if (row + 1 >= Elm().GetRecNum()) m_pList->AddRec(1);
    Elm().CalcFlag &= static_cast<BYTE>(~0x01);
    m_pList->viewport()->update();
    UpdateCalcFigure(-1);
    m_pList->setFocus();
    m_pList->SetCurPos(row + 1, column);
}

template <class E> int VSlopeDlg<E>::NearestRow(const VPt& user, CmdCalcBaseList** grid)
{
    if (grid) *grid = m_pList;
    return VCmdCalcNearestRow(Elm().GetRecNum(), [&](int i) {
        const Rec* r = Elm().Rec(i);
        return VGetDist(r->X, r->Y, user.x, user.y);
    });
}

template class VSlopeList<SDistData>;
template class VSlopeList<SMenData>;
template class VSlopeDlg<SDistData>;
template class VSlopeDlg<SMenData>;
