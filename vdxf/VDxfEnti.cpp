/*
 * Carries the shared entity attributes between group pairs and VDxfEnti with one table, and snaps
 * lineweights to a standard set. Entity tables reach that table through their Enti row, while
 * VDxfEntiRead takes a single pair from a caller. A lineweight is stored as read and snapped only
 * when written.
 */
#include "VDxfEnti.h"

#include "VDxfField.h"
#include "VDxfPair.h"

#include <cmath>
#include <cstring>

void VDxfEntiCopy(VDxfEnti& dst, const VDxfEnti& src) { dst = src; }

const VDxfFields<VDxfEnti>& VDxfEntiFields()
{
    using F = VDxfField<VDxfEnti>;
    // Built on first use, so the constructor of an entity's table can rely on it whatever the
    // order of start-up. The default colour 256 is written, as only -1 is skipped.
    static const VDxfFields<VDxfEnti> fields{
        F::Int(67, &VDxfEnti::PaperSpace).Unless(-1),
        F::Name(8, &VDxfEnti::Layer).NotEmpty(),
        F::Name(6, &VDxfEnti::LType).NotEmpty(),
        F::Int(62, &VDxfEnti::Color).Unless(-1),
        F::Int(420, &VDxfEnti::TrueColor).Unless(-1),
        F::Real(48, &VDxfEnti::LTypeScale).Significant(),
        F::LineWeight(370, &VDxfEnti::LineWeight).Unless(-1),
    };
    return fields;
}

int VDxfEntiRead(int code, VDxfEnti& enti, const VDxfSpan& value)
{
    return VDxfEntiFields().Take(enti, code, value) ? 1 : 0;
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
    VDxfEntiFields().Write(file, enti);
    return 1;
}

// Negative weights do not reach the search: -1 to -3 come back unchanged and anything lower
// becomes -3.
int VDxfStdLineWeight(int weight)
{
    static const double kStd[] = {0.0,  0.05, 0.09, 0.13, 0.15, 0.18, 0.20, 0.25, 0.30, 0.35, 0.40, 0.50,
                                  0.53, 0.60, 0.70, 0.80, 0.90, 1.00, 1.06, 1.20, 1.40, 1.58, 2.00, 2.11};
    constexpr int kCount = static_cast<int>(sizeof kStd / sizeof kStd[0]);
    // By layer, by block and the default stay what they are.
    if (weight < 0) return weight >= -3 ? weight : -3;
    // The search stops at the first standard weight above x and compares it with the one before.
    // Weight 27 lies between 0.25 and 0.30, is nearer to 0.25 and gives 25.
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
