#pragma once
// The device pieces of texts drawn character by character, kept between paints: taking a text
// apart and placing each character costs far more than drawing it, and a page shows the same
// texts at the same zoom paint after paint. Internal to the shape drawing.

#include "CDC.h"
#include "VMatrix.h"
#include "VString.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class VTextPieceMemo {
public:
    // Everything the pieces are made from: the text, its font, the matrix to the device, the
    // drawing flags and scales, and the context's world transform.
    struct Key {
        CString text;
        VPt p1, p2;
        VStringPrm prm;
        bool hasFont = false;
        CString face;
        BYTE fontFlags = 0;
        bool hasMatrix = false;
        double matrix[6] = {};
        std::uint32_t flags = 0;
        double scale[4] = {};
        XFORM world;
    };
    // Fills key for str drawn through toDevice into dc; false where the pieces may depend on more
    // than the key holds (a matrix of a derived kind), and the text is taken apart afresh.
    static bool MakeKey(const VString& str, const CDC& dc, const VMatrix* toDevice, std::uint32_t flags,
                        const double* scale, Key* key);

    // The pieces kept for key, their texts pointing into the memo; null when none are kept. made
    // false: the text was found to give no pieces at all.
    const std::vector<CDC::VTextPiece>* Find(const Key& key, bool* made);
    // Keeps the pieces made for key (made false: the text gave none); their texts are copied.
    void Keep(const Key& key, bool made, const CDC::VTextPiece* pieces, int n);
    void Clear()
    {
        m_entries.clear();
        m_bytes = 0;
        ClearLayouts();
    }
    std::size_t Size() const { return m_entries.size(); }

    // A text's characters as taken apart on paper, which no view changes: a pan or zoom maps them
    // again without taking the text apart. Each keeps what its piece is placed by.
    struct LayoutChar {
        VPt p1, p2;
        double height = 0;
        // The height stays as it is on the device (a boxed or fixed-size character).
        bool fixedSize = false;
        double widthRatio = 1, heightRatio = 1;
        int from = 0, count = 0; // in the layout's texts
    };
    struct Layout {
        bool made = false;
        std::string texts;
        std::vector<LayoutChar> chars;
    };
    // The key a text's layout is kept under: the text and its font alone.
    static bool MakeLayoutKey(const VString& str, Key* key);
    const Layout* FindLayout(const Key& key) const;
    // Keeps the layout made for key; the texts are copied.
    const Layout& KeepLayout(const Key& key, Layout&& layout);
    std::size_t LayoutSize() const { return m_layouts.size(); }

    // The memo of the calling thread: a paint runs on one thread.
    static VTextPieceMemo& OfThread();

private:
    struct Entry {
        Key key;
        bool made = false;
        std::string texts;
        std::vector<CDC::VTextPiece> pieces;
    };
    static std::size_t HashOf(const Key& key);
    static bool Same(const Key& a, const Key& b);

    // Texts of many pages are let go together once the memo reaches this size.
    static constexpr std::size_t kMaxBytes = std::size_t(16) << 20;
    std::unordered_multimap<std::size_t, Entry> m_entries;
    std::size_t m_bytes = 0;
    struct LayoutEntry {
        Key key;
        Layout layout;
        std::size_t hash = 0;
        // The layout kept after this one: a page's texts are drawn in the order their layouts
        // were made, so the text after the last one found is looked for there first.
        const LayoutEntry* madeNext = nullptr;
    };
    std::unordered_multimap<std::size_t, LayoutEntry> m_layouts;
    std::size_t m_layoutBytes = 0;
    // The map reaches a text's layout through the entry before it, beside the bucket: a cache
    // miss of its own for each text of a page. The entries stay where they are until all go.
    LayoutEntry* m_lastMade = nullptr;
    mutable const LayoutEntry* m_lastFound = nullptr;
    void ClearLayouts()
    {
        m_layouts.clear();
        m_layoutBytes = 0;
        m_lastMade = nullptr;
        m_lastFound = nullptr;
    }
};
