#pragma once
// A matrix record: the user-to-paper transform that records select by their matrix number, with
// a unit whose values the calling subsystems define. Its own matrix number is its slot number.

#include "VGMatrix.h"
#include "VGdbRec.h"

using VCMAT_UNIT = std::int32_t;

// The value of change code 11.
struct VGdbMatUnitChg {
    VGMatrix mat;
    std::int32_t unit = 0;
};

class VCMat : public VGdbRec {
public:
    static constexpr std::int32_t kTag = 25001;

    VCMat();
    ~VCMat() override;

    int SetVGMat(const VGMatrix& m);
    int SetVGMat(const VGMatrix& m, VCMAT_UNIT unit);
    int SetUnit(VCMAT_UNIT unit);
    const VGMatrix& GetVGMat() const { return m_mat; }
    const VCMAT_UNIT* GetUnit() const { return &m_unit; }

    VGdbRec* Clone() const override;
    VCCdb* GetCdb() const override { return m_cdb; }
    VCGrp* GetGrp() const override { return nullptr; }
    VCMat* GetMat() const override { return const_cast<VCMat*>(this); }
    int Read(CFile* f, VGdbRecFunc func) override;
    int Write(CFile* f, VGdbRecFunc func) const override;
    VGDBID GetID() const override { return VGDBID_MAT; }
    void InitDefCopy(VGdbRec* target) const override;
    void* ChgUndoPtr(WORD code, void* value) override;

    void SetCdb(VCCdb* cdb);

private:
    friend class VCCdb;
    void Invalidate();

    VGMatrix m_mat;
    VCMAT_UNIT m_unit = 0;
    VCCdb* m_cdb = nullptr;
};

VCMat* VCMatClone();
