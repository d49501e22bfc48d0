#include "VGdbUserDataList.h"

#include <gtest/gtest.h>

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
        EXPECT_EQ(std::string(list[i].name.GetString()), model[i].name);
        ASSERT_EQ(list[i].size, model[i].bytes.size());
        if (!model[i].given) {
            EXPECT_EQ(list[i].Bytes(), nullptr);
        } else {
            ASSERT_NE(list[i].Bytes(), nullptr);
            EXPECT_EQ(std::memcmp(list[i].Bytes(), model[i].bytes.data(), model[i].bytes.size()), 0);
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
        VGdbUserDataList list;
        std::vector<Model> model;
        int serial = 0;
        for (int step = 0; step < 200; ++step) {
            const unsigned op = rng() % 10;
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
                list.reserve(model.size() + rng() % 4);
            } else {
                VGdbUserDataList moved(std::move(list));
                EXPECT_TRUE(list.empty());
                list = std::move(moved);
                EXPECT_TRUE(moved.empty());
            }
            ExpectSame(list, model);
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
