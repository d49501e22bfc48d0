#pragma once
// IMAGE, a raster image placed by an insertion point and two pixel vectors, and IMAGEDEF, the
// image file it shows. An IMAGE names its definition by the definition's handle (340).

#include "VDxfArray.h"
#include "VDxfEnti.h"
#include "VDxfRec.h"

class VDxfImageInfo : public VDxfRec {
public:
    VDxfRec* Clone() const override;
    unsigned Read(const char* buf, unsigned len, unsigned pos) override;
    int Write(CFile* file) const override;
    VDxfID GetID() const override { return VDXF_IMAGEDEF; }

    CString FileName;
    int SizeU = 0;
    int SizeV = 0;
    double PixelSizeU = 0.0;
    double PixelSizeV = 0.0;
    int Loaded = 1;
    int Units = 0;
};

class VDxfImage : public VDxfRec, public VDxfPointsXY {
public:
    VDxfRec* Clone() const override;
    unsigned Read(const char* buf, unsigned len, unsigned pos) override;
    int Write(CFile* file) const override;
    VDxfID GetID() const override { return VDXF_IMAGE; }

    // The clipping boundary; PtCnt and every walk go by XArray.
    int PtCnt() const { return static_cast<int>(XArray.size()); }
    int AddX(const double& x) { return VDxfAppend(XArray, x); }
    int AddY(const double& y) { return VDxfAppend(YArray, y); }
    double X(int i) const { return VDxfAt(XArray, i); }
    double Y(int i) const { return VDxfAt(YArray, i); }
    void ClearPt();

    VDxfEnti Enti;
    // [0] insertion point, [1] U-vector, [2] V-vector.
    double CoordX[3] = {0.0, 0.0, 0.0};
    double CoordY[3] = {0.0, 0.0, 0.0};
    double CoordZ[3] = {0.0, 0.0, 0.0};
    int SizeU = 0;
    int SizeV = 0;
    DWORD DefHandle = 0;
    int Display = 1;
    int Clipping = 1;
    int Brightness = 50;
    int Contrast = 50;
    int Fade = 0;
    int ClipType = 1;
};
