#pragma once
// The values a read changed, each once, in the order met. A file of another code page may change
// every one of its texts, and name one layer in each of its entities, so they are kept as one run
// of bytes and found again by a hash of their bytes, not as a string and a set node each. A value
// read from the file is kept as its bytes: the form the notice shows is built only for the few it
// shows.

#include "CString.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A value of a text entity the read changed: where it went in the entity's text (before the
// codes are taken out) and its length there, and the file's bytes it came from, lent by the read.
struct VDxfChangedPiece {
    size_t at;
    size_t nowLen;
    const char* bytes;
    unsigned len;
    // Its bytes held some that the file's code set decodes as no character.
    bool undecodable;
};

class VDxfChangedValues {
public:
    size_t size() const { return m_ends.size(); }
    bool empty() const { return m_ends.empty(); }
    // The value as the notice shows it: "as it was → as it became"; empty for a text whose change
    // does not show (a character lost inside a code that the drawing does not show).
    CString operator[](size_t i) const;

    // Adds a value already in the form shown, unless it is there already; true when it was added.
    bool Add(const char* p, size_t len);
    bool Add(const CString& value) { return Add(value.GetString(), static_cast<size_t>(value.GetLength())); }
    // Adds a value of the file's bytes p, which became now, unless the same bytes became the same
    // already; true when it was added.
    bool AddRead(const char* p, size_t len, const CString& now);
    // Adds a text entity's text, as the read made it before its codes went, with the values in it
    // that the read changed; columns: an MTEXT's. Only the bytes are kept: the two sides the notice
    // quotes are made for the lines it shows. True when it was not there yet.
    bool AddText(const std::string& text, bool columns, const VDxfChangedPiece* pieces, size_t n);
    // The code set of the file the values were read from (iconv's name; empty: Shift-JIS).
    void SetCodeSet(const std::string& codeSet) { m_codeSet = codeSet; }
    const std::string& CodeSet() const { return m_codeSet; }

    // A value added held bytes that the code set decodes as no character; line: where in the file.
    void CountUndecodable(unsigned line)
    {
        if (m_undecodable++ == 0) m_firstUndecodable = line;
    }
    // How many of the values held such bytes, and the line of the file of the first.
    size_t Undecodable() const { return m_undecodable; }
    unsigned FirstUndecodableLine() const { return m_firstUndecodable; }
    // The file named no code page and was read as the UTF-8 that its bytes are.
    void SetReadAsUtf8(bool utf8) { m_readAsUtf8 = utf8; }
    bool ReadAsUtf8() const { return m_readAsUtf8; }
    // Whether the import has any of this to tell.
    bool AnyToTell() const { return !empty() || m_readAsUtf8; }

private:
    // Keeps the entry built at the end of m_bytes from begin on, unless it is there already.
    bool AddEntry(size_t begin);
    bool Same(size_t i, const char* p, size_t len) const;
    void Grow();
    CString TextLine(const std::string& entry) const;

    std::string m_bytes;
    // Where each entry ends in m_bytes. An entry is a mark of its kind, then the form shown, or
    // the file's bytes, a line end (which no value holds) and what they became, or a text entity's
    // text and its changed pieces, each length in four bytes.
    std::vector<size_t> m_ends;
    // Open addressing over the entries: a slot holds the low 32 bits of an entry's hash above one
    // more than its index, 0 when free.
    std::vector<std::uint64_t> m_slots;
    std::string m_codeSet;
    size_t m_undecodable = 0;
    unsigned m_firstUndecodable = 0;
    bool m_readAsUtf8 = false;
};
