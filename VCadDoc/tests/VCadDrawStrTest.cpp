#include "VCMat.h"
#include "VCadDrawInternal.h"
#include "VCadDrawTestUtil.h"
#include "VGCCPointBuff.h"
#include "VGDist.h"
#include "VGMatrix.h"
#include "VGeom.h"
#include "VRecordDC.h"
#include "VRect.h"
#include "VShapeDraw.h"
#include "VString.h"
#include "VTextPieceMemo.h"

#include <QImage>
#include <QPolygonF>
#include <QRect>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

using namespace rendertest;

namespace {

constexpr double kPi = 3.14159265358979323846;

// A page of seeded texts: ASCII and Japanese, at every angle, from below a pixel to large, in
// both faces of the page and each colour.
struct TextPage : Page {
    std::vector<VCElm*> texts;

    explicit TextPage(unsigned seed)
    {
        static const char* const kTexts[] = {"No.12", "測点A", "ｱｲｳ", "7", "（１）", "BM-3", "基準点", "fi"};
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> ux(0, 160), uy(0, 120), ua(0, 2 * kPi), lg(-0.7, 1.3);
        for (int i = 0; i < 240; ++i) {
            auto* t = new VString;
            t->text = kTexts[rng() % (sizeof kTexts / sizeof kTexts[0])];
            t->p1 = VPt{ux(rng), uy(rng)};
            const double a = i % 4 == 0 ? std::atan2(2.0, 10.0) : ua(rng);
            t->p2 = VPt{t->p1.x + 10 * std::cos(a), t->p1.y + 10 * std::sin(a)};
            // Mostly the few sizes a drawing's texts come in, each a font of its own.
            const double sizes[] = {0.3, 1.5, 3.0, 5.0, 12.0};
            t->prm.height = t->prm.width = i % 8 == 0 ? std::pow(10.0, lg(rng)) : sizes[rng() % 5];
            VCElmAttr at = Attr(static_cast<BYTE>(rng() % 8));
            at.font = static_cast<BYTE>(rng() % 2);
            texts.push_back(Add(t, at));
        }
    }
};

QImage Render(TextPage& pg, const VMatrix& pc, bool recorded)
{
    QImage img(340, 260, QImage::Format_RGB32);
    img.fill(Qt::white);
    if (recorded) {
        // A recording context keeps nothing between drawings, and neither does the shape drawing
        // with its pieces memo off: the reference.
        const int was = VShapeDrawPieceMemoEnable(0);
        VRecordDC dc(&img);
        pg.draw.Begin(&dc, pc);
        pg.draw.Draw(pg.root.get());
        pg.draw.End();
        VShapeDrawPieceMemoEnable(was);
        return img;
    }
    VPainterDC dc(&img);
    pg.draw.Begin(&dc, pc);
    pg.draw.Draw(pg.root.get());
    pg.draw.End();
    dc.End();
    return img;
}

} // namespace

// Texts repainted from what earlier paints kept give the pixels of texts taken apart and shaped
// afresh, paint after paint, after records changed and after the zoom changed.
TEST(VCadDrawStr, RepaintedTextsGiveThePixelsOfTextsDrawnAfresh)
{
    TextPage pg(3141);
    const QImage blank = [] {
        QImage img(340, 260, QImage::Format_RGB32);
        img.fill(Qt::white);
        return img;
    }();
    std::mt19937 rng(27);
    for (double zoom : {2.0, 2.0, 3.7, 1.3}) {
        const VMatrix pc = PaperToImage(zoom, 260);
        const QImage reference = Render(pg, pc, true);
        ASSERT_FALSE(reference == blank);
        for (int paint = 0; paint < 3; ++paint)
            EXPECT_TRUE(Render(pg, pc, false) == reference) << "zoom " << zoom << " paint " << paint;
        // Some records change between paints: their text, place and size.
        for (int k = 0; k < 20; ++k) {
            VCElm* e = pg.texts[rng() % pg.texts.size()];
            auto* t = static_cast<VString*>(e->GetVShape());
            switch (k % 3) {
            case 0: t->text = "No.13"; break;
            case 1: t->p2.y += 0.5; break;
            default: t->prm.height = t->prm.width = t->prm.height * 1.3; break;
            }
            VGdbInitRectDeep(e);
        }
        EXPECT_TRUE(Render(pg, pc, false) == Render(pg, pc, true)) << "zoom " << zoom << " changed";
    }
}

// The first paint of a view keeps no text pieces, as it may never be painted again; painting the
// same view again keeps them, and a paint of another view adds none.
TEST(VCadDrawStr, OnlyARepaintOfTheSameViewKeepsTextPieces)
{
    TextPage pg(77);
    VTextPieceMemo& memo = VTextPieceMemo::OfThread();
    memo.Clear();
    const VMatrix near = PaperToImage(2.0, 260), far = PaperToImage(3.7, 260);
    Render(pg, near, false);
    EXPECT_EQ(memo.Size(), 0u);
    Render(pg, near, false);
    const std::size_t kept = memo.Size();
    EXPECT_GT(kept, 0u);
    Render(pg, far, false);
    EXPECT_EQ(memo.Size(), kept);
    memo.Clear();
}

namespace {

// The outline box of a text record in paper units, through the record's matrix when it has one:
// what the box of a text too small to read has always been drawn from.
bool BoxOf(const VCCdb* root, const VCElm* e, VPt* corners)
{
    const auto* t = static_cast<const VString*>(e->GetVShape());
    if (const VGMatrix* user = VCadDrawUserMat(root, e)) {
        VString at(*t);
        VMatrixUP(at.p1, *user);
        VMatrixUP(at.p2, *user);
        return at.Get4Pt(corners) == 1;
    }
    return t->Get4Pt(corners) == 1;
}

} // namespace

// Texts too small to read are their outline boxes: the pixels of the faceless attribute set in
// the text colour and the point buffer's Polygon of the text's corners, at every angle, anchor,
// writing direction and box fit, through a record matrix or none, across the edges of the image,
// in runs of one colour broken by filled shapes.
TEST(VCadDrawStr, SmallTextsDrawTheirOutlineBoxes)
{
    Page pg;
    pg.draw.SetStrBoxSize(12);
    const int matNo = pg.root->CreateVCMat();
    VGMatrix moved;
    moved.Turn(0.4);
    moved.Move(3.25, -1.5);
    pg.root->GetVCMat(matNo)->SetVGMat(moved, static_cast<VCMAT_UNIT>(2));
    const VMatrix pc = PaperToImage(2.0, 260);

    const double angles[] = {0, kPi / 6, kPi / 2, 2.5, kPi, -0.3};
    std::vector<std::unique_ptr<VCElm>> texts;
    std::vector<QRect> taken;
    int n = 0;
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 7; ++col, ++n) {
            auto* t = new VString;
            t->text = n % 3 == 0 ? "測点No.12" : n % 3 == 1 ? "7" : "BM-3\r\nA";
            // The first and last columns and rows run over the image's edges.
            t->p1 = VPt{-4.0 + col * 28.5, -2.0 + row * 14.75};
            const double a = angles[n % 6];
            t->p2 = VPt{t->p1.x + 10 * std::cos(a), t->p1.y + 10 * std::sin(a)};
            t->prm.height = 0.6 + 0.35 * (n % 13);
            t->prm.width = n % 5 == 0 ? t->prm.height / 2 : t->prm.height;
            t->prm.hAlign = n % 3;
            t->prm.vAlign = (n / 3) % 3;
            if (n % 4 == 1) t->prm.style = VSTRSTYLE_VERT;
            if (n % 7 == 3) {
                t->prm.flag |= VSTRF_BOX;
                t->p2 = VPt{t->p1.x + 12, t->p1.y + 5};
            }
            // The box takes the text colour in the thin solid pen, whatever the element's pen.
            VCElmAttr at = Page::Attr(static_cast<BYTE>((n + 3) % 8));
            at.textColor = static_cast<BYTE>((n / 3) % 8);
            at.pen = static_cast<BYTE>(n % 4);
            at.line = static_cast<BYTE>(n % 2);
            at.font = static_cast<BYTE>(n % 2);
            std::unique_ptr<VCElm> e(VCElmClone(t, &at));
            if (n % 5 == 2) e->SetMatNo(matNo);
            VPt corners[4];
            ASSERT_TRUE(BoxOf(pg.root.get(), e.get(), corners)) << n;
            QPolygonF device;
            for (VPt p : corners) device << QPointF(p.x * pc.m11 + pc.dx, p.y * pc.m22 + pc.dy);
            taken.push_back(device.boundingRect().toAlignedRect().adjusted(-3, -3, 3, 3));
            texts.push_back(std::move(e));
        }
    // Filled squares where no box lies, one after the second text of each run of a colour.
    std::vector<VRect*> squares;
    for (double y = 2; y < 128 && squares.size() < texts.size() / 3; y += 2.5)
        for (double x = 2; x < 168 && squares.size() < texts.size() / 3; x += 2.5) {
            const QRect r(static_cast<int>(x * 2), static_cast<int>(260 - (y + 1.5) * 2), 4, 4);
            bool clear = true;
            for (const QRect& b : taken) clear = clear && !b.intersects(r.adjusted(-2, -2, 2, 2));
            if (!clear) continue;
            squares.push_back(new VRect(x, y, x + 1.5, y + 1.5));
            taken.push_back(r);
        }
    ASSERT_GE(squares.size(), 8u);
    std::vector<VCElm*> order;
    for (size_t i = 0; i < texts.size(); ++i) {
        order.push_back(texts[i].get());
        pg.grp->AddData(texts[i].release());
        if (i % 3 == 1 && i / 3 < squares.size()) {
            VCElmAttr fill = Page::Attr(static_cast<BYTE>(i / 3 % 8));
            fill.faceColor = static_cast<BYTE>((i / 3 + 5) % 8);
            fill.flags = 0;
            order.push_back(pg.Add(squares[i / 3], fill));
        }
    }

    const QImage got = RenderImage(pg.draw, pg.root.get(), pc, 340, 260);

    QImage want(340, 260, QImage::Format_RGB32);
    want.fill(Qt::white);
    VPainterDC dc(&want);
    pg.draw.Begin(&dc, pc);
    for (const VCElm* e : order) {
        if (e->GetVShape()->GetID() != VShapeIDString) {
            pg.draw.Draw(e);
            continue;
        }
        VPt corners[4];
        ASSERT_TRUE(BoxOf(pg.root.get(), e, corners));
        VCElmAttr plain = *e->ElmAttr();
        plain.pen = 0;
        plain.line = 0;
        plain.color = plain.textColor;
        SetVCElmFaceFlag(&plain, 0);
        ASSERT_EQ(pg.draw.SetElmAttr(&plain, e->GetFlag(1), e, nullptr), 1);
        VGCCPointBuff buff;
        buff.AppendPts(corners, 4, &pc);
        dc.Polygon(buff.GetPoints(), buff.GetCount());
    }
    pg.draw.End();
    dc.End();

    QImage blank(340, 260, QImage::Format_RGB32);
    blank.fill(Qt::white);
    ASSERT_FALSE(want == blank);
    EXPECT_TRUE(got == want);

    // Each text keeps a copy of its own of the font it was drawn with, as it is saved.
    const VStrFont* previous = nullptr;
    for (const VCElm* e : order) {
        if (e->GetVShape()->GetID() != VShapeIDString) continue;
        const auto* t = static_cast<const VString*>(e->GetVShape());
        const VStrFont& table = pg.attr.GetFont(e->ElmAttr()->font)->font;
        ASSERT_NE(t->GetFont(), nullptr);
        EXPECT_EQ(t->IsFontRefer(), 0);
        EXPECT_NE(t->GetFont(), &table);
        EXPECT_NE(t->GetFont(), previous);
        EXPECT_EQ(t->GetFont()->face, table.face);
        EXPECT_EQ(t->GetFont()->flags, table.flags);
        previous = t->GetFont();
    }
    // Every text colour and every fill of the page is drawn.
    for (int c = 0; c < 8; ++c) {
        if (c == 4) continue; // white on white
        bool seen = false;
        for (int y = 0; y < got.height() && !seen; ++y)
            for (int x = 0; x < got.width() && !seen; ++x) seen = Pixel(got, x, y) == kColors[c];
        EXPECT_TRUE(seen) << "colour " << c;
    }
}

// A text's direction tells without its angle whether it runs unturned, as the angle does: for
// directions all round, ones just inside and outside the tolerance of no turn, and degenerate ones,
// under the usual tolerance and a wide one.
TEST(VCadDrawStrTest, UnturnedByDirectionIsUnturnedByAngle)
{
    std::mt19937 rng(1228);
    std::uniform_real_distribution<double> angle(-3.2, 3.2), len(1e-6, 1e6), at(-1e5, 1e5), near(0.5, 1.5);
    const double kept = VGetZero();
    for (const double zero : {kept, 1e-3}) {
        VSetZero(zero);
        int unturned = 0;
        for (int i = 0; i < 40000; ++i) {
            double a = angle(rng);
            if (i % 3 == 0) a = (i % 2 ? 1 : -1) * zero * near(rng); // about the tolerance
            const double r = i % 101 == 0 ? 0.0 : len(rng);
            const VPt p1{at(rng), at(rng)};
            VPt p2{p1.x + r * std::cos(a), p1.y + r * std::sin(a)};
            if (i % 97 == 0) p2.y = p1.y;
            if (i % 89 == 0) p2.x = p1.x;
            const bool want = VIsZero(VGGetAngle(p1, p2)) != 0;
            ASSERT_EQ(VCadDrawIsUnturned(p1, p2), want) << i << " " << zero;
            unturned += want;
        }
        EXPECT_GT(unturned, 1000);
    }
    VSetZero(kept);
}
