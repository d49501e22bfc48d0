/*
 * Runs the modal point chooser and keeps the chosen points' numbers after the window is gone.
 * SelDialog fills the window's record buffer through SetZahyo, shows it, then turns the selected
 * rows into point numbers for GetSelCnt and GetSelPtNo. Those numbers last until the next
 * SelDialog call.
 */
#include "VCadZahyoSelDlg.h"

#include "SelZahyoDlg.h"
#include "VCadCalcGrp.h"
#include "VCadData.h"
#include "VCadZahyo.h"
#include "VDocMgr.h"
#include "VMessageBox.h"

namespace {

const char* const kGridKey = "座標選択DLG";
const char* const kPlacement = "SelZahyoDlg";

const VDlgTemplate kTemplate = VCadZahyoSelTemplate("座標選択");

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
    // Cleared before anything can return, so a cancelled or empty run leaves no earlier choice
    // behind.
    m_p->count = 0;
    m_p->ptNos.reset();
    SelZahyoDlg dlg(parent);
    dlg.m_pMan = manager;
    dlg.m_PtNo = ptNo;
    dlg.m_bSingle = singleSelect;
    dlg.SetZahyo(points);
    // Tests the buffer rather than the table's slot count, since a table may consist of empty
    // slots.
    if (dlg.m_Buff.GetNum() == 0) {
        if (parent) VMessageBox(parent, "選択する座標データがありません。", "座標選択", MB_OK | MB_ICONERROR);
        return 0;
    }
    if (dlg.DoModal() != IDOK) return 0;
    // m_pSel holds positions in m_Buff, not table slots. With slots 0 and 2 filled, position 1 is
    // the record of slot 2, so numbers must be read from the buffer's records.
    if (dlg.m_SelNum > 0) {
        m_p->ptNos.reset(new int[static_cast<size_t>(dlg.m_SelNum)]);
        for (int i = 0; i < dlg.m_SelNum; ++i)
            m_p->ptNos[static_cast<size_t>(i)] = PtNoOf(dlg.m_Buff.Get(dlg.m_pSel[static_cast<size_t>(i)]));
        m_p->count = dlg.m_SelNum;
    }
    return 1;
}

int VCadZahyoSelDlg::GetSelCnt() const { return m_p->count; }

int VCadZahyoSelDlg::GetSelPtNo(int i) const
{
    return i >= 0 && i < m_p->count ? m_p->ptNos[static_cast<size_t>(i)] : 0;
}

// ---- the window

SelZahyoList::SelZahyoList(SelZahyoDlg* dlg, QWidget* parent) : VCadZahyoSelList(dlg, parent), m_pDlg(dlg) {}

SelZahyoDlg::SelZahyoDlg(CWnd* parent) : VCadZahyoSelDlgBase(kTemplate, parent, kGridKey, kPlacement) {}

SelZahyoDlg::~SelZahyoDlg() = default;

// Empty slots are skipped, and a null table leaves the buffer empty. The buffer receives the
// table's own record pointers, not copies.
void SelZahyoDlg::SetZahyo(VCadZahyo* points)
{
    m_pZahyo = points;
    m_Buff.Clear(0);
    for (int i = 0; points && i < points->GetNum(); ++i)
        if (const VGdbRec* rec = points->GetRec(i)) m_Buff.Add(const_cast<VGdbRec*>(rec), 0);
}

VCadZahyoSelList* SelZahyoDlg::MakeList(QWidget* parent)
{
    m_List = new SelZahyoList(this, parent);
    return m_List;
}
