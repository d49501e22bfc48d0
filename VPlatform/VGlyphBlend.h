#pragma once
// An opaque colour blended over 32-bit pixels by a glyph's coverage, as the painter's raster
// engine blends a glyph from its cache, whole rows of pixels at a time. Internal to the device
// context's text.

#include <QColor>

#include <array>
#include <cstddef>
#include <cstdint>

// x * a / 255 on each byte of a pixel, rounded as the raster engine rounds it.
inline std::uint32_t VGlyphByteMul(std::uint32_t x, std::uint32_t a)
{
    std::uint32_t t = (x & 0xff00ffu) * a;
    t = ((t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
    x = ((x >> 8) & 0xff00ffu) * a;
    x = (x + ((x >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
    return x | t;
}

struct VGlyphBlend {
    bool known = false;
    QColor pen;
    std::uint32_t color = 0;
    // The colour's part of a pixel by coverage.
    std::array<std::uint32_t, 256> ink{};

    void Make(std::uint32_t c);
    // The colour at coverage a over the pixel d: its part, and the pixel's by what is left.
    std::uint32_t Over(std::uint32_t d, std::uint32_t a) const { return ink[a] + VGlyphByteMul(d, 255 - a); }
    // Over on rows of n neighbouring pixels, stride pixels apart, by the coverage of each (rows
    // pitch bytes apart), each pixel as Over makes it: eight at a time where the processor has
    // AVX2, four where it has SSE2 (every x86-64 has), else one. No coverage leaves a pixel as it
    // is, so a row may run on past its glyph by what it left.
    void Rows(std::uint32_t* d, std::ptrdiff_t stride, const std::uint8_t* a, int pitch, int n, int rows) const;
};

// The ways of blending a row, widest first: each gives the same pixels.
enum class VGlyphBlendWay { kWidest, kFour, kOne };
// Blends by the given way from now on where the processor has it, giving the way taken before
// (for tests, which see that each way gives the same pixels).
VGlyphBlendWay VGlyphBlendUse(VGlyphBlendWay way);
