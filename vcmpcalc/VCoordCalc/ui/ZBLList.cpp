#include "ZBLList.h"

#include "VCalcGridNames.h"
#include "VCmdCalcHelper.h"
#include "VDocMgr.h"
#include "VPoint.h"
#include "ZBLDlg.h"

namespace {

void Flags(const ZBLRowRef& r, BYTE set, BYTE clear) { *r.flag = static_cast<BYTE>((*r.flag & ~clear) | set); }

// The row's value a number column shows.
double* Value(const ZBLRowRef& r, int f)
{
    switch (f) {
    case ZBLF_B: return r.B;
    case ZBLF_L: return r.L;
    case ZBLF_GAMMA: return r.gamma;
    case ZBLF_X: return r.X;
    case ZBLF_Y: return r.Y;
    default: return r.H;
    }
}
bool IsAngle(int f) { return f == ZBLF_B || f == ZBLF_L || f == ZBLF_GAMMA; }

} // namespace

CmdZBLList::CmdZBLList(CmdZBLDlg* dlg, QWidget* parent) : VCalcGrid(dlg, parent), m_pDlg(dlg) {}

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
    for (const ZBLColDesc& c : d.cols()) cols.push_back(Column(c));
    // Rows added or removed move the figure's points.
    SetChanged([this](int row) {
        if (row < 0) m_pDlg->UpdateCalcFigure(-1);
    });
    SetFocusHook([this](int row, int) { m_pDlg->UpdateCalcFigure(row); });
    InitGrid(d.section, std::move(cols), d.bind(m_pDlg->Base()));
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
        ZBLBase& e = m_pDlg->Base();
        return IsAngle(f) ? e.ARndText(*Value(r, f)) : e.ZText(*Value(r, f));
    });
    // Enter in an empty name, or a new row, takes the name after the row above's.
    if (f == ZBLF_NAME)
        c.Left().Proposes([this](int row) {
            const ZBLRowRef prev = m_pDlg->Row(row - 1);
            return prev.flag ? m_pDlg->Base().NextPtName(*prev.name, 1) : CString();
        });
    if (!input) {
        return c.Back(2).RedIf([this](int row) {
            const ZBLRowRef r = m_pDlg->Row(row);
            return r.flag && (*r.flag & ZBLREC_CALC) && !(m_pDlg->Base().CalcFlag & 0x01);
        });
    }
    c.Takes([this, f](int row, const CString& text) {
        if (f == ZBLF_NAME) return SetName(row, text);
        const ZBLRowRef r = RowAt(row);
        *Value(r, f) =
            IsAngle(f) ? m_pDlg->Base().ARnd(text) : VCmdCalcReadNum(m_pDlg->GetDocMgr(), text, VCmdCalcNum::Coord);
        // A height is no input of the conversion: its results stay.
        if (f == ZBLF_H)
            Flags(r, ZBLREC_USED | ZBLREC_HEIGHT, 0);
        else
            Flags(r, ZBLREC_USED, ZBLREC_CALC);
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
            *Value(r, f) = 0.0;
            Flags(r, 0, f == ZBLF_H ? ZBLREC_HEIGHT : ZBLREC_CALC);
        }
        m_pDlg->UpdateCalcFigure(-1);
        m_pDlg->UpdateCalcFigure(GetCurRec());
        return 1;
    });
    return c;
}

ZBLRowRef CmdZBLList::RowAt(int row)
{
    if (row < 0) return ZBLRowRef();
    const int have = m_pDlg->RowNum();
    if (row >= have) m_pDlg->InsertRows(have, row + 1 - have);
    return m_pDlg->Row(row);
}

// Each name the search gives takes a row from row on. Where the rows are new points (the plane
// coordinates computed) a name another point bears is used only as far as the user lets it, and
// a name refused leaves its row as it was; where they are stored points, each takes its stored
// position, and a name no search finds (an unmatched pattern) is refused.
int CmdZBLList::SetName(int row, const CString& text)
{
    const bool newPoint = m_pDlg->Desc().toPlane;
    const int ok = VCalcGridTakeSomeNames(*this, text, newPoint ? 0 : 1, row, [&](int at, const VCalcGridName& found) {
        const ZBLRowRef r = RowAt(at);
        if (newPoint && !IsCreatePtNo(found.name, *r.no, 1)) return false;
        *r.no = found.number;
        *r.name = found.name;
        if (!newPoint && found.point) {
            *r.X = found.point->pt.x;
            *r.Y = found.point->pt.y;
            Flags(r, ZBLREC_USED, ZBLREC_CALC);
        }
        return true;
    });
    if (ok) m_pDlg->UpdateCalcFigure(-1);
    return ok;
}
