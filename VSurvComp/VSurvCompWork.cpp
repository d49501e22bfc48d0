/*
 * Keeps the calc block's work records as an ordered list of pointers. Init fills it by walking the
 * block's children, and SetData adds a newly stored record at the end. Changes of order go through
 * MoveRec, which relinks the record under its parent and then shifts the pointer the same way;
 * UpRec, DownRec, ChgRec and Sort are built on it, so list and block stay in step.
 */
#include "VSurvCompWork.h"

#include "VCCdb.h"
#include "VCZWorkData.h"
#include "VCadCalcGrp.h"
#include "VGdbTbl.h"

#include <cstring>
#include <unordered_set>
#include <vector>

struct VSurvCompWork::Data {
    VCCdb* cdb = nullptr;
    VCGrp* grp = nullptr;
    VCBlk* blk = nullptr;
    VCMat* mat = nullptr;
    int matNo = -1;
    std::vector<VGdbRec*> recs;
    // The same records, for the test that keeps a record from being listed twice: an import
    // that lists 30,000 parcels one after another would walk the list for each.
    std::unordered_set<const VGdbRec*> listed;
    BYTE sortMode = 0;
};

namespace {

// The bytes of a time stamp; null when the record has none of the right size.
const std::int64_t* TimeOf(const VGdbRec* rec, const char* key)
{
    if (!rec || rec->GetUserDataSize(key) != sizeof(std::int64_t)) return nullptr;
    return reinterpret_cast<const std::int64_t*>(rec->GetUserDataPtr(key));
}

// A missing stamp counts as 0, so such works come before those with a positive time in ascending
// order. The copy by memcpy makes no demand on the alignment of the record's bytes.
std::int64_t TimeValue(const VGdbRec* rec, const char* key)
{
    const std::int64_t* t = TimeOf(rec, key);
    if (!t) return 0;
    std::int64_t v = 0;
    std::memcpy(&v, t, sizeof v);
    return v;
}

// Negative when a comes before b under the key of the mode (without its direction).
int CompareBy(BYTE key, const VGdbRec* a, const VGdbRec* b)
{
    switch (key) {
    case VSURVCOMPWORK_SORT_NAME: return VComparePtName(a->GetName(), b->GetName());
    case VSURVCOMPWORK_SORT_TYPE: return a->TypeNo() < b->TypeNo() ? -1 : a->TypeNo() > b->TypeNo() ? 1 : 0;
    case VSURVCOMPWORK_SORT_TIMEC:
    case VSURVCOMPWORK_SORT_TIMEU: {
        const char* k = key == VSURVCOMPWORK_SORT_TIMEC ? VCALC_KEY_TIME_C : VCALC_KEY_TIME_U;
        const std::int64_t ta = TimeValue(a, k);
        const std::int64_t tb = TimeValue(b, k);
        return ta < tb ? -1 : ta > tb ? 1 : 0;
    }
    default: return 0;
    }
}

// True when d comes strictly before c in the mode's order.
bool Before(BYTE mode, const VGdbRec* d, const VGdbRec* c)
{
    if (mode >= 1 && mode <= 4) return CompareBy(mode, d, c) < 0;
    // Mode 53 becomes key 3, creation time, with the test turned round, so the newest comes first.
    // Equal keys give false in both directions, so a tie by itself makes Sort move nothing.
    if (mode >= 51 && mode <= 54) return CompareBy(static_cast<BYTE>(mode - VSURVCOMPWORK_SORT_DESC), d, c) > 0;
    return false;
}

} // namespace

VSurvCompWork::VSurvCompWork() : m_p(std::make_unique<Data>()) {}
VSurvCompWork::~VSurvCompWork() = default;

void VSurvCompWork::Init(VCCdb* cdb)
{
    Data& d = *m_p;
    d.recs.clear();
    d.listed.clear();
    d.cdb = cdb;
    d.grp = nullptr;
    d.blk = nullptr;
    d.grp = VCadGetCalcGrp(cdb);
    d.mat = VCadGetCalcMat(cdb);
    d.matNo = VCadGetCalcMatNo(cdb);
    d.blk = VCadGetCalcBlk(d.grp);
    if (!d.blk) return;
    for (VGdbRec* r = d.blk->TopData(); r; r = d.blk->NextData(r)) {
        if (!r->IsOKRec()) continue;
        const int type = r->TypeNo();
        if (type >= VCALC_TYPE_WORK_FIRST && type <= VCALC_TYPE_WORK_LAST && d.listed.insert(r).second)
            d.recs.push_back(r);
    }
}

VCBlk* VSurvCompWork::GetCalcBlk() const { return m_p->blk; }
VCMat* VSurvCompWork::GetCalcMat() const { return m_p->mat; }
int VSurvCompWork::GetCalcMatNo() const { return m_p->matNo; }
int VSurvCompWork::GetNum() const { return static_cast<int>(m_p->recs.size()); }

const VGdbRec* VSurvCompWork::GetRec(int i) const { return i >= 0 && i < GetNum() ? m_p->recs[i] : nullptr; }

CString VSurvCompWork::GetName(int i) const
{
    const VGdbRec* r = GetRec(i);
    return r ? r->GetName() : CString();
}

const std::int64_t* VSurvCompWork::GetTimeC(int i) const { return TimeOf(GetRec(i), VCALC_KEY_TIME_C); }
const std::int64_t* VSurvCompWork::GetTimeU(int i) const { return TimeOf(GetRec(i), VCALC_KEY_TIME_U); }

int VSurvCompWork::SetData(VGdbRec* rec)
{
    if (rec && m_p->listed.insert(rec).second) m_p->recs.push_back(rec);
    return 1;
}

int VSurvCompWork::DelData(VGdbRec* rec)
{
    const int i = RecToIdx(rec);
    if (i < 0) return 0;
    m_p->recs.erase(m_p->recs.begin() + i);
    // recs and listed must change together: a record left in listed could not be added again by
    // SetData.
    m_p->listed.erase(rec);
    return 1;
}

int VSurvCompWork::RecToIdx(const VGdbRec* rec) const
{
    if (!rec) return -1;
    for (int i = 0; i < GetNum(); ++i)
        if (m_p->recs[i] == rec) return i;
    return -1;
}

int VSurvCompWork::MoveRec(int to, int from)
{
    if (to == from || from < 0 || from >= GetNum()) return 0;
    VGdbRec* r = m_p->recs[from];
    // The target is held as a pointer because indexes shift once the entry is erased. A to outside
    // the list, negative too, means the end.
    VGdbRec* t = to >= 0 && to < GetNum() ? m_p->recs[to] : nullptr;
    VGdbTbl* parent = r->GetParent();
    if (!parent) return 0;
    // The list order is the stored order, so the child is relinked directly and leaves no undo
    // step: it is an arrangement, not an edit of the calculation.
    parent->DelRec(r);
    if (t)
        parent->_InsBefore(t, r);
    else
        parent->AddRec(r);
    std::vector<VGdbRec*>& v = m_p->recs;
    // Erasing shifts the later entries down by one, hence to - 1 below: in A B C D, MoveRec(2, 0)
    // takes A out and inserts it at index 1, giving B A C D. MoveRec(1, 3) needs no correction and
    // gives A D B C.
    v.erase(v.begin() + from);
    if (t)
        v.insert(v.begin() + (to > from ? to - 1 : to), r);
    else
        v.push_back(r);
    return 1;
}

int VSurvCompWork::UpRec(int i)
{
    if (i <= 0 || GetNum() <= 1 || i >= GetNum()) return 0;
    return MoveRec(i - 1, i);
}

int VSurvCompWork::DownRec(int i)
{
    if (i < 0 || GetNum() <= 1 || i >= GetNum() - 1) return 0;
    // Moving before i + 1 would leave the entry where it is, so the target is the one after that;
    // for the last but one, i + 2 is past the end and appends.
    return MoveRec(i + 2, i);
}

int VSurvCompWork::ChgRec(int a, int b)
{
    if (!MoveRec(a, b)) return 0;
    return MoveRec(a + 1, b < a ? b + 1 : b);
}

void VSurvCompWork::Sort(BYTE mode)
{
    m_p->sortMode = mode;
    for (int i = 0; i < GetNum(); ++i) {
        for (int j = i + 1; j < GetNum(); ++j) {
            const VGdbRec* c = m_p->recs[i];
            const VGdbRec* d = m_p->recs[j];
            // Each inner pass leaves at i the first in order of the entries from i on. With B D C
            // A, i 0 and j 3, the first call gives A B D C and the second A C B D; the next pass
            // orders the rest. For neighbours the second call has equal indexes and does nothing.
            if (Before(mode, d, c) && MoveRec(i, j)) MoveRec(i + 1, j);
        }
    }
}

BYTE VSurvCompWork::GetSortMode() const { return m_p->sortMode; }
