#pragma once
// The one crossing between the system's Shift-JIS text and UTF-8 or Qt's text.

#include "CString.h"
#include <string>

#include <QString>

// Shift-JIS bytes to UTF-8; a byte sequence that is not Shift-JIS becomes U+FFFD.
std::string VCp932ToUtf8(const CString& text);
// UTF-8 to Shift-JIS. A character that code page 932 cannot hold becomes "?" and *lossless is set
// to false; callers that take typed text refuse such input.
CString VUtf8ToCp932(const std::string& utf8, bool* lossless = nullptr);

// Text of another code set (an iconv name such as "CP1252") to Shift-JIS, "?" for what code
// page 932 cannot hold. A code set that iconv does not know gives the text unchanged and sets
// *lossless to false.
CString VCodeSetToCp932(const std::string& text, const char* codeSet, bool* lossless = nullptr);

QString VToQString(const CString& text);
CString VFromQString(const QString& text, bool* lossless = nullptr);

// Paths: stored and handled as Shift-JIS, on disk as the platform's UTF-8 names.
std::string VPathToNative(const CString& path);
CString VPathFromNative(const std::string& native);

// One iconv converter kept open for many texts of one code set, for readers that convert a file's
// values one at a time: opening a converter costs far more than converting a short text. Not to be
// shared between threads; each text converts as it would alone, "replacement" for what cannot.
class VTextConverter {
public:
    VTextConverter(const char* to, const char* from);
    ~VTextConverter();
    VTextConverter(const VTextConverter&) = delete;
    VTextConverter& operator=(const VTextConverter&) = delete;

    // False when iconv knows one of the code sets not.
    bool IsOpen() const;
    std::string Convert(const std::string& in, const char* replacement, bool* lossless = nullptr) const;

private:
    void* m_cd; // an iconv_t, kept out of this widely included header
    bool m_fromUtf8;
};
