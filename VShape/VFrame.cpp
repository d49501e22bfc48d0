/*
 * Keeps a table grid as two lists of sizes, row heights and column widths, and derives lines,
 * cells and rectangles from them on demand by summing from the top-left corner. No absolute line
 * positions are stored, so inserting, deleting or resizing a row moves the rows after it with no
 * further update. Transforms convert the origin and scale the offsets and sizes. Reading and
 * writing each have one template body for files and spans; the two must agree field by field with
 * each other and with DataSize.
 */
#include "VFrame.h"

#include "VGeom.h"
#include "VShapeRecord.h"

#include <algorithm>
#include <limits>

namespace {

constexpr size_t kGrowStep = 5;

void Grow(std::vector<double>& v)
{
    if (v.size() == v.capacity()) v.reserve(v.capacity() + kGrowStep);
}

// An index outside the present entries, such as the -1 passed by AddRec, appends instead. The
// result is the index where x ended up: with 3 sizes, i = 1 answers 1 and i = 3 answers 3.
int InsertAt(std::vector<double>& v, int i, const double& x)
{
    Grow(v);
    if (i >= 0 && i < static_cast<int>(v.size())) {
        v.insert(v.begin() + i, x);
        return i;
    }
    v.push_back(x);
    return static_cast<int>(v.size()) - 1;
}

double SumFirst(const std::vector<double>& v, int n)
{
    const int end = std::clamp(n, 0, static_cast<int>(v.size()));
    double s = 0;
    for (int i = 0; i < end; ++i) s += v[static_cast<size_t>(i)];
    return s;
}

// Stands in for a size outside the table; reset on every access so it always reads zero.
double& Scratch()
{
    // Shared by all frames: a value written through an out-of-range recSize or colSize lands here
    // instead of in a table and is wiped by the next such access.
    static double z;
    z = 0.0;
    return z;
}

double SizeAt(const std::vector<double>& v, int i)
{
    return (i >= 0 && i < static_cast<int>(v.size())) ? v[static_cast<size_t>(i)] : 0.0;
}

template <class F> int ReadSizes(F* f, std::vector<double>* v)
{
    std::int32_t n = 0;
    if (!VRecGetCount(f, &n, sizeof(double))) return 0;
    std::vector<double> sizes(static_cast<size_t>(n));
    if (n > 0 && !VFileRead(f, sizes.data(), static_cast<UINT>(n * sizeof(double)))) return 0;
    *v = std::move(sizes);
    return 1;
}

template <class F> int WriteSizes(F* f, const std::vector<double>& v)
{
    const std::int32_t n = static_cast<std::int32_t>(v.size());
    if (!VRecPut(f, n)) return 0;
    return n == 0 || VFileWrite(f, v.data(), static_cast<UINT>(n * sizeof(double)));
}

} // namespace

VFrame::VFrame(const VFrame& f) : VShape() { *this = f; }

VFrame& VFrame::operator=(const VFrame& f)
{
    if (this == &f) return *this;
    valA = f.valA;
    valB = f.valB;
    origin = f.origin;
    offsetX = f.offsetX;
    offsetY = f.offsetY;
    m_rows.assign(f.m_rows.begin(), f.m_rows.end());
    m_rows.shrink_to_fit();
    m_cols.assign(f.m_cols.begin(), f.m_cols.end());
    m_cols.shrink_to_fit();
    return *this;
}

// The edges are compared through VIsZero, not by exact equality, and frames with different origins
// and offsets are equal when their corners coincide.
int VFrame::operator==(const VFrame& f) const
{
    if (valA != f.valA || valB != f.valB) return 0;
    const VRect a = GetOuterRect(), b = f.GetOuterRect();
    return VIsZero(a.x1 - b.x1) && VIsZero(a.y2 - b.y2) && VIsZero(a.x2 - b.x2) && VIsZero(a.y1 - b.y1) ? 1 : 0;
}

VFrame VFrame::operator*(const VMatrix& m) const
{
    VFrame r(*this);
    r.Matrix(m);
    return r;
}

VFrame& VFrame::operator*=(const VMatrix& m)
{
    Matrix(m);
    return *this;
}

void VFrame::Clear()
{
    std::vector<double>().swap(m_rows);
    std::vector<double>().swap(m_cols);
}

const double& VFrame::RecSize(int i) const
{
    if (i < 0 || i >= GetRecCnt()) return Scratch();
    return m_rows[static_cast<size_t>(i)];
}

double& VFrame::recSize(int i)
{
    if (i < 0 || i >= GetRecCnt()) return Scratch();
    return m_rows[static_cast<size_t>(i)];
}

const double& VFrame::ColSize(int i) const
{
    if (i < 0 || i >= GetColCnt()) return Scratch();
    return m_cols[static_cast<size_t>(i)];
}

double& VFrame::colSize(int i)
{
    if (i < 0 || i >= GetColCnt()) return Scratch();
    return m_cols[static_cast<size_t>(i)];
}

int VFrame::AddRec(const double& h) { return InsertAt(m_rows, -1, h); }

int VFrame::InsRec(int i, const double& h) { return InsertAt(m_rows, i, h); }

int VFrame::DelRec(int i)
{
    if (i < 0 || i >= GetRecCnt()) return 0;
    m_rows.erase(m_rows.begin() + i);
    return 1;
}

// Columns answer 1 where rows answer the index: callers of both rely on it.
int VFrame::AddCol(const double& w)
{
    InsertAt(m_cols, -1, w);
    return 1;
}

int VFrame::InsCol(int i, const double& w)
{
    const bool inside = i >= 0 && i < GetColCnt();
    InsertAt(m_cols, i, w);
    return inside ? i : 1;
}

int VFrame::DelCol(int i)
{
    if (i < 0 || i >= GetColCnt()) return 0;
    m_cols.erase(m_cols.begin() + i);
    return 1;
}

double VFrame::H(int r) const { return SumFirst(m_rows, r); }

double VFrame::W(int k) const { return SumFirst(m_cols, k); }

VPt VFrame::GetTopLeft() const { return VPtCopy(origin.x + offsetX, origin.y - offsetY); }

VRect VFrame::GetOuterRect() const
{
    const VPt T = GetTopLeft();
    // With the corner at (0, 100), widths 10 and 20 and heights 5 and 5 this is (0, 100) to (30,
    // 90); sorting makes y1 90 and y2 100.
    VRect r(T.x, T.y, T.x + W(GetColCnt()), T.y - H(GetRecCnt()));
    r.Sort();
    return r;
}

VRect VFrame::GetRecRect(int r) const
{
    const VPt T = GetTopLeft();
    // Not sorted: y1 is the row's upper edge, y2 the lower. An index past the end gives zero
    // height at the bottom line, since H clamps and SizeAt answers 0.
    return VRect(T.x, T.y - H(r), T.x + W(GetColCnt()), T.y - H(r) - SizeAt(m_rows, r));
}

VLine VFrame::GetRecLine(int r) const
{
    const VPt T = GetTopLeft();
    return VLine(T.x, T.y - H(r), T.x + W(GetColCnt()), T.y - H(r));
}

VRect VFrame::GetColRect(int k) const
{
    const VPt T = GetTopLeft();
    return VRect(T.x + W(k), T.y, T.x + W(k) + SizeAt(m_cols, k), T.y - H(GetRecCnt()));
}

VLine VFrame::GetColLine(int k) const
{
    const VPt T = GetTopLeft();
    return VLine(T.x + W(k), T.y, T.x + W(k), T.y - H(GetRecCnt()));
}

VRect VFrame::GetRect(int r, int k) const
{
    const VPt T = GetTopLeft();
    const double x1 = T.x + W(k), y1 = T.y - H(r);
    return VRect(x1, y1, x1 + SizeAt(m_cols, k), y1 - SizeAt(m_rows, r));
}

int VFrame::GetEDGE(const VPt& p, VPt* node) const
{
    const VPt T = GetTopLeft();
    double best = std::numeric_limits<double>::infinity();
    VPt found = T;
    int any = 0;
    double y = T.y;
    // Both loops run one past the last index because n rows have n + 1 lines. Node (0, 0) is
    // visited even without rows or columns, so an empty table still answers its corner.
    for (int r = 0; r <= GetRecCnt(); ++r) {
        if (r > 0) y -= m_rows[static_cast<size_t>(r - 1)];
        double x = T.x;
        for (int k = 0; k <= GetColCnt(); ++k) {
            if (k > 0) x += m_cols[static_cast<size_t>(k - 1)];
            const double d = VGetDist(p.x, p.y, x, y);
            if (d < best) {
                best = d;
                found = VPtCopy(x, y);
                any = 1;
            }
        }
    }
    if (node) *node = found;
    return any;
}

int VFrame::GetRecCol(const VPt& p, int* row, int* col) const
{
    const VPt T = GetTopLeft();
    if (p.x < T.x) return 0;
    int k = -1;
    double x = T.x;
    for (int i = 0; i < GetColCnt(); ++i) {
        x += m_cols[static_cast<size_t>(i)];
        // Takes the first column whose right edge reaches p.x: with widths 10 and 20 from x = 0,
        // p.x = 10 is in column 0 and p.x = 10.5 in column 1.
        if (x >= p.x) {
            k = i;
            break;
        }
    }
    if (k < 0) return 0;
    // Written before the row is looked for, so *col can change although the answer is 0 for a
    // point above or below the table.
    if (col) *col = k;
    if (p.y > T.y) return 0;
    double y = T.y;
    for (int i = 0; i < GetRecCnt(); ++i) {
        y -= m_rows[static_cast<size_t>(i)];
        if (y <= p.y) {
            if (row) *row = i;
            return 1;
        }
    }
    return 0;
}

void VFrame::Scale(const VMatrix& m)
{
    // Only the scale factors of m reach the offsets and sizes. The grid stays parallel to the
    // axes, and a rotation in m acts on the origin alone.
    const double sx = m.GetScaleX(), sy = m.GetScaleY();
    offsetX *= sx;
    offsetY *= sy;
    for (double& w : m_cols) w *= sx;
    for (double& h : m_rows) h *= sy;
}

void VFrame::Matrix(const VMatrix& m)
{
    VConvMatrix{m}(origin);
    Scale(m);
}

void VFrame::MatrixUP(const VGMatrix& g)
{
    VConvUP{g}(origin);
    Scale(g);
}

void VFrame::MatrixPU(const VGMatrix& g)
{
    VConvPU{g}(origin);
    Scale(g);
}

template <class F> int VFrame::WriteTo(F* f) const
{
    const BYTE version = 1;
    return VRecPut(f, version) && VRecPut(f, valA) && VRecPut(f, valB) && VFileWrite(f, origin) &&
                   VRecPut(f, offsetX) && VRecPut(f, offsetY) && WriteSizes(f, m_rows) && WriteSizes(f, m_cols)
               ? 1
               : 0;
}

int VFrame::Write(CFile* f) const { return WriteTo(f); }
int VFrame::WriteSpan(VMemSpanOut* s) const { return WriteTo(s); }

template <class F> int VFrame::ReadFrom(F* f)
{
    // The sizes go first, so after a failed read the frame holds no old rows or columns, though
    // the scalar fields may be partly replaced.
    Clear();
    BYTE version = 0;
    if (!VRecGet(f, &version) || version != 1) return 0;
    if (!VRecGet(f, &valA) || !VRecGet(f, &valB)) return 0;
    if (!VFileRead(f, &origin)) return 0;
    if (!VRecGet(f, &offsetX) || !VRecGet(f, &offsetY)) return 0;
    if (!ReadSizes(f, &m_rows)) return 0;
    return ReadSizes(f, &m_cols);
}

int VFrame::Read(CFile* f) { return ReadFrom(f); }
int VFrame::ReadSpan(VMemSpan* s) { return ReadFrom(s); }

// 49 is the version byte, the two values (8), the origin (16), the offsets (16) and the two counts
// (8). A table of 3 rows and 2 columns adds 24 + 16 and takes 89 bytes.
UINT VFrame::DataSize() const { return static_cast<UINT>(49 + 8 * m_rows.size() + 8 * m_cols.size()); }

VShape* VFrame::Clone() const { return new VFrame(*this); }
