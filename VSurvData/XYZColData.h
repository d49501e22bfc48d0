#pragma once
// Coloured point clouds read from text (the form VXyzColReader.h reads): one point a line, X, Y,
// Z and up to four small integers (a value and a colour). The points are kept in single
// precision, which is what the image commands need of a cloud of millions.

#include "CString.h"
#include "VTypes.h"
#include "VXyzColReader.h"

#include <limits>
#include <vector>

class VCmdProgressDlg;

struct XYZColRec {
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;
    BYTE Val = 0;
    BYTE ColR = 0;
    BYTE ColG = 0;
    BYTE ColB = 0;
};

using XYZColProgress = VXyzColProgress;

class XYZColData {
public:
    XYZColData() = default;
    XYZColData(const XYZColData&) = delete;
    XYZColData& operator=(const XYZColData&) = delete;
    virtual ~XYZColData() = default;

    // Empties the list and resets the bounds.
    virtual void Clear();

    // Replaces the list by the points of the file; 1 when a line with a value was found, 0 when
    // the file cannot be opened or holds none, or memory runs out (nothing changes then). A stop
    // of the progress window keeps the points read so far. The bounds widen from their current
    // values.
    int Read(const CString& path, XYZColProgress* progress);
    int Read(const CString& path) { return Read(path, static_cast<XYZColProgress*>(nullptr)); }
    // The same under the common progress window (in the library's window half).
    int Read(const CString& path, VCmdProgressDlg* progress);

    unsigned GetCount() const { return static_cast<unsigned>(m_recs.size()); }
    // i must be below GetCount.
    XYZColRec* Rec(unsigned i) { return &m_recs[i]; }
    const XYZColRec* Rec(unsigned i) const { return &m_recs[i]; }

    const double& MinX() const { return m_minX; }
    const double& MaxX() const { return m_maxX; }
    const double& MinY() const { return m_minY; }
    const double& MaxY() const { return m_maxY; }
    const double& MinZ() const { return m_minZ; }
    const double& MaxZ() const { return m_maxZ; }

protected:
    void SetMinMax(const double& x, const double& y, const double& z);

private:
    std::vector<XYZColRec> m_recs;
    double m_minX = std::numeric_limits<double>::infinity();
    double m_maxX = -std::numeric_limits<double>::infinity();
    double m_minY = std::numeric_limits<double>::infinity();
    double m_maxY = -std::numeric_limits<double>::infinity();
    double m_minZ = std::numeric_limits<double>::infinity();
    double m_maxZ = -std::numeric_limits<double>::infinity();
};
