/*
 * Carries the off, frozen and locked states of a file's layers over to the display switches; it
 * has to run once the import has added its layers to attr.
 */
#include "VDxfLayerState.h"

#include "VCadSw.h"
#include "VDxfObject.h"
#include "VGdbAttr.h"

void VDxfApplyLayerStates(const VDxfObject& doc, const VGdbAttr& attr, int firstNewLayer, VCadSw* sw)
{
    if (!sw) return;
    for (VDxfRec* r = doc.LayerTbl.TopData(); r; r = doc.LayerTbl.NextData(r)) {
        if (r->GetID() != VDXF_LAYER) continue;
        const auto* l = static_cast<const VDxfLayer*>(r);
        const int no = attr.GetLayerNameToIdx(l->Name);
        if (no < firstNewLayer) continue;
        // A negative colour marks a layer that is off, flag 1 a frozen one.
        if (l->Color < 0 || (l->Flags & 1)) sw->SetDrawSw(VCADSWID_LAYER, no, VCADSW_OFF);
        if (l->Flags & 4) {
            sw->SetSrchSw(VCADSWID_LAYER, no, VCADSW_OFF);
            sw->SetSnapSw(VCADSWID_LAYER, no, VCADSW_OFF);
        }
    }
}
