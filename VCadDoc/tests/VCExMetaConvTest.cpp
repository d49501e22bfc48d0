// Metafiles from another program, drawn by an independent writer, converted into drawing
// elements; and damaged copies of them, which must convert what is sound and never crash.

#include "VCExMetaConv.h"
#include "VArc.h"
#include "VCBuff.h"
#include "VCElm.h"
#include "VCExEmfFixture.h"
#include "VCExEmfWriter.h"
#include "VCImage.h"
#include "VCadDocTestUtil.h"
#include "VCircle.h"
#include "VEllipse.h"
#include "VGBounds.h"
#include "VGdbAttr.h"
#include "VLine.h"
#include "VPoly.h"
#include "VRect.h"
#include "VRectAng.h"
#include "VShape.h"
#include "VString.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// The tests below expect positions in these tables, so the order of the additions matters: an
// entry put in front shifts the pen, colour, line and font numbers they compare with.
VGdbAttr Tables()
{
    VGdbAttr attr;
    attr.Clear();
    for (double w : {0.1, 0.3, 0.5}) attr.AddPen(VCPen{"", w, 0});
    for (DWORD c : {0x000000u, 0x0000FFu, 0x000080u}) attr.AddColor(VCColor{"", c});
    VCLine solid;
    solid.num = 0;
    VCLine dashDot;
    dashDot.num = 4;
    attr.AddLine(solid);
    // The second solid style puts the dash-dot at position 2 while its own number is 4, so an
    // expected line value of 2 shows that the table position is stored and not the style number.
    attr.AddLine(solid);
    attr.AddLine(dashDot);
    VCFont other, gothic;
    other.name = "Other";
    gothic.name = "ipagothic";
    attr.AddFont(other);
    attr.AddFont(gothic);
    return attr;
}

std::vector<int> Ids(const MtoVUtilMan& man)
{
    std::vector<int> ids;
    // An entry without a shape shows up as 0 in its place, so a comparison of the whole list
    // reports it instead of dereferencing a null pointer.
    for (const MtoVEntry& e : man.Entries()) ids.push_back(e.shape ? e.shape->GetID() : 0);
    return ids;
}

// The destructor clears the buffer also when a failed ASSERT returns early from the test.
struct Converted {
    VCBuff out;
    ~Converted() { out.Clear(1); }
    // The cast is unchecked, so this suits only positions known to hold a VCElm; the bitmap test
    // reads its record through out.Get and a dynamic_cast instead.
    const VCElm* Elm(int i) const { return static_cast<const VCElm*>(out.Get(i)); }
};

} // namespace

TEST(VCExMetaConvTest, LineInHimetricWithAndWithoutPen)
{
    const auto emf = EmfDraw(EmfScene::LineHimetric);
    ASSERT_FALSE(emf.empty());
    MtoVUtilMan man;
    ASSERT_GT(man.Play(emf.data(), emf.size()), 0);
    ASSERT_EQ(Ids(man), (std::vector<int>{VShapeIDLine}));
    EXPECT_NEAR(VGGetLength(man.Entries()[0].shape.get()), 10.0, 1e-9);
    const VGdbAttr attr = Tables();
    Converted c;
    ASSERT_EQ(man.Assemble(&attr, 6, &c.out), 1);
    ASSERT_EQ(c.out.GetNum(), 1);
    const VCElmAttr* a = c.Elm(0)->GetElmAttr();
    EXPECT_EQ(a->pen, 1);   // 0.35 mm: distances 2, then 0
    EXPECT_EQ(a->color, 1); // pure red
    EXPECT_EQ(a->dispNo, 3);
    EXPECT_EQ(c.out.Get(0)->LayerNo(), 6);

    // Before any pen is selected the state holds a null pen and a null brush: skipped.
    const auto bare = EmfDraw(EmfScene::LineNoPen);
    MtoVUtilMan man2;
    ASSERT_GT(man2.Play(bare.data(), bare.size()), 0);
    ASSERT_EQ(man2.Entries().size(), 1u);
    // In the Windows headers 5 is PS_NULL and 1 is BS_NULL. Play keeps such an entry; it is
    // Assemble that leaves it out and returns 0.
    EXPECT_EQ(man2.Entries()[0].penStyle, 5);
    EXPECT_EQ(man2.Entries()[0].brushStyle, 1);
    Converted none;
    EXPECT_EQ(man2.Assemble(&attr, 0, &none.out), 0);
}

TEST(VCExMetaConvTest, MmTextRunsYUpwardsInTheResult)
{
    const auto emf = EmfDraw(EmfScene::LineMmText);
    MtoVUtilMan man;
    ASSERT_GT(man.Play(emf.data(), emf.size()), 0);
    ASSERT_EQ(Ids(man), (std::vector<int>{VShapeIDLine}));
    const auto* l = static_cast<const VLine*>(man.Entries()[0].shape.get());
    // MM_TEXT counts y downwards and the drawing counts it upwards, so a line drawn down the page
    // must end at the smaller y. The equal x values rule out swapped axes.
    EXPECT_LT(l->end.y, l->start.y);
    EXPECT_NEAR(l->end.x, l->start.x, 1e-9);
}

TEST(VCExMetaConvTest, ShapesPensAndHatches)
{
    const auto emf = EmfDraw(EmfScene::Shapes);
    MtoVUtilMan man;
    ASSERT_GT(man.Play(emf.data(), emf.size()), 0);
    // The order found here fixes the positions used below. Being an ASSERT, it stops the test
    // before a static_cast could read an entry as the wrong shape.
    ASSERT_EQ(Ids(man), (std::vector<int>{VShapeIDRectAng, VShapeIDCircle, VShapeIDEllipse, VShapeIDArc, VShapeIDPoly,
                                          VShapeIDPoly, VShapeIDPoly}));
    const auto& e = man.Entries();
    EXPECT_NEAR(static_cast<const VCircle*>(e[1].shape.get())->radius, 2.0, 1e-9);
    EXPECT_FALSE(static_cast<const VPoly*>(e[4].shape.get())->closed);
    EXPECT_TRUE(static_cast<const VPoly*>(e[5].shape.get())->closed);
    // The closing side is carried by the closed flag alone; a repeated first point would make this
    // 4.
    EXPECT_EQ(static_cast<const VPoly*>(e[5].shape.get())->GetPtNum(), 3);
    const VGdbAttr attr = Tables();
    Converted c;
    ASSERT_EQ(man.Assemble(&attr, 0, &c.out), 1);
    ASSERT_EQ(c.out.GetNum(), 7);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(c.Elm(i)->GetElmAttr()->line, 2) << i; // the dash-dot style
    // The cross-hatched brush: a face record of type 3, pattern 4, the nearest colour to red.
    const VCElmFace* face = c.Elm(0)->GetElmFace();
    ASSERT_TRUE(face);
    EXPECT_EQ(face->type, 3);
    EXPECT_EQ(face->hatch, 4);
    EXPECT_EQ(face->color, 1);
    EXPECT_EQ(c.Elm(0)->GetElmAttr()->flags & VCELMATTR_FACENOT, 0);
}

TEST(VCExMetaConvTest, FilledPathWithoutOutline)
{
    const auto emf = EmfDraw(EmfScene::FilledPath);
    MtoVUtilMan man;
    ASSERT_GT(man.Play(emf.data(), emf.size()), 0);
    // The parentheses matter: they build four copies of the line ID, where braces would build a
    // list of two numbers.
    ASSERT_EQ(Ids(man), (std::vector<int>(4, VShapeIDLine)));
    for (std::size_t i = 0; i < 4; ++i) {
        const BYTE f = man.Entries()[i].pathFlags;
        EXPECT_EQ(f & (MTOV_INPATH | MTOV_FILLED), MTOV_INPATH | MTOV_FILLED) << i;
        // Either bit is enough to mark the end of the figure, and only the last of the four lines
        // may carry one.
        EXPECT_EQ((f & (MTOV_PATHEND | MTOV_CLOSED)) != 0, i == 3) << i;
        EXPECT_EQ(man.Entries()[i].brushColor, 0xFF0000u) << i;
    }
    const VGdbAttr attr = Tables();
    Converted c;
    ASSERT_EQ(man.Assemble(&attr, 0, &c.out), 1);
    ASSERT_EQ(c.out.GetNum(), 1);
    const auto* poly = static_cast<const VPoly*>(c.Elm(0)->GetVShape());
    ASSERT_EQ(poly->GetID(), VShapeIDPoly);
    EXPECT_TRUE(poly->closed);
    // Each corner is shared by two of the four lines and is stored once, so the joined outline has
    // 4 points and not 8.
    EXPECT_EQ(poly->GetPtNum(), 4);
    // The whole flag word is compared, so any additional flag fails the test. Unlike the hatched
    // rectangle above, this shape has no face record.
    EXPECT_EQ(c.Elm(0)->GetElmAttr()->flags, VCELMATTR_FRAME);
    EXPECT_EQ(c.Elm(0)->GetElmFace(), nullptr);
}

TEST(VCExMetaConvTest, JapaneseAndWesternTexts)
{
    const auto emf = EmfDraw(EmfScene::Texts);
    MtoVUtilMan man;
    ASSERT_GT(man.Play(emf.data(), emf.size()), 0);
    ASSERT_EQ(Ids(man), (std::vector<int>{VShapeIDString, VShapeIDString}));
    const auto* jp = static_cast<const VString*>(man.Entries()[0].shape.get());
    const auto* en = static_cast<const VString*>(man.Entries()[1].shape.get());
    EXPECT_EQ(jp->text, CString("測点A"));
    EXPECT_EQ(en->text, CString("Point"));
    EXPECT_NEAR(jp->prm.height, 5.0, 1e-9);
    // The second text stands 20 mm further along y than the first.
    EXPECT_NEAR(std::fabs(en->p1.y - jp->p1.y), 20.0, 5.0);
    const VGdbAttr attr = Tables();
    Converted c;
    ASSERT_EQ(man.Assemble(&attr, 0, &c.out), 1);
    ASSERT_EQ(c.out.GetNum(), 2);
    EXPECT_EQ(c.Elm(0)->GetElmAttr()->flags, VCELMATTR_ITALIC | VCELMATTR_BOLD);
    EXPECT_EQ(c.Elm(0)->GetElmAttr()->font, 1);
    // The other two table colours contain only red, so a green differs from them in two channels
    // and from black in one.
    EXPECT_EQ(c.Elm(0)->GetElmAttr()->color, 0); // dark green is nearest to black
}

TEST(VCExMetaConvTest, DamagedMetafilesNeverCrash)
{
    // The fixed seed makes every run damage the same bytes, so a failing round can be repeated.
    std::mt19937 rng(20261217);
    const VGdbAttr attr = Tables();
    for (EmfScene scene : {EmfScene::Shapes, EmfScene::FilledPath, EmfScene::Texts}) {
        const auto good = EmfDraw(scene);
        ASSERT_FALSE(good.empty());
        for (int round = 0; round < 1500; ++round) {
            std::vector<std::uint8_t> bad = good;
            const int flips = 1 + static_cast<int>(rng() % 8);
            for (int k = 0; k < flips; ++k) {
                // Positions may repeat and a written byte may equal the old one, so a round can
                // change fewer bytes than it counts.
                const std::size_t at = rng() % bad.size();
                switch (rng() % 3) {
                case 0: bad[at] = static_cast<std::uint8_t>(rng()); break;
                // Toggling the top bit turns small sizes and offsets into huge or negative ones:
                // in the highest byte of a 32-bit 0x00000010 it gives 0x80000010.
                case 1: bad[at] ^= 0x80; break;
                default: bad[at] = 0xFF; break;
                }
            }
            // The new length runs from 0 to one less than the full size, so empty input is covered
            // too. The modulo needs a non-empty file, which the ASSERT above ensures.
            if (round % 5 == 0) bad.resize(rng() % bad.size());
            Converted c;
            // The return value is ignored on purpose, since damaged input may still yield some
            // records; the test only requires that the call comes back.
            VCExMetaToRecords(bad.data(), bad.size(), &attr, 0, &c.out);
        }
    }
}

TEST(VCExMetaConvTest, StretchedBitmapBecomesAnImageRecord)
{
    // A 2 x 2 24-bit bitmap stretched over 10 x 5 mm, and one whose bits run past its record.
    auto emf = [](std::uint32_t bitsSize) {
        VCExEmfWriter e({0, 0, 1000, 500}, {0, 0, 1000, 500}, u"");
        // Record 17 sets the map mode and 3 is HIMETRIC, 0.01 mm a unit, so the 1000 x 500 target
        // below measures 10 x 5 mm.
        e.Rec(17, {3});
        e.Begin(81);
        // Offsets count from the start of the record: 8 bytes of type and size plus 18 values of 4
        // bytes put the bitmap header at 80, and its 40 bytes put the bits at 120. Adding a value
        // here means moving both.
        for (std::int32_t v : {0, 0, 1000, 500, 0, 0, 0, 0, 2, 2, 80, 40, 120, static_cast<std::int32_t>(bitsSize), 0,
                               0x00CC0020, 1000, 500})
            e.I32(v);
        for (std::int32_t v : {40, 2, 2}) e.I32(v);
        e.U16(1);
        e.U16(24);
        for (std::int32_t v : {0, 16, 0, 0, 0, 0}) e.I32(v);
        // A row of 2 pixels takes 6 bytes and is padded to 8, so two rows need 16.
        for (int i = 0; i < 16; ++i) e.Raw("\x40", 1);
        e.End();
        return e.Finish();
    };
    const VGdbAttr attr = Tables();
    const QByteArray good = emf(16);
    Converted c;
    ASSERT_EQ(VCExMetaToRecords(reinterpret_cast<const BYTE*>(good.constData()), static_cast<std::size_t>(good.size()),
                                &attr, 2, &c.out),
              1);
    ASSERT_EQ(c.out.GetNum(), 1);
    auto* image = dynamic_cast<const VCImage*>(c.out.Get(0));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetWidth(), 2u);
    EXPECT_EQ(image->LayerNo(), 2);
    VRect box;
    ASSERT_TRUE(VShapeToVRect(image->GetVShape(), &box));
    EXPECT_NEAR(std::fabs(box.GetDx()), 10.0, 1e-9);
    EXPECT_NEAR(std::fabs(box.GetDy()), 5.0, 1e-9);

    // The record claims 4000 bytes of bits from offset 120, up to 4120, but ends at 136. It must
    // give no record at all, not a partly filled image.
    const QByteArray cut = emf(4000);
    Converted none;
    EXPECT_EQ(VCExMetaToRecords(reinterpret_cast<const BYTE*>(cut.constData()), static_cast<std::size_t>(cut.size()),
                                &attr, 2, &none.out),
              0);
}

// A bitmap record without bits stands as its rectangle; one whose far side lies past the range of
// its 32-bit corner is measured as it is, and so left out as any shape far off the paper.
TEST(VCExMetaConvTest, BitmapBoxPastTheIntegerRangeIsLeftOut)
{
    auto emf = [](std::int32_t x) {
        VCExEmfWriter e({0, 0, 1000, 500}, {0, 0, 1000, 500}, u"");
        e.Rec(17, {3});
        e.Begin(81);
        for (std::int32_t v : {0, 0, 1000, 500, x, 0, 0, 0, 2, 2, 0, 0, 0, 0, 0, 0x00CC0020, 2000, 500}) e.I32(v);
        e.End();
        return e.Finish();
    };
    const auto play = [&emf](std::int32_t x, MtoVUtilMan* man) {
        // The bytes are gone once this lambda returns, so the entries examined afterwards must not
        // point into them.
        const QByteArray bytes = emf(x);
        return man->Play(reinterpret_cast<const BYTE*>(bytes.constData()), static_cast<std::size_t>(bytes.size()));
    };
    MtoVUtilMan near, far;
    ASSERT_GT(play(0, &near), 0);
    ASSERT_EQ(Ids(near), (std::vector<int>{VShapeIDRectAng}));
    VRect box;
    ASSERT_TRUE(VShapeToVRect(near.Entries()[0].shape.get(), &box));
    EXPECT_NEAR(std::fabs(box.GetDx()), 20.0, 1e-9);
    // The far side is 2147483000 + 2000 = 2147485000, above the 32-bit limit of 2147483647; a
    // wrapped sum would come out as -2147482296. Play still reports success, and only the entry is
    // missing.
    ASSERT_GT(play(2147483000, &far), 0);
    EXPECT_TRUE(far.Entries().empty());
}
