/*
 * Splits a filter text at its bars anew for each query, taking field 2i as title i and field 2i +
 * 1 as its pattern.
 */
#include "VFileFilter.h"

#include <vector>

namespace {

// The texts between the bars; a bar inside a double-byte character does not count.
std::vector<CString> Fields(const CString& filter)
{
    std::vector<CString> fields(1);
    const std::string& s = filter.str();
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // In Shift-JIS a second byte can have the bar's code, 0x7C, so both bytes are copied
        // together and the test below never sees the second.
        if (VIsLeadByte(c) && i + 1 < s.size()) {
            fields.back() += s[i];
            fields.back() += s[i + 1];
            i += 2;
            continue;
        }
        if (c == '|')
            fields.emplace_back();
        else
            fields.back() += static_cast<char>(c);
        ++i;
    }
    return fields;
}

} // namespace

int VFileGetExtCnt(const CString& filter)
{
    const int bars = static_cast<int>(Fields(filter).size()) - 1;
    // "A|*.a" has one bar: (1 + 1) / 2 = 1 pair. "A|*.a|" has two: 3 / 2 = 1 as well.
    return (bars + 1) / 2;
}

CString VFileGetExtTitle(const CString& filter, int i)
{
    if (i < 0 || i >= VFileGetExtCnt(filter)) return CString();
    return Fields(filter)[static_cast<size_t>(2 * i)];
}

CString VFileGetExt(const CString& filter, int i)
{
    if (i < 0 || i >= VFileGetExtCnt(filter)) return CString();
    const std::vector<CString> f = Fields(filter);
    return static_cast<size_t>(2 * i + 1) < f.size() ? f[static_cast<size_t>(2 * i + 1)] : CString();
}
