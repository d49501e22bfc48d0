#include "VDxfChangedValues.h"

#include "VDxfFormatCodes.h"
#include "VDxfSubstitute.h"

#include <cstring>
#include <functional>
#include <string_view>

namespace {

constexpr char kShownMark = 'S';
constexpr char kReadMark = 'R';
// A single-line text's and an MTEXT's.
constexpr char kTextMark = 'T';
constexpr char kColumnsMark = 'C';

std::uint64_t HashOf(const char* p, size_t len) { return std::hash<std::string_view>()(std::string_view(p, len)); }

void PutLength(std::string& s, size_t n)
{
    const auto v = static_cast<std::uint32_t>(n);
    s.append(reinterpret_cast<const char*>(&v), sizeof v);
}

size_t TakeLength(std::string_view& s)
{
    std::uint32_t v = 0;
    std::memcpy(&v, s.data(), sizeof v);
    s.remove_prefix(sizeof v);
    return v;
}

std::string TakeBytes(std::string_view& s)
{
    const size_t n = TakeLength(s);
    std::string b(s.substr(0, n));
    s.remove_prefix(n);
    return b;
}

} // namespace

CString VDxfChangedValues::operator[](size_t i) const
{
    const size_t begin = i == 0 ? 0 : m_ends[i - 1];
    const std::string_view entry(m_bytes.data() + begin, m_ends[i] - begin);
    if (entry[0] == kShownMark) return CString(std::string(entry.substr(1)));
    if (entry[0] == kTextMark || entry[0] == kColumnsMark) return TextLine(std::string(entry));
    const size_t split = entry.find('\n');
    const std::string_view bytes = entry.substr(1, split - 1);
    const CString was = VDxfShownValue(bytes.data(), static_cast<unsigned>(bytes.size()), m_codeSet);
    return was + " → " + CString(std::string(entry.substr(split + 1)));
}

bool VDxfChangedValues::Add(const char* p, size_t len)
{
    m_entry.assign(1, kShownMark);
    m_entry.append(p, len);
    return AddEntry(m_entry.data(), m_entry.size());
}

bool VDxfChangedValues::AddRead(const char* p, size_t len, const CString& now)
{
    m_entry.assign(1, kReadMark);
    m_entry.append(p, len);
    m_entry += '\n';
    m_entry.append(now.GetString(), static_cast<size_t>(now.GetLength()));
    return AddEntry(m_entry.data(), m_entry.size());
}

bool VDxfChangedValues::AddText(const std::string& text, bool columns, const VDxfChangedPiece* pieces, size_t n)
{
    m_entry.assign(1, columns ? kColumnsMark : kTextMark);
    PutLength(m_entry, text.size());
    m_entry += text;
    for (size_t k = 0; k < n; ++k) {
        PutLength(m_entry, pieces[k].at);
        PutLength(m_entry, pieces[k].nowLen);
        PutLength(m_entry, pieces[k].len);
        m_entry.append(pieces[k].bytes, pieces[k].len);
    }
    return AddEntry(m_entry.data(), m_entry.size());
}

CString VDxfChangedValues::TextLine(const std::string& entry) const
{
    std::string_view rest(entry);
    const bool columns = rest[0] == kColumnsMark;
    rest.remove_prefix(1);
    const std::string text = TakeBytes(rest);
    std::vector<VDxfWrittenPiece> pieces;
    while (!rest.empty()) {
        VDxfWrittenPiece piece;
        piece.at = TakeLength(rest);
        piece.nowLen = TakeLength(rest);
        const std::string bytes = TakeBytes(rest);
        piece.shown = VDxfShownValue(bytes.data(), static_cast<unsigned>(bytes.size()), m_codeSet).str();
        pieces.push_back(std::move(piece));
    }
    return VDxfChangedTextLine(text, columns, pieces);
}

bool VDxfChangedValues::Same(size_t i, const char* p, size_t len) const
{
    const size_t begin = i == 0 ? 0 : m_ends[i - 1];
    return m_ends[i] - begin == len && std::memcmp(m_bytes.data() + begin, p, len) == 0;
}

void VDxfChangedValues::Grow()
{
    std::vector<std::uint32_t> slots(m_slots.empty() ? 64 : m_slots.size() * 2, 0);
    const size_t mask = slots.size() - 1;
    for (size_t i = 0; i < m_hashes.size(); ++i) {
        size_t s = m_hashes[i] & mask;
        while (slots[s] != 0) s = (s + 1) & mask;
        slots[s] = static_cast<std::uint32_t>(i + 1);
    }
    m_slots.swap(slots);
}

bool VDxfChangedValues::AddEntry(const char* p, size_t len)
{
    // Kept at most half full, so a probe ends soon at a free slot.
    if ((m_ends.size() + 1) * 2 > m_slots.size()) Grow();
    const std::uint64_t h = HashOf(p, len);
    const size_t mask = m_slots.size() - 1;
    size_t s = h & mask;
    for (; m_slots[s] != 0; s = (s + 1) & mask) {
        const size_t i = m_slots[s] - 1;
        if (m_hashes[i] == h && Same(i, p, len)) return false;
    }
    m_bytes.append(p, len);
    m_ends.push_back(m_bytes.size());
    m_hashes.push_back(h);
    m_slots[s] = static_cast<std::uint32_t>(m_ends.size());
    return true;
}
