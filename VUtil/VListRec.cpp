/*
 * Links and unlinks records by rewriting their own pointers, and reports each change in two ways:
 * the process-wide change number goes up, and the list's watch, if it has one, is called once the
 * links stand. The head's back link holds the tail, so appending needs no walk, but each change at
 * either end must set that link again. Watches live in one locked map keyed by the list's address.
 */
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
        // The low bit of m_head must agree with the map, because Linked and Watch look at the bit
        // alone and skip the map when it is clear.
        m_head = w.of.count(this) ? (m_head | kWatched) : (m_head & ~kWatched);
    }
    // Freed out of the lock: a watch may free lists of its own.
}

void VListTbl::TellWatch(const VListRec* rec, bool linked) const
{
    // The head's back link is the tail, not a neighbour, so a record linked first is told with a
    // null prev. DelRec clears the links beforehand, so for an unlinked record both neighbours are
    // null.
    const VListRec* prev = rec == Head() ? nullptr : rec->m_pBefore;
    if (VListTblWatch* w = FindWatch()) w->OnLinked(rec, prev, rec->m_pNext, linked);
}

int VListTbl::AddRec(VListRec* rec)
{
    if (!rec) return 0;
    ++g_listChangeNo;
    rec->m_pNext = nullptr;
    VListRec* head = Head();
    if (!head) {
        // A sole record is head and tail at once, so it points back to itself.
        rec->m_pBefore = rec;
        SetHead(rec);
    } else {
        VListRec* tail = head->m_pBefore;
        rec->m_pBefore = tail;
        tail->m_pNext = rec;
        head->m_pBefore = rec;
    }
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
    if (rec->m_pNext)
        rec->m_pNext->m_pBefore = rec;
    else
        Head()->m_pBefore = rec;
    rec->m_pOwner = this;
    Linked(rec, true);
    return 1;
}

// Only the links are set here; the watch is not told, unlike in AddRec and InsRec.
void VListTbl::LinkFirst(VListRec* rec)
{
    ++g_listChangeNo;
    VListRec* head = Head();
    rec->m_pBefore = head ? head->m_pBefore : rec;
    rec->m_pNext = head;
    if (head) head->m_pBefore = rec;
    SetHead(rec);
}

int VListTbl::DelRec(VListRec* rec)
{
    if (!rec) return 0;
    ++g_listChangeNo;
    VListRec* head = Head();
    VListRec* tail = head ? head->m_pBefore : nullptr;
    // The old ends are read before any link changes. With A, B, C and rec A, prev is null and C
    // the tail: B's back link is first cleared, then B becomes head and gets C as its back link.
    // Setting the tail link last matters, since next may be the new head. With rec C, the tail
    // becomes B.
    VListRec* prev = rec == head ? nullptr : rec->m_pBefore;
    VListRec* next = rec->m_pNext;
    if (prev) prev->m_pNext = next;
    if (next) next->m_pBefore = prev;
    if (rec == head) SetHead(next);
    if (rec == tail) tail = prev;
    if (VListRec* h = Head()) h->m_pBefore = tail;
    rec->m_pBefore = nullptr;
    rec->m_pNext = nullptr;
    rec->m_pOwner = nullptr;
    Linked(rec, false);
    return 1;
}

VListRec* VListTbl::NextRec(const VListRec* rec) const { return rec ? rec->m_pNext : Head(); }

VListRec* VListTbl::BeforeRec(const VListRec* rec) const
{
    if (!rec) return Tail();
    // Without this stop a walk back would go from the head to the tail and never end.
    return rec == Head() ? nullptr : rec->m_pBefore;
}

int VListTbl::GetRecNum() const
{
    int n = 0;
    for (const VListRec* r = Head(); r; r = r->m_pNext) ++n;
    return n;
}
