// The record base: numbers and their inheritance, flags, user and temporary data, the tree
// queries, copies and links.

#include "VGdbTestUtil.h"

#include "VGdbLink.h"
#include "VMessageBox.h"
#include "VPoint.h"
#include "VTextCodec.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace {
struct Chain {
    VCCdb cdb;
    VCGrp* grp = VCGrpClone();
    VCBlk* blk = VCBlkClone();
    VCElm* elm = VCElmClone(nullptr, nullptr);
    Chain()
    {
        cdb.AddData(grp);
        grp->AddData(blk);
        blk->AddData(elm);
    }
};
} // namespace

TEST(VGdbRec, EffectiveLayerTakesTheNearestOrTheOutermostSetting)
{
    Chain c;
    EXPECT_EQ(c.elm->GetLayerNo(0), -1);
    EXPECT_EQ(c.elm->GetLayerNo(1), -1);
    EXPECT_EQ(c.elm->IsLayerNoOk(), 0);
    c.grp->SetLayerNo(3);
    c.cdb.SetLayerNo(7);
    EXPECT_EQ(c.elm->GetLayerNo(0), 3);
    EXPECT_EQ(c.elm->GetLayerNo(1), 7);
    EXPECT_EQ(c.elm->IsLayerNoOk(), 1);
    c.elm->SetTypeNo(2);
    c.cdb.SetTypeNo(9);
    EXPECT_EQ(c.elm->GetTypeNo(0), 2);
    EXPECT_EQ(c.elm->GetTypeNo(1), 9);
    EXPECT_EQ(c.elm->IsMatNoOk(), 0);
}

TEST(VGdbRec, FlagModesAndInheritedFlags)
{
    Chain c;
    const struct {
        DWORD start, bits;
        int mode;
        DWORD want;
    } rows[] = {{0xF0, 0x0F, 0, 0x0F},
                {0xF0, 0x0F, 1, 0xFF},
                {0xF0, 0x30, 2, 0x30},
                {0xF3, 0x31, 3, 0xC2},
                {0xF3, 0x01, 9, 0xF3}};
    for (const auto& r : rows) {
        c.elm->SetFlag(r.start, 0);
        c.elm->SetFlag(r.bits, r.mode);
        EXPECT_EQ(c.elm->GetFlag(0), r.want) << r.mode;
    }
    c.grp->SetFlag(0x100, 0);
    EXPECT_EQ(c.elm->IsFlagOk(0x100, 0), 0);
    EXPECT_EQ(c.elm->IsFlagOk(0x100, 1), 1);
    // An unknown mode still records a change under a job.
    VGdbUndo undo;
    c.cdb.SetUndo(&undo, 1);
    undo.Begin("フラグ");
    c.elm->SetFlag(0, 9);
    undo.End();
    EXPECT_EQ(undo.GetNum(), 1);
}

TEST(VGdbRec, UserDataKeepsOnePlacePerNameAndUndoRestoresIt)
{
    Chain c;
    VGdbUndo undo;
    c.cdb.SetUndo(&undo, 1);
    c.elm->SetUserData("a", "1", 1);
    c.elm->SetUserData("b", "22", 2);
    undo.Begin("データ");
    c.elm->SetUserData("a", "333", 3);
    undo.End();
    ASSERT_EQ(c.elm->GetUserDataNum(), 2);
    EXPECT_EQ(*c.elm->GetUserDataName(0), CString("a"));
    EXPECT_EQ(c.elm->GetUserDataSize("a"), 3u);
    undo.ExecuteUndo(nullptr);
    EXPECT_EQ(*c.elm->GetUserDataName(0), CString("a"));
    char out[4] = {};
    DWORD n = 0;
    ASSERT_EQ(c.elm->GetUserData("a", out, &n), 1);
    EXPECT_EQ(n, 1u);
    EXPECT_EQ(out[0], '1');
    // Deleting a name that is not there records nothing.
    undo.Begin("削除");
    EXPECT_EQ(c.elm->DelUserData("zz"), 0);
    undo.End();
    EXPECT_EQ(undo.GetNum(), 0); // the empty job was dropped
    EXPECT_EQ(c.elm->DelUserDataPtr(1), 1);
    EXPECT_EQ(c.elm->DelUserDataPtr(5), 0);
    EXPECT_EQ(c.elm->IsUserData("b"), 0);
    EXPECT_EQ(c.elm->GetUserDataPtr(3), nullptr);
    // A block of size 0 holds no buffer.
    c.elm->SetUserData("z", "x", 0);
    EXPECT_EQ(c.elm->IsUserData("z"), 1);
    EXPECT_EQ(c.elm->GetUserDataPtr("z"), nullptr);
}

// Room made ahead, too little, exact or too much, and on a record in a tree under a history
// (where it is not taken), leaves the entries, their order and undo as without it.
TEST(VGdbRec, RoomForUserDataChangesNoEntry)
{
    for (int room : {0, 1, 2, 3, 9}) {
        std::unique_ptr<VGdbRec> loose(VCElmClone(nullptr, nullptr));
        loose->ReserveUserData(room);
        for (const char* n : {"H0", "H1", "H"}) loose->SetUserData(n, n, 2);
        ASSERT_EQ(loose->GetUserDataNum(), 3) << room;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(*loose->GetUserDataName(i), CString(i == 0 ? "H0" : i == 1 ? "H1" : "H")) << room;
            EXPECT_EQ(std::memcmp(loose->GetUserDataPtr(i), loose->GetUserDataName(i)->GetString(), 2), 0) << room;
        }

        Chain c;
        VGdbUndo undo;
        c.cdb.SetUndo(&undo, 1);
        undo.Begin("データ");
        c.elm->ReserveUserData(room);
        c.elm->SetUserData("a", "1", 1);
        undo.End();
        ASSERT_EQ(c.elm->GetUserDataNum(), 1) << room;
        undo.ExecuteUndo(nullptr);
        EXPECT_EQ(c.elm->GetUserDataNum(), 0) << room;
    }
}

TEST(VGdbRec, TemporaryDataHoldsThePointerGiven)
{
    Chain c;
    int x = 0, y = 0;
    c.elm->SetTempData("t", &x);
    c.elm->SetTempData("t", &y);
    EXPECT_EQ(c.elm->GetTempDataPtr("t"), &y);
    EXPECT_EQ(c.elm->IsTempData("t"), 1);
    EXPECT_EQ(c.elm->DelTempData("t"), 1);
    EXPECT_EQ(c.elm->DelTempData("t"), 0);
    EXPECT_EQ(c.elm->GetTempDataPtr("t"), nullptr);
}

TEST(VGdbRec, ParentsRootAndGroup)
{
    Chain c;
    EXPECT_EQ(c.elm->GetParentNum(), 3);
    EXPECT_EQ(c.blk->GetParent(0), &c.cdb);
    EXPECT_EQ(c.blk->GetParent(1), c.grp);
    EXPECT_EQ(c.blk->GetParent(2), nullptr);
    EXPECT_EQ(c.blk->GetParent(-1), c.grp);
    EXPECT_EQ(c.cdb.GetCdb(), nullptr);
    EXPECT_EQ(c.elm->GetCdb(), &c.cdb);
    EXPECT_EQ(c.grp->GetGrp(), c.grp);
    EXPECT_EQ(c.elm->GetGrp(), c.grp);
    EXPECT_EQ(c.grp->GetDataIdx(c.blk), 0);
    EXPECT_EQ(c.grp->GetDataIdx(c.elm), -1);
}

TEST(VGdbRec, CloneCopiesOwnDataIndependently)
{
    Chain c;
    c.elm->SetName("n");
    c.elm->SetLayerNo(4);
    c.elm->SetUserData("k", "abc", 3);
    std::unique_ptr<VGdbRec> copy(c.elm->Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetParent(), nullptr);
    c.elm->DelUserData("k");
    EXPECT_EQ(copy->GetName(), CString("n"));
    EXPECT_EQ(copy->LayerNo(), 4);
    ASSERT_NE(copy->GetUserDataPtr("k"), nullptr);
    EXPECT_EQ(std::memcmp(copy->GetUserDataPtr("k"), "abc", 3), 0);
    std::unique_ptr<VGdbRec> table(c.grp->Clone());
    EXPECT_EQ(static_cast<VGdbTbl*>(table.get())->GetDataNum(), 0);
    EXPECT_EQ(table->GetID(), VGDBID_GRP);
}

TEST(VGdbRec, MovingWithoutAJobKeepsTheOrderAsked)
{
    Chain c;
    auto* a = VCElmClone(nullptr, nullptr);
    c.grp->AddData(a);
    EXPECT_EQ(a->ChgParent(c.blk, c.elm), 1);
    EXPECT_EQ(c.blk->GetData(0), a);
    EXPECT_EQ(c.blk->GetData(1), c.elm);
    EXPECT_EQ(c.grp->GetDataNum(), 1);
    a->ChgParent(c.blk, nullptr);
    EXPECT_EQ(c.blk->GetData(1), a);
}

// Links open only for web and mail addresses and existing files that cannot run, after the
// user said yes.
TEST(VGdbRec, LinksOpenOnlySafeTargetsAfterConfirmation)
{
    QTemporaryDir dir;
    const QString doc = dir.filePath("memo.txt");
    const QString script = dir.filePath("run.sh");
    const QString exe = dir.filePath("tool");
    for (const QString& p : {doc, script, exe}) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    QFile(exe).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    std::vector<QUrl> opened;
    VGdbSetLinkOpener([&](const QUrl& u) {
        opened.push_back(u);
        return true;
    });
    int asked = 0;
    int answer = IDYES;
    auto old = VSetMessageBoxHandler([&](const VMessageBoxRequest& r) {
        if ((r.type & 0x0F) == MB_YESNO) {
            ++asked;
            return answer;
        }
        return static_cast<int>(IDOK);
    });
    const struct {
        QString link;
        int opens;
    } rows[] = {{"https://example.com/a", 1},
                {"mailto:someone@example.com", 1},
                {doc, 1},
                {script, 0},
                {exe, 0},
                {dir.path(), 0},
                {dir.filePath("missing.txt"), 0},
                {"ftp://example.com/x", 0},
                {"javascript:alert(1)", 0},
                {"http://", 0}};
    VCElm rec;
    for (const auto& r : rows) {
        opened.clear();
        rec.SetLink(VFromQString(r.link));
        EXPECT_EQ(rec.DoLink(), r.opens) << r.link.toStdString();
        EXPECT_EQ(static_cast<int>(opened.size()), r.opens) << r.link.toStdString();
    }
    EXPECT_EQ(asked, 3);
    answer = IDNO;
    opened.clear();
    rec.SetLink("https://example.com/");
    EXPECT_EQ(rec.DoLink(), 0);
    EXPECT_TRUE(opened.empty());
    rec.DelLink();
    EXPECT_EQ(rec.DoLink(), 0);
    VSetMessageBoxHandler(old);
    VGdbSetLinkOpener(nullptr);
}

// A bare record keeps its rarely used fields apart and makes room for them on first use; each
// change, and a type and a link together, undoes to the bare record's bytes and redoes to the
// changed ones, and a copy and a record read back carry what was set.
TEST(VGdbRec, RarelyUsedFieldsUndoToTheBareRecordAndCopy)
{
    struct Case {
        const char* what;
        std::function<void(VCElm*)> change;
    };
    const std::vector<Case> cases = {
        {"name", [](VCElm* e) { e->SetName("P1"); }},
        {"type", [](VCElm* e) { e->SetTypeNo(7); }},
        {"link", [](VCElm* e) { e->SetLink("https://example.com/"); }},
        {"type and link",
         [](VCElm* e) {
             e->SetTypeNo(3);
             e->SetLink("a.txt");
         }},
        {"user data", [](VCElm* e) { e->SetUserData("H0", "\x01\x02", 2); }},
        {"layer, matrix and flags",
         [](VCElm* e) {
             e->SetLayerNo(2);
             e->SetMatNo(5);
             e->SetFlag(0x11, 1);
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Chain c;
        VGdbUndo undo;
        c.cdb.SetUndo(&undo, 1);
        const Bytes bare = WriteBytes(*c.elm);
        undo.Begin("変更");
        k.change(c.elm);
        undo.End();
        const Bytes changed = WriteBytes(*c.elm);
        ASSERT_NE(changed, bare);
        undo.ExecuteUndo(nullptr);
        EXPECT_EQ(WriteBytes(*c.elm), bare);
        EXPECT_EQ(c.elm->TypeNo(), -1);
        EXPECT_TRUE(c.elm->GetLink().IsEmpty());
        undo.ExecuteRedo(nullptr);
        EXPECT_EQ(WriteBytes(*c.elm), changed);

        std::unique_ptr<VGdbRec> copy(c.elm->Clone());
        EXPECT_EQ(WriteBytes(*copy), changed);
        VCElm read;
        CMemFile in = MemOf(changed);
        ASSERT_EQ(read.Read(&in, nullptr), 1);
        EXPECT_EQ(WriteBytes(read), changed);
        // Clearing a type where none is set changes nothing.
        read.DelTypeNo();
        read.DelTypeNo();
        EXPECT_EQ(read.TypeNo(), -1);
    }
}

// Entries move when the list grows and when one before them goes: small blocks kept in the entry
// and large ones go with it and the order of first insertion holds; undo and redo of a
// replacement and a deletion in a long list give back the stored bytes exactly.
TEST(VGdbRec, LongUserDataListsKeepTheirBytesThroughGrowthAndUndo)
{
    Chain c;
    VGdbUndo undo;
    c.cdb.SetUndo(&undo, 1);
    auto bytesOf = [](int i) {
        std::string b(static_cast<size_t>(i % 3 == 0 ? 4 : i % 3 == 1 ? 8 : 20 + i), '\0');
        for (size_t k = 0; k < b.size(); ++k) b[k] = static_cast<char>('a' + (i + static_cast<int>(k)) % 26);
        return b;
    };
    auto nameOf = [](int i) { return CString("U") + std::to_string(i).c_str(); };
    // The type number is kept beside the entries' count: no change of the entries may touch it.
    ASSERT_EQ(c.elm->SetTypeNo(-2), 1);
    const int n = 30;
    for (int i = 0; i < n; ++i) {
        const std::string b = bytesOf(i);
        ASSERT_EQ(c.elm->SetUserData(nameOf(i), b.data(), static_cast<DWORD>(b.size())), 1);
    }
    // The entries of the rows given, in order; row `replaced` holds "replaced".
    auto check = [&](const std::vector<int>& rows, int replaced) {
        ASSERT_EQ(c.elm->GetUserDataNum(), static_cast<int>(rows.size()));
        for (size_t k = 0; k < rows.size(); ++k) {
            SCOPED_TRACE(rows[k]);
            const int at = static_cast<int>(k);
            ASSERT_EQ(*c.elm->GetUserDataName(at), nameOf(rows[k]));
            const std::string b = rows[k] == replaced ? std::string("replaced") : bytesOf(rows[k]);
            ASSERT_EQ(c.elm->GetUserDataSize(at), b.size());
            EXPECT_EQ(std::memcmp(c.elm->GetUserDataPtr(at), b.data(), b.size()), 0);
        }
    };
    std::vector<int> rows;
    for (int i = 0; i < n; ++i)
        if (i != 5) rows.push_back(i);
    ASSERT_EQ(c.elm->DelUserData(nameOf(5)), 1);
    check(rows, -1);

    const Bytes before = WriteBytes(*c.elm);
    undo.Begin("変更");
    c.elm->SetUserData("U11", "replaced", 8);
    c.elm->DelUserData(nameOf(n - 1));
    undo.End();
    std::vector<int> shorter(rows.begin(), rows.end() - 1);
    check(shorter, 11);
    const Bytes after = WriteBytes(*c.elm);
    undo.ExecuteUndo(nullptr);
    EXPECT_EQ(WriteBytes(*c.elm), before);
    check(rows, -1);
    undo.ExecuteRedo(nullptr);
    EXPECT_EQ(WriteBytes(*c.elm), after);
    EXPECT_EQ(c.elm->TypeNo(), -2);
    VCElm read;
    CMemFile in = MemOf(after);
    ASSERT_EQ(read.Read(&in, nullptr), 1);
    EXPECT_EQ(read.TypeNo(), -2);
    EXPECT_EQ(WriteBytes(read), after);
}

// Undoing the removal of an entry puts it back where it stood, whichever place that was, so the
// record's stored bytes are those from before; redo removes it again.
TEST(VGdbRec, UndoingARemovedEntryPutsItBackInItsPlace)
{
    for (const char* removed : {"a", "b", "c"}) {
        SCOPED_TRACE(removed);
        Chain c;
        VGdbUndo undo;
        c.cdb.SetUndo(&undo, 1);
        c.elm->SetUserData("a", "1", 1);
        c.elm->SetUserData("b", "22", 2);
        c.elm->SetUserData("c", "333", 3);
        const Bytes before = WriteBytes(*c.elm);
        undo.Begin("削除");
        ASSERT_EQ(c.elm->DelUserData(removed), 1);
        undo.End();
        const Bytes after = WriteBytes(*c.elm);
        for (int round = 0; round < 2; ++round) {
            undo.ExecuteUndo(nullptr);
            ASSERT_EQ(c.elm->GetUserDataNum(), 3);
            EXPECT_EQ(*c.elm->GetUserDataName(0), CString("a"));
            EXPECT_EQ(*c.elm->GetUserDataName(1), CString("b"));
            EXPECT_EQ(*c.elm->GetUserDataName(2), CString("c"));
            EXPECT_EQ(WriteBytes(*c.elm), before);
            undo.ExecuteRedo(nullptr);
            EXPECT_EQ(WriteBytes(*c.elm), after);
        }
    }
}

// A record no tree holds takes its user data without the history; its entries, their order and
// its stored bytes are those a record in a tree gets, and a root with a job open still records.
TEST(VGdbRec, ARecordBeingBuiltTakesUserDataAsOneInATreeDoes)
{
    const double h = 12.5;
    const char big[20] = "a block on the heap";
    const std::function<void(VGdbRec*)> build = [&](VGdbRec* r) {
        r->SetUserData("H0", &h, sizeof h);
        r->SetUserData("H1", big, sizeof big);
        r->SetUserData("H", nullptr, 8);
        r->SetUserData("H0", "xyz", 3);
        r->SetUserData("H1", "q", 1);
        r->SetUserData("Z", "x", 0);
    };
    std::unique_ptr<VCElm> free(VCElmClone(nullptr, nullptr));
    const unsigned long long before = VGdbGetChangeNo();
    build(free.get());
    EXPECT_GT(VGdbGetChangeNo(), before); // views drawing the record know it changed
    Chain c;
    build(c.elm);
    EXPECT_EQ(WriteBytes(*free), WriteBytes(*c.elm));
    ASSERT_EQ(free->GetUserDataNum(), 4);
    EXPECT_EQ(*free->GetUserDataName(2), CString("H"));
    const BYTE* zeros = free->GetUserDataPtr("H");
    ASSERT_NE(zeros, nullptr);
    EXPECT_EQ(std::count(zeros, zeros + 8, 0), 8);

    // Once in a tree with a job open, a change is undone again.
    VGdbUndo undo;
    c.cdb.SetUndo(&undo, 1);
    undo.Begin("追加");
    VCElm* added = free.release();
    c.blk->AddData(added);
    undo.End();
    undo.Begin("変更");
    added->SetUserData("H0", &h, sizeof h);
    c.cdb.SetUserData("ROOT", "r", 1);
    undo.End();
    undo.ExecuteUndo(nullptr);
    EXPECT_EQ(added->GetUserDataSize("H0"), 3u);
    EXPECT_EQ(c.cdb.IsUserData("ROOT"), 0);
}

// Numbers, user data and a shape set on a record still being built end as they do on one in a
// tree, over many seeded runs of changes; a loose record that keeps a history still records them.
TEST(VGdbRec, ARecordBeingBuiltTakesNumbersAsOneInATreeDoes)
{
    std::mt19937 rng(20261219);
    const char* names[] = {"H", "H0", "H1", "Z"};
    for (int run = 0; run < 200; ++run) {
        std::vector<std::function<void(VGdbRec*)>> steps;
        const int n = 1 + static_cast<int>(rng() % 12);
        for (int i = 0; i < n; ++i) {
            const int v = static_cast<int>(rng() % 7) - 1;
            switch (rng() % 3) {
            case 0: steps.push_back([v](VGdbRec* r) { r->SetLayerNo(v); }); break;
            case 1: steps.push_back([v](VGdbRec* r) { r->SetMatNo(v); }); break;
            default: {
                const double h = v * 1.25;
                const char* name = names[rng() % 4];
                steps.push_back([h, name](VGdbRec* r) { r->SetUserData(name, &h, sizeof h); });
            }
            }
        }
        const auto build = [&steps](VGdbRec* r) {
            for (const auto& s : steps) s(r);
        };
        std::unique_ptr<VCElm> loose(VCElmClone(new VLine(0, 0, static_cast<double>(run), 1), nullptr));
        const unsigned long long before = VGdbGetChangeNo();
        build(loose.get());
        EXPECT_GE(VGdbGetChangeNo(), before + steps.size());
        Chain c;
        c.elm->SetVShape(new VLine(0, 0, static_cast<double>(run), 1));
        build(c.elm);
        ASSERT_EQ(WriteBytes(*loose), WriteBytes(*c.elm)) << "run " << run;
        EXPECT_EQ(loose->GetLayerNo(), c.elm->GetLayerNo());
        EXPECT_EQ(loose->MatNo(), c.elm->MatNo());
    }

    VGdbUndo undo; // outlives the record that keeps it
    std::unique_ptr<VCElm> kept(VCElmClone(nullptr, nullptr));
    kept->SetUndo(&undo, 0);
    undo.Begin("変更");
    kept->SetLayerNo(3);
    kept->SetMatNo(2);
    undo.End();
    EXPECT_EQ(kept->GetLayerNo(), 3);
    ASSERT_EQ(undo.ExecuteUndo(nullptr), 1);
    EXPECT_EQ(kept->GetLayerNo(), -1);
    EXPECT_EQ(kept->MatNo(), -1);
}

// A record keeps a short name in its rare part's word and a longer one apart, and the part grows
// into its long form (an element's shape, a link, a history) whenever a field needs it: in every
// order the fields come, the record holds and stores what a record given them in another order
// does, and its name survives the move.
TEST(VGdbRec, NamesAndRareFieldsHoldInEveryOrder)
{
    const std::vector<CString> names = {"", "P1", "P123456", "P1234567", "測点ＡＢＣ１２３"};
    using Step = std::function<void(VCElm*, const CString&)>;
    const std::vector<Step> steps = {
        [](VCElm* e, const CString& n) { e->SetName(n); },
        [](VCElm* e, const CString&) { e->SetTypeNo(100); },
        [](VCElm* e, const CString&) { e->SetUserData("PTNO", "\x01\x00\x00\x00", 4); },
        [](VCElm* e, const CString&) { e->SetLink("a.txt"); },
        [](VCElm* e, const CString&) {
            e->SetVShape(new VPoint(VPt{1.5, -2.25}));
        },
    };
    for (const CString& name : names) {
        SCOPED_TRACE(name.GetString());
        std::unique_ptr<VCElm> first(VCElmClone(nullptr, nullptr));
        for (const Step& s : steps) s(first.get(), name);
        const Bytes want = WriteBytes(*first);
        EXPECT_EQ(first->GetName(), name);
        std::vector<size_t> order = {0, 1, 2, 3, 4};
        while (std::next_permutation(order.begin(), order.end())) {
            std::unique_ptr<VCElm> e(VCElmClone(nullptr, nullptr));
            for (const size_t i : order) steps[i](e.get(), name);
            ASSERT_EQ(e->GetName(), name);
            ASSERT_EQ(e->TypeNo(), 100);
            ASSERT_EQ(e->GetLink(), CString("a.txt"));
            ASSERT_NE(e->GetVShape(), nullptr);
            ASSERT_EQ(WriteBytes(*e), want);
        }
        VCElm read;
        CMemFile in = MemOf(want);
        ASSERT_EQ(read.Read(&in, nullptr), 1);
        EXPECT_EQ(read.GetName(), name);
        EXPECT_EQ(WriteBytes(read), want);
    }
}

// A renamed record's undo gives back each name, short or long, and a table's name goes with it
// through a copy.
TEST(VGdbRec, RenamesUndoThroughShortAndLongNames)
{
    Chain c;
    VGdbUndo undo;
    c.cdb.SetUndo(&undo, 1);
    const std::vector<CString> names = {"P1", "基準点ＢＭ１２３４", "", "K7", "P1234567"};
    for (const CString& n : names) {
        undo.Begin("名前");
        c.blk->SetName(n);
        undo.End();
    }
    for (size_t i = names.size(); i-- > 1;) {
        EXPECT_EQ(c.blk->GetName(), names[i]);
        undo.ExecuteUndo(nullptr);
    }
    EXPECT_EQ(c.blk->GetName(), names[0]);
    undo.ExecuteRedo(nullptr);
    EXPECT_EQ(c.blk->GetName(), names[1]);
    std::unique_ptr<VGdbRec> copy(c.blk->Clone());
    EXPECT_EQ(copy->GetName(), names[1]);
}
