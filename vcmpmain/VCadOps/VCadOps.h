#pragma once
// The command framework library's own module: the handle under which its dialog templates are
// kept, made current while it creates its windows.

#include "VResModule.h"

HINSTANCE VCadOpsGetInstance();

// Dialog templates of the library.
constexpr unsigned VCADOPS_IDD_ZAHYOSELBUFF = 4102;
constexpr unsigned VCADOPS_IDD_RBTN = 16001;
