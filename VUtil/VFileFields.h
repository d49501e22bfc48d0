#pragma once
// The two walkers of a stored form stated once: a record's fields are listed in one function
// template that takes either walker, so that writing and reading go through the same list and
// can never disagree. Each walker stops with 0 at the first field that fails.

#include "CString.h"
#include "VFileIO.h"
#include "VTypes.h"

#include <cstdint>

struct VFileFieldWriter {
    CFile* f;
    int Int(const std::int32_t& v) { return VFileWrite(f, &v, 4); }
    int Str(const CString& v) { return VFileWriteCString(f, v); }
    int Dbl(const double& v) { return VFileWrite(f, &v, 8); }
    int Byte(const BYTE& v) { return VFileWrite(f, &v, 1); }
};

struct VFileFieldReader {
    CFile* f;
    int Int(std::int32_t& v) { return VFileRead(f, &v, 4); }
    int Str(CString& v) { return VFileReadCString(f, &v); }
    int Dbl(double& v) { return VFileRead(f, &v, 8); }
    int Byte(BYTE& v) { return VFileRead(f, &v, 1); }
};
