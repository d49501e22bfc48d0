/*
 * Applies a conversion rule to one text: the front text, the body with its replacements, then the
 * end text. The searching steps by whole characters of a double-byte code page, so half of a
 * character is never matched or cut.
 */
#include "VCadStrChgPrm.h"

#include <cstring>

namespace {

// Bytes taken by the character at i. A lead byte in last place counts as one, so stepping does not
// run past the end.
int CharLen(const CString& s, int i)
{
    return VIsLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.GetLength() ? 2 : 1;
}

// The first position at or after start, on a character boundary, where sub begins; -1 when none.
int FindAtBoundary(const CString& s, const CString& sub, int start)
{
    const int n = s.GetLength();
    const int m = sub.GetLength();
    // Boundaries can only be told by walking from the beginning, since a trail byte may look like
    // an ordinary character.
    int i = 0;
    while (i < start && i < n) i += CharLen(s, i);
    for (; i + m <= n; i += CharLen(s, i))
        if (std::memcmp(s.GetString() + i, sub.GetString(), static_cast<size_t>(m)) == 0) return i;
    return -1;
}

} // namespace

bool VCadStrChgPrm::Apply(CString* text) const
{
    if (!text) return false;
    CString out;
    bool changed = false;
    if (!front.IsEmpty()) {
        out = front;
        changed = true;
    }
    // An empty search takes the other branch because it would match at every position and the loop
    // would not end.
    if (!search.IsEmpty()) {
        CString s = *text;
        int p = FindAtBoundary(s, search, 0);
        while (p >= 0) {
            s.Delete(p, search.GetLength());
            if (!replace.IsEmpty()) s.Insert(p, replace);
            changed = true;
            // Going on behind the replacement keeps the loop finite when it contains the search
            // text: a to aa turns aba into aabaa.
            p = FindAtBoundary(s, search, p + replace.GetLength());
        }
        out += s;
    } else {
        out += *text;
    }
    if (!end.IsEmpty()) {
        out += end;
        changed = true;
    }
    if (!changed) return false;
    *text = out;
    return true;
}
