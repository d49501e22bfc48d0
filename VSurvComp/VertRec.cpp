#include "VertRec.h"

#include "VClo.h"
#include "VFileFields.h"

namespace {

template <class P, class Op> int FixFields(P& p, Op op)
{
    return op.Int(p.number) && op.Str(p.name) && op.Int(p.reserved) && op.Str(p.station) && op.Dbl(p.x) &&
           op.Dbl(p.y) && op.Dbl(p.angle) && op.Byte(p.flags);
}

template <class R, class Op> int RowFields(R& r, Op op)
{
    return op.Int(r.number) && op.Str(r.name) && op.Dbl(r.x) && op.Dbl(r.y) && op.Int(r.reserved) &&
           op.Str(r.station) && op.Dbl(r.fx) && op.Dbl(r.fy) && op.Dbl(r.dist) && op.Dbl(r.offset) &&
           op.Byte(r.flags);
}

} // namespace

int VVertWriteFix(CFile* f, const VertFixPt& p) { return FixFields(p, VFileFieldWriter{f}) ? 1 : 0; }
int VVertWriteRow(CFile* f, const VertPtRec& r) { return RowFields(r, VFileFieldWriter{f}) ? 1 : 0; }

int VVertReadFix(CFile* f, VertFixPt* p)
{
    VertFixPt read;
    if (!p || !FixFields(read, VFileFieldReader{f})) return 0;
    *p = read;
    return 1;
}

int VVertReadRow(CFile* f, VertPtRec* r)
{
    VertPtRec read;
    if (!r || !RowFields(read, VFileFieldReader{f})) return 0;
    *r = read;
    return 1;
}

CString VVertStationLabel(const CString& station)
{
    if (station.IsEmpty()) return CString();
    return VCloCreateQSokuten(CString("№") + station);
}
