// The spline a record keeps of an imported DXF spline, as the export reads it from the record's
// user data: accepted bytes make the curve's cubic pieces, the spline is carried onto them as the
// export carries it onto the drawing's curve, and goes out as DXF text.

#include "CMemFile.h"
#include "VDxfKept.h"
#include "VDxfReadConv.h"
#include "VDxfSpline.h"
#include "VDxfSplineCurve.h"
#include "VFuzzTarget.h"
#include "VGdbTbl.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// The bytes a record keeps of a spline, as the import stores them.
std::string Kept(const VDxfSpline& s)
{
    std::unique_ptr<VCGrp> rec(VCGrpClone());
    VDxfSetKeptSpline(rec.get(), s);
    const BYTE* p = rec->GetUserDataPtr("DXFSPLINE");
    return std::string(reinterpret_cast<const char*>(p), rec->GetUserDataSize("DXFSPLINE"));
}

// A weighted cubic, a closed periodic one and one of degree 5.
void WriteSeeds(const char* folder)
{
    const double cp[7][2] = {{0, 0}, {15, 30}, {30, -10}, {45, 25}, {60, 0}, {75, 40}, {90, 10}};
    VDxfSpline open;
    for (double k : {0, 0, 0, 0, 1, 2, 3, 4, 4, 4, 4}) open.AddNot(k);
    for (int i = 0; i < 7; ++i) open.AddX(cp[i][0]), open.AddY(cp[i][1]), open.AddZ(i), open.SetW(i, 1 + i % 3);
    open.Flags = 4;
    vfuzz::WriteSeed(folder, "rational.bin", Kept(open));
    VDxfSpline closed;
    for (int k = 0; k < 14; ++k) closed.AddNot(k);
    for (int i = 0; i < 10; ++i) closed.AddX(cp[i % 7][0]), closed.AddY(cp[i % 7][1]), closed.AddZ(0);
    closed.Flags = 3;
    vfuzz::WriteSeed(folder, "periodic.bin", Kept(closed));
    VDxfSpline quintic;
    quintic.Degree = 5;
    for (double k : {0, 0, 0, 0, 0, 0, 1, 2, 2, 2, 2, 2, 2}) quintic.AddNot(k);
    for (int i = 0; i < 7; ++i) quintic.AddX(cp[i][0]), quintic.AddY(cp[i][1]), quintic.AddZ(0);
    vfuzz::WriteSeed(folder, "quintic.bin", Kept(quintic));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vfuzz::InitApp();
    if (const char* out = std::getenv("VFUZZ_SEEDS_OUT")) WriteSeeds(out);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vfuzz::InitApp();
    VDxfSpline kept;
    if (!VDxfReadKeptSpline(data, size, &kept)) return 0;
    std::vector<VPt> pieces;
    std::vector<double> z;
    if (!VDxfSplineBezierPoints(kept, VDxfReadConv::kCurveTolerance, &pieces, &z)) return 0;
    VDxfSpline out;
    if (!VDxfSplineFollowing(kept, pieces, VDxfReadConv::kCurveTolerance, &out)) return 0;
    CMemFile file;
    out.Write(&file);
    return 0;
}
