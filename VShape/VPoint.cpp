#include "VPoint.h"

#include "VShapeRecord.h"

int VPoint::operator==(const VPoint& o) const { return pt == o.pt; }
int VPoint::operator!=(const VPoint& o) const { return pt != o.pt; }

VPoint& VPoint::operator=(double v)
{
    pt.x = pt.y = v;
    return *this;
}

VPoint& VPoint::operator=(const VPt& p)
{
    pt = p;
    return *this;
}

VPoint VPoint::operator+(double d) const { return VPoint(pt + d); }
VPoint VPoint::operator+(const VPt& p) const { return VPoint(pt + p); }
VPoint VPoint::operator+(const VPoint& p) const { return VPoint(pt + p.pt); }
VPoint VPoint::operator-(double d) const { return VPoint(pt - d); }
VPoint VPoint::operator-(const VPt& p) const { return VPoint(pt - p); }
VPoint VPoint::operator-(const VPoint& p) const { return VPoint(pt - p.pt); }
VPoint& VPoint::operator+=(double d)
{
    pt += d;
    return *this;
}
VPoint& VPoint::operator+=(const VPt& p)
{
    pt += p;
    return *this;
}
VPoint& VPoint::operator+=(const VPoint& p)
{
    pt += p.pt;
    return *this;
}
VPoint& VPoint::operator-=(double d)
{
    pt -= d;
    return *this;
}
VPoint& VPoint::operator-=(const VPt& p)
{
    pt -= p;
    return *this;
}
VPoint& VPoint::operator-=(const VPoint& p)
{
    pt -= p.pt;
    return *this;
}
VPoint VPoint::operator*(double d) const { return VPoint(pt * d); }
VPoint VPoint::operator/(double d) const { return VPoint(pt / d); }
VPoint& VPoint::operator*=(double d)
{
    pt *= d;
    return *this;
}
VPoint& VPoint::operator/=(double d)
{
    pt /= d;
    return *this;
}
VPoint VPoint::operator*(const VMatrix& m) const { return VPoint(pt * m); }

VPoint& VPoint::operator*=(const VMatrix& m)
{
    Matrix(m);
    return *this;
}

VPoint VPoint::operator~() const { return VPoint(pt.y, pt.x); }

void VPoint::Matrix(const VMatrix& m) { VConvMatrix{m}(pt); }
void VPoint::MatrixUP(const VGMatrix& g) { VConvUP{g}(pt); }
void VPoint::MatrixPU(const VGMatrix& g) { VConvPU{g}(pt); }

template <class F> int VPoint::WriteTo(F* f) const
{
    const BYTE version = 1;
    return VRecPut(f, version) && VFileWrite(f, pt) ? 1 : 0;
}

int VPoint::Write(CFile* f) const { return WriteTo(f); }
int VPoint::WriteSpan(VMemSpanOut* s) const { return WriteTo(s); }

template <class F> int VPoint::ReadFrom(F* f)
{
    BYTE version = 0;
    if (!VRecGet(f, &version) || version != 1) return 0;
    return VFileRead(f, &pt);
}

int VPoint::Read(CFile* f) { return ReadFrom(f); }
int VPoint::ReadSpan(VMemSpan* s) { return ReadFrom(s); }
