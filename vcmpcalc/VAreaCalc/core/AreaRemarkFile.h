#pragma once
// The remark files of the coordinate-method areas: every line names a calculation by its first
// field and gives its remark lines in the fields after it. Fields are parted by commas, blanks,
// tabs and line ends, runs of them counting as one; a line is read whole however long it is.

#include "CString.h"

#include <cstddef>
#include <vector>

struct VAreaRemarkLine {
    CString name;
    // The further fields joined by CR LF; empty for a line with the name alone.
    CString remark;
};

// The lines of the file's bytes that have a field, in file order.
std::vector<VAreaRemarkLine> VAreaRemarkLines(const char* data, size_t size);
