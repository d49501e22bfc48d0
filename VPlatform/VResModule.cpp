/*
 * Tracks the current resource handle per thread, so setting it leaves other threads unchanged.
 */
#include "VResModule.h"

namespace {
// Only its address is used, never its value.
const char kProgramModule = 0;
// The user-interface thread's current module.
thread_local HINSTANCE g_resource = &kProgramModule;
} // namespace

HINSTANCE AfxGetInstanceHandle() { return &kProgramModule; }

HINSTANCE AfxGetResourceHandle() { return g_resource; }

void AfxSetResourceHandle(HINSTANCE module) { g_resource = module; }
