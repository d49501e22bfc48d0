#include "VGdbUndo.h"

#include "VCCdb.h"
#include "VCMat.h"
#include "VCPack.h"
#include "VGdbRec.h"
#include "VGdbTbl.h"

VGdbUndo::VGdbUndo(QObject* notify, UINT_PTR commandId, int maxJobs) : VUndo(notify, commandId, maxJobs) {}

VGdbUndo::~VGdbUndo()
{
    // Dropping the jobs here lets the overrides below still free what the entries hold.
    Clear();
    // Pages that outlive their history must not reach it any more.
    const std::vector<VCCdb*> roots = m_roots;
    m_roots.clear();
    for (VCCdb* r : roots) r->SetUndo(nullptr, 1);
}

void VGdbUndo::_Remember(VCCdb* cdb)
{
    for (VCCdb* r : m_roots)
        if (r == cdb) return;
    m_roots.push_back(cdb);
}

void VGdbUndo::_Forget(VCCdb* cdb)
{
    for (auto it = m_roots.begin(); it != m_roots.end(); ++it)
        if (*it == cdb) {
            m_roots.erase(it);
            return;
        }
}

void VGdbUndo::DelUndoRec(VUndoRec** record)
{
    if (!record || !*record) return;
    auto* rec = dynamic_cast<VGdbRec*>(*record);
    *record = nullptr;
    if (!rec) return;
    rec->ClearPack();
    if (VGdbTbl* p = rec->GetParent()) p->DelRec(rec);
    // The whole subtree lets go of the history, so that freeing it never reaches back into the
    // job list that is being dropped.
    rec->SetUndo(nullptr, 1);
    rec->DelData();
}

void VGdbUndo::DelUndoPtr(WORD code, void** value) { VGdbDelUndoValue(code, value); }

// ---------------------------------------------------------------- parking

VCGrp* VGdbGetParking(VGdbTbl* root, int make)
{
    if (!root) return nullptr;
    for (VGdbRec* c = root->TopData(); c; c = root->NextData(c))
        if (c->GetID() == VGDBID_GRP && !c->VUndoRec::IsOKRec() && c->TypeNo() == VGDB_PARKING_TYPE)
            return static_cast<VCGrp*>(c);
    if (!make) return nullptr;
    auto* g = VCGrpClone();
    // Not linked yet, so the number is set directly.
    g->SetTypeNo(VGDB_PARKING_TYPE);
    g->SetNoRec(1);
    root->AddRec(g);
    return g;
}

VUndoJobDelRec::VUndoJobDelRec(VUndo* owner, VGdbRec* record) : VUndoJobRec(owner, record, 1)
{
    if (!record) return;
    VCCdb* cdb = record->GetCdb();
    if (!cdb) return;
    m_parking = VGdbGetParking(cdb, 1);
    Park();
}

void VUndoJobDelRec::Park()
{
    auto* rec = static_cast<VGdbRec*>(GetRec());
    if (!rec || !m_parking) return;
    m_list = rec->GetParent();
    m_before = nullptr;
    if (m_list) {
        m_before = static_cast<VGdbRec*>(m_list->BeforeRec(rec));
        // Moved within the tree: the record keeps reaching its history through the root.
        m_list->VListTbl::DelRec(rec);
    }
    m_parking->AddRec(rec);
    if (m_list) m_list->InitRect(1);
}

void VUndoJobDelRec::Undo()
{
    VUndoJobRec::Undo();
    auto* rec = static_cast<VGdbRec*>(GetRec());
    if (!rec || !m_parking || !m_list) return;
    m_parking->VListTbl::DelRec(rec);
    m_list->_InsAfter(m_before, rec);
    rec->InitRect(1);
    m_list = nullptr;
    m_before = nullptr;
}

void VUndoJobDelRec::Redo()
{
    VUndoJobRec::Redo();
    Park();
}

VUndoJobChgRec::VUndoJobChgRec(VUndo* owner, VGdbRec* record, VGdbTbl* target, VGdbRec* before)
    : VUndoJobRec(owner, record, 1)
{
    if (!record) return;
    m_list = record->GetParent();
    VGdbTbl* list = m_list;
    m_next = list ? static_cast<VGdbRec*>(list->NextRec(record)) : nullptr;
    if (list) list->VListTbl::DelRec(record);
    if (target) {
        target->_InsBefore(before, record);
        target->InitRect(1);
    }
    if (m_next)
        m_next->InitRect(1);
    else if (list)
        list->InitRect(1);
}

void VUndoJobChgRec::Swap()
{
    auto* rec = static_cast<VGdbRec*>(GetRec());
    if (!rec) return;
    VGdbTbl* backTo = m_list;
    VGdbRec* backBefore = m_next;
    m_list = rec->GetParent();
    m_next = m_list ? static_cast<VGdbRec*>(m_list->NextRec(rec)) : nullptr;
    if (m_list) m_list->VListTbl::DelRec(rec);
    if (backTo) {
        backTo->_InsBefore(backBefore, rec);
        backTo->InitRect(1);
    }
    if (m_next)
        m_next->InitRect(1);
    else if (m_list)
        m_list->InitRect(1);
}
