#include "VCadZahyoSelBuffDlg.h"

#include "VCadOps.h"
#include "VMessageBox.h"
#include "VResource.h"
#include "VSetInstance.h"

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

// ---- the window

SelZahyoBuffList::SelZahyoBuffList(SelZahyoBuffDlg* dlg, QWidget* parent) : VCadZahyoSelList(dlg, parent), m_pDlg(dlg) {}

SelZahyoBuffDlg::SelZahyoBuffDlg(CWnd* parent)
    : VCadZahyoSelDlgBase(VCADOPS_IDD_ZAHYOSELBUFF, parent, kGridKey, kPlacement)
{
}

SelZahyoBuffDlg::~SelZahyoBuffDlg() = default;

VCadZahyoSelList* SelZahyoBuffDlg::MakeList(QWidget* parent)
{
    m_List = new SelZahyoBuffList(this, parent);
    return m_List;
}
