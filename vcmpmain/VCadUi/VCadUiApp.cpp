#include "VCadUiApp.h"

namespace {
const char kModule = 0;
} // namespace

HINSTANCE VCadUiGetInstance() { return &kModule; }
