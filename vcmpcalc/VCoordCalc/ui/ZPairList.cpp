#include "ZPairList.h"

#include "VCalcGridField.h"
#include "VCalcGridNames.h"
#include "VCmdCalcHelper.h"
#include "VPoint.h"
#include "ZPairData.h"
#include "ZPairDlg.h"

#include <utility>
#include <vector>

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
    if (m_Desc.weighted) {
        for (const ZPairWField& f : ZPairWFields())
            if (VCalcFieldHasColumn(f)) cols.push_back(Column(f));
    } else {
        for (const ZPairField& f : ZPairFields())
            if (VCalcFieldHasColumn(f)) cols.push_back(Column(f));
    }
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
template <class R> VCalcGridCol CmdZPairList::Column(const VCalcField<R>& field)
{
    const VCalcField<R>* f = &field;
    if (f->kind == VCalcFieldKind::Label) return VCalcGridRowNo(f->width);
    const bool name = f->kind == VCalcFieldKind::Name;
    const int side = ZPairFieldSide(*f);
    const bool computed = !m_Desc.common && side == ZPTPAIR_DST && !name;
    BYTE flags = f->input && !computed ? VCalcGridFieldFlags(*f) : BYTE(0);
    if (!m_Desc.targetCompleted && side == ZPTPAIR_DST) flags &= static_cast<BYTE>(~CCBLIST_COL_KETAKOTEI);
    VCalcGridCol c{f->title, f->width, flags};
    c.Shows([this, f, name, computed](int row) {
        const auto* r = static_cast<const R*>(Rows().Get(row));
        if (!r) return CString();
        ZPairData& e = Elm();
        const bool given = m_Desc.common ? e.PairShown(*r) : r->InUse();
        const bool shown = name || (computed ? r->IsCalc() : given && !(r->flags & f->hides));
        return shown ? VCalcFieldText(e, *f, *r) : CString();
    });
    if (name) c.Left().Proposes([this, side](int row) { return NextName(row, side); });
    if (!f->input || computed) {
        return c.Back(2).RedIf([this](int row) {
            const ZPtPairRec* r = Rows().Get(row);
            if (!r) return false;
            const bool stale = !Elm().IsCalc();
            return m_Desc.common ? stale || (r->flags & ZPTPAIR_NORES) : stale && r->IsCalc();
        });
    }
    // A typed coordinate or weight puts the row in use; a point's own coordinate makes its target
    // one to compute again.
    c.Takes([this, f, side, name](int row, const CString& text) {
        if (name) return SetName(row, side, text);
        auto& r = static_cast<R&>(*RowAt(row));
        if (f->kind == VCalcFieldKind::Int) {
            f->Num(r) = VCmdCalcReadInt(text);
        } else {
            f->Dbl(r) = VCmdCalcReadNum(m_pDlg->GetDocMgr(), text, VCalcFieldNum(f->kind));
            if (!m_Desc.common) r.flags &= static_cast<BYTE>(~ZPTPAIR_CALC);
        }
        r.flags |= f->marks;
        CommonChanged();
        Entered(row);
        return 1;
    });
    // An emptied value is the field's blank one, and the row stays in use.
    c.Clears([this, f, side, name](int row) {
        auto* r = static_cast<R*>(Rows().Get(row));
        if (!r) return 0;
        if (name) {
            r->number[side] = 0;
            f->Str(*r).Empty();
        } else {
            if (f->kind == VCalcFieldKind::Int)
                f->Num(*r) = static_cast<std::int32_t>(f->blank);
            else
                f->Dbl(*r) = f->blank;
            if (!m_Desc.common) r->flags &= static_cast<BYTE>(~ZPTPAIR_CALC);
            r->flags |= f->marks;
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
