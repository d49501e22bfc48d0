#pragma once
// Characters of a file that code page 932 cannot hold: a visible substitute takes each one's
// place ("〓" in texts, "_" in names, which DXF allows anywhere) rather than a "?" that reads
// as the character itself and that DXF forbids in names. Each value changed so is noted in the
// log of the read in progress, for the one notice the import gives.

#include "CString.h"

#include <string>
#include <unordered_set>
#include <vector>

extern const char kVDxfTextSubstitute[];
extern const char kVDxfNameSubstitute[];

// The decoded value lost characters: it holds more "?" than the bytes it came from.
bool VDxfLostCharacters(const char* p, unsigned len, const CString& decoded);

// The value of a file in the code set (empty: Shift-JIS) as Shift-JIS, decoded one character at a
// time, each that code page 932 cannot hold given as substitute; *changed says whether any was.
CString VDxfDecodeSubstituted(const char* p, unsigned len, const std::string& codeSet, const char* substitute,
                              bool* changed);

// The values one read changed, each once, in the order met.
class VDxfSubstituteLog {
public:
    VDxfSubstituteLog();
    ~VDxfSubstituteLog();
    VDxfSubstituteLog(const VDxfSubstituteLog&) = delete;
    VDxfSubstituteLog& operator=(const VDxfSubstituteLog&) = delete;

    const std::vector<CString>& Changed() const { return m_changed; }

    // Notes a value in the log of this thread's read, if there is one.
    static void Note(const CString& value);

private:
    std::vector<CString> m_changed;
    // The values of m_changed, to find one again without a walk of all: a file of another code
    // page may change every one of its texts.
    std::unordered_set<std::string> m_seen;
    VDxfSubstituteLog* m_previous;
};

// The import's notice of the values changed: each on a line, the first ten and how many more.
CString VDxfSubstitutedNotice(const std::vector<CString>& changed);
