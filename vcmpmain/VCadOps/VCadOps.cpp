#include "VCadOps.h"

namespace {
const char kModule = 0;
} // namespace

HINSTANCE VCadOpsGetInstance() { return &kModule; }
