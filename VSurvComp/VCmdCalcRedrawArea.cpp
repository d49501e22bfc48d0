/*
 * Unites the boxes it is given into one and invalidates that union in a single call; a record's
 * old extent must be added before the record changes.
 */
#include "VCmdCalcRedrawArea.h"

#include "VCadDocRect.h"
#include "VCanvas.h"
#include "VDocMgr.h"

void VCmdCalcRedrawArea::Add(const VGdbRec* rec)
{
    VRect ext;
    if (rec && m_pMan && VCadDocGetRect(rec, &ext, m_pMan->GetAttr(-1), m_pMat)) Add(ext);
}

void VCmdCalcRedrawArea::Add(const VRect& box)
{
    // The first box is taken as it is, so the default m_Area never enters the union.
    m_Area = m_Found ? (m_Area | box) : box;
    m_Found = true;
}

void VCmdCalcRedrawArea::Redraw(bool dispArea) const
{
    if (!m_Found || !m_pMan) return;
    m_pMan->InvalidateEdit(m_Area);
    if (dispArea) VCmdCalcSetDispArea(m_pMan);
}

void VCmdCalcSetDispArea(VDocMgr* manager)
{
    if (VCanvas* view = manager ? manager->GetView() : nullptr) VCadDocSetDispArea(view, manager->GetCadPage(-1));
}
