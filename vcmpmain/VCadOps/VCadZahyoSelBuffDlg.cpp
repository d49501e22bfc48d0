#include "VCadZahyoSelBuffDlg.h"

#include "VCElm.h"
#include "VCadData.h"
#include "VCadOps.h"
#include "VCadOpsCalcData.h"
#include "VDocMgr.h"
#include "VMessageBox.h"
#include "VPoint.h"
#include "VResource.h"
#include "VSetInstance.h"

#include <QWidget>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr int kGridId = 2001;
const char* const kGridKey = "座標選択BUFFDLG";
const char* const kPlacement = "SelZahyoBuffDlg";

const VDlgItem kItems[] = {
    {IDOK, VDlgKind::Button, 311, 2, 57, 16, "OK", VDS_TABSTOP | VDS_DEFAULT},
    {IDCANCEL, VDlgKind::Button, 311, 20, 57, 16, "キャンセル", VDS_TABSTOP},
    {kGridId, VDlgKind::Custom, 2, 2, 306, 198, nullptr, VDS_TABSTOP | VDS_BORDER},
};
const VDlgTemplate kTemplate =
    VMakeDlgTemplate(371, 202, "測点選択", "MS Shell Dlg", 8, VDS_RESIZABLE, kItems);
const VDlgTemplateEntry kEntry(VCadOpsGetInstance(), VCADOPS_IDD_ZAHYOSELBUFF, &kTemplate);

int PtNoOf(const VGdbRec* rec)
{
    std::int32_t no = 0;
    if (!rec || rec->GetUserDataSize("PtNo") != sizeof no) return -1;
    std::memcpy(&no, rec->GetUserDataPtr("PtNo"), sizeof no);
    return no;
}

} // namespace

// ---- the chooser

VCadZahyoSelBuffDlg::VCadZahyoSelBuffDlg() = default;
VCadZahyoSelBuffDlg::~VCadZahyoSelBuffDlg() = default;

int VCadZahyoSelBuffDlg::DoModal(VDocMgr* man, VCBuff* candidates, CWnd* parent)
{
    m_SelNum = 0;
    m_pSel.reset();
    VSetInstance module(VCadOpsGetInstance());

    SelZahyoBuffDlg dlg(parent);
    dlg.m_pMan = man;
    dlg.m_pSrcBuff = candidates;
    for (int i = 0; candidates && i < candidates->GetNum(); ++i) dlg.m_Buff.Add(candidates->Get(i), 0);
    dlg.m_PtNo = 0;
    dlg.m_bSingle = 1;
    if (dlg.m_Buff.GetNum() == 0) {
        if (parent) VMessageBox(parent, "選択する座標データがありません。", "座標選択", MB_OK | MB_ICONERROR);
        return 0;
    }
    if (dlg.DoModal() != IDOK) return 0;
    m_SelNum = dlg.m_SelNum;
    m_pSel = std::move(dlg.m_pSel);
    return 1;
}

int VCadZahyoSelBuffDlg::GetSelNum() const { return m_SelNum; }

int VCadZahyoSelBuffDlg::GetSelIdx(int i) const { return i >= 0 && i < m_SelNum && m_pSel ? m_pSel[i] : -1; }

// ---- the grid

SelZahyoBuffList::SelZahyoBuffList(SelZahyoBuffDlg* dlg, QWidget* parent) : VCadEditList(parent), m_pDlg(dlg) {}

void SelZahyoBuffList::GetItemText(int row, int column, CString& text)
{
    text.Empty();
    const VGdbRec* rec = m_pDlg->m_Buff.Get(row);
    if (column == 0) {
        text.Format("%d", row + 1);
        return;
    }
    if (!rec) return;
    VDocMgr* man = m_pDlg->m_pMan;
    switch (column) {
    case 1:
        text = rec->GetName();
        break;
    case 2:
    case 3:
        if (const VCElm* elm = VCadOpsGetZahyoPt(rec)) {
            const VPt& p = static_cast<const VPoint*>(elm->GetVShape())->pt;
            if (man) text = man->ZRndText(column == 2 ? p.x : p.y, 0);
        }
        break;
    case 4: {
        double h = 0.0;
        if (man && VCDataGetH(rec, &h, -1) && std::isfinite(h)) text = man->ZRndText(h, 0);
        break;
    }
    default:
        break;
    }
}

int SelZahyoBuffList::GetItemDrawMode(int, int column) { return column == 0 ? 0 : 1; }
int SelZahyoBuffList::GetItemEditMode(int, int column) { return column == 0 ? 0 : 2; }
int SelZahyoBuffList::GetItemPosMode(int, int column) { return column == 1 ? 1 : 3; }

void SelZahyoBuffList::LDblClick(int, int)
{
    m_pDlg->TakeSelection();
    m_pDlg->EndDialog(IDOK);
}

void SelZahyoBuffList::RClick(int, int) {}
int SelZahyoBuffList::IsInsert() { return 0; }
int SelZahyoBuffList::IsDelete() { return 0; }
int SelZahyoBuffList::IsClipboard() { return 1; }
int SelZahyoBuffList::IsMove() { return 0; }

// ---- the dialog

SelZahyoBuffDlg::SelZahyoBuffDlg(CWnd* parent) : VCadResizeDlgBase(VCADOPS_IDD_ZAHYOSELBUFF, parent) {}

SelZahyoBuffDlg::~SelZahyoBuffDlg() = default;

QWidget* SelZahyoBuffDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    if (item.id != kGridId) return nullptr;
    m_List = new SelZahyoBuffList(this, parent);
    return m_List;
}

BOOL SelZahyoBuffDlg::OnInitDialog()
{
    VCadResizeDlgBase::OnInitDialog();
    const int n = m_Buff.GetNum();
    if (m_List) {
        auto* cols = new VCadEditListColPrm[5];
        const char* const titles[5] = {"№", "点名", "X座標", "Y座標", "標高"};
        const int widths[5] = {30, 100, 100, 100, 100};
        for (int i = 0; i < 5; ++i) {
            cols[i].title = titles[i];
            cols[i].width = widths[i];
        }
        m_List->InitVCadEditList(kGridKey, 5, cols, 16);
        m_List->SetMaxCnt(n, n);
        m_List->SetSingleSelect(m_bSingle == 1 ? 1 : 0);
        int row = 0;
        if (m_PtNo != -1) {
            for (int i = 0; i < n; ++i) {
                if (PtNoOf(m_Buff.Get(i)) == m_PtNo) {
                    row = i;
                    break;
                }
            }
        }
        if (n > 0) m_List->SetCurPos(row, 1);
    }
    SetResize(IDOK, VSZ_TOP_RIGHT, VSZ_TOP_RIGHT);
    SetResize(IDCANCEL, VSZ_TOP_RIGHT, VSZ_TOP_RIGHT);
    SetResize(kGridId, VSZ_TOP_LEFT, VSZ_BOTTOM_RIGHT);
    AutoLoadPlacement(kPlacement);
    return TRUE;
}

void SelZahyoBuffDlg::TakeSelection()
{
    m_SelNum = m_List ? m_List->GetSelectCnt() : 0;
    m_pSel.reset();
    if (m_SelNum > 0) {
        m_pSel.reset(new int[static_cast<size_t>(m_SelNum)]);
        if (!m_List->GetSelect(m_SelNum, m_pSel.get())) {
            m_SelNum = 0;
            m_pSel.reset();
        }
    }
}

void SelZahyoBuffDlg::OnOK()
{
    // Return elsewhere than on the OK button only moves the focus on.
    QWidget* ok = GetDlgItem(IDOK);
    if (ok && focusWidget() == ok) {
        TakeSelection();
        EndDialog(IDOK);
        return;
    }
    focusNextChild();
}

void SelZahyoBuffDlg::OnDestroy()
{
    if (m_List) m_List->EndVCadEditList();
    VCadResizeDlgBase::OnDestroy();
}
