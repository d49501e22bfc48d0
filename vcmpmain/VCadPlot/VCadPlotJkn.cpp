#include "VCadPlotJkn.h"

#include "VSysReg.h"

#include <cmath>

namespace {

const char* const kApp = "ALVANECAD";
const char* const kSection = "PRINTLISTPRM";

// A stored block is taken only when it has the member's own size: a shorter one would fill the
// member in part.
bool ReadBlock(const char* name, void* data, DWORD size)
{
    return VSysSizeUserReg(kApp, kSection, name) == size && VSysGetUserReg(kApp, kSection, name, data, size);
}

// A stored number is taken only when it is finite and inside the range its box allows.
void ReadDouble(const char* name, double* field, double lo, double hi)
{
    double v = 0.0;
    if (!ReadBlock(name, &v, sizeof v)) return;
    if (std::isfinite(v) && v >= lo && v <= hi) *field = v;
}

void ReadInt(const char* name, std::int32_t* field, std::int32_t lo, std::int32_t hi)
{
    std::int32_t v = 0;
    if (!ReadBlock(name, &v, sizeof v)) return;
    if (v >= lo && v <= hi) *field = v;
}

void ReadText(const char* name, CString* field)
{
    CString v;
    if (VSysGetUserReg(kApp, kSection, name, &v)) *field = v;
}

} // namespace

VCadPlotListJkn::VCadPlotListJkn() { pageMode = 0; }

void VCadPlotListJknRead(VCadPlotListJkn* j, VCadPlotListPlace* p)
{
    if (p) {
        ReadDouble("Pos0x", &p->Pos0x, -10000.0, 10000.0);
        ReadDouble("Pos0y", &p->Pos0y, -10000.0, 10000.0);
        // A scale the boxes could never hold is the default, not an empty or mirrored report.
        ReadDouble("Sclx", &p->Sclx, 0.01, 1000.0);
        ReadDouble("Scly", &p->Scly, 0.01, 1000.0);
    }
    if (!j) return;
    BYTE flag = 0;
    if (ReadBlock("m_Jkn.Flag", &flag, sizeof flag)) j->Flag = flag;
    ReadInt("m_Jkn.PGPlus", &j->PGPlus, 0, 100000);
    ReadInt("m_Jkn.AllPGPlus", &j->AllPGPlus, 0, 100000);
    ReadInt("m_Jkn.PGPos", &j->PGPos, 0, 3);
    ReadDouble("m_Jkn.PGDx", &j->PGDx, -10000.0, 10000.0);
    ReadDouble("m_Jkn.PGDy", &j->PGDy, -10000.0, 10000.0);
    ReadText("m_Jkn.PGMStr", &j->PGMStr);
    ReadText("m_Jkn.PGNStr", &j->PGNStr);
    ReadText("m_Jkn.PGUStr", &j->PGUStr);
    ReadInt("m_Jkn.DTPos", &j->DTPos, 0, 3);
    ReadDouble("m_Jkn.DTDx", &j->DTDx, -10000.0, 10000.0);
    ReadDouble("m_Jkn.DTDy", &j->DTDy, -10000.0, 10000.0);
    VCElmAttr a;
    if (ReadBlock("m_Jkn.LEAattr", &a, sizeof a)) j->LEAattr = a;
    ReadDouble("m_Jkn.LEStrSize", &j->LEStrSize, 0.01, 10000.0);
    if (ReadBlock("m_Jkn.SEAattr", &a, sizeof a)) j->SEAattr = a;
    ReadDouble("m_Jkn.SEStrSize", &j->SEStrSize, 0.01, 10000.0);
}

void VCadPlotListJknWrite(const VCadPlotListJkn& j, const VCadPlotListPlace& p)
{
    VSysSetUserReg(kApp, kSection, "Pos0x", &p.Pos0x, sizeof p.Pos0x);
    VSysSetUserReg(kApp, kSection, "Pos0y", &p.Pos0y, sizeof p.Pos0y);
    VSysSetUserReg(kApp, kSection, "Sclx", &p.Sclx, sizeof p.Sclx);
    VSysSetUserReg(kApp, kSection, "Scly", &p.Scly, sizeof p.Scly);
    VSysSetUserReg(kApp, kSection, "m_Jkn.Flag", &j.Flag, sizeof j.Flag);
    VSysSetUserReg(kApp, kSection, "m_Jkn.PGPlus", &j.PGPlus, sizeof j.PGPlus);
    VSysSetUserReg(kApp, kSection, "m_Jkn.AllPGPlus", &j.AllPGPlus, sizeof j.AllPGPlus);
    VSysSetUserReg(kApp, kSection, "m_Jkn.PGPos", &j.PGPos, sizeof j.PGPos);
    VSysSetUserReg(kApp, kSection, "m_Jkn.PGDx", &j.PGDx, sizeof j.PGDx);
    VSysSetUserReg(kApp, kSection, "m_Jkn.PGDy", &j.PGDy, sizeof j.PGDy);
    VSysSetUserReg(kApp, kSection, "m_Jkn.PGMStr", j.PGMStr);
    VSysSetUserReg(kApp, kSection, "m_Jkn.PGNStr", j.PGNStr);
    VSysSetUserReg(kApp, kSection, "m_Jkn.PGUStr", j.PGUStr);
    VSysSetUserReg(kApp, kSection, "m_Jkn.DTPos", &j.DTPos, sizeof j.DTPos);
    VSysSetUserReg(kApp, kSection, "m_Jkn.DTDx", &j.DTDx, sizeof j.DTDx);
    VSysSetUserReg(kApp, kSection, "m_Jkn.DTDy", &j.DTDy, sizeof j.DTDy);
    VSysSetUserReg(kApp, kSection, "m_Jkn.LEAattr", &j.LEAattr, sizeof j.LEAattr);
    VSysSetUserReg(kApp, kSection, "m_Jkn.LEStrSize", &j.LEStrSize, sizeof j.LEStrSize);
    VSysSetUserReg(kApp, kSection, "m_Jkn.SEAattr", &j.SEAattr, sizeof j.SEAattr);
    VSysSetUserReg(kApp, kSection, "m_Jkn.SEStrSize", &j.SEStrSize, sizeof j.SEStrSize);
}
