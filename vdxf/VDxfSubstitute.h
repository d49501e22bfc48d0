#pragma once
// Characters of a file that code page 932 cannot hold: a visible substitute takes each one's
// place ("〓" in texts, "_" in names, which DXF allows anywhere) rather than a "?" that reads
// as the character itself and that DXF forbids in names. Each value changed so is noted in the
// log of the read in progress, for the one notice the import gives.

#include "VDxfChangedValues.h"

#include "CString.h"

#include <string>

extern const char kVDxfTextSubstitute[];
extern const char kVDxfNameSubstitute[];

// The decoded value lost characters: it holds more "?" than the bytes it came from.
bool VDxfLostCharacters(const char* p, unsigned len, const CString& decoded);

// The value of a file in the code set (empty: Shift-JIS) as Shift-JIS, decoded one character at a
// time, each that code page 932 cannot hold given as substitute; *changed says whether any was.
CString VDxfDecodeSubstituted(const char* p, unsigned len, const std::string& codeSet, const char* substitute,
                              bool* changed);

// A name's caret codes decoded: "^ " is a caret, and any control character, which no name can
// hold, the name substitute. True when one was substituted.
bool VDxfDecodeNameCarets(CString& name);

// The values one read changed, each once, in the order met.
class VDxfSubstituteLog {
public:
    VDxfSubstituteLog();
    ~VDxfSubstituteLog();
    VDxfSubstituteLog(const VDxfSubstituteLog&) = delete;
    VDxfSubstituteLog& operator=(const VDxfSubstituteLog&) = delete;

    // The values noted, handed over at the end of the read.
    VDxfChangedValues Take() { return std::move(m_changed); }

    // Notes a value in the log of this thread's read, if there is one.
    static void Note(const char* p, size_t len);

private:
    VDxfChangedValues m_changed;
    VDxfSubstituteLog* m_previous;
};

// The import's notice of the values changed: each on a line, the first ten and how many more.
CString VDxfSubstitutedNotice(const VDxfChangedValues& changed);
