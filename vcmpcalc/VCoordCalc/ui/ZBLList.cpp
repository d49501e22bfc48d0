#include "ZBLList.h"

#include "VCadZahyo.h"
#include "VCmdCalcHelper.h"
#include "VDocMgr.h"
#include "VPoint.h"
#include "VSurvCompGetPtName.h"
#include "ZBLDlg.h"

namespace {

void Flags(const ZBLRowRef& r, BYTE set, BYTE clear) { *r.flag = static_cast<BYTE>((*r.flag & ~clear) | set); }

} // namespace

CmdZBLList::CmdZBLList(CmdZBLDlg* dlg, QWidget* parent) : VCalcGrid(dlg, parent), m_pDlg(dlg) {}

int CmdZBLList::NameColumn() const
{
    for (int c = 0; c < m_pDlg->Desc().colNum; ++c)
        if (m_pDlg->Desc().cols[c].field == ZBLF_NAME) return c;
    return -1;
}

// The name and what the conversion starts from: latitude, longitude and height, or X and Y.
bool CmdZBLList::IsInput(int f) const
{
    if (f == ZBLF_NAME) return true;
    return m_pDlg->Desc().toPlane ? (f == ZBLF_B || f == ZBLF_L || f == ZBLF_H) : (f == ZBLF_X || f == ZBLF_Y);
}

void CmdZBLList::InitList()
{
    const ZBLDesc& d = m_pDlg->Desc();
    std::vector<VCalcGridCol> cols;
    for (int i = 0; i < d.colNum; ++i) cols.push_back(Column(d.cols[i]));
    VCalcGridRows rows;
    rows.count = [this] { return m_pDlg->RowNum(); };
    rows.insert = [this](int at, int n) { m_pDlg->InsertRows(at, n); };
    rows.erase = [this](int at, int n) { m_pDlg->EraseRows(at, n); };
    // Rows added or removed move the figure's points.
    SetChanged([this](int row) {
        if (row < 0) m_pDlg->UpdateCalcFigure(-1);
    });
    SetFocusHook([this](int row, int) { m_pDlg->UpdateCalcFigure(row); });
    InitGrid(d.section, std::move(cols), std::move(rows));
}

// Inputs show once entered (a height only when given) and results once computed: on the result
// colour, red while the settings changed since the conversion.
VCalcGridCol CmdZBLList::Column(const ZBLColDesc& col)
{
    const int f = col.field;
    if (f == ZBLF_NO) return VCalcGridRowNo(col.width);
    VCalcGridCol c{col.title, col.width, col.flags};
    const bool input = IsInput(f);
    c.Shows([this, f, input](int row) {
        const ZBLRowRef r = m_pDlg->Row(row);
        if (!r.flag) return CString();
        if (f == ZBLF_NAME) return *r.name;
        const bool shown = input ? (*r.flag & ZBLREC_USED) && (f != ZBLF_H || (*r.flag & ZBLREC_HEIGHT))
                                 : (*r.flag & ZBLREC_CALC) != 0;
        if (!shown) return CString();
        const ZBLBase& e = m_pDlg->Base();
        switch (f) {
        case ZBLF_B: return e.ARndText(*r.B);
        case ZBLF_L: return e.ARndText(*r.L);
        case ZBLF_GAMMA: return e.ARndText(*r.gamma);
        case ZBLF_X: return Coord(*r.X);
        case ZBLF_Y: return Coord(*r.Y);
        default: return Coord(*r.H);
        }
    });
    if (f == ZBLF_NAME) c.Left();
    if (!input) {
        return c.Back(2).RedIf([this](int row) {
            const ZBLRowRef r = m_pDlg->Row(row);
            return r.flag && (*r.flag & ZBLREC_CALC) && !(m_pDlg->Base().CalcFlag & 0x01);
        });
    }
    c.Takes([this, f](int row, const CString& text) {
        if (f == ZBLF_NAME) return SetName(row, text);
        const ZBLRowRef r = RowAt(row);
        if (f == ZBLF_B || f == ZBLF_L) {
            *(f == ZBLF_B ? r.B : r.L) = m_pDlg->Base().ARnd(text);
            Flags(r, ZBLREC_USED, ZBLREC_CALC);
        } else {
            *(f == ZBLF_H   ? r.H
              : f == ZBLF_X ? r.X
                            : r.Y) = VCmdCalcReadNum(m_pDlg->GetDocMgr(), text, VCmdCalcNum::Coord);
            // A height is no input of the conversion: its results stay.
            if (f == ZBLF_H)
                Flags(r, ZBLREC_USED | ZBLREC_HEIGHT, 0);
            else
                Flags(r, ZBLREC_USED, ZBLREC_CALC);
        }
        ReDraw(row, -1);
        m_pDlg->UpdateCalcFigure(-1);
        return 1;
    });
    c.Clears([this, f](int row) {
        const ZBLRowRef r = m_pDlg->Row(row);
        if (!r.flag) return 0;
        if (f == ZBLF_NAME) {
            r.name->Empty();
        } else {
            *(f == ZBLF_B ? r.B : f == ZBLF_L ? r.L : f == ZBLF_X ? r.X : f == ZBLF_Y ? r.Y : r.H) = 0.0;
            Flags(r, 0, f == ZBLF_H ? ZBLREC_HEIGHT : ZBLREC_CALC);
        }
        m_pDlg->UpdateCalcFigure(-1);
        m_pDlg->UpdateCalcFigure(GetCurRec());
        return 1;
    });
    return c;
}

void CmdZBLList::NextName(int row)
{
    const ZBLRowRef prev = m_pDlg->Row(row - 1);
    if (!prev.flag) return;
    const CString next = m_pDlg->Base().NextPtName(*prev.name, 1);
    if (!next.IsEmpty()) SetItemText(row, NameColumn(), next);
}

void CmdZBLList::ReturnClick(int row, int column)
{
    if (column != NameColumn() || row <= 0 || row >= m_pDlg->RowNum()) return;
    const ZBLRowRef r = m_pDlg->Row(row);
    if (r.flag && !r.name->IsEmpty()) return;
    NextName(row);
}

void CmdZBLList::NewRow(int row)
{
    if (row <= 0) return;
    if (VCmdCalcPtNameStep(m_pDlg->GetDocMgr()) != 0) NextName(row);
}

ZBLRowRef CmdZBLList::RowAt(int row)
{
    if (row < 0) return ZBLRowRef();
    const int have = m_pDlg->RowNum();
    if (row >= have) m_pDlg->InsertRows(have, row + 1 - have);
    return m_pDlg->Row(row);
}

CString CmdZBLList::Coord(const double& v) const
{
    if (VDocMgr* man = m_pDlg->GetDocMgr()) return man->ZRndText(v, 0);
    CString s;
    s.Format("%.3f", v);
    return s;
}

// Each name the search gives takes a row from row on. Where the rows are new points (the plane
// coordinates computed) a name another point bears is used only as far as the user lets it, and
// a name refused leaves its row as it was; where they are stored points, each takes its stored
// position, and a name no search finds (an unmatched pattern) is refused.
int CmdZBLList::SetName(int row, const CString& text)
{
    const bool newPoint = m_pDlg->Desc().toPlane;
    VCadZahyo* table = GetZahyo();
    VSurvCompGetPtName search;
    search.Init(table);
    search.SrchPtName(text, newPoint ? 0 : 1);
    int target = row, taken = 0;
    for (int i = 0; i < search.GetNum(); ++i) {
        const ZBLRowRef r = RowAt(target);
        const CString name = search.GetName(i);
        const unsigned int number = search.GetPtNo(i);
        if (newPoint && !IsCreatePtNo(name, *r.no, 1)) continue;
        *r.no = static_cast<std::int32_t>(number);
        *r.name = name;
        const int idx = !newPoint && number != 0 && table ? table->PtNoToIdx(number) : -1;
        if (const VPoint* pt = idx >= 0 ? table->GetPt(idx) : nullptr) {
            *r.X = pt->pt.x;
            *r.Y = pt->pt.y;
            Flags(r, ZBLREC_USED, ZBLREC_CALC);
        }
        if (target < GetCnt()) ReDraw(target, -1);
        ++target;
        ++taken;
    }
    SyncRows();
    if (taken == 0) return 0;
    m_pDlg->UpdateCalcFigure(-1);
    return 1;
}
