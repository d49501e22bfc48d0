/*
 * Keeps the parameter block and single integers as binary values in the per-user settings. Both
 * readers compare the stored size with the size they expect before they fetch anything, and both
 * return 0 without a usable value. A caller can therefore fill its variable with defaults first
 * and read on top of them.
 */
#include "VDimMeasPrm.h"

#include "VSysReg.h"

#include <cstdint>

VCadStrMeasPrm VDimMeasPrmDefault()
{
    VCadStrMeasPrm p;
    p.kind = 0;
    p.shortTest = 2;
    p.shortLen = 5.0;
    p.bits = 0x27;
    p.shortBits = 0x3C;
    p.gap1 = 5.0;
    p.len1 = 20.0;
    p.over1 = 5.0;
    p.gap2 = 5.0;
    p.len2 = 20.0;
    p.over2 = 5.0;
    p.outStart = 5.0;
    p.outEnd = 5.0;
    p.flags = VCADSTRMEAS_F_SQUARE;
    return p;
}

int VDimReadMeasPrm(const CString& section, const CString& value, VCadStrMeasPrm* prm)
{
    if (!prm || VSysSizeUserReg(VDimRegApp(), section, value) != sizeof(VCadStrMeasPrm)) return 0;
    // The bytes land in a local buffer first, so a failed read cannot leave prm half filled.
    BYTE raw[sizeof(VCadStrMeasPrm)] = {};
    if (!VSysGetUserReg(VDimRegApp(), section, value, raw, sizeof raw)) return 0;
    return VCadStrMeasPrmFromBytes(raw, sizeof raw, prm);
}

int VDimWriteMeasPrm(const CString& section, const CString& value, const VCadStrMeasPrm& prm)
{
    return VSysSetUserReg(VDimRegApp(), section, value, &prm, sizeof prm);
}

int VDimReadInt(const CString& section, const CString& value, int* v)
{
    // The fixed-width type keeps the stored size at four bytes whatever the width of int.
    std::int32_t stored = 0;
    if (!v || VSysSizeUserReg(VDimRegApp(), section, value) != sizeof stored) return 0;
    if (!VSysGetUserReg(VDimRegApp(), section, value, &stored, sizeof stored)) return 0;
    *v = stored;
    return 1;
}

int VDimWriteInt(const CString& section, const CString& value, int v)
{
    const std::int32_t stored = v;
    return VSysSetUserReg(VDimRegApp(), section, value, &stored, sizeof stored);
}
