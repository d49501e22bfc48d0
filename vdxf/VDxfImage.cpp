#include "VDxfImage.h"

#include "VDxfPair.h"

#include <algorithm>

VDxfImageInfo::VDxfImageInfo(const VDxfImageInfo& src) : VDxfRec() { *this = src; }

VDxfImageInfo& VDxfImageInfo::operator=(const VDxfImageInfo& src)
{
    Handle = src.Handle;
    FileName = src.FileName;
    SizeU = src.SizeU;
    SizeV = src.SizeV;
    PixelSizeU = src.PixelSizeU;
    PixelSizeV = src.PixelSizeV;
    Loaded = src.Loaded;
    Units = src.Units;
    return *this;
}

VDxfRec* VDxfImageInfo::Clone() const { return VDxfCloneOf(*this); }

unsigned VDxfImageInfo::Read(const char* buf, unsigned len, unsigned pos)
{
    VDxfPairReader r(buf, len, pos);
    while (r.Next()) {
        switch (r.Code()) {
        case 5: r.Handle(Handle); break;
        case 1: FileName = r.Text(); break;
        case 10: SizeU = r.Int(); break;
        case 20: SizeV = r.Int(); break;
        case 11: PixelSizeU = r.Real(); break;
        case 21: PixelSizeV = r.Real(); break;
        case 280: Loaded = r.Int(); break;
        case 281: Units = r.Int(); break;
        default: break;
        }
    }
    return r.Pos();
}

int VDxfImageInfo::Write(CFile* file) const
{
    VDxfWriteEntityHead(file, "IMAGEDEF", Handle);
    VDxfWritePair(file, 100, "AcDbImageDef");
    VDxfWritePair(file, 90, "0");
    VDxfWritePair(file, 1, FileName);
    VDxfWriteInt(file, 10, SizeU);
    VDxfWriteInt(file, 20, SizeV);
    VDxfWriteReal(file, 11, PixelSizeU);
    VDxfWriteReal(file, 21, PixelSizeV);
    VDxfWriteInt(file, 280, Loaded);
    VDxfWriteInt(file, 281, Units);
    return 1;
}

VDxfImage::VDxfImage(const VDxfImage& src) : VDxfRec() { *this = src; }

VDxfImage& VDxfImage::operator=(const VDxfImage& src)
{
    if (this == &src) return *this;
    Handle = src.Handle;
    Enti = src.Enti;
    std::copy(src.CoordX, src.CoordX + 3, CoordX);
    std::copy(src.CoordY, src.CoordY + 3, CoordY);
    std::copy(src.CoordZ, src.CoordZ + 3, CoordZ);
    SizeU = src.SizeU;
    SizeV = src.SizeV;
    DefHandle = src.DefHandle;
    Display = src.Display;
    Clipping = src.Clipping;
    Brightness = src.Brightness;
    Contrast = src.Contrast;
    Fade = src.Fade;
    ClipType = src.ClipType;
    ClearPt();
    for (int i = 0; i < src.PtCnt(); ++i) {
        AddX(src.X(i));
        AddY(src.Y(i));
    }
    return *this;
}

VDxfRec* VDxfImage::Clone() const { return VDxfCloneOf(*this); }

void VDxfImage::ClearPt()
{
    VDxfRelease(XArray);
    VDxfRelease(YArray);
}

unsigned VDxfImage::Read(const char* buf, unsigned len, unsigned pos)
{
    VDxfPairReader r(buf, len, pos);
    while (r.Next()) {
        const int c = r.Code();
        if (c >= 10 && c <= 12) {
            CoordX[c - 10] = r.Real();
        } else if (c >= 20 && c <= 22) {
            CoordY[c - 20] = r.Real();
        } else if (c >= 30 && c <= 32) {
            CoordZ[c - 30] = r.Real();
        } else {
            switch (c) {
            case 5: r.Handle(Handle); break;
            case 13: SizeU = r.Int(); break;
            case 23: SizeV = r.Int(); break;
            case 340: r.Handle(DefHandle); break;
            case 70: Display = r.Int(); break;
            case 280: Clipping = r.Int(); break;
            case 281: Brightness = r.Int(); break;
            case 282: Contrast = r.Int(); break;
            case 283: Fade = r.Int(); break;
            case 71: ClipType = r.Int(); break;
            case 14: AddX(r.Real()); break;
            // DXF gives the boundary's Y under 24; files of our older writer used 15.
            case 24:
            case 15: AddY(r.Real()); break;
            default: VDxfEntiRead(c, Enti, r.Value()); break;
            }
        }
    }
    return r.Pos();
}

int VDxfImage::Write(CFile* file) const
{
    VDxfWriteEntityHead(file, *this, "IMAGE", Enti.PaperSpace);
    VDxfWritePair(file, 100, "AcDbImage");
    VDxfEntiWrite(file, Enti);
    VDxfWritePair(file, 90, "0");
    for (int k = 0; k < 3; ++k) {
        VDxfWriteReal(file, 10 + k, CoordX[k]);
        VDxfWriteReal(file, 20 + k, CoordY[k]);
        VDxfWriteReal(file, 30 + k, CoordZ[k]);
    }
    VDxfWriteInt(file, 13, SizeU);
    VDxfWriteInt(file, 23, SizeV);
    VDxfWriteHandle(file, 340, DefHandle);
    VDxfWriteInt(file, 70, Display);
    VDxfWriteInt(file, 280, Clipping);
    VDxfWriteInt(file, 281, Brightness);
    VDxfWriteInt(file, 282, Contrast);
    VDxfWriteInt(file, 283, Fade);
    VDxfWriteInt(file, 71, ClipType);
    VDxfWriteInt(file, 91, PtCnt());
    for (int i = 0; i < PtCnt(); ++i) {
        VDxfWriteReal(file, 14, X(i));
        VDxfWriteReal(file, 24, Y(i));
    }
    return 1;
}
