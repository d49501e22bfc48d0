#pragma once
// Records a test marks deleted with no history to take them: a table leaves a deleted child to
// the history that could revive it, so with none each would outlive its tree. Every record
// marked through this lives again when it goes; make it after the tree, so it goes first.

#include <vector>

template <class Rec> class VTestDeadRecords {
public:
    VTestDeadRecords() = default;
    VTestDeadRecords(const VTestDeadRecords&) = delete;
    VTestDeadRecords& operator=(const VTestDeadRecords&) = delete;
    ~VTestDeadRecords()
    {
        for (Rec* r : m_recs) r->SetNoRec(0);
    }

    template <class R> R* Kill(R* r)
    {
        r->SetNoRec(1);
        m_recs.push_back(r);
        return r;
    }

private:
    std::vector<Rec*> m_recs;
};
