#include "SDanCond.h"

#include "VGeom.h"
#include "VSysReg.h"

#include <cmath>

namespace {

const char* const kSection = "AlvaneCAD";
const char* const kEntry = "CmdSDan";

// In the stored order; the byte fields are one byte, the others eight.
template <class F> void EachCond(SDanData* d, F f)
{
    f("DMode", &d->DMode, 1);
    f("HMode", &d->HMode, 1);
    f("DL", &d->DL, 8);
    f("DLDist", &d->DLDist, 8);
    f("DLOff", &d->DLOff, 8);
    f("TOff", &d->TOff, 8);
    f("CenDist", &d->CenDist, 8);
    f("HFlag1", &d->HFlag1, 1);
    f("HFlag2", &d->HFlag2, 1);
    f("CenOff", &d->CenOff, 8);
    f("PosMode", &d->PosMode, 1);
    f("XScaleA", &d->XScaleA, 8);
    f("YScaleA", &d->YScaleA, 8);
}

} // namespace

// A stored value no run could have written (a mode beyond its two, a length or factor the boxes
// refuse, a number that is not one) is dropped for the element's default.
void VSDanLoadConds(SDanData* d)
{
    SDanData read;
    EachCond(&read,
             [](const char* name, void* field, DWORD size) { VSysGetUserReg(kSection, kEntry, name, field, size); });
    const SDanData defaults;
    auto mode = [](BYTE v, BYTE dflt) { return v <= 1 ? v : dflt; };
    auto any = [](const double& v, const double& dflt) { return std::isfinite(v) ? v : dflt; };
    auto positive = [](const double& v, const double& dflt) { return std::isfinite(v) && v > 0.0 ? v : dflt; };
    d->DMode = mode(read.DMode, defaults.DMode);
    d->HMode = mode(read.HMode, defaults.HMode);
    d->PosMode = mode(read.PosMode, defaults.PosMode);
    d->DL = any(read.DL, defaults.DL);
    d->DLOff = any(read.DLOff, defaults.DLOff);
    d->TOff = any(read.TOff, defaults.TOff);
    d->CenOff = any(read.CenOff, defaults.CenOff);
    d->DLDist = positive(read.DLDist, defaults.DLDist);
    d->CenDist = positive(read.CenDist, defaults.CenDist);
    d->XScaleA = positive(read.XScaleA, defaults.XScaleA);
    d->YScaleA = positive(read.YScaleA, defaults.YScaleA);
    d->HFlag1 = read.HFlag1;
    d->HFlag2 = read.HFlag2;
}

void VSDanSaveConds(const SDanData& d)
{
    EachCond(const_cast<SDanData*>(&d),
             [](const char* name, void* field, DWORD size) { VSysSetUserReg(kSection, kEntry, name, field, size); });
}

int VSDanFactorFromScale(const double& paperScale, const double& n, double* factor)
{
    if (!(n > 0.0) || !(paperScale > 0.0)) return 0;
    const double f = 1000.0 / paperScale / n;
    if (!std::isfinite(f) || !(f > 0.0)) return 0;
    *factor = f;
    return 1;
}

double VSDanScaleFromFactor(const double& paperScale, const double& factor)
{
    if (!(paperScale > 0.0) || !(factor > 0.0)) return 0.0;
    return 1000.0 / paperScale / factor;
}

int VSDanCenterHeight(const SDanData& d, double* gh)
{
    const SDanRec* l = d.RecL(0);
    const SDanRec* r = d.RecR(0);
    auto entered = [](const SDanRec* x) { return x && (x->Flag & SDANREC_DATA) != 0; };
    if (!entered(l) || !entered(r)) return 0;
    auto elev = [&d](const SDanRec* x) { return d.HMode == 1 ? d.BaseH + x->Height : x->Height; };
    const double lx = d.PosX + elev(l) - d.GH, ly = d.PosY - l->Dist;
    const double rx = d.PosX + elev(r) - d.GH, ry = d.PosY + r->Dist;
    double x = 0.0, y = 0.0;
    if (!VGetCrossSS(lx, ly, rx, ry, d.PosX, d.PosY, d.PosX + 10.0, d.PosY, &x, &y)) return 0;
    const double v = d.GH + (x - d.PosX);
    if (!std::isfinite(v)) return 0;
    *gh = v;
    return 1;
}
