#pragma once
// A most-recent-first history of typed texts, kept in the registry as "VTRec1" .. "VTRec<max>".

#include "CString.h"

#include <vector>

class VCadTextRec {
public:
    // A maximum of 0 (or below) holds 10 texts.
    explicit VCadTextRec(int maximum = 20);
    VCadTextRec(const VCadTextRec&) = delete;
    VCadTextRec& operator=(const VCadTextRec&) = delete;
    virtual ~VCadTextRec();

    void Clear();
    int GetNum() const;
    // 0 is the most recent; callers stay within the count.
    const CString& GetText(int index) const;
    // Puts the text first, removing an equal entry; a full list drops its oldest. 0 for empty text.
    int AddText(const CString& text);
    void Read(const CString& section, const CString& entry);
    void Write(const CString& section, const CString& entry) const;

private:
    int m_max;
    int m_num = 0;
    // maximum + 1 slots: the extra one takes the text pushed out.
    std::vector<CString> m_texts;
};
