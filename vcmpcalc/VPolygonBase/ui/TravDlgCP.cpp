#include "TravDlg.h"

#include "VDocMgr.h"
#include "VTextCodec.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

constexpr DWORD kBtn = VDS_TABSTOP;
constexpr DWORD kEdit = VDS_TABSTOP | VDS_BORDER | VDS_AUTOHSCROLL;
constexpr DWORD kPrec = VDS_BORDER | VDS_READONLY | VDS_RIGHT | VDS_AUTOHSCROLL;
constexpr DWORD kGrid = VDS_TABSTOP | VDS_BORDER | VDS_REPORT;
constexpr DWORD kCombo = VDS_TABSTOP;

#define TRAVCP_BUTTONS                                                                                 \
    {TRAVDLG_BTN_OK, VDlgKind::Button, 7, 3, 38, 22, "確定", kBtn},                                  \
        {TRAVDLG_BTN_CANCEL, VDlgKind::Button, 46, 3, 38, 22, "取消", kBtn},                         \
        {TRAVDLG_BTN_CALC, VDlgKind::Button, 85, 3, 38, 22, "計算", kBtn},                           \
        {TRAVDLG_BTN_CSV, VDlgKind::Button, 124, 3, 38, 22, "CSV", kBtn},                            \
        {TRAVDLG_BTN_HTML, VDlgKind::Button, 163, 3, 38, 22, "HTML", kBtn},                          \
        {TRAVDLG_BTN_PRINT, VDlgKind::Button, 202, 3, 38, 22, "印刷", kBtn},                         \
    {                                                                                                  \
        TRAVDLG_ID_NAME, VDlgKind::Edit, 7, 27, 173, 12, nullptr, kEdit                                \
    }

// The header texts of the closing traverses: ① to ⑤ in two columns, the list's title below.
#define TRAVCP_HEADERS(y)                                                                              \
    {VDLG_NOID, VDlgKind::Static, 9, (y) + 2, 8, 8, "①", 0},                                          \
        {TRAVDLG_ID_HEADER0, VDlgKind::ComboEdit, 19, (y), 150, 80, nullptr, kCombo},                \
        {VDLG_NOID, VDlgKind::Static, 175, (y) + 2, 8, 8, "②", 0},                                    \
        {TRAVDLG_ID_HEADER0 + 1, VDlgKind::ComboEdit, 185, (y), 150, 80, nullptr, kCombo},           \
        {VDLG_NOID, VDlgKind::Static, 9, (y) + 16, 8, 8, "③", 0},                                     \
        {TRAVDLG_ID_HEADER0 + 2, VDlgKind::ComboEdit, 19, (y) + 14, 150, 80, nullptr, kCombo},       \
        {VDLG_NOID, VDlgKind::Static, 175, (y) + 16, 8, 8, "④", 0},                                   \
        {TRAVDLG_ID_HEADER0 + 3, VDlgKind::ComboEdit, 185, (y) + 14, 150, 80, nullptr, kCombo},      \
        {VDLG_NOID, VDlgKind::Static, 9, (y) + 30, 8, 8, "⑤", 0},                                     \
        {TRAVDLG_ID_HEADER0 + 4, VDlgKind::ComboEdit, 19, (y) + 28, 150, 80, nullptr, kCombo},       \
        {VDLG_NOID, VDlgKind::Static, 175, (y) + 30, 8, 8, "表", 0},                                  \
    {                                                                                                  \
        TRAVDLG_ID_LISTTITLE, VDlgKind::ComboEdit, 185, (y) + 28, 150, 80, nullptr, kCombo             \
    }

const VDlgItem kClosedItems[] = {
    TRAVCP_BUTTONS,
    {VDLG_NOID, VDlgKind::Static, 11, 43, 41, 8, "観測精度 1/", 0},
    {TRAVDLG_ID_PRECISION, VDlgKind::Edit, 55, 41, 67, 12, nullptr, kPrec},
    {VDLG_NOID, VDlgKind::Static, 130, 43, 20, 8, "面積", 0},
    {TRAVDLG_ID_AREA, VDlgKind::Edit, 152, 41, 80, 12, nullptr, kPrec},
    {TRAVDLG_ID_AREAUNIT, VDlgKind::ComboBox, 236, 41, 36, 60, nullptr, kCombo},
    TRAVCP_HEADERS(56),
    {TRAVDLG_ID_KNOWN, VDlgKind::Custom, 7, 100, 335, 31, nullptr, kGrid | VDS_GROUP},
    {TRAVDLG_ID_OBS, VDlgKind::Custom, 7, 133, 335, 199, nullptr, kGrid},
};
const VDlgItem kLinkItems[] = {
    TRAVCP_BUTTONS,
    {VDLG_NOID, VDlgKind::Static, 11, 43, 41, 8, "観測精度 1/", 0},
    {TRAVDLG_ID_PRECISION, VDlgKind::Edit, 55, 41, 67, 12, nullptr, kPrec},
    TRAVCP_HEADERS(56),
    {TRAVDLG_ID_KNOWN, VDlgKind::Custom, 7, 100, 335, 39, nullptr, kGrid | VDS_GROUP},
    {TRAVDLG_ID_OBS, VDlgKind::Custom, 7, 141, 335, 191, nullptr, kGrid},
};
const VDlgItem kSightItems[] = {
    TRAVCP_BUTTONS,
    {TRAVDLG_ID_KNOWN, VDlgKind::Custom, 7, 41, 285, 31, nullptr, kGrid},
    {TRAVDLG_ID_OBS, VDlgKind::Custom, 7, 74, 285, 258, nullptr, kGrid},
};
const VDlgItem kFreeItems[] = {
    TRAVCP_BUTTONS,
    {TRAVDLG_ID_KNOWN, VDlgKind::Custom, 7, 42, 285, 50, nullptr, kGrid},
    {VDLG_NOID, VDlgKind::Static, 9, 95, 99, 8, "A点からみたB点の器械点の位置", 0},
    {TRAVDLG_ID_CW, VDlgKind::RadioButton, 116, 94, 23, 10, "右", VDS_GROUP | VDS_TABSTOP},
    {TRAVDLG_ID_CCW, VDlgKind::RadioButton, 141, 94, 23, 10, "左", 0},
    {TRAVDLG_ID_OBS, VDlgKind::Custom, 7, 106, 285, 226, nullptr, kGrid | VDS_GROUP},
};

#undef TRAVCP_HEADERS
#undef TRAVCP_BUTTONS

const VDlgTemplate kClosed = VMakeDlgTemplate(349, 345, nullptr, "MS UI Gothic", 10, 0, kClosedItems);
const VDlgTemplate kLink = VMakeDlgTemplate(349, 345, nullptr, "MS UI Gothic", 10, 0, kLinkItems);
const VDlgTemplate kSight = VMakeDlgTemplate(299, 345, nullptr, "MS UI Gothic", 10, 0, kSightItems);
const VDlgTemplate kFree = VMakeDlgTemplate(299, 345, nullptr, "MS UI Gothic", 10, 0, kFreeItems);

CString Entry(int k)
{
    CString e;
    e.Format("Item%d", k);
    return e;
}

}  // namespace

VTravHeaderDlg::VTravHeaderDlg(const VDlgTemplate& t, std::unique_ptr<VTravData> elm) : VTravDlg(t, std::move(elm))
{
    for (int k = 0; k < 6; ++k) {
        m_hist[k] = std::make_unique<VCadTextRec>(20);
        if (k < 5 && Desc().headerSection) m_hist[k]->Read(Desc().headerSection, Entry(k));
    }
}

VTravHeaderDlg::~VTravHeaderDlg()
{
    for (int k = 0; k < 5; ++k)
        if (Desc().headerSection) m_hist[k]->Write(Desc().headerSection, Entry(k));
}

void VTravHeaderDlg::FillHeaderBox(int k)
{
    auto* box = VGetDlgItemAs<QComboBox>(this, TRAVDLG_ID_HEADER0 + k);
    if (!box) return;
    const QSignalBlocker block(box);
    box->clear();
    for (int i = 0; i < m_hist[k]->GetNum(); ++i) box->addItem(VToQString(m_hist[k]->GetText(i)));
    box->setEditText(VToQString(Elm().header[k]));
}

void VTravHeaderDlg::TakeHeaderText(int k)
{
    auto* box = VGetDlgItemAs<QComboBox>(this, TRAVDLG_ID_HEADER0 + k);
    if (!box || k < 0 || k > 5) return;
    Elm().header[k] = VFromQString(box->currentText());
    if (!Elm().header[k].IsEmpty()) m_hist[k]->AddText(Elm().header[k]);
    FillHeaderBox(k);
}

void VTravHeaderDlg::OnAreaUnit(int index)
{
    if (index == 0) Elm().flags &= static_cast<BYTE>(~TRAV_FLAG_HA);
    if (index == 1) Elm().flags |= TRAV_FLAG_HA;
    ShowPrecision();
}

void VTravHeaderDlg::InitGrids()
{
    VTravDlg::InitGrids();
    for (int k = 0; k < 6; ++k) {
        if (!Elm().header[k].IsEmpty()) m_hist[k]->AddText(Elm().header[k]);
        FillHeaderBox(k);
        auto* box = VGetDlgItemAs<QComboBox>(this, TRAVDLG_ID_HEADER0 + k);
        if (!box) continue;
        // The text counts once the box is left; picking an entry of the history counts at once.
        if (QLineEdit* edit = box->lineEdit())
            connect(edit, &QLineEdit::editingFinished, this, [this, k] { TakeHeaderText(k); });
        connect(box, qOverload<int>(&QComboBox::activated), this, [this, k](int) { TakeHeaderText(k); });
    }
    if (auto* unit = VGetDlgItemAs<QComboBox>(this, TRAVDLG_ID_AREAUNIT)) {
        const QSignalBlocker block(unit);
        unit->clear();
        unit->addItem(VToQString("㎡"));
        unit->addItem(VToQString("ha"));
        unit->setCurrentIndex((Elm().flags & TRAV_FLAG_HA) ? 1 : 0);
        connect(unit, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) { OnAreaUnit(i); });
    }
    ShowPrecision();
}

void VTravHeaderDlg::ShowPrecision()
{
    VTravDlg::ShowPrecision();
    if (Desc().summary != VTRAV_SUMMARY_CLOSED) return;
    VSetDlgItemText(this, TRAVDLG_ID_AREA, static_cast<VTravCPData&>(Elm()).AreaText());
}

CmdTravCCPDlg::CmdTravCCPDlg() : VTravHeaderDlg(kClosed, std::make_unique<TravCCPData>()) {}
CmdTravJCPDlg::CmdTravJCPDlg() : VTravHeaderDlg(kLink, std::make_unique<TravJCPData>()) {}
CmdTravOCPDlg::CmdTravOCPDlg() : VTravDlg(kSight, std::make_unique<TravOCPData>()) {}
CmdTravRCPDlg::CmdTravRCPDlg() : VTravDlg(kSight, std::make_unique<TravRCPData>()) {}
CmdTravRNCPDlg::CmdTravRNCPDlg() : VTravDlg(kFree, std::make_unique<TravRNCPData>()) {}
