#pragma once
// What the conversions tell the progress window, and how they learn that the user stopped them.
// The commands hand in their window; the tests and the benchmark run without one.

#include "CString.h"

class VDxfConvProgress {
public:
    virtual ~VDxfConvProgress() = default;
    virtual void SetMessageText(const CString& text) = 0;
    virtual void SetProcessMax(int max) = 0;
    virtual void SetProcessPos(int pos) = 0;
    virtual int IsStopped() const = 0;
};
