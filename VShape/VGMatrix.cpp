#include "VGMatrix.h"

#include "VFileIO.h"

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
