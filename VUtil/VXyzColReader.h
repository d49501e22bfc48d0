#pragma once
// Coloured point clouds as text, one point a line: X, Y and Z, then up to four small integers (a
// value, red, green, blue) kept as their low bytes, split by commas, blanks or tabs in any mix.
// A line ends at LF, CR LF or a lone CR; a line of fewer than three fields is no point. The image
// commands and the 3D viewer both read them here.

#include "CString.h"
#include "VTypes.h"

#include <cstddef>

struct VXyzColPoint {
    float x = 0, y = 0, z = 0;
    BYTE val = 0, r = 0, g = 0, b = 0;
};

// What a read tells the progress window it runs under, and how it learns of a stop.
class VXyzColProgress {
public:
    virtual ~VXyzColProgress() = default;
    virtual void SetMessageText(const CString& text) = 0;
    virtual void SetProcessMax(int max) = 0;
    virtual void SetProcessPos(int pos) = 0;
    virtual bool StopRequested() const = 0;
};

// Where the points go: room for the most a read can give first (false when there is none), then
// each point kept.
class VXyzColSink {
public:
    virtual ~VXyzColSink() = default;
    virtual bool Reserve(std::size_t points) = 0;
    virtual void Add(const VXyzColPoint& p) = 0;
};

struct VXyzColOptions {
    // Bit 0 drops points at or above maxH, bit 1 those at or below minH.
    BYTE heightFilter = 0;
    float minH = -1000.0f;
    float maxH = 1000.0f;
    // The points to read, as a file that lists its clouds gives it; 0 counts the file.
    long long count = 0;
};

// 1 when the file was read, also when no point passed the filter or the user stopped (what was
// read stays). 0 when it cannot be opened, holds no line with a value, its preset count is more
// than its size can hold (or negative), or the room for its points cannot be had: *error then
// says why for the last two.
int VXyzColRead(const CString& path, VXyzColSink& sink, const VXyzColOptions& options = {},
                VXyzColProgress* progress = nullptr, CString* error = nullptr);

// The point of one line (no line end in it), as the read takes it; false when the line gives none.
bool VXyzColParseLine(const char* b, const char* e, VXyzColPoint* out);
