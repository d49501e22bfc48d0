#pragma once
// A record with children: the root, groups, blocks, parts and part elements. Children are kept in
// insertion order, which is also the stored order; children deleted under an open undo job stay
// in the list until undo or the history's discard, and the counted accessors skip them.

#include "VGdbRec.h"

#include <memory>

class VCBuff;

// What a search index keeps about one table's children, held by the table and freed with it, and
// told of every change that can make it stale: a child linked in between prev and next (either
// null at an end), a child unlinked, and a child whose box was reset.
class VGdbTblWatch : public VListTblWatch {
public:
    ~VGdbTblWatch() override = default;
    virtual void Linked(const VGdbRec* child, const VGdbRec* prev, const VGdbRec* next) = 0;
    virtual void Unlinked(const VGdbRec* child) = 0;
    virtual void ChildMoved(const VGdbRec* child) = 0;

    // Only a table's own records reach here, and every one of them is a record of the tree.
    void OnLinked(const VListRec* rec, const VListRec* prev, const VListRec* next, bool linked) final
    {
        const auto* child = static_cast<const VGdbRec*>(rec);
        if (!linked)
            Unlinked(child);
        else
            Linked(child, static_cast<const VGdbRec*>(prev), static_cast<const VGdbRec*>(next));
    }
};

class VGdbTbl : public VGdbRec, public VListTbl {
public:
    VGdbTbl();
    ~VGdbTbl() override;

    using VGdbRec::_DelData;
    using VGdbRec::DelData;

    virtual int IsAddDataID(int id) const;
    virtual int AddData(VCBuff* list);
    virtual int AddData(VGdbRec* rec);
    virtual int DelData(VGdbRec* rec);
    // Counted access walks the list; a visit of every child uses TopData and NextData.
    virtual int GetDataNum() const;
    virtual VGdbRec* GetData(int i) const;
    virtual int GetDataIdx(const VGdbRec* rec) const;
    virtual VGdbRec* TopData() const;
    virtual VGdbRec* NextData(const VGdbRec* rec) const;
    virtual int _DelData(VGdbRec* rec);

    VGdbRect GetRect() const override;
    int Read(CFile* f, VGdbRecFunc func) override;
    int Write(CFile* f, VGdbRecFunc func) const override;
    void* ChgUndoPtr(WORD code, void* value) override;

    // Links rec right before `before` (appends when before is null or not a child).
    void _InsBefore(VGdbRec* before, VGdbRec* rec);
    // Links rec right after `after`; a null `after` makes it the first child.
    void _InsAfter(VGdbRec* after, VGdbRec* rec);
    int _IsChild(const VGdbRec* rec) const;

    using VListTbl::DelRec;
    // Unlinks a child outside the change protocol; the code that did so owns it from here on.
    int DelRec(VGdbRec* rec);

    // The index's watch over the children (null: none); set by the index, which may replace it.
    // Only _SetWatch fills the list's watch, so it is always a table's.
    VGdbTblWatch* _GetWatch() const { return static_cast<VGdbTblWatch*>(Watch()); }
    void _SetWatch(std::unique_ptr<VGdbTblWatch> watch) const
    {
        // Cleared on every table of a tree whose boxes all go, nearly none of which has one.
        if (watch || Watched()) SetWatch(std::move(watch));
    }
    // A child's box was reset: the watch hears of it unless the change could not move the child.
    void _ChildBoxReset(const VGdbRec* child) const
    {
        if (VGdbTblWatch* w = _GetWatch()) w->ChildMoved(child);
    }

protected:
    // The table block alone, after the class's base block.
    int ReadTable(CFile* f, VGdbRecFunc func);
    // One child read from the file and added.
    int ReadChild(CFile* f, VGdbRecFunc func);
    int WriteTable(CFile* f, VGdbRecFunc func) const;
    // The child's Read and Write through the class tag that follows the table block.
    int ReadTagged(CFile* f, VGdbRecFunc func, std::int32_t tag);
    int WriteTagged(CFile* f, VGdbRecFunc func, std::int32_t tag) const;
};

// A group: the only records the root holds.
class VCGrp : public VGdbTbl {
public:
    static constexpr std::int32_t kTag = 28001;
    int IsAddDataID(int id) const override;
    VGdbRec* Clone() const override;
    VGDBID GetID() const override { return VGDBID_GRP; }
    int Read(CFile* f, VGdbRecFunc func) override { return ReadTagged(f, func, kTag); }
    int Write(CFile* f, VGdbRecFunc func) const override { return WriteTagged(f, func, kTag); }
};

class VCBlk : public VGdbTbl {
public:
    static constexpr std::int32_t kTag = 29001;
    int IsAddDataID(int id) const override;
    VGdbRec* Clone() const override;
    VGDBID GetID() const override { return VGDBID_BLK; }
    int Read(CFile* f, VGdbRecFunc func) override { return ReadTagged(f, func, kTag); }
    int Write(CFile* f, VGdbRecFunc func) const override { return WriteTagged(f, func, kTag); }
};

class VCParts : public VGdbTbl {
public:
    static constexpr std::int32_t kTag = 30001;
    int IsAddDataID(int id) const override;
    VGdbRec* Clone() const override;
    VGDBID GetID() const override { return VGDBID_PARTS; }
    int Read(CFile* f, VGdbRecFunc func) override { return ReadTagged(f, func, kTag); }
    int Write(CFile* f, VGdbRecFunc func) const override { return WriteTagged(f, func, kTag); }
};

class VCPartsElm : public VCParts {
public:
    static constexpr std::int32_t kTag = 31001;
    int IsAddDataID(int id) const override;
    VGdbRec* Clone() const override;
    VGDBID GetID() const override { return VGDBID_PARTSELM; }
    int Read(CFile* f, VGdbRecFunc func) override { return ReadTagged(f, func, kTag); }
    int Write(CFile* f, VGdbRecFunc func) const override { return WriteTagged(f, func, kTag); }
};

VCGrp* VCGrpClone();
VCBlk* VCBlkClone();
VCParts* VCPartsClone();
VCPartsElm* VCPartsElmClone();

// 1 for the ids of records that have children (1 and 4 to 7).
inline int VGdbIsTblID(int id) { return id == VGDBID_CDB || (id >= VGDBID_GRP && id <= VGDBID_PARTSELM) ? 1 : 0; }
