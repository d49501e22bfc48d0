#pragma once
// The name of a user-data entry, held as a number that stands for its text in one table of the
// process: a drawing's records repeat a handful of names (a point number, a height) millions of
// times, and a text each would make every entry three times its size.

#include "CString.h"

#include <cstdint>

class VCUserDataName {
public:
    VCUserDataName() = default;
    VCUserDataName(const CString& text) : m_v(IdOf(text)) {}
    VCUserDataName(const char* text) : m_v(IdOf(CString(text))) {}
    // A copy takes the text only; the word's top bit stays with the entry that holds it.
    VCUserDataName(const VCUserDataName& other) : m_v(other.m_v & kId) {}
    VCUserDataName& operator=(const VCUserDataName& other)
    {
        m_v = (m_v & ~kId) | (other.m_v & kId);
        return *this;
    }
    VCUserDataName& operator=(const CString& text) { return *this = VCUserDataName(text); }
    VCUserDataName& operator=(const char* text) { return *this = VCUserDataName(text); }

    const CString& Text() const { return TextOf(m_v & kId); }
    operator const CString&() const { return Text(); }
    const char* GetString() const { return Text().GetString(); }
    bool IsEmpty() const { return (m_v & kId) == 0; }

    bool operator==(const VCUserDataName& other) const { return (m_v & kId) == (other.m_v & kId); }
    bool operator!=(const VCUserDataName& other) const { return !(*this == other); }
    bool operator==(const CString& text) const { return Text().str() == text.str(); }
    bool operator!=(const CString& text) const { return !(*this == text); }

private:
    friend class VCUserData;
    friend class VGdbUserDataList;
    static constexpr std::uint32_t kId = 0x7FFFFFFF;
    static constexpr std::uint32_t kFlag = 0x80000000;

    // The number of text, entered in the table when it is new; 0 is the empty text.
    static std::uint32_t IdOf(const CString& text);
    static const CString& TextOf(std::uint32_t id);

    // Bits 0 to 30 the text's number; bit 31 is the holding entry's, which keeps its own flag in it.
    std::uint32_t m_v = 0;
};
