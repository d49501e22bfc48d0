/*
 * Carries out the single steps of undo. A record keeps its deleted state in the lowest bit of one
 * word; the entries flip that bit or swap a field value, then call the record's own hook. Deletion
 * and change take effect while the entry is being built, so Undo comes first, and Undo and Redo
 * must alternate. A dying entry passes a deleted record or a saved value to its VUndo, which must
 * still be alive then.
 */
#include "VUndo.h"

VUndoRec::VUndoRec() = default;

VUndoRec::VUndoRec(const VUndoRec& other) : m_bits(other.m_bits & kNoRec) {}

VUndoRec& VUndoRec::operator=(const VUndoRec& other)
{
    m_bits = (m_bits & ~kNoRec) | (other.m_bits & kNoRec);
    return *this;
}

VUndoRec::~VUndoRec() = default;

int VUndoRec::IsOKRec() const { return (m_bits & kNoRec) ? 0 : 1; }

void VUndoRec::SetNoRec(int on) { m_bits = on ? m_bits | kNoRec : m_bits & ~kNoRec; }

void VUndoRec::Undo() {}

void VUndoRec::Redo() {}

void* VUndoRec::ChgUndoPtr(WORD, void*) { return nullptr; }

struct VUndoJobRec::State {
    VUndo* owner = nullptr;
    VUndoRec* record = nullptr;
    // Decides which side is holding the record when the entry dies: an undone addition or a
    // deletion still in force.
    bool undone = false;
    BYTE drawKind = 0;
};

VUndoJobRec::VUndoJobRec(VUndo* owner, VUndoRec* record, int drawKind) : m_p(std::make_unique<State>())
{
    m_p->owner = owner;
    m_p->record = record;
    m_p->drawKind = static_cast<BYTE>(drawKind);
}

VUndoJobRec::~VUndoJobRec() = default;

void VUndoJobRec::Undo() { m_p->undone = true; }

void VUndoJobRec::Redo() { m_p->undone = false; }

unsigned int VUndoJobRec::GetID() const { return 0; }

VUndoRec* VUndoJobRec::GetRec() const { return m_p->record; }

VUndo* VUndoJobRec::GetUndo() const { return m_p->owner; }

int VUndoJobRec::IsDrawBuffFlag() const { return m_p->drawKind; }

int VUndoJobRec::IsUndone() const { return m_p->undone ? 1 : 0; }

VUndoRec** VUndoJobRec::RecSlot() { return &m_p->record; }

namespace {
// A record that counts as deleted goes back to the history's owner when the entry that could
// revive it dies.
void HandOver(VUndo* owner, VUndoRec** slot)
{
    // The record is asked for its state here, so it must still exist when its entry dies, unless
    // the slot is null.
    if (!*slot || (*slot)->IsOKRec()) return;
    if (!owner) return;
    owner->DelUndoRec(slot);
    *slot = nullptr;
}
} // namespace

VUndoJobRecAdd::VUndoJobRecAdd(VUndo* owner, VUndoRec* record) : VUndoJobRec(owner, record, 2) {}

VUndoJobRecAdd::~VUndoJobRecAdd()
{
    if (IsUndone()) HandOver(GetUndo(), RecSlot());
}

void VUndoJobRecAdd::Undo()
{
    // The flag changes before the hook runs, so the hook sees the record in its new state.
    VUndoJobRec::Undo();
    if (VUndoRec* r = GetRec()) {
        r->SetNoRec(1);
        r->Undo();
    }
}

void VUndoJobRecAdd::Redo()
{
    VUndoJobRec::Redo();
    if (VUndoRec* r = GetRec()) {
        r->SetNoRec(0);
        r->Redo();
    }
}

unsigned int VUndoJobRecAdd::GetID() const { return 1; }

VUndoJobRecDel::VUndoJobRecDel(VUndo* owner, VUndoRec* record) : VUndoJobRec(owner, record, 3)
{
    if (record) record->SetNoRec(1);
}

VUndoJobRecDel::~VUndoJobRecDel()
{
    // The reverse of an addition: an undone deletion has put the record back into use, so it is
    // not handed over.
    if (!IsUndone()) HandOver(GetUndo(), RecSlot());
}

void VUndoJobRecDel::Undo()
{
    VUndoJobRec::Undo();
    if (VUndoRec* r = GetRec()) {
        r->SetNoRec(0);
        r->Undo();
    }
}

void VUndoJobRecDel::Redo()
{
    VUndoJobRec::Redo();
    if (VUndoRec* r = GetRec()) {
        r->SetNoRec(1);
        r->Redo();
    }
}

unsigned int VUndoJobRecDel::GetID() const { return 2; }

// A change entry alters the drawing or not; any non-zero flag counts as altering it.
VUndoJobRecChg::VUndoJobRecChg(VUndo* owner, VUndoRec* record, WORD code, void* value, int drawFlag)
    : VUndoJobRec(owner, record, drawFlag ? 1 : 0), m_code(code), m_value(value)
{
    // The entry holds the value that the record does not. If a field goes from 5 to 8, the entry
    // keeps 5; Undo puts 5 back and keeps 8.
    if (record) m_value = record->ChgUndoPtr(code, value);
}

VUndoJobRecChg::~VUndoJobRecChg()
{
    // This must happen here and not in the base destructor, since GetUndo reads state that the
    // base frees afterwards.
    if (m_value && GetUndo()) {
        GetUndo()->DelUndoPtr(m_code, &m_value);
        m_value = nullptr;
    }
}

void VUndoJobRecChg::Undo()
{
    VUndoJobRec::Undo();
    if (VUndoRec* r = GetRec()) {
        m_value = r->ChgUndoPtr(m_code, m_value);
        r->Undo();
    }
}

void VUndoJobRecChg::Redo()
{
    VUndoJobRec::Redo();
    if (VUndoRec* r = GetRec()) {
        m_value = r->ChgUndoPtr(m_code, m_value);
        r->Redo();
    }
}

unsigned int VUndoJobRecChg::GetID() const { return 3; }
