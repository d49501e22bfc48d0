#pragma once
// XLINE (a line endless both ways) and RAY (endless one way): a point and a direction, in world
// coordinates. A drawing of finite elements may leave them out, saying so.

#include "VDxfEnti.h"
#include "VDxfRec.h"

class VDxfXLine : public VDxfRec {
public:
    VDxfRec* Clone() const override;
    unsigned Read(const char* buf, unsigned len, unsigned pos) override;
    int Write(CFile* file) const override;
    VDxfID GetID() const override { return VDXF_XLINE; }

    VDxfEnti Enti;
    double X = 0.0, Y = 0.0, Z = 0.0;
    // The direction, a unit vector in the files of other programs.
    double DirX = 1.0, DirY = 0.0, DirZ = 0.0;
};

class VDxfRay : public VDxfXLine {
public:
    VDxfRay() = default;
    VDxfRec* Clone() const override;
    VDxfID GetID() const override { return VDXF_RAY; }
};
