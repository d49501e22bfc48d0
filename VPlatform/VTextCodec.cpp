#include "VTextCodec.h"

#include <QString>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <memory>
#include <string>

namespace {

// Runs an open converter over the whole input, replacing what cannot be converted.
std::string Run(iconv_t cd, bool fromUtf8, const std::string& in, const char* replacement, bool* lossless)
{
    if (lossless) *lossless = true;
    if (in.empty()) return std::string();
    // Back to the initial state: a converter kept for many texts converts each as if fresh.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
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
        if (fromUtf8) {
            const unsigned char c = static_cast<unsigned char>(*src);
            skip = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            if (skip > srcLeft) skip = srcLeft;
        }
        src += skip;
        srcLeft -= skip;
    }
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

// The two converters every text crossing into Qt takes, one pair per thread: opening one costs
// more than converting a name.
struct ThreadConverters {
    VTextConverter toUtf8{"UTF-8", "CP932"};
    VTextConverter fromUtf8{"CP932", "UTF-8"};
    // The last other code set asked for: a reader converts its file's texts one at a time.
    std::string codeSetName;
    std::unique_ptr<VTextConverter> codeSet;
};

// Set once the thread's pair is gone: the destructors of statics run after it at exit and may
// still convert, with a converter of their own. A plain flag has no destructor to outlive.
thread_local bool t_convertersGone = false;

struct ThreadConvertersHolder {
    ThreadConverters converters;
    ~ThreadConvertersHolder() { t_convertersGone = true; }
};

ThreadConverters* Converters()
{
    if (t_convertersGone) return nullptr;
    thread_local ThreadConvertersHolder holder;
    return &holder.converters;
}

std::string ConvertOnce(const char* to, const char* from, const std::string& in, const char* replacement,
                        bool* lossless)
{
    const VTextConverter cv(to, from);
    return cv.Convert(in, replacement, lossless);
}

} // namespace

std::string VCp932ToUtf8(const CString& text)
{
    if (IsAscii(text.str())) return text.str();
    if (const ThreadConverters* c = Converters()) return c->toUtf8.Convert(text.str(), "\xEF\xBF\xBD", nullptr);
    return ConvertOnce("UTF-8", "CP932", text.str(), "\xEF\xBF\xBD", nullptr);
}

CString VUtf8ToCp932(const std::string& utf8, bool* lossless)
{
    if (IsAscii(utf8)) {
        if (lossless) *lossless = true;
        return CString(utf8);
    }
    if (const ThreadConverters* c = Converters()) return CString(c->fromUtf8.Convert(utf8, "?", lossless));
    return CString(ConvertOnce("CP932", "UTF-8", utf8, "?", lossless));
}

CString VCodeSetToCp932(const std::string& text, const char* codeSet, bool* lossless)
{
    std::unique_ptr<VTextConverter> own;
    const VTextConverter* cv = nullptr;
    if (ThreadConverters* c = Converters()) {
        if (!c->codeSet || c->codeSetName != codeSet) {
            c->codeSet = std::make_unique<VTextConverter>("CP932", codeSet);
            c->codeSetName = codeSet;
        }
        cv = c->codeSet.get();
    } else {
        own = std::make_unique<VTextConverter>("CP932", codeSet);
        cv = own.get();
    }
    if (!cv->IsOpen()) {
        if (lossless) *lossless = false;
        return CString(text);
    }
    return CString(cv->Convert(text, "?", lossless));
}

VTextConverter::VTextConverter(const char* to, const char* from)
    : m_cd(iconv_open(to, from)), m_fromUtf8(std::strcmp(from, "UTF-8") == 0)
{
    static_assert(sizeof(iconv_t) == sizeof(void*), "the converter's handle is kept as a pointer");
}

VTextConverter::~VTextConverter()
{
    if (IsOpen()) iconv_close(static_cast<iconv_t>(m_cd));
}

bool VTextConverter::IsOpen() const { return static_cast<iconv_t>(m_cd) != reinterpret_cast<iconv_t>(-1); }

std::string VTextConverter::Convert(const std::string& in, const char* replacement, bool* lossless) const
{
    if (!IsOpen()) {
        if (lossless) *lossless = false;
        return std::string();
    }
    return Run(static_cast<iconv_t>(m_cd), m_fromUtf8, in, replacement, lossless);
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

std::string VPathToNative(const CString& path) { return VCp932ToUtf8(path); }

CString VPathFromNative(const std::string& native) { return VUtf8ToCp932(native); }
