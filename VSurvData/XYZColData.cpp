#include "XYZColData.h"

#include "CException.h"
#include "CFile.h"
#include "VSurvDataAtof.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <new>

namespace {

// Tokens of a line as they stream past: a line is never held whole, so a line of any length
// costs no memory, and a token longer than any number is cut (its digits beyond would not fit a
// float's precision anyway).
class LineScanner {
public:
    // convert false: only the tokens are counted (the first pass needs no values).
    explicit LineScanner(bool convert = true) : m_convert(convert) {}
    // Feeds bytes; done(tokens, rec) is called at the end of every line.
    template <class Done> void Feed(const char* p, const char* end, Done&& done)
    {
        for (; p < end; ++p) {
            const char c = *p;
            if (c == '\n') {
                EndToken();
                done(m_tokens, m_rec);
                Reset();
            } else if (IsSep(c)) {
                EndToken();
            } else {
                // A token that lies whole in the buffer is read where it lies.
                const char* q = p;
                while (q < end && !IsSep(*q)) ++q;
                if (!m_len && !m_cut && q < end) {
                    Token(p, q - p > static_cast<long>(sizeof m_tok) ? p + sizeof m_tok : q);
                    p = q - 1;
                    continue;
                }
                for (; p < q; ++p) {
                    if (m_len < sizeof m_tok) m_tok[m_len++] = *p;
                    else m_cut = true;
                }
                --p;
            }
        }
    }
    template <class Done> void Finish(Done&& done)
    {
        EndToken();
        if (m_tokens) done(m_tokens, m_rec);
        Reset();
    }

private:
    static bool IsSep(char c) { return c == '\n' || c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\0'; }
    void EndToken()
    {
        if (!m_len && !m_cut) return;
        Token(m_tok, m_tok + m_len);
    }
    void Token(const char* b, const char* e)
    {
        if (!m_convert) {
            if (m_tokens < INT_MAX) ++m_tokens;
            m_len = 0;
            m_cut = false;
            return;
        }
        switch (m_tokens) {
        case 0: m_rec.X = ToFloat(VSurvDataAtof(b, e)); break;
        case 1: m_rec.Y = ToFloat(VSurvDataAtof(b, e)); break;
        case 2: m_rec.Z = ToFloat(VSurvDataAtof(b, e)); break;
        case 3: m_rec.Val = static_cast<BYTE>(VSurvDataAtoi(b, e) & 0xFF); break;
        case 4: m_rec.ColR = static_cast<BYTE>(VSurvDataAtoi(b, e) & 0xFF); break;
        case 5: m_rec.ColG = static_cast<BYTE>(VSurvDataAtoi(b, e) & 0xFF); break;
        case 6: m_rec.ColB = static_cast<BYTE>(VSurvDataAtoi(b, e) & 0xFF); break;
        default: break;
        }
        if (m_tokens < INT_MAX) ++m_tokens;
        m_len = 0;
        m_cut = false;
    }
    // A value beyond single precision would become infinite; it reads as 0 like any value that
    // is not a number.
    static float ToFloat(double v)
    {
        const float f = static_cast<float>(v);
        return std::isfinite(f) ? f : 0.0f;
    }
    void Reset()
    {
        m_tokens = 0;
        m_len = 0;
        m_cut = false;
        m_rec = XYZColRec();
    }

    XYZColRec m_rec;
    bool m_convert;
    int m_tokens = 0;
    char m_tok[64];
    size_t m_len = 0;
    bool m_cut = false;
};

constexpr UINT kChunk = 1u << 20;

// Streams the file from its start through the scanner; 0 when a read fails.
template <class Done> int Scan(CFile& f, char* buf, bool convert, Done&& done)
{
    LineScanner s(convert);
    bool stop = false;
    auto each = [&](int tokens, const XYZColRec& rec) {
        if (!stop && !done(tokens, rec)) stop = true;
    };
    try {
        f.SeekToBegin();
        for (;;) {
            const UINT n = f.Read(buf, kChunk);
            if (n == 0) break;
            s.Feed(buf, buf + n, each);
            if (stop) return 1;
        }
    } catch (const CException&) {
        return 0;
    }
    s.Finish(each);
    return 1;
}

} // namespace

void XYZColData::Clear()
{
    std::vector<XYZColRec>().swap(m_recs);
    m_minX = m_minY = m_minZ = std::numeric_limits<double>::infinity();
    m_maxX = m_maxY = m_maxZ = -std::numeric_limits<double>::infinity();
}

void XYZColData::SetMinMax(const double& x, const double& y, const double& z)
{
    m_minX = std::min(m_minX, x);
    m_maxX = std::max(m_maxX, x);
    m_minY = std::min(m_minY, y);
    m_maxY = std::max(m_maxY, y);
    m_minZ = std::min(m_minZ, z);
    m_maxZ = std::max(m_maxZ, z);
}

bool XYZColData::ParseLine(const char* p, const char* end, XYZColRec* out)
{
    LineScanner s;
    bool ok = false;
    auto done = [&](int tokens, const XYZColRec& rec) {
        if (tokens >= 3 && !ok) {
            ok = true;
            if (out) *out = rec;
        }
    };
    s.Feed(p, end, done);
    s.Finish(done);
    return ok;
}

int XYZColData::Read(const CString& path, XYZColProgress* progress)
{
    CFile f;
    if (!f.Open(path, CFile::modeRead | CFile::typeText)) return 0;
    std::unique_ptr<char[]> buf(new (std::nothrow) char[kChunk]);
    if (!buf) return 0;
    // First pass: the lines that hold a value, and those that make a point (what is kept).
    long long lines = 0, points = 0;
    if (!Scan(f, buf.get(), false, [&](int tokens, const XYZColRec&) {
            if (tokens > 0) ++lines;
            if (tokens >= 3) ++points;
            return true;
        }))
        return 0;
    if (lines == 0) return 0;
    m_recs.clear();
    try {
        m_recs.reserve(static_cast<size_t>(points));
    } catch (const std::bad_alloc&) {
        return 0;
    }
    const int count = static_cast<int>(std::min<long long>(lines, INT_MAX));
    if (progress) {
        CString msg;
        msg.Format("点読み込み中(%d)", count);
        progress->SetMessageText(msg);
        progress->SetProcessMax(count);
    }
    long long k = 0;
    // A failed second read keeps what was read, as a stop does: the count was not 0.
    Scan(f, buf.get(), true, [&](int tokens, const XYZColRec& rec) {
        if (tokens <= 0) return true;
        if (progress) {
            if (progress->StopRequested()) return false;
            // Each update lets the window's events through, so only every hundredth point.
            if (k % 100 == 0 || k == count - 2) progress->SetProcessPos(static_cast<int>(std::min<long long>(k, INT_MAX)));
        }
        if (tokens < 3) return true;
        m_recs.push_back(rec);
        ++k;
        SetMinMax(rec.X, rec.Y, rec.Z);
        return true;
    });
    f.Close();
    return 1;
}
