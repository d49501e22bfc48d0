#pragma once
// Grips (handles) of one element record: drawing them, finding the one under the cursor and
// editing the element through it. The view keeps one parameter block per selection; the search
// fills it and the vertex-change command hands it to the edit.

#include "VPt.h"
#include "VTypes.h"

class CDC;
class VGdbRec;
class VMatrix;

// Grip kinds the search reports.
constexpr BYTE VCEXCHGPT_MODE_NONE = 0;
constexpr BYTE VCEXCHGPT_MODE_MOVE = 1;
constexpr BYTE VCEXCHGPT_MODE_INSERT = 2;
constexpr BYTE VCEXCHGPT_MODE_SIZE = 3;
constexpr BYTE VCEXCHGPT_MODE_ROTATE = 4;
// Flag bits: the index names a polyline arc mid-point; a rectangle corner keeps the aspect.
constexpr BYTE VCEXCHGPT_FLAG_HALF = 0x01;
constexpr BYTE VCEXCHGPT_FLAG_ASPECT = 0x02;
// Edit operations.
constexpr int VCEXCHGPT_OPE_MOVE = 1;
constexpr int VCEXCHGPT_OPE_INSERT = 2;
constexpr int VCEXCHGPT_OPE_DELETE = 3;

// Results of an edit.
constexpr int VCEXCHGPT_NONE = 0;
constexpr int VCEXCHGPT_MOVED = 1;
constexpr int VCEXCHGPT_INSERTED = 2;
constexpr int VCEXCHGPT_RESIZED = 3;
constexpr int VCEXCHGPT_ROTATED = 4;
constexpr int VCEXCHGPT_DELETED = 5;
constexpr int VCEXCHGPT_VOID = 6;

struct VCExChgPtPrm {
    VGdbRec* m_pRec = nullptr;
    int m_Ope = 0;
    int m_SubIdx = 0;
    int m_Idx = -1;
    BYTE m_Mode = 0;
    BYTE m_Flag = 0;
};

// Draws the grips of an element record; the size is in device pixels. A null matrix leaves
// paper coordinates as device coordinates.
int VCExDrawChgPt(CDC* dc, const VGdbRec* rec, const VMatrix* paperToDevice, int size);
// Searches the grips of prm->m_pRec around a paper point within dist (paper units); 1 when a
// grip or a segment pick was found and m_Idx, m_Mode and m_Flag were written.
int VCExSrchChgPt(VCExChgPtPrm* prm, const VPt* pt, double& dist);
// Applies one grip edit; pt is in the record's own coordinates and may be null only for a delete.
int VCExChgPt(VCExChgPtPrm* prm, const VPt* pt);
