#pragma once
// An intrusive doubly linked list: the links are fields of the records, so the list allocates
// and frees nothing. The code that creates a record owns it and unlinks it (DelRec) before it
// deletes it or links it into another list.

#include <memory>

class VListTbl;

class VListRec {
public:
    VListRec() = default;
    VListRec(const VListRec&) = default;
    VListRec& operator=(const VListRec&) = default;

protected:
    // Records are destroyed through their own classes, never as bare list members: a table of
    // functions here would cost every record of a drawing a second one beside its own.
    // Destroying a record does not unlink it.
    ~VListRec() = default;

    VListRec* m_pBefore = nullptr;
    VListRec* m_pNext = nullptr;
    VListTbl* m_pOwner = nullptr;

    friend class VListTbl;
};

// Told after every link change of the list that holds it, so that what a derived list keeps about
// its records can follow: rec was linked in between prev and next or, with linked false, unlinked.
class VListTblWatch {
public:
    virtual ~VListTblWatch() = default;
    virtual void OnLinked(const VListRec* rec, const VListRec* prev, const VListRec* next, bool linked) = 0;
};

class VListTbl {
public:
    VListTbl() = default;
    // Copies the head and tail as they stand; the watch stays with the list that had it.
    VListTbl(const VListTbl& o) : m_pHead(o.m_pHead), m_pTail(o.m_pTail) {}
    VListTbl& operator=(const VListTbl& o)
    {
        m_pHead = o.m_pHead;
        m_pTail = o.m_pTail;
        return *this;
    }

    int AddRec(VListRec* rec);
    // Links rec after `after`; a null `after` appends at the tail, as AddRec does.
    int InsRec(VListRec* after, VListRec* rec);
    int DelRec(VListRec* rec);
    // A null rec starts the walk: NextRec gives the head, BeforeRec the tail.
    VListRec* NextRec(const VListRec* rec) const;
    VListRec* BeforeRec(const VListRec* rec) const;
    // Walks the whole list; no count is kept.
    int GetRecNum() const;

protected:
    // As for records: lists are destroyed through their own classes. Destroying a list neither
    // unlinks nor deletes its records.
    ~VListTbl();

    // Tells the watch, if any, that rec was linked in or out.
    void Linked(const VListRec* rec, bool linked) const;

    VListRec* m_pHead = nullptr;
    VListRec* m_pTail = nullptr;
    // Kept here rather than reached through a table of functions: a drawing has a table per point
    // of a figure, and most never have a watch.
    mutable std::unique_ptr<VListTblWatch> m_watch;
};
