#include "VDxfKept.h"

#include "VGdbRec.h"

#include <cmath>
#include <cstring>

namespace {

const char kGeneration[] = "DXFTEXTGEN";
const char kHatchScale[] = "DXFHATCHSCALE";
const char kPolyWidth[] = "DXFPOLYWIDTH";

} // namespace

void VDxfSetTextGeneration(VGdbRec* rec, int flags)
{
    if (!rec) return;
    const unsigned char b = static_cast<unsigned char>(flags & 6);
    if (b)
        rec->SetUserData(kGeneration, &b, 1);
    else if (rec->IsUserData(kGeneration))
        rec->DelUserData(kGeneration);
}

int VDxfGetTextGeneration(const VGdbRec* rec)
{
    if (!rec || !rec->IsUserData(kGeneration) || rec->GetUserDataSize(kGeneration) != 1) return 0;
    const unsigned char* p = rec->GetUserDataPtr(kGeneration);
    return p ? (*p & 6) : 0;
}

void VDxfSetHatchScale(VGdbRec* rec, const double& factor)
{
    if (!rec) return;
    if (std::isfinite(factor) && factor > 0 && std::fabs(factor - 1.0) > 1e-12)
        rec->SetUserData(kHatchScale, &factor, sizeof factor);
    else if (rec->IsUserData(kHatchScale))
        rec->DelUserData(kHatchScale);
}

double VDxfGetHatchScale(const VGdbRec* rec)
{
    if (!rec || !rec->IsUserData(kHatchScale) || rec->GetUserDataSize(kHatchScale) != sizeof(double)) return 1.0;
    double f = 1.0;
    std::memcpy(&f, rec->GetUserDataPtr(kHatchScale), sizeof f);
    return std::isfinite(f) && f > 0 ? f : 1.0;
}

void VDxfSetPolyWidth(VGdbRec* rec, const double& width)
{
    if (!rec) return;
    if (std::isfinite(width) && width > 0)
        rec->SetUserData(kPolyWidth, &width, sizeof width);
    else if (rec->IsUserData(kPolyWidth))
        rec->DelUserData(kPolyWidth);
}

double VDxfGetPolyWidth(const VGdbRec* rec)
{
    if (!rec || !rec->IsUserData(kPolyWidth) || rec->GetUserDataSize(kPolyWidth) != sizeof(double)) return 0.0;
    double w = 0.0;
    std::memcpy(&w, rec->GetUserDataPtr(kPolyWidth), sizeof w);
    return std::isfinite(w) && w > 0 ? w : 0.0;
}
