#pragma once
// The values a read changed, each once, in the order met. A file of another code page may change
// every one of its texts, so they are kept as one run of bytes and found again by a hash of
// their bytes, not as a string and a set node each.

#include "CString.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class VDxfChangedValues {
public:
    size_t size() const { return m_ends.size(); }
    bool empty() const { return m_ends.empty(); }
    CString operator[](size_t i) const;

    // Adds the value unless it is there already; true when it was added.
    bool Add(const char* p, size_t len);
    bool Add(const CString& value) { return Add(value.GetString(), static_cast<size_t>(value.GetLength())); }

private:
    bool Same(size_t i, const char* p, size_t len) const;
    void Grow();

    std::string m_bytes;
    // Where each value ends in m_bytes, and the hash of its bytes.
    std::vector<size_t> m_ends;
    std::vector<std::uint64_t> m_hashes;
    // Open addressing over the values: one more than a value's index, 0 for a free slot.
    std::vector<std::uint32_t> m_slots;
};
