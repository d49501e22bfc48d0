#include "ZListList.h"

#include "CMenu.h"
#include "VCZWorkData.h"
#include "VCadZahyo.h"
#include "VCalcGridField.h"
#include "VCalcGridNames.h"
#include "VPoint.h"
#include "ZListDlg.h"

namespace {

// The check bit that marks a column's cell.
BYTE CheckBit(int column)
{
    switch (column) {
    case ZLIST_COL_NAME: return VCZWORK_REC_NONAME;
    case ZLIST_COL_X: return VCZWORK_REC_DIFFX;
    case ZLIST_COL_Y: return VCZWORK_REC_DIFFY;
    case ZLIST_COL_H: return VCZWORK_REC_DIFFH;
    default: return 0;
    }
}

const char* const kSortNames[] = {"点名ソート", "X座標ソート", "Y座標ソート", "標高ソート"};

} // namespace

bool ZListTakePoint(VCZWorkRec* r, VCadZahyo* table, int idx)
{
    const VPoint* pt = table && idx >= 0 ? table->GetPt(idx) : nullptr;
    if (!pt) return false;
    r->x = pt->pt.x;
    r->y = pt->pt.y;
    r->flags &= static_cast<BYTE>(~VCZWORK_REC_H);
    if (const double* h = table->GetH(idx)) {
        r->h = *h;
        r->flags |= VCZWORK_REC_H;
    }
    return true;
}

CmdZListList::CmdZListList(CmdZListDlg* dlg, QWidget* parent) : VCalcGrid(dlg, parent), m_pDlg(dlg) {}

VCZWorkData& CmdZListList::Elm() const { return m_pDlg->Elm(); }

VCZWorkRec* CmdZListList::RowAt(int row)
{
    if (row < 0) return nullptr;
    VCZWorkData& e = Elm();
    while (e.GetNum() <= row) e.AddRec(new VCZWorkRec);
    return e.Rec(row);
}

void CmdZListList::InitList()
{
    // Every column is its field's; the name searches the point table, the remark makes the row a
    // point's, and an accepted number redraws the figure and the row (a typed height shows the
    // coordinates beside it).
    const VCalcFields<VCZWorkRec> fields = VCZWorkRecFields();
    VCalcGridFieldRows<VCZWorkRec> found;
    found.find = [this](int row) { return Elm().Rec(row); };
    found.make = [this](int row) { return RowAt(row); };
    std::vector<VCalcGridCol> cols;
    for (int c = 0; c < fields.Columns(); ++c) cols.push_back(VCalcGridField(fields, fields.Column(c), found, m_pDlg));
    for (int column : {ZLIST_COL_X, ZLIST_COL_Y, ZLIST_COL_H})
        cols[static_cast<size_t>(column)].Stales([this](int row) {
            m_pDlg->UpdateCalcFigure(-1);
            m_pDlg->UpdateCalcFigure(row);
            ReDraw(row, -1);
        });
    cols[ZLIST_COL_NAME]
        .Takes([this](int row, const CString& text) { return SetName(row, text); })
        .Proposes([this](int row) { return NextName(row); })
        .Clears([this](int row) {
            VCZWorkRec* r = Elm().Rec(row);
            if (!r) return 0;
            r->name.Empty();
            m_pDlg->UpdateCalcFigure(-1);
            m_pDlg->UpdateCalcFigure(row);
            return 1;
        });
    cols[ZLIST_COL_REMARK]
        .Takes([this](int row, const CString& text) {
            VCZWorkRec* r = RowAt(row);
            r->remark = text;
            r->flags |= VCZWORK_REC_PT;
            ReDraw(row, -1);
            return 1;
        })
        .Clears([this](int row) {
            VCZWorkRec* r = Elm().Rec(row);
            if (r) r->remark.Empty();
            return r ? 1 : 0;
        });
    // The cells the check found differing are marked.
    for (int column : {ZLIST_COL_NAME, ZLIST_COL_X, ZLIST_COL_Y, ZLIST_COL_H})
        cols[static_cast<size_t>(column)].Marks([this, column](int row) {
            const VCZWorkRec* r = Elm().Rec(row);
            return r && (r->flags & CheckBit(column));
        });

    VCalcGridRows rows;
    rows.count = [this] { return Elm().GetNum(); };
    rows.insert = [this](int at, int n) {
        for (int i = 0; i < n; ++i)
            if (at >= Elm().GetNum())
                Elm().AddRec(new VCZWorkRec);
            else
                Elm().InsRec(at, new VCZWorkRec);
    };
    rows.erase = [this](int at, int n) {
        for (int i = 0; i < n && at < Elm().GetNum(); ++i) Elm().DelRec(at);
    };
    SetChanged([this](int row) {
        if (row < 0) m_pDlg->UpdateCalcFigure(-1);
    });
    SetFocusHook([this](int row, int) { m_pDlg->UpdateCalcFigure(row); });
    InitGrid("座標リストb", std::move(cols), std::move(rows));
}

int CmdZListList::SetName(int row, const CString& text)
{
    VCadZahyo* table = Elm().GetZahyo();
    const int ok = VCalcGridTakeNames(*this, text, 1, row, [this, table](int at, const VCalcGridName& found) {
        VCZWorkRec* r = RowAt(at);
        r->name = found.name;
        const auto number = static_cast<unsigned int>(found.number);
        if (ZListTakePoint(r, table, number != 0 && table ? table->PtNoToIdx(number) : -1)) r->flags |= VCZWORK_REC_PT;
    });
    if (ok) m_pDlg->UpdateCalcFigure(-1);
    return ok;
}

// The name that follows the row above's, where the document names rows on.
CString CmdZListList::NextName(int row)
{
    const VCZWorkRec* prev = row > 0 ? Elm().Rec(row - 1) : nullptr;
    return prev ? Elm().NextPtName(prev->name, 0) : CString();
}

void CmdZListList::RClickPupupMenu(int, int column, CMenu* menu)
{
    if (column < ZLIST_COL_NAME || column > ZLIST_COL_H) return;
    const int key = column - ZLIST_COL_NAME;
    const CString name = kSortNames[key];
    menu->AppendMenu(MF_STRING, static_cast<UINT_PTR>(ZLIST_ID_SORT_DOWN + key), (name + " [▼]").GetString());
    menu->AppendMenu(MF_STRING, static_cast<UINT_PTR>(ZLIST_ID_SORT_UP + key), (name + " [▲]").GetString());
}

void CmdZListList::RClickPupupMenuCommand(int, int, int id)
{
    const bool down = id >= ZLIST_ID_SORT_DOWN && id <= ZLIST_ID_SORT_DOWN + 3;
    const bool up = id >= ZLIST_ID_SORT_UP && id <= ZLIST_ID_SORT_UP + 3;
    if (!down && !up) return;
    Elm().Sort(static_cast<BYTE>(id - ZLIST_ID_SORT_DOWN));
    // The figure's marks are tagged by row, so they follow the new order.
    m_pDlg->UpdateCalcFigure(-1);
    viewport()->update();
}
