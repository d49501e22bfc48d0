#include "VCadZahyo.h"

#include "VCBuff.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCadCalcGrp.h"
#include "VGDist.h"
#include "VGInside.h"
#include "VGdbTbl.h"
#include "VPoint.h"
#include "VRect.h"
#include "VWildCard.h"

#include <limits>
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
};

namespace {

unsigned int PtNoOf(const VGdbRec* rec)
{
    unsigned int n = 0;
    return VCadGetZahyoNo(rec, &n) ? n : 0;
}

} // namespace

VCadZahyo::VCadZahyo() : m_p(new Data) {}

VCadZahyo::~VCadZahyo() = default;

void VCadZahyo::Init(VCCdb* cdb)
{
    m_p->slots.clear();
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
    if (!m_p->blk) return;
    for (VGdbRec* r = m_p->blk->TopData(); r; r = m_p->blk->NextData(r)) {
        unsigned int n = 0;
        if (!r->IsOKRec() || r->TypeNo() != VCALC_TYPE_ZAHYO || !VCadGetZahyoNo(r, &n)) continue;
        if (n == 0 || n > VCADZAHYO_MAX_PTNO) continue;
        SetData(static_cast<int>(n - 1), r);
        if (n > m_p->last) m_p->last = n;
    }
}

VCCdb* VCadZahyo::GetZahyoCdb() const { return m_p->cdb; }
VCGrp* VCadZahyo::GetZahyoGrp() const { return m_p->grp; }
VCBlk* VCadZahyo::GetZahyoBlk() const { return m_p->blk; }
VCMat* VCadZahyo::GetZahyoMat() const { return m_p->mat; }
int VCadZahyo::GetZahyoMatNo() const { return m_p->matNo; }

void VCadZahyo::Sort(BYTE mode) { m_p->mode = mode; }
BYTE VCadZahyo::GetSortMode() const { return m_p->mode; }

int VCadZahyo::GetNum() const { return static_cast<int>(m_p->slots.size()); }

int VCadZahyo::GetZhyoCnt() const
{
    if (m_p->mode != 0) return GetNum();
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

const CString* VCadZahyo::GetName(int i) const
{
    const VGdbRec* r = GetRec(i);
    return r ? &r->GetName() : nullptr;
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
    if (static_cast<size_t>(slot) >= m_p->slots.size()) m_p->slots.resize(static_cast<size_t>(slot) + 1, nullptr);
    m_p->slots[static_cast<size_t>(slot)] = rec;
}

int VCadZahyo::SetData(VGdbRec* rec)
{
    unsigned int n = 0;
    if (!VCadGetZahyoNo(rec, &n)) return 0;
    // A number that has no slot is not registered.
    if (n > VCADZAHYO_MAX_PTNO || (n == 0 && m_p->mode == 0)) return 0;
    const int i = PtNoToIdx(n);
    if (i == -1) {
        if (m_p->mode != 0)
            m_p->slots.push_back(rec);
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
    const int i = PtNoToIdx(n);
    if (i == -1) return 1;
    if (m_p->mode == 0) {
        if (i < GetNum()) m_p->slots[static_cast<size_t>(i)] = nullptr;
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
    for (int i = 0; i < GetNum(); ++i) {
        const VGdbRec* r = m_p->slots[static_cast<size_t>(i)];
        unsigned int n = 0;
        if (r && VCadGetZahyoNo(r, &n) && n == ptNo) return i;
    }
    return -1;
}

int VCadZahyo::NameToIdx(const CString& name) const
{
    for (int i = 0; i < GetNum(); ++i) {
        const VGdbRec* r = m_p->slots[static_cast<size_t>(i)];
        if (r && r->GetName() == name) return i;
    }
    return -1;
}

int VCadZahyo::RecToIdx(const VGdbRec* rec) const
{
    if (!rec) return -1;
    for (int i = 0; i < GetNum(); ++i)
        if (m_p->slots[static_cast<size_t>(i)] == rec) return i;
    return -1;
}

unsigned int VCadZahyo::GetLastPtNo() const { return m_p->last; }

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
    for (int i = 0; i < GetNum(); ++i) {
        const VGdbRec* r = m_p->slots[static_cast<size_t>(i)];
        if (!r || r->GetName() != candidate) continue;
        if (!VWCStrNoPlus(&candidate, step)) return CString();
        i = -1;
    }
    return candidate;
}
