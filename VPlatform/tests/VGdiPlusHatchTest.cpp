// A hatch keeps the spacing it has on screen on any device: on a 1200 dpi page its lines stand
// 8 × 1200 / 96 = 100 dots apart, whether the page is drawn in dots or in hundredths of a
// millimetre, and are not shrunk into a grey tint.

#include "CDC.h"
#include "VGdiPlus.h"

#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Where the dark runs of column x begin, top to bottom.
std::vector<int> DarkRowStarts(const QImage& img, int x)
{
    std::vector<int> out;
    bool prev = false;
    for (int y = 0; y < img.height(); ++y) {
        const bool dark = qGray(img.pixel(x, y)) < 128;
        if (dark && !prev) out.push_back(y);
        prev = dark;
    }
    return out;
}

} // namespace

TEST(VGdiPlusHatch, LinesStandAsFarApartAsOnScreen)
{
    const struct {
        int dpi;
        bool hundredthMm;
        int step;
    } rows[] = {{96, false, 8}, {1200, false, 100}, {1200, true, 100}};
    for (const auto& r : rows) {
        QImage img(400, 400, QImage::Format_RGB32);
        img.setDotsPerMeterX(static_cast<int>(r.dpi / 0.0254 + 0.5));
        img.setDotsPerMeterY(static_cast<int>(r.dpi / 0.0254 + 0.5));
        img.fill(Qt::white);
        {
            VPainterDC dc(&img);
            int w = 400, h = 400;
            if (r.hundredthMm) {
                // The print's mapping: logical units of 0.01 mm.
                dc.SetMapMode(MM_ANISOTROPIC);
                const int mm100 = static_cast<int>(400 * 2540.0 / r.dpi + 0.5);
                dc.SetWindowExt(mm100, mm100);
                dc.SetViewportExt(400, 400);
                w = h = mm100;
            }
            VGpGraphics g(&dc);
            g.FillRectangle(VGpBrush::Hatch(0, 0xFF000000, 0xFFFFFFFF), 0, 0, w, h);
        }
        const std::vector<int> starts = DarkRowStarts(img, 200);
        ASSERT_GE(starts.size(), 3u) << r.dpi;
        for (size_t i = 1; i < starts.size(); ++i) EXPECT_NEAR(starts[i] - starts[i - 1], r.step, 1) << r.dpi;
    }
}
