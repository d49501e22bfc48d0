// The recording back end of CDC: a context given a log lists each call, with its numbers, points
// and text, before it draws.
#include "CDCImpl.h"

#include <utility>

void CDC::Impl::Record(const char* name, std::initializer_list<double> args)
{
    VDCCall c;
    c.dc = dcIndex;
    c.name = name;
    c.args.assign(args.begin(), args.end());
    log->calls.push_back(std::move(c));
}

void CDC::Impl::RecordPoints(const char* name, const POINT* p, int n)
{
    VDCCall c;
    c.dc = dcIndex;
    c.name = name;
    if (p && n > 0) c.points.assign(p, p + n);
    log->calls.push_back(std::move(c));
}

void CDC::Impl::RecordText(const char* name, std::initializer_list<double> args, const char* text, int n)
{
    VDCCall c;
    c.dc = dcIndex;
    c.name = name;
    c.args.assign(args.begin(), args.end());
    c.text = CString(text, n);
    c.hasText = true;
    log->calls.push_back(std::move(c));
}

void CDC::SetLog(std::shared_ptr<VDCLog> log, int dcIndex)
{
    d->log = std::move(log);
    d->dcIndex = dcIndex;
}
