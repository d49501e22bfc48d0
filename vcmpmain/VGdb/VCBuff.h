#pragma once
// A list of record pointers (null allowed) that does not own its records: selections, results,
// the members of a pack and the lists the root feeds with added records. It has a stored form of
// its own (tag 36001) that creates records by their id.

#include "VGdbRec.h"

#include <vector>

class VCCdb;
class VRect;

class VCBuff {
public:
    static constexpr std::int32_t kTag = 36001;

    VCBuff() = default;
    VCBuff(const VCBuff&) = delete;
    VCBuff& operator=(const VCBuff&) = delete;
    virtual ~VCBuff() = default;

    // del 0 forgets the records; otherwise every listed record is deleted first.
    virtual void Clear(int del = 0);
    virtual int GetNum() const;
    virtual VGdbRec* Get(int i) const;
    // mode 1 skips a listed record, mode 2 toggles it, any other mode appends.
    virtual int Add(const VCBuff* list, int mode = 0);
    virtual int Add(VGdbRec* rec, int mode = 0);
    virtual int Ins(int i, VGdbRec* rec);
    virtual int Put(int i, VGdbRec* rec);
    virtual int Del(const VCBuff* list, int del = 0);
    virtual int Del(VGdbRec* rec, int del = 0);
    virtual int Del(int i, int del = 0);
    // Deletes the listed records from the database (index -1: all of them); the list keeps them.
    virtual int DelData(int i = -1);
    virtual int SetFlag(unsigned long bits, int mode);
    virtual int GetRect(VRect* rect) const;
    virtual int Srch(const VGdbRec* rec) const;
    virtual int GetCdb(const VCCdb* cdb, VCBuff* out) const;
    virtual int GetCdb(VCBuff* out) const;
    // Reading is all or nothing: on failure the records read by the call are deleted again.
    virtual int Read(CFile* f, VGdbRecFunc func);
    // A list that holds a matrix record is refused before anything is written.
    virtual int Write(CFile* f, VGdbRecFunc func) const;

    int GetCapacity() const { return static_cast<int>(m_recs.capacity()); }

private:
    void Grow();
    std::vector<VGdbRec*> m_recs;
};

enum VCGRPTYPE : int {
    VCGRPTYPE_OTHER = 0,
    VCGRPTYPE_ELM = 1,
    VCGRPTYPE_PARTS = 2,
    VCGRPTYPE_TBL = 3,
    VCGRPTYPE_PACK = 4,
};

VCGRPTYPE GetVCGrpType(const VGdbRec* rec);
int IsVCElmGrp(const VGdbRec* rec);
// IsVCElmGrp from the record's id, for a walk that has asked it already.
inline bool IsVCElmID(VGDBID id)
{
    return id == VGDBID_ELM || id == VGDBID_OLE || id == VGDBID_IMAGE || id == VGDBID_MEMO;
}
int IsVCPartsGrp(const VGdbRec* rec);
int IsVCTblGrp(const VGdbRec* rec);
