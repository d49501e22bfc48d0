#pragma once
// The drawing's undo history: the job history specialised for the record tree. It knows how a
// record that it lets go for good leaves the tree and how each change value is freed, and adds
// the entries that park a deleted record and that move a record to another table.

#include "VUndo.h"

#include <vector>

class QObject;
class VCCdb;
class VCGrp;
class VGdbRec;
class VGdbTbl;

// The type number of the hidden group under the root that holds records deleted under undo.
constexpr int VGDB_PARKING_TYPE = -999;

class VGdbUndo : public VUndo {
public:
    explicit VGdbUndo(QObject* notify = nullptr, UINT_PTR commandId = 0, int maxJobs = 20);
    ~VGdbUndo() override;

    void DelUndoRec(VUndoRec** record) override;
    void DelUndoPtr(WORD code, void** value) override;

    // The roots that use this history; they are detached from it when it goes first.
    void _Remember(VCCdb* cdb);
    void _Forget(VCCdb* cdb);

private:
    std::vector<VCCdb*> m_roots;
};

// Parks a record deleted under a job in the root's hidden group; undo puts it back.
class VUndoJobDelRec : public VUndoJobRec {
public:
    VUndoJobDelRec(VUndo* owner, VGdbRec* record);
    ~VUndoJobDelRec() override = default;
    void Undo() override;
    void Redo() override;
    unsigned int GetID() const override { return 100; }

    VCGrp* GetParking() const { return m_parking; }

private:
    void Park();
    VCGrp* m_parking = nullptr;
    VGdbTbl* m_list = nullptr;
    VGdbRec* m_before = nullptr;
};

// Moves a record to another table; undo and redo swap it back and forth.
class VUndoJobChgRec : public VUndoJobRec {
public:
    VUndoJobChgRec(VUndo* owner, VGdbRec* record, VGdbTbl* target, VGdbRec* before);
    ~VUndoJobChgRec() override = default;
    void Undo() override { Swap(); }
    void Redo() override { Swap(); }
    unsigned int GetID() const override { return 101; }

private:
    void Swap();
    VGdbTbl* m_list = nullptr;
    VGdbRec* m_next = nullptr;
};

// The parking group of root's tree, created on first use when make is set.
VCGrp* VGdbGetParking(VGdbTbl* root, int make);
