#include "ZMatData.h"

#include "VFileIO.h"
#include "VGdbRec.h"
#include "VMatrix.h"

int ZMatData::SetVGdbRecCalcData(VGdbRec* rec)
{
    if (!rec) return 0;
    rec->SetName(m_Name);
    return PutCalcData(rec, ZMAT_VERSION, [this](CFile* f) {
        return VFileWrite(f, &m_CalcFlag, 1) && VFileWrite(f, &m_X0, 8) && VFileWrite(f, &m_Y0, 8) &&
               VFileWrite(f, &m_Angle, 8) && VFileWrite(f, &m_Reserved, 1) && m_PtList.Write(f);
    });
}

int ZMatData::GetVGdbRecCalcData(const VGdbRec* rec)
{
    return GetCalcData(rec, ZMAT_VERSION, ZMAT_VERSION, [this, rec](CFile* f, std::int32_t version) {
        BYTE flag = 0, reserved = 0;
        double x0 = 0, y0 = 0, angle = 0;
        ZPtPairList rows;
        if (!VFileRead(f, &flag, 1) || !VFileRead(f, &x0, 8) || !VFileRead(f, &y0, 8) || !VFileRead(f, &angle, 8) ||
            !VFileRead(f, &reserved, 1) || !rows.Read(f, version))
            return 0;
        m_CalcFlag = flag;
        m_X0 = x0;
        m_Y0 = y0;
        m_Angle = angle;
        m_Reserved = reserved;
        m_PairList.Clear();
        m_PtList = std::move(rows);
        m_Name = rec->GetName();
        return 1;
    });
}

int ZMatData::Compute(CString* why)
{
    if (why) why->Empty();
    Invalidate();
    ForgetResults();
    VMatrix m;
    Transform(&m);
    for (int i = 0; i < m_PtList.GetNum(); ++i) {
        ZPtPairRec* r = m_PtList.Get(i);
        r->flags &= static_cast<BYTE>(~ZPTPAIR_CALC);
        if (!r->InUse()) continue;
        r->X[ZPTPAIR_DST] = r->X[ZPTPAIR_SRC];
        r->Y[ZPTPAIR_DST] = r->Y[ZPTPAIR_SRC];
        m.ConvXY(&r->X[ZPTPAIR_DST], &r->Y[ZPTPAIR_DST]);
        r->flags |= ZPTPAIR_CALC;
    }
    KeepFiniteResults();
    m_CalcFlag |= ZPAIRDATA_CALC;
    return 1;
}

// The sub system's axes are the main axes turned by the angle about the origin: a main point is
// first taken relative to the origin, then turned back.
void ZMat1Data::Transform(VMatrix* m) const
{
    m->Move(-m_X0, -m_Y0);
    m->Turn(-m_Angle);
}

void ZMat2Data::Transform(VMatrix* m) const
{
    m->Turn(m_Angle);
    m->Move(m_X0, m_Y0);
}
