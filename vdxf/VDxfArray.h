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

// Each array to length n, cut or filled with 0.0.
inline void VDxfSquare(size_t) {}
template <class... More> void VDxfSquare(size_t n, std::vector<double>& a, More&... more)
{
    a.resize(n, 0.0);
    VDxfSquare(n, more...);
}

// The point lists of records, as arrays side by side whose first gives the count. A copy holds
// the points its source reads out: the other arrays are cut or filled with 0.0 to the count.
// This is the one thing a record's copy does beyond copying its members, so records that hold
// these copy by default.
struct VDxfPointsXY {
    std::vector<double> XArray, YArray;

    VDxfPointsXY() = default;
    VDxfPointsXY(const VDxfPointsXY& o) : XArray(o.XArray), YArray(o.YArray) { VDxfSquare(XArray.size(), YArray); }
    VDxfPointsXY& operator=(const VDxfPointsXY& o)
    {
        if (this != &o) {
            XArray = o.XArray;
            YArray = o.YArray;
            VDxfSquare(XArray.size(), YArray);
        }
        return *this;
    }
};

// With a bulge (F) per vertex.
struct VDxfPointsXYF {
    std::vector<double> XArray, YArray, FArray;

    VDxfPointsXYF() = default;
    VDxfPointsXYF(const VDxfPointsXYF& o) : XArray(o.XArray), YArray(o.YArray), FArray(o.FArray)
    {
        VDxfSquare(XArray.size(), YArray, FArray);
    }
    VDxfPointsXYF& operator=(const VDxfPointsXYF& o)
    {
        if (this != &o) {
            XArray = o.XArray;
            YArray = o.YArray;
            FArray = o.FArray;
            VDxfSquare(XArray.size(), YArray, FArray);
        }
        return *this;
    }
};

struct VDxfPointsXYZ {
    std::vector<double> XArray, YArray, ZArray;

    VDxfPointsXYZ() = default;
    VDxfPointsXYZ(const VDxfPointsXYZ& o) : XArray(o.XArray), YArray(o.YArray), ZArray(o.ZArray)
    {
        VDxfSquare(XArray.size(), YArray, ZArray);
    }
    VDxfPointsXYZ& operator=(const VDxfPointsXYZ& o)
    {
        if (this != &o) {
            XArray = o.XArray;
            YArray = o.YArray;
            ZArray = o.ZArray;
            VDxfSquare(XArray.size(), YArray, ZArray);
        }
        return *this;
    }
};

// Control points with a weight (W) each, and fit points.
struct VDxfSplinePoints {
    std::vector<double> XArray, YArray, ZArray, WArray;
    std::vector<double> FXArray, FYArray, FZArray;

    VDxfSplinePoints() = default;
    VDxfSplinePoints(const VDxfSplinePoints& o)
        : XArray(o.XArray), YArray(o.YArray), ZArray(o.ZArray), WArray(o.WArray), FXArray(o.FXArray),
          FYArray(o.FYArray), FZArray(o.FZArray)
    {
        Square();
    }
    VDxfSplinePoints& operator=(const VDxfSplinePoints& o)
    {
        if (this != &o) {
            XArray = o.XArray;
            YArray = o.YArray;
            ZArray = o.ZArray;
            WArray = o.WArray;
            FXArray = o.FXArray;
            FYArray = o.FYArray;
            FZArray = o.FZArray;
            Square();
        }
        return *this;
    }

private:
    void Square()
    {
        VDxfSquare(XArray.size(), YArray, ZArray, WArray);
        VDxfSquare(FXArray.size(), FYArray, FZArray);
    }
};
