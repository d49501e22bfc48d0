#pragma once
// The drawing grid of a page: geometry (origin, pitches, subdivisions, turn) and appearance (axis,
// normal and interval pens), its drawing as lines or node crosses, the snap to its nearest node or
// subdivision point, and its stream and registry forms. Both structures are stored raw.

#include "CString.h"
#include "VTypes.h"

#include <cstdint>

class CDC;
class CFile;
class VMatrix;
class VRect;
struct VPt;

struct VCadGridPrm {
    double orgX = 0.0;
    double orgY = 0.0;
    double pitchX = 10.0;
    BYTE divX = 1;
    BYTE pad1[7] = {};
    double pitchY = 10.0;
    BYTE divY = 1;
    BYTE pad2[7] = {};
    double angle = 0.0; // radians, counter-clockwise
    BYTE lineMode = 1;  // non-zero lines, 0 crosses at the nodes
    BYTE flag2 = 1;
    BYTE pad3[6] = {};
};
static_assert(sizeof(VCadGridPrm) == 64, "stored raw, 64 bytes");

struct VCadGridInterval {
    BYTE on = 0;
    BYTE pad1[7] = {};
    double interval = 0.0;
    std::int32_t width = 1;
    COLORREF color = 0xC8C8C8;
    std::int32_t style = 0;
    BYTE pad2[4] = {};
};
static_assert(sizeof(VCadGridInterval) == 32, "stored raw, 32 bytes");

struct VCadGridPen {
    std::int32_t width = 1;
    COLORREF color = 0xC8C8C8;
    std::int32_t style = 0; // 0 solid, 1 dash, 2 dot, ...
};

struct VCadGridColPrm {
    VCadGridPen axis{1, 0x808080, 0}; // the lines through the origin
    VCadGridPen normal{1, 0xC8C8C8, 0};
    VCadGridInterval interval[5]; // lines at multiples of an interval
};
static_assert(sizeof(VCadGridColPrm) == 184, "stored raw, 184 bytes");

// Draws the grid over area (paper) on dc; null col uses the two fixed pens. A pitch under 4 device
// units, or one that is not a positive number, draws nothing.
void VCadGridDraw(const VCadGridPrm& prm, const VRect& area, CDC& dc, const VMatrix& paperToDevice,
                  const VCadGridColPrm* col);
// Moves point to the nearest snap point within maxDistance (paper units): 1; otherwise 0.
int VCadGridSnap(const VCadGridPrm& prm, VPt* point, const double& maxDistance);

int VCadGridWrite(CFile& f, const VCadGridColPrm* col);
int VCadGridRead(CFile& f, VCadGridColPrm* col);
int VCadGridWrite(CFile& f, const VCadGridPrm* prm);
int VCadGridRead(CFile& f, VCadGridPrm* prm);
// The appearance as one per-user binary value under "VCADDOC", "VCadGridColPrm", name.
int VCadGridWrite(const CString& name, const VCadGridColPrm* col);
int VCadGridRead(const CString& name, VCadGridColPrm* col);
