/*
 * Shows the records of m_Buff as rows of a grid and turns the user's choice into an array of row
 * numbers. The caller fills m_Buff, m_pMan, m_PtNo and m_bSingle before the window opens, because
 * OnInitDialog sizes the grid and places the cursor from them. The grid keeps no copy of the data:
 * GetItemText reads the records through the dialog whenever a cell is asked for. TakeSelection
 * fills m_SelNum and m_pSel before the dialog ends with OK.
 */
#include "VCadZahyoSelDlgBase.h"

#include "VCElm.h"
#include "VCadData.h"
#include "VCadOpsCalcData.h"
#include "VDocMgr.h"
#include "VMessageBox.h"
#include "VPoint.h"

#include <QWidget>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// Links the template item with CreateCustomControl and the resize rule, so all three must use the
// same id.
constexpr int kGridId = 2001;

const VDlgItem kItems[] = {
    {IDOK, VDlgKind::Button, 311, 2, 57, 16, "OK", VDS_TABSTOP | VDS_DEFAULT},
    {IDCANCEL, VDlgKind::Button, 311, 20, 57, 16, "キャンセル", VDS_TABSTOP},
    {kGridId, VDlgKind::Custom, 2, 2, 306, 198, nullptr, VDS_TABSTOP | VDS_BORDER},
};

// The stored "PtNo" of a record; -1 when it carries none.
int PtNoOf(const VGdbRec* rec)
{
    std::int32_t no = 0;
    if (!rec || rec->GetUserDataSize("PtNo") != sizeof no) return -1;
    // Copied bytewise because the stored data need not be aligned for an int.
    std::memcpy(&no, rec->GetUserDataPtr("PtNo"), sizeof no);
    return no;
}

} // namespace

VDlgTemplate VCadZahyoSelTemplate(const char* caption)
{
    // The grid spans 2 to 308 across and the buttons 311 to 368, which fits the width of 371.
    return VMakeDlgTemplate(371, 202, caption, "MS Shell Dlg", 8, VDS_RESIZABLE, kItems);
}

// ---- the grid

VCadZahyoSelList::VCadZahyoSelList(VCadZahyoSelDlgBase* dlg, QWidget* parent) : VCadEditList(parent), m_pBase(dlg) {}

void VCadZahyoSelList::GetItemText(int row, int column, CString& text)
{
    // Cleared first, so a missing record, point or height leaves the cell blank.
    text.Empty();
    if (column == 0) {
        text.Format("%d", row + 1);
        return;
    }
    const VGdbRec* rec = m_pBase->m_Buff.Get(row);
    if (!rec) return;
    VDocMgr* man = m_pBase->m_pMan;
    switch (column) {
    case 1: text = rec->GetName(); break;
    case 2:
    case 3:
        if (const VCElm* elm = VCadOpsGetZahyoPt(rec)) {
            // The cast relies on VCadOpsGetZahyoPt giving an element only when its shape is a
            // point.
            const VPt& p = static_cast<const VPoint*>(elm->GetVShape())->pt;
            if (man) text = man->ZRndText(column == 2 ? p.x : p.y, 0);
        }
        break;
    case 4: {
        double h = 0.0;
        // A height that is NaN or infinite is left blank instead of being formatted.
        if (man && VCDataGetH(rec, &h, -1) && std::isfinite(h)) text = man->ZRndText(h, 0);
        break;
    }
    default: break;
    }
}

int VCadZahyoSelList::GetItemDrawMode(int, int column) { return column == 0 ? 0 : 1; }
int VCadZahyoSelList::GetItemEditMode(int, int column) { return column == 0 ? 0 : 2; }
int VCadZahyoSelList::GetItemPosMode(int, int column) { return column == 1 ? 1 : 3; }

void VCadZahyoSelList::LDblClick(int, int)
{
    // The selection is read from the grid before EndDialog closes the window.
    m_pBase->TakeSelection();
    m_pBase->EndDialog(IDOK);
}

void VCadZahyoSelList::RClick(int, int) {}
// Rows cannot be inserted, deleted or moved, so a row number remains a valid index into m_Buff.
int VCadZahyoSelList::IsInsert() { return 0; }
int VCadZahyoSelList::IsDelete() { return 0; }
int VCadZahyoSelList::IsClipboard() { return 1; }
int VCadZahyoSelList::IsMove() { return 0; }

// ---- the dialog

VCadZahyoSelDlgBase::VCadZahyoSelDlgBase(UINT templateId, CWnd* parent, const char* gridKey, const char* placement)
    : VCadResizeDlgBase(templateId, parent), m_gridKey(gridKey), m_placement(placement)
{}

VCadZahyoSelDlgBase::VCadZahyoSelDlgBase(const VDlgTemplate& t, CWnd* parent, const char* gridKey,
                                         const char* placement)
    : VCadResizeDlgBase(t, parent), m_gridKey(gridKey), m_placement(placement)
{}

VCadZahyoSelDlgBase::~VCadZahyoSelDlgBase() = default;

QWidget* VCadZahyoSelDlgBase::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    if (item.id != kGridId) return nullptr;
    // MakeList is virtual and so cannot be called from the base constructor; here the derived
    // object is complete.
    m_pGrid = MakeList(parent);
    return m_pGrid;
}

BOOL VCadZahyoSelDlgBase::OnInitDialog()
{
    VCadResizeDlgBase::OnInitDialog();
    const int n = m_Buff.GetNum();
    if (m_pGrid) {
        auto* cols = new VCadEditListColPrm[5];
        const char* const titles[5] = {"№", "点名", "X座標", "Y座標", "標高"};
        const int widths[5] = {30, 100, 100, 100, 100};
        for (int i = 0; i < 5; ++i) {
            cols[i].title = titles[i];
            cols[i].width = widths[i];
        }
        m_pGrid->InitVCadEditList(m_gridKey, 5, cols, 16);
        m_pGrid->SetMaxCnt(n, n);
        m_pGrid->SetSingleSelect(m_bSingle == 1 ? 1 : 0);
        int row = 0;
        // PtNoOf gives -1 for a record without a number, so an m_PtNo of -1 must skip the search
        // or it would match such a record. With numbers 12, 15 and 20 and m_PtNo 15 the cursor
        // starts on row 1; without a match it starts on row 0.
        for (int i = 0; m_PtNo != -1 && i < n; ++i) {
            if (PtNoOf(m_Buff.Get(i)) == m_PtNo) {
                row = i;
                break;
            }
        }
        if (n > 0) m_pGrid->SetCurPos(row, 1);
    }
    // The buttons keep to the top right corner while the grid takes up the added width and height.
    SetResize(IDOK, VSZ_TOP_RIGHT, VSZ_TOP_RIGHT);
    SetResize(IDCANCEL, VSZ_TOP_RIGHT, VSZ_TOP_RIGHT);
    SetResize(kGridId, VSZ_TOP_LEFT, VSZ_BOTTOM_RIGHT);
    AutoLoadPlacement(m_placement);
    return TRUE;
}

void VCadZahyoSelDlgBase::TakeSelection()
{
    // Afterwards either m_SelNum is positive and m_pSel holds that many rows, or the count is 0
    // and the array null.
    m_SelNum = m_pGrid ? m_pGrid->GetSelectCnt() : 0;
    m_pSel.reset();
    if (m_SelNum <= 0) {
        m_SelNum = 0;
        return;
    }
    m_pSel.reset(new int[static_cast<size_t>(m_SelNum)]);
    // A failed read discards the array, so callers never see unfilled row numbers.
    if (!m_pGrid->GetSelect(m_SelNum, m_pSel.get())) {
        m_SelNum = 0;
        m_pSel.reset();
    }
}

void VCadZahyoSelDlgBase::OnOK()
{
    // Return elsewhere than on the OK button only moves the focus on.
    QWidget* ok = GetDlgItem(IDOK);
    if (ok && focusWidget() == ok) {
        // An empty selection still ends with OK, and m_SelNum is then 0.
        TakeSelection();
        EndDialog(IDOK);
        return;
    }
    focusNextChild();
}

void VCadZahyoSelDlgBase::OnDestroy()
{
    // The widths are stored as well as restored, so that a widened column stays widened.
    if (m_pGrid) m_pGrid->EndVCadEditList();
    VCadResizeDlgBase::OnDestroy();
}
