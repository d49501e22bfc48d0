#pragma once
// The plane point every element is built from, its arithmetic and its 17-byte record
// (marker byte 1, x, y). Equality is per coordinate under the zero tolerance.

#include <cstddef>

class CFile;
class VMatrix;
class VGMatrix;

struct VPt {
    double x = 0.0;
    double y = 0.0;
    // A polyline holds each of its points in a block of its own: from the slab pools, half a
    // general heap block's size.
    static void* operator new(std::size_t n);
    static void operator delete(void* p, std::size_t n) noexcept;
};

VPt operator*(const VPt& p, const VMatrix& m);
VPt& operator*=(VPt& p, const VMatrix& m);
int operator==(const VPt& a, const VPt& b);
int operator!=(const VPt& a, const VPt& b);

// Component-wise, also for * and /.
VPt operator+(const VPt& a, const VPt& b);
VPt operator-(const VPt& a, const VPt& b);
VPt operator*(const VPt& a, const VPt& b);
VPt operator/(const VPt& a, const VPt& b);
VPt operator+(const VPt& a, const double& d);
VPt operator-(const VPt& a, const double& d);
VPt operator*(const VPt& a, const double& d);
VPt operator/(const VPt& a, const double& d);
VPt& operator+=(VPt& a, const VPt& b);
VPt& operator-=(VPt& a, const VPt& b);
VPt& operator*=(VPt& a, const VPt& b);
VPt& operator/=(VPt& a, const VPt& b);
VPt& operator+=(VPt& a, const double& d);
VPt& operator-=(VPt& a, const double& d);
VPt& operator*=(VPt& a, const double& d);
VPt& operator/=(VPt& a, const double& d);

// A heap copy owned by the caller.
VPt* Clone(const VPt& p);
VPt VPtCopy(int x, int y);
VPt VPtCopy(const double& x, const double& y);
void VReverse(VPt& p);
void VMatrixUP(VPt& p, const VGMatrix& g);
void VMatrixPU(VPt& p, const VGMatrix& g);

int VFileWrite(CFile* f, const VPt& p);
int VFileRead(CFile* f, VPt* p);
