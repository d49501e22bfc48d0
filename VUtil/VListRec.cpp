#include "VListRec.h"

#include "VListChangeNo.h"

namespace {
unsigned long long g_listChangeNo = 0;
} // namespace

unsigned long long VListGetChangeNo() { return g_listChangeNo; }

VListTbl::~VListTbl() = default;

void VListTbl::Linked(const VListRec* rec, bool linked) const
{
    if (m_watch) m_watch->OnLinked(rec, rec->m_pBefore, rec->m_pNext, linked);
}

int VListTbl::AddRec(VListRec* rec)
{
    if (!rec) return 0;
    ++g_listChangeNo;
    rec->m_pNext = nullptr;
    if (!m_pTail) {
        rec->m_pBefore = nullptr;
        m_pHead = rec;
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
    if (m_pHead == rec) m_pHead = rec->m_pNext;
    if (m_pTail == rec) m_pTail = rec->m_pBefore;
    rec->m_pBefore = nullptr;
    rec->m_pNext = nullptr;
    rec->m_pOwner = nullptr;
    Linked(rec, false);
    return 1;
}

VListRec* VListTbl::NextRec(const VListRec* rec) const { return rec ? rec->m_pNext : m_pHead; }

VListRec* VListTbl::BeforeRec(const VListRec* rec) const { return rec ? rec->m_pBefore : m_pTail; }

int VListTbl::GetRecNum() const
{
    int n = 0;
    for (const VListRec* r = m_pHead; r; r = r->m_pNext) ++n;
    return n;
}
