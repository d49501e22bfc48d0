#include "VGlyphText.h"
#include "VFontData.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

LOGFONT Log(const char* face, int height, int width)
{
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    std::strncpy(lf.lfFaceName, face, sizeof lf.lfFaceName - 1);
    return lf;
}

struct Drawn {
    QImage image;
    int quick = 0; // texts the shortcut drew
};

// One pass over the texts: with drawText alone, or the shortcut wherever it takes a text.
Drawn Draw(const QFont& font, const QTransform& world, const std::vector<std::pair<QPointF, QString>>& texts,
           bool shortcut)
{
    Drawn d{QImage(240, 120, QImage::Format_RGB32)};
    d.image.fill(Qt::white);
    QPainter p(&d.image);
    p.setFont(font);
    p.setPen(QColor(20, 40, 160));
    for (const auto& [at, text] : texts) {
        p.setWorldTransform(world);
        if (shortcut && VDrawGlyphText(p, at, text)) {
            ++d.quick;
            // The painter keeps the transform the caller set.
            EXPECT_EQ(p.worldTransform(), world);
        } else {
            p.drawText(at, text);
        }
    }
    return d;
}

QString Q(const char16_t* s) { return QString::fromUtf16(s); }

QString RandomText(std::mt19937& rng, const std::vector<QString>& pieces, int count)
{
    QString s;
    for (int i = 0; i < count; ++i) s += pieces[rng() % pieces.size()];
    return s;
}

// Starts on whole pixels, on 1/64, from floats, or anywhere.
QPointF RandomPlace(std::mt19937& rng, std::uniform_real_distribution<double>& ux,
                    std::uniform_real_distribution<double>& uy, int kind)
{
    double x = ux(rng), y = uy(rng);
    switch (kind) {
    case 0: x = std::round(x), y = std::round(y); break;
    case 1: x = std::round(x * 64) / 64, y = std::round(y * 64) / 64; break;
    case 2: x = static_cast<float>(x), y = static_cast<float>(y); break;
    default: break;
    }
    return QPointF(x, y);
}

// A child widget painting texts, as the drawing views do: its painter carries the widget's
// offset in the window.
class TextWidget : public QWidget {
public:
    TextWidget(QWidget* parent, const QFont& font, std::vector<std::pair<QPointF, QString>> texts, bool shortcut,
               double degrees)
        : QWidget(parent), m_font(font), m_texts(std::move(texts)), m_shortcut(shortcut), m_degrees(degrees)
    {}
    int quick = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setFont(m_font);
        p.rotate(m_degrees);
        for (const auto& [at, text] : m_texts) {
            if (m_shortcut && VDrawGlyphText(p, at, text))
                ++quick;
            else
                p.drawText(at, text);
        }
    }

private:
    QFont m_font;
    std::vector<std::pair<QPointF, QString>> m_texts;
    bool m_shortcut;
    double m_degrees;
};
} // namespace

TEST(VGlyphTextTest, DrawsThePixelsOfDrawTextForEveryFontSizeAndPlace)
{
    std::vector<std::pair<std::string, QFont>> fonts;
    // The program's fonts as the device context makes them, at screen label sizes and beyond.
    for (const char* face : {"ＭＳ ゴシック", "ＭＳ Ｐ明朝", "ＭＳ Ｐゴシック", "DejaVu Sans", "DejaVu Serif"})
        for (int h : {3, 7, 10, 12, 17, 30, 60, 90})
            for (int w : {0, h / 3})
                fonts.emplace_back(std::string(face) + " " + std::to_string(h) + "/" + std::to_string(w),
                                   VMakeFontData(Log(face, -h, w)).font);
    // Qt's own defaults: kerning and hinting on.
    for (const char* family : {"DejaVu Sans", "IPAPGothic", "IPAMincho"})
        for (int px : {6, 12, 24}) {
            QFont f(QString::fromUtf8(family));
            f.setPixelSize(px);
            fonts.emplace_back(std::string(family) + " plain " + std::to_string(px), f);
        }

    // Ligature and kerning pairs, digits, kana, kanji, full-width forms, and characters the
    // shortcut must leave to shaping: a combining mark, a joiner, a tab, a surrogate pair.
    const std::vector<QString> pieces = {
        Q(u"fi"),  Q(u"ffl"),     Q(u"fl"),       Q(u"AV"),   Q(u"To"),         Q(u"Wa"),    Q(u"LT"),
        Q(u"r."),  Q(u"0"),       Q(u"1"),        Q(u"7"),    Q(u"-"),          Q(u"."),     Q(u" "),
        Q(u"No."), Q(u"測点"),    Q(u"基準点"),   Q(u"あい"), Q(u"カタカナ"),   Q(u"ｱｲ"),    Q(u"（１）"),
        Q(u"Ｎ"),  Q(u"、"),      Q(u"·"),        Q(u"é"),    Q(u"Ω"),          Q(u"∠"),     Q(u"…"),
        Q(u"㎡"),  Q(u"e\u0301"), Q(u"a\u200db"), Q(u"\t"),   Q(u"\U0001F600"), Q(u"\u3099")};
    const std::vector<QTransform> worlds = {
        QTransform(),
        QTransform::fromTranslate(17, 5),
        QTransform::fromTranslate(3.25, -2.5),
        QTransform::fromTranslate(static_cast<float>(12.3456), static_cast<float>(7.891)),
        QTransform::fromTranslate(0.1, 0.2),
        QTransform().rotate(17),
        QTransform::fromScale(1.5, 1.5)};

    std::mt19937 rng(8641);
    std::uniform_real_distribution<double> ux(-20, 200), uy(0, 110);
    int quick = 0, ipaDigits = 0;
    for (const auto& [name, font] : fonts) {
        for (const QTransform& world : worlds) {
            std::vector<std::pair<QPointF, QString>> texts;
            for (int i = 0; i < 12; ++i) {
                const QPointF at = RandomPlace(rng, ux, uy, i % 4);
                texts.emplace_back(at, RandomText(rng, pieces, 1 + static_cast<int>(rng() % 5)));
            }
            // Point names: digits only, as a page of survey points holds.
            texts.emplace_back(QPointF(30, 60), QString::number(rng() % 100000));
            texts.emplace_back(QPointF(31.5, 90.25), Q(u"T-") + QString::number(rng() % 1000));
            const Drawn plain = Draw(font, world, texts, false);
            const Drawn fast = Draw(font, world, texts, true);
            EXPECT_TRUE(plain.image == fast.image)
                << name << " at " << world.dx() << "," << world.dy() << " m11 " << world.m11();
            quick += fast.quick;
            if (name.rfind("ＭＳ ゴシック 10", 0) == 0 && world.isIdentity()) ipaDigits += fast.quick;
        }
    }
    // The comparison means something only where the shortcut drew: names at label sizes take it.
    EXPECT_GT(ipaDigits, 0);
    EXPECT_GT(quick, 500);
}

TEST(VGlyphTextTest, LeavesLigaturesAndShapedCharactersToDrawText)
{
    QImage image(64, 32, QImage::Format_RGB32);
    QPainter p(&image);
    p.setFont(VMakeFontData(Log("DejaVu Sans", -12, 0)).font);
    // DejaVu joins f and i into one glyph.
    EXPECT_FALSE(VDrawGlyphText(p, QPointF(2, 20), Q(u"fi")));
    EXPECT_FALSE(VDrawGlyphText(p, QPointF(2, 20), Q(u"e\u0301")));
    EXPECT_TRUE(VDrawGlyphText(p, QPointF(2, 20), Q(u"f1")));
    // Upright negative starts, sheared painters and ligatures under a turn are not taken.
    EXPECT_FALSE(VDrawGlyphText(p, QPointF(-2, 20), Q(u"12")));
    p.rotate(30);
    EXPECT_FALSE(VDrawGlyphText(p, QPointF(2, 20), Q(u"fi")));
    EXPECT_TRUE(VDrawGlyphText(p, QPointF(2, 20), Q(u"12")));
    p.setWorldTransform(QTransform().shear(0.3, 0));
    EXPECT_FALSE(VDrawGlyphText(p, QPointF(2, 20), Q(u"12")));
}

TEST(VGlyphTextTest, TurnedTextsDrawThePixelsOfDrawText)
{
    std::vector<std::pair<std::string, QFont>> fonts;
    for (const char* face : {"ＭＳ ゴシック", "ＭＳ Ｐ明朝", "DejaVu Sans", "DejaVu Serif"})
        for (int h : {2, 3, 5, 9, 12, 20, 40, 63, 90})
            fonts.emplace_back(std::string(face) + " " + std::to_string(h), VMakeFontData(Log(face, -h, 0)).font);
    QFont plain(QStringLiteral("DejaVu Sans"));
    plain.setPixelSize(11);
    fonts.emplace_back("DejaVu Sans plain 11", plain);

    // The labels of a plan turned with their lines, about fractional centres, some also scaled
    // as a zoom scales them; 11.31° is the slope of (10, 2).
    std::vector<QTransform> worlds;
    for (double a : {11.31, 0.4, -7.5, 30.0, 45.0, 90.0, 123.4, 180.0, 270.0, 359.9})
        worlds.push_back(QTransform().translate(120.37, 60.81).rotate(a).translate(-120.37, -60.81));
    worlds.push_back(QTransform().translate(100.5, 50.25).rotate(11.31).scale(0.37, 0.37));
    worlds.push_back(QTransform().translate(30.125, 80).rotate(-64).scale(2.2, 2.2));

    const std::vector<QString> pieces = {Q(u"No."), Q(u"12"), Q(u"7"), Q(u"測点"), Q(u"あ"), Q(u"カ"),  Q(u"（１）"),
                                         Q(u"-"),   Q(u" "),  Q(u"é"), Q(u"fi"),   Q(u"AV"), Q(u"ffl"), Q(u"To")};
    std::mt19937 rng(1153);
    std::uniform_real_distribution<double> ux(40, 200), uy(10, 110);
    int turned = 0, bench = 0;
    for (const auto& [name, font] : fonts) {
        for (const QTransform& world : worlds) {
            std::vector<std::pair<QPointF, QString>> texts;
            for (int i = 0; i < 10; ++i) {
                const QPointF at = RandomPlace(rng, ux, uy, i % 4);
                // Single characters, as a text's characters reach the device, and short labels.
                texts.emplace_back(at, i < 4 ? QString(pieces[rng() % pieces.size()].at(0))
                                             : RandomText(rng, pieces, 1 + static_cast<int>(rng() % 4)));
            }
            texts.emplace_back(QPointF(-3.3, 40.7), Q(u"No.") + QString::number(rng() % 1000));
            const Drawn slow = Draw(font, world, texts, false);
            const Drawn fast = Draw(font, world, texts, true);
            EXPECT_TRUE(slow.image == fast.image) << name << " under m11 " << world.m11() << " m12 " << world.m12();
            turned += fast.quick;
            if (name == "ＭＳ ゴシック 3" && world == worlds.front()) bench += fast.quick;
        }
    }
    // The turned labels at the sizes a plan shows them take the shortcut, the bench's among them.
    EXPECT_GE(bench, 9);
    EXPECT_GT(turned, 1500);
}

TEST(VGlyphTextTest, AChildWidgetDrawsThePixelsOfDrawText)
{
    const QFont font = VMakeFontData(Log("ＭＳ Ｐゴシック", -10, 0)).font;
    std::vector<std::pair<QPointF, QString>> texts;
    for (int i = 0; i < 40; ++i)
        texts.emplace_back(QPointF(3 + (i % 8) * 27.3, 12 + (i / 8) * 19.7), QString::number(1000 + i * 37));
    const auto draw = [&](bool shortcut, double degrees, int* quick) {
        QWidget window;
        window.resize(260, 140);
        TextWidget child(&window, font, texts, shortcut, degrees);
        child.setGeometry(13, 7, 240, 120);
        QImage image(260, 140, QImage::Format_RGB32);
        image.fill(Qt::white);
        window.render(&image);
        *quick = child.quick;
        return image;
    };
    for (double degrees : {0.0, 11.31}) {
        int none = 0, quick = 0;
        const QImage plain = draw(false, degrees, &none), fast = draw(true, degrees, &quick);
        EXPECT_TRUE(plain == fast) << degrees;
        EXPECT_EQ(quick, 40) << degrees;
    }
}

// Turned texts drawn again at the places and under the matrices they were measured at draw the
// pixels of drawText from what was kept; a matrix moved by the least amount is measured anew.
TEST(VGlyphTextTest, TurnedTextsDrawnAgainDrawThePixelsOfDrawText)
{
    const QFont font = VMakeFontData(Log("ＭＳ ゴシック", -3, 0)).font;
    const QFont larger = VMakeFontData(Log("ＭＳ Ｐ明朝", -9, 0)).font;
    const std::vector<QString> pieces = {Q(u"N"), Q(u"o"), Q(u"."), Q(u"1"), Q(u"2"), Q(u"測"), Q(u"AV"), Q(u"fi")};
    std::mt19937 rng(977);
    std::uniform_real_distribution<double> ux(0, 240), uy(0, 120), ua(-180, 180);
    int quick = 0;
    for (int round = 0; round < 30; ++round) {
        const QFont& f = round % 3 == 2 ? larger : font;
        const double a = round % 5 == 0 ? 11.31 : ua(rng);
        std::vector<std::pair<QPointF, QString>> texts;
        for (int i = 0; i < 12; ++i)
            texts.emplace_back(RandomPlace(rng, ux, uy, i % 4), RandomText(rng, pieces, 1 + i % 3));
        QTransform world = QTransform().translate(ux(rng), uy(rng)).rotate(a);
        const Drawn slow = Draw(f, world, texts, false);
        for (int again = 0; again < 2; ++again) {
            const Drawn fast = Draw(f, world, texts, true);
            EXPECT_TRUE(slow.image == fast.image) << "round " << round << " again " << again;
            quick += fast.quick;
        }
        // The least change of the matrix: the kept measures are not taken for it.
        world.setMatrix(world.m11(), world.m12(), 0, world.m21(), world.m22(), 0, std::nextafter(world.dx(), 1e9),
                        world.dy(), 1);
        EXPECT_TRUE(Draw(f, world, texts, false).image == Draw(f, world, texts, true).image) << "round " << round;
    }
    EXPECT_GT(quick, 300);
}
