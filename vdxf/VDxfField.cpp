/*
 * Maps a run of n points to group codes, with x, y and z of point k under 10 + k, 20 + k and 30 +
 * k. A run may hold at most ten points, since an eleventh x would fall on code 20, the first y.
 */
#include "VDxfField.h"

void VDxfReadPointRun(const VDxfPairReader& r, double* x, double* y, double* z, int n)
{
    const int c = r.Code();
    if (c >= 10 && c < 10 + n)
        x[c - 10] = r.Real();
    else if (c >= 20 && c < 20 + n)
        y[c - 20] = r.Real();
    else if (c >= 30 && c < 30 + n)
        z[c - 30] = r.Real();
}

void VDxfWritePointRun(CFile* file, const double* x, const double* y, const double* z, int n)
{
    for (int k = 0; k < n; ++k) {
        VDxfWriteReal(file, 10 + k, x[k]);
        VDxfWriteReal(file, 20 + k, y[k]);
        VDxfWriteReal(file, 30 + k, z[k]);
    }
}

std::vector<int> VDxfPointRunCodes(int n)
{
    std::vector<int> codes;
    for (int base : {10, 20, 30})
        for (int k = 0; k < n; ++k) codes.push_back(base + k);
    return codes;
}
