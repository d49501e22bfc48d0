#pragma once
// The pick of an existing element that the tick and parallel commands work from: the first
// selected record, else the first record within the pick aperture, searched among the given
// element kinds only (never raster images), and accepted only when the pointer is at one of its
// defining points or on one of its segments.

#include "VCExSrchElmPt.h"

#include <initializer_list>

class VDocMgr;
class VGdbRec;
struct VPt;

// The element record, with prm filled by the nearest-point search; null when nothing suits.
VGdbRec* VSegPickElm(VDocMgr* manager, const VPt& paper, std::initializer_list<int> kinds, VCExSrchElmPtPrm* prm);
