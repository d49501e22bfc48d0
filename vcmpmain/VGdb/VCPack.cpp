/*
 * Groups records by sending each one a pack-id change with this pack's slot number, not by editing
 * the member list in AddData or DelData. The underscore methods edit that list, and the count,
 * lookup and box calls read it. The stored form is the base record followed by a tag.
 */
#include "VCPack.h"

#include "VCCdb.h"
#include "VFileIO.h"

VCPack::VCPack() = default;

VCPack::~VCPack()
{
    ClearPack();
    SetCdb(nullptr);
}

VCPack* VCPackClone() { return new VCPack; }

VGdbRec* VCPack::Clone() const
{
    auto* r = new VCPack;
    InitDefCopy(r);
    return r;
}

void VCPack::SetCdb(VCCdb* cdb)
{
    if (m_cdb == cdb) return;
    // The old set is left before m_cdb changes, so the pack is not registered in two at once. The
    // destructor passes null so that no set keeps a freed pointer.
    if (m_cdb) m_cdb->m_standing.erase(this);
    m_cdb = cdb;
    if (m_cdb) m_cdb->m_standing.insert(this);
}

VCCdb* VCPack::GetCdb() const { return m_cdb; }

int VCPack::IsAddDataID(int id) const { return id >= VGDBID_GRP && id <= VGDBID_MEMO ? 1 : 0; }

int VCPack::AddData(VGdbRec* rec)
{
    if (!rec || !IsAddDataID(rec->GetID())) return 0;
    return rec->_ChgNew<VGdbPackIdChg>(VGDBCHG_PACKID, 0, m_packId, BYTE(1));
}

int VCPack::AddData(VCBuff* list)
{
    int ok = 1;
    // A refused record makes the result 0 but does not stop the loop. A null list gives 1.
    for (int i = 0; list && i < list->GetNum(); ++i)
        if (!AddData(list->Get(i))) ok = 0;
    return ok;
}

int VCPack::DelData(VGdbRec* rec)
{
    if (!rec) return 1;
    rec->_ChgNew<VGdbPackIdChg>(VGDBCHG_PACKID, 0, m_packId, BYTE(0));
    return 1;
}

int VCPack::CleraData()
{
    // Goes backwards so that a member leaving the list shifts only slots already visited.
    for (int i = m_members.GetNum() - 1; i >= 0; --i) DelData(m_members.Get(i));
    return 1;
}

int VCPack::GetDataNum() const { return m_members.GetNum(); }

VGdbRec* VCPack::GetData(int i) const { return m_members.Get(i); }

int VCPack::GetDataIdx(const VGdbRec* rec) const { return m_members.Srch(rec); }

void VCPack::_SetData(VGdbRec* rec) { m_members.Add(rec, 0); }

void VCPack::_AddPackRec(VGdbRec* rec) { m_members.Add(rec, 1); }

void VCPack::_DelPackRec(VGdbRec* rec) { m_members.Del(rec, 0); }

VGdbRect VCPack::GetRect() const
{
    // Taken afresh each time: the members lie anywhere in the tree, and no reset of theirs
    // reaches the pack.
    VGdbRect box;
    if (IsOKRec()) {
        for (int i = 0; i < m_members.GetNum(); ++i) {
            const VGdbRec* r = m_members.Get(i);
            if (r && r->IsOKRec()) box.Add(r->GetRect());
        }
    }
    CacheBox(box);
    return box;
}

void VCPack::InitRect(int) { ForgetBox(); }

int VCPack::Read(CFile* f, VGdbRecFunc)
{
    if (!ReadBase(f)) return 0;
    std::int32_t tag = 0;
    return VFileRead(f, &tag, sizeof tag) && tag == kTag ? 1 : 0;
}

int VCPack::Write(CFile* f, VGdbRecFunc) const
{
    if (!WriteBase(f)) return 0;
    return VFileWrite(f, &kTag, sizeof kTag);
}
