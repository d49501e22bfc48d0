#include "VCadZahyo.h"

#include "VCBuff.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCadCalcGrp.h"
#include "VCadZahyoNames.h"
#include "VGDist.h"
#include "VGInside.h"
#include "VGdbTbl.h"
#include "VPoint.h"
#include "VRect.h"
#include "VWildCard.h"

#include <limits>
#include <unordered_map>
#include <vector>

struct VCadZahyo::Data {
    VCCdb* cdb = nullptr;
    VCGrp* grp = nullptr;
    VCBlk* blk = nullptr;
    VCMat* mat = nullptr;
    int matNo = -1;
    std::vector<VGdbRec*> slots;
    BYTE mode = 0;
    unsigned int last = 0;
    // The point block's children are read into the slots at the first use after Init, not at
    // Init: every calculation element makes a table, and an import that makes an element for
    // each of 30,000 parcels would read a large table as often.
    bool unread = false;

    // The slots by name, made at the first look-up by name (most tables never have one), and the
    // database's name-change number it agrees with: a name changed by anyone else moves that
    // number, and the next look-up takes every slot's name again.
    VCadZahyoNames names;
    bool named = false;
    unsigned long long namesAt = 0;
    // List mode only: the slot of each number, made at the first look-up by number; its slots
    // move down on every removal, so a removal drops it.
    std::unordered_map<unsigned int, int> numbers;
    bool numbered = false;

    // Reads the point block when Init has not yet; every use of the slots or the last number
    // comes after it.
    void Ready();
    // Puts rec (may be null) in slot, which exists, keeping the indexes.
    void Place(size_t slot, VGdbRec* rec);
    void DropIndexes();
    const VCadZahyoNames& Names();
    int NumberToSlot(unsigned int ptNo);
};

namespace {

unsigned int PtNoOf(const VGdbRec* rec)
{
    unsigned int n = 0;
    return VCadGetZahyoNo(rec, &n) ? n : 0;
}

} // namespace

void VCadZahyo::Data::Ready()
{
    if (!unread) return;
    unread = false;
    for (VGdbRec* r = blk->TopData(); r; r = blk->NextData(r)) {
        unsigned int n = 0;
        if (!r->IsOKRec() || r->TypeNo() != VCALC_TYPE_ZAHYO || !VCadGetZahyoNo(r, &n)) continue;
        if (n == 0 || n > VCADZAHYO_MAX_PTNO) continue;
        // A later child of the same number takes the slot.
        if (n > slots.size()) slots.resize(n, nullptr);
        slots[n - 1] = r;
        if (n > last) last = n;
    }
}

void VCadZahyo::Data::Place(size_t slot, VGdbRec* rec)
{
    VGdbRec*& at = slots[slot];
    const int i = static_cast<int>(slot);
    if (named) {
        names.Remove(i);
        if (rec) names.Add(i, VCadZahyoNames::Hash(rec->GetName()));
    }
    if (numbered) {
        unsigned int was = 0, n = 0;
        const bool had = at && VCadGetZahyoNo(at, &was);
        const bool has = rec && VCadGetZahyoNo(rec, &n);
        if (had && !(has && n == was)) {
            // Another slot may bear the number as well: the index is made again when next asked.
            const auto it = numbers.find(was);
            if (it != numbers.end() && it->second == i) numbered = false;
        }
        if (numbered && has) {
            // The first slot of a number answers.
            const auto it = numbers.find(n);
            if (it == numbers.end() || it->second > i) numbers[n] = i;
        }
    }
    at = rec;
}

void VCadZahyo::Data::DropIndexes()
{
    named = false;
    names = VCadZahyoNames();
    numbered = false;
    numbers.clear();
}

const VCadZahyoNames& VCadZahyo::Data::Names()
{
    const unsigned long long now = VGdbGetNameChangeNo();
    if (!named) {
        names.Reset(slots.size());
        for (size_t i = 0; i < slots.size(); ++i)
            if (slots[i]) names.Add(static_cast<int>(i), VCadZahyoNames::Hash(slots[i]->GetName()));
        named = true;
    } else if (namesAt != now) {
        for (size_t i = 0; i < slots.size(); ++i) {
            if (!slots[i]) continue;
            const int slot = static_cast<int>(i);
            const std::uint32_t hash = VCadZahyoNames::Hash(slots[i]->GetName());
            if (!names.Has(slot) || names.KeyOf(slot) != hash) names.Add(slot, hash);
        }
    }
    namesAt = now;
    return names;
}

int VCadZahyo::Data::NumberToSlot(unsigned int ptNo)
{
    if (!numbered) {
        numbers.clear();
        for (size_t i = slots.size(); i-- > 0;) {
            unsigned int n = 0;
            if (slots[i] && VCadGetZahyoNo(slots[i], &n)) numbers[n] = static_cast<int>(i);
        }
        numbered = true;
    }
    const auto it = numbers.find(ptNo);
    if (it == numbers.end()) return -1;
    unsigned int n = 0;
    const VGdbRec* r = slots[static_cast<size_t>(it->second)];
    if (r && VCadGetZahyoNo(r, &n) && n == ptNo) return it->second;
    // A point renumbered by someone else: the numbers are taken again. Its new number is found
    // once the table is made again (Init), as in number mode, where its slot is its number.
    numbered = false;
    return NumberToSlot(ptNo);
}

VCadZahyo::VCadZahyo() : m_p(new Data) {}

VCadZahyo::~VCadZahyo() = default;

void VCadZahyo::Init(VCCdb* cdb)
{
    m_p->slots.clear();
    m_p->unread = false;
    m_p->DropIndexes();
    m_p->cdb = cdb;
    m_p->grp = nullptr;
    m_p->blk = nullptr;
    m_p->mat = nullptr;
    m_p->matNo = -1;
    m_p->last = 0;
    if (!cdb) return;
    m_p->grp = VCadGetCalcGrp(cdb);
    m_p->mat = VCadGetCalcMat(cdb);
    m_p->matNo = VCadGetCalcMatNo(cdb);
    m_p->blk = VCadGetZahyoBlk(m_p->grp);
    m_p->unread = m_p->blk != nullptr;
}

VCCdb* VCadZahyo::GetZahyoCdb() const { return m_p->cdb; }
VCGrp* VCadZahyo::GetZahyoGrp() const { return m_p->grp; }
VCBlk* VCadZahyo::GetZahyoBlk() const { return m_p->blk; }
VCMat* VCadZahyo::GetZahyoMat() const { return m_p->mat; }
int VCadZahyo::GetZahyoMatNo() const { return m_p->matNo; }

void VCadZahyo::Sort(BYTE mode) { m_p->mode = mode; }
BYTE VCadZahyo::GetSortMode() const { return m_p->mode; }

int VCadZahyo::GetNum() const
{
    m_p->Ready();
    return static_cast<int>(m_p->slots.size());
}

int VCadZahyo::GetZhyoCnt() const
{
    if (m_p->mode != 0) return GetNum();
    m_p->Ready();
    int n = 0;
    for (const VGdbRec* r : m_p->slots)
        if (r) ++n;
    return n;
}

const VGdbRec* VCadZahyo::GetRec(int i) const
{
    return i >= 0 && i < GetNum() ? m_p->slots[static_cast<size_t>(i)] : nullptr;
}

unsigned int VCadZahyo::GetPtNo(int i) const
{
    const VGdbRec* r = GetRec(i);
    return r ? PtNoOf(r) : 0;
}

CString VCadZahyo::GetName(int i) const
{
    const VGdbRec* r = GetRec(i);
    return r ? r->GetName() : CString();
}

const VPoint* VCadZahyo::GetPt(int i) const
{
    const auto* point = dynamic_cast<const VCPartsElm*>(GetRec(i));
    const VCElm* elm = VCadChgZahyoPt(point);
    return elm ? static_cast<const VPoint*>(elm->GetVShape()) : nullptr;
}

const double* VCadZahyo::GetH(int i) const
{
    const VGdbRec* r = GetRec(i);
    if (!r || r->GetUserDataSize(VCALC_KEY_H) != sizeof(double)) return nullptr;
    return reinterpret_cast<const double*>(r->GetUserDataPtr(VCALC_KEY_H));
}

void VCadZahyo::SetFlag(int i, unsigned long flags, int how)
{
    m_p->Ready();
    if (i == -1) {
        for (VGdbRec* r : m_p->slots)
            if (r) r->SetFlag(static_cast<DWORD>(flags), how);
        return;
    }
    if (VGdbRec* r = const_cast<VGdbRec*>(GetRec(i))) r->SetFlag(static_cast<DWORD>(flags), how);
}

void VCadZahyo::SetData(int slot, VGdbRec* rec)
{
    if (slot < 0) return;
    m_p->Ready();
    if (static_cast<size_t>(slot) >= m_p->slots.size()) m_p->slots.resize(static_cast<size_t>(slot) + 1, nullptr);
    m_p->Place(static_cast<size_t>(slot), rec);
}

int VCadZahyo::SetData(VGdbRec* rec)
{
    unsigned int n = 0;
    if (!VCadGetZahyoNo(rec, &n)) return 0;
    // A number that has no slot is not registered.
    if (n > VCADZAHYO_MAX_PTNO || (n == 0 && m_p->mode == 0)) return 0;
    m_p->Ready();
    const int i = PtNoToIdx(n);
    if (i == -1) {
        if (m_p->mode != 0)
            SetData(GetNum(), rec);
        else
            SetData(static_cast<int>(n - 1), rec);
    } else {
        SetData(i, rec);
    }
    if (n > m_p->last) m_p->last = n;
    return 1;
}

int VCadZahyo::DelData(VGdbRec* rec)
{
    unsigned int n = 0;
    if (!VCadGetZahyoNo(rec, &n)) return 0;
    m_p->Ready();
    const int i = PtNoToIdx(n);
    if (i == -1) return 1;
    if (m_p->mode == 0) {
        if (i < GetNum()) m_p->Place(static_cast<size_t>(i), nullptr);
        if (n == m_p->last) {
            for (int k = GetNum() - 1; k >= 0; --k) {
                if (m_p->slots[static_cast<size_t>(k)]) {
                    m_p->last = PtNoOf(m_p->slots[static_cast<size_t>(k)]);
                    break;
                }
            }
        }
        return 1;
    }
    m_p->slots.erase(m_p->slots.begin() + i);
    m_p->DropIndexes();
    if (n == m_p->last) {
        m_p->last = 0;
        for (int k = GetNum() - 1; k >= 0; --k) {
            const unsigned int m = PtNoOf(m_p->slots[static_cast<size_t>(k)]);
            if (m == n - 1) {
                m_p->last = m;
                break;
            }
            if (m > m_p->last) m_p->last = m;
        }
    }
    return 1;
}

int VCadZahyo::DelData(int i)
{
    VGdbRec* r = const_cast<VGdbRec*>(GetRec(i));
    return r ? DelData(r) : 0;
}

int VCadZahyo::PtNoToIdx(unsigned int ptNo) const
{
    if (m_p->mode == 0) return ptNo == 0 || ptNo > VCADZAHYO_MAX_PTNO ? -1 : static_cast<int>(ptNo - 1);
    m_p->Ready();
    return m_p->NumberToSlot(ptNo);
}

int VCadZahyo::NameToIdx(const CString& name) const
{
    m_p->Ready();
    const std::vector<VGdbRec*>& slots = m_p->slots;
    // Each name is compared as soon as it is given.
    CString held;
    return m_p->Names().First(name, [&slots, &held](int i) {
        held = slots[static_cast<size_t>(i)]->GetName();
        return &held;
    });
}

int VCadZahyo::ChgName(int i, const CString& name)
{
    VGdbRec* r = const_cast<VGdbRec*>(GetRec(i));
    if (!r) return 0;
    // Only a table that agreed with every name before agrees after: another change since is
    // still to be taken at the next look-up.
    const bool agreed = m_p->named && m_p->namesAt == VGdbGetNameChangeNo();
    r->SetName(name);
    m_p->Place(static_cast<size_t>(i), r);
    if (agreed) m_p->namesAt = VGdbGetNameChangeNo();
    return 1;
}

int VCadZahyo::RecToIdx(const VGdbRec* rec) const
{
    if (!rec) return -1;
    for (int i = 0; i < GetNum(); ++i)
        if (m_p->slots[static_cast<size_t>(i)] == rec) return i;
    return -1;
}

unsigned int VCadZahyo::GetLastPtNo() const
{
    m_p->Ready();
    return m_p->last;
}

int VCadZahyo::Srch(const VPt& pos, double* distance) const
{
    int best = -1;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (int i = 0; i < GetNum(); ++i) {
        const VGdbRec* r = m_p->slots[static_cast<size_t>(i)];
        VRect box;
        if (!r || !r->GetRect().Get(&box)) continue;
        if (VGAreaIn(&pos, &box)) {
            if (distance) *distance = 0.0;
            return i;
        }
        const double d = VGGetDist(pos, box.GetCenter());
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    if (distance) *distance = bestDistance;
    return best;
}

int VCadZahyo::Srch(const VRect& area, VCBuff* out) const
{
    if (!out) return 0;
    m_p->Ready();
    int any = 0;
    for (VGdbRec* r : m_p->slots) {
        VRect box;
        if (!r || !r->GetRect().Get(&box)) continue;
        const VPt centre = box.GetCenter();
        if (VGAreaIn(&centre, &area)) {
            out->Add(r, 0);
            any = 1;
        }
    }
    return any;
}

CString VCadZahyo::NextPtName(const CString& name, int up) const
{
    if (name.IsEmpty()) return CString();
    const int step = up ? 1 : -1;
    CString candidate = name;
    if (!VWCStrNoPlus(&candidate, step)) return CString();
    while (NameToIdx(candidate) >= 0)
        if (!VWCStrNoPlus(&candidate, step)) return CString();
    return candidate;
}
