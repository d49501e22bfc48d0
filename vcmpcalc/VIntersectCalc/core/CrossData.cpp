/*
 * Holds what the intersection calculations share: saving and loading a block together with its
 * title, and the tables that describe the point and line rows field by field. The column
 * descriptions are built from the line table, so one member can appear under several titles.
 */
#include "CrossData.h"

#include "VGdbRec.h"

int VCrossData::WriteData(VGdbRec* rec, const std::function<int(CFile*)>& write)
{
    if (!rec) return 0;
    rec->SetName(title);
    return PutCalcData(rec, 1, write);
}

int VCrossData::ReadData(const VGdbRec* rec, const std::function<int(CFile*)>& read)
{
    // The title is taken only after a successful read, so a failed load leaves it alone.
    if (!GetCalcData(rec, 1, 1, [&](CFile* f, std::int32_t) { return read(f); })) return 0;
    title = rec->GetName();
    return 1;
}

namespace {

using CrossK = VCalcFieldKind;
using CrossPtF = VCalcField<CrossPtRec>;
using CrossLineF = VCalcField<CrossLinePtRec>;

const CrossPtF kCrossPt[] = {
    CrossPtF::Label(),
    CrossPtF::PtNo(&CrossPtRec::number, 0),
    CrossPtF::Name("点名", &CrossPtRec::name, 1).Input(0),
    CrossPtF::Value("X座標", CrossK::Coord, &CrossPtRec::X, 2).Input(0),
    CrossPtF::Value("Y座標", CrossK::Coord, &CrossPtRec::Y, 3).Input(0),
    CrossPtF::Value("半径", CrossK::Dist, &CrossPtRec::radius, 4).Input(0),
    CrossPtF::Flags(&CrossPtRec::flags, 5),
};
// This table must stay above kCrossCols, which is filled from it during initialisation in order of
// definition.
const CrossLineF kCrossLinePt[] = {
    CrossLineF::Label(),
    CrossLineF::PtNo(&CrossLinePtRec::number, 0),
    CrossLineF::Name("点名", &CrossLinePtRec::name, 1).Input(0),
    CrossLineF::Value("X座標", CrossK::Coord, &CrossLinePtRec::x, 2).Input(0),
    CrossLineF::Value("Y座標", CrossK::Coord, &CrossLinePtRec::y, 3).Input(0),
    CrossLineF::Value("", CrossK::Dist, &CrossLinePtRec::value, 4).Input(0),
    CrossLineF::Value("方向角", CrossK::Angle, &CrossLinePtRec::angle, 5).Input(0),
    CrossLineF::Flags(&CrossLinePtRec::flags, 6),
};

// The line row's field over member m under the title of a command's use of it.
CrossLineF CrossTitled(double CrossLinePtRec::*m, const char* title)
{
    // Find has to be given a member of the table, since its result is used as an index at once.
    // The field is copied, so a new title does not reach the shared table.
    const VCalcFields<CrossLinePtRec> t = kCrossLinePt;
    CrossLineF f = t[t.Find(m)];
    if (title) f.title = title;
    return f;
}

// In the order of VCrossCol.
const VCrossColDesc kCrossCols[] = {
    {CrossTitled(&CrossLinePtRec::angle, nullptr)},
    {CrossTitled(&CrossLinePtRec::value, "半径")},
    {CrossTitled(&CrossLinePtRec::value, "交点距離")},
    {CrossTitled(&CrossLinePtRec::value, "パラメータA"), "ﾊﾟﾗﾒｰﾀA", "150"},
    {CrossTitled(&CrossLinePtRec::value, "パラメータA/半径"), "ﾊﾟﾗﾒｰﾀA/半径", "150"},
};

} // namespace

VCalcFields<CrossPtRec> VCrossPtTable() { return kCrossPt; }
VCalcFields<CrossLinePtRec> VCrossLinePtTable() { return kCrossLinePt; }
const VCrossColDesc& VCrossColOf(VCrossCol c) { return kCrossCols[static_cast<int>(c)]; }
