#pragma once
// The system environment: settings and folders.

#include "VSysPath.h"
#include "VSysReg.h"
