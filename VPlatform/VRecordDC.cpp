/*
 * Keeps a log of device calls and renders it as text that tests can compare. Both constructors
 * create the log and hand it to the base class as context 0. The readers then walk that same log
 * in call order, so what they return covers the calls since the last Clear.
 */
#include "VRecordDC.h"

#include <QImage>
#include <cmath>
#include <cstdio>

namespace {

// Whole values below 1e15 print in full, so 10.0 gives 10; others keep six significant digits, so
// 0.12345678 gives 0.123457.
void AppendNumber(std::string& out, double v)
{
    char buf[32];
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
        std::snprintf(buf, sizeof buf, "%.0f", v);
    else
        std::snprintf(buf, sizeof buf, "%.6g", v);
    out += buf;
}

} // namespace

// The flag first spans all three parts, so a separator appears only after something written: args
// 1 and 2 with point (3,4) give "1,2 3,4". Quotes inside the text are not escaped.
std::string VDCCall::ToString() const
{
    std::string out;
    if (dc > 0) out += "mem" + std::to_string(dc) + ".";
    out += name;
    out += '(';
    bool first = true;
    for (double a : args) {
        if (!first) out += ',';
        AppendNumber(out, a);
        first = false;
    }
    for (const POINT& p : points) {
        if (!first) out += ' ';
        AppendNumber(out, p.x);
        out += ',';
        AppendNumber(out, p.y);
        first = false;
    }
    if (hasText) {
        if (!first) out += ',';
        out += '"';
        out += text.str();
        out += '"';
    }
    out += ')';
    return out;
}

VRecordDC::VRecordDC(QImage* alsoPaint) : m_log(std::make_shared<VDCLog>())
{
    if (alsoPaint) AttachDevice(alsoPaint);
    SetLog(m_log, 0);
}

// No image is attached here; size and resolution come from the caps alone.
VRecordDC::VRecordDC(int width, int height, int technology, int dpi) : m_log(std::make_shared<VDCLog>())
{
    Caps caps;
    caps.width = width;
    caps.height = height;
    caps.dpiX = dpi;
    caps.dpiY = dpi;
    caps.technology = technology;
    caps.physWidth = width;
    caps.physHeight = height;
    SetCaps(caps);
    SetLog(m_log, 0);
}

VRecordDC::~VRecordDC() { DetachDevice(); }

std::vector<std::string> VRecordDC::Lines() const
{
    std::vector<std::string> lines;
    lines.reserve(m_log->calls.size());
    for (const VDCCall& c : m_log->calls) lines.push_back(c.ToString());
    return lines;
}

std::string VRecordDC::Text() const
{
    std::string out;
    for (const VDCCall& c : m_log->calls) {
        out += c.ToString();
        out += '\n';
    }
    return out;
}

int VRecordDC::Count(const char* name) const
{
    int n = 0;
    for (const VDCCall& c : m_log->calls)
        if (c.dc == 0 && c.name == name) ++n;
    return n;
}
