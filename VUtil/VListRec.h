#pragma once
// An intrusive doubly linked list: the links are fields of the records, so the list allocates
// and frees nothing. The code that creates a record owns it and unlinks it (DelRec) before it
// deletes it or links it into another list.

class VListTbl;

class VListRec {
public:
    VListRec() = default;
    VListRec(const VListRec&) = default;
    VListRec& operator=(const VListRec&) = default;
    // Destroying a record does not unlink it.
    virtual ~VListRec() = default;

protected:
    VListRec* m_pBefore = nullptr;
    VListRec* m_pNext = nullptr;
    VListTbl* m_pOwner = nullptr;

    friend class VListTbl;
};

class VListTbl {
public:
    VListTbl() = default;
    VListTbl(const VListTbl&) = default;
    VListTbl& operator=(const VListTbl&) = default;
    // Destroying a list neither unlinks nor deletes its records.
    virtual ~VListTbl() = default;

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
    // Told after every link change, so that what a derived list keeps about its records can
    // follow: rec was linked in (its neighbours tell where) or, with linked false, unlinked.
    virtual void OnLinked(const VListRec* rec, bool linked);

    VListRec* m_pHead = nullptr;
    VListRec* m_pTail = nullptr;
};
