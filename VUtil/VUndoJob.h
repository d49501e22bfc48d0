#pragma once
// A job of the undo history that ends when it goes out of scope, so that no early return can
// leave the history open. Opened inside a job already running, it joins that job and leaves its
// end to whoever opened it.

#include "CString.h"
#include "VUndo.h"

class VUndoJob {
public:
    // expected: how many records the job is likely to hold, so a large one reserves once.
    VUndoJob(VUndo* undo, const CString& title, int expected = 0)
        : m_undo(undo && !undo->IsBegin() ? undo : nullptr)
    {
        if (m_undo) m_undo->Begin(title, expected);
    }
    VUndoJob(const VUndoJob&) = delete;
    VUndoJob& operator=(const VUndoJob&) = delete;
    ~VUndoJob() { End(); }

    // Ends the job before the scope does (a command that quits right after storing).
    void End()
    {
        if (m_undo) m_undo->End();
        m_undo = nullptr;
    }
    // 1 while this object holds the job it opened.
    int IsOwner() const { return m_undo ? 1 : 0; }

private:
    VUndo* m_undo;
};
