#pragma once
// The point-pair rows of the coordinate transforms: a source point (元, index 0) and a target
// point (先, index 1) with their point numbers and names, and the row's flags. The weighted row of
// the Helmert fit adds a weight and the residuals of its common point. Every transform stores its
// rows in one record form, stated once as the rows' field tables (ZPairFields.h).

#include "CString.h"
#include "VTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

struct VFileFieldReader;
struct VFileFieldWriter;

// Row flags.
constexpr BYTE ZPTPAIR_CALC = 0x01;  // the target side holds the result of the last 計算
constexpr BYTE ZPTPAIR_GIVEN = 0x10; // the row's coordinates are given: it is in use
constexpr BYTE ZPTPAIR_NORES = 0x80; // weighted rows of an old record: no residuals stored

// Sides of a row.
enum : int { ZPTPAIR_SRC = 0, ZPTPAIR_DST = 1 };

struct ZPtPairRec {
    std::int32_t number[2] = {0, 0};
    CString name[2];
    double X[2] = {0, 0};
    double Y[2] = {0, 0};
    BYTE flags = 0;

    virtual ~ZPtPairRec() = default;
    bool InUse() const { return (flags & ZPTPAIR_GIVEN) != 0; }
    bool IsCalc() const { return (flags & ZPTPAIR_CALC) != 0; }
};

struct ZPtPairWRec : ZPtPairRec {
    std::int32_t weight = 1;
    double EX = 0;
    double EY = 0;
    double EL = 0;
};

// The form weighted rows are written in.
constexpr std::int32_t ZPTPAIRW_VERSION = 2;

// A row list that owns its rows; weighted lists make weighted rows.
class ZPtPairList {
public:
    explicit ZPtPairList(bool weighted = false) : m_Weighted(weighted) {}

    bool IsWeighted() const { return m_Weighted; }
    int GetNum() const { return static_cast<int>(m_Rows.size()); }
    // Null out of range.
    ZPtPairRec* Get(int i) const;
    // A new default row (weight 1, flags 0), not yet in the list.
    std::unique_ptr<ZPtPairRec> Make() const;
    // Appends or inserts (clamped) a new default row; returns it.
    ZPtPairRec* Add();
    ZPtPairRec* Ins(int i);
    int Del(int i);
    void Clear() { m_Rows.clear(); }

    // The rows in the record form through a field walker: the count, then every row whatever its
    // flags. Reading, version 1 weighted rows end after the flags and get ZPTPAIR_NORES; 0, with
    // the list left as it was, when the count is negative or more than the block can hold, or a
    // row ends early.
    int Walk(VFileFieldWriter op, std::int32_t version) const;
    int Walk(VFileFieldReader op, std::int32_t version);

private:
    bool m_Weighted;
    std::vector<std::unique_ptr<ZPtPairRec>> m_Rows;

    // The count and the rows, in either direction.
    template <class L, class Op> static int Fields(L& list, Op op, std::int32_t version);
};
