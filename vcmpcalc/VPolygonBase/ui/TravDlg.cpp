#include "TravDlg.h"

#include "VCZWorkData.h"
#include "VCadZahyo.h"
#include "VCmdCalcNearestRow.h"
#include "VDocMgr.h"
#include "VGDist.h"
#include "VMessageBox.h"

namespace {

constexpr DWORD kBtn = VDS_TABSTOP;
constexpr DWORD kEdit = VDS_TABSTOP | VDS_BORDER | VDS_AUTOHSCROLL;
constexpr DWORD kPrec = VDS_BORDER | VDS_READONLY | VDS_RIGHT | VDS_AUTOHSCROLL;
constexpr DWORD kGrid = VDS_TABSTOP | VDS_BORDER | VDS_REPORT;
constexpr DWORD kBox = VDS_TABSTOP;

#define TRAV_BUTTONS                                                                                                   \
    {TRAVDLG_BTN_OK, VDlgKind::Button, 7, 3, 38, 22, "確定", kBtn},                                                    \
        {TRAVDLG_BTN_CANCEL, VDlgKind::Button, 46, 3, 38, 22, "取消", kBtn},                                           \
        {TRAVDLG_BTN_CALC, VDlgKind::Button, 85, 3, 38, 22, "計算", kBtn},                                             \
        {TRAVDLG_BTN_CSV, VDlgKind::Button, 124, 3, 38, 22, "CSV", kBtn},                                              \
        {TRAVDLG_BTN_HTML, VDlgKind::Button, 163, 3, 38, 22, "HTML", kBtn},                                            \
        {TRAVDLG_BTN_PRINT, VDlgKind::Button, 202, 3, 38, 22, "印刷", kBtn},                                           \
    {                                                                                                                  \
        TRAVDLG_ID_NAME, VDlgKind::Edit, 7, 27, 173, 12, nullptr, kEdit                                                \
    }

const VDlgItem kClosedItems[] = {
    TRAV_BUTTONS,
    {VDLG_NOID, VDlgKind::Static, 11, 43, 41, 8, "観測精度 1/", 0},
    {TRAVDLG_ID_PRECISION, VDlgKind::Edit, 55, 41, 67, 12, nullptr, kPrec},
    {VDLG_NOID, VDlgKind::Static, 129, 43, 31, 8, "観測方向", 0},
    {TRAVDLG_ID_CW, VDlgKind::RadioButton, 164, 42, 31, 10, "右回り", VDS_GROUP | VDS_TABSTOP},
    {TRAVDLG_ID_CCW, VDlgKind::RadioButton, 196, 42, 31, 10, "左回り", 0},
    {TRAVDLG_ID_KNOWN, VDlgKind::Custom, 7, 54, 263, 39, nullptr, kGrid | VDS_GROUP},
    {TRAVDLG_ID_OBS, VDlgKind::Custom, 7, 95, 263, 237, nullptr, kGrid},
};

const VDlgItem kLinkItems[] = {
    TRAV_BUTTONS,
    {VDLG_NOID, VDlgKind::Static, 11, 43, 41, 8, "観測精度 1/", 0},
    {TRAVDLG_ID_PRECISION, VDlgKind::Edit, 54, 41, 67, 12, nullptr, kPrec},
    {TRAVDLG_ID_KNOWN, VDlgKind::Custom, 7, 54, 258, 60, nullptr, kGrid},
    {TRAVDLG_ID_OBS, VDlgKind::Custom, 7, 117, 258, 215, nullptr, kGrid},
};

const VDlgItem kOpenItems[] = {
    TRAV_BUTTONS,
    {TRAVDLG_ID_KNOWN, VDlgKind::Custom, 7, 42, 266, 38, nullptr, kGrid},
    {TRAVDLG_ID_OBS, VDlgKind::Custom, 7, 83, 266, 249, nullptr, kGrid},
};

// The radial and inverse calculations: the name, the two grids; a free station also its side.
const VDlgItem kRadialItems[] = {
    TRAV_BUTTONS,
    {TRAVDLG_ID_KNOWN, VDlgKind::Custom, 7, 41, 285, 39, nullptr, kGrid},
    {TRAVDLG_ID_OBS, VDlgKind::Custom, 7, 82, 285, 250, nullptr, kGrid},
};

const VDlgItem kRadialFreeItems[] = {
    TRAV_BUTTONS,
    {TRAVDLG_ID_KNOWN, VDlgKind::Custom, 7, 42, 245, 50, nullptr, kGrid},
    {VDLG_NOID, VDlgKind::Static, 9, 95, 99, 8, "A点からみたB点の器械点の位置", 0},
    {TRAVDLG_ID_CW, VDlgKind::RadioButton, 116, 94, 23, 10, "右", VDS_GROUP | VDS_TABSTOP},
    {TRAVDLG_ID_CCW, VDlgKind::RadioButton, 141, 94, 23, 10, "左", 0},
    {TRAVDLG_ID_OBS, VDlgKind::Custom, 7, 106, 245, 226, nullptr, kGrid | VDS_GROUP},
};

const VDlgItem kInverseItems[] = {
    TRAV_BUTTONS,
    {TRAVDLG_ID_KNOWN, VDlgKind::Custom, 7, 41, 252, 39, nullptr, kGrid},
    {TRAVDLG_ID_OBS, VDlgKind::Custom, 7, 82, 252, 250, nullptr, kGrid},
};

const VDlgItem kChainItems[] = {
    TRAV_BUTTONS,
    {TRAVDLG_ID_KNOWN, VDlgKind::Custom, 7, 41, 251, 39, nullptr, kGrid},
    {TRAVDLG_ID_OBS, VDlgKind::Custom, 7, 82, 251, 250, nullptr, kGrid},
};

const VDlgItem kInverseFreeItems[] = {
    TRAV_BUTTONS,
    {TRAVDLG_ID_KNOWN, VDlgKind::Custom, 7, 42, 256, 50, nullptr, kGrid},
    {TRAVDLG_ID_CW, VDlgKind::RadioButton, 116, 94, 23, 10, "右", VDS_GROUP | VDS_TABSTOP},
    {TRAVDLG_ID_CCW, VDlgKind::RadioButton, 141, 94, 23, 10, "左", 0},
    {VDLG_NOID, VDlgKind::Static, 9, 95, 99, 8, "A点からみたB点の器械点の位置", 0},
    {TRAVDLG_ID_OBS, VDlgKind::Custom, 7, 107, 256, 225, nullptr, kGrid | VDS_GROUP},
};

// The azimuth traverses: the closing ones with 補正処理しない (the closed one keeps its hidden,
// disabled turn radios), a station known by position only in one known-point row.
const VDlgItem kClosedHAItems[] = {
    TRAV_BUTTONS,
    {VDLG_NOID, VDlgKind::Static, 11, 43, 41, 8, "観測精度 1/", 0},
    {TRAVDLG_ID_PRECISION, VDlgKind::Edit, 55, 41, 67, 12, nullptr, kPrec},
    {TRAVDLG_ID_NOCORR, VDlgKind::CheckBox, 130, 43, 63, 10, "補正処理しない", VDS_TABSTOP},
    {TRAVDLG_ID_KNOWN, VDlgKind::Custom, 7, 54, 335, 31, nullptr, kGrid | VDS_GROUP},
    {TRAVDLG_ID_OBS, VDlgKind::Custom, 7, 87, 335, 244, nullptr, kGrid},
};
const VDlgItem kLinkHAItems[] = {
    TRAV_BUTTONS,
    {VDLG_NOID, VDlgKind::Static, 11, 43, 41, 8, "観測精度 1/", 0},
    {TRAVDLG_ID_PRECISION, VDlgKind::Edit, 54, 41, 67, 12, nullptr, kPrec},
    {TRAVDLG_ID_NOCORR, VDlgKind::CheckBox, 129, 43, 63, 10, "補正処理しない", VDS_TABSTOP},
    {TRAVDLG_ID_KNOWN, VDlgKind::Custom, 7, 54, 258, 39, nullptr, kGrid},
    {TRAVDLG_ID_OBS, VDlgKind::Custom, 7, 95, 258, 237, nullptr, kGrid},
};
const VDlgItem kSightHAItems[] = {
    TRAV_BUTTONS,
    {TRAVDLG_ID_KNOWN, VDlgKind::Custom, 7, 41, 285, 31, nullptr, kGrid},
    {TRAVDLG_ID_OBS, VDlgKind::Custom, 7, 74, 285, 258, nullptr, kGrid},
};

// The compass traverses: the closing ones with their precision, the closed one with its area and
// unit, and the header texts of their printed lists.
// The header texts of the closing traverses: ① to ⑤ in two columns, the list's title below.
#define TRAVCP_HEADERS(y)                                                                                              \
    {VDLG_NOID, VDlgKind::Static, 9, (y) + 2, 8, 8, "①", 0},                                                           \
        {TRAVDLG_ID_HEADER0, VDlgKind::ComboEdit, 19, (y), 150, 80, nullptr, kBox},                                    \
        {VDLG_NOID, VDlgKind::Static, 175, (y) + 2, 8, 8, "②", 0},                                                     \
        {TRAVDLG_ID_HEADER0 + 1, VDlgKind::ComboEdit, 185, (y), 150, 80, nullptr, kBox},                               \
        {VDLG_NOID, VDlgKind::Static, 9, (y) + 16, 8, 8, "③", 0},                                                      \
        {TRAVDLG_ID_HEADER0 + 2, VDlgKind::ComboEdit, 19, (y) + 14, 150, 80, nullptr, kBox},                           \
        {VDLG_NOID, VDlgKind::Static, 175, (y) + 16, 8, 8, "④", 0},                                                    \
        {TRAVDLG_ID_HEADER0 + 3, VDlgKind::ComboEdit, 185, (y) + 14, 150, 80, nullptr, kBox},                          \
        {VDLG_NOID, VDlgKind::Static, 9, (y) + 30, 8, 8, "⑤", 0},                                                      \
        {TRAVDLG_ID_HEADER0 + 4, VDlgKind::ComboEdit, 19, (y) + 28, 150, 80, nullptr, kBox},                           \
    {                                                                                                                  \
        TRAVDLG_ID_LISTTITLE, VDlgKind::ComboEdit, 185, (y) + 28, 150, 80, nullptr, kBox                               \
    }

const VDlgItem kClosedCPItems[] = {
    TRAV_BUTTONS,
    {VDLG_NOID, VDlgKind::Static, 11, 43, 41, 8, "観測精度 1/", 0},
    {TRAVDLG_ID_PRECISION, VDlgKind::Edit, 55, 41, 67, 12, nullptr, kPrec},
    {VDLG_NOID, VDlgKind::Static, 130, 43, 20, 8, "面積", 0},
    {TRAVDLG_ID_AREA, VDlgKind::Edit, 152, 41, 80, 12, nullptr, kPrec},
    {TRAVDLG_ID_AREAUNIT, VDlgKind::ComboBox, 236, 41, 36, 60, nullptr, kBox},
    TRAVCP_HEADERS(56),
    {TRAVDLG_ID_KNOWN, VDlgKind::Custom, 7, 100, 335, 31, nullptr, kGrid | VDS_GROUP},
    {TRAVDLG_ID_OBS, VDlgKind::Custom, 7, 133, 335, 199, nullptr, kGrid},
};
const VDlgItem kLinkCPItems[] = {
    TRAV_BUTTONS,
    {VDLG_NOID, VDlgKind::Static, 11, 43, 41, 8, "観測精度 1/", 0},
    {TRAVDLG_ID_PRECISION, VDlgKind::Edit, 55, 41, 67, 12, nullptr, kPrec},
    TRAVCP_HEADERS(56),
    {TRAVDLG_ID_KNOWN, VDlgKind::Custom, 7, 100, 335, 39, nullptr, kGrid | VDS_GROUP},
    {TRAVDLG_ID_OBS, VDlgKind::Custom, 7, 141, 335, 191, nullptr, kGrid},
};
#undef TRAVCP_HEADERS

#undef TRAV_BUTTONS

const VDlgTemplate kClosed = VMakeDlgTemplate(277, 345, nullptr, "MS UI Gothic", 10, 0, kClosedItems);
const VDlgTemplate kLink = VMakeDlgTemplate(272, 345, nullptr, "MS UI Gothic", 10, 0, kLinkItems);
const VDlgTemplate kOpen = VMakeDlgTemplate(280, 345, nullptr, "MS UI Gothic", 10, 0, kOpenItems);
const VDlgTemplate kRadial = VMakeDlgTemplate(299, 345, nullptr, "MS UI Gothic", 10, 0, kRadialItems);
const VDlgTemplate kRadialFree = VMakeDlgTemplate(259, 345, nullptr, "MS UI Gothic", 10, 0, kRadialFreeItems);
const VDlgTemplate kInverse = VMakeDlgTemplate(266, 345, nullptr, "MS UI Gothic", 10, 0, kInverseItems);
const VDlgTemplate kChain = VMakeDlgTemplate(265, 345, nullptr, "MS UI Gothic", 10, 0, kChainItems);
const VDlgTemplate kInverseFree = VMakeDlgTemplate(270, 345, nullptr, "MS UI Gothic", 10, 0, kInverseFreeItems);
const VDlgTemplate kClosedHA = VMakeDlgTemplate(349, 345, nullptr, "MS UI Gothic", 10, 0, kClosedHAItems);
const VDlgTemplate kLinkHA = VMakeDlgTemplate(272, 345, nullptr, "MS UI Gothic", 10, 0, kLinkHAItems);
const VDlgTemplate kSightHA = VMakeDlgTemplate(299, 345, nullptr, "MS UI Gothic", 10, 0, kSightHAItems);

const VDlgTemplate kClosedCP = VMakeDlgTemplate(349, 345, nullptr, "MS UI Gothic", 10, 0, kClosedCPItems);
const VDlgTemplate kLinkCP = VMakeDlgTemplate(349, 345, nullptr, "MS UI Gothic", 10, 0, kLinkCPItems);

} // namespace

VTravDlg::VTravDlg(const VDlgTemplate& t, std::unique_ptr<VTravData> elm) : VCmdCalcPanelDlg(t, std::move(elm)) {}

VTravDlg::~VTravDlg() = default;

void VTravDlg::SetActive(int known)
{
    if (known)
        SetActiveGrid(m_pKnown);
    else
        SetActiveGrid(m_pObs);
}

QWidget* VTravDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    if (item.id == TRAVDLG_ID_KNOWN) {
        m_pKnown = AddGrid(new VTravKnownList(this, parent));
        return m_pKnown.data();
    }
    if (item.id == TRAVDLG_ID_OBS) {
        m_pObs = AddGrid(new VTravObsList(this, parent));
        return m_pObs.data();
    }
    return nullptr;
}

void VTravDlg::InitGrids()
{
    if (m_pObs) {
        m_pObs->InitList(this);
        m_pObs->SetCurPos(0, 1);
    }
    if (m_pKnown) {
        m_pKnown->InitList(this);
        // A free station starts from Ａ点, the others from their station.
        // A one-row grid starts on that row.
        m_pKnown->SetCurPos(Desc().freeStation || Desc().knownNum < 2 ? 0 : 1, 1);
    }
    SetActive(1);
    ShowPrecision();
    if (Desc().noCorrection) SetButtonChecked(TRAVDLG_ID_NOCORR, (Elm().flags & TRAV_FLAG_NOCORR) != 0);
    if (Desc().hasTurn || Desc().freeStation) {
        const bool ccw = (Elm().flags & TRAV_FLAG_CCW) != 0;
        SetButtonChecked(TRAVDLG_ID_CW, !ccw);
        SetButtonChecked(TRAVDLG_ID_CCW, ccw);
    }
}

BOOL VTravDlg::OnCommand(UINT id)
{
    const bool radios = Desc().hasTurn || Desc().freeStation;
    if (radios && id == TRAVDLG_ID_CW) {
        OnClockwise();
        return TRUE;
    }
    if (radios && id == TRAVDLG_ID_CCW) {
        OnCounterClockwise();
        return TRUE;
    }
    if (Desc().noCorrection && id == TRAVDLG_ID_NOCORR) {
        OnNoCorrection();
        return TRUE;
    }
    return VCmdCalcPanelDlg::OnCommand(id);
}

void VTravDlg::OnNoCorrection()
{
    VTravData& e = Elm();
    if (IsButtonChecked(TRAVDLG_ID_NOCORR))
        e.flags |= TRAV_FLAG_NOCORR;
    else
        e.flags &= static_cast<BYTE>(~TRAV_FLAG_NOCORR);
    InvalidateCalc();
    UpdateCalcFigure(-1);
}

void VTravDlg::OnRoundingChanged()
{
    if (m_pObs) m_pObs->viewport()->update();
}

void VTravDlg::ShowPrecision()
{
    if (!Desc().hasPrecision) return;
    VSetDlgItemText(this, TRAVDLG_ID_PRECISION, VTravPrecisionText(GetDocMgr(), Elm().precision, Elm().IsCalc()));
}

void VTravDlg::InvalidateCalc()
{
    // Whatever path changed the rows (a key, a click, a control set from code), the outputs
    // compute again before they write.
    MarkStale();
    if (Elm().Invalidate() && m_pObs) m_pObs->viewport()->update();
}

void VTravDlg::PlaceStation()
{
    if (!Desc().freeStation) return;
    InvalidateCalc();
    Elm().PlaceStation();
    if (m_pKnown) m_pKnown->ReDraw(2, -1);
}

void VTravDlg::TakeHandOver(const VCZWorkData& list)
{
    VTravData& e = Elm();
    for (int i = 0; i < list.GetNum(); ++i) {
        const VCZWorkRec* p = list.Rec(i);
        if (!p) continue;
        while (e.GetNum() <= i) e.AddRec(new TravObsRec);
        TravObsRec* r = e.Rec(i);
        r->name = p->name;
        r->x = p->x;
        r->y = p->y;
        r->flags |= TRAVOBS_INPUT;
    }
    e.Invalidate();
}

int VTravDlg::OnCompute()
{
    VTravData& e = Elm();
    e.flags &= static_cast<BYTE>(~TRAV_FLAG_CALC);
    // A station that is only ever solved is located again from Ａ点 and Ｂ点, never taken as it
    // stood (a reopened record's or one only given a height); one that may be typed but stands
    // nowhere yet (an older record's) is solved too.
    if (Desc().freeStation && (!Desc().stationTyped || !(e.known[2].flags & TRAVPT_GIVEN))) {
        e.PlaceStation();
        if (m_pKnown) m_pKnown->ReDraw(2, -1);
    }
    // A closing traverse's last row without observations is the closing point: its old result
    // is not kept.
    if (Desc().closes && e.GetNum() > 0) {
        TravObsRec* last = e.Rec(e.GetNum() - 1);
        if (!(last->flags & TRAVOBS_INPUT)) last->flags &= static_cast<BYTE>(~TRAVOBS_CALC);
    }
    const int status = e.ReCalc();
    if (status != VTRAV_OK) e.CalcMessageBox(e.StatusText(status), MB_OK | MB_ICONWARNING);
    if (m_pObs) m_pObs->viewport()->update();
    UpdateCalcFigure(-1);
    ShowPrecision();
    // Too few rows compute nothing: as any calculation that cannot be computed, nothing is stored.
    return status == VTRAV_OK ? 1 : 0;
}

// A name, a position or an observation typed anywhere; a station that is only solved counts not.
int VTravDlg::HasInput() const
{
    const VTravData& e = Elm();
    const VTravDesc& d = Desc();
    for (int k = 0; k < d.knownNum; ++k) {
        if (!e.known[k].name.IsEmpty()) return 1;
        if (d.known[k].role != VTRAV_ROLE_FREE && (e.known[k].flags & (TRAVPT_X | TRAVPT_Y))) return 1;
    }
    for (int i = 0; i < e.GetNum(); ++i) {
        const TravObsRec* r = e.Rec(i);
        if (r && (!r->name.IsEmpty() || (r->flags & TRAVOBS_INPUT))) return 1;
    }
    return 0;
}

// Only a computed calculation enters points: its stations, the known points given by position, and
// its computed rows (the inverse calculations: every target).
void VTravDlg::CommitPoints()
{
    VTravData& e = Elm();
    if (!e.IsCalc()) return;
    const VTravDesc& d = Desc();
    std::vector<PutRow> rows;
    // A compass connecting traverse enters its start point only: the end point is a known one.
    const int knownPut = d.id == TRAVJCP_ID ? 1 : d.knownNum;
    for (int k = 0; k < knownPut; ++k) {
        TravPtRec& p = e.known[k];
        bool put = false;
        switch (d.known[k].role) {
        case VTRAV_ROLE_STATION: put = true; break;
        case VTRAV_ROLE_ORIENT: put = VTravHasXY(p); break;
        default: put = (p.flags & TRAVPT_GIVEN) != 0; break;
        }
        // A 3D station goes in with its height; a sight keeps the stored point's.
        const double* height = m_pKnown && m_pKnown->IsHeightRow(k) ? &p.height : nullptr;
        if (put) rows.push_back({&p.ptNo, p.name, p.x, p.y, nullptr, height});
    }
    const BYTE wanted = d.targetRows ? TRAVOBS_INPUT : TRAVOBS_CALC;
    for (int i = 0; i < e.GetNum(); ++i) {
        TravObsRec* r = e.Rec(i);
        if (r->flags & wanted)
            rows.push_back({&r->ptNo, r->name, r->x, r->y, nullptr, d.threeD ? &r->height : nullptr});
    }
    PutPoints(rows);
}

void VTravDlg::SetTurn(bool ccw)
{
    VTravData& e = Elm();
    const bool was = (e.flags & TRAV_FLAG_CCW) != 0;
    if (was == ccw) return;
    if (ccw)
        e.flags |= TRAV_FLAG_CCW;
    else
        e.flags &= static_cast<BYTE>(~TRAV_FLAG_CCW);
    InvalidateCalc();
    PlaceStation();
    UpdateCalcFigure(-1);
}

void VTravDlg::OnClockwise() { SetTurn(false); }
void VTravDlg::OnCounterClockwise() { SetTurn(true); }

// Picks go into the current known-point row; the directions that follow from the new position
// are derived and the cursor moves on to the next row to pick. The inverse calculations also take
// targets into their rows; the others' rows are observations, which a position does not give.
void VTravDlg::FillPickedRow(const VCmdCalcPick& pick)
{
    if (GetActive() != 1) {
        FillPickedTarget(pick);
        return;
    }
    if (!m_pKnown) return;
    // A compass connecting traverse takes its start point from the drawing, never its end.
    const int row = Desc().id == TRAVJCP_ID ? 0 : m_pKnown->GetCurRec() >= 0 ? m_pKnown->GetCurRec() : 0;
    if (row >= Desc().knownNum) return;
    TravPtRec& p = Elm().known[row];
    p.ptNo = pick.ptNo;
    p.name = pick.name;
    p.x = pick.pos.x;
    p.y = pick.pos.y;
    const int role = Desc().known[row].role;
    // A stored point found for a 3D station brings its height too.
    if (pick.stored && Desc().threeD && role == VTRAV_ROLE_STATION && Elm().GetZahyo()) {
        VCadZahyo* table = Elm().GetZahyo();
        const int idx = table->PtNoToIdx(static_cast<unsigned int>(pick.ptNo));
        if (const double* h = idx >= 0 ? table->GetH(idx) : nullptr) p.height = *h;
    }
    p.flags |= role == VTRAV_ROLE_REF || role == VTRAV_ROLE_FREE ? TRAVPT_GIVEN : TRAVPT_X | TRAVPT_Y;
    // Ｂ点 stands aside for a station put in place, as for one typed.
    if (role == VTRAV_ROLE_FREE && Desc().stationTyped) Elm().known[1].flags &= static_cast<BYTE>(~TRAVPT_GIVEN);
    PlaceStation();
    m_pKnown->DeriveDirections(row);
    m_pKnown->ReDraw(row, -1);
    m_pKnown->setFocus();
    const int column = m_pKnown->GetCurCol() >= 0 ? m_pKnown->GetCurCol() : 1;
    // The compass connecting traverse's cursor stays on its start point: the end is typed.
    m_pKnown->SetCurPos(Desc().id == TRAVJCP_ID ? row : m_pKnown->NextPickRow(row), column);
    InvalidateCalc();
    UpdateCalcFigure(-1);
}

void VTravDlg::FillPickedTarget(const VCmdCalcPick& pick)
{
    // A radial sight row takes a stored point's name and number only: it is not in use until its
    // observations are typed. An open traverse's rows take no picks.
    // A 3D radial sight row also shows where the point stands (with its height), still unobserved.
    const bool sight3D = Desc().threeD && !Desc().closes && !Desc().sideShots;
    const bool nameOnly = !Desc().targetRows && !Desc().sideShots &&
                          (Desc().rowForm == VTRAV_ROWS_SIGHT || Desc().rowForm == VTRAV_ROWS_SHOT || sight3D);
    if ((!Desc().targetRows && !(nameOnly && pick.stored)) || !m_pObs) return;
    const int row = m_pObs->GetCurRec() >= 0 ? m_pObs->GetCurRec() : 0;
    VTravData& e = Elm();
    // The grid's last row may have no row object yet; rows past the grid get grid rows too.
    while (e.GetNum() <= row) e.AddRec(new TravObsRec);
    m_pObs->SyncRows();
    TravObsRec* r = e.Rec(row);
    r->ptNo = pick.ptNo;
    r->name = pick.name;
    r->flags &= static_cast<BYTE>(~TRAVOBS_CALC);
    if (sight3D) {
        r->x = pick.pos.x;
        r->y = pick.pos.y;
        VCadZahyo* table = Elm().GetZahyo();
        const int idx = table ? table->PtNoToIdx(static_cast<unsigned int>(pick.ptNo)) : -1;
        if (const double* h = idx >= 0 ? table->GetH(idx) : nullptr) r->height = *h;
    }
    if (!nameOnly) {
        r->x = pick.pos.x;
        r->y = pick.pos.y;
        r->flags = static_cast<BYTE>((r->flags & ~TRAVOBS_CALC) | TRAVOBS_INPUT);
        if (!Desc().rowsIndependent) InvalidateCalc();
    }
    m_pObs->ReDraw(row, -1);
    if (row + 1 >= m_pObs->GetCnt()) m_pObs->AddRec(1);
    const int column = m_pObs->GetCurCol() >= 0 ? m_pObs->GetCurCol() : 1;
    m_pObs->setFocus();
    m_pObs->SetCurPos(row + 1, column);
    UpdateCalcFigure(-1);
}

int VTravDlg::NearestRow(const VPt& user, CmdCalcBaseList** grid)
{
    *grid = m_pObs;
    return VCmdCalcNearestRow(Elm().GetNum(), [&](int i) {
        const TravObsRec* r = Elm().Rec(i);
        return (r->flags & TRAVOBS_CALC) ? VGGetDist(VPt{r->x, r->y}, user) : kVCmdCalcNoPoint;
    });
}

int VTravDlg::FigureItem(int row) const { return GetActive() == 1 ? TRAVDLG_KNOWN_ITEM + row : row; }

CmdTravCDlg::CmdTravCDlg() : VTravDlg(kClosed, std::make_unique<TravCData>()) {}
CmdTravJDlg::CmdTravJDlg() : VTravDlg(kLink, std::make_unique<TravJData>()) {}
CmdTravC3DDlg::CmdTravC3DDlg() : VTravDlg(kClosed, std::make_unique<TravC3DData>()) {}
CmdTravJ3DDlg::CmdTravJ3DDlg() : VTravDlg(kLink, std::make_unique<TravJ3DData>()) {}
CmdTravODlg::CmdTravODlg() : VTravDlg(kOpen, std::make_unique<TravOData>()) {}
CmdTravO3DDlg::CmdTravO3DDlg() : VTravDlg(kOpen, std::make_unique<TravO3DData>()) {}
CmdTravR3DDlg::CmdTravR3DDlg() : VTravDlg(kRadial, std::make_unique<TravR3DData>()) {}
CmdTravRN3DDlg::CmdTravRN3DDlg() : VTravDlg(kRadialFree, std::make_unique<TravRN3DData>()) {}
CmdTravRDlg::CmdTravRDlg() : VTravDlg(kRadial, std::make_unique<TravRData>()) {}
CmdTravRNDlg::CmdTravRNDlg() : VTravDlg(kRadialFree, std::make_unique<TravRNData>()) {}
CmdRTravODlg::CmdRTravODlg() : VTravDlg(kInverse, std::make_unique<RTravOData>()) {}
CmdRTravPDlg::CmdRTravPDlg() : VTravDlg(kChain, std::make_unique<RTravPData>()) {}
CmdRTravNDlg::CmdRTravNDlg() : VTravDlg(kInverseFree, std::make_unique<RTravNData>()) {}
CmdTravCHADlg::CmdTravCHADlg() : VTravDlg(kClosedHA, std::make_unique<TravCHAData>()) {}
CmdTravJHADlg::CmdTravJHADlg() : VTravDlg(kLinkHA, std::make_unique<TravJHAData>()) {}
CmdTravOHADlg::CmdTravOHADlg() : VTravDlg(kSightHA, std::make_unique<TravOHAData>()) {}
CmdTravRHADlg::CmdTravRHADlg() : VTravDlg(kSightHA, std::make_unique<TravRHAData>()) {}
CmdTravRNHADlg::CmdTravRNHADlg() : VTravDlg(kRadialFree, std::make_unique<TravRNHAData>()) {}
CmdTravCCPDlg::CmdTravCCPDlg() : VTravHeaderDlg(kClosedCP, std::make_unique<TravCCPData>()) {}
CmdTravJCPDlg::CmdTravJCPDlg() : VTravHeaderDlg(kLinkCP, std::make_unique<TravJCPData>()) {}
CmdTravOCPDlg::CmdTravOCPDlg() : VTravDlg(kSightHA, std::make_unique<TravOCPData>()) {}
CmdTravRCPDlg::CmdTravRCPDlg() : VTravDlg(kSightHA, std::make_unique<TravRCPData>()) {}
CmdTravRNCPDlg::CmdTravRNCPDlg() : VTravDlg(kRadialFree, std::make_unique<TravRNCPData>()) {}
