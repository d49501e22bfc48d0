#include "VShapeTestUtil.h"

#include "VArc.h"
#include "VBezier.h"
#include "VCircle.h"
#include "VClothoid.h"
#include "VEllipse.h"
#include "VGBounds.h"
#include "VGMatrix.h"
#include "VLine.h"
#include "VMemSpan.h"
#include "VPoint.h"
#include "VPoly.h"
#include "VRect.h"
#include "VRectAng.h"
#include "VShapeKindSamples.h"
#include "VShapeStream.h"
#include "VSpline.h"
#include "VString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// One element of every geometric kind, and how two of that kind compare.
struct Kind {
    std::function<VShape*()> make;
    std::function<int(const VShape&, const VShape&)> equal;
};

template <typename T> Kind KindOf(std::function<T*()> make)
{
    return Kind{[make] { return make(); },
                [](const VShape& a, const VShape& b) { return static_cast<const T&>(a) == static_cast<const T&>(b); }};
}

std::vector<Kind> AllKinds()
{
    std::vector<Kind> k;
    k.push_back(KindOf<VPoint>([] { return new VPoint(3, -4); }));
    k.push_back(KindOf<VLine>([] { return new VLine(1, 2, 30, -4); }));
    k.push_back(KindOf<VCircle>([] { return new VCircle(5, 6, 7); }));
    k.push_back(KindOf<VCir3Pt>([] { return new VCir3Pt(VPt{0, 0}, VPt{10, 0}, VPt{5, 5}); }));
    k.push_back(KindOf<VArc>([] { return new VArc(VPt{5, 0}, VPt{0, 5}, VPt{-5, 0}); }));
    k.push_back(KindOf<VArcAng>([] { return new VArcAng(VPt{1, 1}, 4.0, 0.3, 2.0, 0); }));
    k.push_back(KindOf<VRect>([] { return new VRect(10, 0, 0, 5); }));
    k.push_back(KindOf<VRectAng>([] { return new VRectAng(VPt{1, 2}, 10, 5, 0.4); }));
    k.push_back(KindOf<VPoly>([] {
        auto p = new VPoly;
        p->AddPt(0, 0);
        p->AddPt(10, 0);
        p->AddPt(10, 10);
        p->SetHalf(1, VPt{12, 5});
        p->closed = 1;
        return p;
    }));
    k.push_back(KindOf<VSpline>([] {
        auto s = new VSpline;
        for (VPt p : {VPt{0, 0}, VPt{10, 5}, VPt{20, -3}, VPt{30, 8}, VPt{25, 20}}) s->AddPt(p, 0);
        s->closed = 1;
        s->ResetDivPt(-1);
        return s;
    }));
    k.push_back(KindOf<VBezier>([] {
        auto b = new VBezier;
        for (VPt p : {VPt{0, 0}, VPt{10, 20}, VPt{30, 20}, VPt{40, 0}, VPt{60, -10}}) b->AddPt(p, 0);
        b->ResetDivPt();
        return b;
    }));
    k.push_back(KindOf<VEllipse>([] { return new VEllipse(VPt{3, 4}, 10, 5, 0.3); }));
    k.push_back(KindOf<VEllipseArc>([] { return new VEllipseArc(VPt{3, 4}, 10, 5, 0.2, 2.5, 1, 0.3); }));
    k.push_back(KindOf<VClothoid>([] { return new VClothoid(1, 2, 100, 160, 0.5, 120, 300, 1); }));
    return k;
}

} // namespace

// Every kind writes the envelope and its own record, reads back equal, and writes the same bytes.
TEST(VShapeStream, EveryKindRoundTrips)
{
    for (const Kind& k : AllKinds()) {
        std::unique_ptr<VShape> e(k.make());
        CMemFile f;
        ASSERT_EQ(VShapeFileWrite(e.get(), &f), 1);
        const std::vector<BYTE> bytes = f.Bytes();
        VTestBytes head;
        head.u8(1).i32(e->GetID());
        ASSERT_GE(bytes.size(), 5u);
        EXPECT_TRUE(std::equal(head.b.begin(), head.b.end(), bytes.begin())) << e->GetID();
        EXPECT_EQ(std::vector<BYTE>(bytes.begin() + 5, bytes.end()), VTestRecord(*e)) << e->GetID();

        f.SeekToBegin();
        std::unique_ptr<VShape> r(VShapeFileRead(&f));
        ASSERT_TRUE(r) << e->GetID();
        EXPECT_EQ(f.GetPosition(), bytes.size());
        EXPECT_EQ(r->GetID(), e->GetID());
        EXPECT_EQ(k.equal(*r, *e), 1) << e->GetID();
        CMemFile again;
        ASSERT_EQ(VShapeFileWrite(r.get(), &again), 1);
        EXPECT_EQ(again.Bytes(), bytes) << e->GetID();

        std::unique_ptr<VShape> c(e->Clone());
        ASSERT_TRUE(c);
        EXPECT_EQ(c->GetID(), e->GetID());
        EXPECT_EQ(k.equal(*c, *e), 1) << e->GetID();
    }
}

// User to paper with swapped axes and back gives every element again.
TEST(VShapeStream, EveryKindGoesToPaperAndBack)
{
    VGMatrix g;
    g.swapXY = 1;
    g.Scale(0.5);
    g.Turn(0.3);
    g.Move(100, -50);
    const VGMatrix back = ~g;
    for (const Kind& k : AllKinds()) {
        std::unique_ptr<VShape> e(k.make());
        std::unique_ptr<VShape> t(e->Clone());
        t->MatrixUP(g);
        EXPECT_EQ(k.equal(*t, *e), 0) << e->GetID();
        t->MatrixPU(back);
        EXPECT_EQ(k.equal(*t, *e), 1) << e->GetID();

        VMatrix m;
        m.Turn(1.1);
        m.Move(3, 4);
        std::unique_ptr<VShape> u(e->Clone());
        u->Matrix(m);
        u->Matrix(~m);
        EXPECT_EQ(k.equal(*u, *e), 1) << e->GetID();
    }
}

// Every kind compares under the zero tolerance: a shift well inside it keeps the element equal,
// one well beyond it does not.
TEST(VShapeStream, EveryKindComparesUnderTheZeroTolerance)
{
    for (const Kind& k : AllKinds()) {
        std::unique_ptr<VShape> e(k.make());
        for (double dx : {4e-7, -4e-7, 1e-4}) {
            std::unique_ptr<VShape> t(e->Clone());
            VMatrix m;
            m.Move(dx, dx);
            t->Matrix(m);
            EXPECT_EQ(k.equal(*t, *e), std::fabs(dx) < 1e-6 ? 1 : 0) << e->GetID() << " " << dx;
        }
    }
}

// Swapping the survey axes mirrors every element onto the other diagonal: its bounds come out
// with x and y exchanged, whatever the kind keeps beside its points (angles, bend, mid-points).
TEST(VShapeStream, SwappedAxesMirrorEveryKind)
{
    VGMatrix swap;
    swap.swapXY = 1;
    for (const Kind& k : AllKinds()) {
        std::unique_ptr<VShape> e(k.make());
        VRect before, after;
        ASSERT_EQ(VShapeToVRect(e.get(), &before), 1) << e->GetID();
        std::unique_ptr<VShape> t(e->Clone());
        t->MatrixUP(swap);
        ASSERT_EQ(VShapeToVRect(t.get(), &after), 1) << e->GetID();
        before.Sort();
        after.Sort();
        // An elliptic arc's box comes from its flattening, which the mirror walks from the other end.
        const double tol = e->GetID() == 13 ? 1e-3 : 1e-9;
        EXPECT_NEAR(after.x1, before.y1, tol) << e->GetID();
        EXPECT_NEAR(after.y1, before.x1, tol) << e->GetID();
        EXPECT_NEAR(after.x2, before.y2, tol) << e->GetID();
        EXPECT_NEAR(after.y2, before.x2, tol) << e->GetID();
    }
}

TEST(VShapeStream, PointEnvelopeBytes)
{
    CMemFile f;
    VPoint p(3, 4);
    ASSERT_EQ(VShapeFileWrite(&p, &f), 1);
    VTestBytes want;
    want.u8(1).i32(1).u8(1).pt(3, 4);
    EXPECT_EQ(f.Bytes(), want.b);

    VShape base;
    CMemFile g;
    EXPECT_EQ(VShapeFileWrite(&base, &g), 0);
    EXPECT_EQ(g.Bytes().size(), 5u);
}

// A damaged record gives null and leaves nothing allocated.
TEST(VShapeStream, DamagedRecordsReadAsNull)
{
    CMemFile f;
    VPoly p;
    p.AddPt(0, 0);
    p.AddPt(5, 5);
    ASSERT_EQ(VShapeFileWrite(&p, &f), 1);
    const std::vector<BYTE> good = f.Bytes();
    std::vector<std::vector<BYTE>> bad;
    auto with = [&](size_t at, BYTE v) {
        std::vector<BYTE> b = good;
        b[at] = v;
        return b;
    };
    bad.push_back(with(0, 2));
    bad.push_back(with(1, 0));
    bad.push_back(with(1, 19));
    bad.push_back(with(5, 2));
    for (size_t n = 0; n < good.size(); ++n) bad.emplace_back(good.begin(), good.begin() + static_cast<long>(n));
    for (const auto& b : bad) {
        CMemFile in = VTestFileOf(b);
        std::unique_ptr<VShape> r(VShapeFileRead(&in));
        EXPECT_FALSE(r) << b.size();
    }
}

// Every kind refuses its record cut off anywhere or under another version byte.
TEST(VShapeStream, EveryKindRefusesDamage)
{
    for (const Kind& k : AllKinds()) {
        std::unique_ptr<VShape> e(k.make());
        CMemFile f;
        ASSERT_EQ(VShapeFileWrite(e.get(), &f), 1);
        const std::vector<BYTE> bytes = f.Bytes();
        for (size_t n = 0; n < bytes.size(); ++n) {
            CMemFile in(bytes.data(), static_cast<UINT>(n));
            std::unique_ptr<VShape> r(VShapeFileRead(&in));
            EXPECT_FALSE(r) << e->GetID() << " cut at " << n;
        }
        std::vector<BYTE> other = bytes;
        other[5] = 0xEE;
        CMemFile in = VTestFileOf(other);
        std::unique_ptr<VShape> r(VShapeFileRead(&in));
        EXPECT_FALSE(r) << e->GetID();
    }
}

namespace {
// Every kind, a text with a font of its own among them.
std::vector<std::unique_ptr<VShape>> KindsAndAFontedText()
{
    std::vector<std::unique_ptr<VShape>> kinds = VTestKindSamples();
    auto fonted = std::make_unique<VString>();
    fonted->text = "測点No.1";
    fonted->prm.height = 2.5;
    VStrFont font("ＭＳ 明朝", VSTRFONT_PROP);
    fonted->SetFont(&font, 0);
    kinds.push_back(std::move(fonted));
    return kinds;
}
} // namespace

// Every kind reads from bytes in memory as from a file: the same bytes written again and the
// record passed over exactly; bytes cut short of its end anywhere, or under another version byte,
// give nothing.
TEST(VShapeStream, EveryKindReadsFromASpanAsFromAFile)
{
    for (const auto& e : KindsAndAFontedText()) {
        SCOPED_TRACE(e->GetID());
        CMemFile f;
        ASSERT_EQ(VShapeFileWrite(e.get(), &f), 1);
        std::vector<BYTE> bytes = f.Bytes();
        bytes.push_back(0x5A); // the next record's first byte
        f.SeekToBegin();
        std::unique_ptr<VShape> fromFile(VShapeFileRead(&f));
        ASSERT_TRUE(fromFile);
        VMemSpan s(bytes.data(), bytes.size());
        std::unique_ptr<VShape> fromSpan(VShapeFileRead(&s));
        ASSERT_TRUE(fromSpan);
        EXPECT_EQ(s.Left(), 1u);
        CMemFile again, reference;
        VShapeFileWrite(fromSpan.get(), &again);
        VShapeFileWrite(fromFile.get(), &reference);
        EXPECT_EQ(again.Bytes(), reference.Bytes());
        for (size_t n = 0; n + 1 < bytes.size(); ++n) {
            VMemSpan cut(bytes.data(), n);
            EXPECT_FALSE(std::unique_ptr<VShape>(VShapeFileRead(&cut))) << "cut at " << n;
        }
        bytes[5] = 0xEE;
        VMemSpan other(bytes.data(), bytes.size());
        EXPECT_FALSE(std::unique_ptr<VShape>(VShapeFileRead(&other)));
    }
}

// Every kind writes into room in memory the bytes it writes to a file, filling room of exactly
// its record's size, and refuses room one byte smaller.
TEST(VShapeStream, EveryKindWritesIntoASpanAsIntoAFile)
{
    for (const auto& e : KindsAndAFontedText()) {
        SCOPED_TRACE(e->GetID());
        CMemFile f;
        ASSERT_EQ(VShapeFileWrite(e.get(), &f), 1);
        const std::vector<BYTE> bytes = f.Bytes();
        std::vector<BYTE> room(bytes.size(), 0xCC);
        VMemSpanOut s(room.data(), room.size());
        ASSERT_EQ(VShapeFileWrite(e.get(), &s), 1);
        EXPECT_EQ(s.Room(), 0u);
        EXPECT_EQ(room, bytes);
        VMemSpanOut tight(room.data(), room.size() - 1);
        EXPECT_EQ(VShapeFileWrite(e.get(), &tight), 0);
    }
}

// A kind read from a record must come back as that kind, every one of them, and nothing else.
TEST(VShapeStream, CreateMakesTheKindAsked)
{
    for (int id = VShapeIDPoint; id <= VShapeIDClothoid; ++id) {
        std::unique_ptr<VShape> s(VShapeCreate(id));
        ASSERT_NE(s, nullptr) << id;
        EXPECT_EQ(s->GetID(), id);
    }
    for (int id : {-1, int(VShapeIDNone), int(VShapeIDClothoid) + 1, 255}) EXPECT_EQ(VShapeCreate(id), nullptr) << id;
}
