#pragma once
// The fields of the traverses' rows (VCalcField.h) as their tables state them: a known point's
// and an observation's, each with its title, kind, member and stored position, and the row flags
// typing marks and a cell shows with.

#include "TravRec.h"
#include "VCalcField.h"

using VTravObsField = VCalcField<TravObsRec>;
using VTravKnownField = VCalcField<TravPtRec>;
using VTravObsFields = VCalcFields<TravObsRec>;
using VTravKnownFields = VCalcFields<TravPtRec>;

namespace VTravField {

constexpr VTravObsField Label() { return VTravObsField::Label(); }
constexpr VTravObsField PtNo() { return VTravObsField::PtNo(&TravObsRec::ptNo, 0); }
constexpr VTravObsField Name(const char* title = "測点名")
{
    return VTravObsField::Name(title, &TravObsRec::name, 1).Input(0);
}
// The open traverses name a row under 開放点 (a station) or 放射点 (a side shot); the name is stored
// once.
constexpr VTravObsField Station() { return Name("開放点").ShownIf(0, TRAVOBS_SIDE); }
constexpr VTravObsField Side() { return Name("放射点").ShownIf(TRAVOBS_SIDE).Unstored(); }
// A typed observation marks the row observed and its results no longer computed.
constexpr VTravObsField In(const char* title, VCalcFieldKind kind, double TravObsRec::*m, int at, int width = 100)
{
    return VTravObsField::Value(title, kind, m, at, width).Input(TRAVOBS_INPUT, TRAVOBS_CALC);
}
// A 3D row's instrument or target height: shown where this row gave it (the others carry it on).
constexpr VTravObsField Own(const char* title, double TravObsRec::*m, BYTE bit, int at)
{
    return VTravObsField::Value(title, VCalcFieldKind::Height, m, at).Input(bit, TRAVOBS_CALC).Owns();
}
// What the computation gives, shown once the row is computed.
constexpr VTravObsField Out(const char* title, VCalcFieldKind kind, double TravObsRec::*m, int at, int width = 100)
{
    return VTravObsField::Value(title, kind, m, at, width).Result(TRAVOBS_CALC);
}
// Stored, never shown.
constexpr VTravObsField Kept(double TravObsRec::*m, int at)
{
    return VTravObsField::Value("", VCalcFieldKind::Angle, m, at).Hidden();
}
constexpr VTravObsField Flags(int at) { return VTravObsField::Flags(&TravObsRec::flags, at); }
// A slope sight's distance, and its zenith angle, an emptied one being a horizontal sight.
constexpr VTravObsField Slope() { return In("斜距離", VCalcFieldKind::Dist, &TravObsRec::slope, 3); }
constexpr VTravObsField Zenith()
{
    return In("鉛直角", VCalcFieldKind::Angle, &TravObsRec::zenith, 4).Blank(1.5707963267948966);
}

// ---- known points
constexpr VTravKnownField KnownLabel() { return VTravKnownField::Label(); }
constexpr VTravKnownField KnownPtNo() { return VTravKnownField::PtNo(&TravPtRec::ptNo, 0); }
constexpr VTravKnownField KnownName() { return VTravKnownField::Name("測点名", &TravPtRec::name, 1).Input(0); }
constexpr VTravKnownField Known(const char* title, VCalcFieldKind kind, double TravPtRec::*m, int at)
{
    return VTravKnownField::Value(title, kind, m, at).Input(0);
}
constexpr VTravKnownField KnownFlags(int at) { return VTravKnownField::Flags(&TravPtRec::flags, at); }

// Stations known by their position only (the azimuth and compass traverses').
inline constexpr VTravKnownField kStationKnown[] = {
    KnownLabel(),
    KnownPtNo(),
    KnownName(),
    Known("X座標", VCalcFieldKind::Coord, &TravPtRec::x, 2),
    Known("Y座標", VCalcFieldKind::Coord, &TravPtRec::y, 3),
    KnownFlags(4),
};
// A free station's references: the name, the position, the distance measured to them (kept where
// the others keep the direction).
inline constexpr VTravKnownField kFreeKnown[] = {
    KnownLabel(),
    KnownPtNo(),
    KnownName(),
    Known("X座標", VCalcFieldKind::Coord, &TravPtRec::x, 2),
    Known("Y座標", VCalcFieldKind::Coord, &TravPtRec::y, 3),
    Known("距離", VCalcFieldKind::Dist, &TravPtRec::angle, 4),
    KnownFlags(5),
};

} // namespace VTravField
