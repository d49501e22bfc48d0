/*
 * Loads a text file as one block of bytes and hands out pointers into it: V3DLines cuts the block
 * into lines, V3DFields cuts a line into fields, and the number functions parse a field where it
 * lies. The ends are passed along as pointers because nothing is zero-terminated. Lines and fields
 * are therefore valid only while the V3DTextFile lives and is not opened again.
 */
#include "V3DText.h"

#include "VTextCodec.h"

#include <QFile>
#include <QFileInfo>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>

V3DTextFile::V3DTextFile() = default;
V3DTextFile::~V3DTextFile() = default;

int V3DTextFile::Open(const CString& path)
{
    // Dropping the old contents first leaves an empty range, not stale bytes, when a later step
    // fails.
    m_file.reset();
    m_copy.reset();
    m_data = "";
    m_size = 0;
    // A path with a zero byte in it (from a damaged data file) names no file.
    if (path.IsEmpty() || std::strlen(path.GetString()) != static_cast<std::size_t>(path.GetLength())) return 0;
    const QString native = QFile::decodeName(QByteArray::fromStdString(VPathToNative(path)));
    // Only plain files: a device or a pipe named in a data file would never end.
    const QFileInfo info(native);
    if (!info.isFile()) return 0;
    auto file = std::make_unique<QFile>(native);
    if (!file->open(QIODevice::ReadOnly)) return 0;
    const qint64 size = file->size();
    // An empty file counts as opened, with no bytes; there is nothing to map.
    if (size <= 0) return 1;
    if (uchar* mapped = file->map(0, size)) {
        m_data = reinterpret_cast<const char*>(mapped);
        m_size = static_cast<std::size_t>(size);
        // The mapping lasts only as long as its QFile, so the file object is kept with the data.
        m_file = std::move(file);
        return 1;
    }
    // Without a mapping the file is read whole; nothrow turns a lack of memory into the ordinary 0
    // result.
    m_copy.reset(new (std::nothrow) char[size]);
    if (!m_copy) return 0;
    if (file->read(m_copy.get(), size) != size) {
        m_copy.reset();
        return 0;
    }
    m_data = m_copy.get();
    m_size = static_cast<std::size_t>(size);
    return 1;
}

// The CR is sought only up to the next LF, so whichever comes first ends the line. The bytes "a",
// CR, LF, LF, "b" give "a", an empty line and "b"; a line end at the very end of the file adds no
// further line.
bool V3DLines::Next(const char** b, const char** e)
{
    if (m_p >= m_end) return false;
    const char* start = m_p;
    const void* hit = std::memchr(start, '\n', static_cast<std::size_t>(m_end - start));
    const char* lf = hit ? static_cast<const char*>(hit) : m_end;
    // A CR ends the line too, with or without the LF after it (old Macintosh files have none).
    const void* cr = std::memchr(start, '\r', static_cast<std::size_t>(lf - start));
    *b = start;
    if (cr) {
        const char* c = static_cast<const char*>(cr);
        *e = c;
        m_p = c + 1 < m_end && c[1] == '\n' ? c + 2 : c + 1;
    } else {
        *e = lf;
        m_p = lf < m_end ? lf + 1 : m_end;
    }
    return true;
}

V3DFields::V3DFields(const char* b, const char* e, const char* separators) : m_p(b), m_end(e)
{
    // One table lookup per byte replaces a search of the set. The unsigned cast keeps bytes above
    // 127 from becoming negative indices where char is signed.
    for (const char* s = separators; *s; ++s) m_sep[static_cast<unsigned char>(*s)] = true;
}

// With the data file's separators "PT,,5" gives "PT" and then "5", so a field left empty shifts
// the later ones forward.
bool V3DFields::Next(const char** fb, const char** fe)
{
    while (m_p < m_end && IsSep(*m_p)) ++m_p;
    if (m_p >= m_end) return false;
    *fb = m_p;
    while (m_p < m_end && !IsSep(*m_p)) ++m_p;
    *fe = m_p;
    return true;
}

bool V3DFields::NextText(CString* text)
{
    const char *b, *e;
    if (!Next(&b, &e)) return false;
    *text = CString(b, static_cast<int>(e - b));
    return true;
}

// True means a field was there, not that it was a number: "abc" is consumed and gives 0.
bool V3DFields::NextReal(double* value)
{
    const char *b, *e;
    if (!Next(&b, &e)) return false;
    *value = V3DAtof(b, e);
    return true;
}

bool V3DFields::NextInt(int* value)
{
    const char *b, *e;
    if (!Next(&b, &e)) return false;
    *value = V3DAtoi(b, e);
    return true;
}

namespace {

const char* SkipBlanks(const char* b, const char* e)
{
    while (b < e && (*b == ' ' || *b == '\t' || *b == '\n' || *b == '\v' || *b == '\f' || *b == '\r')) ++b;
    return b;
}

} // namespace

// "12.5m" gives 12.5, while "1e999" gives 0 because from_chars reports it as out of range. The
// finite check catches the words "inf" and "nan", which from_chars accepts.
double V3DAtof(const char* b, const char* e)
{
    b = SkipBlanks(b, e);
    bool negative = false;
    if (b < e && (*b == '+' || *b == '-')) {
        negative = *b == '-';
        ++b;
        // from_chars takes no sign of its own; a second one is no number.
        if (b < e && (*b == '+' || *b == '-')) return 0;
    }
    double value = 0;
    const auto r = std::from_chars(b, e, value, std::chars_format::general);
    if (r.ec != std::errc() || !std::isfinite(value)) return 0;
    return negative ? -value : value;
}

bool V3DToFloat(double v, float* out)
{
    // Written as a negated comparison so that a NaN, which fails every ordering test, also lands
    // here.
    if (!(std::fabs(v) <= FLT_MAX)) {
        *out = 0;
        return false;
    }
    *out = static_cast<float>(v);
    return true;
}

int V3DAtoi(const char* b, const char* e)
{
    b = SkipBlanks(b, e);
    bool negative = false;
    if (b < e && (*b == '+' || *b == '-')) {
        negative = *b == '-';
        ++b;
    }
    long long v = 0;
    for (; b < e && *b >= '0' && *b <= '9'; ++b) {
        v = v * 10 + (*b - '0');
        // Clamping at each digit keeps the next multiplication within a long long. The limit is
        // one above INT_MAX so that "-2147483648" still comes out exact; the same digits without
        // the sign become INT_MAX.
        if (v > static_cast<long long>(INT_MAX) + 1) v = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) v = -v;
    if (v > INT_MAX) v = INT_MAX;
    if (v < INT_MIN) v = INT_MIN;
    return static_cast<int>(v);
}
