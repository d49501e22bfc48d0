#include "VCanvasTestSupport.h"

#include <gtest/gtest.h>

namespace {

LogEvent* Make(const char* name, CallLog* log, VCanvas* view)
{
    auto* e = new LogEvent(name, log);
    e->view = view;
    return e;
}

} // namespace

// A start covers the running objects top first, then pushes and begins the new one; the object
// handed over is not on the stack until its message arrives.
TEST(VCanvasEngine, StartCoversTopFirstThenBegins)
{
    CallLog log;
    auto v = MakeView();
    v->CmdRun(Make("A", &log, v.get()), 1);
    EXPECT_EQ(v->GetCmdEventNum(), 0);
    Flush(v.get());
    v->CmdRun(Make("B", &log, v.get()), 1);
    Flush(v.get());
    log.clear();
    v->CmdRun(Make("D", &log, v.get()), 1);
    Flush(v.get());
    EXPECT_EQ(log, (CallLog{"B msg 10001", "A msg 10001", "D Begin"}));
    EXPECT_EQ(v->GetCmdEventNum(), 3);
    EXPECT_EQ(v->GetCmdEventToIdx(v->GetCmdEvent(2)), 2);
    EXPECT_EQ(v->GetCmdEvent(3), nullptr);
    EXPECT_EQ(v->GetCmdEvent(-1), nullptr);
}

// Quitting all ends the top first, each object below hears 10002 before it ends itself, and the
// ended objects are deleted in that order by one later message.
TEST(VCanvasEngine, QuitAllEndsTopDownAndDeletesLater)
{
    CallLog log;
    auto v = MakeView();
    for (const char* n : {"A", "B", "C"}) v->CmdRun(Make(n, &log, v.get()), 1);
    Flush(v.get());
    log.clear();
    EXPECT_EQ(v->CmdQuit(-101), 1);
    EXPECT_EQ(log, (CallLog{"C End", "B msg 10002", "B End", "A msg 10002", "A End"}));
    EXPECT_EQ(v->IsCmdBusy(), 0);
    log.clear();
    Flush(v.get());
    EXPECT_EQ(log, (CallLog{"C delete", "B delete", "A delete"}));
    // Nothing left to end: nothing posted.
    EXPECT_EQ(v->CmdQuit(-101), 0);
}

// A quit by index below 1000 waits for its message; an index that no longer exists ends nothing.
TEST(VCanvasEngine, DeferredQuitByIndex)
{
    CallLog log;
    auto v = MakeView();
    for (const char* n : {"A", "B", "C"}) v->CmdRun(Make(n, &log, v.get()), 1);
    Flush(v.get());
    log.clear();
    EXPECT_EQ(v->CmdQuit(5), 1);
    EXPECT_EQ(v->CmdQuit(0), 1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(v->GetCmdEventNum(), 3);
    Flush(v.get());
    // Index 0 goes; B and C move down and C, still on top, is told it is uncovered.
    EXPECT_EQ(log, (CallLog{"A End", "C msg 10002", "A delete"}));
    EXPECT_EQ(v->GetCmdEventNum(), 2);

    log.clear();
    EXPECT_EQ(v->CmdQuit(-1), 1);
    Flush(v.get());
    EXPECT_EQ(log, (CallLog{"C End", "B msg 10002", "B End", "C delete", "B delete"}));
}

// keep 0 ends the running objects at once; their deletion comes before the new object's start.
TEST(VCanvasEngine, RunWithoutKeepEndsFirstAndDeletesBeforeStart)
{
    CallLog log;
    auto v = MakeView();
    v->CmdRun(Make("A", &log, v.get()), 1);
    Flush(v.get());
    log.clear();
    v->CmdRun(Make("N", &log, v.get()), 0);
    EXPECT_EQ(log, (CallLog{"A End"}));
    Flush(v.get());
    EXPECT_EQ(log, (CallLog{"A End", "A delete", "N Begin"}));
    // A null object is posted and ignored.
    v->CmdRun(static_cast<VCanvasEvent*>(nullptr), 1);
    v->CmdRun(99, 0, 0, 1);
    Flush(v.get());
    EXPECT_EQ(v->GetCmdEventNum(), 1);
}

// An object may quit itself from inside its own call; it is deleted only later.
TEST(VCanvasEngine, SelfQuitFromAHandlerIsDeferred)
{
    CallLog log;
    auto v = MakeView();
    struct Quitter : LogEvent {
        using LogEvent::LogEvent;
        void OnViewCommand(UINT) override
        {
            view->CmdQuit(view->GetCmdEventToIdx(this));
            Add("still running");
        }
    };
    auto* q = new Quitter("Q", &log);
    q->view = v.get();
    v->CmdRun(q, 1);
    Flush(v.get());
    log.clear();
    v->OnViewCommand(7);
    EXPECT_EQ(log, (CallLog{"Q still running"}));
    Flush(v.get());
    EXPECT_EQ(log, (CallLog{"Q still running", "Q End", "Q delete"}));
}

TEST(VCanvasEngine, MatrixNoticeAndViewMessages)
{
    CallLog log;
    auto v = MakeView();
    VGMatrix m;
    m.Move(5, 6);
    v->SetUPMat(m); // empty stack: only stored
    EXPECT_DOUBLE_EQ(v->UPMat().dx, 5.0);
    for (const char* n : {"A", "B"}) v->CmdRun(Make(n, &log, v.get()), 1);
    Flush(v.get());
    log.clear();
    v->SetUPMat(VGMatrix());
    EXPECT_EQ(log, (CallLog{"B msg 10003", "A msg 10003"}));
    log.clear();
    v->CmdViewMessage(-1, 42, 0, 0);
    v->CmdViewMessage(1, 43, 0, 0);
    v->CmdViewMessage(2, 44, 0, 0);
    EXPECT_EQ(log, (CallLog{"A msg 42", "B msg 42", "B msg 43"}));
}

// Destroying the view ends every running object and deletes each exactly once, also one whose
// start message had not arrived yet.
TEST(VCanvasEngine, DestroyingTheViewEndsAndDeletesEverything)
{
    CallLog log;
    {
        auto v = MakeView();
        for (const char* n : {"A", "B"}) v->CmdRun(Make(n, &log, v.get()), 1);
        Flush(v.get());
        v->CmdRun(Make("P", &log, v.get()), 1);
        log.clear();
    }
    EXPECT_EQ(log, (CallLog{"B End", "A msg 10002", "A End", "B delete", "A delete", "P delete"}));
}

// A message of the engine's id with an unknown code is swallowed; others are left alone.
TEST(VCanvasEngine, PreTranslateTakesOnlyItsMessage)
{
    auto v = MakeView();
    MSG m;
    m.message = 32770;
    m.wParam = 9;
    EXPECT_EQ(v->PreTranslateMessage(&m), 1);
    m.message = 32771;
    EXPECT_EQ(v->PreTranslateMessage(&m), 0);
}
