#pragma once
// The pick of an existing element that the commands working on a picked element start from: the first
// selected record, else the first record within the pick aperture, searched among the given
// element kinds only (never raster images), and accepted only when the pointer is at one of its
// defining points or on one of its segments.

#include "VCExSrchElmPt.h"

#include <initializer_list>

class VDocMgr;
class VGdbRec;
struct VPt;

// The element record, with prm filled by the nearest-point search; null when nothing suits.
VGdbRec* VCadOpsPickElm(VDocMgr* manager, const VPt& paper, std::initializer_list<int> kinds, VCExSrchElmPtPrm* prm);
