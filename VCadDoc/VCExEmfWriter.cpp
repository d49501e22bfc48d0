/*
 * Builds a metafile in one growing byte buffer. The constructor writes the header record with zero
 * totals, callers append records between Begin and End, and Finish adds the closing record and
 * fills in the totals. Records cannot nest, since only one start offset is kept.
 */
#include "VCExEmfWriter.h"

#include <algorithm>
#include <climits>
#include <cstring>

// bounds and frame must hold four values each: the fixed fields then end at byte 108, where the
// description starts, and the totals lie at 48 and 52, where Finish writes them.
VCExEmfWriter::VCExEmfWriter(std::initializer_list<std::int32_t> bounds, std::initializer_list<std::int32_t> frame,
                             const std::u16string& description)
{
    const std::u16string desc = description.empty() ? description : description + u'\0' + u'\0';
    Begin(1);
    for (std::int32_t v : bounds) I32(v);
    for (std::int32_t v : frame) I32(v);
    I32(0x464D4520);
    I32(0x10000);
    I32(0); // bytes, set by Finish
    I32(0); // records, set by Finish
    U16(8); // handles
    U16(0);
    // Counts UTF-16 units including both zeros: nine characters give 11.
    I32(static_cast<std::int32_t>(desc.size()));
    I32(desc.empty() ? 0 : 108);
    I32(0);
    for (std::int32_t v : {1920, 1080, 508, 286, 0, 0, 0, 508000, 286000}) I32(v);
    Raw(desc.data(), desc.size() * 2);
    End();
}

void VCExEmfWriter::Begin(std::uint32_t type)
{
    m_at = m_b.size();
    I32(static_cast<std::int32_t>(type));
    I32(0);
}

void VCExEmfWriter::End()
{
    while (m_b.size() % 4) m_b.push_back(0);
    // The size covers type, size field and padding: a record of three values has 8 + 12 = 20
    // bytes.
    const std::uint32_t n = static_cast<std::uint32_t>(m_b.size() - m_at);
    std::memcpy(&m_b[m_at + 4], &n, 4);
    ++m_records;
}

void VCExEmfWriter::Raw(const void* p, std::size_t n)
{
    const auto* c = static_cast<const char*>(p);
    m_b.insert(m_b.end(), c, c + n);
}

void VCExEmfWriter::Rec(std::uint32_t type, std::initializer_list<std::int32_t> vals)
{
    Begin(type);
    for (std::int32_t v : vals) I32(v);
    End();
}

// Adds 16 bytes to the record that is open, in the order left, top, right, bottom.
void VCExEmfWriter::Bounds(const std::vector<POINT>& pts)
{
    std::int32_t l = INT_MAX, t = INT_MAX, r = INT_MIN, b = INT_MIN;
    for (const POINT& p : pts) {
        l = std::min<std::int32_t>(l, p.x), t = std::min<std::int32_t>(t, p.y);
        r = std::max<std::int32_t>(r, p.x), b = std::max<std::int32_t>(b, p.y);
    }
    if (pts.empty()) l = t = r = b = 0;
    for (std::int32_t v : {l, t, r, b}) I32(v);
}

QByteArray VCExEmfWriter::Finish()
{
    // Appended before the totals are taken, so they include it: a header and three records give a
    // count of 5. Call Finish once.
    Rec(14, {0, 16, 20});
    const std::uint32_t size = static_cast<std::uint32_t>(m_b.size()), n = static_cast<std::uint32_t>(m_records);
    std::memcpy(&m_b[48], &size, 4);
    std::memcpy(&m_b[52], &n, 4);
    return QByteArray(m_b.data(), static_cast<qsizetype>(m_b.size()));
}
