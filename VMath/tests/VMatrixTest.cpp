/*
 * Fixes how the matrix composes, inverts, measures and streams itself, judged largely by where
 * points land. Map sends a copy of a point through ConvXY, the virtual conversion that scale and
 * angle must also follow, as the subclass at the end shows. The stream tests compare the bytes of
 * an in-memory file, read them back, and then damage them.
 */
#include "VMatrix.h"
#include "VGeom.h"

#include "CMemFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {
const double kPi = 3.141592653589793;

void Map(const VMatrix& m, double x, double y, double* ox, double* oy)
{
    *ox = x;
    *oy = y;
    m.ConvXY(ox, oy);
}

// Adds the value's bytes in the host's own order, so the expected stream matches its little-endian
// tag on a little-endian machine.
template <typename T> void Append(std::vector<BYTE>& v, T value)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(&value);
    v.insert(v.end(), p, p + sizeof value);
}
} // namespace

// Steps apply after what the matrix holds.
TEST(VMatrix, StepsApplyInOrder)
{
    double x, y;
    VMatrix a;
    // The origin moves to (10, 0) and is then turned to (0, 10). In the other order the turn
    // leaves the origin alone and the move ends at (10, 0).
    a.Move(10, 0);
    a.Turn(kPi / 2);
    Map(a, 0, 0, &x, &y);
    EXPECT_NEAR(x, 0, 1e-12);
    EXPECT_NEAR(y, 10, 1e-12);
    VMatrix b;
    b.Turn(kPi / 2);
    b.Move(10, 0);
    Map(b, 0, 0, &x, &y);
    EXPECT_NEAR(x, 10, 1e-12);
    EXPECT_NEAR(y, 0, 1e-12);

    VMatrix mx;
    mx.MirrorX(5);
    // Mirroring about x = 5 gives 2 * 5 - 7 = 3.
    Map(mx, 7, 3, &x, &y);
    EXPECT_EQ(x, 3.0);
    EXPECT_EQ(y, 3.0);
    VMatrix my;
    my.MirrorY(5);
    Map(my, 7, 3, &x, &y);
    EXPECT_EQ(x, 7.0);
    EXPECT_EQ(y, 7.0);

    VMatrix s;
    s.Scale(2, 3);
    EXPECT_DOUBLE_EQ(s.GetScaleX(), 2.0);
    EXPECT_DOUBLE_EQ(s.GetScaleY(), 3.0);
    EXPECT_EQ(VMatrixIsSameXYScale(s), 0);
    EXPECT_DOUBLE_EQ(s.ConvDist(5), 10.0);
    EXPECT_DOUBLE_EQ(s.ConvDistX(5), 10.0);
    EXPECT_DOUBLE_EQ(s.ConvDistY(5), 15.0);
    VMatrix u;
    u.Scale(4);
    EXPECT_EQ(VMatrixIsSameXYScale(u), 1);
}

TEST(VMatrix, Angle)
{
    VMatrix id;
    EXPECT_EQ(id.GetAngle(), 0.0);
    VMatrix t;
    t.Turn(kPi / 2);
    EXPECT_NEAR(t.GetAngle(), kPi / 2, 1e-12);
    VMatrix t2;
    t2.Turn(-kPi / 2);
    EXPECT_NEAR(t2.GetAngle(), 3 * kPi / 2, 1e-12);
    VMatrix m;
    m.MirrorY(0);
    // A mirrored matrix reports its angle as a negative number. An angle of 0 could not carry that
    // sign, so it becomes -2pi.
    EXPECT_NEAR(m.GetAngle(), -2 * kPi, 1e-12);
    EXPECT_NEAR(t.ConvAngle(0.25), kPi / 2 + 0.25, 1e-12);
}

TEST(VMatrix, CompositionAndInverse)
{
    VMatrix a;
    a.Turn(0.7);
    a.Scale(2.5, -1.5);
    a.Move(3, -4);
    VMatrix b;
    b.Move(1, 2);
    b.Turn(-0.3);
    // In a product the left matrix acts first, so a * b must equal converting by a and then by b.
    const VMatrix ab = a * b;
    double x1, y1, x2, y2;
    Map(a, 1.25, -7.5, &x1, &y1);
    b.ConvXY(&x1, &y1);
    Map(ab, 1.25, -7.5, &x2, &y2);
    EXPECT_NEAR(x1, x2, 1e-12);
    EXPECT_NEAR(y1, y2, 1e-12);

    const VMatrix inv = ~a;
    Map(a, 1.25, -7.5, &x1, &y1);
    inv.ConvXY(&x1, &y1);
    EXPECT_NEAR(x1, 1.25, 1e-12);
    EXPECT_NEAR(y1, -7.5, 1e-12);

    VMatrix mv;
    mv.Move(10, 20);
    const VMatrix mi = ~mv;
    EXPECT_EQ(mi.m11, 1.0);
    EXPECT_EQ(mi.m22, 1.0);
    EXPECT_EQ(mi.dx, -10.0);
    EXPECT_EQ(mi.dy, -20.0);

    // A singular matrix inverts to itself.
    const VMatrix sing(0, 0, 0, 0, 5, 6);
    const VMatrix si = ~sing;
    EXPECT_EQ(si.m11, 0.0);
    EXPECT_EQ(si.dx, 5.0);
    EXPECT_EQ(si.dy, 6.0);

    // A pivot in the second row needs the row exchange.
    const VMatrix swapper(0, 2, 3, 0, 1, 1);
    const VMatrix sw = ~swapper;
    Map(swapper, 4, 5, &x1, &y1);
    sw.ConvXY(&x1, &y1);
    EXPECT_NEAR(x1, 4, 1e-12);
    EXPECT_NEAR(y1, 5, 1e-12);
}

// The stream is the tag 1000 and six doubles, 52 bytes.
TEST(VMatrix, StreamBytes)
{
    const VMatrix m(1.5, -2, 0.25, 4, 100, -200);
    CMemFile f;
    ASSERT_EQ(m.Write(&f), 1);
    std::vector<BYTE> want = {0xE8, 0x03, 0x00, 0x00};
    for (double d : {1.5, -2.0, 0.25, 4.0, 100.0, -200.0}) Append(want, d);
    EXPECT_EQ(f.Bytes(), want);

    f.SeekToBegin();
    VMatrix r;
    ASSERT_EQ(r.Read(&f), 1);
    EXPECT_EQ(r.m11, 1.5);
    EXPECT_EQ(r.m12, -2.0);
    EXPECT_EQ(r.m21, 0.25);
    EXPECT_EQ(r.m22, 4.0);
    EXPECT_EQ(r.dx, 100.0);
    EXPECT_EQ(r.dy, -200.0);
}

// A wrong tag or a cut-off stream reads as 0 and leaves the matrix as it was.
TEST(VMatrix, DamagedStreamRefused)
{
    const VMatrix m(1.5, -2, 0.25, 4, 100, -200);
    CMemFile f;
    ASSERT_EQ(m.Write(&f), 1);
    std::vector<BYTE> bytes = f.Bytes();

    std::vector<BYTE> wrongTag = bytes;
    wrongTag[0] = 0xE9;
    // The cut falls inside the last double, after five whole ones. The matrix must still be the
    // identity, so no member may be set before the stream has been read to its end.
    std::vector<BYTE> cut(bytes.begin(), bytes.end() - 3);
    for (const auto& b : {wrongTag, cut, std::vector<BYTE>{}}) {
        CMemFile in(b.data(), static_cast<UINT>(b.size()));
        VMatrix r;
        EXPECT_EQ(r.Read(&in), 0);
        EXPECT_EQ(r.m11, 1.0);
        EXPECT_EQ(r.m12, 0.0);
        EXPECT_EQ(r.dx, 0.0);
        EXPECT_EQ(r.dy, 0.0);
    }
}

namespace {
// A point conversion that swaps x and y first, as the user-to-paper matrix does.
class SwapMatrix : public VMatrix {
public:
    void ConvXY(double* x, double* y) const override
    {
        const double t = *x;
        *x = *y;
        *y = t;
        // The qualified name reaches the base conversion directly; an unqualified call would come
        // back here without end.
        VMatrix::ConvXY(x, y);
    }
};
} // namespace

// Derived measures follow an overridden point conversion.
TEST(VMatrix, MeasuresGoThroughConvXY)
{
    SwapMatrix s;
    s.Scale(2, 3);
    EXPECT_DOUBLE_EQ(s.GetScaleX(), 3.0);
    EXPECT_DOUBLE_EQ(s.GetScaleY(), 2.0);
    // Swapping the axes mirrors.
    EXPECT_LT(s.GetAngle(), 0.0);
}
