#pragma once
// A pack: a named set of records of one root. A record belongs to a pack by carrying the pack's
// slot number among its pack ids; the pack's member list mirrors those ids.

#include "VCBuff.h"
#include "VGdbRec.h"

class VCPack : public VGdbRec {
public:
    static constexpr std::int32_t kTag = 26001;

    VCPack();
    ~VCPack() override;

    using VGdbRec::DelData;

    virtual int IsAddDataID(int id) const;
    virtual int AddData(VCBuff* list);
    virtual int AddData(VGdbRec* rec);
    virtual int DelData(VGdbRec* rec);
    // Removes every member, from the last to the first.
    virtual int CleraData();
    virtual int GetDataNum() const;
    virtual VGdbRec* GetData(int i) const;
    virtual int GetDataIdx(const VGdbRec* rec) const;

    VGdbRec* Clone() const override;
    VCCdb* GetCdb() const override;
    VCGrp* GetGrp() const override { return nullptr; }
    VCMat* GetMat() const override { return nullptr; }
    // Computed on every call from the members that are alive.
    VGdbRect GetRect() const override;
    void InitRect(int up) override;
    int Read(CFile* f, VGdbRecFunc func) override;
    int Write(CFile* f, VGdbRecFunc func) const override;
    VGDBID GetID() const override { return VGDBID_PACK; }

    void SetCdb(VCCdb* cdb);
    int GetPackId() const { return m_packId; }
    void _SetPackId(int id) { m_packId = id; }
    void _SetData(VGdbRec* rec);
    void _AddPackRec(VGdbRec* rec);
    void _DelPackRec(VGdbRec* rec);

private:
    friend class VCCdb;
    VCBuff m_members;
    VCCdb* m_cdb = nullptr;
    int m_packId = -1;
};

VCPack* VCPackClone();
