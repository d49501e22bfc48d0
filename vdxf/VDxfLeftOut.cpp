/*
 * Counts sit in a plain list searched from the front, so kinds keep the order they were first met.
 * A kind is appended only with a positive count, so an empty list means nothing was left out.
 */
#include "VDxfLeftOut.h"

const char kVDxfPaperSpace[] = "ペーパー空間";

void VDxfLeftOut::Add(const CString& kind, int n)
{
    if (n <= 0) return;
    for (auto& k : m_kinds)
        if (k.first == kind) {
            k.second += n;
            return;
        }
    m_kinds.emplace_back(kind, n);
}

void VDxfLeftOut::Add(const VDxfLeftOut& other)
{
    for (const auto& k : other.m_kinds) Add(k.first, k.second);
}

int VDxfLeftOut::Count(const CString& kind) const
{
    for (const auto& k : m_kinds)
        if (k.first == kind) return k.second;
    return 0;
}

int VDxfLeftOut::Total() const
{
    int n = 0;
    for (const auto& k : m_kinds) n += k.second;
    return n;
}

CString VDxfLeftOut::Text() const
{
    CString text;
    for (const auto& k : m_kinds) {
        CString one;
        // Testing text itself puts the separator between entries only, not before the first.
        one.Format("%s%s %d", text.IsEmpty() ? "" : "、", k.first.GetString(), k.second);
        text += one;
    }
    return text;
}
