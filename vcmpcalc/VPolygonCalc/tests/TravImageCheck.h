#pragma once
// Reading a decoded figure image back: the legs of a square figure as long dark runs of pixels, so
// that a test can tell a drawn figure from an empty picture or a few marks.

#include <QImage>

namespace travtest {

struct SquareLegs {
    int top = -1, bottom = -1, left = -1, right = -1; // rows and columns of the legs
    int across = 0, down = 0;                         // the longest runs along them
};

// The longest run of dark pixels along row (or column) at.
inline int LongestDarkRun(const QImage& img, bool row, int at, int* start = nullptr)
{
    const int n = row ? img.width() : img.height();
    int best = 0, run = 0;
    for (int i = 0; i < n; ++i) {
        const bool dark = qGray(row ? img.pixel(i, at) : img.pixel(at, i)) < 128;
        run = dark ? run + 1 : 0;
        if (run > best) {
            best = run;
            if (start) *start = i - run + 1;
        }
    }
    return best;
}

// The outermost rows and columns holding a dark run of at least least pixels.
inline SquareLegs FindSquareLegs(const QImage& img, int least)
{
    SquareLegs s;
    for (int y = 0; y < img.height(); ++y) {
        const int run = LongestDarkRun(img, true, y);
        if (run < least) continue;
        if (s.top < 0) s.top = y;
        s.bottom = y;
        s.across = std::max(s.across, run);
    }
    for (int x = 0; x < img.width(); ++x) {
        const int run = LongestDarkRun(img, false, x);
        if (run < least) continue;
        if (s.left < 0) s.left = x;
        s.right = x;
        s.down = std::max(s.down, run);
    }
    return s;
}

} // namespace travtest
