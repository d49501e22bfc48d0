#include "ZMatDlgs.h"

#include "VCmdCalcHelper.h"
#include "VDocMgr.h"
#include "VGeom.h"


namespace {

constexpr DWORD kGrid = VDS_TABSTOP | VDS_BORDER | VDS_REPORT;
constexpr int kIdBase = 3002;

const VDlgItem kMatOwn[] = {
    {ZPAIRDLG_ID_PAIR, VDlgKind::Custom, 7, 41, 216, 30, nullptr, kGrid},
    {ZPAIRDLG_ID_PT, VDlgKind::Custom, 7, 73, 216, 259, nullptr, kGrid},
};
const VDlgItem kMat3Own[] = {
    {ZPAIRDLG_ID_PAIR, VDlgKind::Custom, 7, 41, 216, 30, nullptr, kGrid},
    {kIdBase, VDlgKind::Custom, 7, 73, 216, 41, nullptr, kGrid},
    {ZPAIRDLG_ID_PT, VDlgKind::Custom, 7, 116, 216, 216, nullptr, kGrid},
};
const auto kMatItems = VCmdCalcPanelItems(kMatOwn);
const auto kMat3Items = VCmdCalcPanelItems(kMat3Own);
const VDlgTemplate kMat1 = VCmdCalcPanelTemplate(271, 345, kMatItems);
const VDlgTemplate kMat2 = VCmdCalcPanelTemplate(274, 345, kMatItems);
const VDlgTemplate kMat3 = VCmdCalcPanelTemplate(265, 345, kMat3Items);

constexpr BYTE kKeta = CCBLIST_COL_KETAKOTEI | CCBLIST_COL_NUMBER | CCBLIST_COL_COORD;
const ZPairColDesc kBase[] = {
    {"", 50, 0, ZPF_ROWNO, false},         {"元測点名", 100, 0, ZPF_SRC_NAME, true},
    {"元X座標", 100, kKeta, ZPF_SRC_X, true}, {"元Y座標", 100, kKeta, ZPF_SRC_Y, true},
    {"先測点名", 100, 0, ZPF_DST_NAME, true}, {"先X座標", 100, kKeta, ZPF_DST_X, true},
    {"先Y座標", 100, kKeta, ZPF_DST_Y, true},
};
const ZPairGridDesc kNoPair = {nullptr, 0, true};

const ZPairDlgDesc kMat1Desc = {&kMat1, kNoPair, nullptr, ZPairPointGrid(), "座標変換(主→副)", -1};
const ZPairDlgDesc kMat2Desc = {&kMat2, kNoPair, nullptr, ZPairPointGrid(), "座標変換(副→主)", -1};
const ZPairDlgDesc kMat3Desc = {&kMat3, {kBase, 7, true}, "座標変換(２点)1", ZPairPointGrid(), "座標変換(２点)", kIdBase};

const char* const kMatTitles[] = {"原点X座標", "原点Y座標", "回転角", "倍率"};

} // namespace

// ---- the parameter row

CmdZPrmList::CmdZPrmList(CmdZPrmDlg* dlg, const char* section, const char* const* titles, int count, bool editable,
                         QWidget* parent)
    : CmdCalcBaseList(parent), m_pDlg(dlg), m_Section(section), m_Titles(titles), m_Count(count), m_Editable(editable)
{
}

void CmdZPrmList::InitList(CmdZPrmDlg* dlg)
{
    m_pDlg = dlg;
    auto* table = new CCBaseListColPrm[m_Count];
    for (int i = 0; i < m_Count; ++i) {
        table[i].title = m_Titles[i];
        table[i].width = 100;
    }
    Init(dlg->GetDocMgr(), dlg->Elm().GetZahyo(), m_Section, m_Count, table);
    SetMaxCnt(1, 1);
}

int CmdZPrmList::GetItemEditMode(int row, int column)
{
    if (!m_Editable || column < 0 || column >= m_Count) return 0;
    return CmdCalcBaseList::GetItemEditMode(row, column);
}

int CmdZPrmList::GetItemFontColor(int row, int column, COLORREF* colour)
{
    // Computed parameters whose control points changed since are shown in red.
    if (!m_Editable && !m_pDlg->Elm().IsCalc()) {
        *colour = GetCCBListFontCol(0);
        return 1;
    }
    return CmdCalcBaseList::GetItemFontColor(row, column, colour);
}

int CmdZPrmList::GetItemBackColor(int row, int column, COLORREF* colour)
{
    if (CmdCalcBaseList::GetItemBackColor(row, column, colour)) return 1;
    if (m_Editable) return 0;
    *colour = GetCCBListBrushCol(2);
    return 1;
}

int CmdZPrmList::SetItemText(int row, int column, const CString& text)
{
    if (!m_Editable || row != 0 || column < 0 || column >= m_Count) return 0;
    CmdCalcBaseList::SetItemText(row, column, text);
    m_pDlg->SetPrm(column, text, false);
    return 1;
}

void CmdZPrmList::GetItemText(int row, int column, CString& text)
{
    text.Empty();
    if (row == 0 && column >= 0 && column < m_Count) text = m_pDlg->PrmText(column);
}

void CmdZPrmList::ChgItemFocus(int, int) { m_pDlg->SetActiveGrid(this); }

void CmdZPrmList::InitCol(int row, int column)
{
    if (m_Editable && row == 0 && column >= 0 && column < m_Count) m_pDlg->SetPrm(column, CString(), true);
}

int CmdZPrmList::RClickIsPupupMenu(int row, int column, int id)
{
    if (!m_Editable) return id == CCBLIST_ID_COPY ? 1 : 0;
    return CmdCalcBaseList::RClickIsPupupMenu(row, column, id);
}

QWidget* CmdZPrmDlg::CreateOwnControl(const VDlgItem& item, QWidget* parent)
{
    if (item.id != ZPAIRDLG_ID_PAIR) return nullptr;
    m_pPrm = AddGrid(CreatePrmList(parent));
    return m_pPrm.data();
}

void CmdZPrmDlg::InitOwnControls()
{
    if (!m_pPrm) return;
    m_pPrm->InitList(this);
    m_pPrm->SetCurPos(0, 0);
}

// ---- main/sub

CmdZMatDlg::CmdZMatDlg(const ZPairDlgDesc& desc, std::unique_ptr<ZMatData> elm, const char* prmSection)
    : CmdZPrmDlg(desc, std::move(elm)), m_PrmSection(prmSection)
{
}

CmdZPrmList* CmdZMatDlg::CreatePrmList(QWidget* parent)
{
    return new CmdZPrmList(this, m_PrmSection, kMatTitles, 3, true, parent);
}

CString CmdZMatDlg::PrmText(int column)
{
    ZMatData& e = Data();
    switch (column) {
    case 0: return e.ZText(e.m_X0);
    case 1: return e.ZText(e.m_Y0);
    case 2: return e.AText(e.m_Angle);
    default: return CString();
    }
}

void CmdZMatDlg::SetPrm(int column, const CString& text, bool cleared)
{
    ZMatData& e = Data();
    VDocMgr* man = GetDocMgr();
    const VCmdCalcNum num = column == 2 ? VCmdCalcNum::Angle : VCmdCalcNum::Coord;
    const double typed = cleared ? 0.0 : VCmdCalcReadNum(man, text, num);
    switch (column) {
    case 0: e.m_X0 = typed; break;
    case 1: e.m_Y0 = typed; break;
    case 2: e.m_Angle = typed; break;
    default: return;
    }
    PrmChanged();
}

void CmdZMatDlg::PrmChanged()
{
    InvalidateCalc();
    if (m_pPrm) m_pPrm->ReDraw(0, -1);
    UpdateCalcFigure(-1);
}

// With the parameter grid active a pick sets the origin (cursor on either origin cell, then on
// to the angle) or the angle, as the direction from the origin to the pick (then back to X).
void CmdZMatDlg::FillPickedRow(const VCmdCalcPick& pick)
{
    if (!m_pPrm || GetActiveGrid() != m_pPrm.data()) {
        CmdZPairDlg::FillPickedRow(pick);
        return;
    }
    ZMatData& e = Data();
    int next = 0;
    if (m_pPrm->GetCurCol() == 2) {
        e.m_Angle = VGetAngle(e.m_X0, e.m_Y0, pick.pos.x, pick.pos.y);
    } else {
        e.m_X0 = pick.pos.x;
        e.m_Y0 = pick.pos.y;
        next = 2;
    }
    PrmChanged();
    m_pPrm->setFocus();
    m_pPrm->SetCurPos(0, next);
}

CmdZMat1Dlg::CmdZMat1Dlg() : CmdZMatDlg(kMat1Desc, std::make_unique<ZMat1Data>(), "座標変換(主→副)0") {}
CmdZMat2Dlg::CmdZMat2Dlg() : CmdZMatDlg(kMat2Desc, std::make_unique<ZMat2Data>(), "座標変換(副→主)0") {}

// ---- two points

CmdZMat3Dlg::CmdZMat3Dlg() : CmdZPrmDlg(kMat3Desc, std::make_unique<ZMat3Data>()) {}

CmdZPrmList* CmdZMat3Dlg::CreatePrmList(QWidget* parent)
{
    return new CmdZPrmList(this, "座標変換(２点)0", kMatTitles, 4, false, parent);
}

CmdZPairList* CmdZMat3Dlg::CreatePairList(const ZPairGridDesc& desc, const char* section, QWidget* parent)
{
    return new CmdZMat3List1(this, desc, section, parent);
}

CString CmdZMat3Dlg::PrmText(int column)
{
    ZMat3Data& e = Data();
    switch (column) {
    case 0: return e.ZText(e.m_X0);
    case 1: return e.ZText(e.m_Y0);
    case 2: return e.AText(e.m_Angle);
    case 3: return e.DText(e.m_Scale);
    default: return CString();
    }
}
