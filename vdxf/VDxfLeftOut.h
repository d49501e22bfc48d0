#pragma once
// Entities a read or an import left out, counted by kind in the order each kind was first met,
// for the one word the import says about them.

#include "CString.h"

#include <utility>
#include <vector>

// The kind under which entities of paper space (a layout's title block and notes) are counted.
extern const char kVDxfPaperSpace[];

class VDxfLeftOut {
public:
    void Add(const CString& kind, int n = 1);
    // Adds every count of other.
    void Add(const VDxfLeftOut& other);
    int Count(const CString& kind) const;
    int Total() const;
    bool IsEmpty() const { return m_kinds.empty(); }
    const std::vector<std::pair<CString, int>>& Kinds() const { return m_kinds; }
    // "ACAD_TABLE 3、3DSOLID 6、ペーパー空間 16".
    CString Text() const;

private:
    std::vector<std::pair<CString, int>> m_kinds;
};
