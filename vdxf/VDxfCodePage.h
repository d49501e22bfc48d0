#pragma once
// The texts of a DXF file as the drawing holds them: Shift-JIS. Files of AutoCAD 2007 and later
// are UTF-8, older ones are in the code page their header names, and any of them may spell a
// character as \U+XXXX or, for a double-byte character, as \M+NXXXX.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class CString;
class VTextConverter;

// The iconv name of the code set of a file's texts, read from its header: "UTF-8" from version
// AC1021 on, else the code page of $DWGCODEPAGE. Empty for Shift-JIS and for a header that
// names none, unless the file's bytes are UTF-8 and not Shift-JIS: then "UTF-8", and *guessedUtf8
// (when given) is set.
std::string VDxfFileCodeSet(const char* buf, unsigned len, bool* guessedUtf8 = nullptr);

// One character's bytes in a code set: the length of a character, or of bytes that decode as none,
// which a reader gives as one substitute.
struct VDxfCharStep {
    unsigned len;
    bool decodes;
};
// The character of code page 932 at p (p < end), as the converter knows its pairs. A lead byte
// that makes no character with the byte after it stands alone, as peers read it, so a trail
// such as a digit or a backslash keeps its own meaning.
VDxfCharStep VDxfCp932Step(const unsigned char* p, const unsigned char* end);
// The character of UTF-8 at p (p < end), its code point in *cp; of a malformed one, the longest
// start of a well-formed one, at least a byte.
VDxfCharStep VDxfUtf8Step(const unsigned char* p, const unsigned char* end, unsigned* cp);
// Whether every byte of the text decodes in the code set (empty: Shift-JIS; "UTF-8"; an iconv name).
bool VDxfDecodesIn(const char* p, size_t len, const std::string& codeSet);

// True when a version text names AC1021 or later, whose files hold UTF-8.
bool VDxfIsUtf8Version(const char* version);

// One character by its code point as Shift-JIS; "?" when code page 932 cannot hold it, and for
// the line-breaking control characters, which would split a pair.
std::string VDxfCodePointText(unsigned codePoint);

// Decodes the \U+XXXX and \M+NXXXX escapes of a Shift-JIS text; false when it holds none.
bool VDxfDecodeEscapes(const std::string& in, std::string& out);
// The one escape that starts at p, appended to out: the bytes it took, or 0 when none starts there.
size_t VDxfDecodeEscapeAt(const char* p, const char* end, std::string& out);

// DXF writes a control character as a caret and the character 64 above it ("^J" a line feed,
// "^I" a tab, "^@" a NUL) and a caret itself as "^ ". The character the two bytes at p stand for,
// or -1 when they are no such code (a caret before a digit or a double-byte character is itself).
inline int VDxfCaretCode(const char* p, const char* end)
{
    if (end - p < 2 || p[0] != '^') return -1;
    const unsigned char c = static_cast<unsigned char>(p[1]);
    if (c == ' ') return '^';
    return c >= 0x40 && c < 0x80 ? c - 0x40 : -1;
}

// The text values of one file as Shift-JIS, decoded one value at a time as the reader keeps them:
// the same text the file as a whole would give, without a copy of the file.
class VDxfTextDecoder {
public:
    explicit VDxfTextDecoder(std::string codeSet);
    ~VDxfTextDecoder();
    VDxfTextDecoder(const VDxfTextDecoder&) = delete;
    VDxfTextDecoder& operator=(const VDxfTextDecoder&) = delete;

    CString Decode(const char* p, unsigned len) const;
    // The same in one pass, each character that code page 932 cannot hold, and each run of bytes
    // that decodes as none in the file's code set, given as substitute; *changed says whether any
    // was, *undecodable (when given) whether any was bytes that decode as none. False, with text
    // untouched, for the code sets of two bytes a character other than Shift-JIS: those decode with
    // Decode and VDxfDecodeSubstituted.
    bool DecodeSubstituting(const char* p, unsigned len, const char* substitute, CString& text, bool* changed,
                            bool* undecodable = nullptr) const;
    const std::string& CodeSet() const { return m_codeSet; }
    // True when a decoded "_", and the "U+005" of an escape that spells one, come only from those
    // same bytes of the file: a name can then take "_" only from a line that holds one.
    bool LowLineFromItself() const { return m_lowLineFromItself; }

private:
    // Appends the Shift-JIS of a well-formed UTF-8 character of the basic plane; false, with nothing
    // appended, when code page 932 cannot hold it.
    bool AppendCodePoint(std::string& out, unsigned cp, const char* seq, unsigned seqLen) const;
    void DecodeCp932(const char* p, unsigned len, const char* substitute, CString& text, bool* lost,
                     bool* undecodable) const;
    void DecodeUtf8(const char* p, unsigned len, const char* substitute, CString& text, bool* lost,
                    bool* undecodable) const;
    // Escapes decoded, the text in the works (or the file's bytes) given as the value.
    void Finish(const char* s, size_t n, bool slash, const char* substitute, CString& text, bool* lost) const;

    std::string m_codeSet;
    bool m_utf8;
    bool m_lowLineFromItself = true;
    // Shift-JIS of each code point met so far: known flag, length, bytes.
    mutable std::unique_ptr<std::uint32_t[]> m_cache;
    // The file's code set to Shift-JIS, for files of neither Shift-JIS nor UTF-8.
    std::unique_ptr<VTextConverter> m_converter;
    // For a code set of one byte a character: the Shift-JIS of each byte (length and bytes), or
    // kLost, with kUndecodable for a byte that is no character of the code set; null for the others.
    std::unique_ptr<std::uint32_t[]> m_bytes;
    // The texts of DecodeSubstituting in the making.
    mutable std::string m_work;
    mutable std::string m_escaped;
};

// The decoder of the read in progress on this thread, or null. Records read their values from the
// buffer by themselves, so the read that knows the file's code set lends it to them for its span.
const VDxfTextDecoder* VDxfCurrentDecoder();

class VDxfDecodeScope {
public:
    explicit VDxfDecodeScope(const VDxfTextDecoder* decoder);
    ~VDxfDecodeScope();
    VDxfDecodeScope(const VDxfDecodeScope&) = delete;
    VDxfDecodeScope& operator=(const VDxfDecodeScope&) = delete;

private:
    const VDxfTextDecoder* m_previous;
};
