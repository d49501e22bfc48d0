#pragma once
// 3DFACE: three or four corners in world coordinates, with flags for invisible edges. The
// drawing may leave it out; it is read so that nothing of a file goes unnoticed.

#include "VDxfEnti.h"
#include "VDxfRec.h"

class VDxf3DFace : public VDxfRec {
public:
    VDxfRec* Clone() const override;
    unsigned Read(const char* buf, unsigned len, unsigned pos) override;
    int Write(CFile* file) const override;
    VDxfID GetID() const override { return VDXF_3DFACE; }

    VDxfEnti Enti;
    // Corners 1 to 4 in the order of their group codes 10..13, 20..23, 30..33.
    double X[4] = {0.0, 0.0, 0.0, 0.0};
    double Y[4] = {0.0, 0.0, 0.0, 0.0};
    double Z[4] = {0.0, 0.0, 0.0, 0.0};
    // Bit k set: edge k + 1 is invisible.
    int EdgeFlags = 0;
};
