#pragma once
// The simplest DXF entities: LINE, ARC, CIRCLE and POINT. Coordinates and angles are kept as the
// file or the caller gives them; angles are degrees.

#include "VDxfEnti.h"
#include "VDxfRec.h"

class VDxfLine : public VDxfRec {
public:
    VDxfRec* Clone() const override;
    unsigned Read(const char* buf, unsigned len, unsigned pos) override;
    int Write(CFile* file) const override;
    VDxfID GetID() const override { return VDXF_LINE; }

    VDxfEnti Enti;
    double StartX = 0.0, StartY = 0.0, StartZ = 0.0;
    double EndX = 0.0, EndY = 0.0, EndZ = 0.0;
};

class VDxfArc : public VDxfRec {
public:
    VDxfRec* Clone() const override;
    unsigned Read(const char* buf, unsigned len, unsigned pos) override;
    int Write(CFile* file) const override;
    VDxfID GetID() const override { return VDXF_ARC; }

    VDxfEnti Enti;
    double X = 0.0, Y = 0.0, Z = 0.0;
    double Radius = 0.0;
    double StartAngle = 0.0;
    double EndAngle = 0.0;
};

class VDxfCircle : public VDxfRec {
public:
    VDxfRec* Clone() const override;
    unsigned Read(const char* buf, unsigned len, unsigned pos) override;
    int Write(CFile* file) const override;
    VDxfID GetID() const override { return VDXF_CIRCLE; }

    VDxfEnti Enti;
    double X = 0.0, Y = 0.0, Z = 0.0;
    double Radius = 0.0;
};

class VDxfPoint : public VDxfRec {
public:
    VDxfRec* Clone() const override;
    unsigned Read(const char* buf, unsigned len, unsigned pos) override;
    int Write(CFile* file) const override;
    VDxfID GetID() const override { return VDXF_POINT; }

    VDxfEnti Enti;
    double X = 0.0, Y = 0.0, Z = 0.0;
    // Read and kept; the writer leaves both out.
    double Thickness = 0.0;
    double Angle = 0.0;
};
