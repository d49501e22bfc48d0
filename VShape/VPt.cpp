#include "VPt.h"

#include "VFileIO.h"
#include "VGMatrix.h"
#include "VGeom.h"

VPt operator*(const VPt& p, const VMatrix& m)
{
    VPt r = p;
    m.ConvXY(&r.x, &r.y);
    return r;
}

VPt& operator*=(VPt& p, const VMatrix& m)
{
    m.ConvXY(&p.x, &p.y);
    return p;
}

int operator==(const VPt& a, const VPt& b) { return VIsZero(a.x - b.x) && VIsZero(a.y - b.y) ? 1 : 0; }
int operator!=(const VPt& a, const VPt& b) { return (a == b) ? 0 : 1; }

VPt operator+(const VPt& a, const VPt& b) { return VPt{a.x + b.x, a.y + b.y}; }
VPt operator-(const VPt& a, const VPt& b) { return VPt{a.x - b.x, a.y - b.y}; }
VPt operator*(const VPt& a, const VPt& b) { return VPt{a.x * b.x, a.y * b.y}; }
VPt operator/(const VPt& a, const VPt& b) { return VPt{a.x / b.x, a.y / b.y}; }
VPt operator+(const VPt& a, const double& d) { return VPt{a.x + d, a.y + d}; }
VPt operator-(const VPt& a, const double& d) { return VPt{a.x - d, a.y - d}; }
VPt operator*(const VPt& a, const double& d) { return VPt{a.x * d, a.y * d}; }
VPt operator/(const VPt& a, const double& d) { return VPt{a.x / d, a.y / d}; }
VPt& operator+=(VPt& a, const VPt& b) { return a = a + b; }
VPt& operator-=(VPt& a, const VPt& b) { return a = a - b; }
VPt& operator*=(VPt& a, const VPt& b) { return a = a * b; }
VPt& operator/=(VPt& a, const VPt& b) { return a = a / b; }
VPt& operator+=(VPt& a, const double& d) { return a = a + d; }
VPt& operator-=(VPt& a, const double& d) { return a = a - d; }
VPt& operator*=(VPt& a, const double& d) { return a = a * d; }
VPt& operator/=(VPt& a, const double& d) { return a = a / d; }

VPt* Clone(const VPt& p) { return new VPt(p); }
VPt VPtCopy(int x, int y) { return VPt{static_cast<double>(x), static_cast<double>(y)}; }
VPt VPtCopy(const double& x, const double& y) { return VPt{x, y}; }

void VReverse(VPt& p)
{
    const double t = p.x;
    p.x = p.y;
    p.y = t;
}

void VMatrixUP(VPt& p, const VGMatrix& g) { g.ConvXYUP(&p.x, &p.y); }
void VMatrixPU(VPt& p, const VGMatrix& g) { g.ConvXYPU(&p.x, &p.y); }

int VFileWrite(CFile* f, const VPt& p)
{
    const BYTE marker = 1;
    return VFileWrite(f, &marker, 1) && VFileWrite(f, &p.x, sizeof p.x) && VFileWrite(f, &p.y, sizeof p.y) ? 1 : 0;
}

int VFileRead(CFile* f, VPt* p)
{
    BYTE marker = 0;
    if (!VFileRead(f, &marker, 1) || marker != 1)
        return 0;
    if (!VFileRead(f, &p->x, sizeof p->x))
        return 0;
    return VFileRead(f, &p->y, sizeof p->y);
}
