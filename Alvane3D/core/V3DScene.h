#pragma once
// The data the view shows and where it sits: the root group of display elements, the data
// bounds, and the centre and scale that map survey coordinates (x north, y east, z height) to GL
// coordinates (GL x = east, GL y = north, GL z = height). Also the reader of the 3D data file
// that the main program hands over.

#include "CString.h"
#include "V3DElm.h"

class V3DProgress;

// The kind code of a keyword of the 3D data file: GS 1, PF 21, PT 22, LL 23, AR 24, CC 25, SS 26,
// PS 27, PP 28, PE 29, GE 99; -1 for anything else (the comparison is exact and case-sensitive).
int GetLineKind(const char* b, const char* e);

struct V3DGLPt {
    float x, y, z;
};

class V3DScene {
public:
    V3DScene();

    // Bounds back to empty, scale 1 (the centre stays), every group deleted.
    void ClearData();
    void AddMinMax(const double& x, const double& y, const double& z);
    // Centre and scale from the bounds for a desktop of width x height pixels, so the north
    // extent fills 80 per cent of its height at the start zoom, or the east extent 80 per cent of
    // its width where that is the narrower fit. Data of no extent keep the scale.
    void FitView(int desktopWidth, int desktopHeight);
    bool IsEmpty() const;

    V3DGLPt ToGL(double x, double y, double z) const;

    // Parses the data file into groups under the root; 1 when read to its end or stopped by the
    // user, 0 when it cannot be opened or has no non-empty line. Messages for point files that
    // could not be taken are collected in Errors().
    int Read3DFile(const CString& path, V3DProgress* progress);
    const CString& Errors() const { return m_Errors; }

    V3DGrp m_Root;
    double m_Min[3];
    double m_Max[3];
    double m_Scale = 1.0;
    double m_Centre[3] = {0, 0, 0};

private:
    void Widen(const XYZColData& list);
    CString m_Errors;
};
