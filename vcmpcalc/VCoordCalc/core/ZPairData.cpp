#include "ZPairData.h"

#include "VCElmAttr.h"
#include "VCadCalcGrp.h"
#include "VCmdCalcHelper.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VDocMgr.h"
#include "VFileIO.h"
#include "VGdbRec.h"
#include "VGdbTbl.h"
#include "VPt.h"
#include "VRound.h"

#include <memory>

namespace {

CString Fixed(const double& v, const char* format)
{
    CString s;
    s.Format(format, v);
    return s;
}

// Every point a figure shows, in its order: the common points' sources and targets, then the
// points to transform (their targets only once computed), with the row index of the point rows.
template <class Fn> void EachShownPoint(const ZPairData& e, Fn fn)
{
    for (int i = 0; i < e.m_PairList.GetNum(); ++i) {
        const ZPtPairRec* r = e.m_PairList.Get(i);
        if (!e.PairShown(*r)) continue;
        for (int s = 0; s < 2; ++s) fn(r->name[s], VPt{r->X[s], r->Y[s]}, -1);
    }
    for (int i = 0; i < e.m_PtList.GetNum(); ++i) {
        const ZPtPairRec* r = e.m_PtList.Get(i);
        if (!r->InUse()) continue;
        fn(r->name[ZPTPAIR_SRC], VPt{r->X[ZPTPAIR_SRC], r->Y[ZPTPAIR_SRC]}, i);
        if (r->IsCalc()) fn(r->name[ZPTPAIR_DST], VPt{r->X[ZPTPAIR_DST], r->Y[ZPTPAIR_DST]}, i);
    }
}

} // namespace

CString ZPairFixedText(const double& v, int digits)
{
    CString s;
    VRound(static_cast<BYTE>(digits), 5, 1).ToText(v, &s);
    return s;
}

ZPairData::ZPairData(bool weightedPairs) : m_PairList(weightedPairs) {}
ZPairData::~ZPairData() = default;

void ZPairData::Clear()
{
    m_PairList.Clear();
    m_PtList.Clear();
}

int ZPairData::Invalidate()
{
    const int was = IsCalc() ? 1 : 0;
    m_CalcFlag &= static_cast<BYTE>(~ZPAIRDATA_CALC);
    return was;
}

int ZPairData::WriteRows(CFile* file) const
{
    return VFileWrite(file, &m_CalcFlag, 1) && m_PairList.Write(file) && m_PtList.Write(file) ? 1 : 0;
}

int ZPairData::ReadRows(CFile* file, std::int32_t version, const VGdbRec* rec)
{
    BYTE flag = 0;
    ZPtPairList pairs(m_PairList.IsWeighted()), pts(false);
    if (!VFileRead(file, &flag, 1) || !pairs.Read(file, version) || !pts.Read(file, version)) return 0;
    m_CalcFlag = flag;
    m_PairList = std::move(pairs);
    m_PtList = std::move(pts);
    m_Name = rec->GetName();
    return 1;
}

CString ZPairData::ReportTitle() { return m_Name.IsEmpty() ? GetCalcName() : m_Name; }

CString ZPairData::ZText(const double& v)
{
    if (VDocMgr* mgr = GetDocMgr()) return mgr->ZRndText(v, 0);
    return Fixed(v, "%.3f");
}

CString ZPairData::DText(const double& v)
{
    if (VDocMgr* mgr = GetDocMgr()) return mgr->DRndText(v, 0);
    return Fixed(v, "%.3f");
}

CString ZPairData::AText(const double& v, int style)
{
    if (VDocMgr* mgr = GetDocMgr()) return mgr->ARndText(v, style);
    return Fixed(v, "%.6f");
}

// The work figure: a point record per shown point, the point rows' tagged with their row.
int ZPairData::SetVGdbRecCalcVShape(VGdbRec* rec)
{
    auto* work = dynamic_cast<VCParts*>(rec);
    if (!work) return 0;
    VDocMgr* mgr = GetDocMgr();
    const VCmdCalcPrintElmJkn* jkn = mgr ? mgr->GetCalcPrintElmJkn(GetID()) : nullptr;
    VCadDeleteCalcWork(work);
    VCElmAttr attr;
    int layer = 0;
    if (jkn) {
        attr = jkn->plot.attr;
        layer = jkn->plot.layer;
    }
    VCmdCalcGetVCElmAttr(nullptr, &attr, 2);
    const int matNo = GetMatNo();
    EachShownPoint(*this, [&](const CString& name, const VPt& p, int row) {
        VCPartsElm* pt = VCadCreateZahyo(0, name, matNo, &p, nullptr, &attr, &layer);
        if (!pt) return;
        if (row >= 0) VSurvCompElmSetNo(pt, row);
        if (!work->AddData(pt)) delete pt;
    });
    return 1;
}

VGdbRec* ZPairData::CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn* given, BYTE mode)
{
    VCParts* fig = VCadCreateCalcWork(GetID());
    if (!fig) return nullptr;
    VDocMgr* mgr = GetDocMgr();
    const VCmdCalcPrintElmJkn* doc = mgr ? mgr->GetCalcPrintElmJkn(GetID()) : nullptr;
    const VCmdCalcPrintElmJkn* jkn = given ? given : doc;
    const VCmdCalcPrintElmJkn defaults;
    if (!jkn) jkn = &defaults;
    VCElmAttr markAttr = jkn->plot.attr;
    VCElmAttr textAttr = jkn->pt.attr;
    VCmdCalcGetVCElmAttr(nullptr, &markAttr, 2);
    VCmdCalcGetVCElmAttr(nullptr, &textAttr, 2);
    const int layer = jkn->plot.layer;
    const double markSize = doc ? doc->plot.size : jkn->plot.size;
    const double offset = markSize / 2.0 + 0.5;
    const bool marks = VCmdIsCalcPrintElmJknSw(jkn, VCMDCALCPRINT_PLOT) != 0;
    const bool names = VCmdIsCalcPrintElmJknSw(jkn, VCMDCALCPRINT_PTNAME) != 0;
    const int matNo = GetMatNo();
    EachShownPoint(*this, [&](const CString& name, const VPt& p, int) {
        // The sheet shows east to the right: a survey point (X, Y) sits at (Y, X).
        const double x = (mode & 1) ? p.x : p.y;
        const double y = (mode & 1) ? p.y : p.x;
        if (marks) {
            if (VGdbRec* m = VCmdCalcPrintCreatePlot(jkn->plot.kind, jkn->plot.size, markAttr, x, y)) {
                m->SetMatNo(matNo);
                m->SetLayerNo(layer);
                if (!fig->AddData(m)) delete m;
            }
        }
        if (names && !name.IsEmpty()) {
            VGdbRec* t = CreatePrintText(name, x, y, jkn->pt.size, offset, textAttr, layer, 101);
            if (t && !fig->AddData(t)) delete t;
        }
    });
    return fig;
}

int ZPairData::IsPtName(const CString& name)
{
    if (name.IsEmpty()) return 0;
    for (const ZPtPairList* list : {&m_PairList, &m_PtList})
        for (int i = 0; i < list->GetNum(); ++i) {
            const ZPtPairRec* r = list->Get(i);
            if (r->name[ZPTPAIR_SRC] == name || r->name[ZPTPAIR_DST] == name) return 1;
        }
    return 0;
}
