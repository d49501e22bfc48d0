#pragma once
// The pixels of a one-pixel line stepped run by run rather than pixel by pixel: the line rule sets
// pixel i (i < major) at minor offset k(i) = floor((2 i minor + major) / (2 major)), so the pixels
// fall in runs along the major axis whose lengths differ by at most one. Each run is written in a
// tight loop and the next run's length follows from one remainder, without a test per pixel.
// Internal to the device context.

#include <cstddef>
#include <cstdint>

// Writes the major pixels of a line starting at index at of bits; majorStep and minorStep are the
// index steps of one pixel along each axis (signs included), 0 <= minor <= major. mix(pixel) sets
// one pixel.
template <typename Mix> inline void VStepLineRuns(std::uint32_t* bits, std::ptrdiff_t at, std::int64_t major,
                                                  std::int64_t minor, std::ptrdiff_t majorStep,
                                                  std::ptrdiff_t minorStep, Mix mix)
{
    if (major <= 0) return;
    // Where the minor step comes on more than every other pixel, the runs are those of the
    // diagonal steps between the straight ones: i - k(i) = floor((2 i (major - minor) + major - 1)
    // / (2 major)), the same form with one less in the offset. Either way no run is shorter than 2.
    std::ptrdiff_t inner = majorStep, jump = minorStep;
    std::int64_t m = minor, offset = major;
    if (2 * minor > major) {
        inner = majorStep + minorStep;
        jump = -minorStep;
        m = major - minor;
        offset = major - 1;
    }
    if (m == 0) {
        for (std::int64_t n = major; n > 0; --n, at += inner) mix(bits[at]);
        return;
    }
    // Run j begins at the first i with 2 i m + offset >= 2 major j: the first run holds
    // ceil((2 major - offset) / 2m) pixels, and rem keeps how far each run's start overshoots
    // that bound, in units where a pixel is 2m.
    const std::int64_t twoMajor = 2 * major, twoM = 2 * m;
    const std::int64_t q = twoMajor / twoM, r = twoMajor % twoM;
    std::int64_t len = (twoMajor - offset + twoM - 1) / twoM;
    if (len > major) len = major;
    std::int64_t rem = len * twoM - (twoMajor - offset);
    std::int64_t left = major - len;
    for (std::int64_t n = len; n > 0; --n, at += inner) mix(bits[at]);
    while (left > 0) {
        at += jump;
        rem -= r;
        len = q;
        if (rem < 0) {
            rem += twoM;
            ++len;
        }
        if (len > left) len = left;
        left -= len;
        for (std::int64_t n = len; n > 0; --n, at += inner) mix(bits[at]);
    }
}

// Short lines: below this many major steps the runs' set-up costs more than it saves.
constexpr std::int64_t kVLineRunsFrom = 16;

// One line from (x0, y0) towards (x1, y1), leaving out the last pixel, copied in colour v into
// bits of stride pixels a row; every pixel of it must lie inside bits. Short lines are stepped
// pixel by pixel on their remainder; long ones are written run by run.
inline void VCopyLine(std::uint32_t* bits, std::ptrdiff_t stride, int x0, int y0, int x1, int y1, std::uint32_t v)
{
    int dx = x1 - x0, dy = y1 - y0;
    std::ptrdiff_t sx = 1, sy = stride;
    if (dx < 0) {
        dx = -dx;
        sx = -1;
    }
    if (dy < 0) {
        dy = -dy;
        sy = -stride;
    }
    std::ptrdiff_t at = static_cast<std::ptrdiff_t>(y0) * stride + x0;
    int major = dx, minor = dy;
    std::ptrdiff_t majorStep = sx, minorStep = sy;
    if (dy > dx) {
        major = dy;
        minor = dx;
        majorStep = sy;
        minorStep = sx;
    }
    if (minor == 0) {
        for (int n = major; n > 0; --n, at += majorStep) bits[at] = v;
        return;
    }
    if (major >= kVLineRunsFrom) {
        VStepLineRuns(bits, at, major, minor, majorStep, minorStep, [v](std::uint32_t& p) { p = v; });
        return;
    }
    // The remainder less 2 major: the minor step is due when it reaches 0.
    const int twoMajor = 2 * major, twoMinor = 2 * minor;
    const std::ptrdiff_t diagonal = majorStep + minorStep;
    int e = -major;
    for (int n = major; n > 0; --n) {
        bits[at] = v;
        e += twoMinor;
        const bool over = e >= 0;
        e -= over ? twoMajor : 0;
        at += over ? diagonal : majorStep;
    }
}
