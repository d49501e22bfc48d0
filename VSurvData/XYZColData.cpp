/*
 * Reads a coloured point cloud into a list of single-precision records while keeping its bounding
 * box. Read passes a Sink to VXyzColRead; the Sink fills the list and widens the bounds through
 * SetMinMax.
 */
#include "XYZColData.h"

#include <algorithm>

namespace {

// The points as the image commands keep them, the bounds widening with each.
class Sink : public VXyzColSink {
public:
    // SetMinMax is protected, so Read, a member, passes in a pointer to it.
    Sink(std::vector<XYZColRec>& recs, XYZColData& data,
         void (XYZColData::*widen)(const double&, const double&, const double&))
        : m_recs(recs), m_data(data), m_widen(widen)
    {}
    bool Reserve(std::size_t points) override
    {
        // Only the points go here; the bounds keep their values until Clear.
        m_recs.clear();
        m_recs.reserve(points);
        return true;
    }
    // The bounds take the record's single-precision values, so they agree with what Rec returns.
    void Add(const VXyzColPoint& p) override
    {
        XYZColRec r;
        r.X = p.x;
        r.Y = p.y;
        r.Z = p.z;
        r.Val = p.val;
        r.ColR = p.r;
        r.ColG = p.g;
        r.ColB = p.b;
        m_recs.push_back(r);
        (m_data.*m_widen)(r.X, r.Y, r.Z);
    }

private:
    std::vector<XYZColRec>& m_recs;
    XYZColData& m_data;
    void (XYZColData::*m_widen)(const double&, const double&, const double&);
};

} // namespace

void XYZColData::Clear()
{
    // Swapping with an empty vector gives the memory back, which clear() need not do.
    std::vector<XYZColRec>().swap(m_recs);
    m_minX = m_minY = m_minZ = std::numeric_limits<double>::infinity();
    m_maxX = m_maxY = m_maxZ = -std::numeric_limits<double>::infinity();
}

void XYZColData::SetMinMax(const double& x, const double& y, const double& z)
{
    m_minX = std::min(m_minX, x);
    m_maxX = std::max(m_maxX, x);
    m_minY = std::min(m_minY, y);
    m_maxY = std::max(m_maxY, y);
    m_minZ = std::min(m_minZ, z);
    m_maxZ = std::max(m_maxZ, z);
}

int XYZColData::Read(const CString& path, XYZColProgress* progress)
{
    Sink sink(m_recs, *this, &XYZColData::SetMinMax);
    return VXyzColRead(path, sink, VXyzColOptions(), progress);
}
