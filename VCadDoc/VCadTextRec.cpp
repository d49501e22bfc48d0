/*
 * Holds distinct, non-empty texts packed at the front of a fixed array, newest in slot 0. AddText
 * does all the ordering, and Read rebuilds the list through it, so stored entries obey the same
 * rules.
 */
#include "VCadTextRec.h"

#include "VSysReg.h"

VCadTextRec::VCadTextRec(int maximum) : m_max(maximum > 0 ? maximum : 10), m_texts(static_cast<size_t>(m_max) + 1) {}

VCadTextRec::~VCadTextRec() = default;

void VCadTextRec::Clear()
{
    for (CString& t : m_texts) t.Empty();
    m_num = 0;
}

int VCadTextRec::GetNum() const { return m_num; }

const CString& VCadTextRec::GetText(int index) const
{
    static const CString kEmpty;
    return index >= 0 && index <= m_max ? m_texts[static_cast<size_t>(index)] : kEmpty;
}

int VCadTextRec::AddText(const CString& text)
{
    if (text.IsEmpty()) return 0;
    // Closing the gap of an equal entry first keeps the texts distinct and the count right.
    for (int i = 0; i < m_num; ++i) {
        if (m_texts[static_cast<size_t>(i)] != text) continue;
        for (int k = i; k + 1 < m_num; ++k) m_texts[static_cast<size_t>(k)] = m_texts[static_cast<size_t>(k) + 1];
        --m_num;
        m_texts[static_cast<size_t>(m_num)].Empty();
        break;
    }
    // With a maximum of 3 and A B C held, adding D pushes C into the spare slot, which is then
    // emptied.
    for (int k = m_num; k > 0; --k) m_texts[static_cast<size_t>(k)] = m_texts[static_cast<size_t>(k) - 1];
    m_texts[0] = text;
    if (m_num < m_max) ++m_num;
    m_texts[static_cast<size_t>(m_max)].Empty();
    return 1;
}

void VCadTextRec::Read(const CString& section, const CString& entry)
{
    Clear();
    // Read from the highest number down, so VTRec1 is added last and ends up first.
    for (int n = m_max; n >= 1; --n) {
        CString name;
        name.Format("VTRec%d", n);
        CString v;
        if (VSysGetUserReg(section, entry, name, &v) && !v.IsEmpty()) AddText(v);
    }
}

void VCadTextRec::Write(const CString& section, const CString& entry) const
{
    // Numbers beyond the count are overwritten with empty text, or entries of a longer list would
    // return.
    for (int i = 1; i <= m_max; ++i) {
        CString name;
        name.Format("VTRec%d", i);
        VSysSetUserReg(section, entry, name, i - 1 < m_num ? m_texts[static_cast<size_t>(i) - 1] : CString());
    }
}
