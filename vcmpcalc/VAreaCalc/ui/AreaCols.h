#pragma once
// The grid columns of the list-shaped area calculations, stated once per calculation as a table:
// what each column shows, which entered bit it keeps, how its number is read and written (the
// document's distance or area rule), and when a result is shown.

#include "AreaData.h"

enum VAreaColKind : int {
    AREACOL_NUMBER = 0, // the row number
    AREACOL_NAME,       // the row's name, typed (a numbered range fills the rows below)
    AREACOL_INPUT,      // a typed number
    AREACOL_RESULT,     // a computed number
};

// How a number is read and shown.
enum VAreaColRule : int {
    AREACOL_DIST = 0,
    AREACOL_AREA,
};

template <class Row> struct VAreaCol {
    const char* title;
    int kind;
    double Row::*field;
    // NAME, INPUT: the bit typing keeps. RESULT: shown on a data row only with this bit (0: always).
    BYTE bit;
    int rule;
    // On a subtotal row: this text, else (onSubtotal) the value, else nothing.
    const char* subtotalText;
    bool onSubtotal;
    // RESULT: a data row shows it only when computed.
    // The first row's cell is neither typed nor counted (a group's first distance), coloured kind 1.
    bool fixedOnFirstRow;
    // Colour kind of the column's cells (0 none); firstRowKind for row 0 where it differs.
    int colourKind;
    int firstRowKind;
};

template <class Data> struct VAreaColumns;

template <> struct VAreaColumns<DanData> {
    static const VAreaCol<DanRow>* Get(int* n);
};
template <> struct VAreaColumns<DoryoData> {
    static const VAreaCol<DanRow>* Get(int* n);
};
template <> struct VAreaColumns<MenHData> {
    static const VAreaCol<MenHRow>* Get(int* n);
};
template <> struct VAreaColumns<RokuData> {
    static const VAreaCol<RokuRow>* Get(int* n);
};
