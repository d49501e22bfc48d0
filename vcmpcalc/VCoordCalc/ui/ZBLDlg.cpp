#include "ZBLDlg.h"

#include "VCalcKeiPrm.h"
#include "VChooser.h"
#include "VCmdCalcJknDlgUtil.h"
#include "VCmdCalcNearestRow.h"
#include "VCmdCalcPickRow.h"
#include "VComboBox.h"
#include "VCoveRound.h"
#include "VDocMgr.h"
#include "VFileOps.h"
#include "VFilePath.h"
#include "VGDist.h"
#include "VGeom.h"
#include "VSysPath.h"
#include "VTextCodec.h"
#include "VVBLData.h"
#include "ZCoordCmd.h"

#include <QComboBox>
#include <QLineEdit>

#include <array>
#include <string>
#include <type_traits>
#include <unistd.h>
#include <vector>

namespace {

constexpr DWORD kGrid = VDS_TABSTOP | VDS_BORDER | VDS_REPORT;

const VCmdCalcButton kButtons[] = {
    {VCMDCALC_BTN_OK, "確定"}, {VCMDCALC_BTN_CANCEL, "取消"}, {VCMDCALC_BTN_CALC, "計算"},
    {VCMDCALC_BTN_CSV, "CSV"}, {VCMDCALC_BTN_HTML, "HTML"},   {ZBLDLG_BTN_SAVE, "VBL"},
    {ZBLDLG_BTN_MAIL, "VBL"},  {VCMDCALC_BTN_PRINT, "印刷"},
};

// The two templates differ only in the panel's and the grid's width.
constexpr std::array<VDlgItem, 9> BLItems(int gridWidth)
{
    return {{
        {VCALCKEI_ID_DATUM, VDlgKind::ComboBox, 7, 42, 62, 30, nullptr, VDS_TABSTOP | VDS_VSCROLL},
        {VCALCKEI_ID_ZONE, VDlgKind::ComboBox, 70, 42, 43, 30, nullptr, VDS_TABSTOP | VDS_VSCROLL},
        {VDLG_NOID, VDlgKind::Static, 116, 45, 16, 8, "緯度", 0},
        {VCALCKEI_ID_B0, VDlgKind::Custom, 134, 42, 69, 13, nullptr, VDS_TABSTOP},
        {VDLG_NOID, VDlgKind::Static, 206, 45, 16, 8, "経度", 0},
        {VCALCKEI_ID_L0, VDlgKind::Custom, 222, 42, 69, 13, nullptr, VDS_TABSTOP},
        {VDLG_NOID, VDlgKind::Static, 293, 45, 16, 8, "係数", 0},
        {VCALCKEI_ID_SCALE, VDlgKind::Custom, 309, 42, 69, 13, nullptr, VDS_TABSTOP},
        {ZBLDLG_ID_GRID, VDlgKind::Custom, 7, 58, gridWidth, 281, nullptr, kGrid},
    }};
}
const auto kBLXYItems = VCmdCalcPanelItems(kButtons, BLItems(361));
const auto kXYBLItems = VCmdCalcPanelItems(kButtons, BLItems(328));
const VDlgTemplate kBLXYTemplate = VCmdCalcPanelTemplate(457, 345, kBLXYItems);
const VDlgTemplate kXYBLTemplate = VCmdCalcPanelTemplate(431, 345, kXYBLItems);

constexpr const char* kSaveCaption = "VBL保存";

template <class Data> std::unique_ptr<ZBLBase> Make() { return std::make_unique<Data>(); }

const ZBLDesc kDescs[] = {
    {ZCOORD_CMD_BLXY, "CmdZBLXY1", Make<ZBLXYData>, &kBLXYTemplate, "BLXY変換", true, "BLXY", "VCBLXY", "CmdZBLXYDlg",
     "vbxy"},
    {ZCOORD_CMD_XYBL, "CmdZXYBL1", Make<ZXYBLData>, &kXYBLTemplate, "XYBL変換", false, "XYBL", "VCXYBL", "CmdZXYBLDlg",
     "xybl"},
};

} // namespace

const ZBLDesc* ZBLFindDesc(UINT command)
{
    for (const ZBLDesc& d : kDescs)
        if (d.command == command) return &d;
    return nullptr;
}

CmdZBLDlg::CmdZBLDlg(const ZBLDesc& desc)
    : VCmdCalcPanelDlg(*desc.tmpl, desc.makeElm()), m_Desc(desc), m_Kei(desc.histApp)
{
    SetButtons(kButtons);
}

QWidget* CmdZBLDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    if (item.id == ZBLDLG_ID_GRID) {
        m_pList = AddGrid(new CmdZBLList(this, parent));
        return m_pList.data();
    }
    return VCalcKeiBoxes::CreateBox(item, parent);
}

void CmdZBLDlg::InitGrids()
{
    if (m_pList) {
        m_pList->InitList();
        m_pList->SetCurPos(0, 1);
    }
    ZBLBase& e = Elm();
    VCalcKeiBoxes::Init(this, e.KeiNo, e.Datum);
    if (auto* zone = VGetDlgItemAs<QComboBox>(this, VCALCKEI_ID_ZONE))
        connect(zone, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) { OnSelchangeZone(); });
    if (auto* datum = VGetDlgItemAs<QComboBox>(this, VCALCKEI_ID_DATUM))
        connect(datum, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) { OnSelchangeDatum(); });
    for (int id = VCALCKEI_ID_B0; id <= VCALCKEI_ID_SCALE; ++id) {
        VComboBox* box = VCalcKeiBoxes::Box(this, id);
        if (!box) continue;
        connect(box, qOverload<int>(&QComboBox::activated), this, [this](int) { OnSelchangeOrigin(); });
        if (QLineEdit* edit = box->lineEdit()) {
            connect(edit, &QLineEdit::editingFinished, this, [this, box, id] {
                SetOriginText(id, VFromQString(box->currentText()));
                UpdateCalcFigure(-1);
            });
        }
    }
    ShowOrigin();
}

void CmdZBLDlg::ShowOrigin()
{
    const ZBLBase& e = Elm();
    m_Kei.ShowAll(this, e.B0, e.L0, e.M0, e.KeiNo);
}

void CmdZBLDlg::Uncalc()
{
    Elm().CalcFlag &= static_cast<BYTE>(~0x01);
    Repaint();
}

void CmdZBLDlg::Repaint()
{
    if (m_pList) m_pList->viewport()->update();
}

void CmdZBLDlg::SetOriginText(int id, const CString& text)
{
    if (id < VCALCKEI_ID_B0 || id > VCALCKEI_ID_SCALE) return;
    ZBLBase& e = Elm();
    const bool angle = id != VCALCKEI_ID_SCALE;
    double& value = id == VCALCKEI_ID_B0 ? e.B0 : id == VCALCKEI_ID_L0 ? e.L0 : e.M0;
    if (!text.IsEmpty()) {
        double typed = value;
        if (angle)
            VCoveRoundTextToAngle(text, 8, typed);
        else
            typed = e.SRnd(text);
        const bool changed = !VIsZero(typed - value);
        value = typed;
        if (changed) Uncalc();
        m_Kei.History(id).AddText(angle ? VCalcKeiBoxes::AngleText(value) : e.SRndText(value));
    }
    m_Kei.Show(this, id, value);
}

void CmdZBLDlg::OnSelchangeZone()
{
    ZBLBase& e = Elm();
    if (!VCalcKeiBoxes::TakeZone(this, &e.KeiNo, &e.B0, &e.L0, &e.M0)) return;
    // Zone 0 keeps the origin shown, which becomes editable.
    ShowOrigin();
    OnSelchangeOrigin();
}

void CmdZBLDlg::OnSelchangeDatum()
{
    if (VCalcKeiBoxes::TakeDatum(this, &Elm().Datum)) OnSelchangeOrigin();
}

void CmdZBLDlg::OnSelchangeOrigin()
{
    Uncalc();
    UpdateCalcFigure(-1);
}

void CmdZBLDlg::KeiPrm(VCalcKeiPrm* prm) const
{
    const ZBLBase& e = Elm();
    prm->datum = e.Datum;
    if (e.KeiNo >= 1 && e.KeiNo <= 19 && VCalcGetKeiPrm(e.KeiNo, prm)) {
        prm->m0 = 0.9999;
    } else {
        prm->B0 = e.B0;
        prm->L0 = e.L0;
        prm->m0 = e.M0;
    }
}

int CmdZBLDlg::OnCompute()
{
    Convert();
    Repaint();
    UpdateCalcFigure(-1);
    // A row that cannot be converted is left without values, as the conversion says.
    return 1;
}

void CmdZBLDlg::OnVCCDBaseCommand(UINT id)
{
    switch (id) {
    // A point file hands the rows on: they are converted anew when an input changed since.
    case ZBLDLG_BTN_SAVE:
        if (ComputeForOutput()) SaveBlock();
        break;
    case ZBLDLG_BTN_MAIL:
        if (ComputeForOutput()) MailBlock();
        break;
    default: VCmdCalcPanelDlg::OnVCCDBaseCommand(id); break;
    }
}

int CmdZBLDlg::WriteBlock(const CString& path)
{
    const std::unique_ptr<VBLXYData> block = Elm().MakeBlock(m_Desc.blockName);
    if (block->writeFile(path)) return 1;
    VCmdCalcJknFileError(this, kSaveCaption, "書き込みに失敗しました。");
    return 0;
}

void CmdZBLDlg::SaveBlock()
{
    VFileChooserRequest req;
    req.parent = this;
    req.open = 0;
    req.filter = "vbl (*.vbl)|*.vbl||";
    req.defExt = "vbl";
    req.initialFolder = VCmdCalcJknGetFolder(m_Desc.folderKey, "folder");
    req.flags = OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR | OFN_EXPLORER;
    CString chosen;
    if (!VFileChooser(req, &chosen)) return;
    VCmdCalcJknSetFolder(m_Desc.folderKey, "folder", VFileGetPathFromFolderName(chosen));
    // ".vbl" in place of the file name's own extension: a dot in a folder name is no extension,
    // and a name without one keeps all of itself.
    WriteBlock(VFileChgExt(chosen, ".vbl"));
}

void CmdZBLDlg::MailBlock()
{
    // Every mailing writes a file of its own: the mail program reads it later, and another
    // mailing, or another user of the folder, must not replace it meanwhile.
    CString folder = VSysGetLocalPath(3);
    VFileAddName(folder, "VBLTEMP");
    VFileCreate(folder, 1);
    CString name = m_Desc.mailStem;
    name += "-XXXXXX.vbl";
    const CString templ = VFileGetAddName(folder, name);
    std::string native = VPathToNative(templ);
    const int fd = ::mkstemps(native.data(), 4);
    if (fd < 0) {
        VCmdCalcJknFileError(this, kSaveCaption, "書き込みに失敗しました。");
        return;
    }
    ::close(fd);
    // Only the six X's changed, and those to plain letters and digits.
    const CString path = VFileGetAddName(folder, CString(native.substr(native.size() - name.GetLength()).c_str()));
    if (!WriteBlock(path)) {
        ::unlink(native.c_str());
        return;
    }
    if (VDocMgr* man = GetDocMgr()) man->MailTo(path);
}

BOOL CmdZBLDlg::OnInitDialog()
{
    VCmdCalcPanelDlg::OnInitDialog();
    // Stored plane coordinates are shown converted with their stored settings.
    if (!m_Desc.toPlane) OnCompute();
    return TRUE;
}

void CmdZBLDlg::TakeBlock(const VBLXYData* block)
{
    Elm().TakeBlock(*block);
    Convert();
}

// Every entered row converted, and the calculation marked up to date with the settings.
void CmdZBLDlg::Convert()
{
    VCalcKeiPrm prm;
    KeiPrm(&prm);
    ZBLBase& e = Elm();
    e.CalcFlag &= static_cast<BYTE>(~0x01);
    WithRows([&](auto& rows) {
        for (auto& r : rows.RecBuff) {
            r->Flag &= static_cast<BYTE>(~ZBLREC_CALC);
            if (!(r->Flag & ZBLREC_USED)) continue;
            const int ok = m_Desc.toPlane ? VCalcBLtoXY(prm, r->B, r->L, &r->X, &r->Y, &r->Gamma, nullptr)
                                          : VCalcXYtoBL(prm, r->X, r->Y, &r->B, &r->L, &r->Gamma, nullptr);
            if (ok) r->Flag |= ZBLREC_CALC;
        }
    });
    e.CalcFlag |= 0x01;
}

// What is entered is what the stored rows say now, not what the last 計算 left: the named rows
// whose plane coordinates are known, with the heights they give or none (the lat/long rows), or
// the named rows typed by their plane coordinates.
void CmdZBLDlg::CommitPoints()
{
    Convert();
    Repaint();
    const BYTE need = m_Desc.toPlane ? (ZBLREC_USED | ZBLREC_CALC) : ZBLREC_USED;
    std::vector<PutRow> rows;
    WithRows([&](auto& list) {
        for (auto& r : list.RecBuff) {
            if ((r->Flag & need) != need || r->PtName.IsEmpty()) continue;
            double* height = nullptr;
            bool noHeight = false;
            if constexpr (std::decay_t<decltype(*r)>::HEIGHT) {
                height = (r->Flag & ZBLREC_HEIGHT) ? &r->H : nullptr;
                noHeight = !height;
            }
            rows.push_back(PutRow{&r->PtNo, r->PtName, r->X, r->Y, nullptr, height, noHeight});
        }
    });
    PutPoints(rows);
}

// A pick fills the cursor row of plane coordinates: a stored point with its number, name and
// position, or the clicked position with the number and name of the point the view snapped to.
// Latitudes and longitudes take no pick.
void CmdZBLDlg::FillPickedRow(const VCmdCalcPick& pick)
{
    CmdZBLList* grid = GetList();
    if (!grid || m_Desc.toPlane) return;
    const int row = grid->GetCurRec() >= 0 ? grid->GetCurRec() : 0;
    const int col = grid->GetCurCol() >= 0 ? grid->GetCurCol() : ZXYBL_COL_NAME;
    WithRows([&](auto& rows) {
        auto* r = ZBLRowAt(rows, row);
        r->PtNo = pick.ptNo;
        r->PtName = pick.name;
        r->X = pick.pos.x;
        r->Y = pick.pos.y;
        r->Flag = static_cast<BYTE>((r->Flag & ~ZBLREC_CALC) | ZBLREC_USED);
    });
    VCmdCalcShowPickedRow(this, grid, row, col);
}

// The computed rows only; the first of equal distances wins.
int CmdZBLDlg::NearestRow(const VPt& user, CmdCalcBaseList** grid)
{
    *grid = GetList();
    return WithRows([&](auto& rows) {
        return VCmdCalcNearestRow(rows.GetRecNum(), [&](int i) {
            const auto* r = rows.Rec(i);
            const BYTE need = ZBLREC_USED | ZBLREC_CALC;
            return (r->Flag & need) == need ? VGGetDist(VPt{r->X, r->Y}, user) : kVCmdCalcNoPoint;
        });
    });
}
