#include "VTextPieceMemo.h"

#include <cstring>
#include <typeinfo>

namespace {

std::uint64_t BitsOf(double v)
{
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// Numbers are compared by their bits: -0 and 0 give other angles, and a NaN is as good a key as
// any other pattern.
bool SameBits(const double& a, const double& b) { return BitsOf(a) == BitsOf(b); }

bool SamePt(const VPt& a, const VPt& b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y); }

bool SamePrm(const VStringPrm& a, const VStringPrm& b)
{
    return SameBits(a.height, b.height) && SameBits(a.width, b.width) && SameBits(a.charSpace, b.charSpace) &&
           SameBits(a.lineSpace, b.lineSpace) && SameBits(a.baseGap, b.baseGap) && a.style == b.style &&
           a.hAlign == b.hAlign && a.haitiw == b.haitiw && a.vAlign == b.vAlign && a.flag == b.flag &&
           a.sou == b.sou && SameBits(a.souGap, b.souGap) && SameBits(a.shift, b.shift);
}

std::uint64_t Mix(std::uint64_t h, std::uint64_t v)
{
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

// The text's own part of a key: its characters, placing, parameters and font.
void TextKeyOf(const VString& str, VTextPieceMemo::Key* key)
{
    key->text = str.text;
    key->p1 = str.p1;
    key->p2 = str.p2;
    key->prm = str.prm;
    const VStrFont* font = str.GetFont();
    key->hasFont = font != nullptr;
    key->face = font ? font->face : CString();
    key->fontFlags = font ? font->flags : 0;
}

}  // namespace

bool VTextPieceMemo::MakeKey(const VString& str, const CDC& dc, const VMatrix* toDevice, std::uint32_t flags,
                             const double* scale, Key* key)
{
    if (toDevice && typeid(*toDevice) != typeid(VMatrix)) return false;
    TextKeyOf(str, key);
    key->hasMatrix = toDevice != nullptr;
    if (toDevice) {
        const double m[6] = {toDevice->m11, toDevice->m12, toDevice->m21, toDevice->m22, toDevice->dx, toDevice->dy};
        std::memcpy(key->matrix, m, sizeof m);
    } else {
        std::memset(key->matrix, 0, sizeof key->matrix);
    }
    key->flags = flags;
    for (int i = 0; i < 4; ++i) key->scale[i] = scale ? scale[i] : 1.0;
    dc.GetWorldTransform(&key->world);
    return true;
}

std::size_t VTextPieceMemo::HashOf(const Key& key)
{
    std::uint64_t h = BitsOf(key.p1.x);
    h = Mix(h, BitsOf(key.p1.y));
    h = Mix(h, BitsOf(key.p2.x));
    h = Mix(h, BitsOf(key.p2.y));
    h = Mix(h, BitsOf(key.matrix[0]));
    h = Mix(h, BitsOf(key.matrix[4]));
    h = Mix(h, BitsOf(key.matrix[5]));
    h = Mix(h, BitsOf(key.prm.height));
    const char* s = key.text.GetString();
    for (int i = 0, n = key.text.GetLength(); i < n; ++i) h = Mix(h, static_cast<unsigned char>(s[i]));
    return static_cast<std::size_t>(h);
}

bool VTextPieceMemo::Same(const Key& a, const Key& b)
{
    return SamePt(a.p1, b.p1) && SamePt(a.p2, b.p2) && a.text == b.text && SamePrm(a.prm, b.prm) &&
           a.hasFont == b.hasFont && a.fontFlags == b.fontFlags && a.face == b.face && a.hasMatrix == b.hasMatrix &&
           std::memcmp(a.matrix, b.matrix, sizeof a.matrix) == 0 && a.flags == b.flags &&
           std::memcmp(a.scale, b.scale, sizeof a.scale) == 0 && std::memcmp(&a.world, &b.world, sizeof a.world) == 0;
}

const std::vector<CDC::VTextPiece>* VTextPieceMemo::Find(const Key& key, bool* made)
{
    const std::size_t h = HashOf(key);
    for (auto it = m_entries.find(h); it != m_entries.end() && it->first == h; ++it)
        if (Same(it->second.key, key)) {
            *made = it->second.made;
            return &it->second.pieces;
        }
    return nullptr;
}

void VTextPieceMemo::Keep(const Key& key, bool made, const CDC::VTextPiece* pieces, int n)
{
    std::size_t bytes = sizeof(Entry) + static_cast<std::size_t>(key.text.GetLength() + key.face.GetLength());
    for (int i = 0; i < n; ++i) bytes += sizeof(CDC::VTextPiece) + static_cast<std::size_t>(pieces[i].count);
    // The layouts stay: the pieces being kept may point into one.
    if (m_bytes + bytes > kMaxBytes) {
        m_entries.clear();
        m_bytes = 0;
    }
    auto it = m_entries.emplace(HashOf(key), Entry());
    Entry& e = it->second;
    e.key = key;
    e.made = made;
    for (int i = 0; i < n; ++i) e.texts.append(pieces[i].text, static_cast<std::size_t>(pieces[i].count));
    e.pieces.assign(pieces, pieces + n);
    // The texts are placed only now that the string holding them has stopped growing.
    std::size_t at = 0;
    for (CDC::VTextPiece& p : e.pieces) {
        p.text = e.texts.data() + at;
        at += static_cast<std::size_t>(p.count);
    }
    m_bytes += bytes;
}

bool VTextPieceMemo::MakeLayoutKey(const VString& str, Key* key)
{
    TextKeyOf(str, key);
    key->hasMatrix = false;
    std::memset(key->matrix, 0, sizeof key->matrix);
    key->flags = 0;
    for (double& s : key->scale) s = 1.0;
    key->world = XFORM();
    return true;
}

const VTextPieceMemo::Layout* VTextPieceMemo::FindLayout(const Key& key) const
{
    const std::size_t h = HashOf(key);
    if (m_lastFound) {
        const LayoutEntry* next = m_lastFound->madeNext;
        if (next && next->hash == h && Same(next->key, key)) {
            m_lastFound = next;
            return &next->layout;
        }
    }
    // Walked from the first entry of the hash and left at the match: the range's end would be
    // one more entry fetched, a cache miss of its own for each text of a page.
    for (auto it = m_layouts.find(h); it != m_layouts.end() && it->first == h; ++it)
        if (Same(it->second.key, key)) {
            m_lastFound = &it->second;
            return &it->second.layout;
        }
    return nullptr;
}

const VTextPieceMemo::Layout& VTextPieceMemo::KeepLayout(const Key& key, Layout&& layout)
{
    const std::size_t bytes = sizeof(LayoutEntry) + static_cast<std::size_t>(key.text.GetLength()) +
                              static_cast<std::size_t>(key.face.GetLength()) + layout.texts.size() +
                              layout.chars.size() * sizeof(LayoutChar);
    if (m_layoutBytes + bytes > kMaxBytes) ClearLayouts();
    const std::size_t h = HashOf(key);
    auto it = m_layouts.emplace(h, LayoutEntry());
    LayoutEntry& e = it->second;
    e.key = key;
    e.layout = std::move(layout);
    e.hash = h;
    if (m_lastMade) m_lastMade->madeNext = &e;
    m_lastMade = &e;
    m_lastFound = &e;
    m_layoutBytes += bytes;
    return e.layout;
}

VTextPieceMemo& VTextPieceMemo::OfThread()
{
    thread_local VTextPieceMemo memo;
    return memo;
}
