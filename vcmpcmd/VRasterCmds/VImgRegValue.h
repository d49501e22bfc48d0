#pragma once
// The correction commands' settings: per user, section "VCAD", binary values of their own size.

#include "CString.h"

// The stored value, or fallback when it is missing, of another size or not finite.
int VImgGetRegInt(const char* entry, const char* name, int fallback);
double VImgGetRegDouble(const char* entry, const char* name, double fallback);
void VImgSetRegInt(const char* entry, const char* name, int value);
void VImgSetRegDouble(const char* entry, const char* name, double value);
