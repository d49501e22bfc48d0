/*
 * Keeps one matrix record with its unit. The setters hand new values to the base class as coded
 * changes, and ChgUndoPtr puts them into the fields. Each change it applies has the rectangles of
 * the record's drawing initialised again, because other records are placed through the matrix.
 */
#include "VCMat.h"

#include "VCCdb.h"
#include "VFileIO.h"

VCMat::VCMat() = default;

VCMat::~VCMat() { SetCdb(nullptr); }

VCMat* VCMatClone() { return new VCMat; }

VGdbRec* VCMat::Clone() const
{
    auto* r = new VCMat;
    InitDefCopy(r);
    return r;
}

void VCMat::InitDefCopy(VGdbRec* target) const
{
    VGdbRec::InitDefCopy(target);
    // m_cdb is not copied: a clone belongs to no drawing until SetCdb is called.
    if (auto* m = dynamic_cast<VCMat*>(target)) {
        m->m_mat = m_mat;
        m->m_unit = m_unit;
    }
}

// Leaves the old drawing's m_standing before joining the new one; the destructor passes null so
// that the set keeps no pointer to a deleted record.
void VCMat::SetCdb(VCCdb* cdb)
{
    if (m_cdb == cdb) return;
    if (m_cdb) m_cdb->m_standing.erase(this);
    m_cdb = cdb;
    if (m_cdb) m_cdb->m_standing.insert(this);
}

int VCMat::SetVGMat(const VGMatrix& m) { return _Chg(VGDBCHG_MATRIX, new VGMatrix(m), 1); }

int VCMat::SetVGMat(const VGMatrix& m, VCMAT_UNIT unit)
{
    auto* v = new VGdbMatUnitChg;
    v->mat = m;
    v->unit = unit;
    return _Chg(VGDBCHG_MATRIXUNIT, v, 1);
}

int VCMat::SetUnit(VCMAT_UNIT unit) { return _ChgNew<std::int32_t>(VGDBCHG_MATUNIT, 1, unit); }

void VCMat::Invalidate()
{
    if (!m_cdb) return;
    m_cdb->InitRect(1);
    VGdbInitRectDeep(m_cdb);
}

void* VCMat::ChgUndoPtr(WORD code, void* value)
{
    value = VGdbRec::ChgUndoPtr(code, value);
    if (!value) return value;
    // Swapping leaves the former value in the caller's buffer, so the same call with it undoes the
    // change.
    switch (code) {
    case VGDBCHG_MATRIX: std::swap(m_mat, *static_cast<VGMatrix*>(value)); break;
    case VGDBCHG_MATUNIT: std::swap(m_unit, *static_cast<std::int32_t*>(value)); break;
    case VGDBCHG_MATRIXUNIT: {
        auto* v = static_cast<VGdbMatUnitChg*>(value);
        std::swap(m_mat, v->mat);
        std::swap(m_unit, v->unit);
        break;
    }
    default: return value;
    }
    Invalidate();
    return value;
}

int VCMat::Read(CFile* f, VGdbRecFunc)
{
    if (!ReadBase(f)) return 0;
    std::int32_t tag = 0;
    if (!VFileRead(f, &tag, sizeof tag) || tag != kTag) return 0;
    if (!m_mat.Read(f)) return 0;
    return VFileRead(f, &m_unit, sizeof m_unit);
}

int VCMat::Write(CFile* f, VGdbRecFunc) const
{
    if (!WriteBase(f) || !VFileWrite(f, &kTag, sizeof kTag)) return 0;
    if (!m_mat.Write(f)) return 0;
    return VFileWrite(f, &m_unit, sizeof m_unit);
}
