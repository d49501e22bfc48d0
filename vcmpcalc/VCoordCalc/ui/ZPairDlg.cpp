#include "ZPairDlg.h"

#include "VCElmAttr.h"
#include "VCmdCalcNearestRow.h"
#include "VCmdCalcPickRow.h"
#include "VMessageBox.h"

#include <algorithm>

CmdZPairDlg::CmdZPairDlg(const ZPairDesc& desc) : VCmdCalcPanelDlg(*desc.tmpl, desc.makeElm()), m_Desc(desc)
{
    if (desc.checkId)
        BindCheck(desc.checkId, desc.checkField(Elm()), [this] {
            Elm().Invalidate();
            RepaintGrids();
        });
}

CmdZPairDlg::~CmdZPairDlg() = default;

int CmdZPairDlg::GetActive() const
{
    const CmdCalcBaseList* g = GetActiveGrid();
    if (g && g == m_pPair.data()) return 1;
    if (g && g == m_pPt.data()) return 2;
    return 0;
}

QWidget* CmdZPairDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    if (item.id == m_Desc.pairId) {
        m_pPair = AddGrid(new CmdZPairList(this, m_Desc.pair, parent));
        return m_pPair.data();
    }
    if (item.id == ZPAIRDLG_ID_PT) {
        m_pPt = AddGrid(new CmdZPairList(this, m_Desc.pt, parent));
        return m_pPt.data();
    }
    if (m_Desc.prm.id && item.id == m_Desc.prm.id) {
        m_pPrm = AddGrid(new VCalcGrid(this, parent));
        return m_pPrm.data();
    }
    return nullptr;
}

void CmdZPairDlg::InitGrids()
{
    if (m_pPt) {
        m_pPt->InitList();
        m_pPt->SetCurPos(0, 1);
    }
    if (m_pPrm) {
        m_pPrm->InitGrid(m_Desc.prm.section, PrmColumns(), 1);
        m_pPrm->SetClipboard(m_Desc.prm.editable ? 1 : 2);
        m_pPrm->SetChanged([this](int) { PrmChanged(); });
        m_pPrm->SetCurPos(0, 0);
    }
    if (m_pPair) {
        m_pPair->InitList();
        m_pPair->SetCurPos(0, 1);
        SetActiveGrid(m_pPair);
    }
}

std::vector<VCalcGridCol> CmdZPairDlg::PrmColumns()
{
    std::vector<VCalcGridCol> cols = m_Desc.prm.cols(this);
    if (!m_Desc.prm.editable)
        for (VCalcGridCol& c : cols) {
            c.set = nullptr;
            c.clear = nullptr;
            c.Back(2).RedIf([this](int) { return !Elm().IsCalc(); });
        }
    return cols;
}

void CmdZPairDlg::InvalidateCalc()
{
    if (Elm().Invalidate()) RepaintGrids();
}

void CmdZPairDlg::PrmChanged()
{
    InvalidateCalc();
    if (m_pPrm) m_pPrm->ReDraw(0, -1);
    UpdateCalcFigure(-1);
}

void CmdZPairDlg::OnPairRowFocus(int row)
{
    if (m_Desc.statusId) VSetDlgItemText(this, m_Desc.statusId, m_Desc.status(Elm(), row));
}

int CmdZPairDlg::OnCompute()
{
    CString why;
    const int ok = Elm().Compute(&why);
    if (!why.IsEmpty()) Elm().CalcMessageBox(why, MB_OK | MB_ICONWARNING);
    RepaintGrids();
    UpdateCalcFigure(-1);
    return ok || why.IsEmpty() ? 1 : 0;
}

void CmdZPairDlg::CommitPoints()
{
    ZPairData& e = Elm();
    if (!e.Compute(nullptr)) return;
    // The targets of the common points are entered with plain element attributes.
    const VCElmAttr plain;
    e.EachShownPoint([&](ZPtPairRec& r, int s, int row) {
        PutPoint(&r.number[s], r.name[s], r.X[s], r.Y[s], row < 0 && s == ZPTPAIR_DST ? &plain : nullptr);
    });
}

// A pick with an editable parameter row active sets a parameter. Else it fills one side of the
// active grid's current row: in the common-point grid the cursor's column chooses it, 元 (columns
// 0 to 2, and 5) and then the cursor goes on to 先 of the same row, or 先 and then on to the next
// row's 元. The point grid takes the source and goes down a row.
void CmdZPairDlg::FillPickedRow(const VCmdCalcPick& pick)
{
    if (m_pPrm && GetActiveGrid() == m_pPrm.data()) {
        if (!m_Desc.prm.pick) return;
        const int next = m_Desc.prm.pick(Elm(), m_pPrm->GetCurCol(), pick.pos);
        PrmChanged();
        m_pPrm->setFocus();
        m_pPrm->SetCurPos(0, next);
        return;
    }
    const int active = GetActive();
    CmdZPairList* grid = active == 1 ? m_pPair.data() : active == 2 ? m_pPt.data() : nullptr;
    if (!grid) return;
    const int row = grid->GetCurRec() >= 0 ? grid->GetCurRec() : 0;
    const int col = grid->GetCurCol() >= 0 ? grid->GetCurCol() : 1;
    int side = ZPTPAIR_SRC;
    if (active == 1 && !(col <= 2 || col == 5)) side = ZPTPAIR_DST;
    ZPtPairRec* r = grid->RowAt(row);
    r->number[side] = pick.ptNo;
    r->name[side] = pick.name;
    r->X[side] = pick.pos.x;
    r->Y[side] = pick.pos.y;
    r->flags |= ZPTPAIR_GIVEN;
    if (active == 2) r->flags &= static_cast<BYTE>(~ZPTPAIR_CALC);
    if (active == 1) InvalidateCalc();
    int nextRow = row, nextCol = col;
    if (active == 1 && side == ZPTPAIR_SRC) {
        nextCol = 4;
    } else {
        nextRow = grid->FollowingRow(row);
        if (active == 1) nextCol = 1;
    }
    VCmdCalcShowPickedRow(this, grid, row, nextRow, nextCol);
}

// The point grid first, then the common points; a later row wins only when strictly nearer.
int CmdZPairDlg::NearestRow(const VPt& user, CmdCalcBaseList** grid)
{
    ZPairData& e = Elm();
    const int pts = e.m_PtList.GetNum();
    const int i = VCmdCalcNearestRow(pts + e.m_PairList.GetNum(), [&](int k) {
        const bool inPts = k < pts;
        const ZPtPairRec* r = inPts ? e.m_PtList.Get(k) : e.m_PairList.Get(k - pts);
        if (inPts ? !r->InUse() : !e.PairShown(*r)) return kVCmdCalcNoPoint;
        // The source point, and the destination where there is one.
        const auto point = [r](int side) { return VPt{r->X[side], r->Y[side]}; };
        return VCmdCalcNearestOf(!inPts || r->IsCalc() ? 2 : 1, point, user);
    });
    *grid = i >= pts ? m_pPair : m_pPt;
    return i >= pts ? i - pts : i;
}

int CmdZPairDlg::FigureItem(int row) const { return GetActive() == 2 ? row : ZPAIRDLG_PAIR_ITEM; }
