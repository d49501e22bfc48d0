// The calc-work list: what it lists, and that its order is the stored order of the calc block.

#include "VSurvCompWork.h"
#include "CMemFile.h"
#include "VCadCalcGrp.h"
#include "VSurvCompDocFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds a work straight in the calc block, past any list, so a list sees it only after a later
// Init or SetData. With timeC null no time is stored, and GetTimeC then answers null.
VGdbRec* Work(VCBlk* calc, const char* name, int type = 205, const std::int64_t* timeC = nullptr)
{
    VGdbRec* rec = VCadCreateCalcWork(static_cast<unsigned int>(type));
    rec->SetName(name);
    if (timeC) rec->SetUserData(VCALC_KEY_TIME_C, timeC, sizeof *timeC);
    calc->AddData(rec);
    return rec;
}

// Each name is followed by a space, the last one too, so expected strings end in one: "B C A D ".
std::string ListOrder(const VSurvCompWork& w)
{
    std::string s;
    for (int i = 0; i < w.GetNum(); ++i) s += std::string(w.GetName(i).GetString()) + " ";
    return s;
}

// Walks the block's own children instead of asking the list, so a reordering that reached only the
// list would show up as a difference. Records that fail IsOKRec are skipped.
std::string StoredOrder(const VCBlk* calc)
{
    std::string s;
    for (VGdbRec* r = calc->TopData(); r; r = calc->NextData(r))
        if (r->IsOKRec()) s += std::string(r->GetName().GetString()) + " ";
    return s;
}

// Four works at indexes 0 to 3. Init runs last because the works must already be in the block when
// it lists them.
struct Four : VSurvCompDoc {
    Four()
    {
        for (const char* n : {"A", "B", "C", "D"}) Work(calc, n);
        work.Init(cdb());
    }
};

} // namespace

TEST(VSurvCompWork, ListsOnlyCalcWorks)
{
    VSurvCompDoc d;
    // Types 150 and 300 lie outside the range taken as calc works; 205 lies inside, so one of
    // three children is listed.
    Work(d.calc, "low", 150);
    VGdbRec* mid = Work(d.calc, "mid", 205);
    Work(d.calc, "high", 300);
    d.work.Init(d.cdb());
    ASSERT_EQ(d.work.GetNum(), 1);
    EXPECT_EQ(d.work.GetRec(0), mid);
    EXPECT_EQ(d.work.GetCalcBlk(), d.calc);
    EXPECT_EQ(d.work.GetCalcMatNo(), d.matNo);
    EXPECT_EQ(d.work.GetRec(1), nullptr);
    EXPECT_EQ(d.work.GetTimeC(0), nullptr);

    // The record is already listed, so setting it again must not add a second entry.
    d.work.SetData(mid);
    EXPECT_EQ(d.work.GetNum(), 1);
    EXPECT_EQ(d.work.DelData(mid), 1);
    EXPECT_EQ(d.work.DelData(mid), 0);
    EXPECT_EQ(d.calc->GetDataNum(), 3); // the database is untouched
    // Taken out, a record is listed again, once.
    d.work.SetData(mid);
    d.work.SetData(mid);
    EXPECT_EQ(d.work.GetNum(), 1);

    // Built with 0, the fixture has no calc block for Init to find; the list is then empty and the
    // block null.
    VSurvCompDoc bare(0);
    bare.work.Init(bare.cdb());
    EXPECT_EQ(bare.work.GetNum(), 0);
    EXPECT_EQ(bare.work.GetCalcBlk(), nullptr);
}

// Every move shows in the list and among the stored children alike.
TEST(VSurvCompWork, MovesReorderTheStoredRecords)
{
    // For "move", a is the place to insert before, counted while the record b is still in the
    // list: (3, 0) puts A in front of D, and (4, 0) puts it at the end. "chg" swaps a and b; "up"
    // and "down" use a alone. Result 0 goes with an unchanged order.
    const struct {
        const char* op;
        int a, b;
        int result;
        const char* order;
    } rows[] = {
        {"move", 3, 0, 1, "B C A D "}, {"move", 4, 0, 1, "B C D A "}, {"move", 0, 2, 1, "C A B D "},
        {"move", 1, 1, 0, "A B C D "}, {"up", 0, 0, 0, "A B C D "},   {"down", 3, 0, 0, "A B C D "},
        {"down", 0, 0, 1, "B A C D "}, {"up", 2, 0, 1, "A C B D "},   {"chg", 0, 2, 1, "C B A D "},
    };
    for (const auto& r : rows) {
        // A fresh document for each row, so every expected order starts from A B C D.
        Four d;
        const std::string op = r.op;
        int got = 0;
        if (op == "move") got = d.work.MoveRec(r.a, r.b);
        if (op == "up") got = d.work.UpRec(r.a);
        if (op == "down") got = d.work.DownRec(r.a);
        if (op == "chg") got = d.work.ChgRec(r.a, r.b);
        EXPECT_EQ(got, r.result) << op << r.a << r.b;
        EXPECT_EQ(ListOrder(d.work), r.order) << op << r.a << r.b;
        EXPECT_EQ(StoredOrder(d.calc), r.order) << op << r.a << r.b;
    }
}

TEST(VSurvCompWork, SortsByEveryKey)
{
    VSurvCompDoc d;
    const std::int64_t t1 = 100, t2 = 50;
    Work(d.calc, "W10", 210, &t1);
    Work(d.calc, "W2", 230);
    Work(d.calc, "V1", 220, &t2);
    d.work.Init(d.cdb());
    // Modes 1, 2 and 3 sort by name, type and time; adding 50 reverses them. Digits in names
    // compare as numbers, so W2 precedes W10. W2 has no time and sorts before 50 and 100. The rows
    // share one document, so each sort starts from the order left by the one before; 9 expects the
    // order 53 left.
    const struct {
        BYTE mode;
        const char* order;
    } rows[] = {{1, "V1 W2 W10 "}, {51, "W10 W2 V1 "}, {2, "W10 V1 W2 "}, {52, "W2 V1 W10 "},
                {3, "W2 V1 W10 "}, {53, "W10 V1 W2 "}, {9, "W10 V1 W2 "}};
    for (const auto& r : rows) {
        d.work.Sort(r.mode);
        EXPECT_EQ(d.work.GetSortMode(), r.mode);
        EXPECT_EQ(ListOrder(d.work), r.order) << int(r.mode);
        EXPECT_EQ(StoredOrder(d.calc), r.order) << int(r.mode);
    }

    // The sorted order is what the drawing stores: a saved and reloaded tree lists it again.
    d.work.Sort(1);
    CMemFile f;
    ASSERT_EQ(d.cdb()->Write(&f, nullptr), 1);
    // Writing leaves the position at the end of the data, so reading needs it back at the start.
    f.Seek(0, CFile::begin);
    VCCdb copy;
    ASSERT_EQ(copy.Read(&f, nullptr), 1);
    VSurvCompWork again;
    again.Init(&copy);
    EXPECT_EQ(ListOrder(again), "V1 W2 W10 ");
}
