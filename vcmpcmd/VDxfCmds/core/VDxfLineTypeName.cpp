/*
 * Cuts the DXF line type name out of a line style's name: "破線/DASHED" gives DASHED, while a name
 * ending in a slash or with a space after it gives an empty string.
 */
#include "VDxfLineTypeName.h"

CString VDxfLineTypeOfStyle(const CString& styleName)
{
    const int slash = styleName.ReverseFind('/');
    if (slash < 0) return CString();
    const CString word = styleName.Mid(slash + 1);
    if (word.IsEmpty()) return CString();
    for (int i = 0; i < word.GetLength(); ++i) {
        const unsigned char c = static_cast<unsigned char>(word[i]);
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '$';
        if (!ok) return CString();
    }
    return word;
}
