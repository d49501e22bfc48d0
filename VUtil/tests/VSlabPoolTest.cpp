#include "VSlabPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <set>
#include <thread>
#include <vector>

namespace {

struct Block {
    void* p;
    std::size_t n;
    unsigned char fill;
};

// Every live block keeps its own bytes: no two blocks overlap, whatever order they are freed in.
bool Intact(const Block& b)
{
    const auto* c = static_cast<const unsigned char*>(b.p);
    return std::all_of(c, c + b.n, [&](unsigned char v) { return v == b.fill; });
}

Block Make(std::size_t n, unsigned char fill)
{
    Block b{VSlabNew(n), n, fill};
    std::memset(b.p, fill, n);
    return b;
}

} // namespace

// Blocks of every pooled size and a few larger ones, made and freed in a seeded random order,
// never overlap, are aligned as their size allows, and the slabs go back once all are freed.
TEST(VSlabPoolTest, RandomMakeAndFreeKeepsBlocksApartAndGivesSlabsBack)
{
    const std::size_t heldBefore = VSlabHeldBytes();
    std::mt19937 rng(20261219);
    std::vector<Block> live;
    for (int round = 0; round < 200000; ++round) {
        if (live.empty() || rng() % 3 != 0) {
            const std::size_t n = 1 + rng() % (VSLAB_MAX_BLOCK + 40);
            live.push_back(Make(n, static_cast<unsigned char>(rng())));
            const auto at = reinterpret_cast<std::uintptr_t>(live.back().p);
            EXPECT_EQ(at % (n % 16 == 0 ? 16 : 8), 0u) << n;
        } else {
            const std::size_t k = rng() % live.size();
            ASSERT_TRUE(Intact(live[k])) << live[k].n;
            VSlabDelete(live[k].p, live[k].n);
            live[k] = live.back();
            live.pop_back();
        }
    }
    std::set<void*> distinct;
    for (const Block& b : live) {
        EXPECT_TRUE(Intact(b));
        distinct.insert(b.p);
    }
    EXPECT_EQ(distinct.size(), live.size());
    for (const Block& b : live) VSlabDelete(b.p, b.n);
    // The two slabs new blocks are cut from stay, and a few empty ones are kept.
    EXPECT_LE(VSlabHeldBytes(), heldBefore + (2 + VSLAB_KEPT_SLABS) * VSLAB_SLAB_BYTES);
}

// Vectors whose storage the pools give keep their values as they grow past the pools' sizes and
// shrink back into them, beside pooled blocks of every size: storage freed with a size other than
// its own would be handed out again while still in use.
TEST(VSlabPoolTest, ContainersOnThePoolsKeepTheirValuesAsTheyGrowAndShrink)
{
    using Cells = std::vector<std::uintptr_t, VSlabAllocator<std::uintptr_t>>;
    std::mt19937 rng(126);
    std::vector<Cells> cells(300);
    std::vector<Block> live;
    for (int round = 0; round < 20000; ++round) {
        Cells& c = cells[rng() % cells.size()];
        const int step = int(rng() % 40);
        if (rng() % 2)
            for (int i = 0; i < step; ++i) c.push_back(c.size() * 7 + 1);
        else
            c.resize(c.size() > size_t(step) ? c.size() - step : 0);
        if (rng() % 4 == 0) c.shrink_to_fit();
        if (rng() % 3 == 0) live.push_back(Make(1 + rng() % VSLAB_MAX_BLOCK, static_cast<unsigned char>(rng())));
    }
    for (const Cells& c : cells)
        for (size_t i = 0; i < c.size(); ++i) ASSERT_EQ(i * 7 + 1, c[i]);
    for (const Block& b : live) {
        EXPECT_TRUE(Intact(b));
        VSlabDelete(b.p, b.n);
    }
}

// A million blocks of one size, freed, leave no more than the kept empty slabs held.
TEST(VSlabPoolTest, FreedBlocksGiveTheirSlabsBack)
{
    const std::size_t heldBefore = VSlabHeldBytes();
    std::vector<void*> blocks(1000000);
    for (void*& p : blocks) p = VSlabNew(72);
    if (VSlabHeldBytes() == heldBefore) {
        for (void* p : blocks) VSlabDelete(p, 72);
        GTEST_SKIP() << "every block is its own allocation under the address sanitizer";
    }
    EXPECT_GE(VSlabHeldBytes(), blocks.size() * 72);
    // Freed in an order unlike the making, as a drawing's records are.
    std::shuffle(blocks.begin(), blocks.end(), std::mt19937(7));
    for (void* p : blocks) VSlabDelete(p, 72);
    EXPECT_LE(VSlabHeldBytes(), heldBefore + (1 + VSLAB_KEPT_SLABS) * VSLAB_SLAB_BYTES);
}

// An import's records (blocks of two sizes, as elements and their shapes are) all freed keep their
// slabs, and the next import takes them rather than mapping new ones.
TEST(VSlabPoolTest, AFreedImportsSlabsServeTheNextOne)
{
    // About 14 MB, most of what the records of an import of 100,000 entities take.
    const std::size_t blocks = 65536;
    std::vector<void*> elements(blocks), shapes(blocks);
    std::size_t peak = 0;
    for (int round = 0; round < 4; ++round) {
        for (std::size_t i = 0; i < blocks; ++i) {
            elements[i] = VSlabNew(128);
            shapes[i] = VSlabNew(96);
        }
        if (round == 0) {
            peak = VSlabHeldBytes();
            if (peak == 0) {
                for (std::size_t i = 0; i < blocks; ++i) VSlabDelete(elements[i], 128), VSlabDelete(shapes[i], 96);
                GTEST_SKIP() << "every block is its own allocation under the address sanitizer";
            }
        }
        EXPECT_EQ(VSlabHeldBytes(), peak) << round;
        for (void* p : elements) VSlabDelete(p, 128);
        for (void* p : shapes) VSlabDelete(p, 96);
        EXPECT_EQ(VSlabHeldBytes(), peak) << round;
    }
}

// Blocks of different sizes made in turn, as a record and its shape are, lie one after the other
// in the order they were made: a walk of the records then meets them as one stream of memory.
// Sizes of a multiple of 16 bytes, 16-aligned, make a run of their own, so that neither has gaps.
TEST(VSlabPoolTest, BlocksMadeInTurnLieTogether)
{
    constexpr int kRecords = 20000;
    // A record's size and three kinds of shape, one after another, and sizes of 16-byte multiples.
    const std::size_t odd[] = {72, 40, 72, 24, 72, 56}, even[] = {32, 16, 96, 16};
    std::vector<Block> made[2];
    for (int i = 0; i < kRecords; ++i) {
        made[0].push_back(Make(odd[i % 6], static_cast<unsigned char>(i)));
        made[1].push_back(Make(even[i % 4], static_cast<unsigned char>(i + 1)));
    }
    if (VSlabHeldBytes() == 0) {
        for (const auto& run : made)
            for (const Block& b : run) VSlabDelete(b.p, b.n);
        GTEST_SKIP() << "every block is its own allocation under the address sanitizer";
    }
    for (const auto& run : made) {
        // Freed blocks left by other tests may serve a few; the rest follow each other.
        int together = 0;
        for (int i = 1; i < kRecords; ++i)
            if (static_cast<const char*>(run[i].p) == static_cast<const char*>(run[i - 1].p) + run[i - 1].n) ++together;
        EXPECT_GT(together, kRecords * 9 / 10) << run[0].n;
        for (const Block& b : run) {
            EXPECT_TRUE(Intact(b));
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b.p) % (b.n % 16 == 0 ? 16 : 8), 0u) << b.n;
        }
    }
    for (const auto& run : made)
        for (const Block& b : run) VSlabDelete(b.p, b.n);
}

// Blocks set aside from the walk's, made between the records and shapes as a polyline's state,
// point array and points are, leave the records and shapes one run without gaps, and lie in a
// run of their own, each right after the one before at 16 bytes' grain, whatever its size; freed,
// they give their slabs back as the others do.
TEST(VSlabPoolTest, BlocksSetAsideLieApartFromTheWalksInARunOfTheirOwn)
{
    constexpr int kRecords = 20000;
    const std::size_t heldBefore = VSlabHeldBytes();
    // A record and its shape, then the parts: sizes off and on 16-byte multiples.
    const std::size_t walked[] = {72, 56}, aside[] = {24, 112, 16, 16, 16};
    std::vector<Block> run, parts;
    for (int i = 0; i < kRecords; ++i) {
        for (const std::size_t n : walked) run.push_back(Make(n, static_cast<unsigned char>(i)));
        for (const std::size_t n : aside) {
            parts.push_back(Block{VSlabNewAside(n), n, static_cast<unsigned char>(i + 7)});
            std::memset(parts.back().p, parts.back().fill, n);
        }
    }
    if (VSlabHeldBytes() == 0) {
        for (const Block& b : run) VSlabDelete(b.p, b.n);
        for (const Block& b : parts) VSlabDelete(b.p, b.n);
        GTEST_SKIP() << "every block is its own allocation under the address sanitizer";
    }
    // Freed blocks left by other tests may serve a few; the rest follow each other.
    const auto together = [](const std::vector<Block>& blocks, std::size_t grain) {
        int next = 0;
        for (std::size_t i = 1; i < blocks.size(); ++i) {
            const std::size_t room = (blocks[i - 1].n + grain - 1) / grain * grain;
            if (static_cast<const char*>(blocks[i].p) == static_cast<const char*>(blocks[i - 1].p) + room) ++next;
        }
        return next;
    };
    EXPECT_GT(together(run, 8), static_cast<int>(run.size()) * 9 / 10);
    EXPECT_GT(together(parts, 16), static_cast<int>(parts.size()) * 9 / 10);
    for (const Block& b : parts) EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b.p) % (b.n % 16 == 0 ? 16 : 8), 0u) << b.n;
    // Freed in an order unlike the making, each block intact until its turn.
    std::vector<Block> all = run;
    all.insert(all.end(), parts.begin(), parts.end());
    std::shuffle(all.begin(), all.end(), std::mt19937(11));
    for (const Block& b : all) {
        ASSERT_TRUE(Intact(b)) << b.n;
        VSlabDelete(b.p, b.n);
    }
    EXPECT_LE(VSlabHeldBytes(), heldBefore + (3 + VSLAB_KEPT_SLABS) * VSLAB_SLAB_BYTES);
}

// Threads that make blocks and free each other's keep every block intact.
TEST(VSlabPoolTest, ThreadsMakeAndFreeEachOthersBlocks)
{
    constexpr int kThreads = 4;
    constexpr int kBlocks = 50000;
    std::vector<std::vector<Block>> made(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            std::mt19937 rng(static_cast<unsigned>(t));
            for (int i = 0; i < kBlocks; ++i)
                made[t].push_back(Make(8 + 8 * (rng() % 12), static_cast<unsigned char>(t * 31 + i)));
        });
    for (std::thread& th : threads) th.join();
    threads.clear();
    std::vector<int> bad(kThreads, 0);
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // Each thread frees the blocks another made while it makes new ones.
            std::vector<Block>& theirs = made[(t + 1) % kThreads];
            std::vector<Block> mine;
            for (const Block& b : theirs) {
                if (!Intact(b)) ++bad[t];
                VSlabDelete(b.p, b.n);
                mine.push_back(Make(b.n, static_cast<unsigned char>(b.fill + 1)));
            }
            for (const Block& b : mine) {
                if (!Intact(b)) ++bad[t];
                VSlabDelete(b.p, b.n);
            }
        });
    for (std::thread& th : threads) th.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(bad[t], 0) << t;
}

// The free blocks a region may take as one large page, counted from the system's list of free
// blocks by size: a block of twice the region's size holds two, smaller ones none; a page size
// that does not divide the region gives none.
TEST(VSlabPoolTest, FreeRegionsCountTheBlocksOfARegionsSizeAndLarger)
{
    const char* seen =
        "Node 0, zone      DMA      0      0      0      0      0      0      0      0      1      1      3 \n"
        "Node 0, zone    DMA32    611    494    477    523    378    281    228    177    133     89    613 \n"
        "Node 0, zone   Normal 176492 222499 112416  37231   9327   4046   2780   1255    687    302    703 \n";
    const struct {
        const char* text;
        std::size_t page;
        std::size_t regions;
    } cases[] = {
        {seen, 4096, (1 + 2 * 3) + (89 + 2 * 613) + (302 + 2 * 703)},
        // 16 KB pages: a region is 128 of them, order 7 and up.
        {"Node 0, zone   Normal 5 5 5 5 5 5 5 1 2 3 4\n", 16384, 1 + 2 * 2 + 4 * 3 + 8 * 4},
        // The last line without its end, and two nodes.
        {"Node 0, zone Normal 0 0 0 0 0 0 0 0 0 2 1\nNode 1, zone Normal 0 0 0 0 0 0 0 0 0 0 5", 4096, 2 + 2 + 10},
        {"Node 0, zone Normal 9 9 9 9 9 9 9 9 9\n", 4096, 0},
        {"", 4096, 0},
        {seen, 3000, 0},
        {seen, 0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(VSlabFreeRegions(c.text, c.page), c.regions) << c.text << " " << c.page;
}
