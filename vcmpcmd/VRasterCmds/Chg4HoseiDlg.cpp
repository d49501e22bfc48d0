/*
 * Edits the eight corner offsets directly in the block shared with the command. Bars, boxes and
 * offsets are three parallel lists joined by one index from 0 to 7, in which even numbers are x
 * and odd numbers are y. CreateCustomControl builds the widgets by that index, and OnInitDialog
 * then ties each pair to its offset, with Changed called back on a change.
 */
#include "Chg4HoseiDlg.h"

#include "VDialogTemplate.h"
#include "VEdit.h"
#include "VMessageBox.h"

#include <QScrollBar>

#include <algorithm>

namespace {

constexpr DWORD kBox = VDS_TABSTOP | VDS_BORDER | VDS_RIGHT | VDS_AUTOHSCROLL;

// Laid out as the corners of a picture: the x offsets along its top and bottom edges, the y
// offsets down its sides.
const VDlgItem kItems[] = {
    {21013, VDlgKind::Custom, 30, 7, 70, 10, nullptr, VDS_TABSTOP},
    {21014, VDlgKind::Custom, 30, 19, 36, 12, nullptr, kBox},
    {21018, VDlgKind::Custom, 120, 7, 70, 10, nullptr, VDS_TABSTOP},
    {21017, VDlgKind::Custom, 154, 19, 36, 12, nullptr, kBox},
    {21015, VDlgKind::Custom, 7, 30, 10, 50, nullptr, VDS_TABSTOP},
    {21016, VDlgKind::Custom, 19, 34, 36, 12, nullptr, kBox},
    {21019, VDlgKind::Custom, 203, 30, 10, 50, nullptr, VDS_TABSTOP},
    {21020, VDlgKind::Custom, 165, 34, 36, 12, nullptr, kBox},
    {21023, VDlgKind::Custom, 7, 92, 10, 50, nullptr, VDS_TABSTOP},
    {21024, VDlgKind::Custom, 19, 126, 36, 12, nullptr, kBox},
    {21027, VDlgKind::Custom, 203, 92, 10, 50, nullptr, VDS_TABSTOP},
    {21028, VDlgKind::Custom, 165, 126, 36, 12, nullptr, kBox},
    {21021, VDlgKind::Custom, 30, 144, 36, 12, nullptr, kBox},
    {21022, VDlgKind::Custom, 30, 158, 70, 10, nullptr, VDS_TABSTOP},
    {21025, VDlgKind::Custom, 154, 144, 36, 12, nullptr, kBox},
    {21026, VDlgKind::Custom, 120, 158, 70, 10, nullptr, VDS_TABSTOP},
    {VIMGVALUEDLG_PREVIEW, VDlgKind::CheckBox, 7, 178, 110, 10, "確認表示を有効にする", VDS_TABSTOP},
    {VIMGVALUEDLG_RESET, VDlgKind::Button, 163, 176, 50, 14, "初期化", VDS_TABSTOP},
    {IDOK, VDlgKind::Button, 107, 196, 50, 14, "OK", VDS_TABSTOP | VDS_DEFAULT},
    {IDCANCEL, VDlgKind::Button, 163, 196, 50, 14, "キャンセル", VDS_TABSTOP},
};
const VDlgTemplate kTemplate = VMakeDlgTemplate(220, 216, "台形歪補正", "MS Shell Dlg", 8, 0, kItems);

} // namespace

// Gives the address of an offset by index, 0 for x1 up to 7 for y4, and null outside that range.
// The loops here stay within 0 to 7 and so use the result unchecked.
int* Chg4HoseiData::Offset(int i)
{
    int* const all[8] = {&Chg4HoseiX1, &Chg4HoseiY1, &Chg4HoseiX2, &Chg4HoseiY2,
                         &Chg4HoseiX3, &Chg4HoseiY3, &Chg4HoseiX4, &Chg4HoseiY4};
    return i >= 0 && i < 8 ? all[i] : nullptr;
}

// data is read at once for the base class and kept as a pointer, so it must not be null and must
// outlive the dialog.
Chg4HoseiDlg::Chg4HoseiDlg(Chg4HoseiData* data, CWnd* parent)
    : VImgValueDlg(kTemplate, parent, data->man, &data->IsDispSw), m_data(data)
{}

QWidget* Chg4HoseiDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    for (int i = 0; i < 8; ++i) {
        // Odd places hold y offsets and get upright bars: 21015 at place 1 is vertical, 21018 at
        // place 2 horizontal.
        if (item.id == kChg4HoseiBars[i]) return new QScrollBar(i % 2 ? Qt::Vertical : Qt::Horizontal, parent);
        if (item.id == kChg4HoseiBoxes[i]) return new VEdit(parent);
    }
    return nullptr;
}

BOOL Chg4HoseiDlg::OnInitDialog()
{
    VImgValueDlg::OnInitDialog();
    for (int i = 0; i < 8; ++i) {
        int* v = m_data->Offset(i);
        // v is captured by value and points into the shared block, so it stays good after the
        // loop. The box's double is cut towards zero on its way to an int: 12.7 is stored as 12
        // and -12.7 as -12.
        m_bars[i].Init(
            dynamic_cast<QScrollBar*>(GetDlgItem(kChg4HoseiBars[i])),
            dynamic_cast<VEdit*>(GetDlgItem(kChg4HoseiBoxes[i])), 500, 0, [v] { return static_cast<double>(*v); },
            [v](double d) { *v = static_cast<int>(d); }, [this] { Changed(); });
    }
    return TRUE;
}

void Chg4HoseiDlg::Reset()
{
    // Each offset is cleared before its bar is shown again, so that the bar and box find the new
    // value.
    for (int i = 0; i < 8; ++i) {
        *m_data->Offset(i) = 0;
        m_bars[i].Show();
    }
}
