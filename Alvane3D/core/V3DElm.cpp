/*
 * Implements the element tree, in which a group owns what is added to it and deletes it through
 * the virtual destructor, nested groups included. Copies are made by Clone, which a group calls on
 * its elements, so a whole subtree is copied without knowing the kinds in it. A polygon keeps its
 * vertices in a private group and so reuses the same growth, clean-up and copying.
 */
#include "V3DElm.h"

#include "XYZColData.h"

#include <climits>
#include <cstring>

V3DElm::~V3DElm() = default;
V3DElm* V3DElm::Clone() const { return nullptr; }
int V3DElm::GetType() const { return 0; }

V3DGrp::~V3DGrp() { DeleteAll(); }

void V3DGrp::DeleteAll()
{
    for (int i = 0; i < m_Array.count; ++i) {
        delete m_Array.data[i];
        m_Array.data[i] = nullptr;
    }
    delete[] m_Array.data;
    m_Array = V3DElmArray{};
}

// The group owns elm even on failure: a full array that cannot grow deletes it and gives -1, so
// the caller must not touch it then. Capacity goes 0, 20, 40, 80 and so on.
int V3DGrp::AddElm(V3DElm* elm)
{
    if (m_Array.count >= m_Array.capacity) {
        // Doubling keeps a polygon of a million vertices one pass over its lines; growing by a
        // fixed step copied the whole array at every step.
        const int capacity = m_Array.capacity < 20            ? 20
                             : m_Array.capacity > INT_MAX / 2 ? INT_MAX
                                                              : m_Array.capacity * 2;
        if (capacity <= m_Array.count) {
            delete elm;
            return -1;
        }
        V3DElm** data = new V3DElm*[capacity]();
        if (m_Array.count) std::memcpy(data, m_Array.data, sizeof(V3DElm*) * m_Array.count);
        delete[] m_Array.data;
        m_Array.data = data;
        m_Array.capacity = capacity;
    }
    m_Array.data[m_Array.count++] = elm;
    return m_Array.count - 1;
}

V3DElm* V3DGrp::GetElm(int index) const
{
    if (index < 0 || index >= m_Array.count) return nullptr;
    return m_Array.data[index];
}

// Null slots and elements whose Clone gives null are left out, so indices in the copy can be lower
// than in the source. The display list number is not copied and stays 0.
V3DElm* V3DGrp::Clone() const
{
    auto* grp = new V3DGrp;
    grp->m_Name = m_Name;
    for (int i = 0; i < m_Array.count; ++i)
        if (const V3DElm* e = m_Array.data[i])
            if (V3DElm* copy = e->Clone()) grp->AddElm(copy);
    return grp;
}

V3DElm* V3DPt::Clone() const { return new V3DPt(*this); }
V3DElm* V3DPoint::Clone() const { return new V3DPoint(*this); }
V3DElm* V3DLine::Clone() const { return new V3DLine(*this); }
V3DElm* V3DArc::Clone() const { return new V3DArc(*this); }
V3DElm* V3DString::Clone() const { return new V3DString(*this); }

V3DPoints::V3DPoints() : m_Data(std::make_unique<XYZColData>()) {}
// Defined here because the unique_ptr must see the full XYZColData to delete it, and the header
// only declares that class.
V3DPoints::~V3DPoints() = default;

V3DElm* V3DPoints::Clone() const
{
    // The points themselves are not copied: a clone names the same file and filter.
    auto* pts = new V3DPoints;
    pts->m_Path = m_Path;
    pts->m_Flag = m_Flag;
    pts->m_MinH = m_MinH;
    pts->m_MaxH = m_MaxH;
    pts->m_Count = m_Count;
    return pts;
}

V3DPoly::V3DPoly() : m_Vertices(std::make_unique<V3DGrp>()) {}
V3DPoly::~V3DPoly() = default;

V3DElm* V3DPoly::Clone() const
{
    auto* poly = new V3DPoly;
    poly->m_Width = m_Width;
    poly->m_R = m_R;
    poly->m_G = m_G;
    poly->m_B = m_B;
    poly->m_Flag = m_Flag;
    // The cast holds because V3DGrp::Clone builds a V3DGrp; reset also deletes the empty group
    // made by the constructor.
    poly->m_Vertices.reset(static_cast<V3DGrp*>(m_Vertices->Clone()));
    return poly;
}
