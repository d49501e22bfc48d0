#pragma once
// The file side of point files shared by the blocks and the container: the whole file read into
// memory, its lines, and writing to a path through a file put in place only when complete.

#include "CString.h"

#include <cstddef>
#include <functional>
#include <vector>

class CFile;

// Calls line(p, n) for every line of data: a line ends at CR, LF, NUL or the end, and one
// terminator is skipped after it (so CR LF gives an empty line). Stops when line gives false.
void VVBLForEachLine(const char* data, size_t size, const std::function<bool(const char*, size_t)>& line);

// The file from its current position to its end; 0 when it is empty, cannot be read or is larger
// than any point file (256 MiB).
int VVBLReadAll(CFile* file, std::vector<char>* out);

// Opens path for reading and hands it to read; 0 when it cannot be opened.
int VVBLReadPath(const CString& path, const std::function<int(CFile*)>& read);
// Writes path through write; the old file stays when write fails.
int VVBLWritePath(const CString& path, const std::function<int(CFile*)>& write);
