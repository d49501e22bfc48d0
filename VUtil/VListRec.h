#pragma once
// An intrusive doubly linked list: the links are fields of the records, so the list allocates
// and frees nothing. The code that creates a record owns it and unlinks it (DelRec) before it
// deletes it or links it into another list.

#include <cstdint>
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
    // Copies the ends as they stand; the watch stays with the list that had it.
    VListTbl(const VListTbl& o) : m_head(o.m_head & ~kWatched) {}
    VListTbl& operator=(const VListTbl& o)
    {
        m_head = (o.m_head & ~kWatched) | (m_head & kWatched);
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
    // unlinks nor deletes its records, and its watch goes with it.
    ~VListTbl();

    // Tells the watch, if any, that rec was linked in or out.
    void Linked(const VListRec* rec, bool linked) const
    {
        if (m_head & kWatched) TellWatch(rec, linked);
    }

    VListRec* Head() const { return reinterpret_cast<VListRec*>(m_head & ~kWatched); }
    void SetHead(VListRec* rec) { m_head = reinterpret_cast<std::uintptr_t>(rec) | (m_head & kWatched); }
    // The head's back link holds the tail, so that a list is one word: a drawing has a table per
    // point of a figure, most of them holding one child. Every walk back stops at the head.
    VListRec* Tail() const
    {
        const VListRec* h = Head();
        return h ? h->m_pBefore : nullptr;
    }
    // Puts rec first, before the head (which may be null); its owner is set by the caller.
    void LinkFirst(VListRec* rec);

    // The list's watch, null while it has none; a new one replaces (and frees) the one before.
    bool Watched() const { return (m_head & kWatched) != 0; }
    VListTblWatch* Watch() const { return Watched() ? FindWatch() : nullptr; }
    void SetWatch(std::unique_ptr<VListTblWatch> watch) const;

private:
    // Watches are held apart, by list, and the head's low bit (records are never odd addresses)
    // tells that a list has one: a drawing has a table per point of a figure and a million points,
    // and next to none of those tables is ever watched.
    static constexpr std::uintptr_t kWatched = 1;
    VListTblWatch* FindWatch() const;
    void TellWatch(const VListRec* rec, bool linked) const;

    mutable std::uintptr_t m_head = 0;
};
