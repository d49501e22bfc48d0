#pragma once
// The resource module: the module whose templates, texts and images are looked up. Every library
// names itself by a handle of its own; on this platform resources are compiled into the code that
// uses them, so the module only records whose resources are meant. The program's module is
// current at start.

using HINSTANCE = const void*;

HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE module);
