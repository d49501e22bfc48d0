#include "VXyzColReader.h"

#include "VTextCodec.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>

namespace {

bool IsSep(char c) { return c == ',' || c == ' ' || c == '\t' || c == '\0'; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The fields of a line; a run of separators is one.
class Fields {
public:
    Fields(const char* b, const char* e) : m_p(b), m_end(e) {}
    bool Next(const char** fb, const char** fe)
    {
        while (m_p < m_end && IsSep(*m_p)) ++m_p;
        if (m_p >= m_end) return false;
        *fb = m_p;
        while (m_p < m_end && !IsSep(*m_p)) ++m_p;
        *fe = m_p;
        return true;
    }

private:
    const char* m_p;
    const char* m_end;
};

// A field of thousands of digits costs the conversion dearly, and digits beyond a hundred after
// the point, or leading zeros, change no float: [b, e) loses them. False when the whole part is
// beyond any float.
bool Shorten(const char*& b, const char*& e)
{
    while (e - b > 1 && *b == '0' && b[1] >= '0' && b[1] <= '9') ++b;
    const char* p = b;
    while (p < e && *p >= '0' && *p <= '9') ++p;
    const char* wholeEnd = p;
    if (p < e && *p == '.') {
        ++p;
        while (p < e && *p >= '0' && *p <= '9') ++p;
    }
    // An exponent may bring any number back; such a field is read as it stands.
    if (p < e && (*p == 'e' || *p == 'E')) return true;
    if (wholeEnd - b > 39) return false;
    if (p - wholeEnd > 101) p = wholeEnd + 101;
    e = p;
    return true;
}

// A coordinate as atof reads it (the longest numeric start, 0 when there is none), in the C
// locale; false when its digits are beyond a float, which gives no point rather than one at a
// wrong place.
bool Coordinate(const char* b, const char* e, float* out)
{
    while (b < e && IsBlank(*b)) ++b;
    bool negative = false;
    if (b < e && (*b == '+' || *b == '-')) {
        negative = *b == '-';
        ++b;
    }
    *out = 0;
    // from_chars would also take "inf" and "nan", which atof's users never mean.
    if (b >= e || !((*b >= '0' && *b <= '9') || *b == '.')) return true;
    if (e - b > 128 && !Shorten(b, e)) return false;
    double v = 0;
    const std::from_chars_result r = std::from_chars(b, e, v, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        // Too small for a double is 0; too large is no point, as beyond a float is.
        const char* x = std::find_if(b, r.ptr, [](char c) { return c == 'e' || c == 'E'; });
        return x + 1 < r.ptr && x[1] == '-';
    }
    if (r.ec != std::errc()) return true;
    if (!(std::fabs(v) <= FLT_MAX)) return false;
    *out = static_cast<float>(negative ? -v : v);
    return true;
}

// The low byte of the integer atoi reads, saturated rather than overflowed first.
BYTE LowByte(const char* b, const char* e)
{
    while (b < e && IsBlank(*b)) ++b;
    bool negative = false;
    if (b < e && (*b == '+' || *b == '-')) {
        negative = *b == '-';
        ++b;
    }
    long long v = 0;
    for (; b < e && *b >= '0' && *b <= '9'; ++b) v = std::min<long long>(v * 10 + (*b - '0'), 1LL << 32);
    if (negative) v = -v;
    v = std::max<long long>(std::min<long long>(v, INT_MAX), INT_MIN);
    return static_cast<BYTE>(static_cast<int>(v) & 0xFF);
}

// The next line of [p, end) into [b, e); false at the end.
bool NextLine(const char*& p, const char* end, const char** b, const char** e)
{
    if (p >= end) return false;
    const void* hit = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
    const char* lf = hit ? static_cast<const char*>(hit) : end;
    const void* cr = std::memchr(p, '\r', static_cast<std::size_t>(lf - p));
    *b = p;
    if (cr) {
        const char* c = static_cast<const char*>(cr);
        *e = c;
        p = c + 1 < end && c[1] == '\n' ? c + 2 : c + 1;
    } else {
        *e = lf;
        p = lf < end ? lf + 1 : end;
    }
    return true;
}

bool HasField(const char* b, const char* e)
{
    for (; b < e; ++b)
        if (!IsSep(*b)) return true;
    return false;
}

// The file's bytes, mapped where it can be, for as long as the object lives.
class Bytes {
public:
    bool Open(const CString& path)
    {
        // A path with a zero byte in it (from a damaged list of files) names no file.
        if (path.IsEmpty() || std::strlen(path.GetString()) != static_cast<std::size_t>(path.GetLength())) return false;
        const QString native = QFile::decodeName(QByteArray::fromStdString(VPathToNative(path)));
        // Only plain files: a device or a pipe would never end.
        if (!QFileInfo(native).isFile()) return false;
        m_file = std::make_unique<QFile>(native);
        if (!m_file->open(QIODevice::ReadOnly)) return false;
        const qint64 size = m_file->size();
        if (size <= 0) return true;
        if (uchar* mapped = m_file->map(0, size)) {
            m_data = reinterpret_cast<const char*>(mapped);
            m_size = static_cast<std::size_t>(size);
            return true;
        }
        m_copy.reset(new (std::nothrow) char[static_cast<std::size_t>(size)]);
        if (!m_copy || m_file->read(m_copy.get(), size) != size) return false;
        m_data = m_copy.get();
        m_size = static_cast<std::size_t>(size);
        return true;
    }
    const char* Begin() const { return m_data; }
    const char* End() const { return m_data + m_size; }
    std::size_t Size() const { return m_size; }

private:
    std::unique_ptr<QFile> m_file;
    std::unique_ptr<char[]> m_copy;
    const char* m_data = "";
    std::size_t m_size = 0;
};

} // namespace

bool VXyzColParseLine(const char* b, const char* e, VXyzColPoint* out)
{
    Fields f(b, e);
    const char *fb, *fe;
    VXyzColPoint p;
    float* xyz[3] = {&p.x, &p.y, &p.z};
    bool inRange = true;
    for (float* c : xyz) {
        if (!f.Next(&fb, &fe)) return false;
        inRange = Coordinate(fb, fe, c) && inRange;
    }
    if (!inRange) return false;
    BYTE* bytes[4] = {&p.val, &p.r, &p.g, &p.b};
    for (BYTE* v : bytes) {
        if (!f.Next(&fb, &fe)) break;
        *v = LowByte(fb, fe);
    }
    if (out) *out = p;
    return true;
}

int VXyzColRead(const CString& path, VXyzColSink& sink, const VXyzColOptions& options, VXyzColProgress* progress,
                CString* error)
{
    Bytes file;
    if (!file.Open(path)) return 0;
    // The shortest point line is "0,0,0" and a line end, so a file cannot hold more points.
    const long long most = static_cast<long long>((file.Size() + 1) / 6);
    long long lines = options.count;
    if (lines < 0 || lines > most) {
        // A damaged count would make room for points that are not there.
        if (error) error->Format("点群ファイルの点数 %lld が不正です。\n%s", lines, path.GetString());
        return 0;
    }
    long long room = lines;
    if (lines == 0) {
        const char *p = file.Begin(), *b, *e;
        while (NextLine(p, file.End(), &b, &e))
            if (HasField(b, e)) {
                ++lines;
                if (VXyzColParseLine(b, e, nullptr)) ++room;
            }
    }
    if (lines == 0) return 0;
    bool reserved = false;
    try {
        reserved = sink.Reserve(static_cast<std::size_t>(room));
    } catch (const std::bad_alloc&) {
        reserved = false;
    }
    if (!reserved) {
        if (error) error->Format("点群ファイルの %lld 点を読み込むメモリが足りません。\n%s", room, path.GetString());
        return 0;
    }
    const int total = static_cast<int>(std::min<long long>(lines, INT_MAX));
    // A preset count caps the points kept.
    const long long cap = options.count > 0 ? options.count : LLONG_MAX;
    if (progress) {
        CString text;
        text.Format("点読み込み中(%d)", total);
        progress->SetMessageText(text);
        progress->SetProcessMax(total);
    }
    long long k = 0;
    const char *p = file.Begin(), *b, *e;
    while (k < cap && NextLine(p, file.End(), &b, &e)) {
        if (!HasField(b, e)) continue;
        if (progress) {
            if (progress->StopRequested()) break;
            // Each update lets the window's events through, so only every hundredth point.
            if (k % 100 == 0 || k == total - 2)
                progress->SetProcessPos(static_cast<int>(std::min<long long>(k, INT_MAX)));
        }
        VXyzColPoint pt;
        if (!VXyzColParseLine(b, e, &pt)) continue;
        if ((options.heightFilter & 1) && pt.z >= options.maxH) continue;
        if ((options.heightFilter & 2) && pt.z <= options.minH) continue;
        sink.Add(pt);
        ++k;
    }
    return 1;
}
