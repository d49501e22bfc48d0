#include "VShapeTestUtil.h"

#include "VGBuff.h"
#include "VGMatrix.h"
#include "VLine.h"
#include "VOwnedBuff.h"
#include "VPoint.h"
#include "VPoly.h"
#include "VPt.h"
#include "VPtBuff.h"
#include "VRect.h"
#include "VSlabPool.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

TEST(VPt, EqualityUnderTheZeroTolerance)
{
    const VPt a{1, 2};
    EXPECT_EQ(a == (VPt{1 + 5e-7, 2}), 1);
    EXPECT_EQ(a != (VPt{1 + 5e-7, 2}), 0);
    EXPECT_EQ(a == (VPt{1 + 2e-6, 2}), 0);
    EXPECT_EQ(a != (VPt{1 + 2e-6, 2}), 1);
}

TEST(VPt, ArithmeticIsComponentWise)
{
    const VPt a{6, 8}, b{2, 4};
    const VPt m = a * b, d = a / b;
    EXPECT_EQ(m.x, 12.0);
    EXPECT_EQ(m.y, 32.0);
    EXPECT_EQ(d.x, 3.0);
    EXPECT_EQ(d.y, 2.0);
    VPt c = a;
    c -= 1.0;
    EXPECT_EQ(c.x, 5.0);
    EXPECT_EQ(c.y, 7.0);
    const VPt i = VPtCopy(3, -4);
    EXPECT_EQ(i.x, 3.0);
    EXPECT_EQ(i.y, -4.0);
    VPt r{3, -4};
    VReverse(r);
    EXPECT_EQ(r.x, -4.0);
    EXPECT_EQ(r.y, 3.0);
    std::unique_ptr<VPt> cl(Clone(a));
    EXPECT_EQ(*cl == a, 1);
}

// (1.5, -2) is 01, then the two doubles.
TEST(VPt, RecordBytes)
{
    CMemFile f;
    ASSERT_EQ(VFileWrite(&f, VPt{1.5, -2}), 1);
    const std::vector<BYTE> want = {0x01, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0xC0};
    EXPECT_EQ(f.Bytes(), want);
    f.SeekToBegin();
    VPt p;
    ASSERT_EQ(VFileRead(&f, &p), 1);
    EXPECT_EQ(p.x, 1.5);
    EXPECT_EQ(p.y, -2.0);

    std::vector<BYTE> bad = want;
    bad[0] = 2;
    CMemFile g = VTestFileOf(bad);
    VPt q{7, 7};
    EXPECT_EQ(VFileRead(&g, &q), 0);
    EXPECT_EQ(q.x, 7.0);
    EXPECT_EQ(q.y, 7.0);
}

// A polyline's points are blocks of their own from the slabs, 16 bytes each, one after the other
// as they are added, where the general heap took a 32-byte chunk for each.
TEST(VPt, PolylinePointsComeFromTheSlabs)
{
    VPoly poly;
    for (int i = 0; i < 20000; ++i) poly.AddPt(VPt{1.0 * i, 2.0 * i});
    if (VSlabHeldBytes() == 0) GTEST_SKIP() << "every block is its own allocation under the address sanitizer";
    int next = 0;
    for (int i = 1; i < poly.GetPtNum(); ++i) {
        const auto* at = reinterpret_cast<const char*>(poly.PtBuff()->Get(i));
        if (at == reinterpret_cast<const char*>(poly.PtBuff()->Get(i - 1)) + sizeof(VPt)) ++next;
    }
    EXPECT_GT(next, 19000);
    EXPECT_EQ(poly.PtBuff()->Get(19999)->y, 39998.0);
}

TEST(VPtBuff, GrowsInFixedSteps)
{
    VPtBuff b;
    EXPECT_EQ(b.GetCapacity(), 0);
    b.Add(new VPt{0, 0});
    EXPECT_EQ(b.GetCapacity(), 50);
    for (int i = 1; i < 50; ++i) b.Add(new VPt{double(i), 0});
    EXPECT_EQ(b.GetCapacity(), 50);
    b.Add(new VPt{50, 0});
    EXPECT_EQ(b.GetCapacity(), 100);
    b.Clear(1);
    EXPECT_EQ(b.GetCapacity(), 100);
    EXPECT_EQ(b.GetNum(), 0);

    VGBuff g;
    g.Add(new VPoint(1, 1));
    EXPECT_EQ(g.GetCapacity(), 20);
    for (int i = 1; i <= 20; ++i) g.Add(new VPoint(i, 1));
    EXPECT_EQ(g.GetCapacity(), 40);
}

namespace {

// Cells' storage that counts what it hands out: how much of it an array's growth took.
struct CountedCells {
    static inline std::size_t made = 0, cells = 0;
    using value_type = int*;
    CountedCells() = default;
    int** allocate(std::size_t n)
    {
        ++made;
        cells += n;
        return std::allocator<int*>().allocate(n);
    }
    void deallocate(int** p, std::size_t n) { std::allocator<int*>().deallocate(p, n); }
    bool operator==(const CountedCells&) const { return true; }
    bool operator!=(const CountedCells&) const { return false; }
};

struct CountedArray : VOwnedBuff<int, 50, CountedCells, 8> {
    ~CountedArray() override { Clear(1); }
    void Drop(int* p) override { delete p; }
    using VOwnedBuff::Reserve;
};

} // namespace

// The step callers see stays fixed, the storage under it grows geometrically: a million entries
// added one at a time, or reserved and then added, take a few dozen allocations of some two
// million cells in all, not 20,000 of them copying 10^10 (the freeze of a long curve's import).
TEST(VPtBuff, StorageGrowsGeometricallyUnderTheFixedStep)
{
    for (const bool reserved : {false, true}) {
        CountedCells::made = CountedCells::cells = 0;
        CountedArray a;
        constexpr int kN = 1000000;
        if (reserved) a.Reserve(kN / 2);
        for (int i = 0; i < kN; ++i) a.Add(new int(i));
        EXPECT_EQ(a.GetCapacity(), kN);
        EXPECT_LE(CountedCells::made, 40u) << reserved;
        EXPECT_LE(CountedCells::cells, std::size_t(4) * kN) << reserved;
        for (int i : {0, 7, 8, 9, 50, 51, 12345, kN - 1}) EXPECT_EQ(*a.Get(i), i);
    }
}

// The first cells live in the array and move out at the ninth: every edit across that edge, and a
// block appended while they are inline, keep the entries where a plain list of them has them.
TEST(VPtBuff, EditsAcrossTheInlineCellsKeepEveryEntry)
{
    std::mt19937 rng(144);
    for (int round = 0; round < 200; ++round) {
        VPtBuff b;
        std::vector<const VPt*> model;
        for (int step = 0; step < 40; ++step) {
            const int n = static_cast<int>(model.size());
            const int op = static_cast<int>(rng() % 5),
                      at = n > 0 ? static_cast<int>(rng() % static_cast<unsigned>(n)) : 0;
            if (op == 0 || n < 2) {
                auto* p = new VPt{double(step), double(round)};
                b.Add(p);
                model.push_back(p);
            } else if (op == 1) {
                auto* p = new VPt{double(-step), double(round)};
                b.Ins(at, p);
                model.insert(model.begin() + at, p);
            } else if (op == 2 && n > 6) {
                b.Del(at, 1);
                model.erase(model.begin() + at);
            } else if (op == 3) {
                auto* p = new VPt{double(step), double(-round)};
                b.Set(at, p, 1);
                model[static_cast<size_t>(at)] = p;
            } else {
                const VPt pts[3] = {{1, 1}, {2, 2}, {3, 3}};
                b.AddBlock(pts, 3);
                for (int k = 0; k < 3; ++k) model.push_back(b.Get(b.GetNum() - 3 + k));
            }
            ASSERT_EQ(b.GetNum(), static_cast<int>(model.size()));
            for (int i = 0; i < b.GetNum(); ++i)
                ASSERT_EQ(b.Get(i), model[static_cast<size_t>(i)]) << round << " " << i;
            ASSERT_EQ(b.Get(b.GetNum()), nullptr);
            ASSERT_GE(b.GetCapacity(), b.GetNum());
        }
    }
}

// Inserting, replacing and removing move pointers; ownership goes back only when asked.
TEST(VPtBuff, InsSetDel)
{
    VPtBuff b;
    VPt* a = new VPt{1, 0};
    VPt* c = new VPt{2, 0};
    b.Add(a);
    b.Add(c);
    VPt* p = new VPt{9, 9};
    EXPECT_EQ(b.Ins(0, p), 0);
    EXPECT_EQ(b.Get(0), p);
    EXPECT_EQ(b.Get(1), a);
    VPt* q = new VPt{8, 8};
    EXPECT_EQ(b.Ins(-1, q), 3);
    VPt* r = new VPt{7, 7};
    EXPECT_EQ(b.Ins(4, r), 4);
    EXPECT_EQ(b.GetNum(), 5);
    EXPECT_EQ(b.Get(5), nullptr);
    EXPECT_EQ(b.Get(-1), nullptr);

    VPt stray{0, 0};
    EXPECT_EQ(b.Set(5, &stray, 1), 0);
    ASSERT_EQ(b.Del(0, 0), 1);
    delete p; // handed back by Del(0, 0)
    EXPECT_EQ(b.Get(0), a);
    EXPECT_EQ(b.GetNum(), 4);
    EXPECT_EQ(b.Del(4, 1), 0);
}

// Points appended in one block take every edit of their polyline beside points of their own:
// deleted, inserted before, replaced, turned round, copied, divided at an arc and cleared.
TEST(VPtBuff, BlockPointsTakeEveryEdit)
{
    const VPt pts[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}};
    VPoly poly;
    poly.AddPt(VPt{-1, -1});
    poly.ptBuff()->AddBlock(pts, 5);
    poly.ptBuff()->AddBlock(pts, 2);
    ASSERT_EQ(poly.GetPtNum(), 8);
    EXPECT_EQ(poly.PtBuff()->Get(2), poly.PtBuff()->Get(1) + 1);
    EXPECT_EQ(poly.PtBuff()->GetCapacity(), 50);
    poly.DelPt(2);
    poly.InsPt(1, VPt{9, 9});
    poly.SetPt(3, VPt{7, 7});
    poly.ptBuff()->Set(4, new VPt{6, 6}, 1);
    poly.Turn();
    const std::vector<VPt> turned = {{1, 0}, {0, 0}, {4, 2}, {6, 6}, {7, 7}, {0, 0}, {9, 9}, {-1, -1}};
    auto expect = [](const VPoly& p, const std::vector<VPt>& want, const char* what) {
        ASSERT_EQ(p.GetPtNum(), int(want.size())) << what;
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(p.Pt(int(i))->x, want[i].x) << what << " point " << i;
            EXPECT_EQ(p.Pt(int(i))->y, want[i].y) << what << " point " << i;
        }
    };
    expect(poly, turned, "turned");
    const VPoly copy(poly);
    VPoly assigned;
    assigned.ptBuff()->AddBlock(pts, 3);
    assigned = poly;
    expect(assigned, turned, "assigned over a block");
    // Dividing an arc puts the new points between the block's ones.
    poly.SetHalf(0, VPt{0.5, 0.5});
    poly.ArcToLine(0.1);
    EXPECT_GT(poly.GetPtNum(), 8);
    EXPECT_EQ(poly.Pt(0)->x, 1.0);
    EXPECT_EQ(poly.Pt(poly.GetPtNum() - 1)->y, -1.0);
    poly.Clear();
    EXPECT_EQ(poly.GetPtNum(), 0);
    expect(copy, turned, "copy");
    VPtBuff empty;
    empty.AddBlock(pts, 0);
    empty.AddBlock(nullptr, 3);
    EXPECT_EQ(empty.GetNum(), 0);
}

TEST(VPtBuff, Rects)
{
    VPtBuff b;
    VRect r(5, 5, 5, 5);
    EXPECT_EQ(b.GetRect(&r), 0);
    EXPECT_EQ(r.x1, 5.0);
    const VRect z = b.GetRect();
    EXPECT_EQ(z.x1, 0.0);
    EXPECT_EQ(z.y2, 0.0);
    b.Add(new VPt{3, 1});
    b.Add(new VPt{-1, 4});
    b.Add(nullptr);
    b.Add(new VPt{2, -2});
    ASSERT_EQ(b.GetRect(&r), 1);
    EXPECT_EQ(r.x1, -1.0);
    EXPECT_EQ(r.y1, -2.0);
    EXPECT_EQ(r.x2, 3.0);
    EXPECT_EQ(r.y2, 4.0);

    VPtBuff copy;
    copy.Copy(b);
    ASSERT_EQ(copy.GetNum(), 4);
    EXPECT_NE(copy.Get(0), b.Get(0));
    EXPECT_EQ(copy.Get(2), nullptr);
    copy.Copy(copy); // onto itself: the count is taken once
    EXPECT_EQ(copy.GetNum(), 8);

    VGBuff g;
    EXPECT_EQ(g.GetRect(&r), 0);
    g.Add(new VPoly); // a polyline without points has no bounds
    EXPECT_EQ(g.GetRect(&r), 0);
    g.Add(new VLine(10, 10, 0, 20));
    g.Add(new VPoint(-5, 0));
    ASSERT_EQ(g.GetRect(&r), 1);
    EXPECT_EQ(r.x1, -5.0);
    EXPECT_EQ(r.y1, 0.0);
    EXPECT_EQ(r.x2, 10.0);
    EXPECT_EQ(r.y2, 20.0);

    VGBuff moved;
    moved.Move(g);
    EXPECT_EQ(moved.Get(1), g.Get(1));
    moved.Clear(0); // g keeps sole ownership
    VGBuff cloned;
    cloned.Copy(g);
    EXPECT_NE(cloned.Get(1), g.Get(1));
    EXPECT_EQ(*static_cast<VLine*>(cloned.Get(1)) == *static_cast<VLine*>(g.Get(1)), 1);
}

TEST(VGMatrix, SwappedAxes)
{
    VGMatrix g;
    g.swapXY = 1;
    double x = 100, y = 200;
    g.ConvXYUP(&x, &y);
    EXPECT_EQ(x, 200.0);
    EXPECT_EQ(y, 100.0);
    g.ConvXYPU(&x, &y);
    EXPECT_EQ(x, 100.0);
    EXPECT_EQ(y, 200.0);

    g.dx = 10;
    x = 100;
    y = 200;
    g.ConvXYUP(&x, &y);
    EXPECT_EQ(x, 210.0);
    EXPECT_EQ(y, 100.0);
    const VGMatrix inv = ~g;
    EXPECT_EQ(inv.dx, -10.0);
    EXPECT_EQ(inv.swapXY, 1);
    inv.ConvXYPU(&x, &y);
    EXPECT_EQ(x, 100.0);
    EXPECT_EQ(y, 200.0);

    VGMatrix a;
    a.swapXY = 1;
    VGMatrix b;
    b.Move(5, 0);
    const VGMatrix ab = a * b;
    EXPECT_EQ(ab.swapXY, 1);
    EXPECT_EQ(ab.dx, 5.0);
}

// The identity writes the matrix form, the marker and the flag: 57 bytes.
TEST(VGMatrix, RecordBytes)
{
    VGMatrix g;
    CMemFile f;
    ASSERT_EQ(g.Write(&f), 1);
    VTestBytes want;
    want.i32(1000).f64(1).f64(0).f64(0).f64(1).f64(0).f64(0).u8(1).i32(0);
    ASSERT_EQ(f.Bytes(), want.b);
    EXPECT_EQ(f.Bytes().size(), 57u);

    VTestBytes swapped = want;
    swapped.b[53] = 1;
    CMemFile in = VTestFileOf(swapped.b);
    VGMatrix r;
    ASSERT_EQ(r.Read(&in), 1);
    EXPECT_EQ(r.swapXY, 1);

    VTestBytes noMarker = want;
    noMarker.b[52] = 0;
    CMemFile bad = VTestFileOf(noMarker.b);
    EXPECT_EQ(r.Read(&bad), 0);
}

TEST(VShape, BaseDoesNothing)
{
    VShape s;
    CMemFile f;
    EXPECT_EQ(s.GetID(), VShapeIDNone);
    EXPECT_EQ(s.Clone(), nullptr);
    EXPECT_EQ(s.Write(&f), 0);
    EXPECT_EQ(s.Read(&f), 0);
    EXPECT_EQ(s.DataSize(), 0u);
    EXPECT_EQ(f.GetLength(), 0u);
}

namespace {

// A matrix that converts points its own way: its scales come from its conversion, not its
// coefficients, so the answer for it is never the one remembered for a plain matrix.
struct VSquashedMatrix : VMatrix {
    void ConvXY(double* x, double* y) const override
    {
        VMatrix::ConvXY(x, y);
        *y *= 3.0;
    }
};

} // namespace

// Asked in turn about matrices of equal and unequal scales, of both plain kinds and a derived
// kind with the same coefficients, each answer is the full test's.
TEST(VGMatrix, SameXYScaleFollowsEachMatrixAsked)
{
    VMatrix even;
    VMatrix uneven;
    uneven.Scale(2.0, 1.0);
    VGMatrix paper;
    paper.Scale(0.5);
    paper.swapXY = 1;
    VMatrix negZero(-0.0, 0.0, 0.0, -0.0, 0.0, 0.0);
    VSquashedMatrix squashed;
    const VMatrix* asks[] = {&even,     &even,   &squashed, &even, &uneven,  &paper, &paper, &squashed,
                             &squashed, &uneven, &negZero,  &even, &negZero, &paper, &even};
    for (const VMatrix* m : asks) EXPECT_EQ(VGMatrixIsSameXYScale(*m), VMatrixIsSameXYScale(*m));
    EXPECT_EQ(VGMatrixIsSameXYScale(even), 1);
    EXPECT_EQ(VGMatrixIsSameXYScale(squashed), 0);
    EXPECT_EQ(VGMatrixIsSameXYScale(even), 1);

    // A matrix changed in place after its answer was remembered is asked again.
    VGMatrix changing;
    EXPECT_EQ(VGMatrixIsSameXYScale(changing), 1);
    changing.Scale(1.0, 4.0);
    EXPECT_EQ(VGMatrixIsSameXYScale(changing), 0);
}
