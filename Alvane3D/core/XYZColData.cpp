/*
 * Fills a point list from a text file and writes it back as text. Read leaves the parsing to
 * VXyzColRead and takes the result through two local adapters: one passes progress to line and bar
 * 1 of the viewer's window, the other stores each point and widens the bounds. Clear also resets
 * the filter and the preset count, so it comes before SetFilter and SetCount, and those come
 * before Read.
 */
#include "XYZColData.h"

#include "V3DProgress.h"
#include "VFileIO.h"
#include "VXyzColReader.h"

#include <cfloat>
#include <cstdio>

XYZColData::XYZColData() { Clear(); }

XYZColData::~XYZColData() = default;

void XYZColData::Clear()
{
    m_Points.clear();
    // Reversed limits mark empty bounds: HasBounds stays false until a first point lowers the
    // minimum and raises the maximum.
    m_MinX = m_MinY = m_MinZ = DBL_MAX;
    m_MaxX = m_MaxY = m_MaxZ = -DBL_MAX;
    m_Flag = 0;
    m_MinH = -1000.0f;
    m_MaxH = 1000.0f;
    m_Count = 0;
    m_Error.Empty();
}

void XYZColData::SetFilter(BYTE flag, float minH, float maxH)
{
    m_Flag = flag;
    m_MinH = minH;
    m_MaxH = maxH;
}

void XYZColData::Widen(const XYZColRec& p)
{
    // No else between the two tests of an axis: a first point with x = 5 has to set both limits to
    // 5.
    if (p.x < m_MinX) m_MinX = p.x;
    if (p.x > m_MaxX) m_MaxX = p.x;
    if (p.y < m_MinY) m_MinY = p.y;
    if (p.y > m_MaxY) m_MaxY = p.y;
    if (p.z < m_MinZ) m_MinZ = p.z;
    if (p.z > m_MaxZ) m_MaxZ = p.z;
}

int XYZColData::Read(const CString& path, V3DProgress* progress)
{
    m_Error.Empty();
    // The viewer's window reports a point file on its lower line and bar.
    class LowerLine : public VXyzColProgress {
    public:
        explicit LowerLine(V3DProgress* p) : m_p(p) {}
        void SetMessageText(const CString& text) override { m_p->SetMessageText(1, text); }
        void SetProcessMax(int max) override { m_p->SetProcessMax(1, max); }
        void SetProcessPos(int pos) override { m_p->SetProcessPos(1, pos); }
        bool StopRequested() const override { return m_p->IsStopped() != 0; }

    private:
        V3DProgress* m_p;
    } lower(progress);
    class Points : public VXyzColSink {
    public:
        explicit Points(XYZColData& d) : m_d(d) {}
        bool Reserve(std::size_t points) override
        {
            m_d.m_Points.clear();
            m_d.m_Points.reserve(points);
            return true;
        }
        void Add(const VXyzColPoint& p) override
        {
            XYZColRec r;
            r.x = p.x;
            r.y = p.y;
            r.z = p.z;
            r.a = p.val;
            r.r = p.r;
            r.g = p.g;
            r.b = p.b;
            m_d.m_Points.push_back(r);
            m_d.Widen(r);
        }

    private:
        XYZColData& m_d;
    } points(*this);
    VXyzColOptions options;
    options.heightFilter = m_Flag;
    options.minH = m_MinH;
    options.maxH = m_MaxH;
    options.count = m_Count;
    // A preset count stands for the points a read gives: none when the read fails.
    const int result = VXyzColRead(path, points, options, progress ? &lower : nullptr, &m_Error);
    m_Count = result ? static_cast<int>(m_Points.size()) : 0;
    return result;
}

int XYZColData::Write(CFile* file, BYTE flag, float minH, float maxH, V3DProgress* progress, int& counter) const
{
    char line[200];
    for (int i = 0; i < m_Count; ++i) {
        if (progress) {
            // A stop ends the loop but still returns 1, with the lines so far written.
            if (progress->IsStopped()) break;
            if (counter % 100 == 0) progress->SetProcessPos(0, counter);
        }
        const XYZColRec& p = m_Points[static_cast<size_t>(i)];
        // Counted before the filter, so the bar also moves for points that are left out.
        ++counter;
        if ((flag & 1) && maxH <= p.z) continue;
        if ((flag & 2) && minH >= p.z) continue;
        const int len =
            std::snprintf(line, sizeof line, "%.03f,%.03f,%.03f,%d,%d,%d,%d\r\n", p.x, p.y, p.z, p.a, p.r, p.g, p.b);
        // snprintf returns the length the whole text needs, so 200 or more would mean a cut line.
        // A finite float takes at most 44 characters here, which makes 152 for the longest line.
        if (len <= 0 || len >= static_cast<int>(sizeof line)) return 0;
        if (!VFileWrite(file, line, static_cast<UINT>(len))) return 0;
    }
    return 1;
}
