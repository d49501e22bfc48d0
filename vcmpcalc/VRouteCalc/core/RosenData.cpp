#include "RosenData.h"

#include "RosenRecIO.h"

#include "VBuffer.h"
#include "VClo.h"
#include "VDocMgr.h"
#include "VFileIO.h"
#include "VGdbRec.h"
#include "VGeom.h"

#include <utility>

namespace {

// Smallest stored rows, so that a count taken from the block is checked against what is left.
ULONGLONG ElmRowBytes(std::int32_t version) { return version >= 3 ? 67 : 66; }
constexpr ULONGLONG kPtRowBytes = 58;
ULONGLONG StaRowBytes(std::int32_t version) { return version >= 4 ? 17 : 13; }

template <class T> int W(CFile* f, const T& v) { return VFileWrite(f, &v, sizeof(T)); }
template <class T> int R(CFile* f, T* v) { return VFileRead(f, v, sizeof(T)); }

int WriteElm(CFile* f, const RosenElmRec& r)
{
    return W(f, r.m_PtNo) && VFileWriteCString(f, r.m_Name) && W(f, r.m_Rsv) && VFileWriteCString(f, r.m_Sta) &&
           W(f, r.m_Kind) && W(f, r.m_InMode) && W(f, r.m_Len) && W(f, r.m_X) && W(f, r.m_Y) && W(f, r.m_Dir) &&
           W(f, r.m_R) && W(f, r.m_A) && W(f, r.m_Flag);
}

int ReadElm(CFile* f, RosenElmRec* r, std::int32_t version)
{
    if (!R(f, &r->m_PtNo) || !VFileReadCString(f, &r->m_Name) || !R(f, &r->m_Rsv) ||
        !VFileReadCString(f, &r->m_Sta) || !R(f, &r->m_Kind))
        return 0;
    if (version >= 3 && !R(f, &r->m_InMode)) return 0;
    return R(f, &r->m_Len) && R(f, &r->m_X) && R(f, &r->m_Y) && R(f, &r->m_Dir) && R(f, &r->m_R) &&
           R(f, &r->m_A) && R(f, &r->m_Flag);
}

int WritePt(CFile* f, const RosenPtRec& r)
{
    return W(f, r.m_Kind) && W(f, r.m_PtNo) && VFileWriteCString(f, r.m_Name) && W(f, r.m_Rsv2) &&
           VFileWriteCString(f, r.m_Sta) && W(f, r.m_Width) && W(f, r.m_Dist) && W(f, r.m_X) && W(f, r.m_Y) &&
           W(f, r.m_Dir) && W(f, r.m_Flag);
}

int ReadPt(CFile* f, RosenPtRec* r)
{
    return R(f, &r->m_Kind) && R(f, &r->m_PtNo) && VFileReadCString(f, &r->m_Name) && R(f, &r->m_Rsv2) &&
           VFileReadCString(f, &r->m_Sta) && R(f, &r->m_Width) && R(f, &r->m_Dist) && R(f, &r->m_X) &&
           R(f, &r->m_Y) && R(f, &r->m_Dir) && R(f, &r->m_Flag);
}

int WriteSta(CFile* f, const RosenStaRec& r)
{
    return VFileWriteCString(f, r.m_Name) && VFileWriteCString(f, r.m_Sta) && W(f, r.m_Dist) && W(f, r.m_Flag);
}

int ReadSta(CFile* f, RosenStaRec* r, std::int32_t version)
{
    if (!VFileReadCString(f, &r->m_Name)) return 0;
    if (version >= 4 && !VFileReadCString(f, &r->m_Sta)) return 0;
    return R(f, &r->m_Dist) && R(f, &r->m_Flag);
}

template <class T> int WriteList(CFile* f, const std::vector<std::unique_ptr<T>>& list, int (*write)(CFile*, const T&))
{
    const auto n = static_cast<std::int32_t>(list.size());
    if (!W(f, n)) return 0;
    for (const auto& r : list)
        if (!write(f, *r)) return 0;
    return 1;
}

// A count, bounded by what the block still holds, and that many rows.
template <class T, class Read>
int ReadList(CFile* f, ULONGLONG rowBytes, std::vector<std::unique_ptr<T>>* out, Read read)
{
    std::int32_t n = 0;
    if (!R(f, &n) || n < 0 || !VFileCanRead(f, static_cast<ULONGLONG>(n) * rowBytes)) return 0;
    out->clear();
    out->reserve(static_cast<size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) {
        auto r = std::make_unique<T>();
        if (!read(f, r.get())) return 0;
        out->push_back(std::move(r));
    }
    return 1;
}

} // namespace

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
    if (i < 0) return nullptr;
    while (static_cast<int>(m_ElmList.size()) <= i) m_ElmList.push_back(std::make_unique<RosenElmRec>());
    return m_ElmList[static_cast<size_t>(i)].get();
}

RosenStaRec* RosenData::StaAt(int i)
{
    if (i < 0) return nullptr;
    while (static_cast<int>(m_StaPtList.size()) <= i) m_StaPtList.push_back(std::make_unique<RosenStaRec>());
    return m_StaPtList[static_cast<size_t>(i)].get();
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
    if (!rec) return 0;
    rec->SetName(m_Name);
    return PutCalcData(rec, ROSEN_VERSION, [this](CFile* f) {
        return W(f, m_Flag) && W(f, m_SelElm) && W(f, m_StaPitch) && W(f, m_CalcPitch) && W(f, m_LeftWidth) &&
               W(f, m_RightWidth) && W(f, m_OutFlag) && WriteList(f, m_ElmList, WriteElm) &&
               WriteList(f, m_PtList, WritePt) && WriteList(f, m_StaPtList, WriteSta) &&
               WriteList(f, m_IPList, RosenWriteIP);
    });
}

int RosenData::GetVGdbRecCalcData(const VGdbRec* rec)
{
    if (!rec) return 0;
    m_Name = rec->GetName();
    return GetCalcData(rec, 1, ROSEN_VERSION, [this](CFile* f, std::int32_t version) { return ReadCalcData(f, version); });
}

// Everything is read into a copy first, so that a block that ends early changes nothing and the
// record is not opened with half of its rows.
int RosenData::ReadCalcData(CFile* f, std::int32_t version)
{
    if (version < 1 || version > ROSEN_VERSION) return 0;
    BYTE flag = 0, out = 0;
    std::int32_t sel = m_SelElm;
    double pitch[4] = {};
    if (!R(f, &flag)) return 0;
    if (version >= 2 && !R(f, &sel)) return 0;
    for (double& p : pitch)
        if (!R(f, &p)) return 0;
    if (!R(f, &out)) return 0;
    std::vector<std::unique_ptr<RosenElmRec>> elms;
    std::vector<std::unique_ptr<RosenPtRec>> pts;
    std::vector<std::unique_ptr<RosenStaRec>> stas;
    std::vector<std::unique_ptr<RosenIPRec>> ips;
    if (!ReadList(f, ElmRowBytes(version), &elms, [version](CFile* g, RosenElmRec* r) { return ReadElm(g, r, version); }))
        return 0;
    if (!ReadList(f, kPtRowBytes, &pts, ReadPt)) return 0;
    const bool hasSta = version >= 2;
    if (hasSta &&
        !ReadList(f, StaRowBytes(version), &stas, [version](CFile* g, RosenStaRec* r) { return ReadSta(g, r, version); }))
        return 0;
    const bool hasIP = version >= 5;
    if (hasIP && !ReadList(f, ROSENIP_ROW_BYTES, &ips, RosenReadIP)) return 0;
    m_Flag = flag;
    m_SelElm = sel;
    m_StaPitch = pitch[0];
    m_CalcPitch = pitch[1];
    m_LeftWidth = pitch[2];
    m_RightWidth = pitch[3];
    m_OutFlag = out;
    m_ElmList = std::move(elms);
    m_PtList = std::move(pts);
    if (hasSta) m_StaPtList = std::move(stas);
    if (hasIP) m_IPList = std::move(ips);
    return 1;
}

void RosenData::TakeHandOver(VBuffer* buffer)
{
    if (!buffer) return;
    const int n = buffer->GetNum();
    if (auto* prm = reinterpret_cast<RosenPrmRec*>(buffer->Get(0))) {
        m_StaPitch = prm->m_StaPitch;
        m_CalcPitch = prm->m_CalcPitch;
        m_LeftWidth = prm->m_LeftWidth;
        m_RightWidth = prm->m_RightWidth;
        m_OutFlag = prm->m_OutFlag;
        delete prm;
        buffer->Put(0, 0);
    }
    if (n >= 2) {
        m_ElmList.clear();
        m_ElmList.push_back(std::make_unique<RosenElmRec>());
        int i = 1;
        for (; i < n; ++i) {
            auto* row = reinterpret_cast<RosenElmRec*>(buffer->Get(i));
            if (!row) break;
            m_ElmList.emplace_back(row);
            buffer->Put(i, 0);
        }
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
    if (!VIsZero(m_StaPitch - m_CalcPitch)) {
        const CString sta = VCloCreateSokuten(GetDocMgr(), interval, distance);
        const int plus = sta.Find('+');
        if (plus >= 0) name += sta.Mid(plus);
    }
    return name;
}

int RosenData::IsPtName(const CString& name)
{
    if (name.IsEmpty()) return 0;
    for (const auto& r : m_ElmList)
        if (r->m_Name == name) return 1;
    for (const auto& r : m_PtList)
        if (r->m_Name == name) return 1;
    return 0;
}

unsigned int RosenData::GetID() { return ROSEN_ID; }
CString RosenData::GetCalcName() { return "路線座標計算"; }

CString RosenData::StaText(const double& distance) { return VCloCreateSokuten(GetDocMgr(), m_StaPitch, distance); }
