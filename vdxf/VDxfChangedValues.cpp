/*
 * Collects distinct changed values and turns them into readable lines only when asked. Entries lie
 * back to back in one run of bytes, each opening with a mark that tells its layout, and a list of
 * end offsets separates them. An adding method writes its entry at the end of the run, then
 * AddEntry looks it up in a hash table and either keeps it or cuts it off again.
 */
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

// Copied bytewise because the position in the run need not be aligned. The length is kept in 32
// bits and in the machine's own byte order, which suffices as TakeLength reads it back in the same
// process.
char* PutLength(char* o, size_t n)
{
    const auto v = static_cast<std::uint32_t>(n);
    std::memcpy(o, &v, sizeof v);
    return o + sizeof v;
}

// Needs at least four bytes left in s.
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
    // The first newline ends the bytes as read, so these must hold none themselves; the new value
    // after it may. For "Rab\ncd" split is 3, giving "ab" and "cd".
    const size_t split = entry.find('\n');
    const std::string_view bytes = entry.substr(1, split - 1);
    const CString was = VDxfShownValue(bytes.data(), static_cast<unsigned>(bytes.size()), m_codeSet);
    return was + " → " + CString(std::string(entry.substr(split + 1)));
}

bool VDxfChangedValues::Add(const char* p, size_t len)
{
    const size_t begin = m_bytes.size();
    m_bytes += kShownMark;
    m_bytes.append(p, len);
    return AddEntry(begin);
}

bool VDxfChangedValues::AddRead(const char* p, size_t len, const CString& now)
{
    const size_t begin = m_bytes.size();
    m_bytes += kReadMark;
    m_bytes.append(p, len);
    m_bytes += '\n';
    m_bytes.append(now.GetString(), static_cast<size_t>(now.GetLength()));
    return AddEntry(begin);
}

bool VDxfChangedValues::AddText(const std::string& text, bool columns, const VDxfChangedPiece* pieces, size_t n)
{
    // Laid out in one step at the end of the run: one such entry is made for every changed text.
    size_t size = 1 + 4 + text.size();
    // Three lengths of four bytes precede the bytes of a piece. A text of 5 bytes with one piece
    // of 3 takes 1 + 4 + 5 + 12 + 3 = 25.
    for (size_t k = 0; k < n; ++k) size += 12 + pieces[k].len;
    const size_t begin = m_bytes.size();
    m_bytes.resize(begin + size);
    // Taken only after the resize, which may move the run.
    char* o = &m_bytes[begin];
    *o++ = columns ? kColumnsMark : kTextMark;
    o = PutLength(o, text.size());
    std::memcpy(o, text.data(), text.size());
    o += text.size();
    for (size_t k = 0; k < n; ++k) {
        // TextLine takes these back in the same order, so both must change together.
        o = PutLength(o, pieces[k].at);
        o = PutLength(o, pieces[k].nowLen);
        o = PutLength(o, pieces[k].len);
        std::memcpy(o, pieces[k].bytes, pieces[k].len);
        o += pieces[k].len;
    }
    return AddEntry(begin);
}

CString VDxfChangedValues::TextLine(const std::string& entry) const
{
    std::string_view rest(entry);
    const bool columns = rest[0] == kColumnsMark;
    rest.remove_prefix(1);
    const std::string text = TakeBytes(rest);
    std::vector<VDxfWrittenPiece> pieces;
    // No count of pieces is stored; the end of the entry ends the list.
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
    // The size starts at 64 and doubles, so it stays a power of two and size - 1 works as a mask.
    std::vector<std::uint64_t> slots(m_slots.empty() ? 64 : m_slots.size() * 2, 0);
    const size_t mask = slots.size() - 1;
    for (const std::uint64_t slot : m_slots) {
        if (slot == 0) continue;
        // The hash is in the upper half of the slot, so moving it needs no look at the entry's
        // bytes.
        size_t s = (slot >> 32) & mask;
        while (slots[s] != 0) s = (s + 1) & mask;
        slots[s] = slot;
    }
    m_slots.swap(slots);
}

// Expects the new entry to reach from begin to the end of the run. Gives true if it was kept,
// false if the same bytes, mark included, were there already. With 64 slots, the call made when 32
// entries are held grows the table to 128. This must happen before the mask is taken.
bool VDxfChangedValues::AddEntry(size_t begin)
{
    // Kept at most half full, so a probe ends soon at a free slot; a slot holds the hash beside the
    // entry's number, so a probe reads no entry but the one it finds.
    if ((m_ends.size() + 1) * 2 > m_slots.size()) Grow();
    const char* p = m_bytes.data() + begin;
    const size_t len = m_bytes.size() - begin;
    const auto h = static_cast<std::uint32_t>(HashOf(p, len));
    const size_t mask = m_slots.size() - 1;
    size_t s = h & mask;
    for (; m_slots[s] != 0; s = (s + 1) & mask)
        if (static_cast<std::uint32_t>(m_slots[s] >> 32) == h && Same((m_slots[s] & 0xFFFFFFFFu) - 1, p, len)) {
            // Drops the duplicate, leaving the run as it was before the caller appended.
            m_bytes.resize(begin);
            return false;
        }
    m_ends.push_back(m_bytes.size());
    // The number stored is the index plus one, so a used slot is never 0 even when its hash is:
    // the first entry stores 1, and the lookup above subtracts it again.
    m_slots[s] = static_cast<std::uint64_t>(h) << 32 | m_ends.size();
    return true;
}
