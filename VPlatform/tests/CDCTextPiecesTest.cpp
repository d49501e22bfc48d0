#include "CDC.h"
#include "CDCTextPieceByPiece.h"

#include <QImage>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

bool Inked(const QImage& img)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != 0xFFFFFFFFu) return true;
    return false;
}

struct Setting {
    UINT align;
    int escapement; // tenths of a degree
    int world;      // 0: none, 1: moved by fractions, 2: turned and mirrored
};

} // namespace

// Turned pieces are gathered straight from the call, without the context's mode and world set
// for each: they give the pixels of each piece drawn alone by the context's own calls, under a
// world of the context's own, alignments to the baseline and the bottom, a font turned by its
// escapement, and among them mirrored, scaled, barely invertible, upright, compatible, identity
// and singular pieces, which the gathering takes or leaves to those calls.
TEST(CDCTextPiecesTest, TurnedPiecesGatheredStraightGiveThePixelsOfEachAlone)
{
    const Setting settings[] = {
        {TA_LEFT | TA_TOP, 0, 0},   {TA_BASELINE, 0, 0},    {TA_BOTTOM, 0, 1},
        {TA_LEFT | TA_TOP, 300, 0}, {TA_BASELINE, -450, 1}, {TA_LEFT | TA_TOP, 0, 2},
    };
    const char* chars[] = {"N", "o", ".", "1", "2", "測", "点", "f", "i", "W", " ", "fi"};
    const char* faces[] = {"ＭＳ ゴシック", "ＭＳ Ｐ明朝", "DejaVu Sans"};
    std::mt19937 rng(90210);
    std::uniform_real_distribution<double> ux(-30, 250), uy(-20, 150), ua(0, 2 * 3.14159265358979323846);
    int inked = 0;
    for (int round = 0; round < 48; ++round) {
        const Setting& set = settings[round % (sizeof settings / sizeof settings[0])];
        const int height = std::vector<int>{2, 3, 3, 5, 9, 14, 30}[rng() % 7];
        const char* face = faces[rng() % 3];
        std::vector<CDC::VTextPiece> pieces;
        for (int text = 0; text < 8; ++text) {
            const double a = ua(rng);
            // Plain, scaled, mirrored, barely invertible.
            const int form = static_cast<int>(rng() % 8);
            const double scale = form == 1 ? 0.3 + (rng() % 100) / 30.0 : (form == 2 ? 1e-5 : 1.0);
            const double mirror = form == 3 ? -1.0 : 1.0;
            const double c = std::cos(a) * scale, s = std::sin(a) * scale;
            double x = ux(rng), y = uy(rng);
            const int n = 1 + static_cast<int>(rng() % 5);
            for (int k = 0; k < n; ++k) {
                CDC::VTextPiece p;
                // Whole pixels, a hair off them, and any fraction.
                p.xform = TurnedPieceWorld(c, s, k == 0 && text % 3 == 0 ? std::round(x) : x,
                                           text % 4 == 1 ? std::round(y) + 1e-4 : y, mirror);
                // Pieces the gathering leaves to the plain calls.
                switch (rng() % 16) {
                case 0: p.mode = GM_COMPATIBLE; break;
                case 1: p.xform = XFORM(); break;
                case 2: p.xform.eM11 = p.xform.eM12 = p.xform.eM21 = p.xform.eM22 = 0; break;
                case 3: p.xform.eM12 = p.xform.eM21 = 0, p.xform.eM11 = p.xform.eM22 = 1; break;
                case 4: p.count = 0; break;
                default: break;
                }
                p.y = rng() % 2 ? -height : 0;
                p.x = static_cast<int>(rng() % 3);
                p.text = chars[rng() % (sizeof chars / sizeof chars[0])];
                if (p.count == 0 && rng() % 2) {
                    p.text = "";
                } else {
                    p.count = static_cast<int>(std::strlen(p.text));
                }
                pieces.push_back(p);
                x += c * height * 0.55;
                y += s * height * 0.55;
            }
        }
        // 0: each piece alone; 1: together as a new view draws them, keeping nothing; 2: together,
        // keeping what was gathered (drawn twice: the second time from what was kept).
        const auto draw = [&](int kind, QImage* img) {
            img->fill(Qt::white);
            VPainterDC dc(img);
            CFont font;
            font.CreateFont(height, 0, set.escapement, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, face);
            dc.SelectObject(&font);
            dc.SetBkMode(TRANSPARENT);
            dc.SetTextColor(RGB(20, 40, 160));
            dc.SetTextAlign(set.align);
            if (set.world) {
                XFORM w;
                w.eDx = 0.37f;
                w.eDy = -0.61f;
                if (set.world == 2) w.eM11 = 0.8f, w.eM12 = 0.6f, w.eM21 = 0.6f, w.eM22 = -0.8f;
                dc.SetGraphicsMode(GM_ADVANCED);
                dc.SetWorldTransform(&w);
                dc.SetGraphicsMode(GM_COMPATIBLE);
            }
            if (kind > 0) {
                dc.TextOutPieces(pieces.data(), static_cast<int>(pieces.size()), kind == 2);
            } else {
                TextOutPieceByPiece(dc, pieces);
            }
            // What follows the pieces is drawn under the context's own world and mode.
            dc.MoveTo(0, 70);
            dc.LineTo(240, 75);
        };
        QImage one(240, 130, QImage::Format_RGB32), all(240, 130, QImage::Format_RGB32);
        draw(0, &one);
        for (int kind : {1, 2, 2}) {
            draw(kind, &all);
            EXPECT_TRUE(all == one) << "round " << round << " kind " << kind << " height " << height << " " << face;
        }
        inked += Inked(one);
    }
    EXPECT_EQ(inked, 48);
}
