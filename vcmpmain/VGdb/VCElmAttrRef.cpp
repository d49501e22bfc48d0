#include "VCElmAttrRef.h"

#include <cstring>
#include <mutex>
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

// A shared set is a plain heap block, so that its last holder can keep it as its own block and a
// pointer read from it stays good.
using Sets = std::unordered_map<VCElmAttr*, std::uint32_t, Hash, Same>;

// Records may die during the exit of the process, after statics: the pool is never destroyed.
struct Pool {
    std::mutex lock;
    Sets sets;
    // Records read or made in a row mostly carry one of the few sets used just before.
    Sets::value_type* recent[4] = {};
    unsigned next = 0;

    Sets::value_type* Recent(const VCElmAttr& a) const
    {
        for (Sets::value_type* r : recent)
            if (r && VCElmAttrSame(*r->first, a)) return r;
        return nullptr;
    }
    // Called with the lock held; the block stays, for its last holder or to be deleted.
    void Forget(VCElmAttr* a)
    {
        for (Sets::value_type*& r : recent)
            if (r && r->first == a) r = nullptr;
        sets.erase(a);
    }
};

Pool& ThePool()
{
    static Pool* const pool = new Pool;
    return *pool;
}

VCElmAttr* Acquire(const VCElmAttr& a)
{
    Pool& p = ThePool();
    std::lock_guard<std::mutex> hold(p.lock);
    Sets::value_type* e = p.Recent(a);
    if (!e) {
        auto it = p.sets.find(const_cast<VCElmAttr*>(&a));
        if (it == p.sets.end()) it = p.sets.emplace(new VCElmAttr(a), 0).first;
        e = &*it;
        p.recent[p.next++ % 4] = e;
    }
    ++e->second;
    return e->first;
}

// Drops one holder; true when the caller was the last and now owns the block.
bool Drop(VCElmAttr* a)
{
    Pool& p = ThePool();
    std::lock_guard<std::mutex> hold(p.lock);
    const auto it = p.sets.find(a);
    if (it == p.sets.end()) return false;
    if (--it->second != 0) return false;
    p.Forget(a);
    return true;
}

} // namespace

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
    Pool& p = ThePool();
    std::lock_guard<std::mutex> hold(p.lock);
    return static_cast<int>(p.sets.size());
}

VCElmAttr* VCElmAttrRef::Own()
{
    auto* a = reinterpret_cast<VCElmAttr*>(m_p & ~kShared);
    if (!IsShared()) return a;
    // The last holder keeps the very block; the others get a copy and leave the set to the rest.
    Pool& p = ThePool();
    {
        std::lock_guard<std::mutex> hold(p.lock);
        const auto it = p.sets.find(a);
        if (it != p.sets.end() && it->second > 1) {
            --it->second;
            a = new VCElmAttr(*a);
        } else {
            p.Forget(a);
        }
    }
    m_p = reinterpret_cast<std::uintptr_t>(a);
    return a;
}

void VCElmAttrRef::Reset(VCElmAttr* own)
{
    const std::uintptr_t was = m_p;
    m_p = reinterpret_cast<std::uintptr_t>(own);
    if (!was) return;
    auto* a = reinterpret_cast<VCElmAttr*>(was & ~kShared);
    if (!(was & kShared) || Drop(a)) delete a;
}

void VCElmAttrRef::Share(const VCElmAttr& a)
{
    // Taken before the old hold goes: a may be the very set held now.
    VCElmAttr* set = Acquire(a);
    Reset();
    m_p = reinterpret_cast<std::uintptr_t>(set) | kShared;
}

void VCElmAttrRef::ShareFrom(const VCElmAttrRef& other)
{
    if (&other == this) return;
    if (const VCElmAttr* a = other.Get()) Share(*a);
    else Reset();
}

VCElmAttr* VCElmAttrRef::Release()
{
    VCElmAttr* own = Own();
    m_p = 0;
    return own;
}
