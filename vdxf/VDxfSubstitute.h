#pragma once
// Characters of a file that code page 932 cannot hold: a visible substitute takes each one's
// place ("〓" in texts, "_" in names, which DXF allows anywhere) rather than a "?" that reads
// as the character itself and that DXF forbids in names. Names that would fall into one so stay
// apart by a number. Each value changed is noted once in the log of the read in progress, by its
// bytes and what they became, for the one notice the import gives.

#include "VDxfChangedValues.h"

#include "CString.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct VDxfSpan;

extern const char kVDxfTextSubstitute[];
extern const char kVDxfNameSubstitute[];

// The decoded value lost characters: it holds more "?" than the bytes it came from.
bool VDxfLostCharacters(const char* p, unsigned len, const CString& decoded);

// The value of a file in the code set (empty: Shift-JIS) as Shift-JIS, each character that code
// page 932 cannot hold given as substitute; *changed says whether any was.
CString VDxfDecodeSubstituted(const char* p, unsigned len, const std::string& codeSet, const char* substitute,
                              bool* changed);

// A name's caret codes decoded: "^ " is a caret, and any control character, which no name can
// hold, the name substitute. True when one was substituted.
bool VDxfDecodeNameCarets(CString& name);

// A value of the file's bytes p in the code set as the user is shown what was there: Shift-JIS,
// each character that code page 932 cannot hold as its code point ("<U+00D8>"), each byte that
// decodes as no character of the code set as its value ("<0x98>").
CString VDxfShownValue(const char* p, unsigned len, const std::string& codeSet);

// The values one read changed, each once, in the order met.
class VDxfSubstituteLog {
public:
    VDxfSubstituteLog();
    ~VDxfSubstituteLog();
    VDxfSubstituteLog(const VDxfSubstituteLog&) = delete;
    VDxfSubstituteLog& operator=(const VDxfSubstituteLog&) = delete;

    // The values noted, handed over at the end of the read.
    VDxfChangedValues Take() { return std::move(m_changed); }
    // The text being read, whose names a changed name must stay apart from.
    void SetSource(const char* buf, unsigned len);
    // The file named no code page and is read as UTF-8 (VDxfFileCodeSet).
    void SetReadAsUtf8(bool utf8) { m_changed.SetReadAsUtf8(utf8); }

    // Notes a value of the file's bytes p and the text it became in the log of this thread's
    // read, if there is one, to be shown as "old → new"; undecodable: its bytes held some that
    // the file's code set decodes as no character.
    static void Note(const char* p, unsigned len, const CString& decoded, bool undecodable = false);
    // A text entity's text, before its codes went, that the read changed (VDxfChangedValues::AddText).
    static void NoteText(const std::string& text, bool columns, const VDxfChangedPiece* pieces, size_t n);
    // A name of the file's bytes p whose characters were replaced, made unlike every other name of
    // the file: each name of other bytes, changed or written as it is, keeps its own, and the
    // same bytes give the same name. Outside a read the decoded name itself.
    static CString KeepApart(const char* p, unsigned len, const CString& decoded);
    // The name a changed name of the file's bytes p was given in this thread's read, if it was.
    static bool KeptName(const char* p, unsigned len, CString* name);

private:
    // The log of this thread's read, which has taken the read's code set, or null.
    static VDxfSubstituteLog* Current();
    // Counts a value newly noted whose bytes at p did not decode, by the line they stand on.
    void CountUndecodable(const char* p);
    void TakeNamesOfSource();
    void TakePlainName(const VDxfSpan& value, std::unordered_set<std::string>& seen);

    VDxfChangedValues m_changed;
    VDxfSubstituteLog* m_previous;
    const char* m_buf = nullptr;
    unsigned m_len = 0;
    bool m_namesTaken = false;
    bool m_codeSetTaken = false;
    // Names the file holds unchanged, and those given to changed names by their bytes.
    std::unordered_set<std::string> m_plain, m_given;
    std::unordered_map<std::string, CString> m_names;
};

// The values a text entity's read changed in its text, held rather than noted: once its codes are
// gone the entity notes the whole text once (VDxfStripFormatCodes), so that the notice quotes what
// the drawing shows. Each is held as the span of the read's buffer it came from.
class VDxfTextChanges {
public:
    // text: the entity's text as the read builds it; appends: each value joins its end (MTEXT's
    // pieces) rather than replacing it.
    VDxfTextChanges(const CString& text, bool appends);
    ~VDxfTextChanges();
    VDxfTextChanges(const VDxfTextChanges&) = delete;
    VDxfTextChanges& operator=(const VDxfTextChanges&) = delete;

    // Whether the value the read takes next is a piece of the text. A text that each value replaces
    // holds none of the values before it.
    void Expect(bool text)
    {
        m_expect = text;
        if (text && !m_appends && m_count > 0) Drop();
    }

    // The values held, in the order read: valid until the next is held.
    const VDxfChangedPiece* Pieces() const;
    size_t PieceCount() const { return m_count; }

    // Holds the changed value of the file's bytes p when this thread reads a text that expects
    // it; false otherwise, when it is noted as any other value.
    static bool Hold(const char* p, unsigned len, const CString& decoded, bool undecodable = false);

private:
    void Drop();

    const CString& m_text;
    const bool m_appends;
    bool m_expect = false;
    VDxfTextChanges* m_previous;
    // This text's pieces in the thread's store, which every text read reuses: a text of its own
    // cost an allocation for each changed text of the file.
    size_t m_first = 0;
    size_t m_count = 0;
};

// The import's notice of the values changed: each on a line, the first ten and how many more;
// before them, that the file was read as UTF-8 and how many values held bytes that did not decode.
CString VDxfSubstitutedNotice(const VDxfChangedValues& changed);
