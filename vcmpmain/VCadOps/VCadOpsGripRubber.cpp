/*
 * Holds a snapshot, a working copy of it and grip parameters that point at the working copy. Reset
 * fills all three, Edit replaces the working copy, and Draw shows whatever was left there last.
 * Without a snapshot, Edit does nothing.
 */
#include "VCadOpsGripRubber.h"

#include "VCEx.h"
#include "VCadOpsPtCmd.h"
#include "VGdbRec.h"

VCadOpsGripRubber::VCadOpsGripRubber() = default;
VCadOpsGripRubber::~VCadOpsGripRubber() = default;

void VCadOpsGripRubber::Reset(const VCExChgPtPrm* grip)
{
    // Clearing first means that a refused grip leaves the object unset instead of keeping the
    // previous record.
    Clear();
    if (!grip || !grip->m_pRec) return;
    m_snapshot.reset(VCExCopyUP(grip->m_pRec, nullptr));
    if (!m_snapshot) return;
    m_work.reset(VCExCopy(m_snapshot.get()));
    m_prm = *grip;
    m_prm.m_pRec = m_work.get();
    m_prm.m_Ope = VCEXCHGPT_OPE_MOVE;
    m_prm.m_Flag = static_cast<BYTE>(grip->m_Flag | VCEXCHGPT_FLAG_ASPECT);
}

void VCadOpsGripRubber::Clear()
{
    // The parameters go first because they hold a plain pointer to the working copy.
    m_prm = VCExChgPtPrm{};
    m_work.reset();
    m_snapshot.reset();
}

void VCadOpsGripRubber::Edit(const VPt& paper, bool keepAspect)
{
    if (!m_snapshot) return;
    // Each point edits a fresh copy: an edit applied twice would move what the first one moved.
    m_work.reset(VCExCopy(m_snapshot.get()));
    // The old copy has just been destroyed, so the pointer has to be renewed before the edit.
    m_prm.m_pRec = m_work.get();
    m_prm.m_Ope = m_prm.m_Mode == VCEXCHGPT_MODE_INSERT ? VCEXCHGPT_OPE_INSERT : VCEXCHGPT_OPE_MOVE;
    if (keepAspect)
        m_prm.m_Flag |= VCEXCHGPT_FLAG_ASPECT;
    else
        m_prm.m_Flag &= static_cast<BYTE>(~VCEXCHGPT_FLAG_ASPECT);
    if (m_work) VCExChgPt(&m_prm, &paper);
}

void VCadOpsGripRubber::Draw(CDC* dc, const VMatrix& paperToDevice, const VGdbAttr* attr) const
{
    if (!dc || !m_work) return;
    VCadOpsRubberPen pen(dc);
    VCExDrawVGdbRec(dc, m_work.get(), nullptr, &paperToDevice, attr);
}
