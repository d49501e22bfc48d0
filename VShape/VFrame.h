#pragma once
// The table frame (kind 15): an axis-parallel grid hanging from its top-left corner
// (origin.x + offsetX, origin.y - offsetY), rows following toward smaller y, columns toward larger x.

#include "VLine.h"
#include "VPt.h"
#include "VRect.h"
#include "VShape.h"

#include <cstdint>
#include <vector>

class VFrame : public VShape {
public:
    std::int32_t valA = 0; // carried for the frame's users
    std::int32_t valB = 0;
    VPt origin;
    double offsetX = 0.0;
    double offsetY = 0.0;

    VFrame() = default;
    VFrame(const VFrame& f);
    ~VFrame() override = default;
    VFrame& operator=(const VFrame& f);

    // Equal values and equal outer rectangles; the split into rows and columns is not compared.
    int operator==(const VFrame& f) const;
    int operator!=(const VFrame& f) const { return !(*this == f); }
    VFrame operator*(const VMatrix& m) const;
    VFrame& operator*=(const VMatrix& m);

    void Clear();
    int GetRecCnt() const { return static_cast<int>(m_rows.size()); }
    int GetColCnt() const { return static_cast<int>(m_cols.size()); }
    // Out of range: a zero that is not part of the table.
    const double& RecSize(int i) const;
    double& recSize(int i);
    const double& ColSize(int i) const;
    double& colSize(int i);
    int AddRec(const double& h);
    int InsRec(int i, const double& h);
    int DelRec(int i);
    int AddCol(const double& w);
    int InsCol(int i, const double& w);
    int DelCol(int i);

    VRect GetRecRect(int r) const;
    VLine GetRecLine(int r) const;
    VRect GetColRect(int k) const;
    VLine GetColLine(int k) const;
    VRect GetRect(int r, int k) const;
    // The grid node nearest to p; of equally near nodes the first row by row.
    int GetEDGE(const VPt& p, VPt* node) const;
    // The cell holding p; a point on a shared line belongs to the first cell.
    int GetRecCol(const VPt& p, int* row, int* col) const;
    // The sorted outer rectangle.
    VRect GetOuterRect() const;
    VPt GetTopLeft() const;

    void Matrix(const VMatrix& m) override;
    void MatrixUP(const VGMatrix& g) override;
    void MatrixPU(const VGMatrix& g) override;
    int Write(CFile* f) const override;
    int WriteSpan(VMemSpanOut* s) const override;
    int Read(CFile* f) override;
    int ReadSpan(VMemSpan* s) override;
    UINT DataSize() const override;
    VShape* Clone() const override;
    VShapeID GetID() const override { return VShapeIDFrame; }

private:
    // Heights of rows 0 .. r - 1 and widths of columns 0 .. k - 1 (indices past the end count all).
    double H(int r) const;
    double W(int k) const;
    void Scale(const VMatrix& m);

    std::vector<double> m_rows;
    std::vector<double> m_cols;
    // One body for a file and for a span.
    template <class F> int ReadFrom(F* f);
    template <class F> int WriteTo(F* f) const;
};
