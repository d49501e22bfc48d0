#include "ZHelmertData.h"

#include "VCalcHelmert.h"
#include "VFileFields.h"
#include "VGdbRec.h"
#include "VGeom.h"

#include <array>
#include <cmath>

namespace {

// The ten fitted values, of the element or of a fit, which name them alike.
template <class T> std::array<double T::*, 10> Params()
{
    return {&T::m_A,        &T::m_B,        &T::m_RmsX,     &T::m_RmsY,  &T::m_SrcCentX,
            &T::m_SrcCentY, &T::m_DstCentX, &T::m_DstCentY, &T::m_Angle, &T::m_Ratio};
}

} // namespace

ZHelmertData::ZHelmertData() : ZPairData(true) {}

int ZHelmertData::SetVGdbRecCalcData(VGdbRec* rec)
{
    if (!rec) return 0;
    rec->SetName(m_Name);
    return PutCalcData(rec, ZHELMERT_VERSION, [this](CFile* f) {
        VFileFieldWriter w{f};
        return VCalcFieldsWalk(*this, w, ZHelmertFields()) && WriteRows(f);
    });
}

int ZHelmertData::GetVGdbRecCalcData(const VGdbRec* rec)
{
    return GetCalcData(rec, 1, ZHELMERT_VERSION, [this, rec](CFile* f, std::int32_t version) {
        ZPairScratch<ZHelmertData> head{ZHelmertFields(), {}};
        if (!head.Read(VFileFieldReader{f}) || !ReadRows(f, version, rec)) return 0;
        head.Take(*this);
        m_IsFixRatio = m_IsFixRatio ? 1 : 0;
        return 1;
    });
}

int ZHelmertData::Fit(VCalcHelmert* fit) const
{
    fit->Init(m_PairList.GetNum());
    fit->m_IsFixRatio = m_IsFixRatio;
    fit->m_FixRatio = 1.0;
    int used = 0, weighed = 0;
    double W = 0, sx = 0, sy = 0;
    for (int i = 0; i < m_PairList.GetNum(); ++i) {
        const ZPtPairWRec* r = Pair(i);
        if (!r->InUse()) continue;
        if (r->weight < 0) return ZHELMERT_NEGATIVE;
        fit->AddRec(r->X[ZPTPAIR_SRC], r->Y[ZPTPAIR_SRC], r->X[ZPTPAIR_DST], r->Y[ZPTPAIR_DST], r->weight);
        W += r->weight;
        sx += r->weight * r->X[ZPTPAIR_SRC];
        sy += r->weight * r->Y[ZPTPAIR_SRC];
        ++used;
        if (r->weight > 0) ++weighed;
    }
    if (!used) return ZHELMERT_NONE;
    if (!(W > 0)) return ZHELMERT_NOWEIGHT;
    // Sources on one spot fix no rotation and no scale: the solver would put every point on the
    // target centroid. Pairs of weight 0 take no part in the fit, so they neither spread the
    // sources nor count as a second point.
    // The fit's own copy of the pairs in use is read here, a fraction of the rows' size.
    if (weighed >= 2) {
        double D = 0;
        for (int i = 0; i < fit->GetRecNum(); ++i) {
            const VCalcHelmertRec& r = *fit->GetRec(i);
            if (!(r.weight > 0)) continue;
            const double u = r.x - sx / W, v = r.y - sy / W;
            D += u * u + v * v;
        }
        if (D < 1e-6) return ZHELMERT_COINCIDENT;
    }
    if (!fit->CalcPrm()) return ZHELMERT_FAILED;
    // One common point is a pure shift: rotation 0 at the scale of 1.
    if (weighed == 1) {
        fit->m_Ratio = 1.0;
        fit->m_A = 1.0;
        fit->m_B = 0.0;
    }
    for (double VCalcHelmert::*p : Params<VCalcHelmert>())
        if (!std::isfinite(fit->*p)) return ZHELMERT_FAILED;
    if (!std::isfinite(fit->m_P) || !std::isfinite(fit->m_Q)) return ZHELMERT_FAILED;
    return ZHELMERT_OK;
}

void ZHelmertData::Residual(VCalcHelmert& fit, const ZPtPairRec& r, double* ex, double* ey, double* el)
{
    double x = 0, y = 0;
    fit.CalcHelmert(r.X[ZPTPAIR_SRC], r.Y[ZPTPAIR_SRC], &x, &y);
    *ex = x - r.X[ZPTPAIR_DST];
    *ey = y - r.Y[ZPTPAIR_DST];
    *el = VGetDist(r.X[ZPTPAIR_DST], r.Y[ZPTPAIR_DST], x, y);
}

CString ZHelmertData::PrmText(const ZHelmertField& f, int angleMode)
{
    if (f.dbl == &ZHelmertData::m_Ratio) return RatioText(ShownRatio());
    return VCalcFieldText(*this, f, *this, angleMode);
}

CString ZHelmertData::StatusText(int status)
{
    switch (status) {
    case ZHELMERT_NEGATIVE: return "重みに負の値があります。0以上の整数を入力して下さい。";
    case ZHELMERT_NOWEIGHT: return "共通点の重みの合計が0です。変換できません。";
    case ZHELMERT_COINCIDENT: return "共通点の元座標がすべて同じ位置にあるため、変換できません。";
    case ZHELMERT_FAILED: return "計算できません。値を確認して下さい。";
    default: return CString();
    }
}

int ZHelmertData::Compute(CString* why)
{
    if (why) why->Empty();
    Invalidate();
    // Carrying the points clears each one's result as it goes, so only a failure clears them here.
    if (m_PairList.GetNum() == 0) {
        ForgetResults();
        return 0;
    }
    VCalcHelmert fit;
    const int status = Fit(&fit);
    if (status != ZHELMERT_OK) {
        ForgetResults();
        if (why) *why = StatusText(status);
        return 0;
    }
    for (int i = 0; i < m_PairList.GetNum(); ++i) {
        ZPtPairWRec* r = Pair(i);
        if (!r->InUse()) continue;
        Residual(fit, *r, &r->EX, &r->EY, &r->EL);
        r->flags &= static_cast<BYTE>(~ZPTPAIR_NORES);
    }
    m_CalcFlag |= ZPAIRDATA_CALC;
    CarryPoints([&fit](double x, double y, double* tx, double* ty) {
        fit.CalcHelmert(x, y, tx, ty);
        return 1;
    });
    const auto mine = Params<ZHelmertData>();
    const auto fitted = Params<VCalcHelmert>();
    for (int i = 0; i < 10; ++i) this->*mine[i] = fit.*fitted[i];
    return 1;
}
