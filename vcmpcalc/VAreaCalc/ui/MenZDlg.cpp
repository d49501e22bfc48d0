#include "MenZDlg.h"

#include "VMessageBox.h"

#include "AreaPtSearch.h"
#include "CMenu.h"
#include "CRect.h"
#include "VCadZahyo.h"
#include "VCmdCalcHelper.h"
#include "VCmdCalcNearestRow.h"
#include "VDocMgr.h"
#include "VPoint.h"

#include <QCursor>

#include <algorithm>
#include <cmath>

namespace {

constexpr DWORD kMenZTotal = VDS_BORDER | VDS_READONLY | VDS_RIGHT | VDS_AUTOHSCROLL;
constexpr VDlgItem kMenZOwn[] = {
    {VDLG_NOID, VDlgKind::Static, 9, 43, 16, 8, "面積", 0},
    {AREADLG_ID_TOTAL, VDlgKind::Edit, 27, 41, 153, 12, nullptr, kMenZTotal},
    {VDLG_NOID, VDlgKind::Static, 9, 58, 16, 8, "情報", 0},
    {MENZDLG_ID_INFO, VDlgKind::Edit, 27, 55, 213, 45, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_MULTILINE | VDS_VSCROLL},
    {AREADLG_ID_GRID, VDlgKind::Custom, 5, 102, 173, 230, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_REPORT},
};
constexpr auto kMenZItems = VCmdCalcPanelItems(kMenZOwn);

// A typed coordinate by the document's rule; nothing that is not a number is kept.
double ReadCoord(VDocMgr* m, const CString& text)
{
    const double v = VCmdCalcReadNum(m, text, VCmdCalcNum::Coord);
    return std::isfinite(v) ? v : 0.0;
}

// A blank row keeps its ring's area in X after 計算; as a corner it starts from 0 instead.
void MakePoint(MenZRRec* r)
{
    if (!r->IsPoint()) r->X = 0.0;
    r->Flag |= MENZREC_POINT;
}

} // namespace

const VDlgTemplate kAreaMenZTemplate = VCmdCalcPanelTemplate(265, 355, kMenZItems);
const VDlgTemplate kAreaMenZRTemplate = VCmdCalcPanelTemplate(265, 355, kMenZItems);

// ---- the grid

CmdMenZList::CmdMenZList(CmdMenZDlg* dlg, QWidget* parent) : VAreaRecList(dlg, parent), m_pDlg(dlg) {}
bool CmdMenZList::Arcs() const { return m_pDlg->Arcs(); }

void CmdMenZList::InitList()
{
    const int n = Arcs() ? 6 : 4;
    std::vector<CCBaseListColPrm> cols(static_cast<size_t>(n));
    const char* const titles[] = {"", "点名", "X座標", "Y座標", "MODE", "半径"};
    for (int c = 0; c < n; ++c) {
        cols[c].title = titles[c];
        cols[c].width = c == 0 ? 50 : 100;
        cols[c].flags = c == 2 || c == 3 ? 2 : 0;
    }
    Init(m_pDlg->GetDocMgr(), Elm().GetZahyo(), Elm().GetCalcName(), std::move(cols));
    SetMaxCnt(Elm().GetRecNum(), kVCalcGridMaxRows);
}

int CmdMenZList::GetItemEditMode(int row, int column)
{
    if (!CmdCalcBaseList::GetItemEditMode(row, column) || column < 1 || column > (Arcs() ? 5 : 3)) return 0;
    return column == 4 ? 2 : 1;
}

void CmdMenZList::GetItemText(int row, int column, CString& text)
{
    text.Empty();
    if (column == 0) {
        text.Format("%d", row + 1);
        return;
    }
    const MenZRRec* r = row >= 0 && row < Elm().GetRecNum() ? Elm().Rec(row) : nullptr;
    if (!r) return;
    VDocMgr* m = m_pDlg->GetDocMgr();
    auto coord = [&](const double& v) {
        if (m) return m->ZRndText(v, 0);
        CString s;
        s.Format("%.3f", v);
        return s;
    };
    if (column == 1) text = r->PtName;
    if (column == 2 && r->IsPoint()) text = coord(r->X);
    if (column == 3 && r->IsPoint()) text = coord(r->Y);
    if (column == 4 && Arcs() && r->IsPoint()) text = r->Flag & MENZREC_LARGE ? "大円" : "小円";
    if (column == 5 && Arcs() && r->IsPoint()) text = coord(r->R);
}

int CmdMenZList::SetItemText(int row, int column, const CString& typed)
{
    CString text = typed;
    CmdCalcBaseList::SetItemText(row, column, text);
    if (row < 0 || column <= 0 || column > (Arcs() ? 5 : 3) || column == 4) return 1;
    VDocMgr* m = m_pDlg->GetDocMgr();
    if (column == 5) {
        MenZRRec* r = Need(row);
        MakePoint(r);
        r->R = ReadCoord(m, text);
        m_pDlg->UpdateCalcFigure(-1);
        return 1;
    }
    if (column == 2 || column == 3) {
        MenZRRec* r = Need(row);
        MakePoint(r);
        (column == 2 ? r->X : r->Y) = ReadCoord(m, text);
        m_pDlg->UpdateCalcFigure(-1);
        return 1;
    }
    // A name, or a pattern filling the rows from here with every point it matches.
    const std::vector<VAreaFoundPt> found = VAreaFindPts(Elm().GetZahyo(), text);
    if (found.empty()) return 0;
    const int had = std::max(GetCnt(), Elm().GetRecNum());
    for (int i = 0; i < static_cast<int>(found.size()); ++i) {
        MenZRRec* r = Need(row + i);
        r->PtNo = found[i].no;
        r->PtName = found[i].name;
        if (const VPoint* pt = found[i].pt) {
            r->Flag |= MENZREC_POINT;
            r->X = pt->pt.x;
            r->Y = pt->pt.y;
        } else if (!r->PtName.IsEmpty()) {
            MakePoint(r);
        }
        ReDrawRec(row + i);
    }
    const int made = Elm().GetRecNum() - had;
    if (made > 0) VEditList::AddRec(made);
    m_pDlg->UpdateCalcFigure(-1);
    return 1;
}

void CmdMenZList::InitCol(int row, int column)
{
    if (row < 0 || row >= Elm().GetRecNum() || column <= 0 || column > (Arcs() ? 5 : 3)) return;
    MenZRRec* r = Elm().Rec(row);
    if (column == 1) {
        r->PtNo = 0;
        r->PtName.Empty();
    } else if (column == 2) {
        r->X = 0.0;
    } else if (column == 3) {
        r->Y = 0.0;
    } else if (column == 4) {
        r->Flag &= static_cast<BYTE>(~MENZREC_LARGE);
    } else {
        r->R = 0.0;
    }
    m_pDlg->UpdateCalcFigure(-1);
    ChgItemFocus(row, column);
}

void CmdMenZList::InitRec(int row)
{
    if (row <= 0 || row - 1 >= Elm().GetRecNum()) return;
    const CString next = VAreaNextName(Elm(), m_pDlg->GetDocMgr(), Elm().Rec(row - 1)->PtName);
    if (!next.IsEmpty()) SetItemText(row, 1, next);
}

void CmdMenZList::ReturnClick(int row, int column)
{
    if (column == 1 && row >= 0 && row < Elm().GetRecNum() && Elm().Rec(row)->PtName.IsEmpty()) InitRec(row);
}

int CmdMenZList::SetLarge(const std::vector<int>& rows, bool large)
{
    int changed = 0;
    for (int row : rows) {
        MenZRRec* r = row >= 0 && row < Elm().GetRecNum() ? Elm().Rec(row) : nullptr;
        if (!r || !r->IsPoint() || ((r->Flag & MENZREC_LARGE) != 0) == large) continue;
        r->Flag ^= MENZREC_LARGE;
        ReDraw(row, 4);
        changed = 1;
    }
    if (changed) m_pDlg->UpdateCalcFigure(-1);
    return changed;
}

void CmdMenZList::LDblClick(int row, int column)
{
    if (!Arcs() || column != 4 || row < 0 || row >= Elm().GetRecNum() || !Elm().Rec(row)->IsPoint()) return;
    SetLarge({row}, (Elm().Rec(row)->Flag & MENZREC_LARGE) == 0);
}

void CmdMenZList::RClick(int row, int column)
{
    if (!Arcs() || column != 4) {
        CmdCalcBaseList::RClick(row, column);
        return;
    }
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, MENZDLG_MENU_SMALL, "小円");
    menu.AppendMenu(MF_STRING, MENZDLG_MENU_LARGE, "大円");
    // Under the cell (screen coordinates), or under the cursor when the cell is scrolled away.
    CRect cell;
    const QPoint at = GetRect(row, column, cell) ? QPoint(cell.left, cell.bottom) : QCursor::pos();
    const int id =
        menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_NONOTIFY | TPM_RETURNCMD, at.x(), at.y(), this);
    if (id != MENZDLG_MENU_SMALL && id != MENZDLG_MENU_LARGE) return;
    std::vector<int> rows(static_cast<size_t>(std::max(GetSelectCnt(), 0)));
    if (!rows.empty()) GetSelect(static_cast<int>(rows.size()), rows.data());
    if (rows.empty()) rows.push_back(row);
    SetLarge(rows, id == MENZDLG_MENU_LARGE);
}

void CmdMenZList::ChgItemFocus(int row, int)
{
    m_pDlg->SetActiveGrid(this);
    m_pDlg->UpdateCalcFigure(row);
}

void CmdMenZList::RowsDeleted() { m_pDlg->UpdateCalcFigure(-1); }

// ---- the panel

namespace {
std::unique_ptr<VSurvCompElm> MakeMenZ(bool arcs)
{
    if (arcs) return std::make_unique<MenZRData>();
    return std::make_unique<MenZData>();
}
} // namespace

CmdMenZDlg::CmdMenZDlg(const VAreaCmdDef& def, bool arcs) : VAreaPanelDlg(def, MakeMenZ(arcs)), m_Arcs(arcs) {}

QWidget* CmdMenZDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    if (item.id != AREADLG_ID_GRID) return nullptr;
    m_pList = AddGrid(new CmdMenZList(this, parent));
    return m_pList;
}

void CmdMenZDlg::InitGrids()
{
    m_pList->InitList();
    m_pList->SetCurPos(0, 1);
    VSetDlgItemText(this, MENZDLG_ID_INFO, Elm().Info);
    ShowTotal();
}

void CmdMenZDlg::ShowTotal()
{
    VDocMgr* m = GetDocMgr();
    CString text;
    if (m)
        text = m->MRndText(std::fabs(Elm().Menseki), 0);
    else
        text.Format("%.3f", std::fabs(Elm().Menseki));
    VSetDlgItemText(this, AREADLG_ID_TOTAL, text);
}

void CmdMenZDlg::OnRoundingChanged()
{
    ShowTotal();
    VCmdCalcPanelDlg::OnRoundingChanged();
}

void CmdMenZDlg::TakeInfo() { Elm().Info = VGetDlgItemText(this, MENZDLG_ID_INFO); }

int CmdMenZDlg::OnCompute()
{
    TakeInfo();
    const int simple = Elm().ReCalcMen();
    m_pList->viewport()->update();
    ShowTotal();
    UpdateCalcFigure(-1);
    if (!simple) {
        VMessageBox(this, Elm().CrossText(), Elm().GetCalcName(), MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    return 1;
}

void CmdMenZDlg::CommitPoints()
{
    std::vector<PutRow> rows;
    for (int i = 0; i < Elm().GetRecNum(); ++i) {
        MenZRRec* r = Elm().Rec(i);
        if (r->IsPoint() && !r->PtName.IsEmpty()) rows.push_back({&r->PtNo, r->PtName, r->X, r->Y});
    }
    if (!rows.empty()) PutPoints(rows);
}

int CmdMenZDlg::HasInput() const
{
    return Elm().GetRecNum() > 0 || !Elm().Name.IsEmpty() || !Elm().Info.IsEmpty() || GetRec();
}

void CmdMenZDlg::FillPickedRow(const VCmdCalcPick& pick)
{
    const int row = std::max(m_pList->GetCurRec(), 0);
    const int column = std::max(m_pList->GetCurCol(), 1);
    MenZRRec* r = m_pList->Need(row);
    r->PtNo = pick.ptNo;
    r->PtName = pick.name;
    r->X = pick.pos.x;
    r->Y = pick.pos.y;
    r->Flag |= MENZREC_POINT;
    m_pList->ReDrawRec(row);
    // A corner into the last row opens the next one (which may take the next name).
    if (row + 1 >= Elm().GetRecNum()) m_pList->AddRec(1);
    UpdateCalcFigure(-1);
    m_pList->setFocus();
    m_pList->SetCurPos(row + 1, column);
}

int CmdMenZDlg::NearestRow(const VPt& user, CmdCalcBaseList** grid)
{
    if (grid) *grid = m_pList;
    return VCmdCalcNearestRow(Elm().GetRecNum(), [&](int i) {
        const MenZRRec* r = Elm().Rec(i);
        return r->IsPoint() ? std::hypot(r->X - user.x, r->Y - user.y) : kVCmdCalcNoPoint;
    });
}
