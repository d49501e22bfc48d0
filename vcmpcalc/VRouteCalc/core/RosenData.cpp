/*
 * Keeps the data of one route: how its block is laid out, how its rows are reached, how a route by
 * IP points is taken over and how points are named. RosenStored::Fields describes the block once,
 * and both the get and the put call go through it, so reading and writing share one order. Row 0
 * of the element list stands outside the chain, which starts at row 1. ROSEN_FLAG_CALC in m_Flag
 * marks the rows as a computed chain: TakeHandOver sets it and Invalidate clears it.
 */
#include "RosenData.h"

#include "RosenRecIO.h"
#include "RouteCalcNamed.h"

#include "VBuffer.h"
#include "VCalcGridRows.h"
#include "VClo.h"
#include "VDocMgr.h"
#include "VFileIO.h"
#include "VGdbRec.h"
#include "VGeom.h"

#include <utility>

// The block: the flag, the selected element (from version 2), the intervals and widths, the
// output flag, the counted elements and points, the extra stations (from version 2) and the IP
// rows (from version 5). s is const for writing.
template <class S, class Op> int RosenStored::Fields(S& s, Op op, std::int32_t version)
{
    // The order of the terms is the stored order, and the first one that fails ends the walk. A
    // field added later needs its own version gate, or older blocks would be read out of step.
    return op.Byte(s.m_Flag) && (version < 2 || op.Int(s.m_SelElm)) && RosenPrmWalk(s, op) && op.Byte(s.m_OutFlag) &&
           RosenRows(s.m_ElmList, op, RosenElmFields(version >= 3)) && RosenRows(s.m_PtList, op, RosenPtFields()) &&
           (version < 2 || RosenRows(s.m_StaPtList, op, RosenStaFields(version >= 4))) &&
           (version < 5 || RosenRows(s.m_IPList, op, RosenIPFields()));
}

RosenData::RosenData()
{
    m_ElmList.push_back(std::make_unique<RosenElmRec>());
    m_ElmList.push_back(std::make_unique<RosenElmRec>());
}

RosenData::~RosenData() { RosenData::Clear(); }

RosenElmRec* RosenData::Elm(int i) const
{
    return i >= 0 && i < static_cast<int>(m_ElmList.size()) ? m_ElmList[static_cast<size_t>(i)].get() : nullptr;
}

RosenElmRec* RosenData::ElmAt(int i)
{
    // The grid call lengthens a short list, so only a negative index gives null here, while Elm
    // adds no rows.
    if (i < 0) return nullptr;
    return VCalcGridAt(m_ElmList, i).get();
}

RosenStaRec* RosenData::StaAt(int i)
{
    if (i < 0) return nullptr;
    return VCalcGridAt(m_StaPtList, i).get();
}

int RosenData::Invalidate()
{
    const int was = IsCalc();
    m_Flag &= static_cast<BYTE>(~ROSEN_FLAG_CALC);
    return was;
}

void RosenData::Clear()
{
    m_IPList.clear();
    m_StaPtList.clear();
    m_SpList.clear();
    m_ElmList.clear();
    m_PtList.clear();
}

void RosenData::ClearPtList() { m_PtList.clear(); }

int RosenData::SetVGdbRecCalcData(VGdbRec* rec)
{
    return PutFields(rec, ROSEN_VERSION, static_cast<const RosenStored&>(*this));
}

int RosenData::GetVGdbRecCalcData(const VGdbRec* rec)
{
    // What an older block lacks stays as it is.
    return GetFields(rec, 1, ROSEN_VERSION, static_cast<RosenStored&>(*this),
                     [this](RosenStored& read, std::int32_t version) {
                         // These limits mirror the gates in Fields: what it skips for a version is
                         // moved from this route into the record read.
                         if (version < 2) {
                             read.m_SelElm = m_SelElm;
                             read.m_StaPtList = std::move(m_StaPtList);
                         }
                         if (version < 5) read.m_IPList = std::move(m_IPList);
                     });
}

void RosenData::TakeHandOver(VBuffer* buffer)
{
    if (!buffer) return;
    const int n = buffer->GetNum();
    if (auto* prm = reinterpret_cast<RosenPrmRec*>(buffer->Get(0))) {
        // Only the settings part is assigned. The handed-over record is deleted here and its slot
        // zeroed, so that no stale pointer stays in the buffer.
        static_cast<RosenPrmRec&>(*this) = *prm;
        delete prm;
        buffer->Put(0, 0);
    }
    if (n >= 2) {
        m_ElmList.clear();
        // A blank row 0 keeps the first element handed over at row 1.
        m_ElmList.push_back(std::make_unique<RosenElmRec>());
        int i = 1;
        for (; i < n; ++i) {
            auto* row = reinterpret_cast<RosenElmRec*>(buffer->Get(i));
            if (!row) break;
            m_ElmList.emplace_back(row);
            buffer->Put(i, 0);
        }
        // Steps over the null item. With 7 items and the null at 4, items 1 to 3 are elements and
        // 5 and 6 are IP rows.
        for (++i; i < n; ++i) {
            if (auto* ip = reinterpret_cast<RosenIPRec*>(buffer->Get(i))) {
                m_IPList.emplace_back(ip);
                buffer->Put(i, 0);
            }
        }
        m_Flag |= ROSEN_FLAG_CALC;
    }
    delete buffer;
    m_Flag |= ROSEN_FLAG_FROMIP | ROSEN_FLAG_FIXED;
}

CString RosenData::MakePtName(const CString& base, const CString& number, const double& interval,
                              const double& distance)
{
    CString name;
    if (!(m_OutFlag & ROSEN_OUT_NOIPNAME)) name += base;
    name += "№";
    name += number;
    // The part from the plus sign is added only when the two intervals differ: a station text
    // 3+5.00 adds +5.00.
    if (!VIsZero(m_StaPitch - m_CalcPitch)) {
        const CString sta = VCloCreateSokuten(GetDocMgr(), interval, distance);
        const int plus = sta.Find('+');
        if (plus >= 0) name += sta.Mid(plus);
    }
    return name;
}

int RosenData::IsPtName(const CString& name) { return RouteCalcNamed(name, m_ElmList, m_PtList); }

unsigned int RosenData::GetID() { return ROSEN_ID; }
CString RosenData::GetCalcName() { return "路線座標計算"; }

CString RosenData::StaText(const double& distance) { return VCloCreateSokuten(GetDocMgr(), m_StaPitch, distance); }
