#pragma once
// The pixels of every short one-pixel line, by the rule VCopyLine steps, as index offsets from the
// line's first pixel for one row stride. An outline of small chords (a circle's, an arc's) spends
// most of its time setting up each few-pixel edge and mispredicting its steps; from the table an
// edge is a fixed run of stores without a branch. Internal to the device context.

#include "VLineRuns.h"

#include <array>
#include <cstddef>
#include <cstdint>

class VShortLineTable {
public:
    // The lines whose ends lie at most Reach apart on both axes, each as Reach stores: its pixels,
    // then its first pixel again as often as it falls short.
    template <int Reach> struct Tier {
        static constexpr int kSide = 2 * Reach + 1;
        static bool Holds(int dx, int dy)
        {
            return static_cast<unsigned>(dx + Reach) < static_cast<unsigned>(kSide) &&
                   static_cast<unsigned>(dy + Reach) < static_cast<unsigned>(kSide);
        }
        const std::int32_t* Offsets(int dx, int dy) const
        {
            return &offsets[static_cast<size_t>(((dy + Reach) * kSide + dx + Reach) * Reach)];
        }
        // 32 bits: the far tier is read for every longer edge, and at half the size more of it
        // stays in the first-level cache beside the image.
        std::array<std::int32_t, kSide * kSide * Reach> offsets{};
    };
    // Most chords of a curve reach the near tier; the far one takes longer short edges.
    using Near = Tier<4>;
    using Far = Tier<8>;

    // Fills the table for rows stride pixels apart, unless it holds that stride already. False,
    // leaving the table unusable, for no stride or one whose offsets might overflow 32 bits.
    bool Prepare(std::ptrdiff_t stride);
    std::ptrdiff_t Stride() const { return m_stride; }
    const Near& NearTier() const { return m_near; }
    const Far& FarTier() const { return m_far; }

private:
    std::ptrdiff_t m_stride = 0;
    Near m_near;
    Far m_far;
};

// VCopyLine out of line, for the lines the table does not hold.
void VCopyLongLine(std::uint32_t* bits, std::ptrdiff_t stride, int x0, int y0, int x1, int y1, std::uint32_t v);

// One line copied in colour v, every pixel of it inside bits: from the table when it is short,
// else by VCopyLine. The pixels are VCopyLine's either way.
// Always inline, the long lines' stepping kept out of line: a curve's outline is mostly chords
// of a few pixels, and as a call of its own (its eight arguments partly on the stack, six
// registers saved and restored) each chord cost more than its stores.
// stride: the table's own, passed so that it stays in a register across an outline's edges.
[[gnu::always_inline]] inline void VCopyLineBy(const VShortLineTable& table, std::uint32_t* bits, std::ptrdiff_t stride,
                                               int x0, int y0, int x1, int y1, std::uint32_t v)
{
    const int dx = x1 - x0, dy = y1 - y0;
    // A line of no length sets no pixel.
    if ((dx | dy) == 0) return;
    std::uint32_t* const at = bits + static_cast<std::ptrdiff_t>(y0) * stride + x0;
    // Copying the same colour again leaves a pixel as it is, so a short line's spare stores land
    // on its first pixel and every line of a tier takes the same stores.
    if (VShortLineTable::Near::Holds(dx, dy)) {
        const std::int32_t* o = table.NearTier().Offsets(dx, dy);
        at[o[0]] = v;
        at[o[1]] = v;
        at[o[2]] = v;
        at[o[3]] = v;
        return;
    }
    if (VShortLineTable::Far::Holds(dx, dy)) {
        const std::int32_t* o = table.FarTier().Offsets(dx, dy);
        for (int i = 0; i < 8; ++i) at[o[i]] = v;
        return;
    }
    VCopyLongLine(bits, stride, x0, y0, x1, y1, v);
}
