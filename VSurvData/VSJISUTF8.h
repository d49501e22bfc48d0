#pragma once
// Block names of point files are UTF-8 on disk and Shift-JIS inside the system; these two carry
// them across. A character that code page 932 cannot hold becomes "?", one for each character.

#include "CString.h"

// 1 with the converted text in *out; 0 with *out unchanged when the conversion fails.
int VUTF8ToShiftJIS(const CString& utf8, CString* out);
int VShiftJISToUTF8(const CString& sjis, CString* out);
