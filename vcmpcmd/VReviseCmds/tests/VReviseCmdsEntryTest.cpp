// The entry answers its table and nothing else.

#include "VCBuff.h"
#include "VCElm.h"
#include "VCExChgPt.h"
#include "VCExClipBord.h"
#include "VCadOpsChgPt.h"
#include "VCadOpsClipB.h"
#include "VCadOpsClipping.h"
#include "VCadOpsEvent.h"
#include "VCadOpsFace.h"
#include "VCadOpsMove.h"
#include "VCadOpsMoveGX.h"
#include "VCadOpsSrch.h"
#include "VDocMgr.h"
#include "VLine.h"
#include "VReviseCmds.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// A null manager is passed for each id, so no document is needed to get null back. The failing id
// is streamed out, since the loop would otherwise hide which one broke.
TEST(VReviseCmdsEntry, OtherSubIdsGiveNull)
{
    for (UINT id : {0u, 3u, 10u, 13u, 29u, 32u, 50u, 53u, 96u, 99u, 100u, 1000u})
        EXPECT_EQ(VReviseCmdsCreate(nullptr, id, 0, 0), nullptr) << id;
}

// Each row pairs a sub id with a check for the class it must produce. MOVE and COPY share one
// class, as do MOVE2 and COPY2, so this test does not tell the two modes of a pair apart.
TEST(VReviseCmdsEntry, EachSubIdMakesItsCommand)
{
    using Is = std::function<bool(VCadOpsEvent*)>;
    // The checks are functions because a dynamic_cast target is fixed at compile time and cannot
    // be kept as data in a row.
    const struct {
        UINT id;
        Is is;
    } rows[] = {
        {VREVISECMD_MOVE, [](VCadOpsEvent* c) { return dynamic_cast<VCadOpsMove*>(c) != nullptr; }},
        {VREVISECMD_COPY, [](VCadOpsEvent* c) { return dynamic_cast<VCadOpsMove*>(c) != nullptr; }},
        {VREVISECMD_MOVE2, [](VCadOpsEvent* c) { return dynamic_cast<VCadOpsMove2*>(c) != nullptr; }},
        {VREVISECMD_COPY2, [](VCadOpsEvent* c) { return dynamic_cast<VCadOpsMove2*>(c) != nullptr; }},
        {VREVISECMD_CLIP, [](VCadOpsEvent* c) { return dynamic_cast<VCadOpsClipping*>(c) != nullptr; }},
        {VREVISECMD_FACE, [](VCadOpsEvent* c) { return dynamic_cast<VCadOpsFace*>(c) != nullptr; }},
        {VREVISECMD_IMAGEMOVE1, [](VCadOpsEvent* c) { return dynamic_cast<VCadOpsMoveGX1*>(c) != nullptr; }},
        {VREVISECMD_IMAGEMOVE2, [](VCadOpsEvent* c) { return dynamic_cast<VCadOpsMoveGX2*>(c) != nullptr; }},
        {VREVISECMD_SRCH, [](VCadOpsEvent* c) { return dynamic_cast<VCadOpsSrch*>(c) != nullptr; }},
    };
    for (const auto& r : rows) {
        // The caller owns the returned command; the unique_ptr deletes it at the end of each turn.
        std::unique_ptr<VCadOpsEvent> cmd(VReviseCmdsCreate(nullptr, r.id, 0, 0));
        ASSERT_NE(cmd, nullptr) << r.id;
        EXPECT_TRUE(r.is(cmd.get())) << r.id;
    }
    // The vertex change needs the grip block of a record.
    EXPECT_EQ(VReviseCmdsCreate(nullptr, VREVISECMD_CHGPT, 0, 0), nullptr);
    // A default-made parameter block is not null but names no record, so it must be turned down
    // just like the zero lParam above.
    VCExChgPtPrm empty;
    EXPECT_EQ(VReviseCmdsCreate(nullptr, VREVISECMD_CHGPT, 0, reinterpret_cast<LPARAM>(&empty)), nullptr);
    VCElm line;
    line.SetVShape(new VLine(VPt{0, 0}, VPt{10, 0}));
    VCExChgPtPrm prm;
    prm.m_pRec = &line;
    prm.m_Idx = 0;
    prm.m_Mode = VCEXCHGPT_MODE_MOVE;
    // Locals are destroyed in reverse order, so the command goes before the parameter block and
    // the record it was made from.
    std::unique_ptr<VCadOpsEvent> chg(VReviseCmdsCreate(nullptr, VREVISECMD_CHGPT, 0, reinterpret_cast<LPARAM>(&prm)));
    EXPECT_NE(dynamic_cast<VCadOpsChgPt*>(chg.get()), nullptr);
}

// The clipboard goes from empty, through unreadable records, to one good record; only the last may
// give a command.
TEST(VReviseCmdsEntry, PasteRunsOnlyWithSomethingToPaste)
{
    VDocMgr man;
    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(VReviseCmdsCreate(&man, VREVISECMD_PASTE, 0, 0), nullptr);
    // Damaged records under the private type, with no picture beside them: nothing to paste.
    auto* junk = new QMimeData;
    // The length is given because the data holds zero bytes: 9 characters plus 5 bytes make 14,
    // and a plain C string would stop at the first zero.
    junk->setData(kVCExClipMime, QByteArray("VCAD00001\xE9\x03\x00\x00\x01", 14));
    // The clipboard takes ownership of the mime data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(junk);
    EXPECT_EQ(VReviseCmdsCreate(&man, VREVISECMD_PASTE, 0, 0), nullptr);

    VCElm line;
    line.SetVShape(new VLine(VPt{5, 7}, VPt{10, 9}));
    VCBuff recs;
    recs.Add(&line);
    QByteArray bytes;
    // The count returned must be 1, as one record was added; ASSERT stops the test before a bad
    // block reaches the clipboard.
    ASSERT_EQ(VCExClipRecordsToBytes(&recs, &bytes), 1);
    auto* data = new QMimeData;
    data->setData(kVCExClipMime, bytes);
    QGuiApplication::clipboard()->setMimeData(data);
    std::unique_ptr<VCadOpsEvent> cmd(VReviseCmdsCreate(&man, VREVISECMD_PASTE, 0, 0));
    auto* paste = dynamic_cast<VCadOpsClipB*>(cmd.get());
    ASSERT_NE(paste, nullptr);
    EXPECT_EQ(paste->GetRecNum(), 1);
    // The reference point must be (5,7), the start of the copied line and also its lower left
    // corner.
    EXPECT_EQ(paste->GetRefPt(), (VPt{5, 7}));
    EXPECT_EQ(paste->GetRButtonMouseMoveCmdID(3), 4u);
    EXPECT_EQ(paste->GetRButtonMouseMoveCmdID(5), 1u);
    // The remaining menu items must have id 0 and an empty title; only items 3 and 5 carry
    // commands.
    for (int item : {0, 1, 2, 4, 6, 7}) {
        EXPECT_EQ(paste->GetRButtonMouseMoveCmdID(item), 0u) << item;
        EXPECT_EQ(paste->GetRButtonMouseMoveCmdTitle(item), CString()) << item;
    }
    // The clipboard is shared by the whole process, so it is emptied to keep this record out of
    // later tests.
    QGuiApplication::clipboard()->clear();
}
