#include "VCBuff.h"

#include "VCCdb.h"
#include "VFileIO.h"
#include "VGdbFactory.h"
#include "VRect.h"
#include "VShapeRecord.h"

#include <algorithm>
#include <memory>

void VCBuff::Grow()
{
    // Large selections grow in steps of 50 cells.
    if (m_recs.size() == m_recs.capacity()) m_recs.reserve(m_recs.capacity() + 50);
}

void VCBuff::Clear(int del)
{
    if (del) {
        // Deleting a record may drop others from this very list (a pack's members), so take them out first.
        std::vector<VGdbRec*> recs;
        recs.swap(m_recs);
        for (VGdbRec* r : recs) delete r;
    }
    m_recs.clear();
}

int VCBuff::GetNum() const { return static_cast<int>(m_recs.size()); }

VGdbRec* VCBuff::Get(int i) const { return i >= 0 && i < GetNum() ? m_recs[static_cast<size_t>(i)] : nullptr; }

int VCBuff::Add(VGdbRec* rec, int mode)
{
    if (mode == 1) {
        if (Srch(rec) >= 0) return 1;
    } else if (mode == 2) {
        const int i = Srch(rec);
        if (i >= 0) {
            Del(i, 0);
            return 1;
        }
    }
    Grow();
    m_recs.push_back(rec);
    return 1;
}

int VCBuff::Add(const VCBuff* list, int mode)
{
    if (!list) return 1;
    // A list added to itself adds each of its entries once.
    const std::vector<VGdbRec*> recs = list->m_recs;
    for (VGdbRec* r : recs) Add(r, mode);
    return 1;
}

int VCBuff::Ins(int i, VGdbRec* rec)
{
    if (i < 0 || i >= GetNum()) return Add(rec, 0);
    Grow();
    m_recs.insert(m_recs.begin() + i, rec);
    return 1;
}

int VCBuff::Put(int i, VGdbRec* rec)
{
    if (i < 0 || i >= GetNum()) return 0;
    m_recs[static_cast<size_t>(i)] = rec;
    return 1;
}

int VCBuff::Del(int i, int del)
{
    if (i < 0 || i >= GetNum()) return 0;
    VGdbRec* r = m_recs[static_cast<size_t>(i)];
    m_recs.erase(m_recs.begin() + i);
    if (del) delete r;
    return 1;
}

int VCBuff::Del(VGdbRec* rec, int del)
{
    const int i = Srch(rec);
    return i < 0 ? 0 : Del(i, del);
}

int VCBuff::Del(const VCBuff* list, int del)
{
    if (!list) return 1;
    const std::vector<VGdbRec*> recs = list->m_recs;
    for (VGdbRec* r : recs) Del(r, del);
    return 1;
}

int VCBuff::DelData(int i)
{
    if (i == -1) {
        const std::vector<VGdbRec*> recs = m_recs;
        for (VGdbRec* r : recs)
            if (r) r->DelData();
    } else if (i >= 0 && i < GetNum()) {
        if (VGdbRec* r = m_recs[static_cast<size_t>(i)]) r->DelData();
    }
    return 1;
}

int VCBuff::SetFlag(unsigned long bits, int mode)
{
    for (VGdbRec* r : m_recs)
        if (r) r->SetFlag(static_cast<DWORD>(bits), mode);
    return 1;
}

int VCBuff::GetRect(VRect* rect) const
{
    VGdbRect box;
    for (VGdbRec* r : m_recs)
        if (r) box.Add(r->GetRect());
    return rect ? box.Get(rect) : box.IsDataOk();
}

int VCBuff::Srch(const VGdbRec* rec) const
{
    auto it = std::find(m_recs.begin(), m_recs.end(), rec);
    return it == m_recs.end() ? -1 : static_cast<int>(it - m_recs.begin());
}

int VCBuff::GetCdb(const VCCdb* cdb, VCBuff* out) const
{
    int found = 0;
    for (VGdbRec* r : m_recs)
        if (r && r->GetCdb() == cdb) {
            if (out) out->Add(r, 1);
            found = 1;
        }
    return found;
}

int VCBuff::GetCdb(VCBuff* out) const
{
    int found = 0;
    for (VGdbRec* r : m_recs)
        if (r)
            if (VCCdb* cdb = r->GetCdb()) {
                if (out) out->Add(cdb, 1);
                found = 1;
            }
    return found;
}

int VCBuff::Write(CFile* f, VGdbRecFunc func) const
{
    // A matrix record would follow an id that the reader takes for an empty cell.
    for (VGdbRec* r : m_recs)
        if (r && r->GetID() == VGDBID_MAT) return 0;
    const std::int32_t n = GetNum();
    if (!VRecPut(f, kTag) || !VRecPut(f, n)) return 0;
    for (VGdbRec* r : m_recs) {
        const std::int32_t id = r ? r->GetID() : 0;
        if (!VRecPut(f, id)) return 0;
        if (!r) continue;
        const int res = r->Write(f, func);
        if (res != 1) return res;
    }
    return 1;
}

int VCBuff::Read(CFile* f, VGdbRecFunc func)
{
    std::int32_t tag = 0;
    if (!VRecGet(f, &tag) || tag != kTag) return 0;
    std::int32_t n = 0;
    if (!VRecGet(f, &n) || n < 0 || !VFileCanRead(f, static_cast<ULONGLONG>(n) * 4)) return 0;
    std::vector<std::unique_ptr<VGdbRec>> read;
    for (std::int32_t i = 0; i < n; ++i) {
        std::int32_t id = 0;
        if (!VRecGet(f, &id)) return 0;
        if (id == 0) continue; // an empty cell: nothing follows it
        // Only records that can be stored have ids here; anything else is damage.
        if (id == VGDBID_MAT || id < 0 || id > VGDBID_MEMO) return 0;
        std::unique_ptr<VGdbRec> rec(VGdbNewRecord(id));
        if (!rec) return 0;
        const int res = rec->Read(f, func);
        if (res != 1) return res;
        read.push_back(std::move(rec));
    }
    for (auto& r : read) Add(r.release(), 0);
    return 1;
}

VCGRPTYPE GetVCGrpType(const VGdbRec* rec)
{
    if (!rec) return VCGRPTYPE_OTHER;
    switch (rec->GetID()) {
    case VGDBID_ELM:
    case VGDBID_OLE:
    case VGDBID_IMAGE:
    case VGDBID_MEMO: return VCGRPTYPE_ELM;
    case VGDBID_PARTS:
    case VGDBID_PARTSELM: return VCGRPTYPE_PARTS;
    case VGDBID_CDB:
    case VGDBID_GRP:
    case VGDBID_BLK: return VCGRPTYPE_TBL;
    case VGDBID_PACK: return VCGRPTYPE_PACK;
    default: return VCGRPTYPE_OTHER;
    }
}

int IsVCElmGrp(const VGdbRec* rec) { return GetVCGrpType(rec) == VCGRPTYPE_ELM ? 1 : 0; }

int IsVCPartsGrp(const VGdbRec* rec) { return GetVCGrpType(rec) == VCGRPTYPE_PARTS ? 1 : 0; }

int IsVCTblGrp(const VGdbRec* rec) { return rec && VGdbIsTblID(rec->GetID()) ? 1 : 0; }
