#pragma once
// The rows of the list-shaped area calculations: a section or station of the section-area and
// earthwork-volume lists, a triangle of the Heron list and a solid of the six-division list. Each
// is a name, numbers and a flag byte; their fields (titles, kinds, stored positions) are the
// tables of AreaFields.h.

#include "CString.h"
#include "VTypes.h"

// Every row: the results match the row's values (on a blank row: it carries its group's subtotal).
constexpr BYTE AREA_ROW_DONE = 0x01;

// Section areas and earthwork volumes. On a break row the products hold the group's subtotals.
struct DanRow {
    CString name;
    double dist = 0.0;
    double cut = 0.0;
    double cutAvg = 0.0;
    double cutProd = 0.0;
    double fill = 0.0;
    double fillAvg = 0.0;
    double fillProd = 0.0;
    BYTE flags = 0;

    static constexpr BYTE NAME = 0x10;
    static constexpr BYTE DIST = 0x20;
    static constexpr BYTE CUT = 0x40;
    static constexpr BYTE FILL = 0x80;
    static constexpr BYTE DATA = NAME | DIST | CUT | FILL;

    // A group's first row only opens it: it computes nothing, and its distance (from the row
    // before) takes no part.
    static constexpr bool OPENS = true;
    static constexpr bool Opening(double DanRow::*m) { return m == &DanRow::dist; }
    // On a break row the products hold the group's subtotals.
    static constexpr bool HoldsSubtotal(double DanRow::*m) { return m == &DanRow::cutProd || m == &DanRow::fillProd; }
};

// A triangle given by its sides; base, height and area are results (a subtotal row: the area).
struct MenHRow {
    CString name;
    double sideA = 0.0;
    double sideB = 0.0;
    double sideC = 0.0;
    double base = 0.0;
    double height = 0.0;
    double area = 0.0;
    BYTE flags = 0;

    static constexpr BYTE NAME = 0x10;
    static constexpr BYTE A = 0x20;
    static constexpr BYTE B = 0x40;
    static constexpr BYTE C = 0x80;
    static constexpr BYTE DATA = NAME | A | B | C;

    static constexpr bool OPENS = false;
    static constexpr bool Opening(double MenHRow::*) { return false; }
    static constexpr bool HoldsSubtotal(double MenHRow::*m) { return m == &MenHRow::area; }
};

// A solid between two rectangular end faces (A by B and C by D) H apart; the volume is the result.
struct RokuRow {
    CString name;
    double sideA = 0.0;
    double sideB = 0.0;
    double sideC = 0.0;
    double sideD = 0.0;
    double height = 0.0;
    double volume = 0.0;
    BYTE flags = 0;

    static constexpr BYTE NAME = 0x04;
    static constexpr BYTE A = 0x08;
    static constexpr BYTE B = 0x10;
    static constexpr BYTE C = 0x20;
    static constexpr BYTE D = 0x40;
    static constexpr BYTE H = 0x80;
    static constexpr BYTE DATA = NAME | A | B | C | D | H;

    static constexpr bool OPENS = false;
    static constexpr bool Opening(double RokuRow::*) { return false; }
    static constexpr bool HoldsSubtotal(double RokuRow::*m) { return m == &RokuRow::volume; }
};

template <class Row> bool AreaIsData(const Row& r) { return (r.flags & Row::DATA) != 0; }
template <class Row> bool AreaIsDone(const Row& r) { return (r.flags & AREA_ROW_DONE) != 0; }
// A blank row that closed a group and holds its subtotal.
template <class Row> bool AreaIsSubtotal(const Row& r) { return !AreaIsData(r) && AreaIsDone(r); }
