/*
 * Fits an affine transform to the common points in use, carries the points to transform with it,
 * and stores and reloads the element through the shared row routines.
 */
#include "ZAffineData.h"

#include "VGdbRec.h"

#include <cmath>

int ZAffineData::SetVGdbRecCalcData(VGdbRec* rec)
{
    if (!rec) return 0;
    rec->SetName(m_Name);
    return PutCalcData(rec, ZAFFINE_VERSION, [this](CFile* f) { return WriteRows(f); });
}

int ZAffineData::GetVGdbRecCalcData(const VGdbRec* rec)
{
    return GetCalcData(rec, ZAFFINE_VERSION, ZAFFINE_VERSION,
                       [this, rec](CFile* f, std::int32_t version) { return ReadRows(f, version, rec); });
}

int ZAffineData::Fit(VCalcAffine* fit) const
{
    fit->Init(m_PairList.GetNum());
    int used = 0;
    for (int i = 0; i < m_PairList.GetNum(); ++i) {
        const ZPtPairRec* r = m_PairList.Get(i);
        if (!r->InUse()) continue;
        fit->AddRec(r->X[ZPTPAIR_SRC], r->Y[ZPTPAIR_SRC], r->X[ZPTPAIR_DST], r->Y[ZPTPAIR_DST]);
        ++used;
    }
    // With no pair in use the solver is not run, and a solution with a non-finite parameter counts
    // as a failed fit.
    if (!used || !fit->CalcPrm()) return 0;
    for (const ZAffineField& f : ZAffineFields())
        if (!std::isfinite(f.Dbl(*fit))) return 0;
    return 1;
}

int ZAffineData::Compute(CString* why)
{
    if (why) why->Empty();
    // Both are cleared before the first return, so an empty list or a failed fit leaves no earlier
    // result.
    Invalidate();
    ForgetResults();
    if (m_PairList.GetNum() == 0) return 0;
    VCalcAffine fit;
    if (!Fit(&fit)) {
        // Rows that are all out of use fail without a message, as an empty list does.
        bool any = false;
        for (int i = 0; i < m_PairList.GetNum(); ++i) any = any || m_PairList.Get(i)->InUse();
        if (why && any) *why = "共通点から変換係数を求められません。一直線上にない3点以上の共通点が必要です。";
        return 0;
    }
    m_CalcFlag |= ZPAIRDATA_CALC;
    CarryPoints([&fit](double x, double y, double* tx, double* ty) { return fit.CalcAffine(x, y, tx, ty); });
    return 1;
}
