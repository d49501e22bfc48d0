#pragma once
// The root of a drawing page's tree. Besides holding the page's groups it tells registered
// receivers, integers and record lists about additions and deletions in its tree, and keeps the
// two slot tables of packs and matrices that records refer to by number.

#include "VGdbTbl.h"

#include <unordered_set>
#include <vector>

class VCBuff;
class VCMat;
class VCPack;
class VGdbUpdateWnd;

// The value of change codes 7 and 19: what to put into the slot (null empties it).
struct VGdbSlotChg {
    std::int32_t slot = -1;
    VGdbRec* rec = nullptr;
    // The slot count and hint before the exchange last ran, so that taking a new slot back
    // gives the table its former size.
    std::int32_t count = -1;
    std::int32_t hint = -1;
};

// A slot table: one past the highest slot ever stored into counts as the slot count, and a
// first-free hint makes slot numbers left empty by a loaded drawing be reused first.
template <typename T> class VCSlotBuff {
public:
    int GetNum() const { return m_count; }
    T* Get(int i) const { return i >= 0 && i < m_count ? m_slots[static_cast<size_t>(i)] : nullptr; }
    int NewSlot() const { return m_hint < m_count && !m_slots[static_cast<size_t>(m_hint)] ? m_hint : m_count; }
    // Stores rec (or null) into slot i and gives what the slot held.
    T* Put(int i, T* rec);
    // Empties slot i outside undo.
    T* Take(int i);
    int GetHint() const { return m_hint; }
    // Goes back to an earlier count and hint when every slot from that count on is empty.
    void Shrink(int count, int hint);
    // Stores into slot i as an exchange: emptying a slot that an earlier exchange added gives the
    // table back its former count.
    T* Exchange(VGdbSlotChg* v, T* rec);

private:
    void MoveHint(int i);
    std::vector<T*> m_slots;
    int m_count = 0;
    int m_hint = 0;
};

using VCPackBuff = VCSlotBuff<VCPack>;
using VCMatBuff = VCSlotBuff<VCMat>;

// The list addition of notice code 2.
struct VGdbUpdateList {
    VGdbTbl* table = nullptr;
    VCBuff* list = nullptr;
};

// Notice codes.
enum : WPARAM {
    VGDBUPD_ADD = 1,
    VGDBUPD_ADDLIST = 2,
    VGDBUPD_DEL = 3,
    VGDBUPD_OLE = 4,
};

class VCCdb : public VGdbTbl {
public:
    static constexpr std::int32_t kTag = 24001;

    VCCdb();
    ~VCCdb() override;

    virtual void AddUpdateFlag(int* flag);
    virtual void DelUpdateFlag(int* flag);
    virtual void ClearUpdateFlag();
    virtual void InitUpdateFlag();
    virtual void AddUpdateMsgWnd(VGdbUpdateWnd* wnd, UINT msgId, int send);
    virtual void DelUpdateMsgWnd(VGdbUpdateWnd* wnd, UINT msgId);
    virtual void ClearUpdateMsgWnd();
    virtual void AddUpdateMsgWndBuff(VCBuff* list);
    virtual void DelUpdateMsgWndBuff(VCBuff* list);
    virtual void ClearUpdateMsgWndBuff();
    virtual void UpdateStop(int stop);
    virtual void Update(WPARAM code, LPARAM data);
    virtual int CreateVCMat();
    virtual int GetVCMatNum() const;
    virtual int GetVCMatId(int n) const;
    virtual VCMat* GetVCMat(int slot) const;
    virtual int DelVCMat(int slot);
    virtual int CreateVCPack();
    virtual int GetVCPackNum() const;
    virtual VCPack* GetVCPack(int slot) const;
    virtual int DelVCPack(int slot);
    virtual int GetVCPackRec(const VGdbRec* rec, VCBuff* list) const;

    int IsAddDataID(int id) const override;
    VGdbRec* Clone() const override;
    VGDBID GetID() const override { return VGDBID_CDB; }
    // All or nothing: a stream that fails to read leaves the root as it was.
    int Read(CFile* f, VGdbRecFunc func) override;
    int Write(CFile* f, VGdbRecFunc func) const override;
    void* ChgUndoPtr(WORD code, void* value) override;
    // Deep also reaches the packs and matrices in the slots.
    void SetUndo(VUndo* undo, int deep) override;

    int IsUpdateStop() const { return m_stop; }
    int GetUpdateMsgWndNum() const { return static_cast<int>(m_wnds.size()); }
    // True while a notice reaches nobody: no receiver, flag or list is registered, or notices
    // are stopped.
    bool _Unheard() const { return m_stop || (m_wnds.empty() && m_flags.empty() && m_lists.empty()); }

private:
    friend class VGdbUpdateWnd;
    struct WndEntry {
        VGdbUpdateWnd* wnd;
        UINT msgId;
        int send;
    };

    int ReadBody(CFile* f, VGdbRecFunc func);
    void TakeFrom(VCCdb& other);
    void RebuildPackMembers(const std::vector<int>& slots);
    void ForgetWnd(VGdbUpdateWnd* wnd);
    void InvalidateAll();

    std::vector<int*> m_flags;
    std::vector<WndEntry> m_wnds;
    std::vector<VCBuff*> m_lists;
    std::unique_ptr<VCPackBuff> m_packs;
    std::unique_ptr<VCMatBuff> m_mats;
    int m_stop = 0;
    // Packs and matrices made for this root, wherever they are kept (slots or undo jobs), so
    // that none of them refers to the root after it is gone.
    std::unordered_set<VGdbRec*> m_standing;

    friend class VCMat;
    friend class VCPack;
};

VCCdb* VCCdbClone();

template <typename T> void VCSlotBuff<T>::Shrink(int count, int hint)
{
    if (count < 0 || count > m_count) return;
    for (int i = count; i < m_count; ++i)
        if (m_slots[static_cast<size_t>(i)]) return;
    m_count = count;
    m_hint = hint;
}

template <typename T> T* VCSlotBuff<T>::Exchange(VGdbSlotChg* v, T* rec)
{
    const int count = m_count;
    const int hint = m_hint;
    T* old = Put(v->slot, rec);
    if (!rec && v->count >= 0) Shrink(v->count, v->hint);
    v->count = count;
    v->hint = hint;
    return old;
}

template <typename T> void VCSlotBuff<T>::MoveHint(int i)
{
    if (i != m_hint) return;
    int h = i + 1;
    while (h < m_count && m_slots[static_cast<size_t>(h)]) ++h;
    m_hint = h;
}

template <typename T> T* VCSlotBuff<T>::Put(int i, T* rec)
{
    if (i < 0) return rec;
    if (static_cast<size_t>(i) >= m_slots.size()) m_slots.resize(static_cast<size_t>(i) + 50, nullptr);
    T* old = i < m_count ? m_slots[static_cast<size_t>(i)] : nullptr;
    if (i >= m_count) m_count = i + 1;
    m_slots[static_cast<size_t>(i)] = rec;
    MoveHint(i);
    return old;
}

template <typename T> T* VCSlotBuff<T>::Take(int i)
{
    if (i < 0 || static_cast<size_t>(i) >= m_slots.size()) return nullptr;
    T* old = m_slots[static_cast<size_t>(i)];
    m_slots[static_cast<size_t>(i)] = nullptr;
    MoveHint(i);
    return old;
}
