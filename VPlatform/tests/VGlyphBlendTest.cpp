#include "VGlyphBlend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

// The raster engine's sum for one channel: the colour by the coverage over the pixel by the rest,
// each divided by 255 as the engine divides.
std::uint32_t Div255(std::uint32_t t) { return (t + (t >> 8) + 0x80) >> 8; }

std::uint32_t Expected(std::uint32_t under, std::uint32_t color, std::uint32_t a)
{
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t c = (color >> shift) & 0xff, u = (under >> shift) & 0xff;
        out |= (Div255(c * a) + Div255(u * (255 - a))) << shift;
    }
    return out;
}

struct WayRestored {
    VGlyphBlendWay was;
    explicit WayRestored(VGlyphBlendWay way) : was(VGlyphBlendUse(way)) {}
    ~WayRestored() { VGlyphBlendUse(was); }
};

} // namespace

// Every way of blending gives each pixel the engine's sum, for every coverage, over rows of every
// length around the widths blended at once, and leaves the pixels beside the rows as they were.
TEST(VGlyphBlendTest, EveryWayGivesTheEnginesSumOnEveryPixel)
{
    std::mt19937 rng(4401);
    for (const VGlyphBlendWay way : {VGlyphBlendWay::kWidest, VGlyphBlendWay::kFour, VGlyphBlendWay::kOne}) {
        const WayRestored use(way);
        for (const std::uint32_t color : {0xff000000u, 0xffffffffu, 0xff2dc95au, 0xff102030u}) {
            VGlyphBlend blend;
            blend.Make(color);
            constexpr int kStride = 40, kRows = 3;
            for (int n = 1; n <= 27; ++n) {
                // Every coverage appears at every place of a row across the trials.
                for (int trial = 0; trial < 24; ++trial) {
                    std::vector<std::uint32_t> pixels(kStride * (kRows + 2)), want;
                    for (auto& p : pixels) p = rng() | 0xff000000u;
                    std::vector<std::uint8_t> cover(static_cast<size_t>(kStride * kRows));
                    for (auto& c : cover) {
                        const unsigned r = rng() % 8;
                        c = static_cast<std::uint8_t>(r == 0 ? 0 : r == 1 ? 255 : rng() % 256);
                    }
                    // A run of rows with no coverage at all, as glyphs' margins have.
                    if (trial % 6 == 0)
                        for (int i = 0; i < n && i < 8; ++i) cover[static_cast<size_t>(i)] = 0;
                    want = pixels;
                    for (int row = 0; row < kRows; ++row)
                        for (int i = 0; i < n; ++i) {
                            auto& w = want[static_cast<size_t>((row + 1) * kStride + 3 + i)];
                            w = Expected(w, color, cover[static_cast<size_t>(row * kStride + i)]);
                        }
                    blend.Rows(pixels.data() + kStride + 3, kStride, cover.data(), kStride, n, kRows);
                    ASSERT_EQ(pixels, want) << "way " << static_cast<int>(way) << " colour " << std::hex << color
                                            << std::dec << " length " << n;
                }
            }
        }
    }
}
