#pragma once
// Tries a step that a library of the platform may not survive on damaged input (Qt's reader of
// a main window's saved state crashes on some damaged layouts) in a copy of the process first:
// the step runs in a forked child, whose crash, hang or refusal leaves this process untouched.

#include <functional>

// 1 when probe returned true in the child within timeoutMs; 0 when it returned false, crashed,
// ran longer (the child is then ended) or no child could be made.
int VProbeInChild(const std::function<bool()>& probe, int timeoutMs = 3000);
