#pragma once
// Which defining point of a picked element (a vertex, an end, a centre) lies within a search
// radius of the pointer, or else which of its segments or its outline the pointer is on. Commands
// that work on a picked element read the point or segment at the reported index themselves.

#include "VTypes.h"

class VGdbRec;
struct VPt;

// Kinds the search reports.
constexpr BYTE VCEXSRCH_KIND_NONE = 0;
constexpr BYTE VCEXSRCH_KIND_POINT = 1;
constexpr BYTE VCEXSRCH_KIND_SEGMENT = 2;

struct VCExSrchElmPtPrm {
    VGdbRec* m_pRec = nullptr;
    int m_Reserve = 0;
    // The defining point's index for kind 1, the segment's for kind 2.
    int m_Idx = -1;
    BYTE m_Kind = VCEXSRCH_KIND_NONE;
    BYTE m_Flag = 0;
};

// pt in paper coordinates. dist is the search radius on entry; a hit must lie strictly nearer and
// lowers it to its own distance. 1 when something was found (m_Idx and m_Kind written).
int VCExSrchElmPt(VCExSrchElmPtPrm* prm, const VPt* pt, double& dist);
