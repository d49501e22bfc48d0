#include "VFontCache.h"

#include "VGBuff.h"
#include "VString.h"

#include <gtest/gtest.h>
#include <string>

namespace {

VString Proportional(const char* text)
{
    VString s;
    s.text = text;
    s.p2 = VPtCopy(100, 0);
    VStrFont f("ＭＳ Ｐゴシック", 0);
    VGSetVStrFontFlag(&f);
    s.SetFont(&f, 0);
    return s;
}

} // namespace

TEST(VFontCacheTest, FacesAreMeasuredOnceAndFoundInAnyCase)
{
    int before = 0, cap = 0;
    VGGetFontCacheSize(&before, &cap);
    EXPECT_EQ(VGGetFontPropFlag(""), 0);
    int count = 0;
    VGGetFontCacheSize(&count, nullptr);
    EXPECT_EQ(count, before);

    EXPECT_EQ(VGGetFontPropFlag("ＭＳ ゴシック"), 0);
    EXPECT_EQ(VGGetFontPropFlag("ＭＳ 明朝"), 0);
    EXPECT_EQ(VGGetFontPropFlag("ＭＳ Ｐゴシック"), 1);
    EXPECT_EQ(VGGetFontPropFlag("ＭＳ Ｐ明朝"), 1);
    EXPECT_EQ(VGGetFontPropFlag("MS UI Gothic"), 1);
    VGGetFontCacheSize(&count, nullptr);
    const int after = count;
    EXPECT_EQ(VGGetFontPropFlag("ms ui gothic"), 1);
    EXPECT_EQ(VGGetFontPropFlag("MS UI GOTHIC"), 1);
    VGGetFontCacheSize(&count, nullptr);
    EXPECT_EQ(count, after);
    const CString face("ＭＳ Ｐ明朝");
    EXPECT_EQ(VGIsProfessional(&face), 1);
    EXPECT_EQ(VGIsProfessional(nullptr), 0);
}

TEST(VFontCacheTest, InstalledFacesAreToldByTheirAdvances)
{
    // Japanese fixed faces give full-width characters two cells and still count as fixed.
    EXPECT_EQ(VGGetFontPropFlag("IPAGothic"), 0);
    EXPECT_EQ(VGGetFontPropFlag("IPAMincho"), 0);
    EXPECT_EQ(VGGetFontPropFlag("IPAPGothic"), 1);
    EXPECT_EQ(VGGetFontPropFlag("IPAPMincho"), 1);
}

TEST(VFontCacheTest, TableGrowsByTenAndKeepsItsEntries)
{
    int count = 0, cap = 0;
    VGGetFontCacheSize(&count, &cap);
    const int firstCap = cap;
    EXPECT_GE(cap, 20);
    EXPECT_EQ((cap - 20) % 10, 0);
    EXPECT_EQ(VGGetFontPropFlag("ＭＳ Ｐゴシック"), 1);
    // Fill up to the capacity, then one more face grows it by 10.
    int k = 0;
    while (count < cap) {
        VGGetFontPropFlag(CString(("IPAGothic Filler " + std::to_string(k++)).c_str()));
        VGGetFontCacheSize(&count, &cap);
    }
    EXPECT_EQ(cap, firstCap);
    VGGetFontPropFlag(CString(("IPAGothic Filler " + std::to_string(k++)).c_str()));
    VGGetFontCacheSize(&count, &cap);
    EXPECT_EQ(cap, firstCap + 10);
    EXPECT_EQ(VGGetFontPropFlag("ＭＳ Ｐゴシック"), 1);
    EXPECT_EQ(VGGetFontPropFlag("ＭＳ ゴシック"), 0);
}

TEST(VFontCacheTest, MeasuringObjectRefusesLongFacesAndScalesAdvances)
{
    VPro_PFont pf;
    VStrFont longFace(CString('x', 34), 0);
    EXPECT_EQ(pf.SetFace(&longFace), 0);
    VStrFont face33(CString('x', 33), 0);
    EXPECT_EQ(pf.SetFace(&face33), 1);
    EXPECT_EQ(pf.SetFace(nullptr), 0);

    // A fixed face measured this way gives the fixed-pitch cells: half-width w/2, full-width w.
    VStrFont gothic("ＭＳ ゴシック", 0);
    ASSERT_EQ(pf.SetFace(&gothic), 1);
    const CString ab("ab"), kanji("漢字"), firstLine("a\r\nbbbb");
    EXPECT_NEAR(pf.GetDx(&ab, 10), 10, 1e-6);
    EXPECT_NEAR(pf.GetDx(&kanji, 10), 20, 1e-6);
    EXPECT_NEAR(pf.GetDx(&firstLine, 10), 5, 1e-6);
    EXPECT_NEAR(pf.GetDy(&ab, 10, 8, 0, 0, 0), 8, 1e-6);
    EXPECT_NEAR(pf.GetDy(&ab, 10, 8, 1, 0, 0), 16, 1e-6);
    EXPECT_NEAR(pf.GetDy(&kanji, 10, 8, 0, 0, 0), 16, 1e-6);
    // A font asking for upright measuring: every half-width character a full cell, unless "@".
    const CString punct("!?");
    EXPECT_NEAR(pf.GetDy(&punct, 10, 8, 0, 1, 0), 16, 1e-6);
    EXPECT_NEAR(pf.GetDy(&punct, 10, 8, 1, 1, 1), 8, 1e-6);
}

// A fixed face measured by its glyphs must land on the cells of the fixed-pitch rules.
TEST(VFontCacheTest, AFixedFaceMeasuredByItsGlyphsKeepsTheFixedPitchLayout)
{
    VString s;
    s.text = "abc";
    s.p2 = VPtCopy(15.0, 0.0);
    VStrFont f("ＭＳ ゴシック", VSTRFONT_PROP);
    s.SetFont(&f, 0);
    EXPECT_NEAR(s.GetDx(0), 15, 1e-6);
    VGBuff out;
    ASSERT_EQ(s.DivOneGStr(&out), 1);
    ASSERT_EQ(out.GetNum(), 3);
    for (int i = 0; i < 3; ++i) {
        auto* e = static_cast<VString*>(out.Get(i));
        EXPECT_NEAR(e->p1.x, 5.0 * i, 1e-6) << i;
        EXPECT_NEAR(e->p2.x, 5.0 * i + 5, 1e-6) << i;
    }
    s.text = "漢字";
    s.prm.style = VSTRSTYLE_VERT;
    s.p2 = VPtCopy(0.0, -100.0);
    EXPECT_NEAR(s.GetDx(0), 20, 1e-6);
    s.text = "ab";
    EXPECT_NEAR(s.GetDx(0), 10, 1e-6);
    s.prm.flag = VSTRF_UPRIGHT;
    EXPECT_NEAR(s.GetDx(0), 20, 1e-6);
}

TEST(VFontCacheTest, ProportionalTextIsMeasuredByItsGlyphs)
{
    VString wide = Proportional("WWWW");
    VString narrow = Proportional("iiii");
    const double w = wide.GetDx(0), n = narrow.GetDx(0);
    EXPECT_GT(w, n);
    EXPECT_GT(n, 0);
    EXPECT_LT(n, 20);
    EXPECT_GT(w, 20);
    // Full-width characters of a Japanese face keep the character width.
    EXPECT_NEAR(Proportional("漢字").GetDx(0), 20, 1e-6);
    // Spacing is added between the measured characters.
    VString spaced = Proportional("WWWW");
    spaced.prm.charSpace = 1;
    EXPECT_NEAR(spaced.GetDx(0), w + 3, 1e-9);

    VPt a[4], b[4];
    ASSERT_EQ(wide.Get4Pt(a), 1);
    ASSERT_EQ(narrow.Get4Pt(b), 1);
    EXPECT_GT(a[1].x - a[0].x, b[1].x - b[0].x);

    // The characters advance by their measured widths and end where the line ends.
    VGBuff out;
    ASSERT_EQ(Proportional("iW").DivOneGStr(&out), 1);
    ASSERT_EQ(out.GetNum(), 2);
    auto* i = static_cast<VString*>(out.Get(0));
    auto* W = static_cast<VString*>(out.Get(1));
    EXPECT_LT(i->p2.x - i->p1.x, W->p2.x - W->p1.x);
    EXPECT_NEAR(i->p2.x, W->p1.x, 1e-9);
    EXPECT_NEAR(W->p2.x, Proportional("iW").GetDx(0), 1e-9);

    // Down a column, half-width letters laid along it take their measured advances.
    VString vw = Proportional("WWW"), vn = Proportional("iii");
    vw.prm.style = vn.prm.style = VSTRSTYLE_VERT;
    EXPECT_GT(vw.GetDx(0), vn.GetDx(0));
    EXPECT_NEAR(Proportional("漢").GetDx(0), 10, 1e-6);

    // Box wrapping follows the measured widths: narrow letters fit where wide ones do not.
    VString box = Proportional("iiiiiiWWWW");
    box.p1 = VPtCopy(0, 0);
    box.p2 = VPtCopy(25, 100);
    box.prm.flag = VSTRF_BOX | VSTRF_WRAP;
    EXPECT_GE(box.GetRecCnt(), 2);
    EXPECT_GT(box.GetLength(0), 5);
    for (int k = 0; k < box.GetRecCnt(); ++k) {
        if (box.GetStrLength(k) > 1) {
            EXPECT_LE(box.GetDx(k), 25 + 1e-9) << k;
        }
    }
}
