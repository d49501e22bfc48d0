#pragma once
// The fields of the transforms' point-pair rows (VCalcField.h): the source and the target point
// (name, X, Y, each stored after its point number), then the row's flags, or on a weighted row
// the weight, the flags and the residuals of the common point. The tables give the stored form of
// every row list, the columns of the pair grids and the point columns of the reports.

#include "VCalcField.h"
#include "ZPtPair.h"

using ZPairField = VCalcField<ZPtPairRec>;
using ZPairWField = VCalcField<ZPtPairWRec>;

namespace ZPairFieldsOf {

template <class R, int S> std::int32_t& Number(R& r) { return r.number[S]; }
template <class R, int S> CString& Name(R& r) { return r.name[S]; }
template <class R, int S> double& X(R& r) { return r.X[S]; }
template <class R, int S> double& Y(R& r) { return r.Y[S]; }

// Field i of the eight side fields, stored at position i: the source's number, name, X and Y, then
// the target's. A typed coordinate puts the row in use.
template <class R> constexpr VCalcField<R> Side(int i)
{
    using F = VCalcField<R>;
    using K = VCalcFieldKind;
    switch (i) {
    case 0: return F::PtNo(&Number<R, ZPTPAIR_SRC>, 0);
    case 1: return F::Name("元測点名", &Name<R, ZPTPAIR_SRC>, 1).Input(0);
    case 2: return F::Value("元X座標", K::Coord, &X<R, ZPTPAIR_SRC>, 2).Input(ZPTPAIR_GIVEN);
    case 3: return F::Value("元Y座標", K::Coord, &Y<R, ZPTPAIR_SRC>, 3).Input(ZPTPAIR_GIVEN);
    case 4: return F::PtNo(&Number<R, ZPTPAIR_DST>, 4);
    case 5: return F::Name("先測点名", &Name<R, ZPTPAIR_DST>, 5).Input(0);
    case 6: return F::Value("先X座標", K::Coord, &X<R, ZPTPAIR_DST>, 6).Input(ZPTPAIR_GIVEN);
    default: return F::Value("先Y座標", K::Coord, &Y<R, ZPTPAIR_DST>, 7).Input(ZPTPAIR_GIVEN);
    }
}

} // namespace ZPairFieldsOf

// The side of a row a side field belongs to.
template <class R> constexpr int ZPairFieldSide(const VCalcField<R>& f) { return f.at < 4 ? ZPTPAIR_SRC : ZPTPAIR_DST; }

// A plain row: the row number, the two sides, the flags.
constexpr ZPairField kZPairFields[] = {
    ZPairField::Label(),
    ZPairFieldsOf::Side<ZPtPairRec>(0),
    ZPairFieldsOf::Side<ZPtPairRec>(1),
    ZPairFieldsOf::Side<ZPtPairRec>(2),
    ZPairFieldsOf::Side<ZPtPairRec>(3),
    ZPairFieldsOf::Side<ZPtPairRec>(4),
    ZPairFieldsOf::Side<ZPtPairRec>(5),
    ZPairFieldsOf::Side<ZPtPairRec>(6),
    ZPairFieldsOf::Side<ZPtPairRec>(7),
    ZPairField::Flags(&ZPtPairRec::flags, 8),
};

// A weighted row: the two sides, the weight typed (an emptied one is 1), the flags, then the
// residuals the last fit left. A record of version 1 ends after the flags: its fields are the
// table's first ZPAIRW_FIELDS_V1.
constexpr ZPairWField kZPairWFields[] = {
    ZPairWField::Label(),
    ZPairFieldsOf::Side<ZPtPairWRec>(0),
    ZPairFieldsOf::Side<ZPtPairWRec>(1),
    ZPairFieldsOf::Side<ZPtPairWRec>(2),
    ZPairFieldsOf::Side<ZPtPairWRec>(3),
    ZPairFieldsOf::Side<ZPtPairWRec>(4),
    ZPairFieldsOf::Side<ZPtPairWRec>(5),
    ZPairFieldsOf::Side<ZPtPairWRec>(6),
    ZPairFieldsOf::Side<ZPtPairWRec>(7),
    ZPairWField::Int("重み", &ZPtPairWRec::weight, 8, 50).Input(ZPTPAIR_GIVEN).Blank(1),
    ZPairWField::Flags(&ZPtPairWRec::flags, 9),
    ZPairWField::Value("EX", VCalcFieldKind::Dist, &ZPtPairWRec::EX, 10, 50)
        .Result(ZPTPAIR_GIVEN)
        .ShownIf(ZPTPAIR_GIVEN, ZPTPAIR_NORES),
    ZPairWField::Value("EY", VCalcFieldKind::Dist, &ZPtPairWRec::EY, 11, 50)
        .Result(ZPTPAIR_GIVEN)
        .ShownIf(ZPTPAIR_GIVEN, ZPTPAIR_NORES),
    ZPairWField::Value("EL", VCalcFieldKind::Dist, &ZPtPairWRec::EL, 12, 50)
        .Result(ZPTPAIR_GIVEN)
        .ShownIf(ZPTPAIR_GIVEN, ZPTPAIR_NORES),
};
constexpr int ZPAIRW_FIELDS_V1 = 11;

constexpr VCalcFields<ZPtPairRec> ZPairFields() { return VCalcFields<ZPtPairRec>(kZPairFields); }
constexpr VCalcFields<ZPtPairWRec> ZPairWFields(std::int32_t version = ZPTPAIRW_VERSION)
{
    return version < 2 ? VCalcFields<ZPtPairWRec>(kZPairWFields, ZPAIRW_FIELDS_V1)
                       : VCalcFields<ZPtPairWRec>(kZPairWFields);
}

// A plain row's stored fields, by a walker of VFileFields.h.
template <class Row, class Op> int ZPairRowFields(Row& r, Op& op) { return VCalcFieldsWalk(r, op, ZPairFields()); }
