/*
 * Describes the rows of the four list calculations as constant tables, which the functions at the
 * end hand out. Small constexpr helpers build the entries, so that names, inputs, results and
 * flags follow the same rules in every table. The order of the entries is the column order, while
 * the number given to each is its stored position. The same tables drive saving and loading, so
 * changing a position changes the stored row.
 */
#include "AreaFields.h"

namespace {

using AreaK = VCalcFieldKind;
using AreaDanF = VCalcField<DanRow>;
using AreaMenHF = VCalcField<MenHRow>;
using AreaRokuF = VCalcField<RokuRow>;

// Typing a name sets the NAME bit but clears nothing, since no result is computed from the name.
template <class Row> constexpr VCalcField<Row> AreaName(const char* title)
{
    return VCalcField<Row>::Name(title, &Row::name, 0).Input(Row::NAME);
}
// The first flag passed to Input is set by typing, the second is cleared. A computed section row
// with name, distance and cut has flags 0x71; retyping the cut leaves 0x70, and its results count
// again only after the next Compute.
template <class Row> constexpr VCalcField<Row> AreaIn(const char* title, AreaK kind, double Row::*m, BYTE bit, int at)
{
    return VCalcField<Row>::Value(title, kind, m, at).Input(bit, AREA_ROW_DONE);
}
// A result shows on a computed data row, and only where the row has shownWith.
template <class Row>
constexpr VCalcField<Row> AreaOut(const char* title, AreaK kind, double Row::*m, int at, BYTE shownWith = 0)
{
    // The default of 0 asks for no entry bit. With CUT given, a row whose cut height was left
    // empty still gets an average from Compute, but the column stays blank.
    return VCalcField<Row>::Value(title, kind, m, at).Result(shownWith);
}
// The flag byte is stored with the row, so entry bits and the done bit survive a reload and
// results show without computing again.
template <class Row> constexpr VCalcField<Row> AreaFlags(int at) { return VCalcField<Row>::Flags(&Row::flags, at); }

using AreaDR = DanRow;
// Section areas: heights as distances, their averages too, the sections' areas by the area rule;
// a result shows only where its height was entered.
const AreaDanF kAreaDan[] = {
    AreaDanF::Label(),
    AreaName<AreaDR>("測点名"),
    AreaIn<AreaDR>("距離", AreaK::Dist, &AreaDR::dist, AreaDR::DIST, 1),
    AreaIn<AreaDR>("切土高さ", AreaK::Dist, &AreaDR::cut, AreaDR::CUT, 2),
    AreaOut<AreaDR>("平均高さ", AreaK::Dist, &AreaDR::cutAvg, 3, AreaDR::CUT),
    AreaOut<AreaDR>("切土断面積", AreaK::Area, &AreaDR::cutProd, 4, AreaDR::CUT),
    AreaIn<AreaDR>("盛土高さ", AreaK::Dist, &AreaDR::fill, AreaDR::FILL, 5),
    AreaOut<AreaDR>("平均高さ", AreaK::Dist, &AreaDR::fillAvg, 6, AreaDR::FILL),
    AreaOut<AreaDR>("盛土断面積", AreaK::Area, &AreaDR::fillProd, 7, AreaDR::FILL),
    AreaFlags<AreaDR>(8),
};

// Earthwork volumes: areas in, volumes out, all by the area rule; results show whether or not the
// areas were entered.
const AreaDanF kAreaDoryo[] = {
    AreaDanF::Label(),
    AreaName<AreaDR>("測点名"),
    AreaIn<AreaDR>("距離", AreaK::Dist, &AreaDR::dist, AreaDR::DIST, 1),
    AreaIn<AreaDR>("切土断面積", AreaK::Area, &AreaDR::cut, AreaDR::CUT, 2),
    AreaOut<AreaDR>("平均断面積", AreaK::Area, &AreaDR::cutAvg, 3),
    AreaOut<AreaDR>("切土量", AreaK::Area, &AreaDR::cutProd, 4),
    AreaIn<AreaDR>("盛土断面積", AreaK::Area, &AreaDR::fill, AreaDR::FILL, 5),
    AreaOut<AreaDR>("平均断面積", AreaK::Area, &AreaDR::fillAvg, 6),
    AreaOut<AreaDR>("盛土量", AreaK::Area, &AreaDR::fillProd, 7),
    AreaFlags<AreaDR>(8),
};

using AreaHR = MenHRow;
// Only the three sides are typed. The base is filled even for sides that form no triangle, so it
// is the done bit that keeps it from showing there.
const AreaMenHF kAreaMenH[] = {
    AreaMenHF::Label(),
    AreaName<AreaHR>("区分"),
    AreaIn<AreaHR>("辺A", AreaK::Dist, &AreaHR::sideA, AreaHR::A, 1),
    AreaIn<AreaHR>("辺B", AreaK::Dist, &AreaHR::sideB, AreaHR::B, 2),
    AreaIn<AreaHR>("辺C", AreaK::Dist, &AreaHR::sideC, AreaHR::C, 3),
    AreaOut<AreaHR>("底辺", AreaK::Dist, &AreaHR::base, 4),
    AreaOut<AreaHR>("高さ", AreaK::Dist, &AreaHR::height, 5),
    AreaOut<AreaHR>("面積", AreaK::Area, &AreaHR::area, 6),
    AreaFlags<AreaHR>(7),
};

using AreaRR = RokuRow;
// Unlike in the triangle table, the height is an input here and has its own entry bit. The volume
// uses the area kind and so follows the area rule.
const AreaRokuF kAreaRoku[] = {
    AreaRokuF::Label(),
    AreaName<AreaRR>("区分"),
    AreaIn<AreaRR>("辺A", AreaK::Dist, &AreaRR::sideA, AreaRR::A, 1),
    AreaIn<AreaRR>("辺B", AreaK::Dist, &AreaRR::sideB, AreaRR::B, 2),
    AreaIn<AreaRR>("辺C", AreaK::Dist, &AreaRR::sideC, AreaRR::C, 3),
    AreaIn<AreaRR>("辺D", AreaK::Dist, &AreaRR::sideD, AreaRR::D, 4),
    AreaIn<AreaRR>("高さ", AreaK::Dist, &AreaRR::height, AreaRR::H, 5),
    AreaOut<AreaRR>("体積", AreaK::Area, &AreaRR::volume, 6),
    AreaFlags<AreaRR>(7),
};

} // namespace

VCalcFields<DanRow> VAreaDanFields() { return kAreaDan; }
// Each DanRow member has the same position here as in the section table, from dist at 1 to flags
// at 8; this keeps the two stored rows alike.
VCalcFields<DanRow> VAreaDoryoFields() { return kAreaDoryo; }
VCalcFields<MenHRow> VAreaMenHFields() { return kAreaMenH; }
VCalcFields<RokuRow> VAreaRokuFields() { return kAreaRoku; }
