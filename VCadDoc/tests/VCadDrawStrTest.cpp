#include "VCadDrawTestUtil.h"
#include "VRecordDC.h"
#include "VShapeDraw.h"
#include "VString.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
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

}  // namespace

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
