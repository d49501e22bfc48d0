#pragma once
// Numbers of the text files this library reads, taken as C's atof and atoi take them (leading
// blanks, a sign, the longest numeric part, 0 when there is none) but always in the C locale and
// without a copy of the field. A value that is not finite reads as 0: it could only come from a
// damaged file, and no such value may reach a calculation.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

inline double VSurvDataAtof(const char* p, const char* end)
{
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\v' || *p == '\f' || *p == '\r')) ++p;
    bool neg = false;
    if (p < end && (*p == '+' || *p == '-')) {
        neg = *p == '-';
        ++p;
    }
    // from_chars would also take "inf" and "nan"; atof's result for them is never wanted here.
    if (p >= end || !((*p >= '0' && *p <= '9') || *p == '.')) return 0.0;
    double v = 0.0;
    const std::from_chars_result r = std::from_chars(p, end, v, std::chars_format::general);
    if (r.ec != std::errc() || !std::isfinite(v)) return 0.0;
    return neg ? -v : v;
}

// The integer as atoi reads it, saturated to the int32 range instead of overflowing.
inline std::int32_t VSurvDataAtoi(const char* p, const char* end)
{
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\v' || *p == '\f' || *p == '\r')) ++p;
    bool neg = false;
    if (p < end && (*p == '+' || *p == '-')) {
        neg = *p == '-';
        ++p;
    }
    std::int64_t v = 0;
    for (; p < end && *p >= '0' && *p <= '9'; ++p) {
        v = v * 10 + (*p - '0');
        if (v > std::int64_t{1} << 32) v = std::int64_t{1} << 32;
    }
    if (neg) v = -v;
    if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}
