#pragma once
// The keys and values of one settings store in memory, and their file form. A key holds its own
// level only and reaches the levels above through its parent, so a key of a hundred thousand
// levels holds each of them once. Keys are found level by level, among the few keys below a key
// in turn and among many through one flat index of (parent, level), so finding, making and
// reading keys take time in proportion to their levels, whatever their depth or count. Key and value names match without regard to ASCII case, as
// CString::CompareNoCase folds them.

#include "CString.h"
#include "VRegistry.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct VRegValue {
    CString name;
    VRegType type = VRegType::None;
    std::string data;
};

// Splits a key path at its backslashes, stepping over double-byte characters, into views of the
// path; false for an empty path or an empty level.
bool VRegSplitKey(std::string_view path, std::vector<std::string_view>* levels);

class VRegTree {
public:
    // No key: the parent of the top keys, and the answer of a search that finds none.
    static constexpr std::uint32_t kNone = UINT32_MAX;

    VRegTree();
    ~VRegTree();
    VRegTree(VRegTree&&) noexcept;
    VRegTree& operator=(VRegTree&&) noexcept;
    VRegTree(const VRegTree&) = delete;
    VRegTree& operator=(const VRegTree&) = delete;

    // Empties the store and lets go of its memory: a store read once with a deep key is not kept
    // at that size.
    void Clear();
    size_t KeyCount() const { return m_keys.size(); }

    // The key of levels below top (kNone: the top of the store), or kNone.
    std::uint32_t Find(const std::vector<std::string_view>& levels, std::uint32_t top = kNone) const;
    // The key of levels below top, made with every missing level between.
    std::uint32_t Make(const std::vector<std::string_view>& levels, std::uint32_t top = kNone);
    // Removes key with every key below it; the other keys keep their order, their places change.
    void RemoveTree(std::uint32_t key);
    std::uint32_t Parent(std::uint32_t key) const { return m_keys[key].parent; }

    const VRegValue* Value(std::uint32_t key, std::string_view name) const;
    // The value of that name takes the type and data; a new one goes after the key's others.
    void SetValue(std::uint32_t key, const CString& name, VRegType type, std::string data);
    bool RemoveValue(std::uint32_t key, std::string_view name);

    // Reads the file form into an empty store; false when a line is not of the form (the others
    // are read).
    bool Read(std::string_view text);
    // The file form, or false when it would be larger than limit. Each level is written once, so
    // the file grows with the number of levels, not with their depth.
    bool Write(std::string* out, size_t limit) const;

private:
    struct Values;
    struct Key {
        CString level;
        std::uint32_t parent = kNone;
        // Of the folded level alone, so that places can change without hashing again.
        std::uint32_t hash = 0;
        // The keys below: the last made first, each naming the one made before it.
        std::uint32_t first = kNone, next = kNone;
        std::uint32_t children = 0;
        // Null while the key holds no value: most levels of a deep key hold none.
        std::unique_ptr<Values> values;
    };
    // The keys below a key are searched in turn while they are few, as every level of a deep key
    // has one; those of a key with many are found through the index.
    static constexpr std::uint32_t kIndexFrom = 8;
    std::vector<Key> m_keys;
    // The top keys, as the keys below a key are held.
    std::uint32_t m_topFirst = kNone, m_topCount = 0;
    // Open addressing over the places of the keys whose parent has many (kNone: free), a power of
    // two at most half full.
    std::vector<std::uint32_t> m_slots;
    size_t m_indexed = 0;

    std::uint32_t FindChild(std::uint32_t parent, std::string_view folded, std::uint32_t hash) const;
    // Links the key last made below its parent.
    void Link(std::uint32_t key);
    void AddToIndex(std::uint32_t key);
    // Links and indexes every key again, after places changed.
    void Relink();
};
