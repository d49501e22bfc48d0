#pragma once
// What the viewer shows, held as a small tree: the view's root group holds one group per block of
// the data file and per opened point cloud; a group holds the elements below. Elements are plain
// data; the view draws them by kind.

#include "CString.h"
#include "VTypes.h"

#include <memory>

class XYZColData;

class V3DElm {
public:
    V3DElm() = default;
    V3DElm(const V3DElm&) = default;
    V3DElm& operator=(const V3DElm&) = default;
    virtual ~V3DElm();
    // A new element of the same kind with the same data (null for the base).
    virtual V3DElm* Clone() const;
    // 1 group, 2 bare point, 3 point, 4 point cloud, 5 line, 7 arc, 8 text, 9 polygon.
    virtual int GetType() const;
};

// The growable array of a group: grows in steps of 20 slots, new slots cleared.
struct V3DElmArray {
    int capacity = 0;
    int count = 0;
    V3DElm** data = nullptr;
};

class V3DGrp : public V3DElm {
public:
    V3DGrp() = default;
    V3DGrp(const V3DGrp&) = delete;
    V3DGrp& operator=(const V3DGrp&) = delete;
    ~V3DGrp() override;
    V3DElm* Clone() const override;
    int GetType() const override { return 1; }

    // Takes ownership; gives the element's index.
    int AddElm(V3DElm* elm);
    int GetCount() const { return m_Array.count; }
    int GetCapacity() const { return m_Array.capacity; }
    // Null for an index out of range.
    V3DElm* GetElm(int index) const;
    // Deletes every element; the group is empty afterwards.
    void DeleteAll();

    CString m_Name;
    int m_List = 0; // display list, 0 = none yet

private:
    V3DElmArray m_Array;
};

class V3DPt : public V3DElm {
public:
    V3DPt() = default;
    V3DPt(float x, float y, float z) : m_x(x), m_y(y), m_z(z) {}
    V3DElm* Clone() const override;
    int GetType() const override { return 2; }
    float m_x = 0, m_y = 0, m_z = 0;
};

class V3DPoint : public V3DElm {
public:
    V3DElm* Clone() const override;
    int GetType() const override { return 3; }
    CString m_Name;
    V3DPt m_Pt;
    BYTE m_Size = 0;
    BYTE m_R = 0, m_G = 0, m_B = 0;
};

class V3DPoints : public V3DElm {
public:
    V3DPoints();
    ~V3DPoints() override;
    V3DElm* Clone() const override;
    int GetType() const override { return 4; }
    XYZColData& Data() { return *m_Data; }
    const XYZColData& Data() const { return *m_Data; }

    CString m_Path;
    BYTE m_Flag = 0;
    float m_MinH = -1000.0f;
    float m_MaxH = 1000.0f;
    int m_Count = 0;

private:
    std::unique_ptr<XYZColData> m_Data;
};

class V3DLine : public V3DElm {
public:
    V3DElm* Clone() const override;
    int GetType() const override { return 5; }
    V3DPt m_P1, m_P2;
    BYTE m_Width = 0;
    BYTE m_R = 0, m_G = 0, m_B = 0;
};

class V3DArc : public V3DElm {
public:
    V3DElm* Clone() const override;
    int GetType() const override { return 7; }
    V3DPt m_P1, m_P2, m_P3;
    BYTE m_Width = 0;
    BYTE m_R = 0, m_G = 0, m_B = 0;
};

class V3DString : public V3DElm {
public:
    V3DElm* Clone() const override;
    int GetType() const override { return 8; }
    V3DPt m_P1, m_P2;
    CString m_Text;
    BYTE m_Size = 0;
    BYTE m_R = 0, m_G = 0, m_B = 0;
};

class V3DPoly : public V3DElm {
public:
    V3DPoly();
    ~V3DPoly() override;
    V3DElm* Clone() const override;
    int GetType() const override { return 9; }
    V3DGrp& Vertices() { return *m_Vertices; }
    const V3DGrp& Vertices() const { return *m_Vertices; }

    BYTE m_Width = 0;
    BYTE m_R = 0, m_G = 0, m_B = 0;
    BYTE m_Flag = 0; // bit 0 closed, bit 1 filled

private:
    std::unique_ptr<V3DGrp> m_Vertices;
};
