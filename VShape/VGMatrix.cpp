#include "VGMatrix.h"

#include "VFileIO.h"

#include <cstdint>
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
    if (!VMatrix::Read(f)) return 0;
    BYTE marker = 0;
    if (!VFileRead(f, &marker, 1) || marker != 1) return 0;
    return VFileRead(f, &swapXY, sizeof swapXY);
}

void VGMatrix::ConvXYUP(double* x, double* y) const
{
    if (swapXY) std::swap(*x, *y);
    ConvXY(x, y);
}

void VGMatrix::ConvXYPU(double* x, double* y) const
{
    ConvXY(x, y);
    if (swapXY) std::swap(*x, *y);
}

namespace {

struct SameScaleMemo {
    const std::type_info* type = nullptr;
    std::uint64_t f[6] = {};
    int same = -1;
};

// The program links this library at start, so the memo sits in the static thread block and is
// reached without a call into the loader on every ask.
#if defined(__GNUC__) && !defined(_WIN32)
__attribute__((tls_model("initial-exec")))
#endif
thread_local SameScaleMemo g_sameScale;

std::uint64_t Bits(const double& d)
{
    std::uint64_t u;
    std::memcpy(&u, &d, sizeof u);
    return u;
}

} // namespace

int VGMatrixIsSameXYScale(const VMatrix& m)
{
    SameScaleMemo& last = g_sameScale;
    const std::uint64_t f[6] = {Bits(m.m11), Bits(m.m12), Bits(m.m21), Bits(m.m22), Bits(m.dx), Bits(m.dy)};
    const std::type_info* type = &typeid(m);
    // The kind remembered passed the test below, so the same type_info object needs no second look.
    if (type == last.type && ((f[0] ^ last.f[0]) | (f[1] ^ last.f[1]) | (f[2] ^ last.f[2]) | (f[3] ^ last.f[3]) |
                              (f[4] ^ last.f[4]) | (f[5] ^ last.f[5])) == 0)
        return last.same;
    // Neither plain kind overrides the virtual conversions, so the coefficients decide the answer.
    if (*type != typeid(VMatrix) && *type != typeid(VGMatrix)) return VMatrixIsSameXYScale(m);
    std::memcpy(last.f, f, sizeof f);
    last.same = VMatrixIsSameXYScale(m);
    last.type = type;
    return last.same;
}
