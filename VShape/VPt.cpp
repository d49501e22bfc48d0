/*
 * Implements the plane point's arithmetic, its mapping through matrices and its fixed-size file
 * record. The binary operators return new points, and the compound forms are built on them.
 * Writing packs a point into a byte block and hands that over in one call; reading fetches the
 * block first and decodes it after.
 */
#include "VPt.h"

#include "VFileIO.h"
#include "VGMatrix.h"
#include "VGeom.h"
#include "VShapeRecord.h"
#include "VSlabPool.h"

#include <cstring>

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

// With a tolerance, equality does not carry over: a may equal b and b equal c while a and c
// differ, so it cannot serve as a key.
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
// d may refer to a coordinate of a itself, because the whole result is built before a is written.
// With a = (2, 3), a *= a.x gives (4, 6); scaling in place would use the new x for y and give 12.
VPt& operator+=(VPt& a, const double& d) { return a = a + d; }
VPt& operator-=(VPt& a, const double& d) { return a = a - d; }
VPt& operator*=(VPt& a, const double& d) { return a = a * d; }
VPt& operator/=(VPt& a, const double& d) { return a = a / d; }

VPt* Clone(const VPt& p) { return new VPt(p); }
VPt VPtCopy(int x, int y) { return VPt{static_cast<double>(x), static_cast<double>(y)}; }
VPt VPtCopy(const double& x, const double& y) { return VPt{x, y}; }

void VReverse(VPt& p)
{
    // Swaps the coordinates, it does not negate them: (2, 5) becomes (5, 2).
    const double t = p.x;
    p.x = p.y;
    p.y = t;
}

void VMatrixUP(VPt& p, const VGMatrix& g) { g.ConvXYUP(&p.x, &p.y); }
void VMatrixPU(VPt& p, const VGMatrix& g) { g.ConvXYPU(&p.x, &p.y); }

// A drawing stores millions of points: each goes as one 17-byte block, not three fields.
void VPtToRecord(const VPt& p, BYTE* out)
{
    out[0] = 1;
    std::memcpy(out + 1, &p.x, 8);
    std::memcpy(out + 9, &p.y, 8);
}

int VPtFromRecord(const BYTE* in, VPt* p)
{
    // The marker is tested before p is touched, so a refused record leaves the point as it was.
    if (in[0] != 1) return 0;
    std::memcpy(&p->x, in + 1, 8);
    std::memcpy(&p->y, in + 9, 8);
    return 1;
}

int VFileWrite(CFile* f, const VPt& p)
{
    BYTE b[VPtRecordSize];
    VPtToRecord(p, b);
    return VFileWrite(f, b, sizeof b);
}

int VFileRead(CFile* f, VPt* p)
{
    BYTE b[VPtRecordSize];
    // The bytes are decoded only after a successful read; otherwise b is uninitialised.
    return VFileRead(f, b, sizeof b) && VPtFromRecord(b, p) ? 1 : 0;
}

// Aside from the records and shapes a drawing's walk reads: a polyline's vertices are read only
// when it is drawn.
void* VPt::operator new(std::size_t n) { return VSlabNewAside(n); }

void VPt::operator delete(void* p, std::size_t n) noexcept { VSlabDelete(p, n); }
