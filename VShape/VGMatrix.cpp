#include "VGMatrix.h"

#include "VFileIO.h"

#include <cstring>
#include <typeinfo>
#include <utility>

VGMatrix& VGMatrix::operator*=(const VGMatrix& g)
{
    VMatrix::operator*=(g);
    return *this;
}

VGMatrix VGMatrix::operator*(const VGMatrix& g) const
{
    VGMatrix r(*this);
    r *= g;
    return r;
}

VGMatrix VGMatrix::operator~() const
{
    VGMatrix r;
    static_cast<VMatrix&>(r) = VMatrix::operator~();
    r.swapXY = swapXY;
    return r;
}

int VGMatrix::Write(CFile* f) const
{
    const BYTE marker = 1;
    return VMatrix::Write(f) && VFileWrite(f, &marker, 1) && VFileWrite(f, &swapXY, sizeof swapXY) ? 1 : 0;
}

int VGMatrix::Read(CFile* f)
{
    if (!VMatrix::Read(f))
        return 0;
    BYTE marker = 0;
    if (!VFileRead(f, &marker, 1) || marker != 1)
        return 0;
    return VFileRead(f, &swapXY, sizeof swapXY);
}

void VGMatrix::ConvXYUP(double* x, double* y) const
{
    if (swapXY)
        std::swap(*x, *y);
    ConvXY(x, y);
}

void VGMatrix::ConvXYPU(double* x, double* y) const
{
    ConvXY(x, y);
    if (swapXY)
        std::swap(*x, *y);
}

int VGMatrixIsSameXYScale(const VMatrix& m)
{
    // Neither plain kind overrides the virtual conversions, so the coefficients decide the answer.
    if (typeid(m) != typeid(VMatrix) && typeid(m) != typeid(VGMatrix)) return VMatrixIsSameXYScale(m);
    struct Last {
        double f[6];
        int same = -1;
    };
    thread_local Last last;
    const double f[6] = {m.m11, m.m12, m.m21, m.m22, m.dx, m.dy};
    if (last.same < 0 || std::memcmp(f, last.f, sizeof f) != 0) {
        std::memcpy(last.f, f, sizeof f);
        last.same = VMatrixIsSameXYScale(m);
    }
    return last.same;
}
