#include "VCadZahyoSelDlg.h"

#include "SelZahyoDlg.h"
#include "VCElm.h"
#include "VCadCalcGrp.h"
#include "VCadData.h"
#include "VCadZahyo.h"
#include "VDocMgr.h"
#include "VGdbTbl.h"
#include "VMessageBox.h"
#include "VPoint.h"

#include <cmath>

namespace {

constexpr int kGridId = 2001;
const char* const kGridKey = "座標選択DLG";
const char* const kPlacement = "SelZahyoDlg";

const VDlgItem kItems[] = {
    {IDOK, VDlgKind::Button, 311, 2, 57, 16, "OK", VDS_TABSTOP | VDS_DEFAULT},
    {IDCANCEL, VDlgKind::Button, 311, 20, 57, 16, "キャンセル", VDS_TABSTOP},
    {kGridId, VDlgKind::Custom, 2, 2, 306, 198, nullptr, VDS_TABSTOP | VDS_BORDER},
};
const VDlgTemplate kTemplate = VMakeDlgTemplate(371, 202, "座標選択", "MS Shell Dlg", 8, VDS_RESIZABLE, kItems);

int PtNoOf(const VGdbRec* rec)
{
    unsigned int no = 0;
    return VCadGetZahyoNo(rec, &no) ? static_cast<int>(no) : 0;
}

} // namespace

// ---- the holder

struct VCadZahyoSelDlg::Result {
    int count = 0;
    std::unique_ptr<int[]> ptNos;
};

VCadZahyoSelDlg::VCadZahyoSelDlg() : m_p(std::make_unique<Result>()) {}

VCadZahyoSelDlg::~VCadZahyoSelDlg() = default;

int VCadZahyoSelDlg::SelDialog(VDocMgr* manager, VCadZahyo* points, int ptNo, int singleSelect, CWnd* parent)
{
    m_p->count = 0;
    m_p->ptNos.reset();
    SelZahyoDlg dlg(parent);
    dlg.m_pMan = manager;
    dlg.m_PtNo = ptNo;
    dlg.m_bSingle = singleSelect;
    dlg.SetZahyo(points);
    if (dlg.m_Buff.GetNum() == 0) {
        if (parent) VMessageBox(parent, "選択する座標データがありません。", "座標選択", MB_OK | MB_ICONERROR);
        return 0;
    }
    if (dlg.DoModal() != IDOK) return 0;
    if (dlg.m_SelNum > 0) {
        m_p->ptNos.reset(new int[static_cast<size_t>(dlg.m_SelNum)]);
        for (int i = 0; i < dlg.m_SelNum; ++i) m_p->ptNos[static_cast<size_t>(i)] = PtNoOf(dlg.m_Buff.Get(dlg.m_pSel[static_cast<size_t>(i)]));
        m_p->count = dlg.m_SelNum;
    }
    return 1;
}

int VCadZahyoSelDlg::GetSelCnt() const { return m_p->count; }

int VCadZahyoSelDlg::GetSelPtNo(int i) const
{
    return i >= 0 && i < m_p->count ? m_p->ptNos[static_cast<size_t>(i)] : 0;
}

// ---- the grid

SelZahyoList::SelZahyoList(SelZahyoDlg* dlg, QWidget* parent) : VCadEditList(parent), m_pDlg(dlg) {}

void SelZahyoList::GetItemText(int row, int column, CString& text)
{
    text.Empty();
    if (column == 0) {
        text.Format("%d", row + 1);
        return;
    }
    const VGdbRec* rec = m_pDlg->m_Buff.Get(row);
    VDocMgr* man = m_pDlg->m_pMan;
    if (!rec) return;
    switch (column) {
    case 1:
        text = rec->GetName();
        break;
    case 2:
    case 3:
        if (const VCElm* elm = VCadChgZahyoPt(dynamic_cast<const VCPartsElm*>(rec))) {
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

int SelZahyoList::GetItemDrawMode(int, int column) { return column == 0 ? 0 : 1; }
int SelZahyoList::GetItemEditMode(int, int column) { return column == 0 ? 0 : 2; }
int SelZahyoList::GetItemPosMode(int, int column) { return column == 1 ? 1 : 3; }

void SelZahyoList::LDblClick(int, int)
{
    m_pDlg->TakeSelection();
    m_pDlg->EndDialog(IDOK);
}

void SelZahyoList::RClick(int, int) {}
int SelZahyoList::IsInsert() { return 0; }
int SelZahyoList::IsDelete() { return 0; }
int SelZahyoList::IsClipboard() { return 1; }
int SelZahyoList::IsMove() { return 0; }

// ---- the dialog

SelZahyoDlg::SelZahyoDlg(CWnd* parent) : VCadResizeDlgBase(kTemplate, parent) {}

SelZahyoDlg::~SelZahyoDlg() = default;

void SelZahyoDlg::SetZahyo(VCadZahyo* points)
{
    m_pZahyo = points;
    m_Buff.Clear(0);
    for (int i = 0; points && i < points->GetNum(); ++i)
        if (const VGdbRec* rec = points->GetRec(i)) m_Buff.Add(const_cast<VGdbRec*>(rec), 0);
}

QWidget* SelZahyoDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    if (item.id != kGridId) return nullptr;
    m_List = new SelZahyoList(this, parent);
    return m_List;
}

BOOL SelZahyoDlg::OnInitDialog()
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
        for (int i = 0; m_PtNo != -1 && i < n; ++i) {
            if (PtNoOf(m_Buff.Get(i)) == m_PtNo) {
                row = i;
                break;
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

void SelZahyoDlg::TakeSelection()
{
    m_SelNum = m_List ? m_List->GetSelectCnt() : 0;
    m_pSel.reset();
    if (m_SelNum <= 0) {
        m_SelNum = 0;
        return;
    }
    m_pSel.reset(new int[static_cast<size_t>(m_SelNum)]);
    if (!m_List->GetSelect(m_SelNum, m_pSel.get())) {
        m_SelNum = 0;
        m_pSel.reset();
    }
}

void SelZahyoDlg::OnOK()
{
    // Enter elsewhere than on the OK button only moves the focus on.
    QWidget* ok = GetDlgItem(IDOK);
    if (ok && focusWidget() == ok) {
        TakeSelection();
        EndDialog(IDOK);
        return;
    }
    focusNextChild();
}

void SelZahyoDlg::OnDestroy()
{
    // The widths are stored as well as restored, so that a widened column stays widened.
    if (m_List) m_List->EndVCadEditList();
    VCadResizeDlgBase::OnDestroy();
}
