#include "CDC.h"
#include "CDCTextPieceByPiece.h"
#include "VEllipseChords.h"
#include "VFontData.h"
#include "VGlyphBlend.h"
#include "VPixelRun.h"
#include "VRecordDC.h"
#include "VTextCodec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;

QImage WhiteImage(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

// A background of many colours, so an XOR that fails to restore shows wherever it lands.
QImage NoiseImage(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    unsigned seed = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1103515245u + 12345u;
            img.setPixel(x, y, 0xFF000000u | (seed >> 8));
        }
    return img;
}

// The row of text marks: '#' for black, '.' for white, '?' otherwise.
std::string Row(const QImage& img, int y, int x0, int x1)
{
    std::string s;
    for (int x = x0; x <= x1; ++x) {
        const QRgb c = img.pixel(x, y);
        s += c == kBlack ? '#' : (c == kWhite ? '.' : '?');
    }
    return s;
}

QRect InkBox(const QImage& img, QRgb background = kWhite)
{
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != background) box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

// The drawing code relies on the recorded calls naming every argument in order.
TEST(CDCTest, RecordingListsCallsAndKeepsTheContextState)
{
    VRecordDC dc;
    EXPECT_EQ(dc.GetArcDirection(), AD_COUNTERCLOCKWISE);
    EXPECT_EQ(dc.GetGraphicsMode(), GM_COMPATIBLE);
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    dc.MoveTo(10, 9);
    dc.LineTo(10, 11);
    const POINT tri[3] = {{0, 0}, {5, 5}, {10, 0}};
    dc.Polygon(tri, 3);
    dc.PolylineTo(tri, 3);
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(10, 0));
    EXPECT_EQ(dc.SetArcDirection(AD_CLOCKWISE), AD_COUNTERCLOCKWISE);
    dc.TextOut(0, -10, CString("A"));
    XFORM x;
    x.eDx = 5;
    x.eM11 = 0.5f;
    EXPECT_EQ(dc.SetGraphicsMode(GM_ADVANCED), GM_COMPATIBLE);
    EXPECT_TRUE(dc.SetWorldTransform(&x));
    const std::vector<std::string> expected = {
        "MoveTo(10,9)",       "LineTo(10,11)",        "Polygon(0,0 5,5 10,0)", "PolylineTo(0,0 5,5 10,0)",
        "SetArcDirection(2)", "TextOut(0,-10,\"A\")", "SetGraphicsMode(2)",    "SetWorldTransform(0.5,0,0,1,5,0)"};
    EXPECT_EQ(dc.Lines(), expected);
    EXPECT_EQ(dc.Count("MoveTo"), 1);
    XFORM back;
    dc.GetWorldTransform(&back);
    EXPECT_FLOAT_EQ(back.eM11, 0.5f);
    EXPECT_FLOAT_EQ(back.eDx, 5.0f);
}

TEST(CDCTest, SaveAndRestoreBringBackModesObjectsAndPosition)
{
    VRecordDC dc;
    CPen red(PS_SOLID, 3, RGB(255, 0, 0));
    CPen* firstPen = dc.GetCurrentPen();
    const int level = dc.SaveDC();
    EXPECT_EQ(level, 1);
    dc.SelectObject(&red);
    dc.SetROP2(R2_NOTXORPEN);
    dc.MoveTo(4, 4);
    dc.SaveDC();
    dc.SetBkMode(TRANSPARENT);
    EXPECT_TRUE(dc.RestoreDC(-1));
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(dc.GetROP2(), R2_NOTXORPEN);
    EXPECT_TRUE(dc.RestoreDC(level));
    EXPECT_EQ(dc.GetCurrentPen(), firstPen);
    EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(0, 0));
    EXPECT_FALSE(dc.RestoreDC(-1));
}

// Lines leave out their end point; boxes of rectangles and ellipses leave out right and bottom.
TEST(CDCTest, LinesAndBoxesFollowTheExclusiveConventions)
{
    QImage img = WhiteImage(40, 40);
    {
        VPainterDC dc(&img);
        dc.SelectStockObject(NULL_BRUSH);
        dc.MoveTo(2, 2);
        dc.LineTo(6, 2);
        const POINT run[3] = {{2, 6}, {6, 6}, {6, 10}};
        dc.Polyline(run, 3);
        dc.Rectangle(10, 2, 14, 6);
        dc.Ellipse(20, 20, 31, 31);
        dc.MoveTo(35, 35);
        dc.LineTo(35, 35); // a zero-length line with a one-pixel pen shows nothing
    }
    EXPECT_EQ(Row(img, 2, 1, 7), ".####..");
    EXPECT_EQ(Row(img, 6, 1, 7), ".#####.");
    EXPECT_EQ(img.pixel(6, 9), kBlack);
    EXPECT_EQ(img.pixel(6, 10), kWhite);
    EXPECT_EQ(Row(img, 2, 9, 14), ".####.");
    EXPECT_EQ(Row(img, 5, 9, 14), ".####.");
    EXPECT_EQ(Row(img, 6, 9, 14), "......");
    QImage ellipse = img.copy(18, 18, 16, 16);
    EXPECT_EQ(InkBox(ellipse), QRect(2, 2, 11, 11)); // pixels 20 to 30
    EXPECT_EQ(img.pixel(35, 35), kWhite);
}

TEST(CDCTest, WidePenDrawsAZeroLengthLineAsADot)
{
    QImage img = WhiteImage(20, 20);
    {
        VPainterDC dc(&img);
        CPen wide(PS_SOLID, 5, RGB(0, 0, 0));
        dc.SelectObject(&wide);
        dc.MoveTo(10, 10);
        dc.LineTo(10, 10);
    }
    EXPECT_EQ(img.pixel(10, 10), kBlack);
    EXPECT_EQ(img.pixel(0, 0), kWhite);
}

// Rubber bands rely on this: every figure drawn twice in an XOR mode leaves every pixel as it was.
TEST(CDCTest, XorModesRestoreEveryPixelWhenDrawnTwice)
{
    for (int rop : {R2_NOTXORPEN, R2_XORPEN, R2_NOT}) {
        const QImage original = NoiseImage(120, 90);
        QImage img = original;
        CPen pen(PS_SOLID, 0, RGB(200, 30, 90));
        CPen wide(PS_SOLID, 4, RGB(20, 130, 90));
        CBrush brush(RGB(10, 200, 60));
        CFont font;
        font.CreateFont(20, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ ゴシック");
        const auto draw = [&](CDC& dc) {
            dc.SetROP2(rop);
            dc.SelectObject(&pen);
            dc.SelectStockObject(NULL_BRUSH);
            dc.MoveTo(3, 3);
            dc.LineTo(100, 70);
            const POINT poly[5] = {{10, 60}, {40, 20}, {70, 60}, {40, 40}, {10, 60}};
            dc.Polyline(poly, 5);
            dc.Rectangle(5, 5, 60, 40);
            dc.Ellipse(30, 10, 110, 80);
            dc.Arc(20, 20, 90, 70, 90, 45, 20, 45);
            dc.SelectObject(&brush);
            dc.Polygon(poly, 4);
            dc.SelectObject(&wide);
            dc.MoveTo(100, 10);
            dc.LineTo(60, 85);
            dc.SelectObject(&font);
            dc.SetBkMode(TRANSPARENT);
        };
        {
            VPainterDC dc(&img);
            draw(dc);
        }
        EXPECT_NE(img, original) << "rop " << rop;
        {
            VPainterDC dc(&img);
            draw(dc);
        }
        EXPECT_EQ(img, original) << "rop " << rop;
    }
}

TEST(CDCTest, SrcInvertBlitTwiceRestoresAndSrcCopyCopies)
{
    const QImage original = NoiseImage(64, 48);
    QImage img = original;
    VPainterDC screen(&img);
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(&screen));
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&screen, 20, 10));
    CBitmap* old = mem.SelectObject(&bmp);
    ASSERT_NE(old, nullptr);
    CBrush black(RGB(0, 0, 0));
    const CRect all(0, 0, 20, 10);
    mem.FillRect(&all, &black);
    CPen white(PS_SOLID, 0, RGB(255, 255, 255));
    mem.SelectObject(&white);
    mem.MoveTo(0, 5);
    mem.LineTo(20, 5);
    screen.BitBlt(30, 20, 20, 10, &mem, 0, 0, SRCINVERT);
    // Black leaves the screen alone, white inverts it.
    EXPECT_EQ(img.pixel(31, 21), original.pixel(31, 21));
    EXPECT_EQ(img.pixel(31, 25), original.pixel(31, 25) ^ 0x00FFFFFFu);
    screen.BitBlt(30, 20, 20, 10, &mem, 0, 0, SRCINVERT);
    EXPECT_EQ(img, original);
    screen.BitBlt(0, 0, 20, 10, &mem, 0, 0, SRCCOPY);
    EXPECT_EQ(img.pixel(3, 5), kWhite);
    EXPECT_EQ(img.pixel(3, 4), kBlack);
    mem.SelectObject(old);
    EXPECT_TRUE(mem.DeleteDC());
}

// Arcs run from the start ray to the end ray, counter-clockwise on the screen unless AD_CLOCKWISE.
TEST(CDCTest, ArcDirectionChoosesTheSideOfTheArc)
{
    for (int dir : {AD_COUNTERCLOCKWISE, AD_CLOCKWISE}) {
        QImage img = WhiteImage(60, 60);
        {
            VPainterDC dc(&img);
            dc.SetArcDirection(dir);
            // From the ray to the right to the ray upwards.
            dc.Arc(10, 10, 51, 51, 60, 30, 30, 0);
        }
        // The circle has radius 20 about (30, 30); look at its points at 45 and 225 degrees.
        const bool upperRight = InkBox(img.copy(42, 14, 5, 5)).isValid();
        const bool lowerLeft = InkBox(img.copy(14, 42, 5, 5)).isValid();
        EXPECT_EQ(upperRight, dir == AD_COUNTERCLOCKWISE);
        EXPECT_EQ(lowerLeft, dir == AD_CLOCKWISE);
    }
}

TEST(CDCTest, ArcToDrawsFromTheCurrentPositionAndEndsOnTheArc)
{
    VRecordDC dc;
    dc.MoveTo(0, 0);
    dc.ArcTo(0, 0, 41, 41, 40, 20, 20, 0);
    // The box leaves out its right and bottom edges: the circle has radius 20 about (20, 20).
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(20, 0));
    QImage img = WhiteImage(50, 50);
    {
        VPainterDC p(&img);
        p.MoveTo(0, 20);
        p.ArcTo(0, 0, 41, 41, 40, 20, 20, 0);
        EXPECT_EQ(p.GetCurrentPosition(), CPoint(20, 0));
    }
    EXPECT_EQ(img.pixel(10, 20), kBlack); // the connecting line
}

TEST(CDCTest, WorldTransformMapsGeometryAndClipBox)
{
    QImage img = WhiteImage(100, 100);
    VPainterDC dc(&img);
    dc.SetGraphicsMode(GM_ADVANCED);
    XFORM x;
    x.eM11 = 2;
    x.eM22 = 2;
    x.eDx = 10;
    x.eDy = 20;
    dc.SetWorldTransform(&x);
    dc.MoveTo(0, 0);
    dc.LineTo(20, 0);
    RECT box;
    EXPECT_EQ(dc.GetClipBox(&box), SIMPLEREGION);
    EXPECT_EQ(CRect(box), CRect(-5, -10, 45, 40));
    dc.IntersectClipRect(0, 0, 10, 10);
    EXPECT_EQ(dc.GetClipBox(&box), SIMPLEREGION);
    EXPECT_EQ(CRect(box), CRect(0, 0, 10, 10));
    dc.ModifyWorldTransform(nullptr, MWT_IDENTITY);
    dc.End();
    EXPECT_EQ(img.pixel(10, 20), kBlack);
    EXPECT_EQ(img.pixel(49, 20), kBlack);
    EXPECT_EQ(img.pixel(50, 20), kWhite);
    EXPECT_EQ(img.pixel(5, 20), kWhite);
}

TEST(CDCTest, PathsFillAndClip)
{
    QImage img = WhiteImage(60, 60);
    {
        VPainterDC dc(&img);
        CBrush black(RGB(0, 0, 0));
        dc.SelectObject(&black);
        dc.BeginPath();
        dc.MoveTo(5, 5);
        dc.LineTo(25, 5);
        dc.LineTo(25, 25);
        dc.LineTo(5, 25);
        dc.CloseFigure();
        dc.EndPath();
        EXPECT_TRUE(dc.StrokeAndFillPath());
        EXPECT_FALSE(dc.StrokeAndFillPath()); // the path is used up
        // Clip to a rectangle path and fill everything: only its inside changes.
        dc.BeginPath();
        dc.Rectangle(40, 40, 50, 50);
        dc.EndPath();
        EXPECT_TRUE(dc.SelectClipPath(RGN_COPY));
        RECT box;
        dc.GetClipBox(&box);
        EXPECT_EQ(CRect(box), CRect(40, 40, 49, 49));
        const CRect all(0, 0, 60, 60);
        dc.FillRect(&all, &black);
        dc.SelectClipRgn(nullptr);
        dc.GetClipBox(&box);
        EXPECT_EQ(CRect(box), CRect(0, 0, 60, 60));
    }
    EXPECT_EQ(img.pixel(15, 15), kBlack);
    EXPECT_EQ(img.pixel(30, 30), kWhite);
    EXPECT_EQ(img.pixel(45, 45), kBlack);
    EXPECT_EQ(img.pixel(55, 55), kWhite);
}

TEST(CDCTest, FontsTakeTheCellHeightAndAverageWidthAsked)
{
    VRecordDC dc;
    CFont font;
    ASSERT_TRUE(font.CreateFont(40, 10, 0, 0, FW_BOLD, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ ゴシック"));
    dc.SelectObject(&font);
    TEXTMETRIC tm;
    ASSERT_TRUE(dc.GetTextMetrics(&tm));
    EXPECT_NEAR(tm.tmHeight, 40, 1);
    EXPECT_NEAR(tm.tmAveCharWidth, 10, 1);
    EXPECT_EQ(tm.tmWeight, FW_BOLD);
    const CSize ext = dc.GetTextExtent(CString("AB"));
    EXPECT_NEAR(ext.cx, 20, 2);
    EXPECT_EQ(dc.Calls().back().name, "SelectFont");
}

// TA_TOP puts the cell's top at y; the glyphs of a character land below and right of it.
TEST(CDCTest, TextOutPlacesTheCellByAlignment)
{
    QImage img = WhiteImage(200, 100);
    {
        VPainterDC dc(&img);
        CFont font;
        font.CreateFont(30, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ ゴシック");
        dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(20, 10, CString("測量"));
        dc.SetTextAlign(TA_BASELINE | TA_RIGHT);
        dc.TextOut(190, 90, CString("X"));
    }
    const QRect left = InkBox(img.copy(0, 0, 100, 100));
    ASSERT_TRUE(left.isValid());
    EXPECT_GE(left.left(), 20);
    EXPECT_GE(left.top(), 10);
    EXPECT_LE(left.bottom(), 40);
    const QRect right = InkBox(img.copy(100, 0, 100, 100));
    ASSERT_TRUE(right.isValid());
    EXPECT_LE(right.right() + 100, 190);
    EXPECT_LE(right.bottom(), 90);
}

TEST(CDCTest, DeviceCapsOfScreenImageAndPdf)
{
    QImage img = WhiteImage(320, 200);
    {
        VPainterDC dc(&img);
        EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 320);
        EXPECT_EQ(dc.GetDeviceCaps(VERTRES), 200);
        EXPECT_EQ(dc.GetDeviceCaps(TECHNOLOGY), DT_RASDISPLAY);
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 96);
        EXPECT_FALSE(dc.IsPrinting());
    }
    VRecordDC printer(4961, 7016, DT_RASPRINTER, 600);
    EXPECT_TRUE(printer.IsPrinting());
    EXPECT_EQ(printer.GetDeviceCaps(HORZSIZE), 210);

    QTemporaryDir dir;
    const QString file = dir.filePath("sheet.pdf");
    {
        QPdfWriter pdf(file);
        pdf.setResolution(300);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        VPainterDC dc(&pdf);
        EXPECT_EQ(dc.GetDeviceCaps(TECHNOLOGY), DT_RASPRINTER);
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 300);
        EXPECT_NEAR(dc.GetDeviceCaps(PHYSICALWIDTH), 2480, 2);
        EXPECT_GT(dc.GetDeviceCaps(HORZRES), 0);
        dc.MoveTo(100, 100);
        dc.LineTo(1000, 1000);
        dc.TextOut(100, 200, CString("図面"));
    }
    EXPECT_GT(QFileInfo(file).size(), 500);
}

TEST(CDCTest, MemoryContextRecordsIntoItsCompatibleRecordingContext)
{
    VRecordDC dc;
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&dc, 8, 4);
    mem.SelectObject(&bmp);
    dc.BitBlt(1, 2, 8, 4, &mem, 0, 0, SRCINVERT);
    const std::vector<std::string> lines = dc.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "mem1.CreateCompatibleDC()");
    EXPECT_EQ(lines[1], "mem1.SelectBitmap(8,4)");
    EXPECT_EQ(lines[2], "BitBlt(1,2,8,4,0,0,6684742)");
    EXPECT_EQ(dc.Count("BitBlt"), 1);
}

// Lines far off the device and lines across a clip rectangle draw only their visible pixels, at once.
TEST(CDCTest, LinesAreClippedWhateverTheirLength)
{
    QImage img = WhiteImage(50, 50);
    {
        VPainterDC dc(&img);
        dc.MoveTo(-2000000000, 10);
        dc.LineTo(2000000000, 10);
        dc.IntersectClipRect(20, 20, 30, 30);
        dc.MoveTo(0, 25);
        dc.LineTo(50, 25);
        const POINT diagonal[2] = {{0, 0}, {50, 50}};
        dc.Polyline(diagonal, 2);
    }
    EXPECT_EQ(Row(img, 10, 0, 49), std::string(50, '#'));
    EXPECT_EQ(Row(img, 25, 15, 34), ".....##########.....");
    EXPECT_EQ(img.pixel(19, 19), kWhite);
    EXPECT_EQ(img.pixel(20, 20), kBlack);
    EXPECT_EQ(img.pixel(29, 29), kBlack);
    EXPECT_EQ(img.pixel(30, 30), kWhite);
}

// Under MM_ISOTROPIC the logical units are scaled to the device with one factor: lines, pen widths
// and the clip box follow, SaveDC keeps the mapping, and image contexts keep MM_TEXT.
TEST(CDCTest, IsotropicMappingScalesLogicalUnitsOnPagedDevices)
{
    QPicture picture;
    picture.setBoundingRect(QRect(0, 0, 100, 100)); // the device's size
    {
        VPainterDC dc(&picture);
        EXPECT_EQ(dc.SetMapMode(MM_ISOTROPIC), MM_TEXT);
        dc.SetWindowExt(10000, 20000);
        dc.SetViewportExt(100, 100); // the smaller factor, 1/200, for both axes
        CPen pen(PS_SOLID, 200, RGB(0, 0, 0));
        dc.SelectObject(&pen);
        const int saved = dc.SaveDC();
        dc.SetMapMode(MM_TEXT);
        dc.RestoreDC(saved);
        EXPECT_EQ(dc.GetMapMode(), MM_ISOTROPIC);
        dc.IntersectClipRect(0, 0, 6000, 6000);
        RECT box;
        dc.GetClipBox(&box);
        EXPECT_EQ(box.right, 6000);
        EXPECT_EQ(box.bottom, 6000);
        dc.MoveTo(1000, 1000);
        dc.LineTo(5000, 1000);
    }
    // 4000 units at 1/200 are 20 device units from x = 5; the pen is one unit wide.
    QImage shown = WhiteImage(100, 100);
    {
        QPainter p(&shown);
        picture.play(&p);
    }
    int left = 100, right = -1, top = 100, bottom = -1;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            if (qGray(shown.pixel(x, y)) < 128) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    EXPECT_NEAR(left, 5, 1);
    EXPECT_NEAR(right, 25, 1);
    EXPECT_NEAR(top, 5, 1);
    EXPECT_LE(bottom - top, 1);

    QImage img = WhiteImage(10, 10);
    VPainterDC onImage(&img);
    EXPECT_EQ(onImage.SetMapMode(MM_ISOTROPIC), 0);
    EXPECT_EQ(onImage.GetMapMode(), MM_TEXT);
}

namespace {

// The pixels of a one-pixel line by its rule, from (x0, y0) towards (x1, y1) without the last:
// step i of the major axis has minor offset floor((2 i minor + major) / (2 major)).
void RuleLine(QImage& img, const QRect& clip, int x0, int y0, int x1, int y1, QRgb c)
{
    const long long dx = x1 - x0, dy = y1 - y0;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const long long major = xMajor ? std::llabs(dx) : std::llabs(dy), minor = xMajor ? std::llabs(dy) : std::llabs(dx);
    const int sMajor = (xMajor ? dx : dy) < 0 ? -1 : 1, sMinor = (xMajor ? dy : dx) < 0 ? -1 : 1;
    for (long long i = 0; i < major; ++i) {
        const long long k = (2 * i * minor + major) / (2 * major);
        const long long a = (xMajor ? x0 : y0) + sMajor * i, b = (xMajor ? y0 : x0) + sMinor * k;
        const int x = static_cast<int>(xMajor ? a : b), y = static_cast<int>(xMajor ? b : a);
        if (clip.contains(x, y)) img.setPixel(x, y, c);
    }
}

// A small seeded generator: next(n) is in [0, n).
struct Seeded {
    unsigned seed;
    int operator()(int n)
    {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<unsigned>(n));
    }
};

} // namespace

// A seeded loop of lines inside, across and far beyond the image and a clip box, with the pen
// changed between lines: every pixel is the rule's, whatever set-up the device keeps between calls.
TEST(CDCTest, OnePixelLinesFollowTheirRuleInsideAndAcrossTheClip)
{
    const int w = 64, h = 48;
    unsigned seed = 20240601;
    const auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<unsigned>(n));
    };
    const QRgb colours[3] = {0xFF000000u, 0xFFFF0000u, 0xFF0000FFu};
    for (int round = 0; round < 4; ++round) {
        QImage img = WhiteImage(w, h), want = WhiteImage(w, h);
        const QRect clip = round % 2 ? QRect(10, 8, 30, 25) : QRect(0, 0, w, h);
        {
            VPainterDC dc(&img);
            CPen pens[3] = {CPen(PS_SOLID, 0, RGB(0, 0, 0)), CPen(PS_SOLID, 1, RGB(255, 0, 0)),
                            CPen(PS_SOLID, 0, RGB(0, 0, 255))};
            if (round % 2) dc.IntersectClipRect(clip.left(), clip.top(), clip.right() + 1, clip.bottom() + 1);
            for (int n = 0; n < 300; ++n) {
                const int far = round >= 2 && n % 5 == 0 ? 400 : 0;
                const int x0 = next(w + 20 + far) - 10 - far / 2, y0 = next(h + 20 + far) - 10 - far / 2;
                const int x1 = next(w + 20) - 10, y1 = next(h + 20) - 10;
                const int pen = next(3);
                dc.SelectObject(&pens[pen]);
                dc.MoveTo(x0, y0);
                dc.LineTo(x1, y1);
                RuleLine(want, clip, x0, y0, x1, y1, colours[pen]);
            }
        }
        ASSERT_EQ(img, want) << "round " << round;
    }
}

// Outlines of many short edges, as curves reach the device: a polygon is its edges and the closing
// one, a polyline its edges, each by the line rule, whether an edge starts inside, on the edge of or
// outside the clip box.
TEST(CDCTest, PolygonsAndPolylinesAreTheirEdgesByTheLineRule)
{
    const int w = 64, h = 48;
    Seeded next{20241218};
    for (int round = 0; round < 4; ++round) {
        QImage img = WhiteImage(w, h), want = WhiteImage(w, h);
        const QRect clip = round % 2 ? QRect(9, 7, 31, 26) : QRect(0, 0, w, h);
        {
            VPainterDC dc(&img);
            CPen pen(PS_SOLID, 0, RGB(0, 0, 0));
            dc.SelectObject(&pen);
            dc.SelectStockObject(NULL_BRUSH);
            if (round % 2) dc.IntersectClipRect(clip.left(), clip.top(), clip.right() + 1, clip.bottom() + 1);
            for (int n = 0; n < 120; ++n) {
                // A small ring of points around a centre anywhere near the image, or a wider one.
                const int cx = next(w + 20) - 10, cy = next(h + 20) - 10, reach = round >= 2 ? 30 : 4;
                std::vector<POINT> pts(static_cast<size_t>(2 + next(10)));
                for (POINT& p : pts) p = POINT{cx + next(2 * reach + 1) - reach, cy + next(2 * reach + 1) - reach};
                const int count = static_cast<int>(pts.size());
                const bool closed = n % 2 == 0;
                if (closed)
                    dc.Polygon(pts.data(), count);
                else
                    dc.Polyline(pts.data(), count);
                for (int i = 1; i < count; ++i)
                    RuleLine(want, clip, pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y, 0xFF000000u);
                if (closed) RuleLine(want, clip, pts[count - 1].x, pts[count - 1].y, pts[0].x, pts[0].y, 0xFF000000u);
            }
        }
        ASSERT_EQ(img, want) << "round " << round;
    }
}

// Every slope and length of edge up to 90 pixels in all eight directions, inside the clip: the
// runs an edge is written in end exactly where the line rule moves to the next row or column,
// including the ties of its halves. Each edge has its own colour, so one edge's stray pixel shows
// even where another edge crosses it.
TEST(CDCTest, OutlineEdgesOfEverySlopeAndLengthFollowTheLineRule)
{
    const int size = 2 * 90 + 3, c = 91;
    for (int major = 1; major <= 90; ++major) {
        QImage img = WhiteImage(size, size), want = WhiteImage(size, size);
        {
            VPainterDC dc(&img);
            CPen pen(PS_SOLID, 0, RGB(0, 0, 0));
            dc.SelectStockObject(NULL_BRUSH);
            QRgb colour = 0;
            for (int minor = 0; minor <= major; ++minor)
                for (int octant = 0; octant < 8; ++octant) {
                    const int a = octant & 1 ? -major : major, b = octant & 2 ? -minor : minor;
                    const POINT ends[2] = {{c, c}, {octant & 4 ? b + c : a + c, octant & 4 ? a + c : b + c}};
                    colour = (colour * 2654435761u + 40503u) & 0xFFFFFFu;
                    CPen mine(PS_SOLID, 0, RGB(qRed(colour), qGreen(colour), qBlue(colour)));
                    dc.SelectObject(&mine);
                    dc.Polyline(ends, 2);
                    dc.SelectObject(&pen);
                    RuleLine(want, QRect(0, 0, size, size), ends[0].x, ends[0].y, ends[1].x, ends[1].y,
                             0xFF000000u | colour);
                }
        }
        ASSERT_EQ(img, want) << "major " << major;
    }
}

// An outline drawn in one call sets the pixels of its edges drawn one LineTo at a time, in every
// mix mode that writes, whether it lies inside the clip box, on its edge or across it.
TEST(CDCTest, OutlinesInOneCallAreTheirEdgesLineByLineInEveryMixMode)
{
    const int w = 64, h = 48;
    const int modes[] = {R2_COPYPEN, R2_BLACK, R2_WHITE, R2_XORPEN, R2_NOTXORPEN, R2_NOT};
    Seeded next{20241219};
    for (int round = 0; round < 12; ++round) {
        const int mode = modes[round % 6];
        QImage img = WhiteImage(w, h), want = WhiteImage(w, h);
        for (QImage* target : {&img, &want}) {
            // A grey ground, so that the mixing modes show what they did.
            target->fill(0xFF808080u);
        }
        {
            VPainterDC a(&img), b(&want);
            CPen pen(PS_SOLID, 0, RGB(200, 40, 10));
            for (CDC* dc : {static_cast<CDC*>(&a), static_cast<CDC*>(&b)}) {
                dc->SelectObject(&pen);
                dc->SelectStockObject(NULL_BRUSH);
                dc->SetROP2(mode);
                if (round >= 6) dc->IntersectClipRect(9, 7, 40, 33);
            }
            for (int n = 0; n < 150; ++n) {
                const int cx = next(w + 10) - 5, cy = next(h + 10) - 5, reach = n % 3 ? 4 : 20;
                std::vector<POINT> pts(static_cast<size_t>(2 + next(12)));
                for (POINT& p : pts) p = POINT{cx + next(2 * reach + 1) - reach, cy + next(2 * reach + 1) - reach};
                const int count = static_cast<int>(pts.size());
                const bool closed = n % 2 == 0;
                if (closed)
                    a.Polygon(pts.data(), count);
                else
                    a.Polyline(pts.data(), count);
                b.MoveTo(pts[0].x, pts[0].y);
                for (int i = 1; i < count; ++i) b.LineTo(pts[i].x, pts[i].y);
                if (closed) b.LineTo(pts[0].x, pts[0].y);
            }
        }
        ASSERT_EQ(img, want) << "round " << round << " mode " << mode;
    }
}

namespace {

// One context moved from image to image, as a memory context is when another bitmap is selected.
struct RebindableDC : VPainterDC {
    using CDC::AttachDevice;
    using CDC::DetachDevice;
    using VPainterDC::VPainterDC;
};

} // namespace

// Outlines and lines of every reach, from one pixel to far beyond the image, on images of several
// widths drawn by one context in turn, in each copying mode, inside and across a clip: every edge
// is the line rule's, whatever row stride the device's short-edge steps were worked out for.
TEST(CDCTest, EdgesFollowTheLineRuleOnImagesOfEveryWidth)
{
    Seeded next{20261219};
    const QSize sizes[] = {{1, 1}, {3, 40}, {17, 9}, {64, 48}, {333, 21}, {1920, 12}};
    const int modes[] = {R2_COPYPEN, R2_BLACK, R2_WHITE};
    const int reaches[] = {0, 1, 2, 7, 8, 9, 16, 40, 3000};
    std::vector<std::unique_ptr<CPen>> pens;
    for (int i = 0; i < 16; ++i) {
        const QRgb c = (0x9E3779B9u * static_cast<unsigned>(i + 1)) & 0xFFFFFFu;
        pens.push_back(std::make_unique<CPen>(PS_SOLID, i % 2, RGB(qRed(c), qGreen(c), qBlue(c))));
    }
    QImage first = WhiteImage(5, 5);
    RebindableDC dc(&first);
    for (int round = 0; round < 36; ++round) {
        const QSize size = sizes[round % 6];
        const int mode = modes[(round / 6) % 3];
        QImage img = NoiseImage(size.width(), size.height()), want = img.copy();
        dc.AttachDevice(&img);
        const int saved = dc.SaveDC();
        const bool clipped = round >= 18;
        const QRect clip = clipped
                               ? QRect(size.width() / 4, size.height() / 4, size.width() / 2 + 1, size.height() / 2 + 1)
                               : img.rect();
        if (clipped) dc.IntersectClipRect(clip.left(), clip.top(), clip.right() + 1, clip.bottom() + 1);
        dc.SelectStockObject(NULL_BRUSH);
        dc.SetROP2(mode);
        for (int n = 0; n < 300; ++n) {
            const int p = next(16);
            dc.SelectObject(pens[static_cast<size_t>(p)].get());
            const COLORREF c = pens[static_cast<size_t>(p)]->Log().lopnColor;
            const QRgb drawn = mode == R2_BLACK   ? 0xFF000000u
                               : mode == R2_WHITE ? 0xFFFFFFFFu
                                                  : qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
            const int reach = reaches[next(9)];
            const int cx = next(size.width() + 20) - 10, cy = next(size.height() + 20) - 10;
            std::vector<POINT> pts(static_cast<size_t>(2 + next(11)));
            for (POINT& q : pts) q = POINT{cx + next(2 * reach + 1) - reach, cy + next(2 * reach + 1) - reach};
            const int count = static_cast<int>(pts.size());
            switch (n % 3) {
            case 0:
                dc.Polygon(pts.data(), count);
                for (int i = 0; i < count; ++i)
                    RuleLine(want, clip, pts[i].x, pts[i].y, pts[(i + 1) % count].x, pts[(i + 1) % count].y, drawn);
                break;
            case 1:
                dc.Polyline(pts.data(), count);
                for (int i = 1; i < count; ++i)
                    RuleLine(want, clip, pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y, drawn);
                break;
            default:
                dc.LinePairs(pts.data(), count / 2);
                for (int i = 0; i + 1 < count; i += 2)
                    RuleLine(want, clip, pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, drawn);
                break;
            }
        }
        dc.RestoreDC(saved);
        dc.DetachDevice();
        ASSERT_EQ(img, want) << "round " << round << " size " << size.width() << "x" << size.height();
    }
}

namespace {

// The line rule's pixels inside clip for ends however far apart: only the major steps that land in
// the clip's span are visited, each minor offset taken in 128 bits.
void FarRuleLine(QImage& img, const QRect& clip, long long x0, long long y0, long long x1, long long y1, QRgb c)
{
    const long long dx = x1 - x0, dy = y1 - y0;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const long long major = xMajor ? std::llabs(dx) : std::llabs(dy), minor = xMajor ? std::llabs(dy) : std::llabs(dx);
    const int sMajor = (xMajor ? dx : dy) < 0 ? -1 : 1, sMinor = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const long long from = xMajor ? clip.left() : clip.top(), to = xMajor ? clip.right() : clip.bottom();
    for (long long m = from; m <= to; ++m) {
        const long long i = (m - (xMajor ? x0 : y0)) * sMajor;
        if (i < 0 || i >= major) continue;
        const auto k =
            static_cast<long long>((static_cast<__int128>(2) * i * minor + major) / (2 * static_cast<__int128>(major)));
        const long long b = (xMajor ? y0 : x0) + sMinor * k;
        const long long x = xMajor ? m : b, y = xMajor ? b : m;
        if (clip.contains(static_cast<int>(std::clamp(x, -(1LL << 31), (1LL << 31) - 1)),
                          static_cast<int>(std::clamp(y, -(1LL << 31), (1LL << 31) - 1))))
            img.setPixel(static_cast<int>(x), static_cast<int>(y), c);
    }
}

} // namespace

// Slanted lines whose ends lie anywhere up to the device's limits, crossing the image or a clip box
// at any angle: the pixels inside are the line rule's, whichever end and axis the cut falls on.
TEST(CDCTest, FarSlantedLinesCrossTheClipByTheLineRule)
{
    std::mt19937_64 rng(9120);
    const int w = 80, h = 60;
    const long long spans[] = {100, 5000, 3000000, 1LL << 30};
    for (int round = 0; round < 16; ++round) {
        QImage img = WhiteImage(w, h), want = WhiteImage(w, h);
        const QRect clip = round % 2 ? QRect(13, 9, 41, 33) : img.rect();
        {
            VPainterDC dc(&img);
            if (round % 2) dc.IntersectClipRect(clip.left(), clip.top(), clip.right() + 1, clip.bottom() + 1);
            for (int n = 0; n < 60; ++n) {
                const long long span = spans[(round / 2) % 4];
                std::uniform_int_distribution<long long> far(-span, span), near(-10, w + 10);
                // One end near the image and the other far, or both far on opposite sides.
                long long x0 = near(rng), y0 = near(rng) * h / w, x1 = far(rng), y1 = far(rng);
                if (n % 3 == 0) {
                    x0 = -x1 + near(rng);
                    y0 = -y1 + near(rng);
                }
                dc.MoveTo(static_cast<int>(x0), static_cast<int>(y0));
                dc.LineTo(static_cast<int>(x1), static_cast<int>(y1));
                FarRuleLine(want, clip, x0, y0, x1, y1, 0xFF000000u);
            }
        }
        ASSERT_EQ(img, want) << "round " << round;
    }
}

// The device's line set-up follows every change of its state: clip, mix mode, transform, restore.
TEST(CDCTest, LinesFollowEachStateChangeBetweenThem)
{
    QImage img = WhiteImage(40, 10);
    {
        VPainterDC dc(&img);
        const int saved = dc.SaveDC();
        dc.IntersectClipRect(0, 0, 10, 10);
        dc.MoveTo(0, 1);
        dc.LineTo(40, 1); // clipped at 10
        dc.RestoreDC(saved);
        dc.MoveTo(0, 2);
        dc.LineTo(40, 2); // whole
        dc.SetROP2(R2_NOP);
        dc.MoveTo(0, 3);
        dc.LineTo(40, 3); // nothing
        dc.SetROP2(R2_COPYPEN);
        XFORM shift{1, 0, 0, 1, 0, 3};
        dc.SetWorldTransform(&shift);
        dc.MoveTo(0, 2);
        dc.LineTo(20, 2); // drawn at y 5
    }
    EXPECT_EQ(Row(img, 1, 0, 11), "##########..");
    EXPECT_EQ(Row(img, 2, 0, 39), std::string(40, '#'));
    EXPECT_EQ(Row(img, 3, 0, 39), std::string(40, '.'));
    EXPECT_EQ(Row(img, 5, 0, 21), std::string(20, '#') + "..");
}

// Lines handed over together draw, record and leave the position as their own MoveTo and LineTo
// would, with one-pixel and wide pens, inside and across a clip.
TEST(CDCTest, LinePairsAreTheirOwnMoveToAndLineTo)
{
    std::vector<POINT> ends;
    unsigned seed = 99;
    for (int i = 0; i < 80; ++i) {
        seed = seed * 1103515245u + 12345u;
        ends.push_back(POINT{static_cast<LONG>((seed >> 8) % 90) - 10, static_cast<LONG>((seed >> 16) % 70) - 10});
    }
    const int n = static_cast<int>(ends.size()) / 2;
    for (int width : {0, 3}) {
        for (bool clip : {false, true}) {
            QImage one = WhiteImage(70, 50), each = WhiteImage(70, 50);
            CPoint atOne, atEach;
            {
                VPainterDC dc(&one);
                CPen pen(PS_SOLID, width, RGB(0, 0, 0));
                dc.SelectObject(&pen);
                if (clip) dc.IntersectClipRect(10, 5, 50, 40);
                EXPECT_TRUE(dc.LinePairs(ends.data(), n));
                atOne = dc.GetCurrentPosition();
            }
            {
                VPainterDC dc(&each);
                CPen pen(PS_SOLID, width, RGB(0, 0, 0));
                dc.SelectObject(&pen);
                if (clip) dc.IntersectClipRect(10, 5, 50, 40);
                for (int i = 0; i < n; ++i) {
                    dc.MoveTo(ends[2 * i]);
                    dc.LineTo(ends[2 * i + 1]);
                }
                atEach = dc.GetCurrentPosition();
            }
            EXPECT_TRUE(one == each) << "width " << width << " clip " << clip;
            EXPECT_EQ(atOne, atEach);
        }
    }
    VRecordDC rec(70, 50);
    const POINT two[4] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
    rec.LinePairs(two, 2);
    EXPECT_EQ(rec.Lines(), (std::vector<std::string>{"MoveTo(1,2)", "LineTo(3,4)", "MoveTo(5,6)", "LineTo(7,8)"}));
    EXPECT_EQ(rec.GetCurrentPosition(), CPoint(7, 8));
}

TEST(CDCTest, TextPiecesDrawAndRecordAsTheirOwnCallsWould)
{
    // Characters of a text as a drawing gives them: moved by float transforms, some turned or
    // scaled, one in the compatible mode, one under a transform that cannot be inverted.
    const char* texts[] = {"N", "o", ".", "1", "2", "測", "点", "f", "i", "ｱ", "Ａ", "fi"};
    std::vector<CDC::VTextPiece> pieces;
    unsigned seed = 6310;
    const auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<unsigned>(range));
    };
    for (int i = 0; i < 60; ++i) {
        CDC::VTextPiece p;
        p.xform.eDx = static_cast<float>(next(2400) / 10.0 + next(1000) / 1000.0);
        p.xform.eDy = static_cast<float>(20 + next(1000) / 10.0 + next(1000) / 1000.0);
        if (i % 9 == 4) p.xform.eM11 = p.xform.eM22 = 1.5f;
        if (i % 11 == 7) p.xform.eM12 = 0.3f, p.xform.eM21 = -0.3f;
        if (i == 13) p.xform.eM11 = p.xform.eM12 = p.xform.eM21 = p.xform.eM22 = 0;
        p.mode = i % 17 == 5 ? GM_COMPATIBLE : GM_ADVANCED;
        p.y = -12;
        p.text = texts[next(12)];
        p.count = static_cast<int>(std::strlen(p.text));
        pieces.push_back(p);
    }
    const auto draw = [&](bool together, QImage* img) {
        img->fill(Qt::white);
        VRecordDC dc(img);
        CFont font;
        font.CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ Ｐゴシック");
        dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(30, 60, 200));
        const CRect clip(5, 5, 230, 120);
        CRgn region;
        region.CreateRectRgnIndirect(&clip);
        dc.SelectClipRgn(&region);
        XFORM w;
        w.eDx = 0.5f;
        dc.SetGraphicsMode(GM_ADVANCED);
        dc.SetWorldTransform(&w);
        dc.SetGraphicsMode(GM_COMPATIBLE);
        if (together) {
            dc.TextOutPieces(pieces.data(), static_cast<int>(pieces.size()));
        } else {
            for (const CDC::VTextPiece& p : pieces) {
                const int mode = dc.GetGraphicsMode();
                dc.SetGraphicsMode(p.mode);
                dc.SetWorldTransform(&p.xform);
                dc.TextOut(p.x, p.y, p.text, p.count);
                dc.SetWorldTransform(&w);
                dc.SetGraphicsMode(mode);
            }
        }
        // What follows the pieces lands over them.
        dc.SetWorldTransform(&w);
        dc.MoveTo(0, 60);
        dc.LineTo(240, 60);
        return dc.Lines();
    };
    QImage one(240, 130, QImage::Format_RGB32), all(240, 130, QImage::Format_RGB32);
    EXPECT_EQ(draw(true, &all), draw(false, &one));
    EXPECT_TRUE(all == one);
    EXPECT_NE(InkBox(all), QRect());
}

// Ellipses turned by the world transform are drawn by the device itself as the polygons of their
// chords: on seeded cases of every size and turn, inside, across and beyond the image's edges and
// a clip box, each sets the line rule's pixels of its chords' vertices inside the clip, and one the
// chords cannot take (a flat box) the painter's own stroke. Drawn again with a run kept, an
// ellipse wholly inside the clip keeps its own pixels, which PixelsAgain sets alike.
TEST(CDCTest, TurnedEllipsesAreTheirChordPolygons)
{
    const int w = 160, h = 120;
    unsigned seed = 63;
    const auto unit = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<double>(seed >> 8) / static_cast<double>(1u << 24);
    };
    const COLORREF colours[3] = {RGB(0, 0, 0), RGB(200, 10, 30), RGB(0, 128, 0)};
    CPen pens[3] = {CPen(PS_SOLID, 0, colours[0]), CPen(PS_SOLID, 1, colours[1]), CPen(PS_SOLID, 0, colours[2])};
    int differing = 0, drawn = 0, chorded = 0, kept = 0;
    for (int round = 0; round < 48; ++round) {
        QImage mine = WhiteImage(w, h), want = WhiteImage(w, h), again = WhiteImage(w, h);
        const bool clip = round % 3 == 2;
        const QRect box = clip ? QRect(17, 11, 101, 77) : QRect(0, 0, w, h);
        VPainterDC dc(&mine), replay(&again);
        QPainter p(&want);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setClipRect(box);
        for (CDC* d : {static_cast<CDC*>(&dc), static_cast<CDC*>(&replay)}) {
            if (clip) d->IntersectClipRect(box.left(), box.top(), box.right() + 1, box.bottom() + 1);
            d->SelectStockObject(NULL_BRUSH);
            d->SetGraphicsMode(GM_ADVANCED);
        }
        for (int n = 0; n < 120; ++n) {
            const double turn = unit() * 6.283185307179586;
            const int big = n % 9 == 0 ? 900 : (n % 4 == 0 ? 120 : 30);
            const int ex = static_cast<int>(unit() * big), ey = static_cast<int>(unit() * big / 2);
            XFORM x;
            x.eM11 = static_cast<float>(std::cos(turn));
            x.eM12 = static_cast<float>(std::sin(turn));
            x.eM21 = -x.eM12;
            x.eM22 = x.eM11;
            x.eDx = static_cast<float>(unit() * (w + 80) - 40);
            x.eDy = static_cast<float>(unit() * (h + 80) - 40);
            const COLORREF c = colours[n % 3];
            dc.SelectObject(&pens[n % 3]);
            dc.SetWorldTransform(&x);
            dc.Ellipse(0, 0, ex, ey);
            const QTransform world(x.eM11, x.eM12, x.eM21, x.eM22, x.eDx, x.eDy);
            const QRectF r(0, 0, std::max(0, ex - 1), std::max(0, ey - 1));
            const QRgb rgb = 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
            std::vector<POINT> pts;
            int count = 0;
            if (VEllipseChordPixels(world, r, nullptr, &pts, &count) == VEllipseChords::kPolygon) {
                ++chorded;
                for (int i = 0; i < count; ++i) {
                    const POINT a = pts[static_cast<size_t>(i)], b = pts[static_cast<size_t>((i + 1) % count)];
                    RuleLine(want, box, a.x, a.y, b.x, b.y, rgb);
                }
                if (count == 1 && box.contains(pts[0].x, pts[0].y)) want.setPixel(pts[0].x, pts[0].y, rgb);
            } else {
                QPen qp(QColor::fromRgb(rgb));
                qp.setWidth(0);
                qp.setCapStyle(Qt::FlatCap);
                p.setPen(qp);
                p.setWorldTransform(world);
                p.drawEllipse(r);
                p.resetTransform();
            }
            // The same ellipse again with a run kept: the run's pixels are the ones set.
            replay.SelectObject(&pens[n % 3]);
            VPixelRun run;
            replay.EllipseInWorld(x, 0, 0, ex, ey, &run);
            if (run.count > 0) {
                QImage single = WhiteImage(w, h);
                VPainterDC one(&single);
                one.SelectObject(&pens[n % 3]);
                one.SelectStockObject(NULL_BRUSH);
                // The device takes a run back only two pixels inside the image.
                const bool set = one.PixelsAgain(run);
                one.End();
                if (!set) continue;
                ++kept;
                QImage alone = WhiteImage(w, h);
                {
                    VPainterDC fresh(&alone);
                    fresh.SelectObject(&pens[n % 3]);
                    fresh.SelectStockObject(NULL_BRUSH);
                    fresh.EllipseInWorld(x, 0, 0, ex, ey);
                }
                EXPECT_EQ(single, alone) << "round " << round << ", ellipse " << n;
            }
        }
        p.end();
        dc.End();
        replay.End();
        if (mine != want) ++differing;
        if (again != mine) ++differing;
        if (mine != WhiteImage(w, h)) ++drawn;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(drawn, 48);
    // Both ways are taken, and runs kept of many.
    EXPECT_GT(chorded, 48 * 100);
    EXPECT_LT(chorded, 48 * 120);
    EXPECT_GT(kept, 48 * 20);
}

// On an image more than 32768 pixels wide, turned ellipses far along it still give the painter's
// pixels, where 16.16 fixed point no longer holds their device coordinates.
TEST(CDCTest, TurnedEllipsesFarAlongAWideImageGiveThePaintersPixels)
{
    const int w = 40000, h = 64;
    QImage mine = WhiteImage(w, h), painter = WhiteImage(w, h);
    VPainterDC dc(&mine);
    QPainter p(&painter);
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen qp(Qt::black);
    qp.setWidth(0);
    qp.setCapStyle(Qt::FlatCap);
    p.setPen(qp);
    dc.SelectStockObject(NULL_BRUSH);
    dc.SetGraphicsMode(GM_ADVANCED);
    // Near the image's start, past the half of its width, and at its far end.
    const float places[] = {30, 16500, 32700, 33000, 39950};
    for (int n = 0; n < 5; ++n) {
        XFORM x;
        x.eM11 = static_cast<float>(std::cos(0.4 + n));
        x.eM12 = static_cast<float>(std::sin(0.4 + n));
        x.eM21 = -x.eM12;
        x.eM22 = x.eM11;
        x.eDx = places[n];
        x.eDy = 20;
        dc.SetWorldTransform(&x);
        dc.Ellipse(0, 0, 41, 23);
        p.setWorldTransform(QTransform(x.eM11, x.eM12, x.eM21, x.eM22, x.eDx, x.eDy));
        p.drawEllipse(QRectF(0, 0, 40, 22));
    }
    p.end();
    dc.End();
    EXPECT_NE(painter, WhiteImage(w, h));
    EXPECT_EQ(mine, painter);
}

// Upright ellipses in small boxes, as point marks draw them, copied from the painter's pixels for
// their size: on seeded cases of every small box, both one-pixel pens, with and without a solid
// brush, in a copying mode and the black and white ones, inside, across and beyond the image's
// edges and a clip box, and far across a large image, every pixel is the painter's own. Boxes too
// large for the copies, a dashed pen and a hatched brush are drawn too and must still agree.
TEST(CDCTest, SmallUprightEllipsesGiveThePaintersPixels)
{
    unsigned seed = 2027;
    const auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<unsigned>(n));
    };
    const COLORREF colours[4] = {RGB(0, 0, 0), RGB(200, 10, 30), RGB(0, 128, 0), RGB(250, 250, 5)};
    struct Round {
        int w, h, count, span; // image, ellipses, largest box side
        bool clip;
    };
    const Round rounds[] = {{160, 120, 400, 24, false},
                            {160, 120, 400, 24, true},
                            {96, 64, 300, 70, false},
                            {2100, 1200, 6000, 14, false},
                            {2100, 1200, 3000, 40, true}};
    int differing = 0, drawn = 0;
    for (const Round& round : rounds) {
        for (int pass = 0; pass < 4; ++pass) {
            QImage mine = NoiseImage(round.w, round.h), painter = mine;
            const QImage before = mine;
            const QRect box(round.w / 7, round.h / 9, round.w / 2, round.h * 2 / 3);
            VPainterDC dc(&mine);
            // The painter draws the gaps of dashes and hatches transparent.
            dc.SetBkMode(TRANSPARENT);
            QPainter p(&painter);
            p.setRenderHint(QPainter::Antialiasing, false);
            if (round.clip) {
                dc.IntersectClipRect(box.left(), box.top(), box.right() + 1, box.bottom() + 1);
                p.setClipRect(box);
            }
            for (int n = 0; n < round.count; ++n) {
                const int l = next(round.w + 40) - 20, t = next(round.h + 40) - 20;
                const int r = l + 1 + next(round.span), b = t + 1 + next(round.span);
                const COLORREF pc = colours[next(4)], bc = colours[next(4)];
                const int kind = next(16);
                const bool fill = kind % 2 == 1, wide = kind % 4 >= 2, dashed = kind == 4, hatched = kind == 9;
                const int rop = kind == 12 ? R2_BLACK : (kind == 14 ? R2_WHITE : R2_COPYPEN);
                CPen pen(dashed ? PS_DOT : PS_SOLID, wide ? 1 : 0, pc);
                CBrush brush(bc), hatch;
                hatch.CreateHatchBrush(HS_CROSS, bc);
                dc.SelectObject(&pen);
                if (hatched)
                    dc.SelectObject(&hatch);
                else if (fill)
                    dc.SelectObject(&brush);
                else
                    dc.SelectStockObject(NULL_BRUSH);
                dc.SetROP2(rop);
                // Drawn from either corner: the box is the same.
                if (n % 5 == 0)
                    dc.Ellipse(r, b, l, t);
                else
                    dc.Ellipse(l, t, r, b);
                dc.SelectStockObject(BLACK_PEN);
                dc.SelectStockObject(NULL_BRUSH);
                const COLORREF pq = rop == R2_BLACK ? RGB(0, 0, 0) : (rop == R2_WHITE ? RGB(255, 255, 255) : pc);
                const COLORREF bq = rop == R2_BLACK ? RGB(0, 0, 0) : (rop == R2_WHITE ? RGB(255, 255, 255) : bc);
                QPen qp(QColor(GetRValue(pq), GetGValue(pq), GetBValue(pq)));
                qp.setWidth(0);
                qp.setCapStyle(Qt::FlatCap);
                qp.setJoinStyle(Qt::MiterJoin);
                if (dashed) qp.setDashPattern({3, 3});
                p.setPen(qp);
                const QColor qb(GetRValue(bq), GetGValue(bq), GetBValue(bq));
                p.setBrush(hatched ? QBrush(qb, Qt::CrossPattern) : (fill ? QBrush(qb) : QBrush(Qt::NoBrush)));
                p.drawEllipse(QRectF(l, t, r - l - 1, b - t - 1));
            }
            p.end();
            dc.End();
            if (mine != painter) ++differing;
            if (mine != before) ++drawn;
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(drawn, 20);
}

// What the device does not step itself still reaches the painter: a filled turned ellipse and one
// drawn under an exclusive-or mix.
TEST(CDCTest, TurnedEllipsesWithABrushOrAMixModeStillDraw)
{
    XFORM x{0.8f, 0.6f, -0.6f, 0.8f, 40, 10};
    QImage filled = WhiteImage(80, 60), xored = NoiseImage(80, 60);
    const QImage noise = xored;
    {
        VPainterDC dc(&filled);
        CBrush brush(RGB(0, 0, 0));
        dc.SelectObject(&brush);
        dc.SetGraphicsMode(GM_ADVANCED);
        dc.SetWorldTransform(&x);
        dc.Ellipse(0, 0, 30, 20);
    }
    EXPECT_EQ(filled.pixel(46, 26), kBlack); // the centre
    {
        VPainterDC dc(&xored);
        CPen red(PS_SOLID, 0, RGB(255, 0, 0));
        dc.SelectObject(&red);
        dc.SetROP2(R2_XORPEN);
        dc.SetGraphicsMode(GM_ADVANCED);
        dc.SetWorldTransform(&x);
        dc.Ellipse(0, 0, 30, 20);
        EXPECT_NE(xored, noise);
        dc.Ellipse(0, 0, 30, 20);
    }
    EXPECT_EQ(xored, noise);
}

// The context leaves out setting the painter again what it already holds (clip, transform, pen,
// brush). A seeded run of marks, names, shapes, fills and state changes through one context must
// give the very pixels of each drawing made through a fresh context brought to the same state,
// which has nothing to leave out; a painter handed out with a clip of its own is among them.
TEST(CDCTest, ARunOfDrawingsGivesThePixelsOfEachDrawingOnAFreshContext)
{
    CPen pens[] = {CPen(PS_SOLID, 0, RGB(255, 255, 0)), CPen(PS_SOLID, 1, RGB(200, 30, 30)),
                   CPen(PS_DASH, 0, RGB(20, 120, 220)), CPen(PS_SOLID, 3, RGB(255, 255, 0)),
                   CPen(PS_SOLID, 0, RGB(200, 30, 30))};
    CBrush brushes[4];
    brushes[0].CreateSolidBrush(RGB(0, 0, 0));
    brushes[1].CreateSolidBrush(RGB(90, 200, 90));
    brushes[2].CreateHatchBrush(HS_CROSS, RGB(255, 255, 0));
    CFont fonts[2];
    fonts[0].CreateFont(10, 10, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ Ｐゴシック");
    fonts[1].CreateFont(13, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ ゴシック");
    const char* names[] = {"P1", "P12345", "測点7", "A-3", "fi"};
    const COLORREF textColors[] = {RGB(255, 255, 0), RGB(10, 10, 10), RGB(40, 90, 250)};

    struct State {
        int pen = 0, brush = 0, font = 0, text = 0, rop = R2_COPYPEN, bkMode = TRANSPARENT;
        int clip = -1; // none, or the index of a box below
        bool advanced = false;
        XFORM xform;
    };
    const CRect boxes[] = {CRect(0, 0, 160, 120), CRect(10, 8, 130, 100), CRect(40, 30, 70, 60)};
    CRgn regions[3];
    for (int i = 0; i < 3; ++i) regions[i].CreateRectRgnIndirect(&boxes[i]);

    // The state through the calls a drawing makes, all of them on a fresh context.
    const auto apply = [&](CDC& dc, const State& s) {
        dc.SelectObject(&pens[s.pen]);
        if (s.brush == 3)
            dc.SelectStockObject(NULL_BRUSH);
        else
            dc.SelectObject(&brushes[s.brush]);
        dc.SelectObject(&fonts[s.font]);
        dc.SetTextColor(textColors[s.text]);
        dc.SetBkColor(RGB(0, 0, 90));
        dc.SetBkMode(s.bkMode);
        dc.SetROP2(s.rop);
        dc.SelectClipRgn(s.clip < 0 ? nullptr : &regions[s.clip]);
        dc.SetGraphicsMode(GM_ADVANCED);
        dc.SetWorldTransform(&s.xform);
        if (!s.advanced) dc.SetGraphicsMode(GM_COMPATIBLE);
    };
    const auto draw = [&](CDC& dc, int kind, int x, int y, int name) {
        switch (kind) {
        case 0: dc.Ellipse(x - 3, y - 3, x + 3, y + 3); break;
        case 1:
            dc.SetTextAlign(TA_LEFT | TA_TOP);
            dc.TextOut(x, y - 17, names[name]);
            break;
        case 2: dc.Rectangle(x, y, x + 9, y + 7); break;
        case 3:
            dc.MoveTo(x, y);
            dc.LineTo(x + 25, y + 4);
            break;
        case 4: {
            const CRect r(x, y, x + 6, y + 5);
            dc.FillSolidRect(&r, RGB(250, 120, 0));
            break;
        }
        default:
            if (QPainter* p = dc.DirectPainter("test")) {
                p->setClipRect(QRect(x, y, 20, 20));
                p->fillRect(QRect(x - 5, y - 5, 40, 40), QColor(0, 160, 160));
            }
            break;
        }
    };

    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        QImage one(160, 120, format), each(160, 120, format);
        one.fill(Qt::black);
        each.fill(Qt::black);
        unsigned seed = 20261219;
        const auto next = [&seed](int range) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<int>((seed >> 8) % static_cast<unsigned>(range));
        };
        int drawn = 0;
        {
            VPainterDC dc(&one);
            State s;
            apply(dc, s);
            std::vector<State> saved;
            for (int step = 0; step < 1500; ++step) {
                const int what = next(100);
                if (what < 70) {
                    // Mostly a mark and its name, as a page of points draws them.
                    const int kind = what < 30 ? 0 : what < 60 ? 1 : 2 + next(4);
                    const int x = next(170) - 5, y = next(140) - 5, name = next(5);
                    draw(dc, kind, x, y, name);
                    VPainterDC fresh(&each);
                    apply(fresh, s);
                    draw(fresh, kind, x, y, name);
                    ++drawn;
                    continue;
                }
                switch (what % 9) {
                case 0: s.pen = next(5), dc.SelectObject(&pens[s.pen]); break;
                case 1:
                    s.brush = next(4);
                    if (s.brush == 3)
                        dc.SelectStockObject(NULL_BRUSH);
                    else
                        dc.SelectObject(&brushes[s.brush]);
                    break;
                case 2: s.text = next(3), dc.SetTextColor(textColors[s.text]); break;
                case 3: s.font = next(2), dc.SelectObject(&fonts[s.font]); break;
                case 4: s.clip = next(4) - 1, dc.SelectClipRgn(s.clip < 0 ? nullptr : &regions[s.clip]); break;
                case 5:
                    s.rop = next(4) == 0 ? R2_XORPEN : R2_COPYPEN;
                    dc.SetROP2(s.rop);
                    break;
                case 6: s.bkMode = next(3) == 0 ? OPAQUE : TRANSPARENT, dc.SetBkMode(s.bkMode); break;
                case 7: {
                    // Moves by whole and half pixels, now and then a turn.
                    s.xform = XFORM();
                    s.xform.eDx = static_cast<float>(next(21) - 10) / 2;
                    s.xform.eDy = static_cast<float>(next(21) - 10) / 2;
                    if (next(5) == 0) s.xform.eM12 = 0.2f, s.xform.eM21 = -0.2f;
                    s.advanced = next(2) == 0;
                    dc.SetGraphicsMode(GM_ADVANCED);
                    dc.SetWorldTransform(&s.xform);
                    if (!s.advanced) dc.SetGraphicsMode(GM_COMPATIBLE);
                    break;
                }
                default:
                    if (saved.empty() || next(2) == 0) {
                        saved.push_back(s);
                        dc.SaveDC();
                    } else {
                        s = saved.back();
                        saved.pop_back();
                        dc.RestoreDC(-1);
                    }
                    break;
                }
            }
        }
        EXPECT_GT(drawn, 900);
        ASSERT_TRUE(one == each) << "format " << format;
    }
}

// Names drawn on a 32-bit image, as the view draws a page of survey points, give the pixels of
// the painter's own drawText at the same places: over ground, marks and each other, in many
// colours, across the image's edges and inside clip boxes, at the sizes names are drawn at, from
// whole pixels and from the fractions a world transform moves them by.
namespace {

void ExpectNamesOnAnImageAsDrawText()
{
    const char* faces[] = {"ＭＳ Ｐゴシック", "ＭＳ ゴシック", "DejaVu Sans"};
    const char* pieces[] = {"P", "1", "2", "3", "7", "0", "-", ".", "A", "No.", "T", "測点", "ｱ", "j", "W", " "};
    const CRect boxes[] = {CRect(0, 0, 0, 0), CRect(7, 5, 150, 97), CRect(40, 30, 71, 52)};
    const float shifts[][2] = {{0, 0}, {0.375f, 0.8125f}, {12.3456f, -0.1f}, {0.5f, 3}};
    unsigned seed = 73021;
    const auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<unsigned>(range));
    };
    for (const char* face : faces)
        for (int height : {9, 10, 12, 17})
            for (int box = 0; box < 3; ++box)
                for (const auto& shift : shifts) {
                    CFont font;
                    font.CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, face);
                    const std::shared_ptr<const VFontData> data = font.Data();
                    QImage ground(160, 110, QImage::Format_RGB32);
                    ground.fill(QColor(255, 255, 240));
                    {
                        QPainter p(&ground);
                        for (int i = 0; i < 12; ++i)
                            p.fillRect(next(160), next(110), 2 + next(30), 2 + next(12),
                                       QColor(next(256), next(256), next(256)));
                    }
                    QImage viaDC = ground, viaPainter = ground;
                    struct Name {
                        int x, y;
                        COLORREF color;
                        CString text;
                    };
                    std::vector<Name> names;
                    for (int i = 0; i < 40; ++i) {
                        CString text;
                        for (int k = 1 + next(6); k > 0; --k) text += pieces[next(16)];
                        // Most in one colour, as a page draws them.
                        const COLORREF color = i % 3 ? RGB(0, 0, 0) : RGB(next(256), next(256), next(256));
                        names.push_back({next(190) - 20, next(130) - 20, color, text});
                    }
                    {
                        VPainterDC dc(&viaDC);
                        dc.SelectObject(&font);
                        dc.SetBkMode(TRANSPARENT);
                        dc.SetTextAlign(TA_LEFT | TA_TOP);
                        CRgn region;
                        if (box) {
                            region.CreateRectRgnIndirect(&boxes[box]);
                            dc.SelectClipRgn(&region);
                        }
                        XFORM moved;
                        moved.eDx = shift[0];
                        moved.eDy = shift[1];
                        dc.SetGraphicsMode(GM_ADVANCED);
                        dc.SetWorldTransform(&moved);
                        dc.SetGraphicsMode(GM_COMPATIBLE);
                        for (const Name& n : names) {
                            dc.SetTextColor(n.color);
                            dc.TextOut(n.x, n.y, n.text);
                        }
                    }
                    {
                        QPainter p(&viaPainter);
                        p.setFont(data->font);
                        if (box)
                            p.setClipRect(
                                QRect(boxes[box].left, boxes[box].top, boxes[box].Width(), boxes[box].Height()));
                        for (const Name& n : names) {
                            p.setPen(QColor(GetRValue(n.color), GetGValue(n.color), GetBValue(n.color)));
                            p.setWorldTransform(
                                QTransform::fromTranslate(n.x + double(shift[0]), n.y + double(shift[1])));
                            p.drawText(QPointF(0, data->ascent), VToQString(n.text));
                        }
                    }
                    EXPECT_TRUE(viaDC == viaPainter) << face << " " << height << " box " << box << " at " << shift[0];
                    if (!box) {
                        EXPECT_FALSE(viaDC == ground);
                    }
                }
}

} // namespace

// Under each way of blending the glyphs' rows into the image.
TEST(CDCTest, NamesOnAnImageGiveThePixelsOfDrawText)
{
    for (const VGlyphBlendWay way : {VGlyphBlendWay::kWidest, VGlyphBlendWay::kFour, VGlyphBlendWay::kOne}) {
        SCOPED_TRACE(static_cast<int>(way));
        const VGlyphBlendWay was = VGlyphBlendUse(way);
        ExpectNamesOnAnImageAsDrawText();
        VGlyphBlendUse(was);
    }
}

namespace {

// A child widget painting through a device context, as the calc-work preview paints, or with the
// painter alone.
class PaintedWidget : public QWidget {
public:
    PaintedWidget(QWidget* parent, std::function<void(QWidget*)> paint) : QWidget(parent), m_paint(std::move(paint)) {}

protected:
    void paintEvent(QPaintEvent*) override { m_paint(this); }

private:
    std::function<void(QWidget*)> m_paint;
};

// The pixels of a 220 x 150 window, or of part of it, whose child at (13, 7), 190 x 125, paints
// through paint.
QImage ChildWindowImage(const QRect& part, std::function<void(QWidget*)> paint)
{
    QWidget window;
    window.resize(220, 150);
    PaintedWidget child(&window, std::move(paint));
    child.setGeometry(13, 7, 190, 125);
    QImage image(220, 150, QImage::Format_RGB32);
    image.fill(Qt::white);
    window.render(&image, QPoint(), QRegion(part));
    return image;
}

} // namespace

// Names drawn through the device context of a child widget, which paints on its window's back
// buffer at its place there, give the pixels of drawText, with and without a clip of its own and
// over a part of the window only.
TEST(CDCTest, NamesOnAChildWidgetGiveThePixelsOfDrawText)
{
    CFont font;
    font.CreateFont(10, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ Ｐゴシック");
    const std::shared_ptr<const VFontData> data = font.Data();
    unsigned seed = 5519;
    const auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<unsigned>(range));
    };
    struct Name {
        int x, y;
        COLORREF color;
        CString text;
    };
    std::vector<Name> names;
    for (int i = 0; i < 300; ++i)
        names.push_back({next(200) - 20, next(130) - 15, i % 4 ? RGB(20, 20, 20) : RGB(next(256), next(256), next(256)),
                         CString("P") + CString(std::to_string(next(100000)).c_str())});
    const CRect box(11, 9, 140, 88);
    for (const bool clipped : {false, true})
        for (const QRect part : {QRect(0, 0, 220, 150), QRect(30, 20, 90, 70)}) {
            const auto draw = [&](bool viaDC) {
                return ChildWindowImage(part, [&](QWidget* w) {
                    if (viaDC) {
                        VPainterDC dc(w);
                        const CRect all(0, 0, w->width(), w->height());
                        dc.FillSolidRect(&all, RGB(250, 250, 235));
                        CRgn region;
                        if (clipped) {
                            region.CreateRectRgnIndirect(&box);
                            dc.SelectClipRgn(&region);
                        }
                        dc.SelectObject(&font);
                        dc.SetBkMode(TRANSPARENT);
                        dc.SetTextAlign(TA_LEFT | TA_TOP);
                        for (const Name& n : names) {
                            dc.SetTextColor(n.color);
                            dc.TextOut(n.x, n.y, n.text);
                        }
                        return;
                    }
                    QPainter p(w);
                    p.fillRect(w->rect(), QColor(250, 250, 235));
                    if (clipped) p.setClipRect(QRect(box.left, box.top, box.Width(), box.Height()));
                    p.setFont(data->font);
                    for (const Name& n : names) {
                        p.setPen(QColor(GetRValue(n.color), GetGValue(n.color), GetBValue(n.color)));
                        p.drawText(QPointF(n.x, n.y + data->ascent), VToQString(n.text));
                    }
                });
            };
            const QImage viaDC = draw(true), viaPainter = draw(false);
            EXPECT_TRUE(viaDC == viaPainter) << clipped << " " << part.width();
        }
}

// Point marks drawn through the device context of a child widget, written into its window's back
// buffer, give the painter's pixels: marks across the widget's edges and its own clip, filled or
// not, over the whole window or a part of it.
TEST(CDCTest, MarksOnAChildWidgetGiveThePaintersPixels)
{
    unsigned seed = 7411;
    const auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<unsigned>(range));
    };
    struct Mark {
        int l, t, r, b;
        COLORREF pen, brush;
        bool fill;
    };
    std::vector<Mark> marks;
    for (int i = 0; i < 400; ++i) {
        const int l = next(220) - 20, t = next(150) - 20;
        marks.push_back({l, t, l + 1 + next(14), t + 1 + next(14), RGB(next(256), next(256), next(256)),
                         RGB(next(256), next(256), next(256)), next(2) == 1});
    }
    const CRect box(11, 9, 140, 88);
    int differing = 0;
    for (const bool clipped : {false, true})
        for (const QRect part : {QRect(0, 0, 220, 150), QRect(30, 20, 90, 70)}) {
            const auto draw = [&](bool viaDC) {
                return ChildWindowImage(part, [&](QWidget* w) {
                    if (viaDC) {
                        VPainterDC dc(w);
                        const CRect all(0, 0, w->width(), w->height());
                        dc.FillSolidRect(&all, RGB(250, 250, 235));
                        dc.SetBkMode(TRANSPARENT);
                        CRgn region;
                        if (clipped) {
                            region.CreateRectRgnIndirect(&box);
                            dc.SelectClipRgn(&region);
                        }
                        for (const Mark& m : marks) {
                            CPen pen(PS_SOLID, 0, m.pen);
                            CBrush brush(m.brush);
                            dc.SelectObject(&pen);
                            if (m.fill)
                                dc.SelectObject(&brush);
                            else
                                dc.SelectStockObject(NULL_BRUSH);
                            dc.Ellipse(m.l, m.t, m.r, m.b);
                            dc.SelectStockObject(BLACK_PEN);
                            dc.SelectStockObject(NULL_BRUSH);
                        }
                        return;
                    }
                    QPainter p(w);
                    p.fillRect(w->rect(), QColor(250, 250, 235));
                    if (clipped) p.setClipRect(QRect(box.left, box.top, box.Width(), box.Height()));
                    for (const Mark& m : marks) {
                        QPen qp(QColor(GetRValue(m.pen), GetGValue(m.pen), GetBValue(m.pen)));
                        qp.setWidth(0);
                        qp.setCapStyle(Qt::FlatCap);
                        qp.setJoinStyle(Qt::MiterJoin);
                        p.setPen(qp);
                        const QColor qb(GetRValue(m.brush), GetGValue(m.brush), GetBValue(m.brush));
                        p.setBrush(m.fill ? QBrush(qb) : QBrush(Qt::NoBrush));
                        p.drawEllipse(QRectF(m.l, m.t, m.r - m.l - 1, m.b - m.t - 1));
                    }
                });
            };
            if (draw(true) != draw(false)) ++differing;
        }
    EXPECT_EQ(differing, 0);
}

// The characters of turned texts, gathered into runs under one turn, give the pixels and calls of
// each character drawn on its own: seeded texts at every angle, font sizes from two pixels to
// large, colours, clip boxes across the image's edge, and each drawing repeated from what was kept.
TEST(CDCTest, TurnedTextPiecesDrawnTogetherGiveThePixelsOfEachAlone)
{
    const char* chars[] = {"N", "o", ".", "1", "2", "測", "点", "f", "i", "ｱ", "Ａ", "W", " "};
    const char* faces[] = {"ＭＳ ゴシック", "ＭＳ Ｐ明朝", "DejaVu Sans"};
    std::mt19937 rng(80417);
    std::uniform_real_distribution<double> ux(-40, 280), uy(-30, 160), ua(0, 2 * 3.14159265358979323846);
    int drawn = 0;
    for (int round = 0; round < 60; ++round) {
        const int height = std::vector<int>{2, 3, 3, 5, 9, 14, 24, 40}[rng() % 8];
        const char* face = faces[rng() % 3];
        const COLORREF color = RGB(rng() % 256, rng() % 256, rng() % 256);
        const CRect clip = rng() % 3 ? CRect(-10, -10, 300, 200)
                                     : CRect(static_cast<int>(rng() % 120) - 20, static_cast<int>(rng() % 60) - 10,
                                             static_cast<int>(rng() % 200) + 60, static_cast<int>(rng() % 100) + 40);
        std::vector<CDC::VTextPiece> pieces;
        for (int text = 0; text < 6; ++text) {
            const double a = rng() % 4 == 0 ? 0.19739555984988078 : ua(rng);
            const double scale = rng() % 4 == 0 ? 0.5 + (rng() % 100) / 40.0 : 1.0;
            const double c = std::cos(a) * scale, s = std::sin(a) * scale;
            double x = ux(rng), y = uy(rng);
            const int n = 1 + static_cast<int>(rng() % 6);
            for (int k = 0; k < n; ++k) {
                CDC::VTextPiece p;
                p.xform = TurnedPieceWorld(c, s, x, y);
                p.y = -height;
                p.text = chars[rng() % (sizeof chars / sizeof chars[0])];
                p.count = static_cast<int>(std::strlen(p.text));
                pieces.push_back(p);
                x += c * height * 0.55;
                y += s * height * 0.55;
            }
        }
        // kind 0: each piece alone, 1: together, recorded, 2: together on a plain context, which keeps
        // what it gathered for the next drawing of the same texts, 3: the same as a view drawn once,
        // keeping nothing.
        const auto draw = [&](int kind, QImage* img) {
            img->fill(Qt::white);
            std::unique_ptr<CDC> plain;
            std::unique_ptr<VRecordDC> recorded;
            if (kind >= 2)
                plain = std::make_unique<VPainterDC>(img);
            else
                recorded = std::make_unique<VRecordDC>(img);
            CDC& dc = plain ? *plain : *recorded;
            CFont font;
            font.CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, face);
            dc.SelectObject(&font);
            dc.SetBkMode(TRANSPARENT);
            dc.SetTextColor(color);
            CRgn region;
            region.CreateRectRgnIndirect(&clip);
            dc.SelectClipRgn(&region);
            if (kind > 0) {
                dc.TextOutPieces(pieces.data(), static_cast<int>(pieces.size()), kind != 3);
            } else {
                TextOutPieceByPiece(dc, pieces);
            }
            dc.MoveTo(0, 60);
            dc.LineTo(240, 60);
            return recorded ? recorded->Lines() : std::vector<std::string>();
        };
        QImage one(240, 130, QImage::Format_RGB32), all(240, 130, QImage::Format_RGB32);
        const auto each = draw(0, &one);
        EXPECT_EQ(draw(1, &all), each) << "round " << round;
        EXPECT_TRUE(all == one) << "round " << round << " height " << height << " " << face;
        // Drawn keeping nothing, then kept, then found kept both ways.
        for (int again = 0; again < 4; ++again) {
            draw(again % 2 ? 2 : 3, &all);
            EXPECT_TRUE(all == one) << "round " << round << " again " << again << " height " << height << " " << face;
        }
        drawn += InkBox(all) != QRect();
        // A text moved or changed since draws as changed.
        pieces.front().xform.eDx = std::nextafter(pieces.front().xform.eDx, 1e9f);
        pieces.back().text = "W";
        pieces.back().count = 1;
        draw(0, &one);
        draw(2, &all);
        EXPECT_TRUE(all == one) << "round " << round << " changed";
    }
    EXPECT_GT(drawn, 40);
}

// A context drawing record after record keeps the fast lines' set-up through the changes a page of
// shapes makes between them: pens of one form in many colours, brushes and background settings,
// turned worlds for ellipses and the identity put back after them, clips and mix modes. Every
// shape gives the pixels it gives on a context set up afresh for it.
TEST(CDCTest, ShapesAfterPenColoursAndWorldTurnsGiveThePixelsOfAFreshContext)
{
    CPen pens[] = {CPen(PS_SOLID, 0, RGB(255, 255, 0)),  CPen(PS_SOLID, 0, RGB(200, 30, 30)),
                   CPen(PS_SOLID, 1, RGB(20, 120, 220)), CPen(PS_SOLID, 0, RGB(0, 0, 0)),
                   CPen(PS_DASH, 0, RGB(90, 200, 90)),   CPen(PS_SOLID, 2, RGB(200, 30, 30))};
    CBrush solid;
    solid.CreateSolidBrush(RGB(40, 40, 160));
    const CRect box(12, 9, 130, 95);
    CRgn region;
    region.CreateRectRgnIndirect(&box);
    struct State {
        int pen = 0, rop = R2_COPYPEN, bkMode = TRANSPARENT;
        bool brush = false, clip = false;
        XFORM xform;
    };
    const auto apply = [&](CDC& dc, const State& s) {
        dc.SelectObject(&pens[s.pen]);
        if (s.brush)
            dc.SelectObject(&solid);
        else
            dc.SelectStockObject(NULL_BRUSH);
        dc.SetBkColor(RGB(0, 0, 90));
        dc.SetBkMode(s.bkMode);
        dc.SetROP2(s.rop);
        dc.SelectClipRgn(s.clip ? &region : nullptr);
        dc.SetGraphicsMode(GM_ADVANCED);
        dc.SetWorldTransform(&s.xform);
    };
    unsigned seed = 1219;
    const auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<unsigned>(range));
    };
    // A shape in device coordinates, or an ellipse in a turned world of its own put back after it,
    // as the shapes of a drawing are drawn.
    const auto draw = [&](CDC& dc, int kind, const POINT* p) {
        switch (kind) {
        case 0: dc.Polyline(p, 4); break;
        case 1: dc.Polygon(p, 4); break;
        case 2: dc.LinePairs(p, 2); break;
        case 3:
            dc.MoveTo(p[0]);
            dc.LineTo(p[1]);
            break;
        case 4: dc.Ellipse(p[0].x, p[0].y, p[0].x + 5, p[0].y + 5); break;
        default: {
            XFORM saved;
            dc.GetWorldTransform(&saved);
            const int mode = dc.SetGraphicsMode(GM_ADVANCED);
            const double turn = p[2].x * 0.05;
            XFORM x;
            x.eM11 = static_cast<float>(std::cos(turn));
            x.eM12 = static_cast<float>(std::sin(turn));
            x.eM21 = -x.eM12;
            x.eM22 = x.eM11;
            x.eDx = static_cast<float>(p[0].x);
            x.eDy = static_cast<float>(p[0].y);
            dc.SetWorldTransform(&x);
            dc.Ellipse(0, 0, 8 + p[3].x % 40, 4 + p[3].y % 20);
            dc.SetWorldTransform(&saved);
            dc.SetGraphicsMode(mode);
            break;
        }
        }
    };
    QImage one(150, 110, QImage::Format_RGB32), each(150, 110, QImage::Format_RGB32);
    one.fill(Qt::white);
    each.fill(Qt::white);
    int drawn = 0;
    {
        VPainterDC dc(&one);
        State s;
        apply(dc, s);
        for (int step = 0; step < 3000; ++step) {
            const int what = next(100);
            if (what < 65) {
                const int kind = next(6);
                POINT p[4];
                for (POINT& q : p) q = POINT{next(170) - 10, next(130) - 10};
                draw(dc, kind, p);
                VPainterDC fresh(&each);
                apply(fresh, s);
                draw(fresh, kind, p);
                ++drawn;
                continue;
            }
            switch (what % 6) {
            case 0:
            case 1: s.pen = next(6), dc.SelectObject(&pens[s.pen]); break;
            case 2:
                s.brush = next(3) == 0;
                if (s.brush)
                    dc.SelectObject(&solid);
                else
                    dc.SelectStockObject(NULL_BRUSH);
                s.bkMode = next(2) ? OPAQUE : TRANSPARENT;
                dc.SetBkMode(s.bkMode);
                dc.SetBkColor(RGB(0, 0, 90));
                break;
            case 3: s.clip = next(3) == 0, dc.SelectClipRgn(s.clip ? &region : nullptr); break;
            case 4: s.rop = next(5) == 0 ? R2_XORPEN : next(6) == 0 ? R2_WHITE : R2_COPYPEN, dc.SetROP2(s.rop); break;
            default:
                // Now and then a world moved by whole pixels, mostly the identity again.
                s.xform = XFORM();
                if (next(3) == 0)
                    s.xform.eDx = static_cast<float>(next(9) - 4), s.xform.eDy = static_cast<float>(next(9) - 4);
                dc.SetWorldTransform(&s.xform);
                break;
            }
        }
    }
    EXPECT_GT(drawn, 1800);
    EXPECT_TRUE(one == each);
}

// A turned ellipse drawn in one call must be the ellipse drawn by the calls around it: the same
// pixels, the same world and mode after, and the same record on a recording context, whatever
// the world (turned, upright, none, not invertible), pen, brush, mix mode and clip.
TEST(CDCTest, EllipseInWorldIsTheCallsAroundIt)
{
    struct Case {
        XFORM world;
        bool brush, xorPen, clip, path;
    };
    const XFORM turned{0.8f, 0.6f, -0.6f, 0.8f, 40.25f, 10.5f};
    const XFORM sheared{1.f, 0.3f, 0.f, 1.f, 12.f, 30.f};
    const XFORM upright{1.5f, 0.f, 0.f, 0.5f, 20.f, 20.f};
    const XFORM none{1.f, 0.f, 0.f, 1.f, 0.f, 0.f};
    const XFORM flat{0.f, 0.f, 0.f, 0.f, 5.f, 5.f};
    const std::vector<Case> cases = {
        {turned, false, false, false, false},  {turned, false, false, true, false},
        {turned, true, false, false, false},   {turned, false, true, false, false},
        {turned, false, false, false, true},   {sheared, false, false, true, false},
        {upright, false, false, false, false}, {none, false, false, false, false},
        {flat, false, false, false, false},
    };
    const XFORM before{1.f, 0.f, 0.f, 1.f, 3.f, -2.f};
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const Case& c = cases[k];
        QImage images[2] = {NoiseImage(90, 70), NoiseImage(90, 70)};
        XFORM after[2];
        int mode[2] = {0, 0};
        for (int way = 0; way < 2; ++way) {
            VPainterDC dc(&images[way]);
            CPen red(PS_SOLID, 0, RGB(255, 0, 0));
            CBrush blue(RGB(0, 0, 255));
            dc.SelectObject(&red);
            if (!c.brush)
                dc.SelectStockObject(NULL_BRUSH);
            else
                dc.SelectObject(&blue);
            if (c.xorPen) dc.SetROP2(R2_XORPEN);
            if (c.clip) dc.IntersectClipRect(30, 15, 70, 50);
            dc.SetWorldTransform(&before);
            if (c.path) dc.BeginPath();
            if (way == 0) {
                dc.EllipseInWorld(c.world, 0, 0, 33, 17);
            } else {
                XFORM saved;
                dc.GetWorldTransform(&saved);
                const int old = dc.SetGraphicsMode(GM_ADVANCED);
                dc.SetWorldTransform(&c.world);
                dc.Ellipse(0, 0, 33, 17);
                dc.SetWorldTransform(&saved);
                dc.SetGraphicsMode(old);
            }
            if (c.path) {
                dc.EndPath();
                dc.StrokePath();
            }
            // Drawn under the world put back.
            dc.MoveTo(0, 60);
            dc.LineTo(80, 5);
            dc.GetWorldTransform(&after[way]);
            mode[way] = dc.GetGraphicsMode();
        }
        EXPECT_EQ(images[0], images[1]) << "case " << k;
        EXPECT_EQ(std::memcmp(&after[0], &after[1], sizeof(XFORM)), 0) << "case " << k;
        EXPECT_EQ(mode[0], mode[1]) << "case " << k;
    }
    VRecordDC one, calls;
    one.EllipseInWorld(turned, 0, 0, 33, 17);
    XFORM saved;
    calls.GetWorldTransform(&saved);
    const int old = calls.SetGraphicsMode(GM_ADVANCED);
    calls.SetWorldTransform(&turned);
    calls.Ellipse(0, 0, 33, 17);
    calls.SetWorldTransform(&saved);
    calls.SetGraphicsMode(old);
    EXPECT_EQ(one.Lines(), calls.Lines());
}
