#pragma once
// A device context that lists the calls made on it, with their arguments, so tests can check what
// drawing code asked of the device. It keeps the context's state (current position, transform,
// modes) exactly as a drawing device would; given an image it also paints on it.

#include "CDC.h"

#include <string>
#include <vector>

struct VDCCall {
    int dc = 0; // 0 for the recording context, n for the n-th memory context made compatible with it
    std::string name;
    std::vector<double> args;
    std::vector<POINT> points;
    CString text;
    bool hasText = false;
    // "MoveTo(10,9)", "Polygon(0,0 5,5 10,0)", "TextOut(0,-10,\"A\")", "mem1.BitBlt(...)". Selections
    // list their description: SelectPen(style,width,colour), SelectBrush(style,colour,hatch),
    // SelectFont(height,width,escapement,weight,italic,charset,"face"), SelectBitmap(width,height).
    std::string ToString() const;
};

struct VDCLog {
    std::vector<VDCCall> calls;
    int memoryContexts = 0;
};

class VRecordDC : public CDC {
public:
    // A screen-like device of the given size; with an image, the calls are painted on it too.
    explicit VRecordDC(QImage* alsoPaint = nullptr);
    VRecordDC(int width, int height, int technology = DT_RASDISPLAY, int dpi = 96);
    ~VRecordDC() override;

    const std::vector<VDCCall>& Calls() const { return m_log->calls; }
    std::vector<std::string> Lines() const;
    // The calls one per line.
    std::string Text() const;
    // How many calls of that name the recording context received (memory contexts not counted).
    int Count(const char* name) const;
    void Clear() { m_log->calls.clear(); }

private:
    std::shared_ptr<VDCLog> m_log;
};
