// The root: notices to receivers, integers and lists; pack and matrix slots.

#include "VGdbTestUtil.h"

#include "VCBuff.h"
#include "VGdbUpdateWnd.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <memory>

namespace {
// Checks how a VCCdb reports changes below it and how it keeps packs and matrices in numbered
// slots. A Receiver stores each notice it gets; registered with 1 it is called during the change,
// with 0 the notice is posted and arrives when the event loop runs. Records accepted by AddData
// belong to the tree, so a test deletes only those that were refused. The later slot tests wrap
// changes in Begin and End of a VGdbUndo to see what a deleted record leaves behind and what comes
// back.
struct Notice {
    UINT msg;
    WPARAM code;
    LPARAM data;
};

class Receiver : public VGdbUpdateWnd {
public:
    void OnGdbUpdate(UINT msgId, WPARAM code, LPARAM data) override
    {
        got.push_back({msgId, code, data});
        // Runs after the notice is stored, so a handler that changes the registrations does not
        // lose the notice that woke it.
        if (onNotice) onNotice();
    }
    std::vector<Notice> got;
    std::function<void()> onNotice;
};

// Notices are compared by address alone, which also works for a record that is already freed.
LPARAM Addr(const void* p) { return reinterpret_cast<LPARAM>(p); }

void RunEventLoop() { QCoreApplication::processEvents(); }
} // namespace

TEST(VCCdbNotice, RootsOwnGroupsSendNothingTablesBelowSendAddAndDelete)
{
    VCCdb cdb;
    Receiver w;
    int flag = 0;
    cdb.AddUpdateMsgWnd(&w, 7, 1);
    cdb.AddUpdateFlag(&flag);
    auto* grp = VCGrpClone();
    EXPECT_EQ(cdb.AddData(grp), 1);
    EXPECT_TRUE(w.got.empty());
    EXPECT_EQ(flag, 0);
    auto* elm = VCElmClone(new VLine(0, 0, 1, 1), nullptr);
    grp->AddData(elm);
    ASSERT_EQ(w.got.size(), 1u);
    EXPECT_EQ(w.got[0].msg, 7u);
    EXPECT_EQ(w.got[0].code, VGDBUPD_ADD);
    EXPECT_EQ(w.got[0].data, Addr(elm));
    EXPECT_EQ(flag, 1);
    elm->DelData();
    // The record is gone by now, so the deletion notice may be compared with its address but not
    // followed.
    ASSERT_EQ(w.got.size(), 2u);
    EXPECT_EQ(w.got[1].code, VGDBUPD_DEL);
    EXPECT_EQ(w.got[1].data, Addr(elm));
    // The root refuses everything but groups, without a notice.
    auto* elm2 = VCElmClone(nullptr, nullptr);
    EXPECT_EQ(cdb.AddData(elm2), 0);
    // A refused record stays with the caller.
    delete elm2;
    EXPECT_EQ(w.got.size(), 2u);
}

TEST(VCCdbNotice, SecondRegistrationIsIgnoredAndKeepsSending)
{
    VCCdb cdb;
    Receiver w;
    cdb.AddUpdateMsgWnd(&w, 7, 1);
    // Same receiver and message, but asking for posting. The first registration stands, so the
    // notice below is there without running the event loop.
    cdb.AddUpdateMsgWnd(&w, 7, 0);
    EXPECT_EQ(cdb.GetUpdateMsgWndNum(), 1);
    auto* grp = VCGrpClone();
    cdb.AddData(grp);
    grp->AddData(VCElmClone(nullptr, nullptr));
    EXPECT_EQ(w.got.size(), 1u);
}

TEST(VCCdbNotice, ListAdditionFeedsRegisteredListsAndNamesTheTable)
{
    VCCdb cdb;
    Receiver w;
    VCBuff fed;
    cdb.AddUpdateMsgWnd(&w, 1, 1);
    cdb.AddUpdateMsgWndBuff(&fed);
    auto* parts = VCPartsClone();
    auto* grp = VCGrpClone();
    cdb.AddData(grp);
    grp->AddData(parts);
    // Adding the parts group sent a notice of its own; it is cleared so that only the list
    // addition is counted.
    w.got.clear();
    VCBuff list;
    auto* ok = VCElmClone(nullptr, nullptr);
    auto* refused = VCGrpClone();
    list.Add(ok);
    list.Add(refused);
    // Returns 0 because one of the two was refused, though the other was added. A caller cannot
    // take 0 to mean that nothing changed.
    EXPECT_EQ(parts->AddData(&list), 0);
    EXPECT_EQ(parts->GetDataNum(), 1);
    ASSERT_EQ(w.got.size(), 1u);
    // One notice stands for the whole list and carries the table's address instead of a record's.
    EXPECT_EQ(w.got[0].code, VGDBUPD_ADDLIST);
    EXPECT_EQ(w.got[0].data, Addr(parts));
    // The registered list receives everything that was offered, the refused group included, so its
    // entries are not proof of membership.
    ASSERT_EQ(fed.GetNum(), 2);
    EXPECT_EQ(fed.Get(1), refused);
    delete refused;
}

TEST(VCCdbNotice, PostedNoticesArriveFromTheEventLoop)
{
    VCCdb cdb;
    Receiver w;
    cdb.AddUpdateMsgWnd(&w, 3, 0);
    auto* grp = VCGrpClone();
    cdb.AddData(grp);
    auto* elm = VCElmClone(nullptr, nullptr);
    grp->AddData(elm);
    // Nothing may arrive before the loop runs, or the registration would be sending instead of
    // posting.
    EXPECT_TRUE(w.got.empty());
    RunEventLoop();
    ASSERT_EQ(w.got.size(), 1u);
    EXPECT_EQ(w.got[0].data, Addr(elm));
}

// A posted addition whose record is freed before it arrives is dropped; the deletion still
// arrives, carrying the address only as an identity.
TEST(VCCdbNotice, PostedAdditionOfAFreedRecordIsDropped)
{
    VCCdb cdb;
    Receiver w;
    cdb.AddUpdateMsgWnd(&w, 3, 0);
    auto* grp = VCGrpClone();
    cdb.AddData(grp);
    auto* elm = VCElmClone(nullptr, nullptr);
    grp->AddData(elm);
    const LPARAM addr = Addr(elm);
    // Both notices are due when the record is freed: the addition would hand out a dead pointer,
    // the deletion only names it.
    elm->DelData();
    RunEventLoop();
    ASSERT_EQ(w.got.size(), 1u);
    EXPECT_EQ(w.got[0].code, VGDBUPD_DEL);
    EXPECT_EQ(w.got[0].data, addr);
    EXPECT_EQ(VGdbGetPostedNum(), 0);
}

TEST(VCCdbNotice, ReceiverThatGoesAwayGetsNothingAndLeavesTheRoot)
{
    VCCdb cdb;
    auto w = std::make_unique<Receiver>();
    cdb.AddUpdateMsgWnd(w.get(), 3, 0);
    auto* grp = VCGrpClone();
    cdb.AddData(grp);
    grp->AddData(VCElmClone(nullptr, nullptr));
    EXPECT_EQ(VGdbGetPostedNum(), 1);
    // Destroying the receiver has to do two things: take it off the root's list and withdraw the
    // notice still waiting for it.
    w.reset();
    EXPECT_EQ(cdb.GetUpdateMsgWndNum(), 0);
    EXPECT_EQ(VGdbGetPostedNum(), 0);
    RunEventLoop();
    grp->AddData(VCElmClone(nullptr, nullptr));
    EXPECT_EQ(VGdbGetPostedNum(), 0);
}

TEST(VCCdbNotice, RootThatGoesAwayLeavesItsReceivers)
{
    // Declared outside the block so that it outlives the root.
    Receiver w;
    {
        VCCdb cdb;
        cdb.AddUpdateMsgWnd(&w, 3, 1);
    }
    SUCCEED(); // w's destructor must not reach the freed root
}

TEST(VCCdbNotice, StopHoldsNoticesAndDeliversPostedOnesFirst)
{
    VCCdb cdb;
    Receiver w;
    int flag = 0;
    cdb.AddUpdateMsgWnd(&w, 3, 0);
    cdb.AddUpdateFlag(&flag);
    auto* grp = VCGrpClone();
    cdb.AddData(grp);
    grp->AddData(VCElmClone(nullptr, nullptr));
    EXPECT_TRUE(w.got.empty());
    // The addition above has set the flag; clearing it shows that a stopped root leaves flags
    // alone as well as receivers.
    flag = 0;
    cdb.UpdateStop(1);
    EXPECT_EQ(w.got.size(), 1u); // delivered before the stop took effect
    grp->AddData(VCElmClone(nullptr, nullptr));
    EXPECT_EQ(flag, 0);
    cdb.UpdateStop(0);
    RunEventLoop();
    EXPECT_EQ(w.got.size(), 1u); // what arose while stopped is not replayed
}

TEST(VCCdbNotice, SentHandlerMayUnregisterOthers)
{
    VCCdb cdb;
    Receiver a, b;
    cdb.AddUpdateMsgWnd(&a, 1, 1);
    cdb.AddUpdateMsgWnd(&b, 1, 1);
    // The handler runs while the root is going through its receivers, and b is next in line. The
    // root must therefore notice removals during the round.
    a.onNotice = [&] { cdb.DelUpdateMsgWnd(&b, 1); };
    auto* grp = VCGrpClone();
    cdb.AddData(grp);
    grp->AddData(VCElmClone(nullptr, nullptr));
    EXPECT_EQ(a.got.size(), 1u);
    EXPECT_TRUE(b.got.empty());
}

TEST(VCCdbSlots, FreedSlotIsNotReusedUntilTheHintReachesIt)
{
    VCCdb cdb;
    EXPECT_EQ(cdb.CreateVCPack(), 0);
    EXPECT_EQ(cdb.CreateVCPack(), 1);
    EXPECT_EQ(cdb.CreateVCPack(), 2);
    EXPECT_EQ(cdb.DelVCPack(1), 0);
    EXPECT_EQ(cdb.GetVCPack(1), nullptr);
    // The pack count includes the freed slot 1, so a loop up to it has to expect null. The matrix
    // count further down leaves freed slots out.
    EXPECT_EQ(cdb.GetVCPackNum(), 3);
    EXPECT_EQ(cdb.CreateVCPack(), 3);
    EXPECT_EQ(cdb.CreateVCMat(), 0);
    EXPECT_EQ(cdb.CreateVCMat(), 1);
    cdb.DelVCMat(0);
    EXPECT_EQ(cdb.GetVCMatNum(), 1);
    // Turns a position among the remaining matrices into a slot number: with slot 0 freed,
    // position 0 is slot 1, and a position past the end gives -1.
    EXPECT_EQ(cdb.GetVCMatId(0), 1);
    EXPECT_EQ(cdb.GetVCMatId(1), -1);
}

TEST(VCCdbSlots, PackMembershipFollowsBothWays)
{
    VCCdb cdb;
    auto* grp = VCGrpClone();
    cdb.AddData(grp);
    auto* elm = VCElmClone(nullptr, nullptr);
    grp->AddData(elm);
    const int p = cdb.CreateVCPack();
    VCPack* pack = cdb.GetVCPack(p);
    EXPECT_EQ(pack->AddData(elm), 1);
    // Adding a member again reports success but does not list it twice.
    EXPECT_EQ(pack->AddData(elm), 1);
    EXPECT_EQ(pack->GetDataNum(), 1);
    EXPECT_EQ(elm->GetPackNum(), 1);
    VCBuff packs;
    cdb.GetVCPackRec(elm, &packs);
    EXPECT_EQ(packs.Get(0), pack);
    EXPECT_EQ(pack->AddData(static_cast<VGdbRec*>(pack)), 0);
    // Deleting the record takes it out of the pack.
    elm->DelData();
    EXPECT_EQ(pack->GetDataNum(), 0);
}

TEST(VCCdbSlots, PackBoxIgnoresMembersDeletedUnderAJob)
{
    VCCdb cdb;
    VGdbUndo undo;
    cdb.SetUndo(&undo, 1);
    auto* grp = VCGrpClone();
    cdb.AddData(grp);
    auto* elm = VCElmClone(new VLine(0, 0, 1, 1), nullptr);
    grp->AddData(elm);
    VCPack* pack = cdb.GetVCPack(cdb.CreateVCPack());
    pack->AddData(elm);
    EXPECT_TRUE(pack->GetRect().IsDataOk());
    undo.Begin("削除");
    grp->DelData(elm);
    undo.End();
    // A record deleted inside an undo job remains a member, unlike after a plain deletion, so the
    // box has to skip it by its state.
    EXPECT_EQ(pack->GetDataNum(), 1);
    EXPECT_FALSE(pack->GetRect().IsDataOk());
}

TEST(VCCdbSlots, DeletedMatrixComesBackToItsSlotOnUndo)
{
    VCCdb cdb;
    VGdbUndo undo;
    cdb.SetUndo(&undo, 1);
    const int slot = cdb.CreateVCMat();
    cdb.CreateVCMat();
    VCMat* mat = cdb.GetVCMat(slot);
    undo.Begin("削除");
    cdb.DelVCMat(slot);
    undo.End();
    EXPECT_EQ(cdb.GetVCMat(slot), nullptr);
    ASSERT_EQ(undo.ExecuteUndo(nullptr), 1);
    // The very same object returns, so pointers to the matrix are good again after the undo.
    EXPECT_EQ(cdb.GetVCMat(slot), mat);
    EXPECT_EQ(mat->MatNo(), slot);
    EXPECT_EQ(undo.ExecuteRedo(nullptr), 1);
    EXPECT_EQ(cdb.GetVCMat(slot), nullptr);
}

TEST(VCCdbSlots, MatrixChangeEmptiesEveryBoxOfTheTree)
{
    VCCdb cdb;
    auto* grp = VCGrpClone();
    cdb.AddData(grp);
    auto* elm = VCElmClone(new VLine(0, 0, 1, 1), nullptr);
    grp->AddData(elm);
    const int slot = cdb.CreateVCMat();
    elm->SetMatNo(slot);
    VRect r;
    // Asking for the box before the change matters: it gets the boxes worked out, so a stale one
    // would show up below as 1 instead of 3.
    ASSERT_EQ(cdb.GetRect().Get(&r), 1);
    EXPECT_DOUBLE_EQ(r.x2, 1.0);
    VGMatrix m;
    m.Scale(3.0);
    cdb.GetVCMat(slot)->SetVGMat(m);
    ASSERT_EQ(cdb.GetRect().Get(&r), 1);
    EXPECT_DOUBLE_EQ(r.x2, 3.0);
    EXPECT_DOUBLE_EQ(r.y2, 3.0);
}
