#pragma once
// The dialog library's own module: the handle under which its templates and pictures are kept.

#include "VResModule.h"

HINSTANCE VCadUiGetInstance();
