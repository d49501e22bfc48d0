#include "ZPairList.h"

#include "VCalcGridNames.h"
#include "VCmdCalcHelper.h"
#include "VDocMgr.h"
#include "VPoint.h"
#include "ZPairData.h"
#include "ZPairDlg.h"

#include <utility>
#include <vector>

namespace {

int Side(int field) { return field >= ZPF_DST_NAME && field <= ZPF_DST_Y ? ZPTPAIR_DST : ZPTPAIR_SRC; }
bool IsName(int field) { return field == ZPF_SRC_NAME || field == ZPF_DST_NAME; }
bool IsCoord(int field) { return field == ZPF_SRC_X || field == ZPF_SRC_Y || field == ZPF_DST_X || field == ZPF_DST_Y; }
bool IsResidual(int field) { return field == ZPF_EX || field == ZPF_EY || field == ZPF_EL; }

double& Coord(ZPtPairRec& r, int field)
{
    const int s = Side(field);
    return field == ZPF_SRC_X || field == ZPF_DST_X ? r.X[s] : r.Y[s];
}

} // namespace

CmdZPairList::CmdZPairList(CmdZPairDlg* dlg, const ZPairGridDesc& desc, QWidget* parent)
    : VCalcGrid(dlg, parent), m_pDlg(dlg), m_Desc(desc)
{}

CmdZPairList::~CmdZPairList() = default;

ZPairData& CmdZPairList::Elm() const { return m_pDlg->Elm(); }
ZPtPairList& CmdZPairList::Rows() const { return m_Desc.common ? Elm().m_PairList : Elm().m_PtList; }

ZPtPairRec* CmdZPairList::RowAt(int row)
{
    if (row < 0) return nullptr;
    ZPtPairList& rows = Rows();
    while (rows.GetNum() <= row) rows.Add();
    return rows.Get(row);
}

void CmdZPairList::InitList()
{
    std::vector<VCalcGridCol> cols;
    for (const ZPairColDesc& c : m_Desc.cols) cols.push_back(Column(c));
    // Rows added, inserted or deleted move the figure's points; edits say what they change.
    SetChanged([this](int row) {
        if (row < 0) m_pDlg->UpdateCalcFigure(-1);
    });
    SetFocusHook([this](int row, int) {
        m_pDlg->UpdateCalcFigure(row);
        if (m_Desc.common) m_pDlg->OnPairRowFocus(row);
    });
    if (m_Desc.fixedRows) {
        InitGrid(m_Desc.section, std::move(cols), m_Desc.fixedRows);
        return;
    }
    VCalcGridRows rows;
    rows.count = [this] { return Rows().GetNum(); };
    rows.insert = [this](int at, int n) {
        for (int i = 0; i < n; ++i) Rows().Ins(at);
    };
    rows.erase = [this](int at, int n) {
        for (int i = 0; i < n && at < Rows().GetNum(); ++i) Rows().Del(at);
    };
    InitGrid(m_Desc.section, std::move(cols), std::move(rows), MaxRows());
}

// One column: what it shows, what it takes and what clearing it leaves. The results are the
// computed targets of the points to transform and the residuals of the common points: on the
// result colour, red while kept from a fit whose input has changed since.
VCalcGridCol CmdZPairList::Column(const ZPairColDesc& col)
{
    const int f = col.field;
    if (f == ZPF_ROWNO) return VCalcGridRowNo(col.width);
    VCalcGridCol c{col.title, col.width, col.flags};
    const int side = Side(f);
    c.Shows([this, f, side](int row) {
        CString text;
        ZPtPairRec* r = Rows().Get(row);
        if (!r) return text;
        ZPairData& e = Elm();
        const bool given = m_Desc.common ? e.PairShown(*r) : r->InUse();
        if (IsName(f)) {
            text = r->name[side];
        } else if (IsCoord(f)) {
            const bool shown = side == ZPTPAIR_SRC || m_Desc.common ? given : r->IsCalc();
            if (shown) text = e.ZText(Coord(*r, f));
        } else if (f == ZPF_WEIGHT && given) {
            text.Format("%d", static_cast<const ZPtPairWRec*>(r)->weight);
        } else if (IsResidual(f) && given && !(r->flags & ZPTPAIR_NORES)) {
            const auto* w = static_cast<const ZPtPairWRec*>(r);
            text = e.DText(f == ZPF_EX ? w->EX : f == ZPF_EY ? w->EY : w->EL);
        }
        return text;
    });
    if (IsName(f)) c.Left().Proposes([this, side](int row) { return NextName(row, side); });
    const bool result = m_Desc.common ? IsResidual(f) : (f == ZPF_DST_X || f == ZPF_DST_Y);
    if (result) {
        c.Back(2).RedIf([this](int row) {
            const ZPtPairRec* r = Rows().Get(row);
            if (!r) return false;
            const bool stale = !Elm().IsCalc();
            return m_Desc.common ? stale || (r->flags & ZPTPAIR_NORES) : stale && r->IsCalc();
        });
    }
    if (!col.edit) return c;
    c.Takes([this, f, side](int row, const CString& text) {
        if (IsName(f)) return SetName(row, side, text);
        ZPtPairRec* r = RowAt(row);
        if (IsCoord(f)) {
            Coord(*r, f) = VCmdCalcReadNum(m_pDlg->GetDocMgr(), text, VCmdCalcNum::Coord);
            if (!m_Desc.common) r->flags &= static_cast<BYTE>(~ZPTPAIR_CALC);
        } else if (f == ZPF_WEIGHT) {
            static_cast<ZPtPairWRec*>(r)->weight = VCmdCalcReadInt(text);
        }
        r->flags |= ZPTPAIR_GIVEN;
        CommonChanged();
        Entered(row);
        return 1;
    });
    c.Clears([this, f, side](int row) {
        ZPtPairRec* r = Rows().Get(row);
        if (!r) return 0;
        if (IsName(f)) {
            r->number[side] = 0;
            r->name[side].Empty();
        } else {
            if (f == ZPF_WEIGHT)
                static_cast<ZPtPairWRec*>(r)->weight = 1;
            else
                Coord(*r, f) = 0.0;
            if (!m_Desc.common) r->flags &= static_cast<BYTE>(~ZPTPAIR_CALC);
            r->flags |= ZPTPAIR_GIVEN;
            CommonChanged();
        }
        Entered(row);
        m_pDlg->UpdateCalcFigure(row);
        return 1;
    });
    return c;
}

void CmdZPairList::Entered(int row)
{
    ReDraw(row, -1);
    m_pDlg->UpdateCalcFigure(-1);
}

void CmdZPairList::CommonChanged()
{
    if (m_Desc.common) m_pDlg->InvalidateCalc();
}

int CmdZPairList::SetName(int row, int side, const CString& text)
{
    // The target of a point to transform is a new point: a range of names is spelt out, and a
    // name a stored point bears is asked about.
    const bool newPoint = !m_Desc.common && side == ZPTPAIR_DST;
    auto take = [&](int at, const VCalcGridName& found) {
        ZPtPairRec* r = RowAt(at);
        if (newPoint && !IsCreatePtNo(found.name, r->number[side], 1)) return false;
        r->number[side] = found.number;
        r->name[side] = found.name;
        if (!newPoint && found.point) {
            r->X[side] = found.point->pt.x;
            r->Y[side] = found.point->pt.y;
            r->flags |= ZPTPAIR_GIVEN;
            if (m_Desc.common)
                CommonChanged();
            else
                r->flags &= static_cast<BYTE>(~ZPTPAIR_CALC);
        }
        return true;
    };
    const int ok = VCalcGridTakeSomeNames(*this, text, newPoint ? 0 : 1, row, take, MaxRows(),
                                          [this](int at) { return FollowingRow(at); });
    if (ok) m_pDlg->UpdateCalcFigure(-1);
    return ok;
}

CString CmdZPairList::NextName(int row, int side)
{
    const ZPtPairRec* prev = row > 0 ? Rows().Get(row - 1) : nullptr;
    // The target of a point to transform takes the next name no point bears yet.
    const int check = !m_Desc.common && side == ZPTPAIR_DST ? 1 : 0;
    return prev ? Elm().NextPtName(prev->name[side], check) : CString();
}
