/*
 * Replaces forbidden bytes in place, so a name keeps its length. A lead byte at the very end has
 * no partner and is tested alone, which leaves it unchanged.
 */
#include "VDxfName.h"

#include <cstring>
#include <string>

CString VDxfValidName(const CString& name)
{
    static const char kForbidden[] = "<>/\\\":;?*=`";
    std::string s = name.str();
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (VIsLeadByte(c) && i + 1 < s.size()) {
            ++i;
            continue;
        }
        if (c < 0x20 || (c < 0x80 && std::strchr(kForbidden, static_cast<char>(c)))) s[i] = '_';
    }
    return CString(std::move(s));
}
