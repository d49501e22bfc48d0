#include "VGCCPointBuff.h"
#include "VGMatrix.h"
#include "VGeom.h"
#include "VMatrix.h"
#include "VRecordDC.h"
#include "VShapeDraw.h"
#include "VShapeDrawInternal.h"
#include "VString.h"
#include "VTextPieceMemo.h"

#include <QImage>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

constexpr double kPi = 3.14159265358979323846;

VString Text(const char* s, VPt p1, VPt p2, double size = 20.0)
{
    VString t;
    t.text = s;
    t.p1 = p1;
    t.p2 = p2;
    t.prm.height = size;
    t.prm.width = size;
    return t;
}

std::vector<const VDCCall*> Named(const VRecordDC& dc, const char* name)
{
    std::vector<const VDCCall*> out;
    for (const VDCCall& c : dc.Calls())
        if (c.dc == 0 && c.name == name) out.push_back(&c);
    return out;
}

QImage Noise(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    unsigned seed = 99;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            img.setPixel(x, y, 0xFF000000u | (seed >> 8));
        }
    return img;
}

} // namespace

// Each character is one TextOut under its own world transform; the modes are put back after each.
TEST(VShapeDrawTextTest, CharactersAreDrawnOneByOneInTheAdvancedOrCompatibleMode)
{
    const VString t = Text("AB", VPt{10, 50}, VPt{100, 50});
    for (bool compatible : {false, true}) {
        VRecordDC dc;
        VShapeDrawPrm prm;
        prm.flags = compatible ? VSHAPEDRAW_COMPATIBLE : 0;
        VShapeDraw(&t, &dc, nullptr, &prm);
        const auto texts = Named(dc, "TextOut");
        ASSERT_EQ(texts.size(), 2u) << dc.Text();
        EXPECT_EQ(texts[0]->text, CString("A"));
        EXPECT_EQ(texts[1]->text, CString("B"));
        for (const VDCCall* c : texts) {
            EXPECT_EQ(c->args[0], 0);
            EXPECT_EQ(c->args[1], compatible ? 20 : -20);
        }
        const auto modes = Named(dc, "SetGraphicsMode");
        ASSERT_EQ(modes.size(), 4u);
        EXPECT_EQ(modes[0]->args[0], compatible ? GM_COMPATIBLE : GM_ADVANCED);
        // The first character's transform puts its origin at the text's base point.
        const auto xforms = Named(dc, "SetWorldTransform");
        ASSERT_EQ(xforms.size(), 4u);
        EXPECT_NEAR(xforms[0]->args[4], 10, 0.5);
        EXPECT_NEAR(xforms[0]->args[5], 50, 0.5);
        EXPECT_GT(xforms[2]->args[4], xforms[0]->args[4]);
        EXPECT_EQ(dc.GetGraphicsMode(), GM_COMPATIBLE);
        XFORM x;
        dc.GetWorldTransform(&x);
        EXPECT_EQ(x.eDx, 0.0f);
    }
}

TEST(VShapeDrawTextTest, CharScaleFlagWithoutFactorsDrawsAsWithoutIt)
{
    const VString t = Text("A\x82\xA0", VPt{10, 50}, VPt{100, 50}); // a half-width and a full-width character
    VRecordDC plain, scaled;
    VShapeDraw(&t, &plain, nullptr, nullptr);
    VShapeDrawPrm prm;
    prm.flags = VSHAPEDRAW_CHARSCALE;
    VShapeDraw(&t, &scaled, nullptr, &prm);
    EXPECT_EQ(plain.Lines(), scaled.Lines());

    const double factors[4] = {2.0, 1.0, 1.0, 1.0};
    prm.charScale = factors;
    VRecordDC wide;
    VShapeDraw(&t, &wide, nullptr, &prm);
    const auto xforms = Named(wide, "SetWorldTransform");
    ASSERT_EQ(xforms.size(), 4u);
    const auto plainX = Named(plain, "SetWorldTransform");
    EXPECT_EQ(xforms[0]->args[0], plainX[0]->args[0]);             // half-width: unscaled
    EXPECT_NEAR(xforms[2]->args[0], 2 * plainX[2]->args[0], 1e-6); // full-width: twice as wide
}

TEST(VShapeDrawTextTest, UserFormMapsTheTextWithoutChangingIt)
{
    const VString t = Text("AB", VPt{50, 10}, VPt{50, 100});
    VGMatrix g;
    g.swapXY = 1;
    VRecordDC viaUser;
    VShapeDraw(&t, &viaUser, g, nullptr, nullptr);
    EXPECT_EQ(t.p1.x, 50);
    EXPECT_EQ(t.p2.y, 100);
    VString paper(t);
    paper.MatrixUP(g);
    VRecordDC viaDevice;
    VShapeDraw(&paper, &viaDevice, nullptr, nullptr);
    EXPECT_EQ(viaUser.Lines(), viaDevice.Lines());
}

TEST(VShapeDrawTextTest, OneLineFastPathIsASingleTextOutAtTheTopLeft)
{
    const VString t = Text("ABC", VPt{10, 50}, VPt{100, 50});
    VRecordDC dc;
    VShapeDrawTextOut(&t, &dc, nullptr);
    VPt pt[4];
    ASSERT_TRUE(t.Get4Pt(pt));
    ASSERT_EQ(dc.Calls().size(), 2u) << dc.Text();
    EXPECT_EQ(dc.Lines()[0], "SetTextAlign(0)");
    EXPECT_EQ(dc.Calls()[1].name, "TextOut");
    EXPECT_EQ(dc.Calls()[1].args[0], VGCCRound(pt[0].x));
    EXPECT_EQ(dc.Calls()[1].args[1], VGCCRound(pt[0].y - 20));
}

// Keep-upright turns a horizontal text that points backwards: it is drawn from its opposite corner.
TEST(VShapeDrawTextTest, KeepUprightHorizontalTextAtHalfATurnReadsLeftToRight)
{
    VString t = Text("ABC", VPt{100, 50}, VPt{10, 50});
    t.prm.flag |= VSTRF_READABLE;
    VPt pt[4];
    ASSERT_TRUE(t.Get4Pt(pt));
    VRecordDC dc;
    VShapeDrawTextOut(&t, &dc, nullptr);
    ASSERT_EQ(dc.Count("SetWorldTransform"), 0) << dc.Text();
    const auto texts = Named(dc, "TextOut");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->args[0], VGCCRound(pt[2].x));
    const double d = std::hypot(pt[2].x - pt[1].x, pt[2].y - pt[1].y);
    EXPECT_EQ(texts[0]->args[1], VGCCRound(pt[2].y - d));
}

// Vertical keep-upright text is turned when its outline points at 90 degrees, not at 270.
TEST(VShapeDrawTextTest, KeepUprightVerticalTextTurnsAtNinetyNotAtTwoSeventy)
{
    int seen = 0;
    for (int k = 0; k < 4; ++k) {
        const double a = k * kPi / 2;
        VString t = Text("AB", VPt{100, 100}, VPt{100 + 50 * std::cos(a), 100 + 50 * std::sin(a)});
        t.prm.style = VSTRSTYLE_VERT;
        t.prm.flag |= VSTRF_READABLE;
        VPt pt[4];
        ASSERT_TRUE(t.Get4Pt(pt));
        const double outline = std::atan2(pt[1].y - pt[0].y, pt[1].x - pt[0].x);
        const int degrees = (static_cast<int>(std::lround(outline * 180 / kPi)) + 360) % 360;
        if (degrees != 90 && degrees != 270) continue;
        ++seen;
        VRecordDC dc;
        VShapeDrawTextOut(&t, &dc, nullptr);
        const auto xforms = Named(dc, "SetWorldTransform");
        ASSERT_EQ(xforms.size(), 2u) << dc.Text();
        const VPt& origin = degrees == 90 ? pt[2] : pt[0];
        EXPECT_NEAR(xforms[0]->args[4], origin.x, 1e-3) << degrees;
        EXPECT_NEAR(xforms[0]->args[5], origin.y, 1e-3) << degrees;
    }
    EXPECT_EQ(seen, 2);
}

TEST(VShapeDrawTextTest, EmptyTextDrawsNothing)
{
    const VString t = Text("", VPt{0, 0}, VPt{10, 0});
    VRecordDC dc;
    VShapeDraw(&t, &dc, nullptr, nullptr);
    VShapeDrawTextOut(&t, &dc, nullptr);
    VShapeRubberString(&t, &dc, nullptr, nullptr, 0, 0);
    EXPECT_TRUE(dc.Calls().empty()) << dc.Text();
}

// The band erases itself: the same text drawn again at the same place restores every pixel.
TEST(VShapeDrawTextTest, RubberBandTextDrawnTwiceLeavesTheScreenAsItWas)
{
    const QImage original = Noise(300, 200);
    QImage img = original;
    VString t = Text("測量AB", VPt{20, 120}, VPt{200, 60}, 30.0);
    VMatrix m;
    m.Scale(1.0, -1.0);
    m.Move(0, 200);
    {
        VPainterDC dc(&img);
        CPen pen(PS_SOLID, 0, RGB(255, 255, 0));
        dc.SelectObject(&pen);
        VShapeRubberString(&t, &dc, &m, nullptr, 0, 0);
        // The glyphs invert the screen in the complement of the yellow pen: only blue changes,
        // fully inverted inside the strokes.
        int inverted = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb a = original.pixel(x, y), b = img.pixel(x, y);
                if (a == b) continue;
                ASSERT_EQ(qRed(a), qRed(b)) << x << "," << y;
                ASSERT_EQ(qGreen(a), qGreen(b)) << x << "," << y;
                inverted += qBlue(b) == 255 - qBlue(a);
            }
        EXPECT_GT(inverted, 200);
        VShapeRubberString(&t, &dc, &m, nullptr, 0, 0);
    }
    EXPECT_EQ(img, original);
}

TEST(VShapeDrawTextTest, RubberBandFontIsBoldItalicAndAnAtSignMarksAVerticalFace)
{
    VString t = Text("AB", VPt{20, 20}, VPt{120, 20});
    VRecordDC dc;
    CString face("@ＭＳ 明朝");
    VShapeRubberString(&t, &dc, nullptr, &face, 1, 1);
    const VDCCall* font = nullptr;
    for (const VDCCall& c : dc.Calls())
        if (c.dc > 0 && c.name == "SelectFont" && c.text == face) font = &c;
    ASSERT_NE(font, nullptr) << dc.Text();
    EXPECT_EQ(font->args[0], 20); // height
    EXPECT_EQ(font->args[1], 10); // half the character width
    EXPECT_EQ(font->args[3], FW_BOLD);
    EXPECT_EQ(font->args[4], 1);
    EXPECT_EQ(font->args[5], SHIFTJIS_CHARSET);
    const auto blits = Named(dc, "BitBlt");
    ASSERT_EQ(blits.size(), 1u);
    EXPECT_EQ(blits[0]->args.back(), static_cast<double>(SRCINVERT));
    ASSERT_NE(t.GetFont(), nullptr);
    EXPECT_EQ(t.GetFont()->face, face);
    EXPECT_TRUE(t.GetFont()->flags & VSTRFONT_VERT);
}

namespace {

// A seeded text of every kind a drawing holds: ASCII and Japanese, one line or two, each writing
// style and spacing, any angle and size from below a device unit to far beyond it.
VString RandomText(std::mt19937& rng)
{
    static const char* const kTexts[] = {"No.12",  "A",    "測点1", "ｱｲｳ", "Ab\r\nCd",
                                         "（１）", "ガギ", "x y",   "",    "\x82\xA0\x82\xA2"};
    std::uniform_real_distribution<double> u(-200, 200), a(0, 2 * kPi), lg(-3, 2.5);
    VString t;
    t.text = kTexts[rng() % (sizeof kTexts / sizeof kTexts[0])];
    t.p1 = VPt{u(rng), u(rng)};
    const double angle = rng() % 4 == 0 ? (rng() % 4) * kPi / 2 : a(rng);
    const double len = 5 + 50 * std::abs(std::sin(angle * 7));
    t.p2 = VPt{t.p1.x + len * std::cos(angle), t.p1.y + len * std::sin(angle)};
    t.prm.height = std::pow(10.0, lg(rng));
    t.prm.width = rng() % 3 == 0 ? t.prm.height / 2 : t.prm.height;
    t.prm.style = static_cast<int>(rng() % 3);
    t.prm.haitiw = static_cast<int>(rng() % 4);
    t.prm.charSpace = rng() % 2 ? 0.0 : t.prm.height / 5;
    t.prm.lineSpace = t.prm.height / 3;
    t.prm.flag = static_cast<BYTE>((rng() % 3 == 0 ? VSTRF_READABLE : 0) | (rng() % 5 == 0 ? VSTRF_UPRIGHT : 0));
    if (rng() % 3 == 0) {
        VStrFont f(rng() % 2 ? "ＭＳ Ｐゴシック" : "@ＭＳ 明朝", 0);
        f.flags = static_cast<BYTE>((f.face[0] == '@' ? VSTRFONT_VERT : 0) | (rng() % 2 ? VSTRFONT_PROP : 0));
        t.SetFont(&f, 0);
    }
    return t;
}

VMatrix RandomView(std::mt19937& rng)
{
    std::uniform_real_distribution<double> z(0.05, 20), m(-500, 500);
    const double s = z(rng);
    VMatrix v;
    v.Move(m(rng), m(rng));
    v.Scale(s, rng() % 4 == 0 ? s : -s);
    return v;
}

// Everything a text drawing hands the context, as one string.
std::string Drawn(const VString& t, const VMatrix* view, const VShapeDrawPrm* prm)
{
    VRecordDC dc;
    VShapeDraw(&t, &dc, view, const_cast<VShapeDrawPrm*>(prm));
    return dc.Text();
}

} // namespace

// A text drawn again from the pieces kept for it hands the context exactly what taking it apart
// afresh does, and a change of the text, its font or the view between paints is drawn as changed.
TEST(VShapeDrawTextTest, KeptPiecesDrawWhatTakingTheTextApartDraws)
{
    std::mt19937 rng(4711);
    const double scale[4] = {1.2, 0.9, 0.8, 1.1};
    int drawn = 0;
    for (int i = 0; i < 400; ++i) {
        VString t = RandomText(rng);
        VMatrix view = RandomView(rng);
        VShapeDrawPrm prm;
        prm.flags = (rng() % 4 == 0 ? VSHAPEDRAW_COMPATIBLE : 0) | (rng() % 4 == 0 ? VSHAPEDRAW_CHARSCALE : 0);
        if (prm.flags & VSHAPEDRAW_CHARSCALE) prm.charScale = scale;
        const VMatrix* through = rng() % 8 == 0 ? nullptr : &view;
        for (int change = 0; change < 6; ++change) {
            const int was = VShapeDrawPieceMemoEnable(0);
            const std::string fresh = Drawn(t, through, &prm);
            VShapeDrawPieceMemoEnable(1);
            const std::string first = Drawn(t, through, &prm), kept = Drawn(t, through, &prm);
            VShapeDrawPieceMemoEnable(was);
            ASSERT_EQ(first, fresh) << "text " << i << " change " << change;
            ASSERT_EQ(kept, fresh) << "text " << i << " change " << change;
            drawn += fresh.find("TextOut") != std::string::npos;
            switch (change) {
            case 0: t.text += "5"; break;
            case 1: t.p2.x = std::nextafter(t.p2.x, 1e9); break;
            case 2: t.prm.height *= 1.5; break;
            case 3: view.Scale(1.25, 1.25); break;
            case 4: {
                VStrFont f("ＭＳ Ｐ明朝", VSTRFONT_PROP);
                t.SetFont(&f, 0);
                break;
            }
            default: t.prm.style = (t.prm.style + 1) % 3; break;
            }
        }
    }
    EXPECT_GT(drawn, 1500);
}

// A text taken apart once on paper is only placed again for each new view: under pans and zooms
// it was never drawn in it hands the context what taking it apart afresh hands, boxed and
// fixed-size characters too, without being taken apart again.
TEST(VShapeDrawTextTest, ALayoutKeptOnPaperServesEveryNewView)
{
    std::mt19937 rng(2718);
    VTextPieceMemo& memo = VTextPieceMemo::OfThread();
    for (int i = 0; i < 60; ++i) {
        VString t = RandomText(rng);
        if (i % 5 == 0) t.prm.flag |= VSTRF_FIXSIZE;
        if (i % 7 == 0) t.prm.flag |= VSTRF_BOX;
        VShapeDrawPrm fresh;
        fresh.flags = VSHAPEDRAW_NEWVIEW | (i % 4 == 0 ? VSHAPEDRAW_COMPATIBLE : 0);
        memo.Clear();
        for (int v = 0; v < 5; ++v) {
            const VMatrix view = RandomView(rng);
            const VMatrix* through = v == 4 ? nullptr : &view;
            const int was = VShapeDrawPieceMemoEnable(0);
            const std::string apart = Drawn(t, through, &fresh);
            VShapeDrawPieceMemoEnable(1);
            const std::string laid = Drawn(t, through, &fresh);
            VShapeDrawPieceMemoEnable(was);
            ASSERT_EQ(laid, apart) << "text " << i << " view " << v;
            ASSERT_EQ(memo.LayoutSize(), 1u) << "text " << i << " view " << v;
            ASSERT_EQ(memo.Size(), 0u) << "text " << i << " view " << v;
        }
    }
    memo.Clear();
}

namespace {

// Every call with its arguments to the last bit: the recording's text rounds them to six digits.
std::string ExactlyDrawn(const VString& t, const VMatrix* view, const VShapeDrawPrm* prm)
{
    VRecordDC dc;
    VShapeDraw(&t, &dc, view, const_cast<VShapeDrawPrm*>(prm));
    std::string out;
    char buf[40];
    for (const VDCCall& c : dc.Calls()) {
        out += c.name + "(";
        for (double a : c.args) {
            std::snprintf(buf, sizeof buf, "%a,", a);
            out += buf;
        }
        for (const POINT& q : c.points) out += std::to_string(q.x) + "," + std::to_string(q.y) + " ";
        if (c.hasText) out += c.text.GetString();
        out += ")\n";
    }
    return out;
}

} // namespace

// A new view places a kept layout's characters by their direction rather than their angle: the
// transforms it hands the context are the angle's to the last bit, under turned, mirrored and far
// views and for directions on and a hair off the axes and the tolerance of no turn.
TEST(VShapeDrawTextTest, ANewViewPlacesCharactersAsTheirAnglesWouldToTheLastBit)
{
    std::mt19937 rng(31337);
    std::uniform_real_distribution<double> a(0, 2 * kPi), z(0.05, 20), m(-2e5, 2e5);
    const double zero = VGetZero();
    // Directions from the paper's angle: any, the axes, within and just past the tolerance of none.
    const auto angleOf = [&](int i) {
        switch (i % 6) {
        case 0: return (rng() % 4) * kPi / 2;
        case 1: return (rng() % 2 ? 1 : -1) * zero * (0.5 + (rng() % 3));
        case 2: return (rng() % 4) * kPi / 2 + (rng() % 2 ? 1e-12 : -3e-10);
        default: return a(rng);
        }
    };
    int drawn = 0;
    for (int i = 0; i < 600; ++i) {
        VString t = Text(i % 3 ? "No.12" : "測点A", VPt{m(rng) / 100, m(rng) / 100}, VPt{0, 0}, std::pow(10, z(rng) / 8 - 1));
        const double angle = angleOf(i), len = 3 + z(rng);
        t.p2 = VPt{t.p1.x + len * std::cos(angle), t.p1.y + len * std::sin(angle)};
        t.prm.width = rng() % 3 == 0 ? t.prm.height / 2 : t.prm.height;
        VMatrix view;
        view.Move(m(rng), m(rng));
        if (rng() % 3) view.Turn(i % 5 == 0 ? (rng() % 4) * kPi / 2 : a(rng));
        const double s = z(rng);
        view.Scale(s, rng() % 2 ? s : -s);
        view.Move(m(rng) / 100, m(rng) / 100);
        VShapeDrawPrm fresh;
        fresh.flags = VSHAPEDRAW_NEWVIEW | (i % 4 == 0 ? VSHAPEDRAW_COMPATIBLE : 0);
        VTextPieceMemo::OfThread().Clear();
        const int was = VShapeDrawPieceMemoEnable(0);
        const std::string apart = ExactlyDrawn(t, &view, &fresh);
        VShapeDrawPieceMemoEnable(1);
        const std::string laid = ExactlyDrawn(t, &view, &fresh);
        VShapeDrawPieceMemoEnable(was);
        ASSERT_EQ(laid, apart) << "text " << i;
        drawn += apart.find("TextOut") != std::string::npos;
    }
    VTextPieceMemo::OfThread().Clear();
    EXPECT_GT(drawn, 500);
}

// The first paint of a view keeps no pieces (it may never be painted again) yet draws what a
// paint that keeps them draws; a redraw keeps them, and a later first paint of that same view
// finds them.
TEST(VShapeDrawTextTest, ANewViewKeepsNoPiecesAndDrawsAlike)
{
    std::mt19937 rng(815);
    VTextPieceMemo& memo = VTextPieceMemo::OfThread();
    for (int i = 0; i < 40; ++i) {
        const VString t = RandomText(rng);
        const VMatrix view = RandomView(rng);
        VShapeDrawPrm plain, fresh;
        fresh.flags = VSHAPEDRAW_NEWVIEW;
        memo.Clear();
        const std::string first = Drawn(t, &view, &fresh);
        ASSERT_EQ(memo.Size(), 0u) << "text " << i;
        const std::string redrawn = Drawn(t, &view, &plain);
        ASSERT_EQ(redrawn, first) << "text " << i;
        const std::size_t kept = memo.Size();
        ASSERT_EQ(Drawn(t, &view, &fresh), first) << "text " << i;
        ASSERT_EQ(memo.Size(), kept) << "text " << i;
    }
    memo.Clear();
}

// Among thousands of kept layouts of near-alike texts, each text finds its own layout and no
// other, looked for in the order the layouts were made (where the next one made is tried first),
// every other one, backwards and scattered; a text never kept finds none, even right after the
// text kept before the one it is alike, and none is found once all are let go.
TEST(VShapeDrawTextTest, EachKeptLayoutIsFoundByItsOwnTextAmongThousands)
{
    VTextPieceMemo memo;
    std::mt19937 rng(6021);
    std::uniform_real_distribution<double> u(-1e4, 1e4);
    std::vector<VString> texts;
    VTextPieceMemo::Key key;
    const auto expectEachFinds = [&](std::size_t upTo, const char* when) {
        const std::size_t orders[][2] = {{1, 0}, {2, 0}, {2, 1}, {upTo - 1, 0}, {7919, 0}};
        for (std::size_t k = 0; k < 5 * upTo; ++k) {
            const std::size_t* order = orders[k / upTo];
            const std::size_t i = ((k % upTo) * order[0] + order[1]) % upTo;
            VTextPieceMemo::MakeLayoutKey(texts[i], &key);
            const VTextPieceMemo::Layout* found = memo.FindLayout(key);
            ASSERT_NE(found, nullptr) << when << " text " << i;
            ASSERT_EQ(found->texts, std::to_string(i)) << when << " text " << i;
        }
    };
    for (int i = 0; i < 3000; ++i) {
        // Texts alike but for the last bit of a place, and texts at the same place.
        VString t = Text("No.12", VPt{u(rng), u(rng)}, VPt{0, 0}, 3);
        if (i % 3 == 1) t.p1.x = std::nextafter(texts.back().p1.x, 1e9), t.p1.y = texts.back().p1.y;
        if (i % 5 == 2) t.p1 = texts.back().p1, t.text = "No.13";
        t.p2 = VPt{t.p1.x + 10, t.p1.y + 2};
        texts.push_back(t);
        VTextPieceMemo::MakeLayoutKey(t, &key);
        ASSERT_EQ(memo.FindLayout(key), nullptr) << "text " << i;
        VTextPieceMemo::Layout made;
        made.made = true;
        made.texts = std::to_string(i);
        memo.KeepLayout(key, std::move(made));
        if (i % 500 == 499) expectEachFinds(texts.size(), "growing");
    }
    expectEachFinds(texts.size(), "kept");
    for (int i = 1; i < 40; ++i) {
        VTextPieceMemo::MakeLayoutKey(texts[static_cast<std::size_t>(i - 1)], &key);
        ASSERT_NE(memo.FindLayout(key), nullptr);
        VString never = texts[static_cast<std::size_t>(i)];
        if (i % 2)
            never.p1.y = std::nextafter(never.p1.y, -1e9);
        else
            never.text = "No.14";
        VTextPieceMemo::MakeLayoutKey(never, &key);
        EXPECT_EQ(memo.FindLayout(key), nullptr) << "text " << i;
    }
    memo.Clear();
    for (const VString& t : texts) {
        VTextPieceMemo::MakeLayoutKey(t, &key);
        ASSERT_EQ(memo.FindLayout(key), nullptr);
    }
}
