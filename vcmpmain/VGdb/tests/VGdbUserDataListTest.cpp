#include "VGdbUserDataList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Model {
    std::string name;
    std::vector<BYTE> bytes;
    bool given = false;
};

// Blocks of every size around the 8 bytes kept in the entry itself, given by copy or handed over.
VCUserData Make(std::mt19937& rng, Model* m, int serial)
{
    const DWORD n = static_cast<DWORD>(rng() % 20);
    m->name = "u" + std::to_string(serial);
    m->bytes.resize(n);
    for (BYTE& b : m->bytes) b = static_cast<BYTE>(rng());
    m->given = n > 0;
    VCUserData e;
    e.name = m->name.c_str();
    if (n > 0 && rng() % 2) {
        auto* heap = new BYTE[n];
        std::memcpy(heap, m->bytes.data(), n);
        e.Take(heap, n);
    } else {
        e.Assign(n > 0 ? m->bytes.data() : nullptr, n);
    }
    return e;
}

void ExpectSame(const VGdbUserDataList& list, const std::vector<Model>& model)
{
    ASSERT_EQ(list.size(), model.size());
    for (size_t i = 0; i < model.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::string(list.Name(i).GetString()), model[i].name);
        EXPECT_EQ(list.NameText(i).str(), model[i].name);
        ASSERT_EQ(list.Size(i), model[i].bytes.size());
        if (!model[i].given) {
            EXPECT_EQ(list.Bytes(i), nullptr);
        } else {
            ASSERT_NE(list.Bytes(i), nullptr);
            EXPECT_EQ(std::memcmp(list.Bytes(i), model[i].bytes.data(), model[i].bytes.size()), 0);
            // A block of up to 8 bytes (a height) is read through the pointer handed out.
            if (model[i].bytes.size() == 8) {
                EXPECT_EQ(reinterpret_cast<std::uintptr_t>(list.Bytes(i)) % 8, 0u);
            }
        }
    }
}

} // namespace

// Inserts anywhere, erases, reserves and moves whole lists, against a plain vector of copies:
// entries moved along must keep their names and bytes, and (under the sanitizers) free each
// block once.
TEST(VGdbUserDataList, KeepsEntriesInOrderThroughEveryChange)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        VGdbUserDataList list(-7);
        std::vector<Model> model;
        int serial = 0;
        for (int step = 0; step < 200; ++step) {
            const unsigned op = rng() % 13;
            if (op < 5 || model.empty()) {
                Model m;
                VCUserData e = Make(rng, &m, serial++);
                const size_t at = rng() % (model.size() + 2);
                list.Insert(at, std::move(e));
                model.insert(model.begin() + static_cast<long>(std::min(at, model.size())), m);
            } else if (op < 8) {
                const size_t at = rng() % model.size();
                list.Erase(at);
                model.erase(model.begin() + static_cast<long>(at));
            } else if (op == 8) {
                const size_t want = model.size() + rng() % 4;
                const size_t had = list.capacity();
                list.reserve(want);
                EXPECT_EQ(list.capacity(), std::max(want, had));
            } else if (op == 10) {
                // Taken out and put back, as an undo exchanges an entry.
                const size_t at = rng() % model.size();
                VCUserData out = list.Take(at);
                EXPECT_EQ(std::string(out.name.GetString()), model[at].name);
                ASSERT_EQ(out.size, model[at].bytes.size());
                if (out.size > 0) {
                    EXPECT_EQ(std::memcmp(out.Bytes(), model[at].bytes.data(), out.size), 0);
                }
                EXPECT_EQ(list.Size(at), 0u);
                EXPECT_EQ(list.Bytes(at), nullptr);
                EXPECT_EQ(std::string(list.Name(at).GetString()), model[at].name);
                Model m;
                if (rng() % 2) {
                    list.Put(at, std::move(out));
                } else {
                    list.Put(at, Make(rng, &m, serial++));
                    model[at] = m;
                }
            } else if (op == 11) {
                const size_t at = rng() % model.size();
                Model m;
                VCUserData e = Make(rng, &m, 0);
                list.Assign(at, e.Bytes(), e.size);
                model[at].bytes = m.bytes;
                model[at].given = m.given;
            } else if (op == 12) {
                Model m;
                VCUserData e = Make(rng, &m, serial++);
                list.Append(e.name, e.Bytes(), e.size);
                model.push_back(m);
            } else {
                VGdbUserDataList moved(std::move(list));
                EXPECT_TRUE(list.empty());
                list = std::move(moved);
                EXPECT_TRUE(moved.empty());
            }
            ExpectSame(list, model);
            EXPECT_GE(list.capacity(), list.size());
            // The owner's word beside the count is never touched by the entries' changes.
            EXPECT_EQ(list.Word(), -7);
            if (HasFatalFailure()) return;
        }
    }
}

// An entry handed a block of up to 8 bytes still owns it; one whose size a reader sets before
// its bytes owns nothing until it is given them.
TEST(VGdbUserDataList, AnEntryOwnsWhatItWasHandedWhateverItsSize)
{
    VCUserData e;
    auto* heap = new BYTE[4]{1, 2, 3, 4};
    e.Take(heap, 4);
    EXPECT_EQ(e.Bytes(), heap);
    VCUserData other(std::move(e));
    EXPECT_EQ(other.Bytes(), heap);
    other.size = 100;
    other.Assign(nullptr, 3);
    ASSERT_NE(other.Bytes(), nullptr);
    EXPECT_EQ(other.Bytes()[0], 0);
    VCUserData read;
    read.size = 40;
    EXPECT_EQ(read.Bytes(), nullptr);
    read.Assign(nullptr, read.size);
    EXPECT_NE(read.Bytes(), nullptr);
}

// Room reserved ahead is used up before the list moves, and entries taken out leave their room
// to the next ones, at every count around the few a record has.
TEST(VGdbUserDataList, ReservedRoomIsFilledInPlace)
{
    for (size_t room = 1; room <= 10; ++room) {
        SCOPED_TRACE(room);
        VGdbUserDataList list(3);
        list.reserve(room);
        const BYTE* block = nullptr;
        for (size_t i = 0; i < room; ++i) {
            const double v = static_cast<double>(i);
            list.Append(("k" + std::to_string(i)).c_str(), &v, sizeof v);
            if (i == 0) block = list.Bytes(0);
            EXPECT_EQ(list.Bytes(0), block);
            EXPECT_EQ(list.capacity(), room);
        }
        list.Erase(0);
        EXPECT_EQ(list.capacity(), room);
        list.Insert(room, VCUserData());
        ASSERT_EQ(list.size(), room);
        EXPECT_EQ(list.capacity(), room);
        EXPECT_EQ(std::string(list.Name(0).GetString()), room > 1 ? "k1" : "");
        // One past the room moves the list, whole.
        list.Append("last", nullptr, 0);
        EXPECT_GT(list.capacity(), room);
        ASSERT_EQ(list.size(), room + 1);
        EXPECT_EQ(std::string(list.Name(room).GetString()), "last");
        for (size_t i = 0; i + 1 < room; ++i) {
            double v = -1;
            std::memcpy(&v, list.Bytes(i), sizeof v);
            EXPECT_EQ(v, static_cast<double>(i + 1));
        }
        EXPECT_EQ(list.Word(), 3);
    }
}

// A block handed over stays where its owner put it, whatever its size, through the list's moves;
// a height copied in sits on an 8-byte boundary at every position.
TEST(VGdbUserDataList, HandedOverBlocksStayAndHeightsAreAligned)
{
    VGdbUserDataList list(0);
    std::vector<BYTE*> given;
    for (DWORD n : {1u, 4u, 8u, 9u, 40u}) {
        auto* heap = new BYTE[n]();
        heap[0] = static_cast<BYTE>(n);
        VCUserData e;
        e.name = ("h" + std::to_string(n)).c_str();
        e.Take(heap, n);
        list.Insert(list.size(), std::move(e));
        given.push_back(heap);
        const double h = 12.5 + n;
        list.Append(("z" + std::to_string(n)).c_str(), &h, sizeof h);
    }
    ASSERT_EQ(list.size(), 10u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(list.Bytes(2 * i), given[i]);
        EXPECT_EQ(list.Size(2 * i), list.Bytes(2 * i)[0]);
        ASSERT_EQ(list.Size(2 * i + 1), sizeof(double));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(list.Bytes(2 * i + 1)) % alignof(double), 0u);
        EXPECT_EQ(*reinterpret_cast<const double*>(list.Bytes(2 * i + 1)), 12.5 + list.Size(2 * i));
    }
    // Taken out, a handed-over block goes with the entry.
    VCUserData out = list.Take(8);
    EXPECT_EQ(out.Bytes(), given[4]);
    EXPECT_EQ(out.size, 40u);
    EXPECT_EQ(list.Bytes(8), nullptr);
}

// A name whose number is past what an entry's head holds is kept with the entry's bytes apart:
// the entry reads, moves and is taken out as any other.
TEST(VGdbUserDataList, NamesPastTheHeadsRoomAreHeldApart)
{
    VGdbUserDataList list(0);
    std::vector<std::string> names;
    for (int i = 0; i < 5000; ++i) {
        names.push_back("many" + std::to_string(i));
        const double h = i + 0.5;
        list.Append(names.back().c_str(), &h, sizeof h);
    }
    ASSERT_EQ(list.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(list.NameText(i).str(), names[i]);
        ASSERT_EQ(list.Size(i), sizeof(double));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(list.Bytes(i)) % alignof(double), 0u);
        EXPECT_EQ(*reinterpret_cast<const double*>(list.Bytes(i)), i + 0.5);
        if (HasFailure()) return;
    }
    VCUserData out = list.Take(4999);
    EXPECT_EQ(std::string(out.name.GetString()), names[4999]);
    EXPECT_EQ(list.NameText(4999).str(), names[4999]);
    list.Insert(0, std::move(out));
    list.Erase(5000);
    EXPECT_EQ(list.NameText(0).str(), names[4999]);
    EXPECT_EQ(*reinterpret_cast<const double*>(list.Bytes(0)), 4999.5);
    EXPECT_EQ(list.NameText(1).str(), names[0]);
}
