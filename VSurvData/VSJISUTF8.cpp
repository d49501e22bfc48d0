/*
 * Converts text through the codec's two functions, returning 0 only for a null out.
 */
#include "VSJISUTF8.h"

#include "VTextCodec.h"

int VUTF8ToShiftJIS(const CString& utf8, CString* out)
{
    if (!out) return 0;
    *out = VUtf8ToCp932(utf8.str());
    return 1;
}

int VShiftJISToUTF8(const CString& sjis, CString* out)
{
    if (!out) return 0;
    *out = CString(VCp932ToUtf8(sjis));
    return 1;
}
