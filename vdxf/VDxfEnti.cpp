#include "VDxfEnti.h"

#include "VDxfPair.h"

#include <cmath>
#include <cstring>

void VDxfEntiCopy(VDxfEnti& dst, const VDxfEnti& src) { dst = src; }

int VDxfEntiRead(int code, VDxfEnti& enti, const VDxfSpan& value)
{
    switch (code) {
    case 6: enti.LType = value.ToName(); return 1;
    case 8: enti.Layer = value.ToName(); return 1;
    case 48: enti.LTypeScale = VDxfParseReal(value); return 1;
    case 62: enti.Color = VDxfParseInt(value); return 1;
    case 67: enti.PaperSpace = VDxfParseInt(value); return 1;
    case 370: enti.LineWeight = VDxfParseInt(value); return 1;
    default: return 0;
    }
}

int VDxfEntiRead(int code, VDxfEnti& enti, const CString& value)
{
    VDxfSpan span;
    span.ptr = value.GetString();
    span.len = static_cast<unsigned>(value.GetLength());
    return VDxfEntiRead(code, enti, span);
}

int VDxfEntiWrite(CFile* file, const VDxfEnti& enti)
{
    if (enti.PaperSpace != -1) VDxfWriteInt(file, 67, enti.PaperSpace);
    if (!enti.Layer.IsEmpty()) VDxfWritePair(file, 8, enti.Layer);
    if (!enti.LType.IsEmpty()) VDxfWritePair(file, 6, enti.LType);
    if (enti.Color != -1) VDxfWriteInt(file, 62, enti.Color);
    if (std::fabs(enti.LTypeScale) >= 1e-8) VDxfWriteReal(file, 48, enti.LTypeScale);
    if (enti.LineWeight != -1) VDxfWriteInt(file, 370, VDxfStdLineWeight(enti.LineWeight));
    return 1;
}

int VDxfStdLineWeight(int weight)
{
    static const double kStd[] = {0.0,  0.05, 0.09, 0.13, 0.15, 0.18, 0.20, 0.25, 0.30, 0.35, 0.40, 0.50,
                                  0.53, 0.60, 0.70, 0.80, 0.90, 1.00, 1.06, 1.20, 1.40, 1.58, 2.00, 2.11};
    constexpr int kCount = static_cast<int>(sizeof kStd / sizeof kStd[0]);
    // By layer, by block and the default stay what they are.
    if (weight < 0) return weight >= -3 ? weight : -3;
    const double x = weight * 0.01;
    int i = 0;
    while (i < kCount && !(kStd[i] > x)) ++i;
    double mm;
    if (i == 0) {
        return 0;
    } else if (i == kCount) {
        if (x != kStd[kCount - 1]) return 0;
        mm = kStd[kCount - 1];
    } else {
        const double upper = kStd[i];
        const double lower = kStd[i - 1];
        mm = (upper - x) > (x - lower) ? lower : upper;
    }
    return static_cast<int>(mm * 100.0);
}
