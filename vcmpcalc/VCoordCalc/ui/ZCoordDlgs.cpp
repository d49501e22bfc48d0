/*
 * Lays out the affine and Helmert transform panels from constant tables and adds what only the
 * Helmert panel has. Each dialog hands its description and its element to the shared pair dialog,
 * which works from them. The Helmert dialog creates its parameter grid when asked for that
 * control, then fills it in the init step; the grid keeps no values and reads the element at each
 * drawing. Ticking the fixed ratio changes the element, drops its results and repaints, while
 * moving through the common points refreshes a residual line from a separate fit.
 */
#include "ZCoordDlgs.h"

#include "VCalcHelmert.h"

#include <QAbstractButton>

namespace {

constexpr DWORD kGrid = VDS_TABSTOP | VDS_BORDER | VDS_REPORT;

const VDlgItem kAffineOwn[] = {
    {ZPAIRDLG_ID_PAIR, VDlgKind::Custom, 7, 41, 216, 91, nullptr, kGrid},
    {ZPAIRDLG_ID_PT, VDlgKind::Custom, 7, 134, 216, 198, nullptr, kGrid},
};

// The parameter grid occupies 41 to 71, so the pair grid starts at 73 and ends at 164, and the
// point grid follows at 167. A change of one height has to be carried into the rows below it.
const VDlgItem kHelmertOwn[] = {
    {ZHELMERTDLG_ID_FIXRATIO, VDlgKind::CheckBox, 186, 28, 94, 10, "距離比率を1.0固定にする", VDS_TABSTOP},
    {ZHELMERTDLG_ID_RESIDUAL, VDlgKind::Static, 283, 29, 261, 8, nullptr, 0},
    {ZHELMERTDLG_ID_PRM, VDlgKind::Custom, 7, 41, 216, 30, nullptr, kGrid},
    {ZPAIRDLG_ID_PAIR, VDlgKind::Custom, 7, 73, 216, 91, nullptr, kGrid},
    {ZPAIRDLG_ID_PT, VDlgKind::Custom, 7, 167, 216, 137, nullptr, kGrid},
};

const auto kAffineItems = VCmdCalcPanelItems(kAffineOwn);
const auto kHelmertItems = VCmdCalcPanelItems(kHelmertOwn);
const VDlgTemplate kAffine = VCmdCalcPanelTemplate(265, 345, kAffineItems);
const VDlgTemplate kHelmert = VCmdCalcPanelTemplate(548, 345, kHelmertItems);

constexpr BYTE kKeta = CCBLIST_COL_KETAKOTEI | CCBLIST_COL_NUMBER | CCBLIST_COL_COORD;
constexpr BYTE kNum = CCBLIST_COL_NUMBER;
constexpr BYTE kCoord = CCBLIST_COL_NUMBER | CCBLIST_COL_COORD;

// Both affine grids have the same columns; the point grid computes the target.
const ZPairColDesc kAffinePair[] = {
    {"", 50, 0, ZPF_ROWNO, false},         {"元測点名", 100, 0, ZPF_SRC_NAME, true},
    {"元X座標", 100, kKeta, ZPF_SRC_X, true}, {"元Y座標", 100, kKeta, ZPF_SRC_Y, true},
    {"先測点名", 100, 0, ZPF_DST_NAME, true}, {"先X座標", 100, kCoord, ZPF_DST_X, true},
    {"先Y座標", 100, kCoord, ZPF_DST_Y, true},
};
// Target X and Y carry false in the last field, like the row number, because they are results
// here; the target name is still an entry.
const ZPairColDesc kPoints[] = {
    {"", 50, 0, ZPF_ROWNO, false},         {"元測点名", 100, 0, ZPF_SRC_NAME, true},
    {"元X座標", 100, kKeta, ZPF_SRC_X, true}, {"元Y座標", 100, kKeta, ZPF_SRC_Y, true},
    {"先測点名", 100, 0, ZPF_DST_NAME, true}, {"先X座標", 100, 0, ZPF_DST_X, false},
    {"先Y座標", 100, 0, ZPF_DST_Y, false},
};
const ZPairColDesc kHelmertPair[] = {
    {"", 50, 0, ZPF_ROWNO, false},         {"元測点名", 100, 0, ZPF_SRC_NAME, true},
    {"元X座標", 100, kKeta, ZPF_SRC_X, true}, {"元Y座標", 100, kKeta, ZPF_SRC_Y, true},
    {"先測点名", 100, 0, ZPF_DST_NAME, true}, {"先X座標", 100, kCoord, ZPF_DST_X, true},
    {"先Y座標", 100, kCoord, ZPF_DST_Y, true},     {"重み", 50, kNum, ZPF_WEIGHT, true},
    {"EX", 50, 0, ZPF_EX, false},          {"EY", 50, 0, ZPF_EY, false},
    {"EL", 50, 0, ZPF_EL, false},
};

template <size_t N> ZPairGridDesc Grid(const ZPairColDesc (&cols)[N], bool common)
{
    // The count comes from the array's type, so a column added to a table needs no second edit.
    return {cols, static_cast<int>(N), common};
}

} // namespace

const ZPairGridDesc& ZPairPointGrid()
{
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const ZPairGridDesc grid = Grid(kPoints, false);
    return grid;
}

namespace {

const ZPairDlgDesc kAffineDesc = {&kAffine, Grid(kAffinePair, true), "アフィン変換0", Grid(kPoints, false),
                                  "アフィン変換"};
// The parameter grid is initialised under the same name with the digit 0, so the pair grid bears
// the digit 2.
const ZPairDlgDesc kHelmertDesc = {&kHelmert, Grid(kHelmertPair, true), "ヘルマート変換2", Grid(kPoints, false),
                                   "ヘルマート変換"};

// The order is that of the cases in GetItemText: title 4 is the angle and title 5 the ratio.
// Moving one without the other puts a value under the wrong heading.
const char* const kPrmTitles[] = {"重心X(変換前)", "重心Y(変換前)", "重心X(変換後)", "重心Y(変換後)",
                                  "回転角",        "距離比率",      "平均二乗誤差X", "平均二乗誤差Y"};

} // namespace

CmdZAffineDlg::CmdZAffineDlg() : CmdZPairDlg(kAffineDesc, std::make_unique<ZAffineData>()) {}

// ---- Helmert

CmdZHelmertList0::CmdZHelmertList0(CmdZHelmertDlg* dlg, QWidget* parent) : CmdCalcBaseList(parent), m_pDlg(dlg) {}

void CmdZHelmertList0::InitList(CmdZHelmertDlg* dlg)
{
    m_pDlg = dlg;
    // The size 8 recurs in the loop and in the Init call, and must match both the titles and the
    // cases of GetItemText.
    auto* table = new CCBaseListColPrm[8];
    for (int i = 0; i < 8; ++i) {
        table[i].title = kPrmTitles[i];
        table[i].width = 100;
    }
    Init(dlg->GetDocMgr(), dlg->Elm().GetZahyo(), "ヘルマート変換0", 8, table);
    SetMaxCnt(1, 1);
}

int CmdZHelmertList0::GetItemFontColor(int row, int column, COLORREF* colour)
{
    // Results that no longer count as calculated stay visible and are told apart by colour alone;
    // otherwise the base list picks the colour.
    if (!m_pDlg->Data().IsCalc()) {
        *colour = GetCCBListFontCol(0);
        return 1;
    }
    return CmdCalcBaseList::GetItemFontColor(row, column, colour);
}

int CmdZHelmertList0::GetItemBackColor(int, int, COLORREF* colour)
{
    *colour = GetCCBListBrushCol(2);
    return 1;
}

void CmdZHelmertList0::GetItemText(int row, int column, CString& text)
{
    // Emptied first, so a row other than 0 or an unknown column shows blank instead of the
    // caller's old text.
    text.Empty();
    if (row != 0) return;
    ZHelmertData& e = m_pDlg->Data();
    switch (column) {
    case 0: text = e.ZText(e.m_SrcCentX); break;
    case 1: text = e.ZText(e.m_SrcCentY); break;
    case 2: text = e.ZText(e.m_DstCentX); break;
    case 3: text = e.ZText(e.m_DstCentY); break;
    case 4: text = e.AText(e.m_Angle); break;
    case 5: text = e.RatioText(e.ShownRatio()); break;
    case 6: text = e.ZText(e.m_RmsX); break;
    case 7: text = e.ZText(e.m_RmsY); break;
    default: break;
    }
}

void CmdZHelmertList0::ChgItemFocus(int, int) { m_pDlg->SetActiveGrid(this); }

CmdZHelmertDlg::CmdZHelmertDlg() : CmdZPairDlg(kHelmertDesc, std::make_unique<ZHelmertData>()) {}

QWidget* CmdZHelmertDlg::CreateOwnControl(const VDlgItem& item, QWidget* parent)
{
    // Null tells the caller that the control is not one of this dialog's own.
    if (item.id != ZHELMERTDLG_ID_PRM) return nullptr;
    m_pPrm = AddGrid(new CmdZHelmertList0(this, parent));
    return m_pPrm.data();
}

void CmdZHelmertDlg::InitOwnControls()
{
    // The pointer is a QPointer: it is null before the grid is created and again once Qt has
    // destroyed it.
    if (m_pPrm) {
        m_pPrm->InitList(this);
        m_pPrm->SetCurPos(0, 0);
    }
    SetButtonChecked(ZHELMERTDLG_ID_FIXRATIO, Data().m_IsFixRatio != 0);
}

BOOL CmdZHelmertDlg::OnCommand(UINT id)
{
    if (id == ZHELMERTDLG_ID_FIXRATIO) {
        OnFixRatioClicked();
        return TRUE;
    }
    return CmdZPairDlg::OnCommand(id);
}

void CmdZHelmertDlg::OnFixRatioClicked()
{
    // The flag is stored before the results are invalidated and the grids repainted, so the
    // repaint already finds the new state.
    Data().m_IsFixRatio = IsButtonChecked(ZHELMERTDLG_ID_FIXRATIO) ? 1 : 0;
    Data().Invalidate();
    RepaintGrids();
}

void CmdZHelmertDlg::ShowPairResidual(int row)
{
    CString text;
    ZHelmertData& e = Data();
    const ZPtPairRec* r = e.m_PairList.Get(row);
    VCalcHelmert fit;
    // The fit goes into a local object, so the line does not depend on the element having been
    // calculated. With no such row, a row not in use or a failed fit, the text stays empty and the
    // previous residual is wiped.
    if (r && r->InUse() && e.Fit(&fit) == ZHELMERT_OK) {
        double ex = 0, ey = 0, el = 0;
        ZHelmertData::Residual(fit, *r, &ex, &ey, &el);
        text.Format("  EX = [ %s ],   EY = [ %s ],   EL = [ %s ] ", e.DText(ex).GetString(), e.DText(ey).GetString(),
                    e.DText(el).GetString());
    }
    VSetDlgItemText(this, ZHELMERTDLG_ID_RESIDUAL, text);
}
