// The sweep's order of wide nodes against a plain sorted vector: the same order and neighbours
// through growth to several levels, shrinking to empty and growing again, with insertions beside
// right and wrong anchors.

#include "VGSweepTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

struct Item {
    int key = 0;
    int id = 0;
};

bool Before(const Item& a, const Item& b) { return a.key < b.key || (a.key == b.key && a.id < b.id); }

template <int B> void CheckAll(const VGSweepTree<Item, B>& tree, const std::vector<Item>& plain)
{
    ASSERT_EQ(tree.Size(), plain.size());
    for (size_t k = 0; k < plain.size(); ++k) {
        const int id = plain[k].id;
        ASSERT_TRUE(tree.Has(id));
        ASSERT_EQ(tree.Get(id).key, plain[k].key);
        const Item* below = tree.Below(id);
        const Item* above = tree.Above(id);
        ASSERT_EQ(below ? below->id : -1, k > 0 ? plain[k - 1].id : -1) << k;
        ASSERT_EQ(above ? above->id : -1, k + 1 < plain.size() ? plain[k + 1].id : -1) << k;
    }
}

template <int B> void RunAgainstPlain(unsigned seed)
{
    constexpr int kIds = 5000;
    VGSweepTree<Item, B> tree(kIds);
    std::vector<Item> plain;
    std::vector<int> free(kIds);
    for (int k = 0; k < kIds; ++k) free[static_cast<size_t>(k)] = kIds - 1 - k;
    std::mt19937 rng(seed);
    // Few keys, so that equal keys are common and the id decides among them.
    std::uniform_int_distribution<int> key(0, 400), pct(0, 99);
    int step = 0;
    // Three waves: the tree grows to some thousands (several levels), then empties.
    for (int wave = 0; wave < 3; ++wave) {
        const int peak = wave == 1 ? 300 : 4000;
        for (int phase = 0; phase < 2; ++phase) {
            const bool growing = phase == 0;
            while (growing ? plain.size() < static_cast<size_t>(peak) : !plain.empty()) {
                const bool insert = !free.empty() && (plain.empty() || pct(rng) < (growing ? 70 : 30));
                if (insert) {
                    const Item v{key(rng), free.back()};
                    free.pop_back();
                    const auto below = [&](const Item& e) { return Before(v, e); };
                    const auto at = std::lower_bound(plain.begin(), plain.end(), v, Before);
                    const int r = pct(rng);
                    if (r < 30 || plain.empty()) {
                        tree.Insert(v, below);
                    } else if (r < 60) {
                        // The anchor a sweep would give: a neighbour of the place.
                        const auto near = at == plain.end() ? at - 1 : at;
                        tree.InsertBeside(near->id, v, below);
                    } else if (r < 90) {
                        const size_t any = static_cast<size_t>(rng() % plain.size());
                        tree.InsertBeside(plain[any].id, v, below);
                    } else {
                        tree.InsertBeside(-1, v, below);
                    }
                    plain.insert(at, v);
                } else {
                    const size_t k = static_cast<size_t>(rng() % plain.size());
                    const int id = plain[k].id;
                    tree.Erase(id);
                    tree.Erase(id); // what is not held: nothing changes
                    ASSERT_FALSE(tree.Has(id));
                    free.push_back(id);
                    plain.erase(plain.begin() + static_cast<std::ptrdiff_t>(k));
                }
                if (++step % 211 == 0) {
                    CheckAll(tree, plain);
                    if (testing::Test::HasFatalFailure()) return;
                }
            }
            CheckAll(tree, plain);
            if (testing::Test::HasFatalFailure()) return;
            // Emptied at once in the middle, as a sweep keeps its tree for the next ring.
            if (wave == 1 && growing) {
                tree.Reset(kIds);
                plain.clear();
                free.resize(kIds);
                for (int k = 0; k < kIds; ++k) free[static_cast<size_t>(k)] = kIds - 1 - k;
                CheckAll(tree, plain);
                EXPECT_EQ(tree.Size(), 0u);
            }
        }
    }
}

} // namespace

TEST(VGSweepTree, KeepsTheOrderOfAPlainSortedVector)
{
    RunAgainstPlain<8>(1);
    RunAgainstPlain<16>(2);
    RunAgainstPlain<32>(3);
}
