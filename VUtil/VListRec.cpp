#include "VListRec.h"

#include "VListChangeNo.h"
#include "VSpinLock.h"

#include <mutex>
#include <unordered_map>
#include <utility>

namespace {
unsigned long long g_listChangeNo = 0;

// Never destroyed: lists may be destroyed after static destructors have run.
struct Watches {
    VSpinLock lock;
    std::unordered_map<const VListTbl*, std::unique_ptr<VListTblWatch>> of;
};
Watches& TheWatches()
{
    static Watches* const w = new Watches;
    return *w;
}
} // namespace

unsigned long long VListGetChangeNo() { return g_listChangeNo; }

VListTbl::~VListTbl()
{
    if (m_head & kWatched) SetWatch(nullptr);
}

VListTblWatch* VListTbl::FindWatch() const
{
    Watches& w = TheWatches();
    std::lock_guard<VSpinLock> hold(w.lock);
    const auto it = w.of.find(this);
    return it == w.of.end() ? nullptr : it->second.get();
}

void VListTbl::SetWatch(std::unique_ptr<VListTblWatch> watch) const
{
    if (!watch && !Watched()) return;
    std::unique_ptr<VListTblWatch> old;
    {
        Watches& w = TheWatches();
        std::lock_guard<VSpinLock> hold(w.lock);
        const auto it = w.of.find(this);
        if (it != w.of.end()) {
            old = std::move(it->second);
            if (!watch) w.of.erase(it);
        }
        if (watch) w.of[this] = std::move(watch);
        m_head = w.of.count(this) ? (m_head | kWatched) : (m_head & ~kWatched);
    }
    // Freed out of the lock: a watch may free lists of its own.
}

void VListTbl::TellWatch(const VListRec* rec, bool linked) const
{
    if (VListTblWatch* w = FindWatch()) w->OnLinked(rec, rec->m_pBefore, rec->m_pNext, linked);
}

int VListTbl::AddRec(VListRec* rec)
{
    if (!rec) return 0;
    ++g_listChangeNo;
    rec->m_pNext = nullptr;
    if (!m_pTail) {
        rec->m_pBefore = nullptr;
        SetHead(rec);
    } else {
        rec->m_pBefore = m_pTail;
        m_pTail->m_pNext = rec;
    }
    m_pTail = rec;
    rec->m_pOwner = this;
    Linked(rec, true);
    return 1;
}

int VListTbl::InsRec(VListRec* after, VListRec* rec)
{
    if (!rec) return 0;
    if (!after) return AddRec(rec);
    ++g_listChangeNo;
    rec->m_pBefore = after;
    rec->m_pNext = after->m_pNext;
    after->m_pNext = rec;
    if (rec->m_pNext) rec->m_pNext->m_pBefore = rec;
    if (m_pTail == after) m_pTail = rec;
    rec->m_pOwner = this;
    Linked(rec, true);
    return 1;
}

int VListTbl::DelRec(VListRec* rec)
{
    if (!rec) return 0;
    ++g_listChangeNo;
    if (rec->m_pBefore) rec->m_pBefore->m_pNext = rec->m_pNext;
    if (rec->m_pNext) rec->m_pNext->m_pBefore = rec->m_pBefore;
    if (Head() == rec) SetHead(rec->m_pNext);
    if (m_pTail == rec) m_pTail = rec->m_pBefore;
    rec->m_pBefore = nullptr;
    rec->m_pNext = nullptr;
    rec->m_pOwner = nullptr;
    Linked(rec, false);
    return 1;
}

VListRec* VListTbl::NextRec(const VListRec* rec) const { return rec ? rec->m_pNext : Head(); }

VListRec* VListTbl::BeforeRec(const VListRec* rec) const { return rec ? rec->m_pBefore : m_pTail; }

int VListTbl::GetRecNum() const
{
    int n = 0;
    for (const VListRec* r = Head(); r; r = r->m_pNext) ++n;
    return n;
}
