/*
 * Describes the grid columns of four list calculations as constant tables and hands each out with
 * its length. Get is specialised by the element type rather than the row type, because the section
 * areas and the earthwork volumes both use DanRow but differ in titles, rounding rules and display
 * bits. The tables are static, so the pointers stay valid and the caller frees nothing.
 */
#include "AreaCols.h"

namespace {

using D = DanRow;
using H = MenHRow;
using R = RokuRow;

// Section areas: heights as distances; averages of heights as distances, areas by the area rule;
// the results of a row show only where its value was entered.
const VAreaCol<D> kDan[] = {
    {"", AREACOL_NUMBER, nullptr, 0, AREACOL_DIST, nullptr, false, false, 0, 0},
    {"測点名", AREACOL_NAME, nullptr, D::NAME, AREACOL_DIST, nullptr, false, false, 0, 0},
    {"距離", AREACOL_INPUT, &D::dist, D::DIST, AREACOL_DIST, nullptr, false, true, 0, 1},
    {"切土高さ", AREACOL_INPUT, &D::cut, D::CUT, AREACOL_DIST, nullptr, false, false, 0, 0},
    {"平均高さ", AREACOL_RESULT, &D::cutAvg, D::CUT, AREACOL_DIST, "計", false, false, 2, 1},
    {"切土断面積", AREACOL_RESULT, &D::cutProd, D::CUT, AREACOL_AREA, nullptr, true, false, 2, 1},
    {"盛土高さ", AREACOL_INPUT, &D::fill, D::FILL, AREACOL_DIST, nullptr, false, false, 0, 0},
    {"平均高さ", AREACOL_RESULT, &D::fillAvg, D::FILL, AREACOL_DIST, "計", false, false, 2, 1},
    {"盛土断面積", AREACOL_RESULT, &D::fillProd, D::FILL, AREACOL_AREA, nullptr, true, false, 2, 1},
};

// Earthwork volumes: areas in, volumes out, all by the area rule; results shown whether or not
// the areas were entered.
const VAreaCol<D> kDoryo[] = {
    {"", AREACOL_NUMBER, nullptr, 0, AREACOL_DIST, nullptr, false, false, 0, 0},
    {"測点名", AREACOL_NAME, nullptr, D::NAME, AREACOL_DIST, nullptr, false, false, 0, 0},
    {"距離", AREACOL_INPUT, &D::dist, D::DIST, AREACOL_DIST, nullptr, false, true, 0, 1},
    {"切土断面積", AREACOL_INPUT, &D::cut, D::CUT, AREACOL_AREA, nullptr, false, false, 0, 0},
    {"平均断面積", AREACOL_RESULT, &D::cutAvg, 0, AREACOL_AREA, "計", false, false, 2, 1},
    {"切土量", AREACOL_RESULT, &D::cutProd, 0, AREACOL_AREA, nullptr, true, false, 2, 1},
    {"盛土断面積", AREACOL_INPUT, &D::fill, D::FILL, AREACOL_AREA, nullptr, false, false, 0, 0},
    {"平均断面積", AREACOL_RESULT, &D::fillAvg, 0, AREACOL_AREA, "計", false, false, 2, 1},
    {"盛土量", AREACOL_RESULT, &D::fillProd, 0, AREACOL_AREA, nullptr, true, false, 2, 1},
};

// Heron's formula: three typed sides give base, height and area. The result bits are 0, so no
// single entered side decides whether a result shows. On a subtotal row the height cell carries
// the label and the area cell beside it the value, while the base stays blank. No column has an
// opening value, so the first row is coloured like the others, 2 and 2, where the section table
// has 2 and 1.
const VAreaCol<H> kMenH[] = {
    {"", AREACOL_NUMBER, nullptr, 0, AREACOL_DIST, nullptr, false, false, 0, 0},
    {"区分", AREACOL_NAME, nullptr, H::NAME, AREACOL_DIST, nullptr, false, false, 0, 0},
    {"辺A", AREACOL_INPUT, &H::sideA, H::A, AREACOL_DIST, nullptr, false, false, 0, 0},
    {"辺B", AREACOL_INPUT, &H::sideB, H::B, AREACOL_DIST, nullptr, false, false, 0, 0},
    {"辺C", AREACOL_INPUT, &H::sideC, H::C, AREACOL_DIST, nullptr, false, false, 0, 0},
    {"底辺", AREACOL_RESULT, &H::base, 0, AREACOL_DIST, nullptr, false, false, 2, 2},
    {"高さ", AREACOL_RESULT, &H::height, 0, AREACOL_DIST, "計", false, false, 2, 2},
    {"面積", AREACOL_RESULT, &H::area, 0, AREACOL_AREA, nullptr, true, false, 2, 2},
};

// Here the height is typed, not computed, yet it still carries the subtotal label because it
// stands just left of the volume. The volume is rounded by the area rule; the column rules offer
// distance and area, with none for volumes.
const VAreaCol<R> kRoku[] = {
    {"", AREACOL_NUMBER, nullptr, 0, AREACOL_DIST, nullptr, false, false, 0, 0},
    {"区分", AREACOL_NAME, nullptr, R::NAME, AREACOL_DIST, nullptr, false, false, 0, 0},
    {"辺A", AREACOL_INPUT, &R::sideA, R::A, AREACOL_DIST, nullptr, false, false, 0, 0},
    {"辺B", AREACOL_INPUT, &R::sideB, R::B, AREACOL_DIST, nullptr, false, false, 0, 0},
    {"辺C", AREACOL_INPUT, &R::sideC, R::C, AREACOL_DIST, nullptr, false, false, 0, 0},
    {"辺D", AREACOL_INPUT, &R::sideD, R::D, AREACOL_DIST, nullptr, false, false, 0, 0},
    {"高さ", AREACOL_INPUT, &R::height, R::H, AREACOL_DIST, "計", false, false, 0, 0},
    {"体積", AREACOL_RESULT, &R::volume, 0, AREACOL_AREA, nullptr, true, false, 2, 2},
};

// N is deduced from the array, so the count follows the table when a column is added or removed:
// kMenH gives 8 and kDan 9. The count is written without a test, so n must point to an int.
template <class T, size_t N> const T* Table(const T (&t)[N], int* n)
{
    *n = static_cast<int>(N);
    return t;
}

} // namespace

const VAreaCol<DanRow>* VAreaColumns<DanData>::Get(int* n) { return Table(kDan, n); }
// Same row type as the section areas but another table: cut and fill are read here as areas, not
// as heights.
const VAreaCol<DanRow>* VAreaColumns<DoryoData>::Get(int* n) { return Table(kDoryo, n); }
const VAreaCol<MenHRow>* VAreaColumns<MenHData>::Get(int* n) { return Table(kMenH, n); }
const VAreaCol<RokuRow>* VAreaColumns<RokuData>::Get(int* n) { return Table(kRoku, n); }
