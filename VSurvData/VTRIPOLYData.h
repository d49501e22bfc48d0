#pragma once
// The triangle-network block of a point file: a base line and rows that each fix a new point by
// two earlier points and two side lengths. Point 0 is POS1, 1 is POS2, n >= 2 the point of row
// n - 2.

#include "TRIPolyData.h"
#include "VVBLData.h"

struct VTRIPOLYElm {
    std::int32_t PNo1 = -1;
    std::int32_t PNo2 = -1;
    double Len1 = 0.0;
    double Len2 = 0.0;
    double X = 0.0;
    double Y = 0.0;
    double Val = 0.0; // carried through, used by nobody
};

class VTRIPOLYData : public VVBLData {
public:
    double Pos1X = 0.0;
    double Pos1Y = 0.0;
    double Pos2X = 0.0;
    double Pos2Y = 0.0;
    std::int32_t ZRnd = 4, ZRndType = 1;
    std::int32_t DRnd = 4, DRndType = 1;
    std::int32_t MRnd = 4, MRndType = 1;
    std::vector<std::unique_ptr<VTRIPOLYElm>> ElmArray;

    CString toString() const override;
    int setStringLine(const CString& line) override;
    int createGElm(VGBuff* out) const override;
    VVBLID GetID() const override { return VVBLID_TRIPOLY; }

    void Init();
    int getElmNum() const { return static_cast<int>(ElmArray.size()); }
    // Null for an index outside the rows.
    VTRIPOLYElm* getElm(int i) const;
    void addElm(VTRIPOLYElm* e);
    int delElm(int i);
    void clearElm() { ElmArray.clear(); }

    // The base points of row i, resolved; -1 for an index outside the rows.
    int GetPNo1(int i) const;
    int GetPNo2(int i) const;

    // The rows as the triangle-network record takes them over.
    std::vector<TRIPolyInRow> TriRows() const;

private:
    int PointXY(int k, double* x, double* y) const;
};
