#include "VSurvCompCsv.h"

CString VCsvField(const CString& text)
{
    // None of these characters can be the second byte of a double-byte character.
    if (text.FindOneOf(",\"\r\n") < 0) return text;
    CString out("\"");
    const char* s = text.GetString();
    for (int i = 0; i < text.GetLength(); ++i) {
        if (s[i] == '"') out += '"';
        out += s[i];
    }
    out += '"';
    return out;
}
