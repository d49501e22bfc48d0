#pragma once
// Names of layers, line types, styles and blocks as DXF allows them: the characters DXF forbids
// in a name (< > / \ " : ; ? * = ` and control characters) become "_"; double-byte characters are
// kept whole, whatever their second byte.

#include "CString.h"

CString VDxfValidName(const CString& name);
