/*
 * Builds the 256-entry colour table in the constructor and answers lookups from it both ways.
 * Entries 0 to 9 are fixed colours, 10 to 249 are computed from 24 hues with ten shades each, and
 * 250 to 255 are greys. Index to colour is a bounds check and an array read, while colour to index
 * is a linear search.
 */
#include "VDxfColorIdx.h"

#include <algorithm>

namespace {

constexpr int kCount = 256;

unsigned long Rgb(int r, int g, int b)
{
    return static_cast<unsigned long>(r) | (static_cast<unsigned long>(g) << 8) | (static_cast<unsigned long>(b) << 16);
}

void Fill(unsigned long* t)
{
    static const int kBase[10][3] = {
        {0, 0, 0},   {255, 0, 0},   {255, 255, 0},   {0, 255, 0},     {0, 255, 255},
        {0, 0, 255}, {255, 0, 255}, {255, 255, 255}, {128, 128, 128}, {192, 192, 192},
    };
    for (int i = 0; i < 10; ++i) t[i] = Rgb(kBase[i][0], kBase[i][1], kBase[i][2]);

    // Levels 0..4 of red, green and blue around the colour wheel, one row per hue.
    static const int kHue[24][3] = {
        {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0}, {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0},
        {0, 4, 0}, {0, 4, 1}, {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4},
        {0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3}, {4, 0, 2}, {4, 0, 1},
    };
    static const int kBright[10] = {255, 255, 204, 204, 153, 153, 127, 127, 76, 76};
    for (int i = 10; i < 250; ++i) {
        const int h = (i - 10) / 10;
        const int s = i % 10;
        const int l = kBright[s];
        int c[3];
        // Index 23 gives h = 1 and s = 3, so l = 204 and the hue {4, 1, 0} becomes 204, 127, 102.
        // Multiplying before dividing keeps integer division from dropping levels below 4 to zero.
        for (int k = 0; k < 3; ++k) {
            const int level = kHue[h][k];
            // Odd shades are the half-saturated forms of the even ones.
            c[k] = (s % 2 == 0) ? l * level / 4 : l * (4 + level) / 8;
        }
        t[i] = Rgb(c[0], c[1], c[2]);
    }
    static const int kGrey[6] = {51, 91, 132, 173, 214, 255};
    for (int i = 0; i < 6; ++i) t[250 + i] = Rgb(kGrey[i], kGrey[i], kGrey[i]);
}

} // namespace

VDxfColorIdx::VDxfColorIdx() : m_table(kCount) { Fill(m_table.data()); }

VDxfColorIdx::~VDxfColorIdx() = default;

int VDxfColorIdx::GetCnt() const { return kCount; }

unsigned long VDxfColorIdx::GetColor(int index) const
{
    return (index >= 0 && index < kCount) ? m_table[static_cast<size_t>(index)] : 0;
}

int VDxfColorIdx::GetIdx(unsigned long rgb, unsigned char) const
{
    // Some colours occur twice: 255, 0, 0 is both index 1 and index 10, and the upward search
    // gives 1. A result of 0 means either black or no match.
    for (int i = 0; i < kCount; ++i)
        if (m_table[static_cast<size_t>(i)] == rgb) return i;
    return 0;
}
