#include "VTextCodec.h"

#include <QString>
#include <cerrno>
#include <iconv.h>

namespace {

// Converts with iconv, replacing what cannot be converted. Converter handles are opened per call:
// they are cheap next to the work and keep the function safe on any thread.
std::string Convert(const char* to, const char* from, const std::string& in, const char* replacement,
                    bool* lossless)
{
    if (lossless) *lossless = true;
    if (in.empty()) return std::string();
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        if (lossless) *lossless = false;
        return std::string();
    }
    std::string out;
    out.resize(in.size() * 4 + 16);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    size_t done = 0;
    while (srcLeft > 0) {
        char* dst = &out[done];
        size_t dstLeft = out.size() - done;
        const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        done = out.size() - dstLeft;
        if (r != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        // EILSEQ or EINVAL: one bad unit; put the replacement and step over one byte or character.
        if (lossless) *lossless = false;
        const std::string rep(replacement);
        if (out.size() - done < rep.size()) out.resize(out.size() + rep.size() + 16);
        out.replace(done, rep.size(), rep);
        done += rep.size();
        size_t skip = 1;
        if (std::string(from) == "UTF-8") {
            const unsigned char c = static_cast<unsigned char>(*src);
            skip = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            if (skip > srcLeft) skip = srcLeft;
        }
        src += skip;
        srcLeft -= skip;
    }
    iconv_close(cd);
    out.resize(done);
    return out;
}

// Code page 932 and UTF-8 give the bytes below 0x80 the same characters, so a text of those alone
// converts to itself; point names and numbers drawn a million times never open a converter.
bool IsAscii(const std::string& s)
{
    for (const char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

} // namespace

std::string VCp932ToUtf8(const CString& text)
{
    if (IsAscii(text.str())) return text.str();
    return Convert("UTF-8", "CP932", text.str(), "\xEF\xBF\xBD", nullptr);
}

CString VUtf8ToCp932(const std::string& utf8, bool* lossless)
{
    if (IsAscii(utf8)) {
        if (lossless) *lossless = true;
        return CString(utf8);
    }
    return CString(Convert("CP932", "UTF-8", utf8, "?", lossless));
}

CString VCodeSetToCp932(const std::string& text, const char* codeSet, bool* lossless)
{
    iconv_t probe = iconv_open("CP932", codeSet);
    if (probe == reinterpret_cast<iconv_t>(-1)) {
        if (lossless) *lossless = false;
        return CString(text);
    }
    iconv_close(probe);
    return CString(Convert("CP932", codeSet, text, "?", lossless));
}

QString VToQString(const CString& text)
{
    // ASCII is its own UTF-16, a byte to a unit: the point names of a page convert by copying.
    if (IsAscii(text.str())) return QString::fromLatin1(text.str().data(), static_cast<qsizetype>(text.str().size()));
    const std::string u = VCp932ToUtf8(text);
    return QString::fromUtf8(u.data(), static_cast<qsizetype>(u.size()));
}

CString VFromQString(const QString& text, bool* lossless)
{
    return VUtf8ToCp932(text.toUtf8().toStdString(), lossless);
}

std::string VPathToNative(const CString& path)
{
    return VCp932ToUtf8(path);
}

CString VPathFromNative(const std::string& native)
{
    return VUtf8ToCp932(native);
}
