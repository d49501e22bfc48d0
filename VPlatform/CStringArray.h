/*
 * Keeps its own copies of the texts in a std::vector, with int for sizes and indexes. Reading or
 * replacing at a bad index throws std::out_of_range, whereas RemoveAt ignores a bad start.
 */
#pragma once
// A growable array of texts, indexed from 0.

#include "CString.h"

#include <vector>

class CStringArray {
public:
    CStringArray() = default;

    int GetSize() const { return static_cast<int>(m_items.size()); }
    int GetCount() const { return GetSize(); }
    // Gives -1 when empty, so a loop from 0 through this bound does not run.
    int GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return m_items.empty(); }

    // Appends and gives the new text's index.
    int Add(const CString& text)
    {
        m_items.push_back(text);
        return GetSize() - 1;
    }
    const CString& GetAt(int i) const { return m_items.at(static_cast<size_t>(i)); }
    // The reference may dangle after Add or a removal.
    CString& ElementAt(int i) { return m_items.at(static_cast<size_t>(i)); }
    void SetAt(int i, const CString& text) { m_items.at(static_cast<size_t>(i)) = text; }
    const CString& operator[](int i) const { return GetAt(i); }
    CString& operator[](int i) { return ElementAt(i); }
    void RemoveAt(int i, int count = 1)
    {
        if (i < 0 || count <= 0 || i >= GetSize()) return;
        // Clips the range to the end: with 5 texts, RemoveAt(3, 10) erases 3 and 4.
        const int end = i + count < GetSize() ? i + count : GetSize();
        m_items.erase(m_items.begin() + i, m_items.begin() + end);
    }
    void RemoveAll() { m_items.clear(); }

private:
    std::vector<CString> m_items;
};
