#include "VRegTree.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <utility>

namespace {

// A name as lookups compare it: ASCII letters lowered outside double-byte characters, as
// CString::MakeLower lowers them. The length never changes.
void Fold(std::string_view in, std::string* out)
{
    out->assign(in.data(), in.size());
    for (size_t i = 0; i < out->size();) {
        const unsigned char c = static_cast<unsigned char>((*out)[i]);
        if (VIsLeadByte(c) && i + 1 < out->size()) {
            i += 2;
            continue;
        }
        if (c >= 'A' && c <= 'Z') (*out)[i] = static_cast<char>(c - 'A' + 'a');
        ++i;
    }
}

// Whether raw folds to folded, without making the fold.
bool FoldsTo(std::string_view raw, std::string_view folded)
{
    if (raw.size() != folded.size()) return false;
    for (size_t i = 0; i < raw.size();) {
        const unsigned char c = static_cast<unsigned char>(raw[i]);
        if (VIsLeadByte(c) && i + 1 < raw.size()) {
            if (raw[i] != folded[i] || raw[i + 1] != folded[i + 1]) return false;
            i += 2;
            continue;
        }
        const char f = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
        if (f != folded[i]) return false;
        ++i;
    }
    return true;
}

std::uint32_t HashOf(std::string_view folded)
{
    std::uint32_t h = 2166136261u;
    for (const char c : folded) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

// Where a level's hash under its parent starts its search: well spread whatever the parents.
std::uint32_t SlotHash(std::uint32_t parent, std::uint32_t hash)
{
    std::uint32_t h = hash ^ (parent * 0x9E3779B1u);
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}

} // namespace

bool VRegSplitKey(std::string_view path, std::vector<std::string_view>* levels)
{
    levels->clear();
    size_t from = 0;
    for (size_t i = 0; i < path.size();) {
        const unsigned char c = static_cast<unsigned char>(path[i]);
        if (VIsLeadByte(c) && i + 1 < path.size()) {
            i += 2;
            continue;
        }
        if (c == '\\') {
            if (i == from) return false;
            levels->push_back(path.substr(from, i - from));
            from = i + 1;
        }
        ++i;
    }
    if (from == path.size()) return false;
    levels->push_back(path.substr(from));
    return true;
}

// A key's values in the order they were made (the file lists them so), with their folded names
// beside them: searched in turn while the key holds few, through an index once it holds many.
struct VRegTree::Values {
    static constexpr size_t kIndexFrom = 16;
    static constexpr size_t kMissing = static_cast<size_t>(-1);
    std::vector<VRegValue> list;
    std::vector<std::string> folded;
    std::unordered_map<std::string, size_t> byName;

    size_t Find(const std::string& f) const
    {
        if (byName.empty()) {
            for (size_t i = 0; i < folded.size(); ++i)
                if (folded[i] == f) return i;
            return kMissing;
        }
        const auto it = byName.find(f);
        return it == byName.end() ? kMissing : it->second;
    }
    void Add(std::string f, VRegValue v)
    {
        if (!byName.empty() || folded.size() + 1 >= kIndexFrom) {
            if (byName.empty()) Reindex();
            byName.emplace(f, list.size());
        }
        folded.push_back(std::move(f));
        list.push_back(std::move(v));
    }
    void Erase(size_t at)
    {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
        folded.erase(folded.begin() + static_cast<std::ptrdiff_t>(at));
        byName.clear();
        if (folded.size() >= kIndexFrom) Reindex();
    }
    void Reindex()
    {
        byName.clear();
        for (size_t i = 0; i < folded.size(); ++i) byName.emplace(folded[i], i);
    }
};

VRegTree::VRegTree() = default;
VRegTree::~VRegTree() = default;
VRegTree::VRegTree(VRegTree&&) noexcept = default;
VRegTree& VRegTree::operator=(VRegTree&&) noexcept = default;

void VRegTree::Clear()
{
    std::vector<Key>().swap(m_keys);
    std::vector<std::uint32_t>().swap(m_slots);
    m_topFirst = kNone;
    m_topCount = 0;
    m_indexed = 0;
}

std::uint32_t VRegTree::FindChild(std::uint32_t parent, std::string_view folded, std::uint32_t hash) const
{
    const bool top = parent == kNone;
    if ((top ? m_topCount : m_keys[parent].children) < kIndexFrom) {
        for (std::uint32_t k = top ? m_topFirst : m_keys[parent].first; k != kNone; k = m_keys[k].next)
            if (m_keys[k].hash == hash && FoldsTo(m_keys[k].level.str(), folded)) return k;
        return kNone;
    }
    const size_t mask = m_slots.size() - 1;
    for (size_t s = SlotHash(parent, hash) & mask;; s = (s + 1) & mask) {
        const std::uint32_t k = m_slots[s];
        if (k == kNone) return kNone;
        const Key& key = m_keys[k];
        if (key.hash == hash && key.parent == parent && FoldsTo(key.level.str(), folded)) return k;
    }
}

void VRegTree::AddToIndex(std::uint32_t key)
{
    if (++m_indexed * 2 > m_slots.size()) {
        // Grown: every key indexed so far goes in again.
        std::vector<std::uint32_t> old(std::max<size_t>(64, m_slots.size() * 2), kNone);
        old.swap(m_slots);
        const size_t mask = m_slots.size() - 1;
        for (const std::uint32_t k : old) {
            if (k == kNone) continue;
            size_t s = SlotHash(m_keys[k].parent, m_keys[k].hash) & mask;
            while (m_slots[s] != kNone) s = (s + 1) & mask;
            m_slots[s] = k;
        }
    }
    const size_t mask = m_slots.size() - 1;
    size_t s = SlotHash(m_keys[key].parent, m_keys[key].hash) & mask;
    while (m_slots[s] != kNone) s = (s + 1) & mask;
    m_slots[s] = key;
}

void VRegTree::Link(std::uint32_t key)
{
    const std::uint32_t parent = m_keys[key].parent;
    std::uint32_t& first = parent == kNone ? m_topFirst : m_keys[parent].first;
    std::uint32_t& count = parent == kNone ? m_topCount : m_keys[parent].children;
    m_keys[key].next = first;
    first = key;
    if (++count < kIndexFrom) return;
    if (count > kIndexFrom) {
        AddToIndex(key);
        return;
    }
    // Many now: the ones searched in turn until now go into the index too.
    for (std::uint32_t k = first; k != kNone; k = m_keys[k].next) AddToIndex(k);
}

void VRegTree::Relink()
{
    std::vector<std::uint32_t>().swap(m_slots);
    m_indexed = 0;
    m_topFirst = kNone;
    m_topCount = 0;
    for (Key& k : m_keys) {
        k.first = k.next = kNone;
        k.children = 0;
    }
    for (size_t k = 0; k < m_keys.size(); ++k) Link(static_cast<std::uint32_t>(k));
}

std::uint32_t VRegTree::Find(const std::vector<std::string_view>& levels, std::uint32_t top) const
{
    std::string folded;
    std::uint32_t at = top;
    for (const std::string_view level : levels) {
        Fold(level, &folded);
        at = FindChild(at, folded, HashOf(folded));
        if (at == kNone) return kNone;
    }
    return at;
}

std::uint32_t VRegTree::Make(const std::vector<std::string_view>& levels, std::uint32_t top)
{
    std::string folded;
    std::uint32_t at = top;
    for (const std::string_view level : levels) {
        Fold(level, &folded);
        const std::uint32_t hash = HashOf(folded);
        const std::uint32_t found = FindChild(at, folded, hash);
        if (found != kNone) {
            at = found;
            continue;
        }
        Key key;
        key.level = CString(std::string(level));
        key.parent = at;
        key.hash = hash;
        at = static_cast<std::uint32_t>(m_keys.size());
        m_keys.push_back(std::move(key));
        Link(at);
    }
    return at;
}

void VRegTree::RemoveTree(std::uint32_t root)
{
    // A key comes after its parent, so one pass marks the whole branch.
    std::vector<std::uint32_t> moved(m_keys.size(), kNone);
    std::vector<char> gone(m_keys.size(), 0);
    size_t kept = 0;
    for (size_t i = 0; i < m_keys.size(); ++i) {
        const std::uint32_t parent = m_keys[i].parent;
        gone[i] = i == root || (parent != kNone && gone[parent]);
        if (gone[i]) continue;
        moved[i] = static_cast<std::uint32_t>(kept);
        if (kept != i) m_keys[kept] = std::move(m_keys[i]);
        if (parent != kNone) m_keys[kept].parent = moved[parent];
        ++kept;
    }
    m_keys.resize(kept);
    Relink();
}

const VRegValue* VRegTree::Value(std::uint32_t key, std::string_view name) const
{
    const Values* v = m_keys[key].values.get();
    if (!v) return nullptr;
    std::string folded;
    Fold(name, &folded);
    const size_t at = v->Find(folded);
    return at == Values::kMissing ? nullptr : &v->list[at];
}

void VRegTree::SetValue(std::uint32_t key, const CString& name, VRegType type, std::string data)
{
    std::unique_ptr<Values>& v = m_keys[key].values;
    if (!v) v = std::make_unique<Values>();
    std::string folded;
    Fold(name.str(), &folded);
    const size_t at = v->Find(folded);
    if (at != Values::kMissing) {
        v->list[at].type = type;
        v->list[at].data = std::move(data);
        return;
    }
    v->Add(std::move(folded), VRegValue{name, type, std::move(data)});
}

bool VRegTree::RemoveValue(std::uint32_t key, std::string_view name)
{
    std::unique_ptr<Values>& v = m_keys[key].values;
    if (!v) return false;
    std::string folded;
    Fold(name, &folded);
    const size_t at = v->Find(folded);
    if (at == Values::kMissing) return false;
    v->Erase(at);
    if (v->list.empty()) v.reset();
    return true;
}

// ---- the file form -------------------------------------------------------------------------

namespace {

const char* TagOf(VRegType t)
{
    switch (t) {
    case VRegType::Text: return "sz";
    case VRegType::ExpandText: return "expand_sz";
    case VRegType::MultiText: return "multi_sz";
    case VRegType::Dword: return "dword";
    case VRegType::Binary: return "binary";
    case VRegType::None: break;
    }
    return "none";
}

bool TypeOfTag(std::string_view tag, VRegType* t)
{
    static const VRegType all[] = {VRegType::None,      VRegType::Text,  VRegType::ExpandText,
                                   VRegType::MultiText, VRegType::Dword, VRegType::Binary};
    for (VRegType x : all) {
        if (tag == TagOf(x)) {
            *t = x;
            return true;
        }
    }
    return false;
}

bool IsTextType(VRegType t) { return t == VRegType::Text || t == VRegType::ExpandText || t == VRegType::MultiText; }

const char kHex[] = "0123456789abcdef";

// Bytes outside printable ASCII and the characters that structure a line are written as %XX,
// so any byte (Shift-JIS or binary) survives the text file unchanged.
struct EscapeTable {
    bool needs[256] = {};
    EscapeTable()
    {
        for (int c = 0; c < 256; ++c) needs[c] = c < 0x21 || c > 0x7E || std::strchr("%=[];@", c);
    }
};

bool NeedsEscape(unsigned char c)
{
    static const EscapeTable table;
    return table.needs[c];
}

size_t EscapedSize(std::string_view in)
{
    size_t n = in.size();
    for (const char c : in)
        if (NeedsEscape(static_cast<unsigned char>(c))) n += 2;
    return n;
}

void AppendEscaped(std::string* out, std::string_view in)
{
    for (const char ch : in) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (NeedsEscape(c)) {
            *out += '%';
            *out += kHex[c >> 4];
            *out += kHex[c & 15];
        } else {
            *out += ch;
        }
    }
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool Unescape(std::string_view in, std::string* out)
{
    out->clear();
    // Most names and texts hold no escape at all.
    if (in.find('%') == std::string_view::npos) {
        out->assign(in.data(), in.size());
        return true;
    }
    out->reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '%') {
            *out += in[i];
            continue;
        }
        if (i + 2 >= in.size()) return false;
        const int h = HexDigit(in[i + 1]), l = HexDigit(in[i + 2]);
        if (h < 0 || l < 0) return false;
        *out += static_cast<char>(h * 16 + l);
        i += 2;
    }
    return true;
}

void AppendHex(std::string* out, std::string_view in)
{
    for (const char ch : in) {
        const unsigned char c = static_cast<unsigned char>(ch);
        *out += kHex[c >> 4];
        *out += kHex[c & 15];
    }
}

bool FromHex(std::string_view in, std::string* out)
{
    out->clear();
    if (in.size() % 2) return false;
    out->reserve(in.size() / 2);
    for (size_t i = 0; i < in.size(); i += 2) {
        const int h = HexDigit(in[i]), l = HexDigit(in[i + 1]);
        if (h < 0 || l < 0) return false;
        *out += static_cast<char>(h * 16 + l);
    }
    return true;
}

} // namespace

// Keys are written depth first, each level once: a key line names its key by the path below the
// key of the line before it, climbing one level for each leading backslash after the first, or by
// its whole path where that is no longer. A key that holds no value and has keys below it needs
// no line: their paths make it. So but for its head comment the file is never larger than a file
// of whole key paths that reads into the same store: what reads can be written back.
bool VRegTree::Write(std::string* out, size_t limit) const
{
    static const char kHead[] = "; AlvaneCAD settings: [key] lines, each followed by its name=type:data values; a key "
                                "line starting with \\ names a key below the one before, one level up for each "
                                "further \\\n";
    constexpr size_t kHeadSize = sizeof kHead - 1;
    const size_t n = m_keys.size();
    // Each key's keys below, in the order they were made: those of key k are
    // below[first[k]] .. below[first[k + 1] - 1].
    std::vector<std::uint32_t> first(n + 1, 0), below, tops;
    for (const Key& k : m_keys)
        if (k.parent != kNone) ++first[k.parent + 1];
    for (size_t i = 0; i < n; ++i) first[i + 1] += first[i];
    below.resize(first[n]);
    {
        std::vector<std::uint32_t> fill(first.begin(), first.end() - 1);
        for (size_t i = 0; i < n; ++i) {
            if (m_keys[i].parent == kNone)
                tops.push_back(static_cast<std::uint32_t>(i));
            else
                below[fill[m_keys[i].parent]++] = static_cast<std::uint32_t>(i);
        }
    }
    out->assign(kHead);
    // The keys from the top down to the one visited, and the length of the whole path to each.
    std::vector<std::uint32_t> path;
    std::vector<size_t> whole;
    // The depth of the key of the last line, and how many levels of path it shares.
    size_t lastDepth = 0, shared = 0;
    const auto writeKey = [&](std::uint32_t key) {
        const size_t depth = path.size();
        const size_t climb = lastDepth - shared + 1;
        const size_t rest = shared ? whole[depth - 1] - whole[shared - 1] - 1 : 0;
        const bool relative = shared && climb + rest < whole[depth - 1];
        *out += '[';
        if (relative) out->append(climb, '\\');
        for (size_t d = relative ? shared : 0; d < depth; ++d) {
            if (d != (relative ? shared : 0)) *out += '\\';
            AppendEscaped(out, m_keys[path[d]].level.str());
        }
        *out += "]\n";
        lastDepth = shared = depth;
        if (!m_keys[key].values) return;
        for (const VRegValue& v : m_keys[key].values->list) {
            if (v.name.IsEmpty())
                *out += '@';
            else
                AppendEscaped(out, v.name.str());
            *out += '=';
            *out += TagOf(v.type);
            *out += ':';
            if (IsTextType(v.type))
                AppendEscaped(out, v.data);
            else
                AppendHex(out, v.data);
            *out += '\n';
        }
    };
    // Depth first without recursion, however deep: each entry is a key and the next of its keys
    // below to visit.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> stack;
    for (const std::uint32_t top : tops) {
        stack.assign(1, {top, first[top]});
        for (;;) {
            if (stack.size() > path.size()) {
                const std::uint32_t key = stack.back().first;
                const size_t size = EscapedSize(m_keys[key].level.str());
                whole.resize(path.size());
                whole.push_back((path.empty() ? 0 : whole.back() + 1) + size);
                path.push_back(key);
                if (m_keys[key].values || first[key] == first[key + 1]) writeKey(key);
                if (out->size() - kHeadSize > limit) return false;
            }
            auto& [key, next] = stack.back();
            if (next < first[key + 1]) {
                const std::uint32_t child = below[next++];
                stack.emplace_back(child, first[child]);
                continue;
            }
            stack.pop_back();
            path.pop_back();
            shared = std::min(shared, path.size());
            if (stack.empty()) break;
        }
    }
    // The head is a comment: a store that fits only without it is written without it.
    if (out->size() > limit) out->erase(0, kHeadSize);
    return true;
}

bool VRegTree::Read(std::string_view text)
{
    Clear();
    std::uint32_t current = kNone, last = kNone;
    size_t pos = 0;
    bool clean = true;
    std::string path, name, data;
    std::vector<std::string_view> levels;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            // A path after backslashes is below the key of the line before, one level up for each
            // backslash after the first.
            size_t climb = 0;
            std::uint32_t top = kNone;
            const bool read = line.back() == ']' && Unescape(line.substr(1, line.size() - 2), &path);
            while (read && climb < path.size() && path[climb] == '\\') ++climb;
            if (climb) {
                top = last;
                for (size_t k = 1; k < climb && top != kNone; ++k) top = m_keys[top].parent;
            }
            if (!read || (climb && top == kNone) || !VRegSplitKey(std::string_view(path).substr(climb), &levels)) {
                clean = false;
                current = last = kNone;
                continue;
            }
            current = last = Make(levels, top);
            continue;
        }
        const size_t eq = line.find('=');
        const size_t colon = eq == std::string_view::npos ? eq : line.find(':', eq);
        VRegType type;
        if (current == kNone || colon == std::string_view::npos ||
            !TypeOfTag(line.substr(eq + 1, colon - eq - 1), &type)) {
            clean = false;
            continue;
        }
        const std::string_view rawName = line.substr(0, eq), rawData = line.substr(colon + 1);
        name.clear();
        if (rawName != "@" && (!Unescape(rawName, &name) || name.empty())) {
            clean = false;
            continue;
        }
        if (!(IsTextType(type) ? Unescape(rawData, &data) : FromHex(rawData, &data))) {
            clean = false;
            continue;
        }
        SetValue(current, CString(name), type, std::move(data));
    }
    return clean;
}
