// Image drawing: the choice of source and interpolation, colour attributes, and offscreen
// renders checked pixel by pixel.

#include "VCImageTestUtil.h"

#include "CDC.h"
#include "VCImageDraw.h"
#include "VGeom.h"
#include "VImageBitmap.h"
#include "VMatrix.h"
#include "VRecordDC.h"
#include "VRect.h"

#include <memory>

namespace {

constexpr QRgb kBackground = 0xFF808080u;

QImage Canvas(int w, int h)
{
    QImage c(w, h, QImage::Format_RGB32);
    c.fill(kBackground);
    return c;
}

// Paper to device: scale s with y pointing down, the paper origin at (ox, oy).
VMatrix ToDevice(double s, double ox, double oy) { return VMatrix(s, 0, 0, -s, ox, oy); }

// The device position of the centre of pixel (i, j) of the record's bitmap.
QPoint PixelCentre(const VCImage& rec, const VMatrix& toDevice, int i, int j)
{
    VMatrix m;
    EXPECT_EQ(1, rec.GetPToImageMat(nullptr, &m));
    double x = i + 0.5, y = j + 0.5;
    (~m).ConvXY(&x, &y);
    toDevice.ConvXY(&x, &y);
    return QPoint(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
}

const QImage& PixelsOf(VCImage& rec) { return static_cast<VImageBitmap*>(rec.GetBitmap())->image; }

QImage Draw(VCImage& rec, const VMatrix& toDevice, BYTE mode, int w = 80, int h = 60)
{
    QImage canvas = Canvas(w, h);
    VPainterDC dc(&canvas);
    rec.DrawImage(&dc, toDevice, mode);
    dc.End();
    return canvas;
}

// The image's colours at every pixel centre, through the given colour rule.
void ExpectPixels(
    VCImage& rec, const QImage& canvas, const VMatrix& toDevice,
    const std::function<QRgb(QRgb)>& shown = [](QRgb c) { return c; })
{
    const QImage& img = PixelsOf(rec);
    for (int j = 0; j < img.height(); ++j)
        for (int i = 0; i < img.width(); ++i) {
            const QPoint p = PixelCentre(rec, toDevice, i, j);
            ASSERT_TRUE(canvas.rect().contains(p));
            EXPECT_EQ(shown(img.pixel(i, j)) | 0xFF000000u, canvas.pixel(p)) << i << "," << j;
        }
}

std::unique_ptr<VCImage> Sample(double angle = 0.0)
{
    std::unique_ptr<VCImage> rec(VCImageClone(new VRectAng(VPt{1, 1}, 4, 2, angle), nullptr));
    rec->SetElmAttr(VCElmAttrClone(nullptr));
    rec->SetImagePrm(VCImagePrmClone(nullptr));
    EXPECT_EQ(1, rec->NewImage(4, 2, 0));
    const COLORREF colours[8] = {RGB(255, 0, 0),  RGB(0, 255, 0),   RGB(0, 0, 255),   RGB(255, 255, 255),
                                 RGB(10, 20, 30), RGB(200, 100, 0), RGB(0, 100, 200), RGB(240, 240, 240)};
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 4; ++i) rec->SetPixel(i, j, colours[j * 4 + i]);
    return rec;
}

const VDCCall* FindCall(const VRecordDC& dc, const char* name)
{
    for (const VDCCall& c : dc.Calls())
        if (c.name == name) return &c;
    return nullptr;
}

} // namespace

// The table of sources and interpolations by kind of output, zoom and mode.
TEST(VCImageDraw, SourceAndInterpolationChoice)
{
    struct Row {
        VCImageOutput out;
        int bits;
        unsigned w, h;
        double zoom;
        BYTE mode;
        int hasCopy;
        int copy, code;
    } rows[] = {
        {VCIMAGEOUT_SCREEN, 24, 100, 100, 20, 0, 1, 0, 0},
        {VCIMAGEOUT_SCREEN, 24, 100, 100, 1, 0, 1, 0, 1},
        {VCIMAGEOUT_SCREEN, 24, 100, 100, 0.1, 0, 1, 1, 1},
        {VCIMAGEOUT_SCREEN, 24, 100, 100, 0.1, 0, 0, 0, 2},
        {VCIMAGEOUT_SCREEN, 1, 100, 100, 0.2, 0, 1, 1, 3},
        {VCIMAGEOUT_SCREEN, 1, 100, 100, 0.2, 0, 0, 0, 2},
        {VCIMAGEOUT_SCREEN, 1, 100, 100, 0.3, 0, 1, 0, 1},
        {VCIMAGEOUT_SCREEN, 24, 100, 100, 5, VCIMAGEDRAW_FAST, 1, 1, 1},
        {VCIMAGEOUT_SCREEN, 24, 100, 100, 20, VCIMAGEDRAW_FAST, 1, 0, 1},
        {VCIMAGEOUT_PLAIN, 24, 100, 100, 0.01, 0, 1, 0, 0},
        {VCIMAGEOUT_MAPPED, 24, 4200, 100, 1, VCIMAGEDRAW_REDUCE, 1, 1, 3},
        {VCIMAGEOUT_MAPPED, 24, 4100, 100, 1, VCIMAGEDRAW_REDUCE, 1, 0, 3},
        {VCIMAGEOUT_MAPPED, 24, 4200, 100, 1, 0, 1, 0, 3},
    };
    for (const Row& r : rows) {
        const VCImageSource s = VCImageChooseSource(r.out, r.bits, r.w, r.h, r.zoom, r.mode, r.hasCopy);
        EXPECT_EQ(r.copy, s.copy) << r.out << " " << r.bits << " " << r.zoom << " " << int(r.mode);
        EXPECT_EQ(r.code, s.code) << r.out << " " << r.bits << " " << r.zoom << " " << int(r.mode);
    }
}

// Colour attributes: monochrome mode drops the replacements, the two exchanges of a 1-bit image
// cancel, and an inverted 1-bit image has its transparent range inverted.
TEST(VCImageDraw, ColourAttributes)
{
    VCImagePrm prm;
    prm.flags = VCIMAGEPRM_CHGA | VCIMAGEPRM_CHGB;
    prm.chgAFrom = RGB(1, 2, 3);
    prm.chgATo = RGB(4, 5, 6);
    const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
    EXPECT_TRUE(VCImageMakeColorAttr(&prm, 24, 0, 0, VCIMAGEDRAW_MONO).map.empty());
    const VCImageColorAttr colour = VCImageMakeColorAttr(&prm, 24, 0, 0, 0);
    ASSERT_EQ(2u, colour.map.size());
    EXPECT_EQ(qRgb(1, 2, 3), colour.map[0].first);
    EXPECT_EQ(qRgb(4, 5, 6), colour.map[0].second);
    EXPECT_EQ(0, VCImageMakeColorAttr(nullptr, 24, 0, 0, 0xFF).hasKey);

    struct Row {
        BYTE flags, mode;
        QRgb pal0, pal1, shown0, shown1;
    } rows[] = {
        {0, 0, black, white, black, white},
        {0, VCIMAGEDRAW_INVERT, black, white, white, black},
        {VCIMAGEPRM_MONOINV, 0, black, white, white, black},
        {VCIMAGEPRM_MONOINV, VCIMAGEDRAW_INVERT, black, white, black, white},
        {0, VCIMAGEDRAW_MONO, qRgb(0, 0, 255), qRgb(255, 255, 0), black, white},
        {0, 0, white, black, white, black},
    };
    for (const Row& r : rows) {
        prm.flags = r.flags;
        const VCImageColorAttr a = VCImageMakeColorAttr(&prm, 1, r.pal0, r.pal1, r.mode);
        ASSERT_EQ(1, a.hasMono);
        EXPECT_EQ(r.shown0, a.mono[0]) << int(r.flags) << " " << int(r.mode);
        EXPECT_EQ(r.shown1, a.mono[1]) << int(r.flags) << " " << int(r.mode);
    }
    const VCImageColorAttr key = VCImageMakeColorAttr(&prm, 1, black, white, VCIMAGEDRAW_ALPHA | VCIMAGEDRAW_INVERT);
    ASSERT_EQ(1, key.hasKey);
    EXPECT_EQ(qRgb(0, 0, 0), key.keyLow);
    EXPECT_EQ(qRgb(0x19, 0x19, 0x19), key.keyHigh);
}

// The image fills its placing rectangle exactly, unrotated and rotated, and the frame follows.
TEST(VCImageDraw, RendersEveryPixelInPlace)
{
    const VMatrix toDevice = ToDevice(10, 5, 55);
    for (double angle : {0.0, VGetPi() / 2, VGetPi() / 7}) {
        std::unique_ptr<VCImage> rec = Sample(angle);
        if (angle != 0.0) {
            // Keep the turned image on the canvas.
            rec->SetVShape(new VRectAng(VPt{3, 1}, 4, 2, angle));
        }
        const QImage canvas = Draw(*rec, toDevice, VCIMAGEDRAW_NOFRAME);
        ExpectPixels(*rec, canvas, toDevice);
        if (angle == 0.0) {
            EXPECT_EQ(kBackground, canvas.pixel(14, 10));
            EXPECT_EQ(kBackground, canvas.pixel(60, 40));
            canvas.save(QDir(ALVANE_BIN_DIR).filePath("../tests/VCImageDraw.png"));
        }
    }
    // The frame, with the device context's pen, on the rectangle's outline.
    std::unique_ptr<VCImage> rec = Sample();
    const QImage framed = Draw(*rec, toDevice, 0);
    EXPECT_EQ(qRgb(0, 0, 0), framed.pixel(15, 40));
    const QImage bare = Draw(*rec, toDevice, VCIMAGEDRAW_NOFRAME);
    EXPECT_EQ(qRgb(10, 20, 30), bare.pixel(15, 40));
}

// Replacement A and the transparent range change what is shown; monochrome mode on a colour image
// applies no replacement.
TEST(VCImageDraw, ReplacementsAndTransparency)
{
    const VMatrix toDevice = ToDevice(10, 5, 55);
    std::unique_ptr<VCImage> rec = Sample();
    VCImagePrm* prm = VCImagePrmClone(rec->GetImagePrm());
    prm->flags |= VCIMAGEPRM_CHGA;
    prm->chgAFrom = RGB(0, 255, 0);
    prm->chgATo = RGB(1, 2, 3);
    rec->SetImagePrm(prm);
    auto replaced = [](QRgb c) { return (c | 0xFF000000u) == qRgb(0, 255, 0) ? qRgb(1, 2, 3) : c; };
    ExpectPixels(*rec, Draw(*rec, toDevice, VCIMAGEDRAW_NOFRAME), toDevice, replaced);
    ExpectPixels(*rec, Draw(*rec, toDevice, VCIMAGEDRAW_NOFRAME | VCIMAGEDRAW_MONO), toDevice);
    // The default range E6E6E6 to FFFFFF lets the background through white and near-white pixels.
    auto keyed = [&](QRgb c) {
        const QRgb r = replaced(c);
        return qRed(r) >= 0xE6 && qGreen(r) >= 0xE6 && qBlue(r) >= 0xE6 ? kBackground : r;
    };
    ExpectPixels(*rec, Draw(*rec, toDevice, VCIMAGEDRAW_NOFRAME | VCIMAGEDRAW_ALPHA), toDevice, keyed);
}

// The drawing area clips the image, and the frame is the area's outline.
TEST(VCImageDraw, DrawingAreaClips)
{
    const VMatrix toDevice = ToDevice(10, 5, 55);
    std::unique_ptr<VCImage> rec = Sample();
    rec->SetDrawArea(new VRect(1, 1, 3, 3));
    const QImage canvas = Draw(*rec, toDevice, VCIMAGEDRAW_NOFRAME);
    EXPECT_EQ(qRgb(10, 20, 30), canvas.pixel(PixelCentre(*rec, toDevice, 0, 1)));
    EXPECT_EQ(qRgb(0, 255, 0), canvas.pixel(PixelCentre(*rec, toDevice, 1, 0)));
    EXPECT_EQ(kBackground, canvas.pixel(PixelCentre(*rec, toDevice, 2, 0)));
    EXPECT_EQ(kBackground, canvas.pixel(PixelCentre(*rec, toDevice, 3, 1)));
    const QImage framed = Draw(*rec, toDevice, 0);
    EXPECT_TRUE(framed.pixel(34, 40) == qRgb(0, 0, 0) || framed.pixel(35, 40) == qRgb(0, 0, 0));
    EXPECT_EQ(kBackground, framed.pixel(55, 40));
}

// A 1-bit image shows the same colours from its bitmap and from its reduced copy, whatever its
// palette.
TEST(VCImageDraw, OneBitSameColoursFromBitmapAndCopy)
{
    std::unique_ptr<VCImage> rec(VCImageClone(new VRectAng(VPt{0, 0}, 3072, 30, 0), nullptr));
    rec->SetImagePrm(VCImagePrmClone(nullptr));
    ASSERT_EQ(1, rec->NewImage(3072, 30, 1));
    QImage& img = static_cast<VImageBitmap*>(rec->GetBitmap())->image;
    img.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 1536; ++x) img.setPixel(x, y, 1);
    const QImage full = Draw(*rec, ToDevice(1, 0, 40), VCIMAGEDRAW_NOFRAME, 100, 50);
    EXPECT_EQ(nullptr, rec->GetReducedImage());
    EXPECT_EQ(qRgb(0, 0, 0), full.pixel(50, 25));
    const QImage small = Draw(*rec, ToDevice(0.2, 0, 40), VCIMAGEDRAW_NOFRAME, 700, 50);
    ASSERT_NE(nullptr, rec->GetReducedImage());
    EXPECT_EQ(qRgb(0, 0, 0), small.pixel(100, 37));
    EXPECT_EQ(qRgb(255, 255, 255), small.pixel(500, 37));
}

// Far out, a screen draws the reduced copy, built on demand without touching the stored
// parameters; flag 0x10000 keeps the full bitmap with bilinear filtering.
TEST(VCImageDraw, ZoomPicksTheReducedCopy)
{
    std::unique_ptr<VCImage> rec(VCImageClone(new VRectAng(VPt{0, 0}, 3072, 30, 0), nullptr));
    rec->SetImagePrm(VCImagePrmClone(nullptr));
    ASSERT_EQ(1, rec->NewImage(3072, 30, 0));
    const VCImagePrm before = *rec->GetImagePrm();
    {
        QImage canvas = Canvas(400, 50);
        VRecordDC dc(&canvas);
        rec->DrawImage(&dc, ToDevice(0.1, 0, 40), 0);
        const VDCCall* call = FindCall(dc, "DrawImage");
        ASSERT_NE(nullptr, call);
        ASSERT_NE(nullptr, rec->GetReducedImage());
        EXPECT_EQ(1024.0, call->args[6]);
        EXPECT_EQ(0.0, call->args[8]);
    }
    EXPECT_EQ(0, std::memcmp(&before, rec->GetImagePrm(), sizeof before));
    rec->ResetImageData();
    rec->SetFlag(VCIMAGE_FLAG_NOREDUCE, 1);
    QImage canvas = Canvas(400, 50);
    VRecordDC dc(&canvas);
    rec->DrawImage(&dc, ToDevice(0.1, 0, 40), 0);
    EXPECT_EQ(nullptr, rec->GetReducedImage());
    const VDCCall* call = FindCall(dc, "DrawImage");
    ASSERT_NE(nullptr, call);
    EXPECT_EQ(3072.0, call->args[6]);
    EXPECT_EQ(1.0, call->args[8]);
}

// An image scrolled half out of the window draws only the visible part, starting on a whole
// source pixel: at zoom 3 a multiple of 3 device pixels from the image's left edge.
TEST(VCImageDraw, OnlyTheVisiblePartIsDrawn)
{
    std::unique_ptr<VCImage> rec(VCImageClone(new VRectAng(VPt{0, 0}, 100, 50, 0), nullptr));
    ASSERT_EQ(1, rec->NewImage(100, 50, 0));
    rec->SetPixel(60, 10, RGB(255, 0, 0));
    const VMatrix toDevice = ToDevice(3, -151, 160);
    QImage canvas = Canvas(200, 170);
    VRecordDC dc(&canvas);
    rec->DrawImage(&dc, toDevice, VCIMAGEDRAW_NOFRAME);
    const VDCCall* call = FindCall(dc, "DrawImage");
    ASSERT_NE(nullptr, call);
    const double left = call->args[4], width = call->args[6];
    EXPECT_GT(left, 0.0);
    EXPECT_EQ(100.0, left + width);
    const double deviceLeft = -151 + 3 * left;
    EXPECT_LE(deviceLeft, -5.0);
    EXPECT_GT(deviceLeft, -5.0 - 3.0);
    EXPECT_EQ(0.0, std::fmod(deviceLeft + 151, 3.0));
    EXPECT_EQ(qRgb(255, 0, 0), canvas.pixel(PixelCentre(*rec, toDevice, 60, 10)));
    EXPECT_EQ(qRgb(0, 0, 0), canvas.pixel(PixelCentre(*rec, toDevice, 51, 10)));
}

// Without a placing rectangle nothing is drawn; without a bitmap only the frame.
TEST(VCImageDraw, MissingPartsDrawLess)
{
    VCImage none;
    VRecordDC dc(200, 200);
    none.DrawImage(&dc, ToDevice(1, 0, 0), 0);
    EXPECT_TRUE(dc.Calls().empty() || !FindCall(dc, "Polygon"));
    std::unique_ptr<VCImage> rec(VCImageClone(new VRectAng(VPt{0, 0}, 10, 5, 0), nullptr));
    const QImage canvas = Draw(*rec, ToDevice(2, 5, 40), 0);
    EXPECT_EQ(qRgb(0, 0, 0), canvas.pixel(5, 35));
    EXPECT_EQ(kBackground, canvas.pixel(10, 35));
    EXPECT_EQ(kBackground, Draw(*rec, ToDevice(2, 5, 40), VCIMAGEDRAW_NOFRAME).pixel(5, 35));
}
