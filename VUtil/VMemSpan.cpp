/*
 * Reads a text's length and bytes when the inline check finds no zero length; a refusal after the
 * length leaves those four bytes consumed.
 */
#include "VMemSpan.h"

#include <cstdint>

int VFileReadCStringSlow(VMemSpan* s, CString* text)
{
    if (!text) return 0;
    text->Empty();
    std::int32_t n = 0;
    if (!s->Take(&n, sizeof n) || n < 0) return 0;
    if (n == 0) return 1;
    const BYTE* bytes = s->Skip(static_cast<size_t>(n));
    if (!bytes) return 0;
    const auto* chars = reinterpret_cast<const char*>(bytes);
    *text = CString(chars, static_cast<int>(strnlen(chars, static_cast<size_t>(n))));
    return 1;
}
