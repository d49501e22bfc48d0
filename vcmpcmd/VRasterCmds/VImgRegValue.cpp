/*
 * Keeps single numbers as raw bytes in the user's settings, each getter returning its fallback
 * when the read fails.
 */
#include "VImgRegValue.h"

#include "VSysReg.h"

#include <cmath>
#include <cstdint>

int VImgGetRegInt(const char* entry, const char* name, int fallback)
{
    std::int32_t v = 0;
    return VSysGetUserReg("VCAD", entry, name, &v, sizeof v) ? static_cast<int>(v) : fallback;
}

double VImgGetRegDouble(const char* entry, const char* name, double fallback)
{
    double v = 0.0;
    return VSysGetUserReg("VCAD", entry, name, &v, sizeof v) && std::isfinite(v) ? v : fallback;
}

void VImgSetRegInt(const char* entry, const char* name, int value)
{
    // Fixed at 32 bits, so the stored size is the one VImgGetRegInt asks for.
    const std::int32_t v = value;
    VSysSetUserReg("VCAD", entry, name, &v, sizeof v);
}

void VImgSetRegDouble(const char* entry, const char* name, double value)
{
    VSysSetUserReg("VCAD", entry, name, &value, sizeof value);
}
