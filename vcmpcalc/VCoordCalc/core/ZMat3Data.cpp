#include "ZMat3Data.h"

#include "VFileIO.h"
#include "VGdbRec.h"
#include "VGeom.h"
#include "VMatrix.h"

#include <cmath>

ZMat3Data::ZMat3Data()
{
    m_PairList.Add();
    m_PairList.Add();
}

ZMat3Data::~ZMat3Data() = default;

void ZMat3Data::Clear() { m_PtList.Clear(); }

int ZMat3Data::SetVGdbRecCalcData(VGdbRec* rec)
{
    if (!rec) return 0;
    rec->SetName(m_Name);
    return PutCalcData(rec, ZMAT3_VERSION, [this](CFile* f) {
        if (!VFileWrite(f, &m_CalcFlag, 1) || !VFileWrite(f, &m_X0, 8) || !VFileWrite(f, &m_Y0, 8) ||
            !VFileWrite(f, &m_Angle, 8) || !VFileWrite(f, &m_Scale, 8) || !VFileWrite(f, &m_Reserved, 1))
            return 0;
        // The control rows' flags play no part; the record keeps them 0.
        for (int i = 0; i < 2; ++i) {
            ZPtPairRec row = *Base(i);
            row.flags = 0;
            if (!ZPtPairWrite(f, row)) return 0;
        }
        return m_PtList.Write(f);
    });
}

int ZMat3Data::GetVGdbRecCalcData(const VGdbRec* rec)
{
    return GetCalcData(rec, ZMAT3_VERSION, ZMAT3_VERSION, [this, rec](CFile* f, std::int32_t version) {
        BYTE flag = 0, reserved = 0;
        double x0 = 0, y0 = 0, angle = 0, scale = 1.0;
        ZPtPairList base, rows;
        if (!VFileRead(f, &flag, 1) || !VFileRead(f, &x0, 8) || !VFileRead(f, &y0, 8) || !VFileRead(f, &angle, 8) ||
            !VFileRead(f, &scale, 8) || !VFileRead(f, &reserved, 1))
            return 0;
        for (int i = 0; i < 2; ++i)
            if (!ZPtPairRead(f, base.Add())) return 0;
        if (!rows.Read(f, version)) return 0;
        m_CalcFlag = flag;
        m_X0 = x0;
        m_Y0 = y0;
        m_Angle = angle;
        m_Scale = scale;
        m_Reserved = reserved;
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
    const int fitted = Fit(&m);
    if (fitted) {
        m_Scale = m.GetScaleX();
        m_Angle = m.GetAngle();
        m_X0 = 0.0;
        m_Y0 = 0.0;
        m.ConvXY(&m_X0, &m_Y0);
    } else if (why) {
        *why = "基準点1と基準点2の変換前の座標が同じ位置です。変換できません。";
    }
    for (int i = 0; i < m_PtList.GetNum(); ++i) {
        ZPtPairRec* r = m_PtList.Get(i);
        r->flags &= static_cast<BYTE>(~ZPTPAIR_CALC);
        if (!fitted || !r->InUse()) continue;
        r->X[ZPTPAIR_DST] = r->X[ZPTPAIR_SRC];
        r->Y[ZPTPAIR_DST] = r->Y[ZPTPAIR_SRC];
        m.ConvXY(&r->X[ZPTPAIR_DST], &r->Y[ZPTPAIR_DST]);
        r->flags |= ZPTPAIR_CALC;
    }
    KeepFiniteResults();
    if (!fitted) return 0;
    m_CalcFlag |= ZPAIRDATA_CALC;
    return 1;
}
