/*
 * Lets the user set two reference points, each through ten radio buttons, and returns a code for
 * how the dialog closed. A button's offset from the first of its ten is the stored position code,
 * and the layout, the initial check and OnCommand all depend on that numbering. A radio click goes
 * into the caller's block at once, while Accept copies the coordinates from the boxes.
 */
#include "CreatePartsDlg.h"

#include "VEdit.h"

#include <vector>

namespace {

constexpr DWORD kBox = VDS_TABSTOP | VDS_BORDER | VDS_RIGHT;

// The nine box radio buttons sit on the corners, side middles and centre of a framed rectangle.
void AddPointGroup(std::vector<VDlgItem>* v, int x0, const char* title, int radio, int boxX, int boxY, int pick)
{
    v->push_back({VDLG_NOID, VDlgKind::GroupBox, x0, 2, 180, 64, title, 0});
    v->push_back({VDLG_NOID, VDlgKind::Frame, x0 + 14, 16, 50, 36, nullptr, VDS_BORDER});
    // The index is the position code: 0 is the centre, 1 the bottom left corner, and the rest
    // follow clockwise to 8, the bottom middle. y grows downwards, so 52 is the lower edge of the
    // frame.
    const int cx[9] = {39, 14, 14, 14, 39, 64, 64, 64, 39};
    const int cy[9] = {34, 52, 34, 16, 16, 16, 34, 52, 52};
    // The -4 lays the button over its point: code 3 of the left group lands at x 4 + 14 - 4 = 14
    // and y 16 - 4 = 12.
    for (int i = 0; i < 9; ++i)
        v->push_back({radio + i, VDlgKind::RadioButton, x0 + cx[i] - 4, cy[i] - 4, 10, 10, "",
                      i == 0 ? VDS_TABSTOP | VDS_GROUP : 0u});
    v->push_back({radio + 9, VDlgKind::RadioButton, x0 + 84, 12, 50, 10, "任意点", 0});
    v->push_back({VDLG_NOID, VDlgKind::Static, x0 + 84, 28, 10, 8, "X", 0});
    // As in Windows dialog templates, the group flag begins a new group here and so ends the one
    // of the ten radio buttons.
    v->push_back({boxX, VDlgKind::Custom, x0 + 96, 26, 78, 12, nullptr, kBox | VDS_GROUP});
    v->push_back({VDLG_NOID, VDlgKind::Static, x0 + 84, 44, 10, 8, "Y", 0});
    v->push_back({boxY, VDlgKind::Custom, x0 + 96, 42, 78, 12, nullptr, kBox});
    v->push_back({pick, VDlgKind::Button, x0 + 124, 8, 50, 14, "基準指定", VDS_TABSTOP});
}

const std::vector<VDlgItem>& Items()
{
    // Static because the template keeps a pointer to the vector's data.
    static const std::vector<VDlgItem> v = [] {
        std::vector<VDlgItem> out;
        AddPointGroup(&out, 4, "基準点１", CREATEPARTS_RADIO1, 19019, 19020, 19021);
        AddPointGroup(&out, 188, "基準点２", CREATEPARTS_RADIO2, 19032, 19033, 19007);
        out.push_back({IDOK, VDlgKind::Button, 260, 70, 50, 14, "OK", VDS_TABSTOP | VDS_DEFAULT});
        out.push_back({IDCANCEL, VDlgKind::Button, 316, 70, 50, 14, "キャンセル", VDS_TABSTOP});
        return out;
    }();
    return v;
}

const VDlgTemplate& Template()
{
    static const VDlgTemplate t{373, 86, "パーツ作成",   "MS Shell Dlg",
                                8,   0,  Items().data(), static_cast<int>(Items().size())};
    return t;
}

} // namespace

CreatePartsDlg::CreatePartsDlg(CreatePartsPrm* prm, int autoPos, CWnd* parent)
    : VSetupDlg(Template(), parent, autoPos), m_prm(prm)
{}

BOOL CreatePartsDlg::OnInitDialog()
{
    VSetupDlg::OnInitDialog();
    Tips({{19021, "基準点１をカーソルで指定します"},
          {19007, "基準点２をカーソルで指定します"},
          {IDOK, "パーツ作成をします"},
          {IDCANCEL, "キャンセルをします"}});
    const std::pair<int, double> boxes[] = {
        {19019, m_prm->x1}, {19020, m_prm->y1}, {19032, m_prm->x2}, {19033, m_prm->y2}};
    for (const auto& [id, v] : boxes) {
        Edit(id)->SetInitDouble(-10000000000.0, 10000000000.0, 6, -1);
        Edit(id)->SetDouble(v);
    }
    // A code above 9 selects the centre button; 19022 + 10 would already be 19032, the X box of
    // the second point.
    SetChecked(CREATEPARTS_RADIO1 + (m_prm->pos1 <= 9 ? m_prm->pos1 : 0), 1);
    SetChecked(CREATEPARTS_RADIO2 + (m_prm->pos2 <= 9 ? m_prm->pos2 : 0), 1);
    Enables();
    return TRUE;
}

void CreatePartsDlg::Enables()
{
    // Coordinates and cursor picking belong to the free point, code 9, and are disabled for the
    // box positions.
    for (int id : {19019, 19020, 19021}) Enable(id, m_prm->pos1 == 9);
    for (int id : {19032, 19033, 19007}) Enable(id, m_prm->pos2 == 9);
}

bool CreatePartsDlg::Accept()
{
    m_prm->x1 = Edit(19019)->GetDouble();
    m_prm->y1 = Edit(19020)->GetDouble();
    m_prm->x2 = Edit(19032)->GetDouble();
    m_prm->y2 = Edit(19033)->GetDouble();
    return true;
}

BOOL CreatePartsDlg::OnCommand(UINT id)
{
    const int i = static_cast<int>(id);
    // Ids 19022 to 19031 become codes 0 to 9, so the ids must stay consecutive. Enables comes
    // after the assignment because it looks at the new code.
    if (i >= CREATEPARTS_RADIO1 && i <= CREATEPARTS_RADIO1 + 9) {
        m_prm->pos1 = static_cast<BYTE>(i - CREATEPARTS_RADIO1);
        Enables();
        return TRUE;
    }
    if (i >= CREATEPARTS_RADIO2 && i <= CREATEPARTS_RADIO2 + 9) {
        m_prm->pos2 = static_cast<BYTE>(i - CREATEPARTS_RADIO2);
        Enables();
        return TRUE;
    }
    if (id == 19021) {
        EndWith(CREATEPARTS_PICK1);
        return TRUE;
    }
    if (id == 19007) {
        EndWith(CREATEPARTS_PICK2);
        return TRUE;
    }
    return VSetupDlg::OnCommand(id);
}

int RunCreatePartsDlg(CreatePartsPrm* prm, int autoPos, CWnd* parent)
{
    CreatePartsDlg dlg(prm, autoPos, parent);
    // A close other than IDOK becomes CREATEPARTS_CANCEL; otherwise GetResult carries the code
    // that tells OK from the two picks.
    return dlg.DoModal() == IDOK ? dlg.GetResult() : CREATEPARTS_CANCEL;
}
