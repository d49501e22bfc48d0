/*
 * Checks an undo history made of jobs, each holding entries for records added, deleted or changed.
 * A job opens with Begin, takes entries through Add, Del, Chg or Set, and closes with End;
 * ExecuteUndo and ExecuteRedo then move the current index, which is -1 when no job is left to
 * undo. Records are not removed at once but flagged, and an entry that dies may hand its record
 * back to the owner. Rec supplies a value to change, History notes what is handed back, and Window
 * gathers the notices, which arrive as posted Qt events.
 */
#include "VUndo.h"

#include "VBuffer.h"
#include "VPostCommand.h"

#include <QCoreApplication>
#include <QObject>
#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

constexpr WORD CodeValue = 7;

// A record with one int field that changes through heap blocks holding an int.
class Rec : public VUndoRec {
public:
    explicit Rec(int v = 0) : value(v) {}
    // Swapping lets one method serve the change, its undo and its redo, since the block holds
    // whichever value the record does not. With value 1 and a block of 2, the first call leaves 2
    // and 1, and the next restores 1 and 2. An unknown code or a null block returns null and
    // changes nothing.
    void* ChgUndoPtr(WORD code, void* block) override
    {
        if (code != CodeValue || !block) return nullptr;
        std::swap(value, *static_cast<int*>(block));
        return block;
    }
    void Undo() override { ++undos; }
    void Redo() override { ++redos; }
    int value;
    int undos = 0;
    int redos = 0;
};

// The owner of the records takes back what dying entries hand over.
class History : public VUndo {
public:
    explicit History(QObject* notify = nullptr, UINT_PTR id = 0, int maxJobs = 20) : VUndo(notify, id, maxJobs) {}
    // Clear has to run here: once the base destructor runs, virtual calls no longer reach the two
    // overrides below, and the hand-overs would miss them.
    ~History() override { Clear(); }
    void DelUndoRec(VUndoRec** record) override
    {
        handed.push_back(*record);
        // With ownsHanded set, records must come from new, and a pointer kept in handed must not
        // be followed afterwards. Tests with records on the stack leave it false.
        if (ownsHanded) delete *record;
    }
    void DelUndoPtr(WORD code, void** value) override
    {
        EXPECT_EQ(code, CodeValue);
        // The block arrives as void*, so it is cast back to the int that the tests allocate for
        // CodeValue before it is deleted.
        delete static_cast<int*>(*value);
        ++freedValues;
    }
    std::vector<VUndoRec*> handed;
    bool ownsHanded = false;
    int freedValues = 0;
};

class Window : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() == VCommandEvent::EventType()) {
            ids.push_back(static_cast<VCommandEvent*>(e)->CommandId());
            // True marks the notice as handled; other events go on to QObject.
            return true;
        }
        return QObject::event(e);
    }
    std::vector<UINT_PTR> ids;
};

// No event loop runs in these tests, so posted notices wait in the queue until this sends them.
void Deliver() { QCoreApplication::sendPostedEvents(); }

// A VBuffer holds record addresses as integers, so each is turned back into a pointer, in the
// buffer's order.
std::vector<VUndoRec*> Records(const VBuffer& b)
{
    std::vector<VUndoRec*> out;
    for (int i = 0; i < b.GetNum(); ++i)
        out.push_back(reinterpret_cast<VUndoRec*>(static_cast<std::intptr_t>(b.Get(i))));
    return out;
}

void Job(VUndo& u, const char* title, Rec* r)
{
    u.Begin(title, 1);
    u.Add(r);
    u.End();
}

} // namespace

TEST(VUndoTest, NoticesArriveAfterTheOperationReturns)
{
    Window w;
    History u(&w, 4711);
    u.Begin("空", 0);
    u.End(); // nothing recorded: the job goes, the notice still comes
    EXPECT_EQ(u.GetNum(), 0);
    EXPECT_EQ(u.GetNowIdx(), -1);
    EXPECT_TRUE(w.ids.empty());
    Deliver();
    EXPECT_EQ(w.ids, std::vector<UINT_PTR>({4711}));

    u.End(); // without Begin: only the notice
    Deliver();
    EXPECT_EQ(w.ids.size(), 2u);
    // No job ends between this call and the delivery, so the notice with id 99 comes from setting
    // the window.
    u.SetMessageWnd(&w, 99);
    Deliver();
    EXPECT_EQ(w.ids.back(), 99u);
}

TEST(VUndoTest, NoticesToAWindowThatIsGoneAreDropped)
{
    auto w = std::make_unique<Window>();
    History u(w.get(), 1);
    // This notice is still queued when the window dies, and Qt discards events posted to a
    // destroyed object. The End after the reset has no window to post to, so both paths are
    // covered.
    u.End();
    w.reset();
    u.End();
    EXPECT_NO_FATAL_FAILURE(Deliver());
}

TEST(VUndoTest, TheLimitDropsTheOldestJob)
{
    std::vector<std::unique_ptr<Rec>> recs;
    History u;
    // 21 jobs, J0 to J20, meet the default limit of 20: the last one pushes out J0, so J1 moves to
    // index 0 and the current index stays at 19.
    for (int i = 0; i < 21; ++i) {
        recs.push_back(std::make_unique<Rec>());
        CString title;
        title.Format("J%d", i);
        Job(u, title, recs.back().get());
        EXPECT_EQ(u.GetNum(), std::min(i + 1, 20));
    }
    EXPECT_EQ(u.GetNowIdx(), 19);
    EXPECT_EQ(u.GetJobTitle(0), CString("J1"));
    EXPECT_EQ(u.GetJobTitle(19), CString("J20"));
    // Index 20 is one past the last job and gives an empty title and a null buffer.
    EXPECT_TRUE(u.GetJobTitle(20).IsEmpty());
    EXPECT_EQ(u.GetJobBuff(20), nullptr);
    ASSERT_NE(u.GetJobBuff(19), nullptr);
    EXPECT_EQ(u.GetJobBuff(19)->GetNum(), 1);
    EXPECT_EQ(u.GetUndoNum(), 20);
    EXPECT_EQ(u.GetRedoNum(), 0);
}

TEST(VUndoTest, LimitsBelowOneKeepEveryJobAndOneKeepsTheLast)
{
    Rec r;
    History all(nullptr, 0, 0);
    for (int i = 0; i < 30; ++i) Job(all, "j", &r);
    EXPECT_EQ(all.GetNum(), 30);

    History one(nullptr, 0, 1);
    Job(one, "a", &r);
    Job(one, "b", &r);
    EXPECT_EQ(one.GetNum(), 1);
    EXPECT_EQ(one.GetJobTitle(0), CString("b"));
    EXPECT_EQ(one.GetNowIdx(), 0);
}

TEST(VUndoTest, SetMaxNumEmptiesTheHistory)
{
    Rec r;
    History u(nullptr, 0, 5);
    Job(u, "a", &r);
    Job(u, "b", &r);
    // Both jobs would fit the larger limit, yet changing it still empties the history.
    u.SetMaxNum(50);
    EXPECT_EQ(u.GetNum(), 0);
    EXPECT_EQ(u.GetNowIdx(), -1);
    EXPECT_EQ(u.IsUndo(), 0);
}

TEST(VUndoTest, UndoAndRedoStepThroughTheJobs)
{
    Rec a, b;
    History u;
    EXPECT_EQ(u.ExecuteUndo(nullptr), 0);
    Job(u, "a", &a);
    Job(u, "b", &b);
    EXPECT_EQ(u.IsUndo(), 1);
    EXPECT_EQ(u.IsRedo(), 0);
    VBuffer redraw;
    // Undoing an addition flags its record as deleted, calls the record's Undo and moves the index
    // from 1 to 0.
    EXPECT_EQ(u.ExecuteUndo(&redraw), 1);
    EXPECT_EQ(b.IsOKRec(), 0);
    EXPECT_EQ(b.undos, 1);
    EXPECT_EQ(u.GetNowIdx(), 0);
    EXPECT_EQ(u.GetUndoNum(), 1);
    EXPECT_EQ(u.GetRedoNum(), 1);
    EXPECT_EQ(u.IsRedo(), 1);
    EXPECT_EQ(u.ExecuteUndo(&redraw), 1);
    // Both jobs are undone by now, so this third call finds nothing and the index stays at -1.
    EXPECT_EQ(u.ExecuteUndo(&redraw), 0);
    EXPECT_EQ(u.GetNowIdx(), -1);
    EXPECT_EQ(u.ExecuteRedo(&redraw), 1);
    EXPECT_EQ(a.IsOKRec(), 1);
    EXPECT_EQ(a.redos, 1);
    EXPECT_EQ(u.GetNowIdx(), 0);

    // While a job is open, neither steps.
    u.Begin("open", 0);
    EXPECT_EQ(u.IsUndo(), 0);
    EXPECT_EQ(u.ExecuteUndo(&redraw), 0);
    EXPECT_EQ(u.ExecuteRedo(&redraw), 0);
    EXPECT_EQ(u.GetUndoBeforeDrawData(&redraw), 0);
    EXPECT_EQ(u.GetRedoBeforeDrawData(&redraw), 0);
    u.End();
}

TEST(VUndoTest, BeginDropsUndoneJobsAndHandsOverTheirRecords)
{
    History u;
    u.ownsHanded = true;
    Rec* added = new Rec();
    Rec kept;
    Job(u, "keep", &kept);
    Job(u, "add", added);
    Job(u, "add2", &kept);
    u.ExecuteUndo(nullptr); // "add2": kept is flagged deleted, then revived below
    u.ExecuteUndo(nullptr); // "add": its record now counts as deleted
    // kept lives on the stack while ownsHanded is set, so handing it over would delete it.
    // Clearing its flag is what keeps it out of the hand-over when Begin drops the two undone
    // jobs.
    kept.SetNoRec(0);
    EXPECT_EQ(u.GetRedoNum(), 2);
    Rec other;
    Job(u, "new", &other);
    EXPECT_EQ(u.GetNum(), 2);
    EXPECT_EQ(u.GetJobTitle(1), CString("new"));
    // Only the record that still counts as deleted goes back to the owner.
    EXPECT_EQ(u.handed, std::vector<VUndoRec*>({added}));
}

TEST(VUndoTest, DeletionFlagsAtOnceAndUndoRevives)
{
    History u;
    u.ownsHanded = true;
    Rec* r = new Rec();
    u.Begin("削除", 1);
    EXPECT_EQ(u.Del(r), 1);
    EXPECT_EQ(r->IsOKRec(), 0);
    u.End();
    u.ExecuteUndo(nullptr);
    EXPECT_EQ(r->IsOKRec(), 1);
    u.ExecuteRedo(nullptr);
    EXPECT_EQ(r->IsOKRec(), 0);
    // Nothing is handed over while the entry lives, because an undo could still revive the record.
    EXPECT_TRUE(u.handed.empty());
    // The deletion becomes final when its entry dies.
    u.Clear();
    EXPECT_EQ(u.handed, std::vector<VUndoRec*>({r}));
}

TEST(VUndoTest, DrawDataFollowsTheKindsOfTheEntries)
{
    Rec a1, a2, d1;
    History u;
    u.Begin("add", 2);
    u.Add(&a1);
    u.Add(&a2);
    u.End();
    VBuffer before, after;
    EXPECT_EQ(u.GetUndoBeforeDrawData(&before), 1);
    // Undo goes through the entries from last to first, so a2 comes before a1; the redo below
    // lists them in the order they were added.
    EXPECT_EQ(Records(before), std::vector<VUndoRec*>({&a2, &a1}));
    EXPECT_EQ(u.ExecuteUndo(&after), 1);
    EXPECT_EQ(after.GetNum(), 0);
    // Redo of an add-only job: nothing before it, the records after it.
    VBuffer rb, ra;
    EXPECT_EQ(u.GetRedoBeforeDrawData(&rb), 1);
    EXPECT_EQ(rb.GetNum(), 0);
    EXPECT_EQ(u.ExecuteRedo(&ra), 1);
    EXPECT_EQ(Records(ra), std::vector<VUndoRec*>({&a1, &a2}));

    u.Begin("del", 1);
    u.Del(&d1);
    u.End();
    VBuffer b2, a3;
    // The deleted record is not there before the undo, so there is nothing to draw and the result
    // is 0. It shows up in the buffer filled by ExecuteUndo instead.
    EXPECT_EQ(u.GetUndoBeforeDrawData(&b2), 0);
    EXPECT_EQ(b2.GetNum(), 0);
    EXPECT_EQ(u.GetUndoBeforeDrawData(nullptr), 0);
    EXPECT_EQ(u.ExecuteUndo(&a3), 1);
    EXPECT_EQ(Records(a3), std::vector<VUndoRec*>({&d1}));
    VBuffer rb2;
    EXPECT_EQ(u.GetRedoBeforeDrawData(&rb2), 1);
    EXPECT_EQ(Records(rb2), std::vector<VUndoRec*>({&d1}));
    // The redo query answers 1 even without a buffer, just as it did above when it had no record
    // to give. Its result therefore does not tell whether records were added.
    EXPECT_EQ(u.GetRedoBeforeDrawData(nullptr), 1);
}

TEST(VUndoTest, ChangesSwapValuesAndFreeTheKeptOne)
{
    History u;
    Rec r(1);
    u.Begin("変更", 1);
    EXPECT_EQ(u.Chg(&r, CodeValue, new int(2), 1), 1);
    EXPECT_EQ(r.value, 2); // swapped in at once
    // The last argument is the draw flag, 0 here. After both changes the record holds 3, the first
    // entry keeps 1 and the second keeps 2.
    u.Chg(&r, CodeValue, new int(3), 0);
    EXPECT_EQ(r.value, 3);
    u.End();
    const VBuffer* entries = u.GetJobBuff(0);
    ASSERT_EQ(entries->GetNum(), 2);
    // The job's buffer also holds addresses as integers, here those of its entries.
    auto* e0 = reinterpret_cast<VUndoJobRec*>(static_cast<std::intptr_t>(entries->Get(0)));
    auto* e1 = reinterpret_cast<VUndoJobRec*>(static_cast<std::intptr_t>(entries->Get(1)));
    EXPECT_EQ(e0->GetID(), 3u);
    EXPECT_EQ(e0->IsDrawBuffFlag(), 1);
    EXPECT_EQ(e1->IsDrawBuffFlag(), 0);
    EXPECT_EQ(e0->GetRec(), &r);
    EXPECT_EQ(e0->GetUndo(), &u);

    VBuffer before, after;
    EXPECT_EQ(u.GetUndoBeforeDrawData(&before), 1);
    EXPECT_EQ(Records(before), std::vector<VUndoRec*>({&r})); // only the drawing change
    u.ExecuteUndo(&after);
    // The order of the swaps matters: from last to first the value goes 3, 2, 1. Starting with the
    // first entry would go 3, 1, 2 and end on the wrong value.
    EXPECT_EQ(r.value, 1);
    EXPECT_EQ(Records(after), std::vector<VUndoRec*>({&r}));
    u.ExecuteRedo(nullptr);
    EXPECT_EQ(r.value, 3);
    u.Clear();
    // One block per entry, each freed through DelUndoPtr when its entry dies.
    EXPECT_EQ(u.freedValues, 2);
    EXPECT_EQ(u.GetNum(), 0);
}

TEST(VUndoTest, RecordingNeedsAnOpenJob)
{
    History u;
    Rec r;
    EXPECT_EQ(u.Add(&r), 0);
    EXPECT_EQ(u.Del(&r), 0);
    EXPECT_EQ(r.IsOKRec(), 1); // not flagged
    EXPECT_EQ(u.Chg(&r, CodeValue, nullptr, 1), 0);
    // This entry is on the stack, so a refusing Set must not delete it.
    VUndoJobRecAdd mine(&u, &r);
    EXPECT_EQ(u.Set(&mine), 0); // stays the caller's
    EXPECT_EQ(u.GetNum(), 0);
}

TEST(VUndoTest, AFailedRecordingDropsTheWholeHistory)
{
    History u;
    Rec a, b;
    Job(u, "a", &a);
    u.Begin("b", 1);
    u.Add(&b);
    EXPECT_EQ(u.Set(nullptr), 0); // the caller's allocation failed
    EXPECT_EQ(u.Add(&b), 0);
    // Inside an open job that has failed, Set takes the entry and destroys it, unlike the call
    // without an open job, where the caller keeps it.
    EXPECT_EQ(u.Set(new VUndoJobRecAdd(&u, &b)), 0); // destroyed at once
    u.End();
    // Job "a" was complete before the failure and goes as well.
    EXPECT_EQ(u.GetNum(), 0);
    EXPECT_EQ(u.GetNowIdx(), -1);
    // The next job records again.
    u.Begin("c", 1);
    EXPECT_EQ(u.Add(&a), 1);
    EXPECT_EQ(u.Set(new VUndoJobRecAdd(&u, &b)), 1);
    u.End();
    EXPECT_EQ(u.GetNum(), 1);
    EXPECT_EQ(u.GetJobBuff(0)->GetNum(), 2);
}

TEST(VUndoTest, ClearingARecordRemovesItsEntriesAndEmptyJobs)
{
    History u;
    u.ownsHanded = false;
    Rec a, b;
    Job(u, "a", &a);
    u.Begin("ab", 2);
    u.Add(&a);
    u.Add(&b);
    u.End();
    Job(u, "b", &b);
    u.ExecuteUndo(nullptr); // "b" undone: b counts as deleted
    ASSERT_EQ(u.GetNowIdx(), 1);
    // Job "a" loses its only entry and is removed, while "ab" keeps the one for b. With one job
    // fewer in front of it, the current index drops from 1 to 0.
    u.Clear(&a);
    EXPECT_EQ(u.GetNum(), 2);
    EXPECT_EQ(u.GetJobTitle(0), CString("ab"));
    EXPECT_EQ(u.GetJobBuff(0)->GetNum(), 1);
    EXPECT_EQ(u.GetNowIdx(), 0);
    // A record being destroyed by its owner is never handed back to be destroyed again.
    u.Clear(&b);
    EXPECT_EQ(u.GetNum(), 0);
    EXPECT_EQ(u.GetNowIdx(), -1);
    // b was still flagged as deleted from the undo, the state in which a dying entry otherwise
    // hands its record over.
    EXPECT_TRUE(u.handed.empty());
}

TEST(VUndoTest, ClearingARecordClosesAnOpenJob)
{
    History u;
    Rec a, b;
    u.Begin("open", 2);
    u.Add(&a);
    u.Add(&b);
    u.Clear(&a);
    EXPECT_EQ(u.IsBegin(), 0);
    // The job stays because b's entry is left in it, but it is closed, so the Add below is
    // refused.
    EXPECT_EQ(u.GetNum(), 1);
    EXPECT_EQ(u.GetJobBuff(0)->GetNum(), 1);
    EXPECT_EQ(u.Add(&a), 0);
}

// A derived class's field in the flag's spare bits and the flag itself never disturb each other,
// also through deletion and undo; a copy or an assignment carries the flag and leaves the target's
// own field as it was.
TEST(VUndoTest, SpareBitsAndTheNoRecordFlagStayApart)
{
    // Opens the spare bits, 31 in number, that share a word with the flag.
    struct Spare : Rec {
        std::uint32_t Get() const { return UndoSpare(); }
        void Set(std::uint32_t v) { SetUndoSpare(v); }
    };
    // No bit, the lowest, a mixture, the highest of the 31 and the full range, so that a shift or
    // mask off by one shows up.
    for (const std::uint32_t v : {0u, 1u, 0x2Au, 0x40000000u, 0x7FFFFFFFu}) {
        SCOPED_TRACE(v);
        Spare r;
        r.Set(v);
        EXPECT_EQ(r.IsOKRec(), 1);
        History u;
        u.Begin("削除", 1);
        ASSERT_EQ(u.Del(&r), 1);
        u.End();
        EXPECT_EQ(r.IsOKRec(), 0);
        EXPECT_EQ(r.Get(), v);
        // Flips every other bit and stays within 31 bits, so w differs from v: 0 becomes
        // 0x55555555 and 0x7FFFFFFF becomes 0x2AAAAAAA.
        const std::uint32_t w = (v ^ 0x55555555u) & 0x7FFFFFFFu;
        r.Set(w);
        EXPECT_EQ(r.IsOKRec(), 0);
        u.ExecuteUndo(nullptr);
        EXPECT_EQ(r.IsOKRec(), 1);
        EXPECT_EQ(r.Get(), w);
        r.Set(v);
        r.SetNoRec(1);

        Spare copy(r);
        EXPECT_EQ(copy.IsOKRec(), 0);
        // A new copy has no field of its own yet, so it starts at 0 instead of taking v.
        EXPECT_EQ(copy.Get(), 0u);
        Spare target;
        target.Set(3);
        target = r;
        EXPECT_EQ(target.IsOKRec(), 0);
        EXPECT_EQ(target.Get(), 3u);
        // The second assignment shows that a cleared flag is carried over too, not only a set one.
        r.SetNoRec(0);
        target = r;
        EXPECT_EQ(target.IsOKRec(), 1);
        EXPECT_EQ(target.Get(), 3u);
        EXPECT_EQ(r.Get(), v);
    }
}
