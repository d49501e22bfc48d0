#pragma once
// The undo and redo history of one document. A command brackets its changes in one titled job
// (Begin ... End); while a job is open the records report each addition, deletion and field
// change, which the history keeps as one entry each.

#include "CString.h"
#include "VTypes.h"

#include <cstdint>
#include <memory>

class QObject;
class VBuffer;
class VUndo;

// The base of every record that can take part in undo.
class VUndoRec {
public:
    VUndoRec();
    VUndoRec(const VUndoRec& other);
    VUndoRec& operator=(const VUndoRec& other);
    virtual ~VUndoRec();

    // 1 while the record does not count as deleted.
    virtual int IsOKRec() const;
    virtual void SetNoRec(int on);
    // Hooks run after an undo or redo step has touched the record.
    virtual void Undo();
    virtual void Redo();
    // Puts the field value held by the heap block `value` (the field named by code) into the
    // record and gives a block holding the previous value.
    virtual void* ChgUndoPtr(WORD code, void* value);

protected:
    // Bits 1 to 31 of the flag's word, for a field of a derived class: the flag alone would leave
    // them padding, and a drawing has a million records. Copies and assignments leave them alone.
    std::uint32_t UndoSpare() const { return m_bits >> 1; }
    void SetUndoSpare(std::uint32_t v) { m_bits = (m_bits & kNoRec) | (v << 1); }
    // What the base's IsOKRec gives, without a call: a walk of a table asks it of every child.
    int OwnRecOK() const { return (m_bits & kNoRec) ? 0 : 1; }

private:
    static constexpr std::uint32_t kNoRec = 1;
    // Held in the record itself: a drawing has a million of them, and a block each would double
    // what the flag costs.
    std::uint32_t m_bits = 0;
};

// One entry of a job. Other libraries derive further kinds and hand them to VUndo::Set.
class VUndoJobRec {
public:
    VUndoJobRec(VUndo* owner, VUndoRec* record, int drawKind);
    VUndoJobRec(const VUndoJobRec&) = delete;
    VUndoJobRec& operator=(const VUndoJobRec&) = delete;
    virtual ~VUndoJobRec();

    virtual void Undo();
    virtual void Redo();
    virtual unsigned int GetID() const;

    VUndoRec* GetRec() const;
    VUndo* GetUndo() const;
    // 0 field change, 1 field change that alters the drawing, 2 added, 3 deleted.
    int IsDrawBuffFlag() const;

protected:
    int IsUndone() const;
    // The entry's hold on its record, for handing the record over when the entry dies.
    VUndoRec** RecSlot();

private:
    struct State;
    std::unique_ptr<State> m_p;
    friend class VUndo;
};

class VUndoJobRecAdd : public VUndoJobRec {
public:
    VUndoJobRecAdd(VUndo* owner, VUndoRec* record);
    ~VUndoJobRecAdd() override;
    void Undo() override;
    void Redo() override;
    unsigned int GetID() const override;
};

class VUndoJobRecDel : public VUndoJobRec {
public:
    // Flags the record deleted at once.
    VUndoJobRecDel(VUndo* owner, VUndoRec* record);
    ~VUndoJobRecDel() override;
    void Undo() override;
    void Redo() override;
    unsigned int GetID() const override;
};

class VUndoJobRecChg : public VUndoJobRec {
public:
    // Swaps the new value into the record at once and keeps the old one.
    VUndoJobRecChg(VUndo* owner, VUndoRec* record, WORD code, void* value, int drawFlag);
    ~VUndoJobRecChg() override;
    void Undo() override;
    void Redo() override;
    unsigned int GetID() const override;

private:
    WORD m_code;
    void* m_value;
};

// The history. The owner of the records derives from it and takes back, through DelUndoRec and
// DelUndoPtr, the records and saved values that dying entries hand over. A derived history calls
// Clear() in its own destructor so that its overrides still receive them.
// State changes are posted to the notice window as the command id (see VPostCommand.h), so the
// window handles them after the current operation has returned.
class VUndo {
public:
    explicit VUndo(QObject* notify = nullptr, UINT_PTR commandId = 0, int maxJobs = 20);
    VUndo(const VUndo&) = delete;
    VUndo& operator=(const VUndo&) = delete;
    virtual ~VUndo();

    virtual void DelUndoRec(VUndoRec** record);
    virtual void DelUndoPtr(WORD code, void** value);

    void SetMessageWnd(QObject* notify, UINT_PTR commandId);
    // Empties the whole history and keeps at most maxJobs jobs from then on (below 1: no limit).
    void SetMaxNum(int maxJobs);

    void Begin(const CString& title, int expected = 0);
    void End();
    int IsBegin() const;

    int Add(VUndoRec* record);
    int Del(VUndoRec* record);
    int Chg(VUndoRec* record, WORD code, void* value, int drawFlag);
    int Set(VUndoJobRec* entry);

    void Clear();
    // Removes every entry that concerns a record being destroyed outside undo.
    void Clear(VUndoRec* record);

    int GetNum() const;
    int GetNowIdx() const;
    const CString& GetJobTitle(int i);
    VBuffer* GetJobBuff(int i);
    int GetUndoNum() const;
    int GetRedoNum() const;
    int IsUndo() const;
    int IsRedo() const;

    int GetUndoBeforeDrawData(VBuffer* out);
    int ExecuteUndo(VBuffer* redraw);
    int GetRedoBeforeDrawData(VBuffer* out);
    int ExecuteRedo(VBuffer* redraw);

protected:
    void _Clear(int i);
    void _Del(int i);
    void _Clear(int i, VUndoRec* record);

private:
    struct Job;
    struct State;
    std::unique_ptr<State> m_p;

    void CloseOpenJob();
    void DestroyAllJobs();
    void PostNotice();
    int Append(VUndoJobRec* entry);
    Job* JobAt(int i) const;
};
