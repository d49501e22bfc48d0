#include "ZMatData.h"

#include "VFileFields.h"
#include "VGdbRec.h"
#include "VMatrix.h"

namespace {

// The block before the rows: read into a copy first, so that a damaged block leaves the element.
struct MatHead {
    BYTE flag = 0;
    double x0 = 0, y0 = 0, angle = 0;
    BYTE reserved = 0;
    template <class H, class Op> static int Fields(H& h, Op op)
    {
        return op.Byte(h.flag) && op.Dbl(h.x0) && op.Dbl(h.y0) && op.Dbl(h.angle) && op.Byte(h.reserved);
    }
};

} // namespace

int ZMatData::SetVGdbRecCalcData(VGdbRec* rec)
{
    if (!rec) return 0;
    rec->SetName(m_Name);
    return PutCalcData(rec, ZMAT_VERSION, [this](CFile* f) {
        const MatHead h{m_CalcFlag, m_X0, m_Y0, m_Angle, m_Reserved};
        return MatHead::Fields(h, VFileFieldWriter{f}) && m_PtList.Write(f);
    });
}

int ZMatData::GetVGdbRecCalcData(const VGdbRec* rec)
{
    return GetCalcData(rec, ZMAT_VERSION, ZMAT_VERSION, [this, rec](CFile* f, std::int32_t version) {
        MatHead h;
        ZPtPairList rows;
        if (!MatHead::Fields(h, VFileFieldReader{f}) || !rows.Read(f, version)) return 0;
        m_CalcFlag = h.flag;
        m_X0 = h.x0;
        m_Y0 = h.y0;
        m_Angle = h.angle;
        m_Reserved = h.reserved;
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
