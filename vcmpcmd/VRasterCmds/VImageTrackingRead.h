#pragma once
// A series of photographs with GPS positions placed in the drawing, each centred on the plane
// position where it was taken, scaled by its altitude and turned to face the direction of travel,
// with the track as a polyline.

#include "VPt.h"

#include <vector>

class VCadOpsEvent;
class VCImageTag;
class VDocMgr;
struct VCalcKeiPrm;

// Always null.
VCadOpsEvent* VImageTrackingRead(VDocMgr* manager);

// The plane position (x north, y east in the document's coordinate system) and the altitude of a
// photograph from its GPS tags; any output may be null. Every latitude counts as north and every
// longitude as east. 1 on success; the altitude is left as it was without its tag.
int VImgGetGpsPos(VDocMgr* manager, VCImageTag* tag, double* x, double* y, double* altitude);
// The same in the coordinate system prm.
int VImgGetGpsPos(const VCalcKeiPrm& prm, VCImageTag* tag, double* x, double* y, double* altitude);

// The direction each photograph faces (radians, from the first axis toward the second) for the
// positions in order and a direction mode 0 to 3; two or more positions.
std::vector<double> VImgTrackDirections(const std::vector<VPt>& positions, int mode);
