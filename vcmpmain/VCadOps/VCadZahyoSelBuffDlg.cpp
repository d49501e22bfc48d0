/*
 * Fills a modal list with the candidate records, runs it, and keeps the chosen row numbers after
 * the window is gone. The outer class holds only the result; the inner dialog gets its grid,
 * columns and selection handling from the shared base class.
 */
#include "VCadZahyoSelBuffDlg.h"

#include "VCadOps.h"
#include "VMessageBox.h"
#include "VResource.h"
#include "VSetInstance.h"

namespace {

const char* const kGridKey = "座標選択BUFFDLG";
const char* const kPlacement = "SelZahyoBuffDlg";

const VDlgTemplate kTemplate = VCadZahyoSelTemplate("測点選択");
const VDlgTemplateEntry kEntry(VCadOpsGetInstance(), VCADOPS_IDD_ZAHYOSELBUFF, &kTemplate);

} // namespace

// ---- the chooser

VCadZahyoSelBuffDlg::VCadZahyoSelBuffDlg() = default;
VCadZahyoSelBuffDlg::~VCadZahyoSelBuffDlg() = default;

int VCadZahyoSelBuffDlg::DoModal(VDocMgr* man, VCBuff* candidates, CWnd* parent)
{
    // The earlier result is dropped first, so a cancelled or empty run leaves no selection behind.
    m_SelNum = 0;
    m_pSel.reset();
    VSetInstance module(VCadOpsGetInstance());

    SelZahyoBuffDlg dlg(parent);
    dlg.m_pMan = man;
    dlg.m_pSrcBuff = candidates;
    // Records are added in the candidates' order, which makes a chosen row number also a position
    // in candidates.
    for (int i = 0; candidates && i < candidates->GetNum(); ++i) dlg.m_Buff.Add(candidates->Get(i), 0);
    dlg.m_PtNo = 0;
    dlg.m_bSingle = 1;
    if (dlg.m_Buff.GetNum() == 0) {
        if (parent) VMessageBox(parent, "選択する座標データがありません。", "座標選択", MB_OK | MB_ICONERROR);
        return 0;
    }
    if (dlg.DoModal() != IDOK) return 0;
    m_SelNum = dlg.m_SelNum;
    // The array is moved out because dlg is destroyed on return.
    m_pSel = std::move(dlg.m_pSel);
    return 1;
}

int VCadZahyoSelBuffDlg::GetSelNum() const { return m_SelNum; }

// With two rows chosen, 0 and 1 give rows and 2 gives -1.
int VCadZahyoSelBuffDlg::GetSelIdx(int i) const { return i >= 0 && i < m_SelNum && m_pSel ? m_pSel[i] : -1; }

// ---- the window

SelZahyoBuffList::SelZahyoBuffList(SelZahyoBuffDlg* dlg, QWidget* parent) : VCadZahyoSelList(dlg, parent), m_pDlg(dlg)
{}

SelZahyoBuffDlg::SelZahyoBuffDlg(CWnd* parent)
    : VCadZahyoSelDlgBase(VCADOPS_IDD_ZAHYOSELBUFF, parent, kGridKey, kPlacement)
{}

SelZahyoBuffDlg::~SelZahyoBuffDlg() = default;

VCadZahyoSelList* SelZahyoBuffDlg::MakeList(QWidget* parent)
{
    // MakeList runs while the controls are being created, so m_List is null until then.
    m_List = new SelZahyoBuffList(this, parent);
    return m_List;
}
