#pragma once
// What a long read reports to: two message lines and two bars (0 the upper pair, for the data
// file; 1 the lower pair, for the point file being read) and the user's stop. The window behind
// it lives in the user interface; readers only see this.

#include "CString.h"

class V3DProgress {
public:
    virtual ~V3DProgress() = default;
    virtual void SetMessageText(int line, const CString& text) = 0;
    virtual void SetProcessMax(int bar, int max) = 0;
    virtual void SetProcessPos(int bar, int pos) = 0;
    // Non-zero once the user confirmed the stop.
    virtual int IsStopped() const = 0;
};
