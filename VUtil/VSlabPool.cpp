#include "VSlabPool.h"

#include <atomic>
#include <cstdint>
#include <new>
#include <thread>

#include <sys/mman.h>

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
// The slab's header sits in its first bytes; blocks start 16-aligned after it.
constexpr std::size_t kHeader = 64;
constexpr std::size_t kGrain = 8;
constexpr std::size_t kPools = VSLAB_MAX_BLOCK / kGrain;

std::atomic<std::size_t> g_held{0};

struct Pool;

struct Slab {
    Slab* prev;
    Slab* next;
    void* free;   // freed blocks, each holding the next
    char* bump;   // room no block has used yet
    char* end;
    std::uint32_t used;
    std::uint32_t capacity;
};
static_assert(sizeof(Slab) <= kHeader, "the header fits before the first block");

// A lock that is never destroyed: objects may be freed after static destructors have run.
class SpinLock {
public:
    void lock()
    {
        while (m_busy.exchange(true, std::memory_order_acquire))
            while (m_busy.load(std::memory_order_relaxed)) std::this_thread::yield();
    }
    void unlock() { m_busy.store(false, std::memory_order_release); }

private:
    std::atomic<bool> m_busy{false};
};

struct Lock {
    explicit Lock(SpinLock& l) : m_l(l) { m_l.lock(); }
    ~Lock() { m_l.unlock(); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
    SpinLock& m_l;
};

// Empty slabs given up by one pool and not yet back with the system: another pool takes them with
// their pages already in memory, as a list's rows freed while its figure is made.
struct Cache {
    SpinLock lock;
    Slab* top = nullptr;
    std::size_t n = 0;
};
Cache g_cache;

Slab* MapSlab()
{
    {
        Lock hold(g_cache.lock);
        if (Slab* s = g_cache.top) {
            g_cache.top = s->next;
            --g_cache.n;
            return s;
        }
    }
    // Twice the size is mapped and the unaligned ends given back.
    void* raw = mmap(nullptr, 2 * kSlab, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const auto at = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t start = (at + kSlab - 1) & ~(kSlab - 1);
    if (start > at) munmap(raw, start - at);
    const std::uintptr_t tail = start + kSlab;
    if (at + 2 * kSlab > tail) munmap(reinterpret_cast<void*>(tail), at + 2 * kSlab - tail);
    g_held.fetch_add(kSlab, std::memory_order_relaxed);
    return reinterpret_cast<Slab*>(start);
}

Slab* NewSlab(std::size_t block)
{
    Slab* s = MapSlab();
    if (!s) return nullptr;
    s->prev = s->next = nullptr;
    s->free = nullptr;
    s->bump = reinterpret_cast<char*>(s) + kHeader;
    s->capacity = static_cast<std::uint32_t>((kSlab - kHeader) / block);
    s->end = s->bump + s->capacity * block;
    s->used = 0;
    return s;
}

void FreeSlab(Slab* s)
{
    {
        Lock hold(g_cache.lock);
        if (g_cache.n < VSLAB_KEPT_SLABS) {
            s->next = g_cache.top;
            g_cache.top = s;
            ++g_cache.n;
            return;
        }
    }
    munmap(s, kSlab);
    g_held.fetch_sub(kSlab, std::memory_order_relaxed);
}

struct Pool {
    SpinLock lock;
    // Slabs with a free block; full ones are in no list.
    Slab* open = nullptr;
    // One empty slab is kept, so that a block freed and made again does not map and unmap.
    int empty = 0;

    void Link(Slab* s)
    {
        s->prev = nullptr;
        s->next = open;
        if (open) open->prev = s;
        open = s;
    }
    void Unlink(Slab* s)
    {
        if (s->prev)
            s->prev->next = s->next;
        else
            open = s->next;
        if (s->next) s->next->prev = s->prev;
        s->prev = s->next = nullptr;
    }

    void* Alloc(std::size_t block)
    {
        Lock hold(lock);
        Slab* s = open;
        if (!s) {
            s = NewSlab(block);
            if (!s) return nullptr;
            Link(s);
            ++empty;
        }
        void* p;
        if (s->free) {
            p = s->free;
            s->free = *static_cast<void**>(p);
        } else {
            p = s->bump;
            s->bump += block;
        }
        if (s->used++ == 0) --empty;
        if (s->used == s->capacity) Unlink(s);
        return p;
    }

    void Free(void* p)
    {
        auto* s = reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(p) & ~(kSlab - 1));
        Lock hold(lock);
        *static_cast<void**>(p) = s->free;
        s->free = p;
        if (s->used-- == s->capacity) Link(s);
        if (s->used > 0) return;
        if (empty > 0) {
            Unlink(s);
            FreeSlab(s);
        } else {
            ++empty;
        }
    }
};

// Constant-initialised and never destroyed.
Pool g_pools[kPools];

std::size_t Index(std::size_t n) { return (n ? n - 1 : 0) / kGrain; }

} // namespace

void* VSlabNew(std::size_t n)
{
    if (kPlain || n > VSLAB_MAX_BLOCK) return ::operator new(n);
    const std::size_t i = Index(n);
    if (void* p = g_pools[i].Alloc((i + 1) * kGrain)) return p;
    throw std::bad_alloc();
}

void VSlabDelete(void* p, std::size_t n) noexcept
{
    if (!p) return;
    if (kPlain || n > VSLAB_MAX_BLOCK) {
        ::operator delete(p);
        return;
    }
    g_pools[Index(n)].Free(p);
}

std::size_t VSlabHeldBytes() { return g_held.load(std::memory_order_relaxed); }
