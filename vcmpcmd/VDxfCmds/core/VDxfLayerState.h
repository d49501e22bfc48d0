#pragma once
// The state of a file's layers on the page: a layer that is off or frozen is hidden (drawn off),
// a locked one can be neither picked nor snapped to. Only layers the import added are set; the
// drawing's own keep their switches.

class VCadSw;
class VDxfObject;
class VGdbAttr;

void VDxfApplyLayerStates(const VDxfObject& doc, const VGdbAttr& attr, int firstNewLayer, VCadSw* sw);
