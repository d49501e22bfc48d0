/*
 * Defines the layouts of the two size dialogs and moves values between their number boxes and the
 * command's parameter block. OnInitDialog loads the boxes from the block, Accept writes them back,
 * and the Run functions wrap a modal run into 1 or 0. Both dialogs work through the caller's
 * pointer, so the block must outlive the run.
 */
#include "VSetupSizeDlgs.h"

#include "VEdit.h"

namespace {

// The ids of the Custom rows are repeated in OnInitDialog and Accept, with 19007 for the width and
// 19006 for the height. An id changed here must change in both.
const VDlgItem kHouiItems[] = {
    {VDLG_NOID, VDlgKind::Static, 7, 9, 14, 8, "横", 0},
    {19007, VDlgKind::Custom, 22, 7, 50, 12, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_RIGHT},
    {VDLG_NOID, VDlgKind::Static, 75, 9, 14, 8, "mm", 0},
    {VDLG_NOID, VDlgKind::Static, 7, 25, 14, 8, "縦", 0},
    {19006, VDlgKind::Custom, 22, 23, 50, 12, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_RIGHT},
    {VDLG_NOID, VDlgKind::Static, 75, 25, 14, 8, "mm", 0},
    {IDOK, VDlgKind::Button, 95, 6, 50, 14, "OK", VDS_TABSTOP | VDS_DEFAULT},
    {IDCANCEL, VDlgKind::Button, 95, 22, 50, 14, "キャンセル", VDS_TABSTOP},
};
const VDlgTemplate kHoui = VMakeDlgTemplate(152, 42, "方位設定", "MS Shell Dlg", 8, 0, kHouiItems);

const VDlgItem kScaleItems[] = {
    {VDLG_NOID, VDlgKind::Static, 7, 9, 34, 8, "スケール", 0},
    {19001, VDlgKind::Custom, 42, 7, 50, 12, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_RIGHT},
    {VDLG_NOID, VDlgKind::Static, 95, 9, 12, 8, "m", 0},
    {VDLG_NOID, VDlgKind::Static, 7, 25, 34, 8, "ピッチ", 0},
    {19008, VDlgKind::Custom, 42, 23, 50, 12, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_RIGHT},
    {VDLG_NOID, VDlgKind::Static, 95, 25, 12, 8, "m", 0},
    {VDLG_NOID, VDlgKind::Static, 7, 41, 34, 8, "ひげ", 0},
    {19009, VDlgKind::Custom, 42, 39, 50, 12, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_RIGHT},
    {VDLG_NOID, VDlgKind::Static, 95, 41, 12, 8, "mm", 0},
    {VDLG_NOID, VDlgKind::Static, 7, 57, 34, 8, "文字", 0},
    {19010, VDlgKind::Custom, 42, 55, 50, 12, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_RIGHT},
    {VDLG_NOID, VDlgKind::Static, 95, 57, 12, 8, "mm", 0},
    {IDOK, VDlgKind::Button, 112, 6, 50, 14, "OK", VDS_TABSTOP | VDS_DEFAULT},
    {IDCANCEL, VDlgKind::Button, 112, 22, 50, 14, "キャンセル", VDS_TABSTOP},
};
const VDlgTemplate kScale = VMakeDlgTemplate(168, 74, "スケール設定", "MS Shell Dlg", 8, 0, kScaleItems);

} // namespace

// The fixed 1 asks the base class to place this dialog by the cursor; the scale dialog leaves that
// choice to its caller.
AddHouiDlg::AddHouiDlg(CWnd* parent, AddHouiDlgPrm* prm) : VSetupDlg(kHoui, parent, 1), m_prm(prm) {}

BOOL AddHouiDlg::OnInitDialog()
{
    VSetupDlg::OnInitDialog();
    Tips({{IDOK, "方位設定をします"}, {IDCANCEL, "キャンセルをします"}});
    const std::pair<int, double> boxes[] = {{19007, m_prm->width}, {19006, m_prm->height}};
    for (const auto& [id, v] : boxes)
        if (VEdit* e = Edit(id)) {
            // The range is set before the value goes in, so the box already has its limits when
            // SetDouble runs.
            e->SetInitDouble(0.001, 10000000.0, 3, -1);
            e->SetDouble(v);
        }
    return TRUE;
}

bool AddHouiDlg::Accept()
{
    m_prm->width = Edit(19007)->GetDouble();
    m_prm->height = Edit(19006)->GetDouble();
    return true;
}

AddScaleDlg::AddScaleDlg(CWnd* parent, AddScaleDlgPrm* prm, int autoPos)
    : VSetupDlg(kScale, parent, autoPos), m_prm(prm)
{}

BOOL AddScaleDlg::OnInitDialog()
{
    VSetupDlg::OnInitDialog();
    Tips({{IDOK, "スケール設定をします"}, {IDCANCEL, "キャンセルをします"}});
    // One row per box: its id, its limits, the last two arguments of SetInitDouble, and the
    // starting value.
    struct Box {
        int id;
        double lo, hi;
        int shown, read;
        double v;
    };
    // Length and pitch start at 1.0 and share one setting, while whisker and text sizes go down to
    // 0.001 and up to 1000.
    const Box boxes[] = {{19001, 1.0, 10000000.0, 0, 0, m_prm->length},
                         {19008, 1.0, 10000000.0, 0, 0, m_prm->pitch},
                         {19009, 0.001, 1000.0, 1, 3, m_prm->tick},
                         {19010, 0.001, 1000.0, 1, 3, m_prm->text}};
    for (const Box& b : boxes)
        if (VEdit* e = Edit(b.id)) {
            e->SetInitDouble(b.lo, b.hi, b.shown, b.read);
            e->SetDouble(b.v);
        }
    return TRUE;
}

bool AddScaleDlg::Accept()
{
    // Reached through EndWith on OK, so Cancel leaves the block with the values it had on opening.
    m_prm->length = Edit(19001)->GetDouble();
    m_prm->pitch = Edit(19008)->GetDouble();
    m_prm->tick = Edit(19009)->GetDouble();
    m_prm->text = Edit(19010)->GetDouble();
    return true;
}

int RunAddHouiDlg(AddHouiDlgPrm* prm, CWnd* parent)
{
    AddHouiDlg dlg(parent, prm);
    return dlg.DoModal() == IDOK ? 1 : 0;
}

int RunAddScaleDlg(AddScaleDlgPrm* prm, int autoPos, CWnd* parent)
{
    AddScaleDlg dlg(parent, prm, autoPos);
    return dlg.DoModal() == IDOK ? 1 : 0;
}
