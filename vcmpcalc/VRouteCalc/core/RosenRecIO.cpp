/*
 * Describes each kind of row as a table of fields that ties a record's members to titles, value
 * kinds and storage numbers. The functions at the end give out views of these tables, which
 * RosenPrmWalk and RosenRows walk to read or write a block and from which the IP report builds its
 * columns. A field's place in the table and its number are separate: the number gives its turn
 * among the stored values. Where a row has two stored forms, each has its own table and a bool
 * picks one.
 */
#include "RosenRecIO.h"

#include "VCalcStakes.h"

#include <array>

namespace {

using RosenK = VCalcFieldKind;
using RosenIPF = VCalcField<RosenIPRec>;
using RosenElmF = VCalcField<RosenElmRec>;
using RosenPtF = VCalcField<RosenPtRec>;
using RosenStaF = VCalcField<RosenStaRec>;
using IPR = RosenIPRec;
using ElmR = RosenElmRec;

using RosenPrmF = VCalcField<RosenPrmRec>;
// The record's m_OutFlag is not in this table, so a walk over it leaves that byte to the caller,
// as RosenIPStored::Fields does after the start station.
const RosenPrmF kRosenPrm[] = {
    RosenPrmF::Value("測点間隔", RosenK::Dist, &RosenPrmRec::m_StaPitch, 0).Input(0),
    RosenPrmF::Value("計算間隔", RosenK::Dist, &RosenPrmRec::m_CalcPitch, 1).Input(0),
    RosenPrmF::Value("左幅杭", RosenK::Dist, &RosenPrmRec::m_LeftWidth, 2).Input(0),
    RosenPrmF::Value("右幅杭", RosenK::Dist, &RosenPrmRec::m_RightWidth, 3).Input(0),
};

// The row's flags come first among its bytes: the type is stored, and chosen by the grid's own
// drop-down.
const RosenIPF kRosenIP[] = {
    RosenIPF::Label(),
    RosenIPF::PtNo(&IPR::m_PtNo, 0),
    RosenIPF::Name("IP測点名", &IPR::m_Name, 1),
    RosenIPF::Value("X座標", RosenK::Coord, &IPR::m_X, 2),
    RosenIPF::Value("Y座標", RosenK::Coord, &IPR::m_Y, 3),
    RosenIPF::Flags(&IPR::m_Flag, 10),
    RosenIPF::Flags(&IPR::m_Type, 4).Hidden(),
    RosenIPF::Value("R1", RosenK::Dist, &IPR::m_R1, 5),
    RosenIPF::Value("R2", RosenK::Dist, &IPR::m_R2, 6),
    RosenIPF::Value("A1", RosenK::Dist, &IPR::m_A1, 7),
    RosenIPF::Value("A2", RosenK::Dist, &IPR::m_A2, 8),
    RosenIPF::Value("TL", RosenK::Dist, &IPR::m_TL, 9),
};

// An element row with its input mode stored after its kind, or without it.
constexpr std::array<RosenElmF, 14> RosenElmTable(bool inMode)
{
    // Shifts what is stored after the kind: the length is number 6 and the flags 12 with the mode,
    // 5 and 11 without it. Numbers 0 to 4 are the same in both forms.
    const int m = inMode ? 1 : 0;
    // The entry stays in both tables and is merely unstored in one, so both have fourteen entries
    // and an index means the same field in each.
    const RosenElmF mode = RosenElmF::Flags(&ElmR::m_InMode, 5).Hidden();
    return {RosenElmF::Label(),
            RosenElmF::PtNo(&ElmR::m_PtNo, 0),
            RosenElmF::Name("測点名", &ElmR::m_Name, 1),
            RosenElmF::Int("", &ElmR::m_Rsv, 2).Hidden(),
            RosenElmF::Text("測点", &ElmR::m_Sta, 3),
            RosenElmF::Flags(&ElmR::m_Flag, 11 + m),
            RosenElmF::Flags(&ElmR::m_Kind, 4).Hidden(),
            inMode ? mode : mode.Unstored(),
            RosenElmF::Value("長さ", RosenK::Dist, &ElmR::m_Len, 5 + m),
            RosenElmF::Value("X座標", RosenK::Coord, &ElmR::m_X, 6 + m),
            RosenElmF::Value("Y座標", RosenK::Coord, &ElmR::m_Y, 7 + m),
            RosenElmF::Value("接線方向角", RosenK::Angle, &ElmR::m_Dir, 8 + m),
            RosenElmF::Value("半径", RosenK::Dist, &ElmR::m_R, 9 + m),
            RosenElmF::Value("パラメータA", RosenK::Dist, &ElmR::m_A, 10 + m)};
}
constexpr std::array<RosenElmF, 14> kRosenElm = RosenElmTable(true);
constexpr std::array<RosenElmF, 14> kRosenElmNoMode = RosenElmTable(false);

// The members are matched by position, and several share a type, so two swapped ones could compile
// and still change what is stored.
constexpr std::array<RosenPtF, VCALCSTAKE_FIELDS> kRosenPt =
    VCalcStakeTable<RosenPtRec>(&RosenPtRec::m_Kind, &RosenPtRec::m_PtNo, &RosenPtRec::m_Name, &RosenPtRec::m_Rsv2,
                                &RosenPtRec::m_Sta, &RosenPtRec::m_Width, &RosenPtRec::m_Dist, &RosenPtRec::m_X,
                                &RosenPtRec::m_Y, &RosenPtRec::m_Dir, &RosenPtRec::m_Flag);

const RosenStaF kRosenSta[] = {
    RosenStaF::Name("測点名", &RosenStaRec::m_Name, 0).Hidden(),
    RosenStaF::Text("測点", &RosenStaRec::m_Sta, 1).Hidden(),
    RosenStaF::Value("距離", RosenK::Dist, &RosenStaRec::m_Dist, 2).Hidden(),
    RosenStaF::Flags(&RosenStaRec::m_Flag, 3),
};
// The station entry keeps its place but is not stored, so the distance moves from number 2 to 1
// and the flags from 3 to 2, leaving no gap.
const RosenStaF kRosenStaNoSta[] = {
    RosenStaF::Name("測点名", &RosenStaRec::m_Name, 0).Hidden(),
    RosenStaF::Text("測点", &RosenStaRec::m_Sta, 1).Hidden().Unstored(),
    RosenStaF::Value("距離", RosenK::Dist, &RosenStaRec::m_Dist, 1).Hidden(),
    RosenStaF::Flags(&RosenStaRec::m_Flag, 2),
};

} // namespace

VCalcFields<RosenPrmRec> RosenPrmFields() { return kRosenPrm; }
VCalcFields<RosenIPRec> RosenIPFields() { return kRosenIP; }
VCalcFields<RosenElmRec> RosenElmFields(bool inMode)
{
    // Bound by reference, so the pointer handed on leads into a table that lives as long as the
    // program, not into a local copy.
    const auto& t = inMode ? kRosenElm : kRosenElmNoMode;
    return VCalcFields<RosenElmRec>(t.data(), static_cast<int>(t.size()));
}
VCalcFields<RosenPtRec> RosenPtFields() { return VCalcFields<RosenPtRec>(kRosenPt.data(), VCALCSTAKE_FIELDS); }
VCalcFields<RosenStaRec> RosenStaFields(bool withSta)
{
    // The choice has to match the form the block was written in, as the two differ by one stored
    // text per row.
    return withSta ? VCalcFields<RosenStaRec>(kRosenSta) : kRosenStaNoSta;
}
