/*
 * Keeps a linear history of jobs, each a titled list of change entries, and steps back and forth
 * through it. Begin opens a job, Add, Del, Chg and Set append entries to it, and End closes it,
 * dropping it if it stayed empty. Jobs up to the current index are done and can be undone; those
 * after it can be redone until Begin discards them. A failed append marks the history broken:
 * recording stops and End empties it all, as undoing a job with a missing entry would restore only
 * part of its changes.
 */
#include "VUndo.h"

#include "VBuffer.h"
#include "VPostCommand.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <new>

// The cells of entries are owned pointers kept as numbers: _Del deletes what they point to, which
// destroying a Job alone would not.
struct VUndo::Job {
    CString title;
    VBuffer entries;
    explicit Job(const CString& t, int expected) : title(t), entries(expected) {}
};

struct VUndo::State {
    bool open = false;
    // Below 1 there is no limit: Begin then drops no old jobs.
    int limit = 20;
    // The newest job still done, or -1 when none is; while a job is open, this is that job.
    int index = -1;
    VBuffer jobs;
    // A window that is gone receives nothing.
    QPointer<QObject> window;
    UINT_PTR commandId = 0;
    // Stays set until a later Begin succeeds in adding its job.
    bool broken = false;
};

namespace {
template <typename T> T* AsPtr(LONGLONG v) { return reinterpret_cast<T*>(static_cast<std::intptr_t>(v)); }

LONGLONG AsCell(const void* p) { return static_cast<LONGLONG>(reinterpret_cast<std::intptr_t>(p)); }

VUndoJobRec* EntryAt(const VBuffer& entries, int k) { return AsPtr<VUndoJobRec>(entries.Get(k)); }

void PutRecord(VBuffer* out, VUndoRec* rec) { out->Add(AsCell(rec)); }

// GetJobTitle returns a reference, so the text for an index without a job has to outlive the call.
const CString& EmptyText()
{
    static const CString empty;
    return empty;
}
} // namespace

VUndo::VUndo(QObject* notify, UINT_PTR commandId, int maxJobs) : m_p(std::make_unique<State>())
{
    m_p->window = notify;
    m_p->commandId = commandId;
    m_p->limit = maxJobs;
}

VUndo::~VUndo()
{
    CloseOpenJob();
    DestroyAllJobs();
    PostNotice();
}

void VUndo::DelUndoRec(VUndoRec**) {}

void VUndo::DelUndoPtr(WORD, void**) {}

VUndo::Job* VUndo::JobAt(int i) const
{
    if (i < 0 || i >= m_p->jobs.GetNum()) return nullptr;
    return AsPtr<Job>(m_p->jobs.Get(i));
}

void VUndo::PostNotice() { VPostCommand(m_p->window.data(), m_p->commandId, 0); }

void VUndo::CloseOpenJob()
{
    if (m_p->open) End();
}

void VUndo::DestroyAllJobs()
{
    for (int i = m_p->jobs.GetNum() - 1; i >= 0; --i) _Clear(i);
    m_p->index = -1;
}

void VUndo::SetMessageWnd(QObject* notify, UINT_PTR commandId)
{
    m_p->window = notify;
    m_p->commandId = commandId;
    if (notify) PostNotice();
}

void VUndo::SetMaxNum(int maxJobs)
{
    CloseOpenJob();
    DestroyAllJobs();
    m_p->limit = maxJobs;
    PostNotice();
}

void VUndo::Begin(const CString& title, int expected)
{
    CloseOpenJob();
    // A new job gives up the redoable ones: with five jobs and index 2, jobs 4 and 3 go and the
    // new one lands at 3.
    for (int i = m_p->jobs.GetNum() - 1; i > m_p->index; --i) _Del(i);
    // Dropping job 0 also steps the current index down.
    while (m_p->limit >= 1 && m_p->jobs.GetNum() >= m_p->limit) _Del(0);
    auto job = std::make_unique<Job>(title, expected > 0 ? expected : 1);
    if (!m_p->jobs.Add(AsCell(job.get()))) {
        // Without a job nothing can be recorded; the history is dropped when it next closes.
        m_p->broken = true;
        return;
    }
    // The history owns the job from here; had the add failed, the unique_ptr would have freed it.
    job.release();
    // With a limit of 20 and 20 done jobs, the trim left 19 and index 18, so this gives 19, the
    // new job's place.
    ++m_p->index;
    m_p->open = true;
    m_p->broken = false;
}

void VUndo::End()
{
    if (m_p->open) {
        Job* job = JobAt(m_p->index);
        if (job && job->entries.GetNum() == 0) _Del(m_p->index);
        // Must come before Clear, whose CloseOpenJob would otherwise call End again.
        m_p->open = false;
    }
    if (m_p->broken) Clear();
    PostNotice();
}

int VUndo::IsBegin() const { return m_p->open ? 1 : 0; }

// Owns the entry from the call on: it is either stored in the current job or deleted.
int VUndo::Append(VUndoJobRec* entry)
{
    Job* job = JobAt(m_p->index);
    if (!job || !job->entries.Add(AsCell(entry))) {
        // Destroying the entry makes its change final.
        delete entry;
        m_p->broken = true;
        return 0;
    }
    return 1;
}

namespace {
// Turns a failed allocation into null, so that the caller marks the history broken instead of
// throwing into the edit being recorded.
template <typename Make> VUndoJobRec* MakeEntry(Make make)
{
    try {
        return make();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
} // namespace

int VUndo::Add(VUndoRec* record)
{
    if (m_p->broken || !m_p->open) return 0;
    VUndoJobRec* e = MakeEntry([&] { return new VUndoJobRecAdd(this, record); });
    if (!e) {
        m_p->broken = true;
        return 0;
    }
    return Append(e);
}

int VUndo::Del(VUndoRec* record)
{
    if (m_p->broken || !m_p->open) return 0;
    VUndoJobRec* e = MakeEntry([&] { return new VUndoJobRecDel(this, record); });
    if (!e) {
        m_p->broken = true;
        return 0;
    }
    return Append(e);
}

int VUndo::Chg(VUndoRec* record, WORD code, void* value, int drawFlag)
{
    if (m_p->broken || !m_p->open) return 0;
    VUndoJobRec* e = MakeEntry([&] { return new VUndoJobRecChg(this, record, code, value, drawFlag); });
    if (!e) {
        m_p->broken = true;
        return 0;
    }
    return Append(e);
}

int VUndo::Set(VUndoJobRec* entry)
{
    if (!m_p->open) return 0;
    // A null entry counts as one that could not be made, so it breaks the history like a failed
    // Add.
    if (!entry) {
        m_p->broken = true;
        return 0;
    }
    if (m_p->broken) {
        delete entry;
        return 0;
    }
    return Append(entry);
}

void VUndo::Clear()
{
    CloseOpenJob();
    DestroyAllJobs();
    PostNotice();
}

// Strips one record from done and redoable jobs alike. Walks from the last job down, because a job
// left empty is deleted and those after it move.
void VUndo::Clear(VUndoRec* record)
{
    CloseOpenJob();
    for (int i = m_p->jobs.GetNum() - 1; i >= 0; --i) _Clear(i, record);
    PostNotice();
}

void VUndo::_Clear(int i) { _Del(i); }

void VUndo::_Del(int i)
{
    Job* job = JobAt(i);
    if (!job) return;
    // Latest entry first, each taken out of the list before it is deleted, so the list holds no
    // dangling pointer while a destructor runs.
    for (int k = job->entries.GetNum() - 1; k >= 0; --k) {
        VUndoJobRec* e = EntryAt(job->entries, k);
        job->entries.Del(k);
        delete e;
    }
    m_p->jobs.Del(i);
    delete job;
    // Keeps the index on the same job: from 3, dropping job 0 gives 2, while dropping job 4 leaves
    // 3.
    if (m_p->index >= i) --m_p->index;
}

void VUndo::_Clear(int i, VUndoRec* record)
{
    Job* job = JobAt(i);
    if (!job) return;
    for (int k = job->entries.GetNum() - 1; k >= 0; --k) {
        VUndoJobRec* e = EntryAt(job->entries, k);
        if (!e || e->GetRec() != record) continue;
        job->entries.Del(k);
        // The record is being destroyed by its owner: the entry must not hand it over again.
        *e->RecSlot() = nullptr;
        delete e;
    }
    // A job with nothing left would be an undo step without effect.
    if (job->entries.GetNum() == 0) _Del(i);
}

int VUndo::GetNum() const { return m_p->jobs.GetNum(); }

int VUndo::GetNowIdx() const { return m_p->index; }

const CString& VUndo::GetJobTitle(int i)
{
    Job* job = JobAt(i);
    return job ? job->title : EmptyText();
}

VBuffer* VUndo::GetJobBuff(int i)
{
    Job* job = JobAt(i);
    return job ? &job->entries : nullptr;
}

// With five jobs and index 2, three can be undone (0 to 2) and two redone (3 and 4).
int VUndo::GetUndoNum() const { return m_p->jobs.GetNum() > 0 ? m_p->index + 1 : 0; }

int VUndo::GetRedoNum() const
{
    const int n = m_p->jobs.GetNum();
    return n > 0 ? n - m_p->index - 1 : 0;
}

int VUndo::IsUndo() const { return !m_p->open && m_p->jobs.GetNum() > 0 && m_p->index != -1 ? 1 : 0; }

int VUndo::IsRedo() const
{
    return !m_p->open && m_p->jobs.GetNum() > 0 && m_p->index < m_p->jobs.GetNum() - 1 ? 1 : 0;
}

// Collects the records to draw over before the undo. Kind 2 counts only while the job is done,
// kind 3 only while it is undone, kind 1 in both states. Returns 1 only if a record was put.
int VUndo::GetUndoBeforeDrawData(VBuffer* out)
{
    if (!IsUndo() || !out) return 0;
    const Job* job = JobAt(m_p->index);
    int put = 0;
    for (int k = job->entries.GetNum() - 1; k >= 0; --k) {
        const VUndoJobRec* e = EntryAt(job->entries, k);
        const int kind = e ? e->IsDrawBuffFlag() : 0;
        if (e && e->GetRec() && (kind == 1 || kind == 2)) {
            PutRecord(out, e->GetRec());
            put = 1;
        }
    }
    return put;
}

int VUndo::ExecuteUndo(VBuffer* redraw)
{
    if (!IsUndo()) return 0;
    const Job* job = JobAt(m_p->index);
    // Last change first, so each entry finds the state it left behind when it was made.
    for (int k = job->entries.GetNum() - 1; k >= 0; --k) {
        VUndoJobRec* e = EntryAt(job->entries, k);
        if (!e) continue;
        e->Undo();
        const int kind = e->IsDrawBuffFlag();
        if (redraw && e->GetRec() && (kind == 1 || kind == 3)) PutRecord(redraw, e->GetRec());
    }
    --m_p->index;
    PostNotice();
    return 1;
}

// The job is still undone here, so kinds 1 and 3 are collected. Unlike the undo counterpart, it
// returns 1 whenever a redo is possible, even with nothing collected.
int VUndo::GetRedoBeforeDrawData(VBuffer* out)
{
    if (!IsRedo()) return 0;
    const Job* job = JobAt(m_p->index + 1);
    for (int k = 0; k < job->entries.GetNum(); ++k) {
        const VUndoJobRec* e = EntryAt(job->entries, k);
        const int kind = e ? e->IsDrawBuffFlag() : 0;
        if (out && e && e->GetRec() && (kind == 1 || kind == 3)) PutRecord(out, e->GetRec());
    }
    return 1;
}

int VUndo::ExecuteRedo(VBuffer* redraw)
{
    if (!IsRedo()) return 0;
    const Job* job = JobAt(m_p->index + 1);
    // Forward, in the order recorded, as later changes may build on earlier ones.
    for (int k = 0; k < job->entries.GetNum(); ++k) {
        VUndoJobRec* e = EntryAt(job->entries, k);
        if (!e) continue;
        e->Redo();
        const int kind = e->IsDrawBuffFlag();
        if (redraw && e->GetRec() && (kind == 1 || kind == 2)) PutRecord(redraw, e->GetRec());
    }
    // Moved only after the entries have run, so the job counts as undone until then.
    ++m_p->index;
    PostNotice();
    return 1;
}
