// A two-tone (1-bit) image placed through its command in the real program: on the screen it shows
// its two colours, the bar in the one and the ground in the other, as a full redraw paints it.

#include "VRasterEndToEnd.h"
#include "VTestWindows.h"

#include "MainFrm.h"
#include "VCadDoc.h"
#include "VMessageBox.h"

#include <iterator>
#include <string>

using namespace vrastertest;

namespace {

// A 1-bit picture: a ground of palette colour 0 with a bar across it in colour 1.
QImage TwoTone(QRgb ground, QRgb bar, int scale)
{
    QImage img(120 * scale, 60 * scale, QImage::Format_Mono);
    img.setColorTable({ground, bar});
    img.fill(0);
    for (int y = 24 * scale; y < 36 * scale; ++y)
        for (int x = 5 * scale; x < 115 * scale; ++x) img.setPixel(x, y, 1);
    img.setDotsPerMeterX(3937 * scale);
    img.setDotsPerMeterY(3937 * scale);
    return img;
}

} // namespace

namespace {

class TwoToneImage : public RasterEndToEnd {
protected:
    void ExpectTwoColours(VCImage* image, const char* name)
    {
        view->Invalidate();
        Flush(view);
        QApplication::processEvents();
        const QImage shot = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        shot.save(VTestShotPath((std::string("TwoToneImage_") + name).c_str()));
        VRect box;
        ASSERT_TRUE(image->GetRect().Get(&box));
        const QRect r = QRect(At(VPt{box.x1, box.y1}), At(VPt{box.x2, box.y2})).normalized();
        ASSERT_GT(r.width(), 20);
        ASSERT_GT(r.height(), 10);
        // The bar across the middle and the ground a fifth down differ (on black paper black and
        // white are shown exchanged, still two colours).
        const QRgb bar = shot.pixel(r.center());
        const QRgb ground = shot.pixel(r.center().x(), r.top() + r.height() / 5);
        EXPECT_NE(bar, ground) << name << ": one colour only, " << std::hex << bar;
    }
};

} // namespace

TEST_F(TwoToneImage, ShowsBothColoursOnScreen)
{
    const struct {
        const char* name;
        QRgb ground, bar;
        int scale; // many image pixels to a screen pixel: the reduced copy is shown
        const char* format = "png";
    } cases[] = {
        {"bmp", qRgb(255, 255, 255), qRgb(0, 0, 0), 1, "bmp"},
        {"tif", qRgb(255, 255, 255), qRgb(0, 0, 0), 1, "tif"},
        {"bmp_fine", qRgb(255, 255, 255), qRgb(0, 0, 0), 4, "bmp"},
        {"tif_fine", qRgb(255, 255, 255), qRgb(0, 0, 0), 4, "tif"},
        {"black_on_white_fine", qRgb(255, 255, 255), qRgb(0, 0, 0), 4},
        {"white_on_black_fine", qRgb(0, 0, 0), qRgb(255, 255, 255), 4},
        {"red_on_yellow_fine", qRgb(255, 255, 0), qRgb(200, 0, 0), 4},
        {"black_on_white", qRgb(255, 255, 255), qRgb(0, 0, 0), 1},
        {"red_on_yellow", qRgb(255, 255, 0), qRgb(200, 0, 0), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString png = dir.filePath(QString(c.name) + "." + c.format);
        ASSERT_TRUE(TwoTone(c.ground, c.bar, c.scale).save(png));
        VCImage* image = Place(png);
        ASSERT_TRUE(image) << (boxes.empty() ? "" : boxes.back().GetString());
        ExpectTwoColours(image, c.name);
    }

    // Kept in the drawing and read back from it, the images keep their two colours.
    const CString path = Cp(dir.filePath("two.vcd"));
    Doc()->path = path;
    ASSERT_EQ(frame->OnFileSave(), 1);
    auto old = VSetMessageBoxHandler([](const VMessageBoxRequest&) { return IDYES; });
    frame->OpenByExtension(path);
    VSetMessageBoxHandler(old);
    Flush(view);
    const std::vector<VCImage*> reopened = Images();
    ASSERT_EQ(reopened.size(), std::size(cases));
    for (size_t i = 0; i < reopened.size(); ++i)
        ExpectTwoColours(reopened[i], (std::string("reopened_") + cases[i].name).c_str());
}
