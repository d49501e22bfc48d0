#include "VSurvCompHooks.h"

void VSurvCompInstallHooks() {}
