/*
 * Copies the current page's search settings and switch table, narrows the copies to the requested
 * shape kinds, and runs point and area searches with them. The constructor settles validity once,
 * and each search tests it before using the view or the page database.
 */
#include "VCadOpsKindSrch.h"

#include "VCBuff.h"
#include "VCCdb.h"
#include "VCanvas.h"
#include "VDocMgr.h"
#include "VGdbRec.h"

VCadOpsKindSrch::VCadOpsKindSrch(VDocMgr* manager, std::initializer_list<int> kinds) : m_man(manager)
{
    const VCadSrch* pageSrch = manager ? manager->GetSrch(-1) : nullptr;
    const VCadSw* pageSw = manager ? manager->GetCadSw(-1) : nullptr;
    if (pageSw) m_sw = VCadSw(*pageSw);
    if (pageSrch) m_srch = *pageSrch;
    m_sw.SetSrchSw(VCADSWID_REC, VGDBID_IMAGE, VCADSW_OFF);
    m_sw.SetSrchSw(VCADSWID_SHAPE, -1, VCADSW_OFF);
    // The kinds go on after the blanket off above; in the other order it would undo them.
    for (int k : kinds) m_sw.SetSrchSw(VCADSWID_SHAPE, k, VCADSW_ON);
    // The search works through this object's own table, so the two members must stay together.
    m_srch.SetVCadSw(&m_sw);
    m_valid = manager && manager->GetView() && pageSrch && manager->GetCdb(-1) ? 1 : 0;
}

double VCadOpsKindSrch::Aperture() const { return m_valid ? m_srch.GetPosAreaSizeP(m_man->GetView()->PCMat()) : 0.0; }

VGdbRec* VCadOpsKindSrch::At(const VPt& paper) const
{
    if (!m_valid) return nullptr;
    return m_srch.Srch(m_man->GetView()->PCMat(), m_man->GetCdb(-1), &paper);
}

int VCadOpsKindSrch::AllAt(const VPt& paper, VCBuff* out) const
{
    if (!m_valid || !out) return 0;
    return m_srch.Srch(m_man->GetView()->PCMat(), m_man->GetCdb(-1), &paper, out);
}

int VCadOpsKindSrch::In(const VShape* area, unsigned short flags, VCBuff* out)
{
    if (!m_valid || !area || !out) return 0;
    // The flags stay set in m_srch, so later searches on this object use them too.
    m_srch.SetSrchFlag(flags, 1);
    return m_srch.Srch(m_man->GetView()->PCMat(), m_man->GetCdb(-1), area, out);
}
