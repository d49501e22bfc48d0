#pragma once
// The texts of a DXF file as the drawing holds them: Shift-JIS. Files of AutoCAD 2007 and later
// are UTF-8, older ones are in the code page their header names, and any of them may spell a
// character as \U+XXXX or, for a double-byte character, as \M+NXXXX.

#include <string>

// The iconv name of the code set of a file's texts, read from its header: "UTF-8" from version
// AC1021 on, else the code page of $DWGCODEPAGE. Empty for Shift-JIS and for a header that
// names none.
std::string VDxfFileCodeSet(const char* buf, unsigned len);

// True when a version text names AC1021 or later, whose files hold UTF-8.
bool VDxfIsUtf8Version(const char* version);

// The text of buf (len bytes) as Shift-JIS with the escapes decoded, into out. False, with out
// untouched, when the text needs no change.
bool VDxfDecodeText(const char* buf, unsigned len, const std::string& codeSet, std::string& out);

// One character by its code point as Shift-JIS; "?" when code page 932 cannot hold it, and for
// the line-breaking control characters, which would split a pair.
std::string VDxfCodePointText(unsigned codePoint);

// Decodes the \U+XXXX and \M+NXXXX escapes of a Shift-JIS text; false when it holds none.
bool VDxfDecodeEscapes(const std::string& in, std::string& out);
