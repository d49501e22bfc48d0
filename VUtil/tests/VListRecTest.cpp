/*
 * Checks a linked list whose records carry their own links and owner pointer, so that the table
 * never owns them. Rec and Tbl open up the inherited links, ends and LinkFirst, and Forward and
 * Backward turn a list into a string of record names. Comparing both strings matters, because a
 * wrong back link does not show in a forward walk. The last test adds a watch, an object the table
 * owns and tells of each record linked or unlinked.
 */
#include "VListRec.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {
struct Rec : VListRec {
    explicit Rec(char n) : name(n) {}
    char name;
    VListRec* Before() const { return m_pBefore; }
    VListRec* Next() const { return m_pNext; }
    VListTbl* Owner() const { return m_pOwner; }
    void SetOwner(VListTbl* t) { m_pOwner = t; }
};

struct Tbl : VListTbl {
    // The qualified name is needed: a plain Head() would call this method again without end.
    VListRec* Head() const { return VListTbl::Head(); }
    VListRec* Tail() const { return VListTbl::Tail(); }
    void First(VListRec* r)
    {
        // The owner is set after the link, so the record ends up owned by the table as one from
        // AddRec does.
        LinkFirst(r);
        static_cast<Rec*>(r)->SetOwner(this);
    }
};

std::string Forward(const VListTbl& t)
{
    std::string s;
    // NextRec(nullptr) gives the head and NextRec of the last record gives null, so an empty list
    // yields an empty string.
    for (VListRec* r = t.NextRec(nullptr); r; r = t.NextRec(r)) s += static_cast<Rec*>(r)->name;
    return s;
}

std::string Backward(const VListTbl& t)
{
    std::string s;
    // BeforeRec(nullptr) starts at the tail, the mirror of the forward walk.
    for (VListRec* r = t.BeforeRec(nullptr); r; r = t.BeforeRec(r)) s += static_cast<Rec*>(r)->name;
    return s;
}
} // namespace

TEST(VListRecTest, AddLinksAtTheTailAndSetsTheOwner)
{
    Tbl t;
    Rec r('r');
    EXPECT_EQ(t.GetRecNum(), 0);
    EXPECT_EQ(t.NextRec(nullptr), nullptr);
    EXPECT_EQ(t.AddRec(&r), 1);
    EXPECT_EQ(t.Head(), &r);
    EXPECT_EQ(t.Tail(), &r);
    EXPECT_EQ(t.NextRec(nullptr), &r);
    EXPECT_EQ(t.BeforeRec(nullptr), &r);
    EXPECT_EQ(t.GetRecNum(), 1);
    EXPECT_EQ(r.Owner(), &t);
    EXPECT_EQ(t.NextRec(&r), nullptr);
    EXPECT_EQ(t.BeforeRec(&r), nullptr);
}

TEST(VListRecTest, InsertLinksAfterARecordOrAtTheTail)
{
    struct Case {
        char after; // 0: null
        const char* expected;
        char tail;
    };
    // The list starts as "ab". After 'a' the record lands between the two and the tail stays 'b';
    // after 'b' or null it becomes the new tail.
    const Case cases[] = {{0, "abr", 'r'}, {'b', "abr", 'r'}, {'a', "arb", 'b'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        Tbl t;
        Rec a('a'), b('b'), r('r');
        t.AddRec(&a);
        t.AddRec(&b);
        VListRec* after = c.after == 'a' ? &a : (c.after == 'b' ? static_cast<VListRec*>(&b) : nullptr);
        EXPECT_EQ(t.InsRec(after, &r), 1);
        EXPECT_EQ(Forward(t), c.expected);
        std::string rev(c.expected);
        EXPECT_EQ(Backward(t), std::string(rev.rbegin(), rev.rend()));
        EXPECT_EQ(static_cast<Rec*>(t.Tail())->name, c.tail);
        EXPECT_EQ(r.Owner(), &t);
    }
}

TEST(VListRecTest, DelUnlinksWithoutDeleting)
{
    Tbl t;
    Rec a('a'), b('b'), c('c');
    t.AddRec(&a);
    t.AddRec(&b);
    t.AddRec(&c);
    // Taking the head first makes b the head, which must then have no record before it.
    EXPECT_EQ(t.DelRec(&a), 1);
    EXPECT_EQ(t.Head(), &b);
    EXPECT_EQ(t.BeforeRec(&b), nullptr);
    EXPECT_EQ(Forward(t), "bc");
    // A removed record has its links and owner cleared, which is what lets the same three records
    // be added again below.
    EXPECT_EQ(a.Before(), nullptr);
    EXPECT_EQ(a.Next(), nullptr);
    EXPECT_EQ(a.Owner(), nullptr);
    EXPECT_EQ(t.DelRec(&c), 1);
    EXPECT_EQ(t.Tail(), &b);
    EXPECT_EQ(t.DelRec(&b), 1);
    EXPECT_EQ(t.Head(), nullptr);
    EXPECT_EQ(t.Tail(), nullptr);
    EXPECT_EQ(t.GetRecNum(), 0);

    t.AddRec(&a);
    t.AddRec(&b);
    t.AddRec(&c);
    // Taking a middle record has to join its neighbours in both directions, hence the two walks.
    t.DelRec(&b);
    EXPECT_EQ(Forward(t), "ac");
    EXPECT_EQ(Backward(t), "ca");
}

// The head links the tail, so a list is one word: the ends and both walks hold through records
// put first, appended, inserted after the tail and taken from either end.
TEST(VListRecTest, EndsHoldThroughEveryLinkAtEitherEnd)
{
    Tbl t;
    Rec a('a'), b('b'), c('c'), d('d');
    // On an empty list the record put first is also the tail.
    t.First(&b);
    EXPECT_EQ(t.Head(), &b);
    EXPECT_EQ(t.Tail(), &b);
    EXPECT_EQ(t.BeforeRec(&b), nullptr);
    t.First(&a);
    // b is the tail at this point, so inserting after it must move the tail to c; the d appended
    // next then follows c.
    t.InsRec(&b, &c);
    t.AddRec(&d);
    EXPECT_EQ(Forward(t), "abcd");
    EXPECT_EQ(Backward(t), "dcba");
    EXPECT_EQ(t.Tail(), &d);
    t.DelRec(&d);
    EXPECT_EQ(t.Tail(), &c);
    EXPECT_EQ(d.Before(), nullptr);
    t.DelRec(&a);
    EXPECT_EQ(Forward(t), "bc");
    EXPECT_EQ(Backward(t), "cb");
    EXPECT_EQ(t.BeforeRec(&b), nullptr);
    t.DelRec(&c);
    t.DelRec(&b);
    EXPECT_EQ(t.Head(), nullptr);
    EXPECT_EQ(t.Tail(), nullptr);
    EXPECT_EQ(t.BeforeRec(nullptr), nullptr);
}

TEST(VListRecTest, NullRecordsChangeNothing)
{
    Tbl t;
    Rec a('a');
    t.AddRec(&a);
    EXPECT_EQ(t.AddRec(nullptr), 0);
    // The position is valid and only the new record is null, so a must not gain a next link.
    EXPECT_EQ(t.InsRec(&a, nullptr), 0);
    EXPECT_EQ(t.DelRec(nullptr), 0);
    EXPECT_EQ(Forward(t), "a");
    EXPECT_EQ(a.Next(), nullptr);
}

TEST(VListRecTest, DestroyingAListLeavesItsRecordsAlone)
{
    // Declared outside the block so that the records outlive the table.
    Rec a('a'), b('b');
    {
        Tbl t;
        t.AddRec(&a);
        t.AddRec(&b);
    }
    EXPECT_EQ(a.Next(), &b);
    EXPECT_EQ(b.Before(), &a);
    // The owner pointer keeps its value after the table is gone, so it may be compared with null
    // but not followed.
    EXPECT_NE(a.Owner(), nullptr);
}

namespace {
// Logs what it is told as "+r(prev,next)" and "-r", and that it was freed.
struct LogWatch : VListTblWatch {
    // Both pointers lead to variables of the test, which have to outlive the watch because its
    // destructor writes through freed.
    std::string* log;
    bool* freed;
    LogWatch(std::string* l, bool* f) : log(l), freed(f) {}
    ~LogWatch() override { *freed = true; }
    void OnLinked(const VListRec* rec, const VListRec* prev, const VListRec* next, bool linked) override
    {
        // A dot stands for a missing neighbour, so the first record of a list logs as "+a(.,.)".
        const auto name = [](const VListRec* r) { return r ? static_cast<const Rec*>(r)->name : '.'; };
        *log +=
            linked ? std::string{'+', name(rec), '(', name(prev), ',', name(next), ')'} : std::string{'-', name(rec)};
    }
};

struct WatchedTbl : Tbl {
    VListTblWatch* GetWatch() const { return Watch(); }
    // The watch passes to the list by unique_ptr. Being const, this shows that a watch can be set
    // on a list that is itself const.
    void Give(std::unique_ptr<VListTblWatch> w) const { SetWatch(std::move(w)); }
};
} // namespace

TEST(VListRecTest, AWatchHearsEveryLinkAndStaysWithItsList)
{
    std::string log;
    bool freed = false, firstFreed = false;
    Rec a('a'), b('b'), c('c');
    {
        WatchedTbl t;
        t.Give(std::make_unique<LogWatch>(&log, &firstFreed));
        // A new watch replaces the one before, which goes.
        t.Give(std::make_unique<LogWatch>(&log, &freed));
        EXPECT_TRUE(firstFreed);
        t.AddRec(&a);
        t.AddRec(&c);
        t.InsRec(&a, &b);
        t.DelRec(&a);
        // The neighbours are those at the moment of linking: c was appended after a, then b went
        // in between a and c. A removal logs the name alone.
        EXPECT_EQ(log, "+a(.,.)+c(a,.)+b(a,c)-a");
        // The walks and the ends never show the list's mark of a watch.
        EXPECT_EQ(t.Head(), &b);
        EXPECT_EQ(Forward(t), "bc");
        EXPECT_EQ(Backward(t), "cb");
        EXPECT_EQ(t.GetRecNum(), 2);

        // A copy takes the records but not the watch; assigning keeps the watch of each list.
        WatchedTbl copy(t);
        EXPECT_EQ(copy.GetWatch(), nullptr);
        EXPECT_EQ(copy.Head(), &b);
        WatchedTbl other;
        other = t;
        EXPECT_EQ(other.GetWatch(), nullptr);
        // The watch has to survive being assigned from a list that has none.
        t = other;
        EXPECT_NE(t.GetWatch(), nullptr);
        EXPECT_EQ(t.Head(), &b);
        EXPECT_FALSE(freed);
    }
    EXPECT_TRUE(freed);

    // Taken away, it hears nothing more.
    log.clear();
    // The end of the block above set this to true, so it is cleared before the second watch uses
    // it.
    freed = false;
    WatchedTbl t;
    t.Give(std::make_unique<LogWatch>(&log, &freed));
    t.Give(nullptr);
    EXPECT_TRUE(freed);
    EXPECT_EQ(t.GetWatch(), nullptr);
    Rec d('d');
    t.AddRec(&d);
    EXPECT_EQ(log, "");
    EXPECT_EQ(Forward(t), "d");
}
