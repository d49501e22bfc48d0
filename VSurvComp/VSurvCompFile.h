#pragma once
// Files the calculation framework writes for the user (condition files, CSV and HTML reports):
// written beside the target and put in its place only when the whole content was written, so a
// failed write never leaves a cut-short file or destroys the one that was there.

#include "CString.h"

#include <functional>

class CFile;

// Result 1 when write gave 1 and the file was put in place; 0 otherwise. *opened (when given)
// tells whether the file could be opened at all, so callers can tell the two failures apart.
int VSurvCompWriteKeptFile(const CString& path, const std::function<int(CFile*)>& write, int* opened = nullptr);

// Opens path for reading and runs read on it; 0 when it cannot be opened, else read's result.
int VSurvCompReadFile(const CString& path, const std::function<int(CFile*)>& read);
