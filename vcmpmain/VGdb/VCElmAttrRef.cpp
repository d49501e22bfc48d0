#include "VCElmAttrRef.h"

#include "VSpinLock.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <unordered_map>

namespace {

std::uint64_t Bits(double v)
{
    std::uint64_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

struct Hash {
    size_t operator()(const VCElmAttr* p) const
    {
        const VCElmAttr& a = *p;
        std::uint64_t reserved = 0;
        std::memcpy(&reserved, a.reserved, sizeof reserved);
        std::uint64_t h = 1469598103934665603ull;
        const auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
        mix(a.pen | a.dispNo << 8 | a.color << 16 | static_cast<std::uint64_t>(a.line) << 24 |
            static_cast<std::uint64_t>(a.faceColor) << 32 | static_cast<std::uint64_t>(a.arrowS) << 40 |
            static_cast<std::uint64_t>(a.arrowE) << 48 | static_cast<std::uint64_t>(a.textColor) << 56);
        mix(a.font | static_cast<std::uint64_t>(a.flags) << 16 | static_cast<std::uint64_t>(a.alpha) << 24);
        mix(Bits(a.arrowScaleS));
        mix(Bits(a.arrowScaleE));
        mix(reserved);
        return static_cast<size_t>(h ^ (h >> 29));
    }
};

struct Same {
    bool operator()(const VCElmAttr* x, const VCElmAttr* y) const { return VCElmAttrSame(*x, *y); }
};

struct SetUse {
    std::uint32_t no = 0;
    std::uint32_t holders = 0;
};

// A shared set is a plain heap block, so that its last holder can keep it as its own block and a
// pointer read from it stays good.
using Sets = std::unordered_map<VCElmAttr*, SetUse, Hash, Same>;

} // namespace

std::uintptr_t* VCElmAttrRef::s_chunks[(kMaxNo >> kChunkBits) + 1] = {};

// Records may die during the exit of the process, after statics: the pool is never destroyed.
struct VCElmAttrPool {
    // Taken for every record read or made with attributes: a mutex cost as much as the rest.
    VSpinLock lock;
    Sets sets;
    // Records read or made in a row mostly carry one of the few sets used just before.
    Sets::value_type* recent[4] = {};
    unsigned next = 0;
    std::uint32_t top = 0;
    // Numbers let go, each free entry holding the next one, so that letting go never allocates.
    std::uint32_t freed = 0;

    static VCElmAttrPool& The()
    {
        static VCElmAttrPool* const pool = new VCElmAttrPool;
        return *pool;
    }
    static std::uintptr_t& Entry(std::uint32_t no)
    {
        return VCElmAttrRef::s_chunks[no >> VCElmAttrRef::kChunkBits][no & VCElmAttrRef::kChunkMask];
    }
    static VCElmAttr* Block(std::uint32_t no)
    {
        return reinterpret_cast<VCElmAttr*>(Entry(no) & ~VCElmAttrRef::kShared);
    }

    // A number for the entry. More blocks than numbers would take far more memory than a machine
    // has, so running out is running out of memory.
    std::uint32_t Take(VCElmAttr* block, bool shared)
    {
        std::uint32_t no = freed;
        if (no) {
            freed = static_cast<std::uint32_t>(Entry(no));
        } else {
            if (top == VCElmAttrRef::kMaxNo) throw std::bad_alloc();
            no = top + 1;
            std::uintptr_t*& chunk = VCElmAttrRef::s_chunks[no >> VCElmAttrRef::kChunkBits];
            if (!chunk) {
                // Fresh zero pages: a chunk costs memory only as far as its entries are used.
                chunk = static_cast<std::uintptr_t*>(std::calloc(size_t{1} << VCElmAttrRef::kChunkBits, sizeof *chunk));
                if (!chunk) throw std::bad_alloc();
            }
            top = no;
        }
        Entry(no) = reinterpret_cast<std::uintptr_t>(block) | (shared ? VCElmAttrRef::kShared : 0);
        return no;
    }
    void Give(std::uint32_t no)
    {
        Entry(no) = freed;
        freed = no;
    }
    Sets::value_type* Recent(const VCElmAttr& a) const
    {
        for (Sets::value_type* r : recent)
            if (r && VCElmAttrSame(*r->first, a)) return r;
        return nullptr;
    }
    // The block stays, for its last holder or to be deleted.
    void Forget(VCElmAttr* a)
    {
        for (Sets::value_type*& r : recent)
            if (r && r->first == a) r = nullptr;
        sets.erase(a);
    }
    std::uint32_t Acquire(const VCElmAttr& a)
    {
        Sets::value_type* e = Recent(a);
        if (!e) {
            auto it = sets.find(const_cast<VCElmAttr*>(&a));
            if (it == sets.end()) {
                auto block = std::make_unique<VCElmAttr>(a);
                const std::uint32_t no = Take(block.get(), true);
                it = sets.emplace(block.release(), SetUse{no, 0}).first;
            }
            e = &*it;
            recent[next++ % 4] = e;
        }
        ++e->second.holders;
        return e->second.no;
    }
    // Lets the hold go: an own block is deleted, a shared set when its last holder left.
    void Drop(std::uint32_t no)
    {
        VCElmAttr* a = Block(no);
        if (Entry(no) & VCElmAttrRef::kShared) {
            const auto it = sets.find(a);
            if (it != sets.end() && --it->second.holders != 0) return;
            Forget(a);
        }
        Give(no);
        delete a;
    }
};

bool VCElmAttrSame(const VCElmAttr& a, const VCElmAttr& b)
{
    return a.pen == b.pen && a.dispNo == b.dispNo && a.color == b.color && a.line == b.line &&
           a.faceColor == b.faceColor && a.arrowS == b.arrowS && a.arrowE == b.arrowE &&
           Bits(a.arrowScaleS) == Bits(b.arrowScaleS) && Bits(a.arrowScaleE) == Bits(b.arrowScaleE) &&
           a.textColor == b.textColor && a.font == b.font &&
           std::memcmp(a.reserved, b.reserved, sizeof a.reserved) == 0 && a.flags == b.flags && a.alpha == b.alpha;
}

int VCElmAttrSharedNum()
{
    VCElmAttrPool& p = VCElmAttrPool::The();
    std::lock_guard<VSpinLock> hold(p.lock);
    return static_cast<int>(p.sets.size());
}

VCElmAttr* VCElmAttrRef::Own(std::uint32_t* no)
{
    if (!*no) return nullptr;
    if (!IsShared(*no)) return VCElmAttrPool::Block(*no);
    // The last holder keeps the very block; the others get a copy and leave the set to the rest.
    VCElmAttrPool& p = VCElmAttrPool::The();
    std::lock_guard<VSpinLock> hold(p.lock);
    VCElmAttr* a = VCElmAttrPool::Block(*no);
    const auto it = p.sets.find(a);
    if (it != p.sets.end() && it->second.holders > 1) {
        auto copy = std::make_unique<VCElmAttr>(*a);
        *no = p.Take(copy.get(), false);
        --it->second.holders;
        return copy.release();
    }
    p.Forget(a);
    VCElmAttrPool::Entry(*no) = reinterpret_cast<std::uintptr_t>(a);
    return a;
}

void VCElmAttrRef::Reset(std::uint32_t* no, VCElmAttr* own)
{
    const std::uint32_t was = *no;
    if (!was && !own) return;
    VCElmAttrPool& p = VCElmAttrPool::The();
    std::lock_guard<VSpinLock> hold(p.lock);
    *no = own ? p.Take(own, false) : 0;
    if (was) p.Drop(was);
}

void VCElmAttrRef::Share(std::uint32_t* no, const VCElmAttr& a)
{
    VCElmAttrPool& p = VCElmAttrPool::The();
    std::lock_guard<VSpinLock> hold(p.lock);
    // Taken before the old hold goes: a may be the very set held now.
    const std::uint32_t set = p.Acquire(a);
    if (*no) p.Drop(*no);
    *no = set;
}

void VCElmAttrRef::ShareFrom(std::uint32_t* no, std::uint32_t other)
{
    if (const VCElmAttr* a = Get(other))
        Share(no, *a);
    else
        Reset(no);
}

VCElmAttr* VCElmAttrRef::Release(std::uint32_t* no)
{
    VCElmAttr* own = Own(no);
    if (*no) {
        VCElmAttrPool& p = VCElmAttrPool::The();
        std::lock_guard<VSpinLock> hold(p.lock);
        p.Give(*no);
        *no = 0;
    }
    return own;
}
