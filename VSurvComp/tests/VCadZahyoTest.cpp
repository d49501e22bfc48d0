// The point table over the stored points of a page: slots by number, registration, look-ups by
// name through its index, the nearest point and the next free name.

#include "VSurvCompTestUtil.h"

#include "VCBuff.h"
#include "VCadZahyo.h"
#include "VCadZahyoNames.h"
#include "VPoint.h"
#include "VRect.h"
#include "VUndoJob.h"
#include "VWildCard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

struct Table {
    CalcPage page;
    VCadZahyo z;
    VCPartsElm* p1;
    VCPartsElm* p2;
    VCPartsElm* p5;
    Table()
    {
        p1 = page.Add(1, "P1", 10, 10);
        p2 = page.Add(2, "P2", 20, 10);
        p5 = page.Add(5, "P5", 50, 50);
        z.Init(page.cdb.get());
    }
};

} // namespace

TEST(VCadZahyo, EmptyTableWithoutCalcStorage)
{
    VCadZahyo z;
    EXPECT_EQ(z.GetZahyoMatNo(), -1);
    EXPECT_EQ(z.GetNum(), 0);
    EXPECT_EQ(z.GetSortMode(), 0);
    VCCdb bare;
    z.Init(&bare);
    EXPECT_EQ(z.GetZahyoCdb(), &bare);
    EXPECT_EQ(z.GetZahyoBlk(), nullptr);
    EXPECT_EQ(z.GetZahyoGrp(), nullptr);
    EXPECT_EQ(z.GetZhyoCnt(), 0);
    double d = 0;
    EXPECT_EQ(z.Srch(VPt{0, 0}, &d), -1);
    EXPECT_TRUE(std::isinf(d) && d > 0);
}

TEST(VCadZahyo, SlotsFollowPointNumbers)
{
    Table t;
    EXPECT_EQ(t.z.GetZahyoGrp(), t.page.grp);
    EXPECT_EQ(t.z.GetZahyoBlk(), t.page.zahyo);
    EXPECT_EQ(t.z.GetZahyoMatNo(), t.page.matNo);
    EXPECT_EQ(t.z.GetZahyoMat(), t.page.cdb->GetVCMat(t.page.matNo));
    EXPECT_GE(t.z.GetNum(), 5);
    EXPECT_EQ(t.z.GetRec(2), nullptr);
    EXPECT_EQ(t.z.GetRec(3), nullptr);
    EXPECT_EQ(t.z.GetZhyoCnt(), 3);
    EXPECT_EQ(t.z.GetLastPtNo(), 5u);
    EXPECT_EQ(t.z.PtNoToIdx(4), 3);
    EXPECT_EQ(t.z.PtNoToIdx(0), -1);
    EXPECT_EQ(t.z.GetRec(4), t.p5);
    EXPECT_EQ(t.z.GetPtNo(4), 5u);
    EXPECT_EQ(t.z.GetPtNo(3), 0u);
    EXPECT_EQ(t.z.GetName(1), CString("P2"));
    EXPECT_TRUE(t.z.GetName(2).IsEmpty());
    ASSERT_NE(t.z.GetPt(0), nullptr);
    EXPECT_EQ(t.z.GetPt(0)->pt.x, 10.0);
    EXPECT_EQ(t.z.GetH(0), nullptr);
    EXPECT_EQ(t.z.RecToIdx(t.p2), 1);
    EXPECT_EQ(t.z.RecToIdx(nullptr), -1);
    // Names are matched whole and case-sensitively.
    EXPECT_EQ(t.z.NameToIdx("P5"), 4);
    EXPECT_EQ(t.z.NameToIdx("p1"), -1);
    EXPECT_EQ(t.z.NameToIdx("P"), -1);
}

TEST(VCadZahyo, InitSkipsRecordsThatAreNoPoints)
{
    CalcPage page;
    page.Add(2, "A", 1, 1);
    // A later point with the same number takes the slot; a record without "PtNo" is skipped.
    VCPartsElm* again = page.Add(2, "B", 2, 2);
    VCPartsElm* noNo = VCPartsElmClone();
    noNo->SetTypeNo(100);
    page.zahyo->AddData(noNo);
    // A number beyond the bound of the table is not placed.
    page.Add(VCADZAHYO_MAX_PTNO + 1, "X", 3, 3);
    VCadZahyo z;
    z.Init(page.cdb.get());
    EXPECT_EQ(z.GetRec(1), again);
    EXPECT_EQ(z.GetZhyoCnt(), 1);
    EXPECT_EQ(z.GetLastPtNo(), 2u);
    EXPECT_EQ(z.SetData(noNo), 0);
    EXPECT_EQ(z.DelData(noNo), 0);
}

// The block is read at the first question after Init: a point added before it is in the table,
// and registering it as well places it once.
TEST(VCadZahyo, ReadsItsBlockAtTheFirstUseAfterInit)
{
    CalcPage page;
    page.Add(1, "A", 0, 0);
    VCadZahyo z;
    z.Init(page.cdb.get());
    VCPartsElm* later = page.Add(3, "C", 1, 1);
    EXPECT_EQ(z.GetZhyoCnt(), 2);
    EXPECT_EQ(z.SetData(later), 1);
    EXPECT_EQ(z.GetZhyoCnt(), 2);
    EXPECT_EQ(z.NameToIdx("C"), 2);
    EXPECT_EQ(z.GetLastPtNo(), 3u);
}

TEST(VCadZahyo, DeletingRegisteredPointsInNumberMode)
{
    Table t;
    EXPECT_EQ(t.z.DelData(t.p5), 1);
    EXPECT_EQ(t.z.GetLastPtNo(), 2u);
    EXPECT_EQ(t.z.GetRec(4), nullptr);
    EXPECT_EQ(t.z.DelData(3), 0);
    EXPECT_EQ(t.z.DelData(1), 1);
    EXPECT_EQ(t.z.DelData(t.p1), 1);
    // With no point left the last number stays at the last one deleted.
    EXPECT_EQ(t.z.GetLastPtNo(), 1u);
    EXPECT_EQ(t.z.GetZhyoCnt(), 0);
    // Registering again places by number.
    EXPECT_EQ(t.z.SetData(t.p5), 1);
    EXPECT_EQ(t.z.GetRec(4), t.p5);
    EXPECT_EQ(t.z.GetLastPtNo(), 5u);
}

TEST(VCadZahyo, ListModeAppendsAndRemovesWithoutGaps)
{
    Table t;
    t.z.Sort(1);
    EXPECT_EQ(t.z.GetSortMode(), 1);
    EXPECT_EQ(t.z.PtNoToIdx(5), 4);
    EXPECT_EQ(t.z.PtNoToIdx(4), -1);
    VCPartsElm* p9 = t.page.Add(9, "P9", 90, 90);
    const int before = t.z.GetNum();
    EXPECT_EQ(t.z.SetData(p9), 1);
    EXPECT_EQ(t.z.GetNum(), before + 1);
    EXPECT_EQ(t.z.GetRec(before), p9);
    EXPECT_EQ(t.z.GetLastPtNo(), 9u);
    EXPECT_EQ(t.z.DelData(p9), 1);
    EXPECT_EQ(t.z.GetLastPtNo(), 5u);
    // The slots that number mode left empty close up as well once their points go.
    for (VCPartsElm* p : {t.p5, t.p2, t.p1}) EXPECT_EQ(t.z.DelData(p), 1);
    EXPECT_EQ(t.z.GetLastPtNo(), 0u);
    EXPECT_EQ(t.z.PtNoToIdx(1), -1);
}

TEST(VCadZahyo, NearestPointToAPaperPosition)
{
    Table t;
    const auto at = [&](int i) {
        VRect box;
        EXPECT_TRUE(t.z.GetRec(i)->GetRect().Get(&box));
        return box.GetCenter();
    };
    double d = -1;
    EXPECT_EQ(t.z.Srch(at(1), &d), 1);
    EXPECT_EQ(d, 0.0);
    const VPt a = at(0), b = at(1);
    // Half way between two points the lower slot wins; the distance is always written.
    const VPt mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
    EXPECT_EQ(t.z.Srch(mid, &d), 0);
    EXPECT_NEAR(d, std::hypot(a.x - b.x, a.y - b.y) / 2, 1e-9);
    EXPECT_EQ(t.z.Srch(VPt{a.x - 3, a.y}, nullptr), 0);

    VCBuff found;
    EXPECT_EQ(t.z.Srch(VRect(mid.x - 0.001, mid.y - 0.001, mid.x + 0.001, mid.y + 0.001), &found), 0);
    const VPt c = at(4);
    VRect around(std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y));
    EXPECT_EQ(t.z.Srch(around, &found), 1);
    EXPECT_EQ(found.GetNum(), 3);
}

TEST(VCadZahyo, FlagsOfOneOrEveryPoint)
{
    Table t;
    t.z.SetFlag(-1, 0x4000, 1);
    for (VCPartsElm* p : {t.p1, t.p2, t.p5}) EXPECT_TRUE(p->GetFlag() & 0x4000);
    t.z.SetFlag(1, 0x4000, 3);
    EXPECT_FALSE(t.p2->GetFlag() & 0x4000);
    EXPECT_TRUE(t.p1->GetFlag() & 0x4000);
    t.z.SetFlag(2, 0x4000, 3);
    EXPECT_TRUE(t.p5->GetFlag() & 0x4000);
}

TEST(VCadZahyo, NextFreePointName)
{
    CalcPage page;
    page.Add(1, "A1", 0.0, 0.0);
    page.Add(2, "A2", 1.0, 0.0);
    page.Add(3, "A0", 2.0, 0.0);
    page.Add(4, "C9", 3.0, 0.0);
    VCadZahyo z;
    z.Init(page.cdb.get());
    struct Case {
        const char* from;
        int up;
        const char* next;
    };
    const Case cases[] = {
        {"A1", 1, "A3"},  {"A007", 1, "A8"}, {"B", 1, ""},    {"A1", 0, ""},
        {"C8", 1, "C10"}, {"", 1, ""},       {"X5", 0, "X4"}, {"a1", 1, "a2"},
    };
    for (const Case& c : cases) EXPECT_EQ(z.NextPtName(c.from, c.up), CString(c.next)) << c.from << " " << c.up;
}

namespace {

// The look-ups as a walk of every slot finds them, to hold the index against.
int ScanName(const VCadZahyo& z, const CString& name)
{
    for (int i = 0; i < z.GetNum(); ++i)
        if (z.GetRec(i) && z.GetRec(i)->GetName() == name) return i;
    return -1;
}

int ScanNumber(const VCadZahyo& z, unsigned int no)
{
    if (z.GetSortMode() == 0) return no == 0 || no > VCADZAHYO_MAX_PTNO ? -1 : static_cast<int>(no - 1);
    for (int i = 0; i < z.GetNum(); ++i)
        if (z.GetRec(i) && z.GetPtNo(i) == no) return i;
    return -1;
}

CString ScanNext(const VCadZahyo& z, const CString& name)
{
    CString candidate = name;
    if (!VWCStrNoPlus(&candidate, 1)) return CString();
    while (ScanName(z, candidate) >= 0)
        if (!VWCStrNoPlus(&candidate, 1)) return CString();
    return candidate;
}

// Two names whose hashes in the name index are the same, found by a birthday search, so that
// the index is seen telling apart names it keeps together.
std::pair<CString, CString> SameHashNames()
{
    std::unordered_map<std::uint32_t, int> seen;
    for (int i = 0;; ++i) {
        const CString name("H" + std::to_string(i));
        const auto at = seen.emplace(VCadZahyoNames::Hash(name), i);
        if (!at.second) return {CString("H" + std::to_string(at.first->second)), name};
    }
}

} // namespace

// Over seeded random runs of registrations, removals, renames through the table and behind its
// back, undo and redo of renames, and the table read again, in both modes, every name and number
// is found where a walk of the slots finds it: the first slot of a name, case and width as typed.
TEST(VCadZahyo, IndexedLookupsAgreeWithAWalkOfTheSlots)
{
    const auto [same1, same2] = SameHashNames();
    ASSERT_NE(same1, same2);
    ASSERT_EQ(VCadZahyoNames::Hash(same1), VCadZahyoNames::Hash(same2));
    const std::vector<CString> pool = {"P1", "P2",  "p1",  "Ｐ１", "点1", "点2", "",
                                       "A9", "A10", "A11", same1,  same2, "P1 ", "基準点"};
    for (const BYTE mode : {BYTE{0}, BYTE{1}}) {
        for (unsigned seed = 1; seed <= 6; ++seed) {
            std::mt19937 rng(seed * 7919 + mode);
            const auto pick = [&rng](size_t n) { return static_cast<size_t>(rng() % n); };
            CalcPage page;
            std::vector<VCPartsElm*> made;
            for (unsigned no = 1; no <= 40; ++no)
                made.push_back(page.Add(no, pool[pick(pool.size())], 1.0 * no, 2.0 * no));
            VCadZahyo z;
            z.Init(page.cdb.get());
            z.Sort(mode);
            for (int step = 0; step < 600; ++step) {
                const int slot = static_cast<int>(pick(static_cast<size_t>(z.GetNum()) + 1));
                auto* point = const_cast<VCPartsElm*>(dynamic_cast<const VCPartsElm*>(z.GetRec(slot)));
                const CString& name = pool[pick(pool.size())];
                switch (pick(9)) {
                case 0: { // a new point, or one that takes a number already used
                    const unsigned no = 1 + static_cast<unsigned>(pick(60));
                    made.push_back(page.Add(no, name, 0.0, 0.0));
                    z.SetData(made.back());
                    break;
                }
                case 1: z.DelData(made[pick(made.size())]); break;
                case 2: { // renamed through the table
                    VUndoJob job(&page.undo, "rename");
                    z.ChgName(slot, name);
                    break;
                }
                case 3: // renamed behind the table's back, with or without a job
                    if (point) {
                        VUndoJob job(pick(2) ? &page.undo : nullptr, "rename");
                        VCadChgZahyo(point, nullptr, &name, nullptr, nullptr, nullptr, nullptr);
                    }
                    break;
                case 4: page.undo.ExecuteUndo(nullptr); break;
                case 5: page.undo.ExecuteRedo(nullptr); break;
                case 6:
                    if (pick(8) == 0) {
                        z.Init(page.cdb.get());
                    } else if (point) {
                        // Behind its back, then through it before any look-up: the table must not
                        // take the first rename as seen.
                        VCadChgZahyo(point, nullptr, &pool[pick(pool.size())], nullptr, nullptr, nullptr, nullptr);
                        z.ChgName(static_cast<int>(pick(static_cast<size_t>(z.GetNum()))), name);
                    }
                    break;
                default: {
                    const CString& asked = pool[pick(pool.size())];
                    ASSERT_EQ(z.NameToIdx(asked), ScanName(z, asked))
                        << "mode " << int(mode) << " seed " << seed << " step " << step << " name " << asked;
                    const unsigned no = static_cast<unsigned>(pick(64));
                    ASSERT_EQ(z.PtNoToIdx(no), ScanNumber(z, no))
                        << "mode " << int(mode) << " seed " << seed << " step " << step << " number " << no;
                    if (pick(4) == 0) {
                        ASSERT_EQ(z.NextPtName(asked, 1), ScanNext(z, asked)) << asked;
                    }
                }
                }
            }
            for (const CString& asked : pool) EXPECT_EQ(z.NameToIdx(asked), ScanName(z, asked)) << asked;
        }
    }
}

// The index itself over a small start, so that it grows, its runs of cells wrap around the end,
// and removals in the middle of a run and of a group of one name leave every slot findable.
TEST(VCadZahyoNames, GrowsAndRemovesWithoutLosingASlot)
{
    std::mt19937 rng(42);
    std::vector<CString> names(400);
    std::map<int, CString> in;
    for (size_t i = 0; i < names.size(); ++i) names[i] = CString("N" + std::to_string(rng() % 150));
    VCadZahyoNames index;
    index.Reset(0);
    const auto nameOf = [&names](int slot) { return &names[static_cast<size_t>(slot)]; };
    for (int step = 0; step < 20000; ++step) {
        const int slot = static_cast<int>(rng() % names.size());
        if (rng() % 3) {
            index.Add(slot, VCadZahyoNames::Hash(names[static_cast<size_t>(slot)]));
            in[slot] = names[static_cast<size_t>(slot)];
        } else {
            index.Remove(slot);
            in.erase(slot);
        }
        ASSERT_EQ(index.Size(), in.size());
        if (step % 97) continue;
        for (int k = 0; k < 150; ++k) {
            const CString asked("N" + std::to_string(k));
            int want = -1;
            for (const auto& [s, n] : in) {
                if (n == asked) {
                    want = s;
                    break;
                }
            }
            ASSERT_EQ(index.First(asked, nameOf), want) << "step " << step << " " << asked;
        }
    }
}
