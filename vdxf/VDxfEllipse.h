#pragma once
// ELLIPSE (parameters in radians) and SOLID (a filled triangle or quadrilateral of four corners).

#include "VDxfEnti.h"
#include "VDxfRec.h"

class VDxfEllipse : public VDxfRec {
public:
    VDxfRec* Clone() const override;
    unsigned Read(const char* buf, unsigned len, unsigned pos) override;
    int Write(CFile* file) const override;
    VDxfID GetID() const override { return VDXF_ELLIPSE; }

    VDxfEnti Enti;
    double X = 0.0, Y = 0.0, Z = 0.0;
    // End of the major axis, relative to the centre.
    double MajorX = 0.0, MajorY = 0.0, MajorZ = 0.0;
    double Ratio = 0.0;
    double StartParam = 0.0;
    double EndParam = 6.283185307179586;
};

class VDxfSolid : public VDxfRec {
public:
    VDxfRec* Clone() const override;
    unsigned Read(const char* buf, unsigned len, unsigned pos) override;
    int Write(CFile* file) const override;
    VDxfID GetID() const override { return VDXF_SOLID; }

    VDxfEnti Enti;
    // Corners 1 to 4 in the order of their group codes 10..13, 20..23, 30..33.
    double X[4] = {0.0, 0.0, 0.0, 0.0};
    double Y[4] = {0.0, 0.0, 0.0, 0.0};
    double Z[4] = {0.0, 0.0, 0.0, 0.0};
    // Read and kept; the writer leaves it out.
    double Thickness = 0.0;
};
