#include "CrossRec.h"

#include "VFileIO.h"

namespace {

struct Writer {
    CFile* f;
    int Int(const std::int32_t& v) { return VFileWrite(f, &v, 4); }
    int Str(const CString& v) { return VFileWriteCString(f, v); }
    int Dbl(const double& v) { return VFileWrite(f, &v, 8); }
    int Byte(const BYTE& v) { return VFileWrite(f, &v, 1); }
};

struct Reader {
    CFile* f;
    int Int(std::int32_t& v) { return VFileRead(f, &v, 4); }
    int Str(CString& v) { return VFileReadCString(f, &v); }
    int Dbl(double& v) { return VFileRead(f, &v, 8); }
    int Byte(BYTE& v) { return VFileRead(f, &v, 1); }
};

template <class R, class Op> int Fields(R& r, Op op)
{
    return op.Int(r.number) && op.Str(r.name) && op.Dbl(r.X) && op.Dbl(r.Y) && op.Dbl(r.radius) && op.Byte(r.flags);
}

template <class R, class Op> int LineFields(R& r, Op op)
{
    return op.Int(r.number) && op.Str(r.name) && op.Dbl(r.x) && op.Dbl(r.y) && op.Dbl(r.value) && op.Dbl(r.angle) &&
           op.Byte(r.flags);
}

} // namespace

int VCrossWriteRow(CFile* f, const CrossPtRec& r) { return Fields(r, Writer{f}) ? 1 : 0; }
int VCrossWriteRow(CFile* f, const CrossLinePtRec& r) { return LineFields(r, Writer{f}) ? 1 : 0; }

int VCrossReadRow(CFile* f, CrossPtRec* r)
{
    CrossPtRec read;
    if (!r || !Fields(read, Reader{f})) return 0;
    *r = read;
    return 1;
}

int VCrossReadRow(CFile* f, CrossLinePtRec* r)
{
    CrossLinePtRec read;
    if (!r || !LineFields(read, Reader{f})) return 0;
    *r = read;
    return 1;
}
