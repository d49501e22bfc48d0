/*
 * Builds a similarity transform from two control rows and carries the points to transform with it.
 * Compute has Fit compose the matrix, reads scale, angle and origin back from it, then fills the
 * targets. The stored block holds the parameters, the two control rows and the point rows, and
 * loading walks them in the same order.
 */
#include "ZMat3Data.h"

#include "VFileFields.h"
#include "VGdbRec.h"
#include "VGeom.h"
#include "VMatrix.h"
#include "ZPairFields.h"

#include <cmath>

ZMat3Data::ZMat3Data()
{
    // Fit and the storing code take rows 0 and 1 without a check, so both must exist from the
    // start.
    m_PairList.Add();
    m_PairList.Add();
}

void ZMat3Data::Clear() { m_PtList.Clear(); }

int ZMat3Data::SetVGdbRecCalcData(VGdbRec* rec)
{
    if (!rec) return 0;
    rec->SetName(m_Name);
    return PutCalcData(rec, ZMAT3_VERSION, [this](CFile* f) {
        VFileFieldWriter w{f};
        if (!VCalcFieldsWalk(*this, w, VCalcFields<ZMat3Data>(kZMat3Fields))) return 0;
        // The control rows' flags play no part; the record keeps them 0.
        for (int i = 0; i < 2; ++i) {
            ZPtPairRec row = *Base(i);
            row.flags = 0;
            if (!ZPairRowFields(row, w)) return 0;
        }
        return m_PtList.Walk(w, ZPTPAIRW_VERSION);
    });
}

int ZMat3Data::GetVGdbRecCalcData(const VGdbRec* rec)
{
    return GetCalcData(rec, ZMAT3_VERSION, ZMAT3_VERSION, [this, rec](CFile* f, std::int32_t version) {
        VFileFieldReader rd{f};
        ZPairScratch<ZMat3Data> head{kZMat3Fields, {}};
        ZPtPairList base, rows;
        if (!head.Read(rd)) return 0;
        for (int i = 0; i < 2; ++i)
            if (!ZPairRowFields(*base.Add(), rd)) return 0;
        if (!rows.Walk(rd, version)) return 0;
        head.Take(*this);
        m_PairList = std::move(base);
        m_PtList = std::move(rows);
        m_Name = rec->GetName();
        return 1;
    });
}

int ZMat3Data::Fit(VMatrix* m) const
{
    const ZPtPairRec& a = *Base(0);
    const ZPtPairRec& b = *Base(1);
    const double sx1 = a.X[ZPTPAIR_SRC], sy1 = a.Y[ZPTPAIR_SRC], sx2 = b.X[ZPTPAIR_SRC], sy2 = b.Y[ZPTPAIR_SRC];
    const double tx1 = a.X[ZPTPAIR_DST], ty1 = a.Y[ZPTPAIR_DST], tx2 = b.X[ZPTPAIR_DST], ty2 = b.Y[ZPTPAIR_DST];
    const double source = VGetDist(sx1, sy1, sx2, sy2);
    if (VIsZero(source)) return 0;
    // Moving the first source point to the origin first makes the scale and the turns act about
    // it. With sources (10,10), (10,20) and targets (100,100), (100,120) the scale is 20/10 = 2
    // and the turns cancel; source (10,15) becomes (0,5), (0,10), then (100,110).
    m->Init();
    m->Move(-sx1, -sy1);
    m->Scale(VGetDist(tx1, ty1, tx2, ty2) / source);
    m->Turn(-VGetAngle(sx1, sy1, sx2, sy2));
    m->Turn(VGetAngle(tx1, ty1, tx2, ty2));
    m->Move(tx1, ty1);
    for (double v : {m->m11, m->m12, m->m21, m->m22, m->dx, m->dy})
        if (!std::isfinite(v)) return 0;
    return 1;
}

int ZMat3Data::Compute(CString* why)
{
    if (why) why->Empty();
    Invalidate();
    VMatrix m;
    if (!Fit(&m)) {
        if (why) *why = "基準点1と基準点2の変換前の座標が同じ位置です。変換できません。";
        ForgetResults();
        return 0;
    }
    m_Scale = m.GetScaleX();
    m_Angle = m.GetAngle();
    // The origin kept is where the source system's (0,0) lands, so both start at zero before the
    // in-place conversion.
    m_X0 = 0.0;
    m_Y0 = 0.0;
    m.ConvXY(&m_X0, &m_Y0);
    CarryPoints(m);
    m_CalcFlag |= ZPAIRDATA_CALC;
    return 1;
}
