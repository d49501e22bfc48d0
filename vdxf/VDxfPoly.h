#pragma once
// POLYLINE, a container of VERTEX records closed by its own SEQEND, and LWPOLYLINE, which keeps
// its vertices in arrays of its own.

#include "VDxfArray.h"
#include "VDxfEnti.h"
#include "VDxfRec.h"

class VDxfPoly : public VDxfTbl {
public:
    // A copy holds no vertices: contained records are never copied with their container.
    VDxfRec* Clone() const override;
    // Reads the POLYLINE's own pairs; the reader adds the vertices that follow.
    unsigned Read(const char* buf, unsigned len, unsigned pos) override;
    int Write(CFile* file) const override;
    VDxfID GetID() const override { return VDXF_POLYLINE; }

    VDxfEnti Enti;
    double ElevationX = 0.0, ElevationY = 0.0, ElevationZ = 0.0;
    double Thickness = 0.0;
    // The default start and end widths of the segments (40, 41).
    double StartWidth = 0.0, EndWidth = 0.0;
    int Flags = 0;
    int CurveType = 0;
    // Written with the closing SEQEND; set by whoever builds the polyline, never read.
    DWORD SeqEndHandle = 0;
    // The extrusion read (210, 220, 230). The reader turns the vertices of a 2D polyline into
    // world coordinates as it adds them, so it is never written.
    double ExtrusionX = 0.0, ExtrusionY = 0.0, ExtrusionZ = 1.0;
};

class VDxfVertex : public VDxfRec {
public:
    VDxfRec* Clone() const override;
    unsigned Read(const char* buf, unsigned len, unsigned pos) override;
    // Always on layer "0"; the container's handle is written as the owner.
    int Write(CFile* file) const override;
    VDxfID GetID() const override { return VDXF_VERTEX; }

    VDxfEnti Enti;
    double X = 0.0, Y = 0.0, Z = 0.0;
    double Bulge = 0.0;
};

class VDxfLWPoly : public VDxfRec, public VDxfPointsXYF {
public:
    VDxfRec* Clone() const override;
    unsigned Read(const char* buf, unsigned len, unsigned pos) override;
    int Write(CFile* file) const override;
    VDxfID GetID() const override { return VDXF_LWPOLYLINE; }

    int PtCnt() const { return static_cast<int>(XArray.size()); }
    int AddX(const double& x) { return VDxfAppend(XArray, x); }
    int AddY(const double& y) { return VDxfAppend(YArray, y); }
    int SetF(int i, const double& f) { return VDxfSetAt(FArray, i, f); }
    double X(int i) const { return VDxfAt(XArray, i); }
    double Y(int i) const { return VDxfAt(YArray, i); }
    double F(int i) const { return VDxfAt(FArray, i); }
    void ClearPt();

    VDxfEnti Enti;
    int Flags = 0;
    double ConstantWidth = 0.0;
    // The widest of the vertices' own start and end widths (40, 41); not written.
    double VertexWidth = 0.0;
};
