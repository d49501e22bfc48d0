#include "VSlabPool.h"

#include "VSpinLock.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <mutex>
#include <new>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define VSLAB_PLAIN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VSLAB_PLAIN 1
#endif
#endif

namespace {

// Under the address sanitizer every block is its own allocation, so that a use after free or a
// leak of one object is still reported.
#ifdef VSLAB_PLAIN
constexpr bool kPlain = true;
#else
constexpr bool kPlain = false;
#endif

// Slabs are aligned to their size, so a block finds its slab by masking its address.
constexpr std::size_t kSlab = VSLAB_SLAB_BYTES;
constexpr std::size_t kGrain = 8;
constexpr std::size_t kPools = VSLAB_MAX_BLOCK / kGrain;

std::atomic<std::size_t> g_held{0};

// Blocks of every size are cut in turn from a slab, so that what is made together (a record, its
// shape, the next record) lies together in memory, as a drawing is walked: a sheet that mixes kinds
// would otherwise have each kind's shapes in slabs of their own, a stream of memory each. A freed
// block serves the next block of its size, from whichever slab holds it.
struct Slab {
    // By size: the slab's freed blocks, each holding the next, and the slab's place in the list
    // of slabs that hold one.
    void* free[kPools];
    Slab* prev[kPools];
    Slab* next[kPools];
    Slab* cached; // the next empty slab kept
    char* bump;   // room no block has used yet
    std::uint32_t used;
};
// The header sits in the slab's first bytes; blocks start 64-aligned after it.
constexpr std::size_t kHeader = (sizeof(Slab) + 63) / 64 * 64;

// Never destroyed: objects may be freed after static destructors have run.
using SpinLock = VSpinLock;
using Lock = std::lock_guard<VSpinLock>;

// Empty slabs not yet back with the system: the next slab is taken from them with its pages
// already in memory, as an import's records freed and made again, or a list's rows freed while
// its figure is made.
struct Cache {
    SpinLock lock;
    Slab* top = nullptr;
    std::size_t n = 0;
};
Cache g_cache;

// Slabs are cut in turn from regions of the size of a large page, aligned to it, each asked for
// in one large page where the system has a free block of that size: its pages then come in one
// fault, where small ones took a fifth of a million points' import (0.12 s against 0.02 s for
// 300 MB). Where no block is free the system would first move pages to make one, which cost more
// than the small pages (up to 0.13 s for 124 MB, against 0.05 s), so a region is asked for in
// large pages only while the free blocks counted last last out.
constexpr std::size_t kRegion = std::size_t(2) * 1024 * 1024;
static_assert(kRegion % kSlab == 0, "a region holds whole slabs");

// The region slabs are cut from, and where its next slab starts; under the cache's lock.
std::uintptr_t g_regionNext = 0, g_regionEnd = 0;

// Regions still to be asked for in large pages, or in small ones, before the system's free
// blocks are counted again; under the cache's lock. Half the free blocks are taken, the rest
// left to whatever else runs.
constexpr std::size_t kRecount = 16;
std::size_t g_largeLeft = 0, g_smallLeft = 0;

std::size_t FreeRegionsNow()
{
    const long page = sysconf(_SC_PAGESIZE);
    const int fd = open("/proc/buddyinfo", O_RDONLY | O_CLOEXEC);
    if (page <= 0 || fd < 0) {
        if (fd >= 0) close(fd);
        return 0;
    }
    char text[8192];
    const ssize_t n = read(fd, text, sizeof text - 1);
    close(fd);
    if (n <= 0) return 0;
    text[n] = '\0';
    return VSlabFreeRegions(text, static_cast<std::size_t>(page));
}

bool AskLargePages()
{
    if (g_largeLeft == 0 && g_smallLeft == 0) {
        g_largeLeft = std::min(FreeRegionsNow() / 2, kRecount);
        if (g_largeLeft == 0) g_smallLeft = kRecount;
    }
    if (g_largeLeft > 0) {
        --g_largeLeft;
        return true;
    }
    --g_smallLeft;
    return false;
}

std::uintptr_t MapRegion()
{
    // Twice the size is mapped and the unaligned ends given back.
    void* raw = mmap(nullptr, 2 * kRegion, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return 0;
    const auto at = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t start = (at + kRegion - 1) & ~(kRegion - 1);
    if (start > at) munmap(raw, start - at);
    const std::uintptr_t tail = start + kRegion;
    if (at + 2 * kRegion > tail) munmap(reinterpret_cast<void*>(tail), at + 2 * kRegion - tail);
#ifdef MADV_HUGEPAGE
    if (AskLargePages()) madvise(reinterpret_cast<void*>(start), kRegion, MADV_HUGEPAGE);
#endif
        // Blocks are cut from a slab in turn until it is full, and slabs from the region, so all its
        // pages are wanted: asked for in one call they come in a batch, where a fault each (30,000 for
        // the records of a drawing of a million) took a sixth of its open. Refused (an older system,
        // no memory), the pages fault in as they are used.
#ifdef MADV_POPULATE_WRITE
    madvise(reinterpret_cast<void*>(start), kRegion, MADV_POPULATE_WRITE);
#endif
    return start;
}

Slab* MapSlab()
{
    Lock hold(g_cache.lock);
    if (Slab* s = g_cache.top) {
        g_cache.top = s->cached;
        --g_cache.n;
        return s;
    }
    if (g_regionNext == g_regionEnd) {
        const std::uintptr_t start = MapRegion();
        if (!start) return nullptr;
        g_regionNext = start;
        g_regionEnd = start + kRegion;
    }
    const std::uintptr_t s = g_regionNext;
    g_regionNext += kSlab;
    // Counted as it is handed out: the region's other slabs hold nothing yet.
    g_held.fetch_add(kSlab, std::memory_order_relaxed);
    return reinterpret_cast<Slab*>(s);
}

char* SlabStart(Slab* s) { return reinterpret_cast<char*>(s) + kHeader; }
char* SlabEnd(Slab* s) { return reinterpret_cast<char*>(s) + kSlab; }

Slab* NewSlab()
{
    Slab* s = MapSlab();
    if (!s) return nullptr;
    for (std::size_t i = 0; i < kPools; ++i) s->free[i] = nullptr, s->prev[i] = s->next[i] = nullptr;
    s->cached = nullptr;
    s->bump = SlabStart(s);
    s->used = 0;
    return s;
}

void FreeSlab(Slab* s)
{
    {
        Lock hold(g_cache.lock);
        if (g_cache.n < VSLAB_KEPT_SLABS) {
            s->cached = g_cache.top;
            g_cache.top = s;
            ++g_cache.n;
            return;
        }
    }
    munmap(s, kSlab);
    g_held.fetch_sub(kSlab, std::memory_order_relaxed);
}

struct Heap {
    SpinLock lock;
    // By size, the slabs with a freed block of it.
    Slab* open[kPools] = {};
    // The slabs new blocks are cut from, one for sizes of a multiple of 16 bytes, which are
    // 16-aligned as the general allocator gives them, one for the others: each slab then stays
    // tiled without a gap. The blocks set aside from the walk's take a third, every one of them
    // 16-aligned: they are few kinds made together (a polyline's state, its point array and
    // points), read together, so they stay side by side at the cost of a few bytes' gap. Kept
    // when they empty, so that a block made and freed again and again does not map and unmap a
    // slab each time.
    Slab* current[3] = {};

    static std::size_t Stream(std::size_t block, bool aside) { return aside ? 2 : block % 16 == 0 ? 1 : 0; }
    // The room a new block takes from its slab.
    static std::size_t Step(std::size_t block, bool aside) { return aside ? (block + 15) / 16 * 16 : block; }

    void Link(Slab* s, std::size_t i)
    {
        s->prev[i] = nullptr;
        s->next[i] = open[i];
        if (open[i]) open[i]->prev[i] = s;
        open[i] = s;
    }
    void Unlink(Slab* s, std::size_t i)
    {
        if (s->prev[i])
            s->prev[i]->next[i] = s->next[i];
        else
            open[i] = s->next[i];
        if (s->next[i]) s->next[i]->prev[i] = s->prev[i];
        s->prev[i] = s->next[i] = nullptr;
    }
    // Forgets the freed blocks of an empty slab.
    void Forget(Slab* s)
    {
        for (std::size_t i = 0; i < kPools; ++i)
            if (s->free[i]) {
                Unlink(s, i);
                s->free[i] = nullptr;
            }
    }

    // i: the size's index, block: its size.
    void* Alloc(std::size_t i, std::size_t block, bool aside)
    {
        Lock hold(lock);
        if (Slab* s = open[i]) {
            void* p = s->free[i];
            s->free[i] = *static_cast<void**>(p);
            if (!s->free[i]) Unlink(s, i);
            ++s->used;
            return p;
        }
        Slab* cur = current[Stream(block, aside)];
        const std::size_t step = Step(block, aside);
        if (!cur || cur->bump + step > SlabEnd(cur)) return FromNewSlab(block, aside);
        char* at = cur->bump;
        cur->bump = at + step;
        ++cur->used;
        return at;
    }

    // Kept out of Alloc, which runs for every record made: its registers would be saved on every
    // call. Under the lock.
    [[gnu::noinline]] void* FromNewSlab(std::size_t block, bool aside)
    {
        // A full slab is left to its blocks: it goes once the last of them is freed. (A current
        // slab that empties starts again from its beginning, so the full one left here always
        // holds blocks still in use.)
        Slab* s = NewSlab();
        if (!s) return nullptr;
        current[Stream(block, aside)] = s;
        char* at = s->bump;
        s->bump = at + Step(block, aside);
        ++s->used;
        return at;
    }

    void Free(void* p, std::size_t i)
    {
        auto* s = reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(p) & ~(kSlab - 1));
        Lock hold(lock);
        if (!s->free[i]) Link(s, i);
        *static_cast<void**>(p) = s->free[i];
        s->free[i] = p;
        if (--s->used > 0) return;
        Emptied(s);
    }

    // Kept out of Free for the same reason. Under the lock.
    [[gnu::noinline]] void Emptied(Slab* s)
    {
        Forget(s);
        if (std::find(std::begin(current), std::end(current), s) != std::end(current)) {
            s->bump = SlabStart(s);
            return;
        }
        FreeSlab(s);
    }
};

// Constant-initialised and never destroyed.
Heap g_heap;

std::size_t Index(std::size_t n) { return (n ? n - 1 : 0) / kGrain; }

} // namespace

namespace {

void* NewBlock(std::size_t n, bool aside)
{
    if (kPlain || n > VSLAB_MAX_BLOCK) return ::operator new(n);
    const std::size_t i = Index(n);
    if (void* p = g_heap.Alloc(i, (i + 1) * kGrain, aside)) return p;
    throw std::bad_alloc();
}

} // namespace

void* VSlabNew(std::size_t n) { return NewBlock(n, false); }

void* VSlabNewAside(std::size_t n) { return NewBlock(n, true); }

void VSlabDelete(void* p, std::size_t n) noexcept
{
    if (!p) return;
    if (kPlain || n > VSLAB_MAX_BLOCK) {
        ::operator delete(p);
        return;
    }
    g_heap.Free(p, Index(n));
}

std::size_t VSlabHeldBytes() { return g_held.load(std::memory_order_relaxed); }

std::size_t VSlabFreeRegions(const char* buddyinfo, std::size_t pageBytes)
{
    // Each zone's line names the zone and then counts its free blocks of 1, 2, 4... pages.
    std::size_t order = 0;
    while (order < 40 && (pageBytes << order) < kRegion) ++order;
    if (pageBytes == 0 || (pageBytes << order) != kRegion) return 0;
    std::size_t regions = 0;
    for (const char* line = buddyinfo; line && *line;) {
        const char* end = std::strchr(line, '\n');
        const char* zone = std::strstr(line, "zone");
        if (zone && (!end || zone < end)) {
            const char* p = zone + 4;
            while (*p == ' ') ++p;
            while (*p && *p != ' ' && *p != '\n') ++p;
            for (std::size_t k = 0; k < 40; ++k) {
                char* next = nullptr;
                const unsigned long long count = std::strtoull(p, &next, 10);
                if (next == p || (end && next > end)) break;
                if (k >= order) regions += static_cast<std::size_t>(count) << (k - order);
                p = next;
            }
        }
        line = end ? end + 1 : nullptr;
    }
    return regions;
}
