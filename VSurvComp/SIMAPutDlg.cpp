/*
 * Lets the user mark in a grid which elements go into a SIMA file. Grid and dialog share the
 * caller's parameter block: the list keeps no texts or flags, but looks each cell up there when
 * asked. Buttons and double clicks therefore write the choice byte first and then have the row
 * redrawn. OnInitDialog brings the choices up to the number of elements before the grid gets its
 * rows.
 */
#include "SIMAPutDlg.h"

#include "VMessageBox.h"
#include "VSimaArea.h"
#include "VSurvCompElm.h"

#include <QAbstractButton>
#include <QApplication>

#include <vector>

namespace {

constexpr int kGridId = 2001;
constexpr int kAllId = 4103;
constexpr int kOnId = 4104;
constexpr int kOffId = 4105;
constexpr int kZahyoId = 4130;
const char* const kPlacement = "SIMAPutDlg";

const VDlgItem kItems[] = {
    {IDOK, VDlgKind::Button, 198, 2, 57, 16, "OK", VDS_TABSTOP | VDS_DEFAULT},
    {IDCANCEL, VDlgKind::Button, 198, 20, 57, 16, "キャンセル", VDS_TABSTOP},
    {kGridId, VDlgKind::Custom, 2, 39, 190, 161, nullptr, VDS_TABSTOP | VDS_BORDER},
    {kAllId, VDlgKind::Button, 2, 23, 50, 14, "全選択", VDS_TABSTOP},
    {kOnId, VDlgKind::Button, 55, 23, 50, 14, "出力する", VDS_TABSTOP},
    {kOffId, VDlgKind::Button, 108, 23, 50, 14, "出力しない", VDS_TABSTOP},
    {kZahyoId, VDlgKind::CheckBox, 9, 7, 83, 10, "座標管理を出力する", VDS_TABSTOP},
};

const VDlgTemplate kTemplate = VMakeDlgTemplate(257, 202, "SIMA出力", "MS Shell Dlg", 8, VDS_RESIZABLE, kItems);

} // namespace

SIMAPutList::SIMAPutList(SIMAPutDlg* dlg, QWidget* parent) : VCadEditList(parent), m_pDlg(dlg) {}

int SIMAPutList::GetItemDrawMode(int, int column) { return column == 0 ? 0 : 1; }
int SIMAPutList::GetItemEditMode(int, int column) { return column == 0 ? 0 : 2; }
int SIMAPutList::GetItemPosMode(int, int column) { return column == 0 ? 3 : column == 1 ? 1 : 2; }
int SIMAPutList::GetItemBackColor(int, int, COLORREF*) { return 0; }

// The text is emptied first, so a row out of range, an unknown column or an element that is no
// VSimaArea gives a blank cell.
void SIMAPutList::GetItemText(int row, int column, CString& text)
{
    text.Empty();
    VCWSIMASelElmDlgPrm* prm = m_pDlg->m_pPrm;
    if (row < 0 || row >= prm->elements.GetNum()) return;
    switch (column) {
    case 0: text.Format("%d", row + 1); break;
    case 1:
        // The buffer's entries are first turned back into the VSurvCompElm pointers they were
        // stored as; only from there can dynamic_cast check for an area. Casting straight to
        // VSimaArea would skip that check.
        if (auto* area = dynamic_cast<VSimaArea*>(reinterpret_cast<VSurvCompElm*>(prm->elements.Get(row))))
            text = area->GetSimaTitle();
        break;
    // Only a 1 counts as chosen; any other byte, or a missing one, shows the cross.
    case 2: text = row < prm->choice.GetNum() && prm->choice.Get(row) == 1 ? "〇" : "×"; break;
    default: break;
    }
}

void SIMAPutList::LClick(int, int) {}

void SIMAPutList::LDblClick(int row, int column)
{
    VCWSIMASelElmDlgPrm* prm = m_pDlg->m_pPrm;
    // The number column does not toggle, so a double click there changes nothing.
    if ((column != 1 && column != 2) || row < 0 || row >= prm->choice.GetNum()) return;
    // A 1 becomes 0 and every other value becomes 1, so after one toggle the byte is 0 or 1.
    const BYTE flipped = prm->choice.Get(row) == 1 ? 0 : 1;
    prm->choice.Set(row, 1, &flipped);
    ReDrawRec(row);
}

int SIMAPutList::IsInsert() { return 0; }
int SIMAPutList::IsDelete() { return 0; }
int SIMAPutList::IsClipboard() { return 1; }
int SIMAPutList::IsMove() { return 0; }

SIMAPutDlg::SIMAPutDlg(const CString& title, VCWSIMASelElmDlgPrm* prm, CWnd* parent)
    : VCadResizeDlgBase(kTemplate, parent), m_Title(title), m_pPrm(prm)
{}

SIMAPutDlg::~SIMAPutDlg() = default;

QWidget* SIMAPutDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    if (item.id != kGridId) return nullptr;
    // The list is kept in m_List as well as returned, since the other methods reach it through
    // that pointer and test it for null.
    m_List = new SIMAPutList(this, parent);
    return m_List;
}

BOOL SIMAPutDlg::OnInitDialog()
{
    VCadResizeDlgBase::OnInitDialog();
    // Every offered element has a choice byte, so the grid never reads past the choices.
    while (m_pPrm->choice.GetNum() < m_pPrm->elements.GetNum()) m_pPrm->choice.Add(0);
    if (m_List) {
        auto* cols = new VCadEditListColPrm[3];
        const char* const titles[3] = {"№", "区画", "出力"};
        const int widths[3] = {20, 170, 50};
        for (int i = 0; i < 3; ++i) {
            cols[i].title = titles[i];
            cols[i].width = widths[i];
        }
        m_List->InitVCadEditList("SIMAPutList", 3, cols, 16);
        const int n = m_pPrm->elements.GetNum();
        m_List->SetMaxCnt(n, n);
    }
    SetResize(IDOK, VSZ_TOP_RIGHT, VSZ_TOP_RIGHT);
    SetResize(IDCANCEL, VSZ_TOP_RIGHT, VSZ_TOP_RIGHT);
    SetResize(kGridId, VSZ_TOP_LEFT, VSZ_BOTTOM_RIGHT);
    AutoLoadPlacement(kPlacement);
    // Only a value of exactly 1 ticks the box; OnOK writes back 1 or 0.
    if (auto* check = VGetDlgItemAs<QAbstractButton>(this, kZahyoId)) check->setChecked(m_pPrm->IsZahyoSW == 1);
    return TRUE;
}

void SIMAPutDlg::OnDestroy()
{
    // The list is ended while the dialog still has it, before the base class does its own part.
    if (m_List) m_List->EndVCadEditList();
    VCadResizeDlgBase::OnDestroy();
}

// Writes into the caller's choices at once, as the double click does, while IsZahyoSW waits for
// OK. After a cancel the bytes stay as last set, so the caller has to go by the return value.
void SIMAPutDlg::SetSelChoice(BYTE value)
{
    if (!m_List) return;
    for (int row = 0; row < m_pPrm->choice.GetNum(); ++row) {
        if (m_List->IsSelect(row, -1)) {
            m_pPrm->choice.Set(row, 1, &value);
            m_List->ReDrawRec(row);
        }
    }
}

BOOL SIMAPutDlg::OnCommand(UINT id)
{
    switch (id) {
    case kAllId:
        // Selecting all rows does not change any choice yet; that takes one of the two buttons
        // below, which act on the selection.
        if (m_List) m_List->SetSelect(-1, -1);
        return TRUE;
    case kOnId: SetSelChoice(1); return TRUE;
    case kOffId: SetSelChoice(0); return TRUE;
    default: return VCadResizeDlgBase::OnCommand(id);
    }
}

void SIMAPutDlg::OnOK()
{
    // Enter in another control moves on; only OK itself confirms.
    if (focusWidget() != GetDlgItem(IDOK)) {
        focusNextChild();
        return;
    }
    if (auto* check = VGetDlgItemAs<QAbstractButton>(this, kZahyoId)) m_pPrm->IsZahyoSW = check->isChecked() ? 1 : 0;
    EndDialog(IDOK);
}

int VCadWriteSIMA_SelElmDlg(const CString& title, VCWSIMASelElmDlgPrm* prm, CWnd* parent)
{
    // Zero thus means either no parameter block or a dialog not closed with OK.
    if (!prm) return 0;
    SIMAPutDlg dlg(title, prm, parent);
    return dlg.DoModal() == IDOK ? 1 : 0;
}
