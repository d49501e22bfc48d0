// The cover mask of the render pass's names against a plain array of pixels: boxes across word
// edges and the mask's own edges, covered and tested.

#include "VCadCoverMask.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

// Random rectangles are covered both in the mask and in an array with one char a pixel; in the
// other rounds the mask's answer for a rectangle is compared with a scan of that array.
TEST(VCadCoverMask, AgreesWithAPlainArrayOfPixels)
{
    std::mt19937 rng(126);
    int coveredSeen = 0;
    // The last box has no width: its array is empty, so Within must leave no pixel to look up.
    for (const CRect box : {CRect(0, 0, 64, 3), CRect(-7, 5, 190, 61), CRect(3, 3, 4, 4), CRect(10, 10, 10, 20)}) {
        VCadCoverMask mask;
        mask.Reset(box);
        const int w = box.right - box.left, h = box.bottom - box.top;
        std::vector<char> plain(static_cast<size_t>(std::max(0, w) * std::max(0, h)), 0);
        std::uniform_int_distribution<int> x(box.left - 70, box.right + 70), y(box.top - 5, box.bottom + 5);
        for (int round = 0; round < 400; ++round) {
            const int x1 = x(rng), y1 = y(rng);
            // The remainder keeps its sign, so a negative draw gives a rectangle whose right lies
            // left of its left; that must count as not covered.
            const CRect r(x1, y1, x1 + x(rng) % 90, y1 + y(rng) % 6);
            const CRect in = mask.Within(r);
            const bool empty = in.right <= in.left || in.bottom <= in.top;
            if (round % 3 == 0) {
                mask.Cover(r);
                for (int py = in.top; py < in.bottom; ++py)
                    for (int px = in.left; px < in.right; ++px)
                        plain[static_cast<size_t>((py - box.top) * w + px - box.left)] = 1;
                continue;
            }
            bool all = !empty;
            for (int py = in.top; py < in.bottom && all; ++py)
                for (int px = in.left; px < in.right && all; ++px)
                    all = plain[static_cast<size_t>((py - box.top) * w + px - box.left)] != 0;
            coveredSeen += all;
            EXPECT_EQ(mask.Covered(in), all) << r.left << "," << r.top << " " << r.right << "," << r.bottom;
        }
    }
    // Fails a run whose answers were nearly all false, where agreement would prove little.
    EXPECT_GT(coveredSeen, 10);
}
