#include "ZMatData.h"

#include "VFileFields.h"
#include "VGdbRec.h"
#include "VMatrix.h"

int ZMatData::SetVGdbRecCalcData(VGdbRec* rec)
{
    if (!rec) return 0;
    rec->SetName(m_Name);
    return PutCalcData(rec, ZMAT_VERSION, [this](CFile* f) {
        VFileFieldWriter w{f};
        return VCalcFieldsWalk(*this, w, VCalcFields<ZMatData>(kZMatFields)) && m_PtList.Walk(w, ZPTPAIRW_VERSION);
    });
}

int ZMatData::GetVGdbRecCalcData(const VGdbRec* rec)
{
    return GetCalcData(rec, ZMAT_VERSION, ZMAT_VERSION, [this, rec](CFile* f, std::int32_t version) {
        ZPairScratch<ZMatData, ZMat1Data> head{kZMatFields, {}};
        ZPtPairList rows;
        if (!head.Read(VFileFieldReader{f}) || !rows.Walk(VFileFieldReader{f}, version)) return 0;
        head.Take(*this);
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
    VMatrix m;
    Transform(&m);
    CarryPoints(m);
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
