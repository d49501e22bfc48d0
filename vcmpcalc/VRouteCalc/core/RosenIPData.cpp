/*
 * Keeps a route's IP and element rows, fixes the order they are stored in, and packs the route
 * into an untyped buffer for the route by elements. CreateHandOver sends copies, so the buffer
 * shares no row with the lists here. Its items are bare addresses whose type follows from their
 * position alone, so DeleteHandOver has to read the same layout back, and a change to one needs
 * the same change to the other.
 */
#include "RosenIPData.h"

#include "RosenRecIO.h"
#include "RouteCalcNamed.h"
#include "VBuffer.h"
#include "VCalcGridRows.h"
#include "VClo.h"
#include "VDocMgr.h"
#include "VGdbRec.h"
#include "VGeom.h"

#include <utility>

namespace {

// The hand-over tells its sender when the receiver has deleted it.
class HandOver : public VBuffer {
public:
    explicit HandOver(bool* deleted) : m_Deleted(deleted) {}
    // Runs for a delete through a VBuffer pointer too, so the receiver need not know this class.
    ~HandOver() override
    {
        if (m_Deleted) *m_Deleted = true;
    }
    // Borrowed and may be null; the bool has to live until the buffer is deleted or this pointer
    // is cleared.
    bool* m_Deleted;
};

} // namespace

// The block: the flag, the intervals and widths, the start station, the output flag, the counted
// IP rows and the counted elements (s const for writing).
template <class S, class Op> int RosenIPStored::Fields(S& s, Op op, std::int32_t)
{
    // The chain is the order in the block and stops at the first step that fails; moving a term
    // changes the stored format.
    return op.Byte(s.m_Flag) && RosenPrmWalk(s, op) && op.Str(s.m_StartSta) && op.Byte(s.m_OutFlag) &&
           RosenRows(s.m_IPList, op, RosenIPFields()) && RosenRows(s.m_ElmList, op, RosenElmFields(false));
}

template class VSurvCompStoredElm<RosenIPStored, ROSENIP_VERSION, ROSENIP_VERSION, VSurvCompFigElm>;

RosenIPData::RosenIPData() = default;
RosenIPData::~RosenIPData() { RosenIPData::Clear(); }

RosenIPRec* RosenIPData::IP(int i) const
{
    return i >= 0 && i < static_cast<int>(m_IPList.size()) ? m_IPList[static_cast<size_t>(i)].get() : nullptr;
}

RosenIPRec* RosenIPData::IPAt(int i)
{
    if (i < 0) return nullptr;
    return VCalcGridAt(m_IPList, i).get();
}

void RosenIPData::ClearElmRows() { m_ElmList.clear(); }

// Drops the rows only: the settings, start station and flags keep their values.
void RosenIPData::Clear()
{
    m_IPList.clear();
    m_ElmList.clear();
}

double RosenIPData::StaDist(const CString& station) const { return VCloKyoriL(m_StaPitch, station, nullptr, nullptr); }

VBuffer* RosenIPData::CreateHandOver(bool* deleted)
{
    if (deleted) *deleted = false;
    auto* buffer = new HandOver(deleted);
    // The cast copies just the settings part of this object, as the exact type DeleteHandOver
    // later deletes.
    buffer->Add(reinterpret_cast<LONGLONG>(new RosenPrmRec(static_cast<const RosenPrmRec&>(*this))));
    for (const auto& e : m_ElmList) {
        auto* r = new RosenElmRec(*e);
        // Adds bits and keeps the side: a left-turning row with 0x02 goes out as 0x13.
        r->m_Flag = static_cast<BYTE>(e->m_Flag | ROSENELM_GIVEN | ROSENELM_CALC);
        buffer->Add(reinterpret_cast<LONGLONG>(r));
    }
    if (!m_ElmList.empty()) {
        const RosenIPElmRec& last = *m_ElmList.back();
        // The route ends where its last element does: one starting at distance 120 with length 30
        // gives 150.
        const double end = StaDist(last.m_Sta) + last.m_Len;
        // Searched from the back, so the last valid IP row supplies the end row's name and
        // position.
        for (int i = static_cast<int>(m_IPList.size()) - 1; i >= 0; --i) {
            const RosenIPRec& ip = *m_IPList[static_cast<size_t>(i)];
            if (!(ip.m_Flag & ROSENIP_VALID)) continue;
            auto* r = new RosenElmRec;
            r->m_Name = ip.m_Name;
            r->m_Sta = VCloCreateSokuten(GetDocMgr(), m_StaPitch, end);
            r->m_Kind = ROSEN_KIND_IPEND;
            r->m_X = ip.m_X;
            r->m_Y = ip.m_Y;
            if (i > 0) {
                const RosenIPRec& before = *m_IPList[static_cast<size_t>(i) - 1];
                r->m_Dir = VGetAngle(before.m_X, before.m_Y, ip.m_X, ip.m_Y);
            }
            r->m_Flag = ROSENELM_GIVEN | ROSENELM_CALC;
            buffer->Add(reinterpret_cast<LONGLONG>(r));
            break;
        }
    }
    // Added even without element rows, since it alone marks where the IP rows begin.
    buffer->Add(0);
    for (const auto& ip : m_IPList) {
        if (!(ip->m_Flag & ROSENIP_VALID)) continue;
        auto* r = new RosenIPRec(*ip);
        r->m_Flag = 0;
        buffer->Add(reinterpret_cast<LONGLONG>(r));
    }
    return buffer;
}

void RosenIPData::DeleteHandOver(VBuffer* buffer)
{
    if (!buffer) return;
    const int n = buffer->GetNum();
    delete reinterpret_cast<RosenPrmRec*>(buffer->Get(0));
    int i = 1;
    // With three elements and an end row, items 1 to 4 go here, item 5 is the null and the IP rows
    // start at 6.
    for (; i < n && buffer->Get(i); ++i) delete reinterpret_cast<RosenElmRec*>(buffer->Get(i));
    for (++i; i < n; ++i) delete reinterpret_cast<RosenIPRec*>(buffer->Get(i));
    // Freed by its sender, not taken by a receiver.
    if (auto* own = dynamic_cast<HandOver*>(buffer)) own->m_Deleted = nullptr;
    delete buffer;
}

int RosenIPData::IsPtName(const CString& name) { return RouteCalcNamed(name, m_IPList, m_ElmList); }

unsigned int RosenIPData::GetID() { return ROSENIP_ID; }
CString RosenIPData::GetCalcName() { return "路線IP座標計算"; }
CString RosenIPData::GetPrintListTitle() { return "路線IP座標計算"; }

const char* RosenIPData::TypeText(BYTE type)
{
    // Indexed by type, so the order has to follow the ROSENIP_ values.
    static const char* const texts[] = {"直線", "単曲線", "複合円", "クロソイド", "クロソイド凸", "EP"};
    return type <= ROSENIP_EP ? texts[type] : "";
}

bool RosenIPData::TypeHas(BYTE type, int k)
{
    // A simple curve has only value 0, a compound one 0, 1 and 4, a clothoid 0, 2 and 3, the
    // convex one 2 and 3.
    switch (k) {
    case 0: return type >= ROSENIP_SIMPLE && type <= ROSENIP_CLOTHOID;
    case 1:
    case 4: return type == ROSENIP_COMPOUND;
    case 2:
    case 3: return type == ROSENIP_CLOTHOID || type == ROSENIP_CLOCONVEX;
    default: return false;
    }
}
