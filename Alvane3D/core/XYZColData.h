#pragma once
// The viewer's coloured point list: points read from a text file of x, y, z and up to four
// integers (a fourth value, red, green, blue; the form VXyzColReader.h reads), with an optional
// height filter and an optional preset count, and written back as text with the filter applied
// again.

#include "CString.h"
#include "VTypes.h"

#include <vector>

class CFile;
class V3DProgress;

struct XYZColRec {
    float x = 0, y = 0, z = 0;
    BYTE a = 0; // the fourth value, kept as read
    BYTE r = 0, g = 0, b = 0;
};

class XYZColData {
public:
    XYZColData();
    virtual ~XYZColData();
    XYZColData(const XYZColData&) = delete;
    XYZColData& operator=(const XYZColData&) = delete;

    // No points (their room kept), empty bounds, no filter, heights -1000 .. 1000, count 0.
    virtual void Clear();

    // 1 when the file was read (also when no point passed the filter or the user stopped); 0
    // when it cannot be opened, has no non-empty line, or its preset count is impossible for
    // it (GetError then says why).
    int Read(const CString& path, V3DProgress* progress);
    // Writes the kept points that pass the given filter, one "%.03f,%.03f,%.03f,%d,%d,%d,%d"
    // line each; counter grows by every point visited. 0 when a write failed.
    int Write(CFile* file, BYTE flag, float minH, float maxH, V3DProgress* progress, int& counter) const;

    int GetCount() const { return m_Count; }
    const XYZColRec& Rec(int index) const { return m_Points[static_cast<size_t>(index)]; }
    double MinX() const { return m_MinX; }
    double MinY() const { return m_MinY; }
    double MinZ() const { return m_MinZ; }
    double MaxX() const { return m_MaxX; }
    double MaxY() const { return m_MaxY; }
    double MaxZ() const { return m_MaxZ; }
    // False while no point widened the bounds.
    bool HasBounds() const { return m_MinX <= m_MaxX; }

    // Filter bits: bit 0 drops points at or above the maximum height, bit 1 at or below the minimum.
    void SetFilter(BYTE flag, float minH, float maxH);
    BYTE GetFlag() const { return m_Flag; }
    float GetMinH() const { return m_MinH; }
    float GetMaxH() const { return m_MaxH; }
    // Before reading: the number of points to read (0 counts the file).
    void SetCount(int count) { m_Count = count; }
    const CString& GetError() const { return m_Error; }

private:
    void Widen(const XYZColRec& p);

    std::vector<XYZColRec> m_Points;
    double m_MinX, m_MaxX, m_MinY, m_MaxY, m_MinZ, m_MaxZ;
    BYTE m_Flag = 0;
    float m_MinH = -1000.0f;
    float m_MaxH = 1000.0f;
    int m_Count = 0;
    CString m_Error;
};
