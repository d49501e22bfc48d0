#pragma once
// Compass traverses as the element and report tests type them: known points and sights of an
// azimuth and an elevation angle in degrees and a slope distance.

#include "TravData.h"
#include "VGdbRec.h"
#include "VGdbTbl.h"

#include <cmath>
#include <string>
#include <vector>

namespace travcp {

const double kPi = std::acos(-1.0);

inline TravPtRec Pt(const char* name, double x, double y)
{
    TravPtRec p;
    p.name = name;
    p.x = x;
    p.y = y;
    p.flags = TRAVPT_X | TRAVPT_Y;
    return p;
}

inline TravObsRec* Sight(const char* name, double azimuth, double slope, double elev = 0.0, BYTE flags = TRAVOBS_INPUT)
{
    auto* r = new TravObsRec;
    r->name = name;
    r->hAngle = azimuth;
    r->slope = slope;
    r->elev = elev;
    r->flags = flags;
    return r;
}

inline std::string Text(const CString& s) { return std::string(s.GetString(), static_cast<size_t>(s.GetLength())); }

inline std::vector<unsigned char> Block(VTravData& e)
{
    VCParts rec;
    e.SetVGdbRecCalcData(&rec);
    const BYTE* b = rec.GetUserDataPtr("計算DATA");
    const DWORD n = rec.GetUserDataSize("計算DATA");
    return b ? std::vector<unsigned char>(b, b + n) : std::vector<unsigned char>();
}

} // namespace travcp
