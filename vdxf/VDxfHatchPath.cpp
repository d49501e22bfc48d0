#include "VDxfHatchPath.h"

#include "VDxfPair.h"

VDxfRec* VDxfHPoly::Clone() const { return VDxfCloneOf(*this); }

void VDxfHPoly::ClearPt()
{
    VDxfRelease(XArray);
    VDxfRelease(YArray);
    VDxfRelease(FArray);
}

int VDxfHPoly::Write(CFile* file) const
{
    VDxfWriteInt(file, 72, HasBulge);
    VDxfWriteInt(file, 73, Closed);
    VDxfWriteInt(file, 93, PtCnt());
    for (int i = 0; i < PtCnt(); ++i) {
        VDxfWriteReal(file, 10, X(i));
        VDxfWriteReal(file, 20, Y(i));
        VDxfWriteReal(file, 42, F(i));
    }
    return 1;
}

VDxfRec* VDxfHLine::Clone() const { return VDxfCloneOf(*this); }

int VDxfHLine::Write(CFile* file) const
{
    VDxfWritePair(file, 72, "1");
    VDxfWriteReal(file, 10, StartX);
    VDxfWriteReal(file, 20, StartY);
    VDxfWriteReal(file, 11, EndX);
    VDxfWriteReal(file, 21, EndY);
    return 1;
}

VDxfRec* VDxfHArc::Clone() const { return VDxfCloneOf(*this); }

int VDxfHArc::Write(CFile* file) const
{
    VDxfWritePair(file, 72, "2");
    VDxfWriteReal(file, 10, X);
    VDxfWriteReal(file, 20, Y);
    VDxfWriteReal(file, 40, Radius);
    VDxfWriteReal(file, 50, StartAngle);
    VDxfWriteReal(file, 51, EndAngle);
    VDxfWriteInt(file, 73, CounterClockwise);
    return 1;
}

VDxfRec* VDxfHEllipse::Clone() const { return VDxfCloneOf(*this); }

int VDxfHEllipse::Write(CFile* file) const
{
    VDxfWritePair(file, 72, "3");
    VDxfWriteReal(file, 10, X);
    VDxfWriteReal(file, 20, Y);
    VDxfWriteReal(file, 11, MajorX);
    VDxfWriteReal(file, 21, MajorY);
    VDxfWriteReal(file, 40, Ratio);
    VDxfWriteReal(file, 50, StartAngle);
    VDxfWriteReal(file, 51, EndAngle);
    VDxfWriteInt(file, 73, CounterClockwise);
    return 1;
}

VDxfRec* VDxfHSpline::Clone() const { return VDxfCloneOf(*this); }

void VDxfHSpline::ClearPt()
{
    VDxfRelease(XArray);
    VDxfRelease(YArray);
}

int VDxfHSpline::Write(CFile* file) const
{
    VDxfWritePair(file, 72, "4");
    VDxfWriteInt(file, 94, Degree);
    VDxfWriteInt(file, 73, Rational);
    VDxfWriteInt(file, 74, Periodic);
    VDxfWriteInt(file, 95, NotCnt());
    VDxfWriteInt(file, 96, PtCnt());
    for (int i = 0; i < NotCnt(); ++i) VDxfWriteReal(file, 40, Not(i));
    for (int i = 0; i < PtCnt(); ++i) {
        VDxfWriteReal(file, 10, X(i));
        VDxfWriteReal(file, 20, Y(i));
    }
    return 1;
}

VDxfRec* VDxfHPtrn::Clone() const { return VDxfCloneOf(*this); }

int VDxfHPtrn::Write(CFile* file) const
{
    VDxfWriteReal(file, 53, Angle);
    VDxfWriteReal(file, 43, BaseX);
    VDxfWriteReal(file, 44, BaseY);
    VDxfWriteReal(file, 45, OffsetX);
    VDxfWriteReal(file, 46, OffsetY);
    VDxfWriteInt(file, 79, DCnt());
    for (int i = 0; i < DCnt(); ++i) VDxfWriteReal(file, 49, D(i));
    return 1;
}

int VDxfEdgePathNo(const VDxfRec* rec)
{
    if (!rec) return -1;
    switch (rec->GetID()) {
    case VDXF_HLINE: return static_cast<const VDxfHLine*>(rec)->PathNo;
    case VDXF_HARC: return static_cast<const VDxfHArc*>(rec)->PathNo;
    case VDXF_HELLIPSE: return static_cast<const VDxfHEllipse*>(rec)->PathNo;
    case VDXF_HSPLINE: return static_cast<const VDxfHSpline*>(rec)->PathNo;
    default: return -1;
    }
}
