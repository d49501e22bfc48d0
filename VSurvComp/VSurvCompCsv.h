#pragma once
// The one CSV field rule of the reports: a field that holds the separator, a double quote or a
// line end is written in double quotes with its quotes doubled; any other field as it is.

#include "CString.h"

CString VCsvField(const CString& text);
