#include "XYZColData.h"

#include "V3DProgress.h"
#include "V3DText.h"
#include "VFileIO.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <new>

namespace {

// The shortest point line is "0,0,0" and a line end, so a file cannot hold more points than this.
long long MostPoints(std::size_t bytes) { return static_cast<long long>((bytes + 1) / 6); }

BYTE Byte(int v) { return static_cast<BYTE>(v & 0xFF); }

} // namespace

XYZColData::XYZColData() { Clear(); }

XYZColData::~XYZColData() = default;

void XYZColData::Clear()
{
    m_Points.clear();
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
    V3DTextFile file;
    // A preset count stands for the points a read gives: none when the file does not open.
    if (!file.Open(path)) {
        m_Count = 0;
        return 0;
    }

    long long n = m_Count;
    if (n < 0 || n > MostPoints(file.Size())) {
        // A damaged count would make room for points that are not there.
        m_Error.Format("点群ファイルの点数 %lld が不正です。\n%s", n, path.GetString());
        m_Count = 0;
        return 0;
    }
    if (n == 0) {
        V3DLines lines(file.Begin(), file.End());
        const char *b, *e, *fb, *fe;
        while (lines.Next(&b, &e)) {
            V3DFields f(b, e, V3DFields::kPoints);
            if (f.Next(&fb, &fe)) ++n;
        }
    }
    if (n == 0) return 0;

    m_Points.clear();
    try {
        m_Points.resize(static_cast<size_t>(n));
    } catch (const std::bad_alloc&) {
        m_Error.Format("点群ファイルの %lld 点を読み込むメモリが足りません。\n%s", n, path.GetString());
        m_Points.clear();
        m_Count = 0;
        return 0;
    }
    const int total = static_cast<int>(n);
    if (progress) {
        CString text;
        text.Format("点読み込み中(%d)", total);
        progress->SetMessageText(1, text);
        progress->SetProcessMax(1, total);
    }

    int k = 0;
    V3DLines lines(file.Begin(), file.End());
    const char *b, *e;
    while (k < total && lines.Next(&b, &e)) {
        V3DFields f(b, e, V3DFields::kPoints);
        const char *fb, *fe;
        if (!f.Next(&fb, &fe)) continue;
        if (progress) {
            if (progress->IsStopped()) break;
            if (k % 100 == 0 || k == total - 2) progress->SetProcessPos(1, k);
        }
        XYZColRec p;
        double y = 0, z = 0;
        const double x = V3DAtof(fb, fe);
        if (!f.NextReal(&y) || !f.NextReal(&z)) continue;
        // A coordinate beyond a float's range is no point to show.
        if (!V3DToFloat(x, &p.x) || !V3DToFloat(y, &p.y) || !V3DToFloat(z, &p.z)) continue;
        int v = 0;
        if (f.NextInt(&v)) {
            p.a = Byte(v);
            if (f.NextInt(&v)) {
                p.r = Byte(v);
                if (f.NextInt(&v)) {
                    p.g = Byte(v);
                    if (f.NextInt(&v)) p.b = Byte(v);
                }
            }
        }
        if ((m_Flag & 1) && p.z >= m_MaxH) continue;
        if ((m_Flag & 2) && p.z <= m_MinH) continue;
        m_Points[static_cast<size_t>(k)] = p;
        Widen(p);
        ++k;
    }
    m_Count = k;
    return 1;
}

int XYZColData::Write(CFile* file, BYTE flag, float minH, float maxH, V3DProgress* progress, int& counter) const
{
    char line[200];
    for (int i = 0; i < m_Count; ++i) {
        if (progress) {
            if (progress->IsStopped()) break;
            if (counter % 100 == 0) progress->SetProcessPos(0, counter);
        }
        const XYZColRec& p = m_Points[static_cast<size_t>(i)];
        ++counter;
        if ((flag & 1) && maxH <= p.z) continue;
        if ((flag & 2) && minH >= p.z) continue;
        const int len = std::snprintf(line, sizeof line, "%.03f,%.03f,%.03f,%d,%d,%d,%d\r\n", p.x, p.y, p.z, p.a,
                                      p.r, p.g, p.b);
        if (len <= 0 || len >= static_cast<int>(sizeof line)) return 0;
        if (!VFileWrite(file, line, static_cast<UINT>(len))) return 0;
    }
    return 1;
}
