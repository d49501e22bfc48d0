/*
 * Blends one colour into rows of 32-bit pixels, weighted by a byte of coverage per pixel. Make
 * stores the colour and its table of products; Rows then picks a way to walk the rows: eight
 * pixels a step, four, or one. The choice depends on the build, the processor and a process-wide
 * setting that VGlyphBlendUse swaps. Whatever a wide step leaves at a row's end goes to the
 * single-pixel loop.
 */
#include "VGlyphBlend.h"

#include <atomic>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__AVX2__)
#include <immintrin.h>
// Compiled for AVX2 alone and chosen at run time, the rest of the program staying SSE2.
#define VGLYPHBLEND_AVX2 __attribute__((target("avx2")))
#elif defined(__x86_64__) && defined(__AVX2__)
#include <immintrin.h>
#define VGLYPHBLEND_AVX2
#endif

namespace {

// Shared by all threads, hence atomic; kept as an int and cast back to the enum on reading.
std::atomic<int> g_way{static_cast<int>(VGlyphBlendWay::kWidest)};

// Rows blended one pixel at a time: the plain form the others are checked against.
void OneByOne(const VGlyphBlend& b, std::uint32_t* d, const std::uint8_t* a, int from, int n)
{
    for (int i = from; i < n; ++i)
        if (a[i]) d[i] = b.Over(d[i], a[i]);
}

// Each row by the widest step its way has, the rest of it one by one.
template <typename Step> void EachRow(const VGlyphBlend& b, std::uint32_t* d, std::ptrdiff_t stride,
                                      const std::uint8_t* a, int pitch, int n, int rows, Step step)
{
    // The step runs while the arguments are evaluated, so OneByOne starts at the index it returns.
    // With n = 11 and steps of four that is 8, leaving pixels 8 to 10. The stride counts pixels,
    // the pitch bytes.
    for (int row = 0; row < rows; ++row, d += stride, a += pitch) OneByOne(b, d, a, step(d, a, n), n);
}

#if defined(__SSE2__)
// x * y / 255 on each 16-bit lane, rounded as VGlyphByteMul rounds: no sum exceeds 16 bits.
inline __m128i Mul(__m128i x, __m128i y)
{
    const __m128i t = _mm_mullo_epi16(x, y);
    // The largest sum is 65025 + 254 + 128 = 65407. The shifts must be logical, since products
    // above 32767 have the top bit set.
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), _mm_set1_epi16(0x80)), 8);
}

void ByFours(const VGlyphBlend& b, std::uint32_t* d, std::ptrdiff_t stride, const std::uint8_t* a, int pitch, int n,
             int rows)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i k255 = _mm_set1_epi16(255);
    // Two widened copies of the colour, which serve the low and the high pixel pair alike.
    const __m128i ink = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(b.color)), zero);
    EachRow(b, d, stride, a, pitch, n, rows, [&](std::uint32_t* row, const std::uint8_t* cover, int count) {
        int i = 0;
        for (; i + 4 <= count; i += 4) {
            std::uint32_t four;
            std::memcpy(&four, cover + i, sizeof four);
            // Four uncovered pixels are neither read nor written. In a mixed group an uncovered
            // pixel is written back unchanged, because Mul(p, 255) gives p.
            if (!four) continue;
            __m128i c = _mm_cvtsi32_si128(static_cast<int>(four));
            c = _mm_unpacklo_epi8(c, c);
            c = _mm_unpacklo_epi16(c, c); // each pixel's coverage in its four bytes
            const __m128i lo = _mm_unpacklo_epi8(c, zero), hi = _mm_unpackhi_epi8(c, zero);
            auto* at = reinterpret_cast<__m128i*>(row + i);
            const __m128i px = _mm_loadu_si128(at);
            // All four bytes of a pixel are mixed alike: ink 200 over 100 at coverage 128 gives
            // 100 + 50 = 150.
            const __m128i outLo =
                _mm_add_epi16(Mul(ink, lo), Mul(_mm_unpacklo_epi8(px, zero), _mm_sub_epi16(k255, lo)));
            const __m128i outHi =
                _mm_add_epi16(Mul(ink, hi), Mul(_mm_unpackhi_epi8(px, zero), _mm_sub_epi16(k255, hi)));
            _mm_storeu_si128(at, _mm_packus_epi16(outLo, outHi));
        }
        return i;
    });
}
#endif

#if defined(VGLYPHBLEND_AVX2)
VGLYPHBLEND_AVX2 inline __m256i Mul8(__m256i x, __m256i y)
{
    const __m256i t = _mm256_mullo_epi16(x, y);
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), _mm256_set1_epi16(0x80)),
                             8);
}

// The same sums on eight pixels at once; the byte and word steps work within each half, where
// the pixels' order is kept.
VGLYPHBLEND_AVX2 void ByEights(const VGlyphBlend& b, std::uint32_t* d, std::ptrdiff_t stride, const std::uint8_t* a,
                               int pitch, int n, int rows)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i k255 = _mm256_set1_epi16(255);
    const __m256i ink = _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(b.color)), zero);
    // Widening leaves each coverage in the lowest byte of its pixel, at bytes 0, 4, 8 and 12 of
    // each half; the shuffle copies it over the other three.
    const __m256i spread = _mm256_setr_epi8(0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12, 0, 0, 0, 0, 4, 4, 4, 4,
                                            8, 8, 8, 8, 12, 12, 12, 12);
    for (int row = 0; row < rows; ++row, d += stride, a += pitch) {
        int i = 0;
        for (; i + 8 <= n; i += 8) {
            std::uint64_t eight;
            std::memcpy(&eight, a + i, sizeof eight);
            if (!eight) continue;
            // Each pixel's coverage in its four bytes.
            const __m256i cover =
                _mm256_shuffle_epi8(_mm256_cvtepu8_epi32(_mm_cvtsi64_si128(static_cast<long long>(eight))), spread);
            // lo holds pixels 0, 1, 4 and 5, hi holds 2, 3, 6 and 7; the pack at the end works by
            // halves too and restores 0 to 7.
            const __m256i lo = _mm256_unpacklo_epi8(cover, zero), hi = _mm256_unpackhi_epi8(cover, zero);
            auto* at = reinterpret_cast<__m256i*>(d + i);
            const __m256i px = _mm256_loadu_si256(at);
            const __m256i outLo =
                _mm256_add_epi16(Mul8(ink, lo), Mul8(_mm256_unpacklo_epi8(px, zero), _mm256_sub_epi16(k255, lo)));
            const __m256i outHi =
                _mm256_add_epi16(Mul8(ink, hi), Mul8(_mm256_unpackhi_epi8(px, zero), _mm256_sub_epi16(k255, hi)));
            _mm256_storeu_si256(at, _mm256_packus_epi16(outLo, outHi));
        }
        OneByOne(b, d, a, i, n);
    }
}

bool HasAvx2()
{
#if defined(__AVX2__)
    return true;
#else
    // Asked once and kept; running ByEights on a processor without AVX2 would stop the program
    // with an illegal instruction.
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
#endif
}
#endif

} // namespace

void VGlyphBlend::Make(std::uint32_t c)
{
    known = true;
    color = c;
    // One entry for each coverage a byte can hold. The wide ways multiply from color themselves.
    for (std::uint32_t a = 0; a < 256; ++a) ink[a] = VGlyphByteMul(c, a);
}

void VGlyphBlend::Rows(std::uint32_t* d, std::ptrdiff_t stride, const std::uint8_t* a, int pitch, int n, int rows) const
{
    // Read once, so a change from another thread can't switch ways within a call. Relaxed order
    // suffices because no other data depends on the setting.
    const auto way = static_cast<VGlyphBlendWay>(g_way.load(std::memory_order_relaxed));
    (void)way;
#if defined(VGLYPHBLEND_AVX2)
    if (way == VGlyphBlendWay::kWidest && HasAvx2()) {
        ByEights(*this, d, stride, a, pitch, n, rows);
        return;
    }
#endif
#if defined(__SSE2__)
    // Also reached by kWidest when AVX2 is not available.
    if (way != VGlyphBlendWay::kOne) {
        ByFours(*this, d, stride, a, pitch, n, rows);
        return;
    }
#endif
    // A step that returns 0 leaves the entire row to OneByOne.
    EachRow(*this, d, stride, a, pitch, n, rows, [](std::uint32_t*, const std::uint8_t*, int) { return 0; });
}

VGlyphBlendWay VGlyphBlendUse(VGlyphBlendWay way)
{
    // Returns the previous way, so a caller can put it back afterwards.
    return static_cast<VGlyphBlendWay>(g_way.exchange(static_cast<int>(way)));
}
