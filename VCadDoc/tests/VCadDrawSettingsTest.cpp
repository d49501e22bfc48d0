/*
 * Checks the settings a VCadDraw holds, without drawing anything: defaults and setter rules, what
 * a copy takes, and the binary form that Write and Read exchange through a CMemFile. The storage
 * tests compare whole byte vectors from the Stream helper, so they depend on the exact layout as
 * well as on the getters. Streams of older versions are not stored samples but are cut from a
 * current one, so a change to the layout means changing the offsets here too.
 */
#include "CMemFile.h"
#include "VCadDraw.h"
#include "VCadSw.h"
#include "VGdbAttr.h"
#include "VGdiTypes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

std::vector<BYTE> Stream(const VCadDraw& d)
{
    CMemFile f;
    EXPECT_EQ(d.Write(&f), 1);
    std::vector<BYTE> b(static_cast<size_t>(f.GetLength()));
    // Writing leaves the position at the end, so without this the read would find no bytes.
    f.SeekToBegin();
    f.Read(b.data(), static_cast<UINT>(b.size()));
    return b;
}

} // namespace

TEST(VCadDrawSettings, DefaultsAndSetterRules)
{
    VCadDraw d;
    EXPECT_EQ(d.GetDrawMode(), VCD_DRAW_NORMAL);
    EXPECT_EQ(d.GetStrBoxSize(), 2);
    EXPECT_EQ(d.GetPenDotSize(), 1);
    EXPECT_EQ(d.GetColorPercent(), 50);
    EXPECT_EQ(d.GetColor(VCD_COLID_PAPER), 0xFFFFFFu);
    // Colours are in COLORREF order, 0x00BBGGRR: 0x0080FF is red 255, green 128, blue 0.
    EXPECT_EQ(d.GetColor(VCD_COLID_OVERLAP), 0x0080FFu);
    EXPECT_EQ(d.GetColor(VCD_COLID_HILITE6), 0xFFFF00u);
    EXPECT_EQ(d.GetRop2Mode(), R2_COPYPEN);
    EXPECT_EQ(d.GetPosElmMode(VCD_POSELM_SURVEY), 1);
    EXPECT_EQ(d.GetPosElmModeSize(VCD_POSELM_INNER), 9);
    EXPECT_EQ(d.GetPosElmModeCol(VCD_POSELM_END), 0xFF0080u);
    EXPECT_EQ(d.GetAttrModeIsColMode(2), 2);
    EXPECT_EQ(d.GetGStrDrawPrm(VCD_GSTRDPRM_PRINT)->halfY, 1.0);

    // Values outside the range are ignored, not clamped: after 0 and 101 the default 50 still
    // stands, while 100 is accepted.
    d.SetColorPercent(0);
    d.SetColorPercent(101);
    EXPECT_EQ(d.GetColorPercent(), 50);
    d.SetColorPercent(100);
    EXPECT_EQ(d.GetColorPercent(), 100);

    // The second argument picks the operation: 0 sets bits, 3 clears them (0x0011 without 0x0010
    // leaves 0x0001), and 4 changes nothing here. After 2 the whole word is exactly 0x0100.
    d.SetFlag(0x0011, 0);
    d.SetFlag(0x0010, 3);
    EXPECT_EQ(d.GetFlag(), 0x0001);
    d.SetFlag(0x0010, 4);
    EXPECT_EQ(d.GetFlag(), 0x0001);
    d.SetFlag(0x0100, 1);
    EXPECT_EQ(d.IsFlag(0x0100), 1);
    d.SetFlag(0x0100, 2);
    EXPECT_EQ(d.GetFlag(), 0x0100);

    d.SetColorPaperReverseMode(1);
    d.SetLayerIsTopMode(1);
    EXPECT_EQ(d.IsColorPaperReverseMode(), 1);
    EXPECT_EQ(d.IsFacePaperReverseMode(), 0);
    d.SetLayerIsTopMode(0);
    EXPECT_EQ(d.GetLayerIsTopMode(), 0);
    EXPECT_EQ(d.IsColorPaperReverseMode(), 1);
}

// A copy takes the settings, never the links, the end cap or the raster operation.
TEST(VCadDrawSettings, CopyLeavesLinksBehind)
{
    VCadSw sw;
    VGdbAttr attr;
    VCadDraw d;
    d.SetVCadSw(&sw);
    d.SetVGdbAttr(&attr);
    d.SetColorMode(VCD_COLOR_BLACK);
    d.SetColor(VCD_COLID_HILITE1, RGB(1, 2, 3));
    // The end cap and raster operation get values other than the defaults, so finding 0 and
    // R2_COPYPEN in the copy proves they were not carried over.
    d.SetEndCapStyle(0x200);
    d.SetRop2Mode(R2_NOTXORPEN);
    d.GStrDrawPrm(VCD_GSTRDPRM_SCREEN)->fullX = 0.5;
    const VCadDraw c(d);
    EXPECT_EQ(c.GetVCadSw(), nullptr);
    EXPECT_EQ(c.GetVGdbAttr(), nullptr);
    EXPECT_EQ(c.GetColorMode(), VCD_COLOR_BLACK);
    EXPECT_EQ(c.GetColor(VCD_COLID_HILITE1), RGB(1, 2, 3));
    EXPECT_EQ(c.GetEndCapStyle(), 0);
    EXPECT_EQ(c.GetRop2Mode(), R2_COPYPEN);
    EXPECT_EQ(c.GetGStrDrawPrm(VCD_GSTRDPRM_SCREEN)->fullX, 0.5);
}

// The stored form of a default renderer is 310 bytes; every field comes back.
TEST(VCadDrawSettings, StoredFormRoundTrips)
{
    VCadDraw d;
    const std::vector<BYTE> def = Stream(d);
    ASSERT_EQ(def.size(), 310u);
    EXPECT_EQ(def[0], 7);
    EXPECT_EQ(def[13], 2); // text box size after version, draw, attribute and colour modes
    d.SetDrawMode(VCD_DRAW_ELMOVERLAP);
    d.SetStrBoxSize(5);
    d.SetFacePercent(70);
    d.SetColor(VCD_COLID_HILITE6, RGB(9, 8, 7));
    d.SetAttrModeIsPenMode(1, 0);
    d.SetAttrModeIsLineMode(2, 1);
    d.SetPosElmModeSize(VCD_POSELM_7, 44);
    d.SetFlag(0x0110, 0);
    const std::vector<BYTE> b = Stream(d);
    VCadDraw back;
    CMemFile f(b.data(), static_cast<UINT>(b.size()));
    ASSERT_EQ(back.Read(&f), 1);
    // Equal bytes alone would miss a setting that both Write and Read left out, so two getters are
    // checked as well.
    EXPECT_EQ(Stream(back), b);
    EXPECT_EQ(back.GetAttrModeIsPenMode(1), 0);
    EXPECT_EQ(back.GetPosElmModeSize(VCD_POSELM_7), 44);
}

// Older versions hold fewer colours and marks; the rest keep their values. Versions up to 3 drop
// flag 0x0010, version 1 resets the text box size, and versions 0 and 8 fail.
TEST(VCadDrawSettings, OlderVersionsRead)
{
    VCadDraw src;
    src.SetStrBoxSize(9);
    src.SetFlag(0x0010, 0);
    std::vector<BYTE> full = Stream(src);
    // Version v from the full form: 30 bytes of modes, 8 colours before 6, 4 marks for 5 and 6, 2
    // below 5.
    const auto older = [&](BYTE v) {
        // In the full form the colours take bytes 30 to 69, four each, a fixed 112 bytes follow,
        // and the marks start at 182, 16 bytes each. Version 5 thus comes to 30 + 32 + 112 + 64 =
        // 238 bytes.
        std::vector<BYTE> b(full.begin(), full.begin() + 30);
        b[0] = v;
        const int colors = v >= 6 ? 10 : 8;
        b.insert(b.end(), full.begin() + 30, full.begin() + 30 + 4 * colors);
        b.insert(b.end(), full.begin() + 70, full.begin() + 70 + 64 + 48);
        const int marks = v >= 7 ? 8 : (v >= 5 ? 4 : 2);
        b.insert(b.end(), full.begin() + 182, full.begin() + 182 + 16 * marks);
        return b;
    };
    for (BYTE v = 1; v <= 7; ++v) {
        VCadDraw d;
        // Neither this colour nor the size 77 occurs in the source's settings, so finding them
        // after Read shows that the field was left alone.
        d.SetColor(VCD_COLID_HILITE6, RGB(1, 1, 1));
        d.SetPosElmModeSize(VCD_POSELM_START, 77);
        const std::vector<BYTE> b = older(v);
        CMemFile f(b.data(), static_cast<UINT>(b.size()));
        ASSERT_EQ(d.Read(&f), 1) << int(v);
        EXPECT_EQ(d.GetColor(VCD_COLID_HILITE6), v >= 6 ? 0xFFFF00u : RGB(1, 1, 1)) << int(v);
        EXPECT_EQ(d.GetPosElmModeSize(VCD_POSELM_START), v >= 7 ? 11 : 77) << int(v);
        EXPECT_EQ(d.IsFlag(0x0010), v >= 4 ? 1 : 0) << int(v);
        EXPECT_EQ(d.GetStrBoxSize(), v == 1 ? 2 : 9) << int(v);
    }
    // Only the version byte differs from a readable stream, so it alone causes the failure.
    for (BYTE v : {0, 8}) {
        std::vector<BYTE> b = full;
        b[0] = v;
        CMemFile f(b.data(), static_cast<UINT>(b.size()));
        VCadDraw d;
        EXPECT_EQ(d.Read(&f), 0);
    }
    // The version is still 7, but the data ends 30 bytes into the block after the colours; Read
    // must report the short stream.
    std::vector<BYTE> cut(full.begin(), full.begin() + 100);
    CMemFile f(cut.data(), static_cast<UINT>(cut.size()));
    VCadDraw d;
    EXPECT_EQ(d.Read(&f), 0);
}
