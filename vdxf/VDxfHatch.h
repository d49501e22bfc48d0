#pragma once
// HATCH: an area filled solid or with a line pattern, bounded by polyline paths and edge paths.
// The hatch's reader opens its parts as their pairs come; the part open takes the codes it has.

#include "VDxfEnti.h"
#include "VDxfHatchPath.h"
#include "VDxfRec.h"

class VDxfHatch : public VDxfRec {
public:
    VDxfHatch();
    // Copies hold no boundary records or pattern lines of their source, as the lists' own
    // copies hold none.
    VDxfHatch(const VDxfHatch& src) = default;
    VDxfHatch& operator=(const VDxfHatch& src) = default;
    ~VDxfHatch() override;

    VDxfRec* Clone() const override;
    unsigned Read(const char* buf, unsigned len, unsigned pos) override;
    // Every boundary path is written with its own header: polyline paths first, then each run
    // of edges that share a PathNo.
    int Write(CFile* file) const override;
    VDxfID GetID() const override { return VDXF_HATCH; }

    VDxfEnti Enti;
    double ElevationX = 0.0;
    double ExtrusionX = 0.0;
    double ElevationY = 0.0;
    double ExtrusionY = 0.0;
    double ElevationZ = 0.0;
    double ExtrusionZ = 1.0;
    CString PatternName;
    int SolidFill = 0;
    int Associative = 0;
    int HatchStyle = 0;
    int PatternType = 1;
    double PatternAngle = 0.0;
    double PatternScale = 1.0;
    int DoublePattern = 0;
    VDxfTbl PolyPaths;
    VDxfTbl Edges;
    VDxfTbl PatternDefs;

private:
    void MirrorToWorld();
};
