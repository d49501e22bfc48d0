#pragma once
// A series of photographs with GPS positions placed in the drawing, each centred on the plane
// position where it was taken, scaled by its altitude and turned to face the direction of travel,
// with the track as a polyline.

#include "VImgGpsPos.h"
#include "VPt.h"

#include <vector>

class VCadOpsEvent;
class VCImageTag;
class VDocMgr;

// Always null.
VCadOpsEvent* VImageTrackingRead(VDocMgr* manager);

// The GPS position in the coordinate system of the manager's document; 0 without a document.
int VImgGetGpsPos(VDocMgr* manager, VCImageTag* tag, double* x, double* y, double* altitude);

// The direction each photograph faces (radians, from the first axis toward the second) for the
// positions in order and a direction mode 0 to 3; two or more positions.
std::vector<double> VImgTrackDirections(const std::vector<VPt>& positions, int mode);
