#pragma once
// The dimension commands' parameter block: its defaults and its per-user image. Each command keeps
// the whole 96 bytes, padding included, as one binary value of its own section; a value of another
// size or kind, or one holding a length that is not a number, gives the defaults.

#include "CString.h"
#include "VCadStrMeas.h"

// The per-user application of the dimension commands' settings.
inline const char* VDimRegApp() { return "VCAD"; }

// Automatic scissors by text width, threshold 5 mm, normal form with both extension lines, the
// dimension line and the text, scissors form with the dimension line, both whiskers and the text,
// every length 5 mm but the fixed extension lines of 20 mm, fixed direction on.
VCadStrMeasPrm VDimMeasPrmDefault();

// The block of section/value on top of prm (left as it is when nothing usable is stored); 1 read.
int VDimReadMeasPrm(const CString& section, const CString& value, VCadStrMeasPrm* prm);
int VDimWriteMeasPrm(const CString& section, const CString& value, const VCadStrMeasPrm& prm);

// A 4-byte integer beside the block; a missing or odd-sized value leaves *v.
int VDimReadInt(const CString& section, const CString& value, int* v);
int VDimWriteInt(const CString& section, const CString& value, int v);
