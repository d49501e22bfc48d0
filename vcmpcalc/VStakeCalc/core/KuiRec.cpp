#include "KuiRec.h"

#include "VFileFields.h"

namespace {

// On file the width and the distance come before the position.
template <class R, class Op> int StakeFields(R& r, Op op)
{
    return op.Byte(r.kind) && op.Int(r.number) && op.Str(r.name) && op.Int(r.reserved) && op.Str(r.station) &&
           op.Dbl(r.width) && op.Dbl(r.dist) && op.Dbl(r.x) && op.Dbl(r.y) && op.Dbl(r.angle) && op.Byte(r.flags);
}

template <class R, class Op> int ExtraFields(R& r, Op op, bool withStation)
{
    return op.Str(r.name) && (!withStation || op.Str(r.station)) && op.Dbl(r.dist) && op.Byte(r.flags);
}

} // namespace

int VKuiWriteStake(CFile* f, const KuiStakeRow& r) { return StakeFields(r, VFileFieldWriter{f}) ? 1 : 0; }
int VKuiWriteExtra(CFile* f, const KuiExtraRow& r) { return ExtraFields(r, VFileFieldWriter{f}, true) ? 1 : 0; }

int VKuiReadStake(CFile* f, KuiStakeRow* r)
{
    KuiStakeRow read;
    if (!r || !StakeFields(read, VFileFieldReader{f})) return 0;
    *r = read;
    return 1;
}

int VKuiReadExtra(CFile* f, KuiExtraRow* r, bool withStation)
{
    KuiExtraRow read;
    if (!r || !ExtraFields(read, VFileFieldReader{f}, withStation)) return 0;
    *r = read;
    return 1;
}
