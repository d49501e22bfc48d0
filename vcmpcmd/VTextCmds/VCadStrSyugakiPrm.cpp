/*
 * Keeps the annotation settings in the user's registry section between runs. Read overwrites a
 * member only with a stored value of the right form, and Write stores the same entries. The
 * wording and attr are not stored, so the caller fills them in.
 */
#include "VCadStrSyugakiPrm.h"

#include "VSysReg.h"

#include <cmath>
#include <cstdint>

namespace {

const char* const kSection = "VCAD";
const char* const kEntry = "CmdSyugaki";

// The stored size must match exactly before anything is copied to out; a missing or differently
// sized value leaves the default in force.
bool ReadBlock(const char* name, void* out, DWORD size)
{
    return VSysSizeUserReg(kSection, kEntry, name) == size && VSysGetUserReg(kSection, kEntry, name, out, size);
}

void ReadInt(const char* name, int* v)
{
    // A fixed 32-bit width on reading and writing keeps the size check in ReadBlock valid.
    std::int32_t x = 0;
    if (ReadBlock(name, &x, sizeof x)) *v = x;
}

void WriteInt(const char* name, int v)
{
    const std::int32_t x = v;
    VSysSetUserReg(kSection, kEntry, name, &x, sizeof x);
}

} // namespace

void VCadStrSyugakiPrm::Read()
{
    ReadInt("PosType", &pos);
    ReadInt("IsTorikesi", &strike);
    ReadInt("Layer", &layer);
    ReadInt("TColor", &color);
    // Negative numbers fall back to layer 0 and colour 1.
    if (layer < 0) layer = 0;
    if (color < 0) color = 1;
    // Read into a local first, so that a refused value, such as 1500 or a NaN, leaves dist at its
    // former 0.2.
    double d = 0.0;
    // A distance outside the dialog's range is not one the user could have set.
    if (ReadBlock("Offset", &d, sizeof d) && std::isfinite(d) && d >= -1000.0 && d <= 1000.0) dist = d;
    VSysGetUserReg(kSection, kEntry, "Text0", &front);
    VSysGetUserReg(kSection, kEntry, "Text2", &end);
}

void VCadStrSyugakiPrm::Write() const
{
    WriteInt("PosType", pos);
    WriteInt("IsTorikesi", strike);
    WriteInt("Layer", layer);
    WriteInt("TColor", color);
    VSysSetUserReg(kSection, kEntry, "Offset", &dist, sizeof dist);
    VSysSetUserReg(kSection, kEntry, "Text0", front);
    VSysSetUserReg(kSection, kEntry, "Text2", end);
}
