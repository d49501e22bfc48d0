#include "VCCdb.h"

#include "VCBuff.h"
#include "VCMat.h"
#include "VCPack.h"
#include "VFileIO.h"
#include "VGdbUndo.h"
#include "VGdbUpdateWnd.h"
#include "VMemFile.h"
#include "VShapeRecord.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace {
// Every record of the tree below table, deleted children included.
template <typename Fn> void Walk(VGdbRec* rec, Fn&& fn)
{
    fn(rec);
    if (!VGdbIsTblID(rec->GetID())) return;
    const auto* t = static_cast<const VGdbTbl*>(rec);
    for (VGdbRec* c = t->TopData(); c; c = t->NextData(c)) Walk(c, fn);
}
} // namespace

VCCdb::VCCdb() = default;

VCCdb::~VCCdb()
{
    if (auto* g = dynamic_cast<VGdbUndo*>(GetUndo())) g->_Forget(this);
    ClearUpdateMsgWnd();
    if (m_packs)
        for (int i = 0; i < m_packs->GetNum(); ++i)
            if (VCPack* p = m_packs->Get(i)) {
                p->DelData();
                m_packs->Take(i);
            }
    if (m_mats)
        for (int i = 0; i < m_mats->GetNum(); ++i)
            if (VCMat* m = m_mats->Get(i)) {
                m->DelData();
                m_mats->Take(i);
            }
    m_packs.reset();
    m_mats.reset();
    // Records kept by undo jobs outlive the root; they must not reach it any more.
    const auto standing = m_standing;
    for (VGdbRec* r : standing) {
        if (r->GetID() == VGDBID_PACK)
            static_cast<VCPack*>(r)->m_cdb = nullptr;
        else
            static_cast<VCMat*>(r)->m_cdb = nullptr;
    }
    m_standing.clear();
}

VCCdb* VCCdbClone() { return new VCCdb; }

VGdbRec* VCCdb::Clone() const
{
    auto* r = new VCCdb;
    InitDefCopy(r);
    return r;
}

void VCCdb::SetUndo(VUndo* undo, int deep)
{
    auto* old = dynamic_cast<VGdbUndo*>(GetUndo());
    if (old && old != undo) old->_Forget(this);
    VGdbTbl::SetUndo(undo, deep);
    if (auto* g = dynamic_cast<VGdbUndo*>(undo)) g->_Remember(this);
    if (!deep) return;
    for (int i = 0; i < GetVCPackNum(); ++i)
        if (VCPack* p = GetVCPack(i)) p->SetUndo(undo, 0);
    for (int i = 0; m_mats && i < m_mats->GetNum(); ++i)
        if (VCMat* m = m_mats->Get(i)) m->SetUndo(undo, 0);
}

int VCCdb::IsAddDataID(int id) const { return id == VGDBID_GRP ? 1 : 0; }

// ---------------------------------------------------------------- notices

void VCCdb::AddUpdateFlag(int* flag)
{
    if (!flag || std::find(m_flags.begin(), m_flags.end(), flag) != m_flags.end()) return;
    m_flags.push_back(flag);
}

void VCCdb::DelUpdateFlag(int* flag)
{
    m_flags.erase(std::remove(m_flags.begin(), m_flags.end(), flag), m_flags.end());
}

void VCCdb::ClearUpdateFlag() { m_flags.clear(); }

void VCCdb::InitUpdateFlag()
{
    for (int* f : m_flags) *f = 0;
}

void VCCdb::AddUpdateMsgWnd(VGdbUpdateWnd* wnd, UINT msgId, int send)
{
    if (!wnd) return;
    for (const WndEntry& e : m_wnds)
        if (e.wnd == wnd && e.msgId == msgId) return;
    m_wnds.push_back(WndEntry{wnd, msgId, send});
    auto& roots = wnd->m_roots;
    if (std::find(roots.begin(), roots.end(), this) == roots.end()) roots.push_back(this);
}

void VCCdb::DelUpdateMsgWnd(VGdbUpdateWnd* wnd, UINT msgId)
{
    bool still = false;
    for (auto it = m_wnds.begin(); it != m_wnds.end();) {
        if (it->wnd == wnd && it->msgId == msgId) {
            it = m_wnds.erase(it);
            continue;
        }
        if (it->wnd == wnd) still = true;
        ++it;
    }
    if (!still && wnd) {
        auto& roots = wnd->m_roots;
        roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
    }
}

void VCCdb::ForgetWnd(VGdbUpdateWnd* wnd)
{
    m_wnds.erase(std::remove_if(m_wnds.begin(), m_wnds.end(), [wnd](const WndEntry& e) { return e.wnd == wnd; }),
                 m_wnds.end());
    auto& roots = wnd->m_roots;
    roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
}

void VCCdb::ClearUpdateMsgWnd()
{
    while (!m_wnds.empty()) ForgetWnd(m_wnds.front().wnd);
}

void VCCdb::AddUpdateMsgWndBuff(VCBuff* list)
{
    if (!list || std::find(m_lists.begin(), m_lists.end(), list) != m_lists.end()) return;
    m_lists.push_back(list);
}

void VCCdb::DelUpdateMsgWndBuff(VCBuff* list)
{
    m_lists.erase(std::remove(m_lists.begin(), m_lists.end(), list), m_lists.end());
}

void VCCdb::ClearUpdateMsgWndBuff() { m_lists.clear(); }

void VCCdb::UpdateStop(int stop)
{
    m_stop = stop;
    if (!stop) return;
    // Notices posted before the stop are handled before it takes effect.
    const std::vector<WndEntry> wnds = m_wnds;
    for (const WndEntry& e : wnds) VGdbDeliverPosted(e.wnd, e.msgId);
}

void VCCdb::Update(WPARAM code, LPARAM data)
{
    if (m_stop) return;
    for (int* f : m_flags) *f = 1;
    LPARAM msgData = data;
    if (code == VGDBUPD_ADDLIST) {
        const auto* pair = reinterpret_cast<const VGdbUpdateList*>(data);
        if (pair) {
            for (VCBuff* l : m_lists) l->Add(pair->list, 0);
            msgData = reinterpret_cast<LPARAM>(pair->table);
        }
    }
    // A sent handler may register or remove receivers while the notice goes round.
    const std::vector<WndEntry> wnds = m_wnds;
    for (const WndEntry& e : wnds) {
        bool registered = false;
        for (const WndEntry& now : m_wnds)
            if (now.wnd == e.wnd && now.msgId == e.msgId) registered = true;
        if (!registered) continue;
        if (e.send)
            e.wnd->OnGdbUpdate(e.msgId, code, msgData);
        else
            VGdbPostUpdate(e.wnd, e.msgId, code, msgData);
    }
}

// ---------------------------------------------------------------- slots

int VCCdb::CreateVCPack()
{
    if (!m_packs) m_packs = std::make_unique<VCPackBuff>();
    const int slot = m_packs->NewSlot();
    auto* pack = new VCPack;
    pack->_SetPackId(slot);
    pack->SetCdb(this);
    _ChgNew<VGdbSlotChg>(VGDBCHG_PACKSLOT, 0, slot, pack);
    return slot;
}

int VCCdb::GetVCPackNum() const { return m_packs ? m_packs->GetNum() : 0; }

VCPack* VCCdb::GetVCPack(int slot) const { return m_packs ? m_packs->Get(slot) : nullptr; }

int VCCdb::DelVCPack(int slot)
{
    VCPack* p = GetVCPack(slot);
    if (!p) return 0;
    p->CleraData();
    // Without a job the pack that leaves the slot is deleted at once.
    _ChgNew<VGdbSlotChg>(VGDBCHG_PACKSLOT, 0, slot, nullptr);
    return 0;
}

int VCCdb::GetVCPackRec(const VGdbRec* rec, VCBuff* list) const
{
    if (!rec || !list) return 0;
    if (const VCPackId* ids = rec->_PackIds())
        for (std::int32_t id : ids->ids)
            if (VCPack* p = GetVCPack(id)) list->Add(p, 0);
    return 0;
}

int VCCdb::CreateVCMat()
{
    if (!m_mats) m_mats = std::make_unique<VCMatBuff>();
    const int slot = m_mats->NewSlot();
    auto* mat = new VCMat;
    mat->SetCdb(this);
    mat->_SetMatNoRaw(slot);
    _ChgNew<VGdbSlotChg>(VGDBCHG_MATSLOT, 0, slot, mat);
    return slot;
}

int VCCdb::GetVCMatNum() const
{
    int n = 0;
    for (int i = 0; m_mats && i < m_mats->GetNum(); ++i)
        if (VCMat* m = m_mats->Get(i))
            if (m->IsOKRec()) ++n;
    return n;
}

int VCCdb::GetVCMatId(int n) const
{
    for (int i = 0; m_mats && i < m_mats->GetNum(); ++i)
        if (VCMat* m = m_mats->Get(i))
            if (m->IsOKRec() && n-- == 0) return i;
    return -1;
}

VCMat* VCCdb::GetVCMat(int slot) const { return m_mats ? m_mats->Get(slot) : nullptr; }

int VCCdb::DelVCMat(int slot)
{
    if (!GetVCMat(slot)) return 0;
    _ChgNew<VGdbSlotChg>(VGDBCHG_MATSLOT, 0, slot, nullptr);
    return 0;
}

void* VCCdb::ChgUndoPtr(WORD code, void* value)
{
    value = VGdbTbl::ChgUndoPtr(code, value);
    if (!value) return value;
    if (code == VGDBCHG_PACKSLOT) {
        auto* v = static_cast<VGdbSlotChg*>(value);
        if (!m_packs) m_packs = std::make_unique<VCPackBuff>();
        v->rec = m_packs->Exchange(v, static_cast<VCPack*>(v->rec));
    } else if (code == VGDBCHG_MATSLOT) {
        auto* v = static_cast<VGdbSlotChg*>(value);
        if (!m_mats) m_mats = std::make_unique<VCMatBuff>();
        auto* in = static_cast<VCMat*>(v->rec);
        v->rec = m_mats->Exchange(v, in);
        // The matrix that comes back into a slot answers to that slot again.
        if (in && v->slot >= 0) in->_SetMatNoRaw(v->slot);
    }
    return value;
}

void VCCdb::InvalidateAll()
{
    InitRect(1);
    VGdbInitRectDeep(this);
}

// ---------------------------------------------------------------- stored form

int VCCdb::Write(CFile* f, VGdbRecFunc func) const
{
    VMemFileW w(f);
    const std::int32_t zero = 0;
    if (!VRecPut(&w, kTag) || !VRecPut(&w, zero)) return 0;
    const ULONGLONG start = w.GetPosition();
    if (w.m_error) return 0;
    int r = VGdbTbl::Write(&w, func);
    if (r != 1) return r;

    const std::int32_t packNum = GetVCPackNum();
    if (!VRecPut(&w, packNum)) return 0;
    for (std::int32_t i = 0; i < packNum; ++i) {
        const VCPack* p = GetVCPack(i);
        if (!p || p->GetDataNum() == 0) {
            if (!VRecPut(&w, std::int32_t(-1))) return 0;
            continue;
        }
        if (!VRecPut(&w, i)) return 0;
        r = p->Write(&w, func);
        if (r != 1) return r;
    }
    const std::int32_t matNum = m_mats ? m_mats->GetNum() : 0;
    if (!VRecPut(&w, matNum)) return 0;
    for (std::int32_t i = 0; i < matNum; ++i) {
        const VCMat* m = GetVCMat(i);
        if (!m) {
            if (!VRecPut(&w, std::int32_t(-1))) return 0;
            continue;
        }
        if (!VRecPut(&w, i)) return 0;
        r = m->Write(&w, func);
        if (r != 1) return r;
    }

    const ULONGLONG end = w.GetPosition();
    if (w.m_error || end < start || end - start > static_cast<ULONGLONG>(std::numeric_limits<std::int32_t>::max()))
        return 0;
    const auto length = static_cast<std::int32_t>(end - start);
    w.Seek(static_cast<LONGLONG>(start - sizeof length), CFile::begin);
    if (!VRecPut(&w, length)) return 0;
    w.Seek(static_cast<LONGLONG>(end), CFile::begin);
    return w._End();
}

int VCCdb::Read(CFile* f, VGdbRecFunc func)
{
    std::int32_t tag = 0;
    if (!VRecGet(f, &tag) || tag != kTag) return 0;
    std::int32_t length = 0;
    if (!VRecGet(f, &length) || length < 0 || !VFileCanRead(f, static_cast<ULONGLONG>(length))) return 0;
    ULONGLONG start = 0;
    try {
        start = f->GetPosition();
    } catch (const CException&) {
        return 0;
    }
    // Read into a root of its own, so that a damaged stream leaves this one as it was.
    auto scratch = std::make_unique<VCCdb>();
    int r = 0;
    ULONGLONG consumed = 0;
    {
        VMemFileR window(f, static_cast<UINT>(length));
        r = scratch->ReadBody(&window, func);
        consumed = window.m_position - start;
        try {
            f->Seek(static_cast<LONGLONG>(window.m_position), CFile::begin);
        } catch (const CException&) {
            return 0;
        }
    }
    if (r != 1) return r;
    // A body that ends before its stored length is not the body that was written.
    if (consumed != static_cast<ULONGLONG>(length)) return 0;
    TakeFrom(*scratch);
    return 1;
}

int VCCdb::ReadBody(CFile* f, VGdbRecFunc func)
{
    int r = VGdbTbl::Read(f, func);
    if (r != 1) return r;

    std::int32_t packNum = 0;
    if (!VRecGet(f, &packNum) || packNum < 0 || !VFileCanRead(f, static_cast<ULONGLONG>(packNum) * 4)) return 0;
    for (std::int32_t i = 0; i < packNum; ++i) {
        std::int32_t slot = 0;
        if (!VRecGet(f, &slot)) return 0;
        if (slot == -1) continue;
        if (slot < 0 || slot >= packNum) return 0;
        if (GetVCPack(slot)) DelVCPack(slot);
        auto pack = std::make_unique<VCPack>();
        pack->_SetPackId(slot);
        pack->SetCdb(this);
        r = pack->Read(f, func);
        if (r != 1) return r;
        if (!m_packs) m_packs = std::make_unique<VCPackBuff>();
        m_packs->Put(slot, pack.release());
    }

    std::int32_t matNum = 0;
    if (!VRecGet(f, &matNum) || matNum < 0 || !VFileCanRead(f, static_cast<ULONGLONG>(matNum) * 4)) return 0;
    for (std::int32_t i = 0; i < matNum; ++i) {
        std::int32_t slot = 0;
        if (!VRecGet(f, &slot)) return 0;
        if (slot == -1) continue;
        if (slot < 0 || slot >= matNum) return 0;
        if (GetVCMat(slot)) DelVCMat(slot);
        auto mat = std::make_unique<VCMat>();
        mat->SetCdb(this);
        r = mat->Read(f, func);
        if (r != 1) return r;
        mat->_SetMatNoRaw(slot);
        if (!m_mats) m_mats = std::make_unique<VCMatBuff>();
        m_mats->Put(slot, mat.release());
    }
    return 1;
}

void VCCdb::TakeFrom(VCCdb& other)
{
    // A root that held nothing, as a page being opened, takes only records read afresh, whose
    // boxes nobody has asked for yet: emptying them all again walked the whole drawing once more.
    const bool fresh = !TopData() && GetVCPackNum() == 0 && (!m_mats || m_mats->GetNum() == 0);
    _TakeBase(other);
    while (VGdbRec* c = other.TopData()) {
        other.DelRec(c);
        AddData(c);
    }
    std::vector<int> newPacks;
    for (int i = 0; other.m_packs && i < other.m_packs->GetNum(); ++i) {
        VCPack* p = other.m_packs->Take(i);
        if (!p) continue;
        if (GetVCPack(i)) DelVCPack(i);
        p->SetCdb(this);
        if (!m_packs) m_packs = std::make_unique<VCPackBuff>();
        m_packs->Put(i, p);
        newPacks.push_back(i);
    }
    if (!newPacks.empty()) RebuildPackMembers(newPacks);
    for (int i = 0; other.m_mats && i < other.m_mats->GetNum(); ++i) {
        VCMat* m = other.m_mats->Take(i);
        if (!m) continue;
        if (GetVCMat(i)) DelVCMat(i);
        m->SetCdb(this);
        if (!m_mats) m_mats = std::make_unique<VCMatBuff>();
        m_mats->Put(i, m);
    }
    if (fresh)
        InitRect(1);
    else
        InvalidateAll();
}

void VCCdb::RebuildPackMembers(const std::vector<int>& slots)
{
    // A table by slot, so that a page of many records in many packs stays one pass.
    std::vector<char> fresh;
    for (int s : slots) {
        if (s < 0) continue;
        if (static_cast<size_t>(s) >= fresh.size()) fresh.resize(static_cast<size_t>(s) + 1, 0);
        fresh[static_cast<size_t>(s)] = 1;
    }
    Walk(this, [&](VGdbRec* rec) {
        const VCPackId* ids = rec->_PackIds();
        if (!ids) return;
        for (std::int32_t id : ids->ids)
            if (id >= 0 && static_cast<size_t>(id) < fresh.size() && fresh[static_cast<size_t>(id)])
                if (VCPack* p = GetVCPack(id)) p->_SetData(rec);
    });
}
