// The stored forms "計算DATA" of the five calculations, byte for byte as built here from their
// field tables, and back; blocks of another version, cut short anywhere or counting more rows
// than they hold are refused and leave the element as it was. The names each calculation knows.

#include "ShiftData.h"
#include "VSurvCompBlockBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

using Bytes = VSurvCompBytes;

// The version, the state and both base points, as every calculation with a base begins.
Bytes& Head(Bytes& w, const VShiftBaseData& e)
{
    // Each letter call appends one stored field and returns the writer, so the chain order is the
    // byte order; the version comes first as an int32.
    w.I(1).B(e.CalcState);
    // The radius is written whether or not the flags mark it as valid.
    for (const VMoveBaseRec& r : e.Base) w.I(r.ptNo).S(r.name).D(r.x).D(r.y).D(r.radius).B(r.flags);
    return w;
}

// Stores the element into a fresh clone, which the unique_ptr owns, and returns the calculation
// block found there. EXPECT does not stop on a failed store, so the callers' byte comparison still
// runs.
std::vector<unsigned char> Written(VShiftData& e)
{
    std::unique_ptr<VCParts> r(VCPartsClone());
    EXPECT_EQ(e.SetVGdbRecCalcData(r.get()), 1);
    return VSurvCompCalcBlock(r.get());
}

// Base point 2 gets a radius of 12 with no flag, and base point 1 a negative one with the flag, so
// the stored form must carry both unchanged. Name goes into no expected bytes: it travels as the
// record's own name.
void FillBase(VShiftBaseData& e)
{
    e.Name = "街区,1";
    e.CalcState = VSHIFT_CALC;
    e.Base[0] = {7, "BP", 100.5, -200.25, -35.5, VMOVE_BASE_RADIUS};
    e.Base[1] = {0, "EP", 150.0, -180.0, 12.0, 0};
}

// Each calculation filled with every field set, and the bytes its table lays down.
struct Case {
    // A factory rather than an instance, since each test needs several fresh elements of the same
    // class: the source, the one read back and the ones offered damaged blocks.
    std::function<std::unique_ptr<VShiftData>()> make;
    // Sets the element and appends the bytes expected for it. It casts down without a check, so it
    // may only be given what the same case's make returned.
    std::function<void(VShiftData&, Bytes&)> fill;
};

// Field values within a filled row mostly differ, so two fields swapped in a table change the
// bytes. The expected layout is spelled out by hand here and not taken from the tables under test.
std::vector<Case> Cases()
{
    std::vector<Case> out;
    out.push_back({[] { return std::make_unique<DivPtData>(); },
                   [](VShiftData& s, Bytes& w) {
                       auto& e = static_cast<DivPtData&>(s);
                       FillBase(e);
                       e.DivNum[0] = 4;
                       e.DivNum[1] = 9;
                       e.Rows = {{3, "D1", 1.5, 2.5, 0x11}, {0, "", -1, -2, 0}};
                       // Head does not fit here: the division's count stands inside each base
                       // point, between the radius and the flags, 4 in the first and 9 in the
                       // second.
                       w.I(1).B(e.CalcState);
                       for (int k = 0; k < 2; ++k) {
                           const VMoveBaseRec& b = e.Base[k];
                           w.I(b.ptNo).S(b.name).D(b.x).D(b.y).D(b.radius).I(e.DivNum[k]).B(b.flags);
                       }
                       // The row count is a literal and has to follow the number of rows set
                       // above.
                       w.I(2);
                       for (const DivPtPoint& p : e.Rows) w.I(p.PtNo).S(p.Name).D(p.X).D(p.Y).B(p.Flags);
                   }});
    out.push_back({[] { return std::make_unique<PMoveData>(); },
                   [](VShiftData& s, Bytes& w) {
                       auto& e = static_cast<PMoveData&>(s);
                       FillBase(e);
                       // Two rows, only the first of them filled, so the bytes of a default row
                       // are checked as well.
                       e.Rows.resize(2);
                       e.Rows[0] = {-5.5, {4, 5}, {"A", "B"}, {1, 2}, {3, 4}, 0x11};
                       Head(w, e).I(2);
                       for (const PMoveRec& r : e.Rows) {
                           w.D(r.Distance);
                           // The record groups its fields in arrays of two, but the block goes
                           // point by point: number 4 with name A and its coordinates, then number
                           // 5 with name B.
                           for (int j = 0; j < 2; ++j) w.I(r.PtNo[j]).S(r.PtName[j]).D(r.X[j]).D(r.Y[j]);
                           w.B(r.Flags);
                       }
                   }});
    out.push_back({[] { return std::make_unique<VertData>(); },
                   [](VShiftData& s, Bytes& w) {
                       auto& e = static_cast<VertData&>(s);
                       FillBase(e);
                       e.Rows.resize(2);
                       // A row is stored in the order of its fields: the point, its foot, the
                       // distance, the direction and the flags.
                       e.Rows[0] = {2, "P", 1, 2, 3, "F", 4, 5, 6, 0.5, 0x11};
                       Head(w, e).I(2);
                       for (const VertRowRec& r : e.Rows)
                           w.I(r.PtNo)
                               .S(r.Name)
                               .D(r.X)
                               .D(r.Y)
                               .I(r.FootPtNo)
                               .S(r.FootName)
                               .D(r.FootX)
                               .D(r.FootY)
                               .D(r.Distance)
                               .D(r.Angle)
                               .B(r.Flags);
                   }});
    out.push_back({[] { return std::make_unique<VMoveData>(); },
                   [](VShiftData& s, Bytes& w) {
                       auto& e = static_cast<VMoveData&>(s);
                       FillBase(e);
                       e.Rows.resize(2);
                       e.Rows[0] = {{30, -5}, {6, 0}, {"F1", "Q1"}, {1, 2}, {3, 4}, 0x11};
                       Head(w, e).I(2);
                       for (const VMoveRec& r : e.Rows) {
                           // Each distance stands directly before its own point: 30, 6, F1 and the
                           // coordinates, then -5, 0, Q1 and the coordinates.
                           for (int j = 0; j < 2; ++j) w.D(r.Dist[j]).I(r.PtNo[j]).S(r.PtName[j]).D(r.X[j]).D(r.Y[j]);
                           w.B(r.Flags);
                       }
                   }});
    out.push_back({[] { return std::make_unique<AtoDData>(); },
                   [](VShiftData& s, Bytes& w) {
                       auto& e = static_cast<AtoDData&>(s);
                       // This calculation is no VShiftBaseData, so FillBase and Head do not apply;
                       // the name and state are set here.
                       e.Name = "方向";
                       e.CalcState = VSHIFT_CALC;
                       e.Rows.resize(2);
                       e.Rows[0] = {1, "S", 100, 200, 1.25, 10, 2, "N", 105, 209, 0x11};
                       // Without base points the row count follows the state directly.
                       w.I(1).B(e.CalcState).I(2);
                       for (const AtoDRec& r : e.Rows)
                           w.I(r.PtNo)
                               .S(r.Name)
                               .D(r.X)
                               .D(r.Y)
                               .D(r.Angle)
                               .D(r.Distance)
                               .I(r.NewPtNo)
                               .S(r.NewName)
                               .D(r.NewX)
                               .D(r.NewY)
                               .B(r.Flags);
                   }});
    return out;
}

} // namespace

// Fresh elements: the division keeps its count 2 on both base points; nothing else is set.
TEST(ShiftData, FreshBlocks)
{
    DivPtData d;
    EXPECT_EQ(Written(d),
              Bytes().I(1).B(0).I(0).S("").D(0).D(0).D(0).I(2).B(0).I(0).S("").D(0).D(0).D(0).I(2).B(0).I(0).b);
    PMoveData p;
    Bytes w;
    // Head takes its values from p itself, so what is compared here is the layout and the zero row
    // count.
    EXPECT_EQ(Written(p), Head(w, p).I(0).b);
    AtoDData a;
    EXPECT_EQ(Written(a), Bytes().I(1).B(0).I(0).b);
}

TEST(ShiftData, BlocksByteForByteAndBack)
{
    for (const Case& c : Cases()) {
        std::unique_ptr<VShiftData> e = c.make();
        SCOPED_TRACE(e->GetCalcName().GetString());
        Bytes want;
        c.fill(*e, want);
        std::unique_ptr<VCParts> rec(VCPartsClone());
        // ASSERT, as all that follows reads this record.
        ASSERT_EQ(e->SetVGdbRecCalcData(rec.get()), 1);
        EXPECT_EQ(VSurvCompCalcBlock(rec.get()), want.b);
        EXPECT_EQ(CString(rec->GetName()), e->Name);
        // A new element, so nothing of the source can stand in for a field that was not read.
        std::unique_ptr<VShiftData> back = c.make();
        ASSERT_EQ(back->GetVGdbRecCalcData(rec.get()), 1);
        EXPECT_EQ(back->Name, e->Name);
        EXPECT_EQ(back->CalcState, VSHIFT_CALC);
        EXPECT_EQ(back->RowNum(), e->RowNum());
        // Writing the read element again compares every stored field at once, rows included,
        // without naming them.
        EXPECT_EQ(Written(*back), want.b);
    }
}

// A record that fails to read leaves the element untouched, so that 確定 can never overwrite it
// with defaults: any other version, no block, every cut, and counts the bytes cannot hold.
TEST(ShiftData, DamagedBlocksAreRefused)
{
    for (const Case& c : Cases()) {
        std::unique_ptr<VShiftData> filled = c.make();
        Bytes good;
        c.fill(*filled, good);
        SCOPED_TRACE(filled->GetCalcName().GetString());
        std::vector<std::vector<unsigned char>> bad;
        std::vector<unsigned char> v2 = good.b;
        // The version is the first int32 with its low byte first, so this one byte turns version 1
        // into 2.
        v2[0] = 2;
        bad.push_back(v2);
        bad.push_back({});
        // Every proper prefix; length 0 is the empty block above, and the full length is left out
        // because it is valid.
        for (size_t n = 1; n < good.b.size(); ++n)
            bad.emplace_back(good.b.begin(), good.b.begin() + static_cast<long>(n));
        // The row count (the last int32 before the rows) raised beyond the bytes, and negative.
        std::unique_ptr<VShiftData> empty = c.make();
        Bytes head;
        c.fill(*empty, head);
        // With the rows gone, the block ends in its row count, which is what the loop below
        // overwrites.
        empty->Clear();
        std::vector<unsigned char> none = Written(*empty);
        // A count of 1 is the smallest that the bytes cannot hold, 0x7fffffff the largest, and -1
        // must not pass as a size.
        for (std::int32_t n : {0x7fffffff, -1, 1}) {
            std::vector<unsigned char> b = none;
            std::memcpy(b.data() + b.size() - 4, &n, 4);
            bad.push_back(b);
        }
        for (const auto& b : bad) {
            std::unique_ptr<VShiftData> e = c.make();
            // Marks that a partial read would disturb: a name of its own and three rows, a number
            // no case's block has.
            e->Name = "前";
            e->InsertRows(0, 3);
            // The temporary record lives until the call is over. The size in the message tells
            // which cut was accepted.
            EXPECT_EQ(e->GetVGdbRecCalcData(VSurvCompBlockRec(b).get()), 0) << b.size();
            EXPECT_EQ(e->RowNum(), 3);
            EXPECT_EQ(e->Name, CString("前"));
            EXPECT_EQ(e->CalcState, 0);
        }
    }
}

TEST(ShiftData, PointNamesOfTheCalculation)
{
    for (const Case& c : Cases()) {
        std::unique_ptr<VShiftData> e = c.make();
        Bytes ignored;
        c.fill(*e, ignored);
        SCOPED_TRACE(e->GetCalcName().GetString());
        // Some filled rows hold empty names, yet an empty name must not count as known.
        EXPECT_EQ(e->IsPtName(""), 0);
        EXPECT_EQ(e->IsPtName("ZZ"), 0);
        for (int r = 0; r < e->RowNum(); ++r)
            for (int k = 0; k < e->RowSlots(); ++k)
                if (!e->RowName(r, k).IsEmpty()) {
                    EXPECT_EQ(e->IsPtName(e->RowName(r, k)), 1);
                }
        // The cast gives null for the direction and distance, which has no base points; EP is the
        // name FillBase gives base point 2.
        if (auto* b = dynamic_cast<VShiftBaseData*>(e.get())) {
            EXPECT_EQ(b->IsPtName("EP"), 1);
        }
    }
}
