#pragma once
// The growable arrays of numbers that records keep (vertices, knots, weights, dashes): a read
// outside an array gives 0.0, so arrays of one record may differ in length.

#include <cstddef>
#include <vector>

inline double VDxfAt(const std::vector<double>& a, int i)
{
    return (i >= 0 && static_cast<size_t>(i) < a.size()) ? a[static_cast<size_t>(i)] : 0.0;
}

// Sets element i, first lengthening the array with 0.0; a negative i gives 0 and changes nothing.
inline int VDxfSetAt(std::vector<double>& a, int i, const double& v)
{
    if (i < 0) return 0;
    if (static_cast<size_t>(i) >= a.size()) a.resize(static_cast<size_t>(i) + 1, 0.0);
    a[static_cast<size_t>(i)] = v;
    return 1;
}

// Appends v and gives 1.
inline int VDxfAppend(std::vector<double>& a, const double& v)
{
    a.push_back(v);
    return 1;
}

// Empties the array and gives its storage back.
inline void VDxfRelease(std::vector<double>& a) { std::vector<double>().swap(a); }
