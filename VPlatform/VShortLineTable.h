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
    // Lines whose ends lie at most this far apart on both axes are in the table.
    static constexpr int kReach = 8;
    static constexpr int kSide = 2 * kReach + 1;
    // Stores an edge takes: its pixels, then its first pixel again as often as it falls short.
    static constexpr int kStores = kReach;

    // Fills the table for rows stride pixels apart, unless it holds that stride already. False,
    // leaving the table unusable, for no stride or one whose offsets might overflow.
    bool Prepare(std::ptrdiff_t stride);
    std::ptrdiff_t Stride() const { return m_stride; }

    // Whether the line of this extent is in the table: a line of at least one pixel within reach.
    static bool Holds(int dx, int dy)
    {
        return static_cast<unsigned>(dx + kReach) < static_cast<unsigned>(kSide) &&
               static_cast<unsigned>(dy + kReach) < static_cast<unsigned>(kSide) && (dx | dy) != 0;
    }
    // kStores offsets of the line from (0, 0) to (dx, dy), leaving out its last pixel.
    const std::ptrdiff_t* Offsets(int dx, int dy) const
    {
        return &m_offsets[static_cast<size_t>(((dy + kReach) * kSide + dx + kReach) * kStores)];
    }

private:
    std::ptrdiff_t m_stride = 0;
    std::array<std::ptrdiff_t, kSide * kSide * kStores> m_offsets{};
};

// One line copied in colour v, every pixel of it inside bits: from the table when it is short,
// else by VCopyLine. The pixels are VCopyLine's either way.
// Inline: every edge of an outline inside the image passes here.
// stride: the table's own, passed so that it stays in a register across an outline's edges.
inline void VCopyLineBy(const VShortLineTable& table, std::uint32_t* bits, std::ptrdiff_t stride, int x0, int y0,
                        int x1, int y1, std::uint32_t v)
{
    const int dx = x1 - x0, dy = y1 - y0;
    if (!VShortLineTable::Holds(dx, dy)) {
        VCopyLine(bits, stride, x0, y0, x1, y1, v);
        return;
    }
    std::uint32_t* const at = bits + static_cast<std::ptrdiff_t>(y0) * stride + x0;
    const std::ptrdiff_t* o = table.Offsets(dx, dy);
    // Copying the same colour again leaves a pixel as it is, so a short line's spare stores land
    // on its first pixel and every line takes the same stores.
    for (int i = 0; i < VShortLineTable::kStores; ++i) at[o[i]] = v;
}
