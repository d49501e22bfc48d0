// A raster in degrees resampled onto the drawing's plane, in every pixel format an image record
// holds: the format and palette kept, each pixel taken from where the plane's own inverse puts it
// (checked here against the conversion worked out pixel by pixel), white or transparent outside
// the footprint; a result too large or a datum that does not convert leaves the record as it was.

#include "VImgGeoPlane.h"

#include "VCImage.h"
#include "VCalcKeiPrm.h"
#include "VGMatrix.h"
#include "VImageBitmap.h"
#include "VRectAng.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

constexpr double kRad = 3.14159265358979323846 / 180.0;
// 64 by 48 pixels of 0.001 degrees, far east of zone IX's meridian, where the plane's grid turns
// by some 1.6 degrees against the raster's: the footprint is no rectangle of the plane.
constexpr int kW = 64, kH = 48;
constexpr double kNorth = 36.2, kWest = 142.5, kStep = 0.001;
constexpr int kMarkX = 20, kMarkY = 10;
const QRgb kBack = qRgb(200, 200, 200), kMark = qRgb(0, 0, 0);

QImage Source(QImage::Format format)
{
    QImage img;
    if (format == QImage::Format_Mono || format == QImage::Format_Indexed8) {
        img = QImage(kW, kH, format);
        const bool mono = format == QImage::Format_Mono;
        img.setColorTable(mono ? QList<QRgb>{kMark, qRgb(255, 255, 255)} : QList<QRgb>{kMark, kBack, qRgb(9, 90, 9)});
        img.fill(1);
        img.setPixel(kMarkX, kMarkY, 0);
    } else {
        img = QImage(kW, kH, format);
        img.fill(kBack);
        img.setPixel(kMarkX, kMarkY, kMark);
    }
    img.setDotsPerMeterX(3937);
    img.setDotsPerMeterY(3937);
    return img;
}

std::unique_ptr<VCImage> Record(const QImage& img)
{
    VCElmAttr attr;
    std::unique_ptr<VCImage> rec(VCImageClone(new VRectAng(0, 0, kW * 0.254, kH * 0.254, 0), &attr));
    delete static_cast<VImageBitmap*>(rec->AttachBitmap(new VImageBitmap(img)));
    return rec;
}

// The record's rectangle to latitude (x) and longitude (y), as the GeoTIFF placement gives it.
VGMatrix Degrees(const VCImage& rec)
{
    VMatrix toPixel;
    EXPECT_TRUE(rec.GetPToImageMat(nullptr, &toPixel));
    VGMatrix g;
    static_cast<VMatrix&>(g) = toPixel;
    g.Scale(kStep, -kStep);
    g.Move(kWest, kNorth);
    g.swapXY = 1;
    return g;
}

VCalcKeiPrm Zone9()
{
    VCalcKeiPrm prm;
    VCalcGetKeiPrm(9, &prm);
    prm.datum = 1;
    return prm;
}

// Where in the source raster (pixels from its top-left corner) a user point lies, by the plane's
// inverse conversion.
void SourceOf(const VCalcKeiPrm& prm, double north, double east, double* px, double* py)
{
    double b = 0, l = 0;
    VCalcXYtoBL(prm, north, east, &b, &l, nullptr, nullptr);
    *px = (l / kRad - kWest) / kStep;
    *py = (kNorth - b / kRad) / kStep;
}

QImage Pixels(VCImage* rec) { return static_cast<VImageBitmap*>(rec->GetBitmap())->image; }

} // namespace

TEST(VImgGeoPlane, EveryFormatIsResampledWherePlaneConversionPutsItsPixels)
{
    const VCalcKeiPrm prm = Zone9();
    for (QImage::Format format : {QImage::Format_Mono, QImage::Format_Indexed8, QImage::Format_Grayscale8,
                                  QImage::Format_RGB888, QImage::Format_ARGB32}) {
        SCOPED_TRACE(static_cast<int>(format));
        const QImage src = Source(format);
        std::unique_ptr<VCImage> rec = Record(src);
        VGMatrix g = Degrees(*rec);
        ASSERT_EQ(VImgGeoPlaneResult::Placed, VImgGeographicToPlane(rec.get(), prm, 4326, &g));
        const QImage out = Pixels(rec.get());
        EXPECT_EQ(format, out.format());
        EXPECT_EQ(src.dotsPerMeterX(), out.dotsPerMeterX());
        // The turned footprint needs a wider and taller grid.
        EXPECT_GT(out.width(), kW);
        EXPECT_GT(out.height(), kH);
        if (format == QImage::Format_Mono) {
            EXPECT_EQ(src.colorTable(), out.colorTable());
        }

        // The record is placed upright in user coordinates: a row runs east, a column south. The
        // pixels lie on paper, which has east along x and north along y.
        std::unique_ptr<VShape> placed(rec->GetVShape()->Clone());
        placed->MatrixPU(g);
        ASSERT_EQ(1, rec->SetVShape(placed.release()));
        VGMatrix toPaper;
        toPaper.swapXY = 1;
        VMatrix toPixel;
        ASSERT_TRUE(rec->GetPToImageMat(&toPaper, &toPixel));
        const VMatrix fromPixel = ~toPixel;
        const auto toUser = [&](double* x, double* y) {
            fromPixel.ConvXY(x, y);
            toPaper.ConvXYPU(x, y);
        };
        double o[2] = {0, 0}, r[2] = {1, 0}, d[2] = {0, 1};
        for (double* p : {o, r, d}) toUser(&p[0], &p[1]);
        EXPECT_NEAR(o[0], r[0], 1e-6);
        EXPECT_NEAR(o[1], d[1], 1e-6);
        EXPECT_GT(r[1], o[1]);
        EXPECT_LT(d[0], o[0]);

        const QRgb fill = format == QImage::Format_ARGB32 ? qRgba(255, 255, 255, 0) : qRgb(255, 255, 255);
        const QRgb back = format == QImage::Format_Mono ? qRgb(255, 255, 255) : kBack;
        int outside = 0, inside = 0;
        double markX = 0, markY = 0, mass = 0;
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x) {
                double n = x + 0.5, e = y + 0.5;
                toUser(&n, &e);
                double px = 0, py = 0;
                SourceOf(prm, n, e, &px, &py);
                const QRgb c = out.pixel(x, y);
                const bool nearMark = std::fabs(px - kMarkX - 0.5) < 2.5 && std::fabs(py - kMarkY - 0.5) < 2.5;
                if (px < -1 || py < -1 || px > kW + 1 || py > kH + 1) {
                    ++outside;
                    EXPECT_EQ(fill, c) << x << "," << y;
                } else if (px > 1 && py > 1 && px < kW - 1 && py < kH - 1 && !nearMark) {
                    ++inside;
                    EXPECT_EQ(back, c | 0xFF000000u) << x << "," << y;
                }
                const double dark = qAlpha(c) ? qGray(back) - qGray(c) : 0;
                if (nearMark && dark > 0) {
                    markX += dark * (x + 0.5);
                    markY += dark * (y + 0.5);
                    mass += dark;
                }
            }
        EXPECT_GT(outside, 0);
        EXPECT_GT(inside, kW * kH / 2);
        // The marker's centre, where the plane conversion puts it, within half a pixel.
        ASSERT_GT(mass, 0);
        double north = 0, east = 0;
        VCalcBLtoXY(prm, (kNorth - (kMarkY + 0.5) * kStep) * kRad, (kWest + (kMarkX + 0.5) * kStep) * kRad, &north,
                    &east, nullptr, nullptr);
        double ex = north, ey = east;
        toPaper.ConvXYUP(&ex, &ey);
        toPixel.ConvXY(&ex, &ey);
        EXPECT_NEAR(ex, markX / mass, 0.5);
        EXPECT_NEAR(ey, markY / mass, 0.5);
    }
}

TEST(VImgGeoPlane, TooLargeOrAnotherDatumLeavesTheRecordAsItWas)
{
    const QImage src = Source(QImage::Format_Grayscale8);
    for (int datum : {1, 0}) {
        SCOPED_TRACE(datum);
        std::unique_ptr<VCImage> rec = Record(src);
        VGMatrix g = Degrees(*rec);
        const VGMatrix before = g;
        VCalcKeiPrm prm = Zone9();
        prm.datum = static_cast<BYTE>(datum);
        const VImgGeoPlaneResult want = datum ? VImgGeoPlaneResult::TooLarge : VImgGeoPlaneResult::NoConversion;
        EXPECT_EQ(want, VImgGeographicToPlane(rec.get(), prm, 4326, &g, kW * kH));
        EXPECT_EQ(src, Pixels(rec.get()));
        EXPECT_EQ(before.m11, g.m11);
        EXPECT_EQ(before.dx, g.dx);
    }
    // The Tokyo datum's degrees convert on a drawing of the old datum.
    std::unique_ptr<VCImage> rec = Record(src);
    VGMatrix g = Degrees(*rec);
    VCalcKeiPrm old = Zone9();
    old.datum = 0;
    EXPECT_EQ(VImgGeoPlaneResult::Placed, VImgGeographicToPlane(rec.get(), old, 4301, &g));
}
