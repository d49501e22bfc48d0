// The snap cursor: marks, aperture ticks and label in inverting modes.

#include "CDC.h"
#include "CRect.h"
#include "VCadSrch.h"
#include "VMatrix.h"
#include "VPt.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// Draws the snap cursor on a white 200 by 200 canvas and judges it by the pixels that changed.
// Draw paints through a device context over the image, and Changed counts the differences and
// gives their bounding box, from which the tests read positions. As the cursor is drawn by
// inverting, a second identical call has to bring the canvas back.
QImage Canvas()
{
    QImage img(200, 200, QImage::Format_RGB32);
    img.fill(QColor(255, 255, 255));
    return img;
}

int Changed(const QImage& a, const QImage& b, QRect* box = nullptr)
{
    int n = 0;
    // Starts as an empty rectangle and grows by each differing pixel, so equal images give an
    // empty box.
    QRect r;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                ++n;
                r |= QRect(x, y, 1, 1);
            }
    if (box) *box = r;
    return n;
}

void Draw(QImage* img, const VCadSrch& s, const VPt& at, const VPt& snapped, int* kind, CString* label,
          const RECT* client = nullptr)
{
    VPainterDC dc(img);
    s.DrawSnapCursor(&dc, VMatrix(), at, snapped, kind, label, client);
    // Ends the painting before the caller reads the pixels of the image.
    dc.End();
}

} // namespace

TEST(VCadSnapCursor, DrawingTwiceRestoresTheView)
{
    VCadSrch s;
    CString label("端点 X=10.000");
    for (int kind : {0, 1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 0xFFFF}) {
        QImage img = Canvas();
        const QImage before = img;
        Draw(&img, s, VPt{100, 100}, VPt{103, 98}, &kind, &label);
        // Kinds 0 and 1 are not required to leave a visible change here; for them only the
        // restoring second call is checked.
        if (kind != 0 && kind != 1) {
            EXPECT_GT(Changed(before, img), 0) << kind;
        }
        Draw(&img, s, VPt{100, 100}, VPt{103, 98}, &kind, &label);
        EXPECT_EQ(Changed(before, img), 0) << kind;
    }
}

TEST(VCadSnapCursor, ApertureTicks)
{
    VCadSrch s;
    int kind = 1;
    QImage img = Canvas();
    const QImage before = img;
    Draw(&img, s, VPt{100, 100}, VPt{100, 100}, &kind, nullptr);
    QRect box;
    EXPECT_GT(Changed(before, img, &box), 0);
    // Aperture 5: the ticks lie on a square of half side 3.
    EXPECT_EQ(box.left(), 97);
    EXPECT_EQ(box.top(), 97);
    EXPECT_LE(box.right(), 103);
    EXPECT_LE(box.bottom(), 103);
    // Aperture 3 is small enough that no ticks are drawn, so the canvas stays white.
    s.SetPosAreaSize(3);
    QImage none = Canvas();
    Draw(&none, s, VPt{100, 100}, VPt{100, 100}, &kind, nullptr);
    EXPECT_EQ(Changed(before, none), 0);
}

// A two-line label's text element stands 45 pixels above and 20 right of the snapped point; near
// the right edge the label stays 10 pixels inside the client area.
TEST(VCadSnapCursor, LabelPlacement)
{
    VCadSrch s;
    // Switches the ticks off, so the changed box measures the label alone.
    s.SetPosAreaSize(0);
    int kind = 1;
    CString label("AB\r\nCD");
    QImage img = Canvas();
    const QImage before = img;
    Draw(&img, s, VPt{50, 150}, VPt{50, 150}, &kind, &label);
    QRect box;
    ASSERT_GT(Changed(before, img, &box), 0);
    // The snapped x of 50 plus 20 gives 70; the upper bound of 80 allows for the blank margin of
    // the first glyph.
    EXPECT_GE(box.left(), 70);
    EXPECT_LT(box.left(), 80);
    EXPECT_LT(box.top(), 150 - 45 + 12);

    const RECT client{0, 0, 200, 200};
    QImage edge = Canvas();
    Draw(&edge, s, VPt{195, 100}, VPt{195, 100}, &kind, &label, &client);
    QRect ebox;
    ASSERT_GT(Changed(before, edge, &ebox), 0);
    EXPECT_LE(ebox.right(), 190);
    QImage top = Canvas();
    // Placed 45 pixels above y = 5 the label would leave the canvas, so it has to be pushed down
    // to the 10 pixel margin.
    Draw(&top, s, VPt{50, 5}, VPt{50, 5}, &kind, &label, &client);
    QRect tbox;
    ASSERT_GT(Changed(before, top, &tbox), 0);
    EXPECT_GE(tbox.top(), 10);
}
