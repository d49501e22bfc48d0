#include "ZBLList.h"

#include "VCalcGridNames.h"
#include "VCmdCalcHelper.h"
#include "VPoint.h"
#include "ZBLDlg.h"
#include "ZBLXYData.h"
#include "ZXYBLData.h"

namespace {

// Latitudes, longitudes and convergences show ten sexagesimal digits: their columns are wide
// enough for the whole text. Plane coordinates typed keep their decimals.
BYTE ColumnFlags(const VCalcFieldDesc& f)
{
    if (!VCalcFieldIsNumber(f.kind)) return 0;
    if (f.kind == VCalcFieldKind::Angle) return CCBLIST_COL_NUMBER;
    const BYTE coord = CCBLIST_COL_NUMBER | CCBLIST_COL_COORD;
    return f.kind == VCalcFieldKind::Coord && f.input ? static_cast<BYTE>(coord | CCBLIST_COL_KETAKOTEI) : coord;
}

} // namespace

CmdZBLList::CmdZBLList(CmdZBLDlg* dlg, QWidget* parent) : VCalcGrid(dlg, parent), m_pDlg(dlg) {}

void CmdZBLList::InitList()
{
    const ZBLDesc& d = m_pDlg->Desc();
    // Rows added or removed move the figure's points.
    SetChanged([this](int row) {
        if (row < 0) m_pDlg->UpdateCalcFigure(-1);
    });
    SetFocusHook([this](int row, int) { m_pDlg->UpdateCalcFigure(row); });
    InitGrid(d.section, d.toPlane ? Columns<ZBLXYRec>() : Columns<ZXYBLRec>(),
             m_pDlg->WithRows([](auto& rows) { return VCalcGridBind(rows.RecBuff); }));
}

template <class R> std::vector<VCalcGridCol> CmdZBLList::Columns()
{
    const VCalcFields<R> t = R::Table();
    std::vector<VCalcGridCol> cols;
    for (int c = 0; c < t.Columns(); ++c) cols.push_back(Column(&t[t.Column(c)]));
    return cols;
}

// Inputs show once entered (a height only when given) and results once computed: on the result
// colour, red while the settings changed since the conversion. The rows are the element's; a field
// says which flags its cell needs and what typing sets and makes stale.
template <class R> VCalcGridCol CmdZBLList::Column(const VCalcField<R>* f)
{
    if (f->kind == VCalcFieldKind::Label) return VCalcGridRowNo(f->width);
    VCalcGridCol c{f->title, f->width, ColumnFlags(*f)};
    const auto rec = [this](int row) { return Rows<R>().Rec(row); };
    if (f->kind == VCalcFieldKind::Name) {
        // Enter in an empty name, or a new row, takes the name after the row above's.
        return c.Left()
            .Shows([rec](int row) {
                const R* r = rec(row);
                return r ? r->PtName : CString();
            })
            .Takes([this](int row, const CString& text) { return SetName<R>(row, text); })
            .Proposes([this, rec](int row) {
                const R* prev = rec(row - 1);
                return prev ? m_pDlg->Elm().NextPtName(prev->PtName, 1) : CString();
            })
            .Clears([this, rec](int row) {
                R* r = rec(row);
                if (!r) return 0;
                r->PtName.Empty();
                m_pDlg->UpdateCalcFigure(-1);
                m_pDlg->UpdateCalcFigure(GetCurRec());
                return 1;
            });
    }
    const bool angle = f->kind == VCalcFieldKind::Angle;
    c.Shows([this, f, rec, angle](int row) {
        const R* r = rec(row);
        if (!r || !f->ShownWith(r->Flag)) return CString();
        ZBLBase& e = m_pDlg->Elm();
        return angle ? e.ARndText(f->Dbl(*r)) : e.ZText(f->Dbl(*r));
    });
    if (!f->input) {
        return c.Back(2).RedIf([this, f, rec](int row) {
            const R* r = rec(row);
            return r && f->ShownWith(r->Flag) && !(m_pDlg->Elm().CalcFlag & 0x01);
        });
    }
    // A height is no input of the conversion: typing it leaves the results, and Delete takes
    // only its own mark.
    c.Takes([this, f, angle](int row, const CString& text) {
        R& r = *ZBLRowAt(Rows<R>(), row);
        f->Dbl(r) = angle ? m_pDlg->Elm().ARnd(text) : VCmdCalcReadNum(m_pDlg->GetDocMgr(), text, VCmdCalcNum::Coord);
        r.Flag = static_cast<BYTE>((r.Flag & ~f->stales) | f->marks);
        ReDraw(row, -1);
        m_pDlg->UpdateCalcFigure(-1);
        return 1;
    });
    c.Clears([this, f, rec](int row) {
        R* r = rec(row);
        if (!r) return 0;
        f->Dbl(*r) = f->blank;
        r->Flag &= static_cast<BYTE>(~(f->stales | (f->marks & ~ZBLREC_USED)));
        m_pDlg->UpdateCalcFigure(-1);
        m_pDlg->UpdateCalcFigure(GetCurRec());
        return 1;
    });
    return c;
}

template <class R> ZBLRows<R>& CmdZBLList::Rows() const { return static_cast<ZBLRows<R>&>(m_pDlg->Elm()); }

// Each name the search gives takes a row from row on. Where the rows are new points (the plane
// coordinates computed) a name another point bears is used only as far as the user lets it, and
// a name refused leaves its row as it was; where they are stored points, each takes its stored
// position, and a name no search finds (an unmatched pattern) is refused.
template <class R> int CmdZBLList::SetName(int row, const CString& text)
{
    const bool newPoint = m_pDlg->Desc().toPlane;
    const int ok = VCalcGridTakeSomeNames(*this, text, newPoint ? 0 : 1, row, [&](int at, const VCalcGridName& found) {
        R* r = ZBLRowAt(Rows<R>(), at);
        if (newPoint && !IsCreatePtNo(found.name, r->PtNo, 1)) return false;
        r->PtNo = found.number;
        r->PtName = found.name;
        if (!newPoint && found.point) {
            r->X = found.point->pt.x;
            r->Y = found.point->pt.y;
            r->Flag = static_cast<BYTE>((r->Flag & ~ZBLREC_CALC) | ZBLREC_USED);
        }
        return true;
    });
    if (ok) m_pDlg->UpdateCalcFigure(-1);
    return ok;
}
