#pragma once
// The rows of the four small survey calculations (eccentric station, eccentric target, resection,
// levelling by EDM) and their stored forms. Each row's fields are listed once and walked for
// writing and reading alike, so the two can never disagree.

#include "CString.h"
#include "VTypes.h"

#include <cstdint>
#include <vector>

class CFile;

// Row flags shared by the rows kept in lists.
constexpr BYTE MISC_ROW_DONE = 0x01; // the results belong to the current inputs
constexpr BYTE MISC_ROW_USED = 0x10; // something was entered in the row
constexpr BYTE MISC_ROW_FORE = 0x20; // levelling: a foresight row

// Eccentric station: the observed values from the eccentric instrument and the reduced ones.
enum : int {
    HENSINK_ANG_A = 0,
    HENSINK_DIST_A,
    HENSINK_ANG_B,
    HENSINK_DIST_B,
    HENSINK_ANG_C,
    HENSINK_ECC_ANG,
    HENSINK_ECC_DIST,
    HENSINK_RES_A,
    HENSINK_RES_B,
    HENSINK_RES_C,
    HENSINK_RES_DIST_A,
    HENSINK_RES_DIST_B,
    HENSINK_FIELDS
};

struct HensinKRec {
    CString name;
    double v[HENSINK_FIELDS] = {};
    BYTE flags = 0;
    bool IsUsed() const { return (flags & MISC_ROW_USED) != 0; }
    bool IsDone() const { return (flags & MISC_ROW_DONE) != 0; }
};

// Eccentric target: the observation towards the eccentric point and its reduction to the target.
enum : int {
    HENSINM_ANG = 0,
    HENSINM_DIST,
    HENSINM_ECC_ANG,
    HENSINM_ECC_DIST,
    HENSINM_RES_ANG,
    HENSINM_RES_DIST,
    HENSINM_FIELDS
};

struct HensinMRec {
    CString name;
    double v[HENSINM_FIELDS] = {};
    BYTE flags = 0;
    bool IsUsed() const { return (flags & MISC_ROW_USED) != 0; }
    bool IsDone() const { return (flags & MISC_ROW_DONE) != 0; }
};

// Resection: the known points A and B (with the distances measured to them) and the station P.
constexpr BYTE KOUHO_ROW_SET = 0x01;
constexpr BYTE KOUHO_SIDE_LEFT = 0x02;
enum : int { KOUHO_A = 0, KOUHO_B = 1, KOUHO_P = 2, KOUHO_ROWS = 3 };

struct KouhoRec {
    std::int32_t number = 0;
    CString name;
    double x = 0.0;
    double y = 0.0;
    double dist = 0.0;
    BYTE flags = 0;
    bool IsSet() const { return (flags & KOUHO_ROW_SET) != 0; }
};

// Levelling by EDM: one sighting, backsight or foresight.
struct SuijunRec {
    CString name;
    double angle = 0.0;
    double dist = 0.0;
    double height = 0.0; // instrument height (backsight rows)
    double backsight = 0.0;
    double foresight = 0.0;
    double elevation = 0.0; // entered on row 0, computed on foresight rows
    BYTE flags = 0;
    bool IsUsed() const { return (flags & MISC_ROW_USED) != 0; }
    bool IsDone() const { return (flags & MISC_ROW_DONE) != 0; }
    bool IsFore() const { return (flags & MISC_ROW_FORE) != 0; }
};

// The smallest stored row of each kind (an empty name), by which a count is checked against the
// bytes left before any row is read.
constexpr unsigned HENSINK_ROW_MINBYTES = 4 + 8 * HENSINK_FIELDS + 1;
constexpr unsigned HENSINM_ROW_MINBYTES = 4 + 8 * HENSINM_FIELDS + 1;
constexpr unsigned KOUHO_ROW_MINBYTES = 4 + 4 + 3 * 8 + 1;
constexpr unsigned SUIJUN_ROW_MINBYTES = 4 + 6 * 8 + 1;

int MiscWriteRow(CFile* f, const HensinKRec& r);
int MiscWriteRow(CFile* f, const HensinMRec& r);
int MiscWriteRow(CFile* f, const KouhoRec& r);
int MiscWriteRow(CFile* f, const SuijunRec& r);
int MiscReadRow(CFile* f, HensinKRec* r);
int MiscReadRow(CFile* f, HensinMRec* r);
int MiscReadRow(CFile* f, KouhoRec* r);
int MiscReadRow(CFile* f, SuijunRec* r);

// A counted row list: the int32 count, then the rows. Reading is all or nothing: a count below 0
// is none, a count the bytes left cannot hold, or a row that ends early, refuses the list.
template <class R> int MiscWriteRows(CFile* f, const std::vector<R>& rows);
template <class R> int MiscReadRows(CFile* f, unsigned minBytes, std::vector<R>* rows);
