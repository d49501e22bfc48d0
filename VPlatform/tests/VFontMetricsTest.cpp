/*
 * Checks which installed family a Windows face name resolves to, whether a face counts as variable
 * pitch, and how wide a measurer finds text. The name tests call free functions; the width test
 * takes one measurer through refused, successful and repeated Create calls, then Release.
 */
#include "VFontMetrics.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>

#include <gtest/gtest.h>

TEST(VFontMetricsTest, WindowsJapaneseFacesMapToInstalledFacesOfTheSamePitch)
{
    // The @ form and the lower-case Latin name must reach the same family as the plain full-width
    // name.
    const struct {
        const char* face;
        const char* family;
        int variable;
    } rows[] = {
        {"ＭＳ ゴシック", "IPAGothic", 0},    {"@ＭＳ ゴシック", "IPAGothic", 0}, {"ＭＳ 明朝", "IPAMincho", 0},
        {"ＭＳ Ｐゴシック", "IPAPGothic", 1}, {"ＭＳ Ｐ明朝", "IPAPMincho", 1},   {"MS UI Gothic", "IPAPGothic", 1},
        {"ms gothic", "IPAGothic", 0},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(VFontFamilyFor(r.face), QString::fromLatin1(r.family)) << r.face;
        EXPECT_EQ(VFontIsVariablePitch(r.face), r.variable) << r.face;
    }
    // Faces outside the table are asked of the fonts themselves.
    EXPECT_EQ(VFontIsVariablePitch("DejaVu Sans Mono"), 0);
    EXPECT_EQ(VFontIsVariablePitch("DejaVu Sans"), 1);
}

// The stand-ins' own names are known without measuring, and the fonts say the same of themselves.
TEST(VFontMetricsTest, TheStandInFamiliesAreKnownAtTheirMeasuredPitch)
{
    for (const char* family : {"IPAGothic", "IPAMincho", "IPAPGothic", "IPAPMincho"}) {
        const QFont font{QString::fromLatin1(family)};
        // Qt silently substitutes another font for a missing family, which would make the measured
        // pitch meaningless; the skip also ends the test for the families after it.
        if (QFontInfo(font).family() != QString::fromLatin1(family)) GTEST_SKIP() << family << " is not installed";
        QFontMetricsF m(font);
        const bool fixed = m.horizontalAdvance(QStringLiteral("i")) == m.horizontalAdvance(QStringLiteral("W"));
        EXPECT_EQ(VFontFamilyFor(family), QString::fromLatin1(family));
        EXPECT_EQ(VFontIsVariablePitch(family), fixed ? 0 : 1) << family;
    }
}

TEST(VFontMetricsTest, AdvancesScaleWithTheAverageWidth)
{
    VFontMeasurer m;
    EXPECT_FALSE(m.Create("", 12, 12));
    EXPECT_FALSE(m.Create("ＭＳ ゴシック", 0, 12));
    ASSERT_TRUE(m.Create("ＭＳ ゴシック", 12, 6));
    // A fixed Japanese face at its natural width: half-width cells of 6, full-width of 12.
    EXPECT_NEAR(m.GetTextExtent("ab"), 12, 1e-6);
    EXPECT_NEAR(m.GetTextExtent("漢"), 12, 1e-6);
    // Doubling only the last argument, 6 to 12, stretches advances by 12 / 6 = 2: 6 becomes 12 and
    // 12 becomes 24.
    ASSERT_TRUE(m.Create("ＭＳ ゴシック", 12, 12));
    EXPECT_NEAR(m.GetTextExtent("a"), 12, 1e-6);
    EXPECT_NEAR(m.GetTextExtent("漢"), 24, 1e-6);
    ASSERT_TRUE(m.Create("ＭＳ Ｐゴシック", 12, 12));
    EXPECT_GT(m.GetTextExtent("W"), m.GetTextExtent("i"));
    // A released measurer answers zero instead of using its former font.
    m.Release();
    EXPECT_EQ(m.GetTextExtent("W"), 0.0);
}
