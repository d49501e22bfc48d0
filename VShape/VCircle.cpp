/*
 * Converts between two forms of a full circle, centre with radius and three points on the rim, and
 * compares, transforms and stores both. A three-point circle keeps its points alone and works out
 * centre and radius on each request, while a VCircle built from one stores the result. Equality in
 * either form ends in the VCircle comparison, so every mixed comparison first builds a VCircle.
 * File and memory span share one template body per record, which keeps the two layouts identical.
 */
#include "VCircle.h"

#include "VGeom.h"
#include "VShapeRecord.h"

namespace {

// The centre of three points, or none for three distinct collinear points.
bool CenterOf(const VPt& a, const VPt& b, const VPt& c, VPt* out)
{
    return VGetCirCenter(a.x, a.y, b.x, b.y, c.x, c.y, &out->x, &out->y) != 0;
}

} // namespace

VCircle::VCircle(const VPt& p1, const VPt& p2, const VPt& p3)
{
    VPt c;
    // On failure neither member is touched, so the defaults remain: centre (0, 0) and radius 0.
    if (CenterOf(p1, p2, p3, &c)) {
        center = c;
        radius = VGetDist(c.x, c.y, p1.x, p1.y);
    }
}

VCircle::VCircle(const VCir3Pt& c) : VCircle(c.p1, c.p2, c.p3) {}
// The temporary goes through the defaulted assignment, which assigns m_drawMemo along with the
// centre and radius.
VCircle& VCircle::operator=(const VCir3Pt& c) { return *this = VCircle(c); }

int VCircle::operator==(const VCircle& o) const
{
    // Each component is compared within the tolerance of VIsZero, so equal circles need not match
    // bit for bit. The draw memo takes no part.
    return VIsZero(center.x - o.center.x) && VIsZero(center.y - o.center.y) && VIsZero(radius - o.radius) ? 1 : 0;
}

int VCircle::operator!=(const VCircle& o) const { return (*this == o) ? 0 : 1; }
int VCircle::operator==(const VCir3Pt& o) const { return *this == VCircle(o); }
int VCircle::operator!=(const VCir3Pt& o) const { return (*this == o) ? 0 : 1; }

VCircle VCircle::operator*(const VMatrix& m) const
{
    VCircle r(*this);
    r.Matrix(m);
    return r;
}

VCircle& VCircle::operator*=(const VMatrix& m)
{
    Matrix(m);
    return *this;
}

void VCircle::Matrix(const VMatrix& m)
{
    VConvMatrix{m}(center);
    // The radius is converted as a length, so a shift in the matrix moves the centre only.
    radius = m.ConvDist(radius);
}

void VCircle::MatrixUP(const VGMatrix& g)
{
    VConvUP{g}(center);
    radius *= g.GetScaleX();
}

void VCircle::MatrixPU(const VGMatrix& g)
{
    VConvPU{g}(center);
    radius *= g.GetScaleX();
}

template <class F> int VCircle::WriteTo(F* f) const
{
    const BYTE version = 1;
    // The chain stops at the first failed write. The layout must stay in step with DataSize: 1
    // byte of version, 16 of centre and 8 of radius make 25.
    return VRecPut(f, version) && VFileWrite(f, center) && VRecPut(f, radius) ? 1 : 0;
}

int VCircle::Write(CFile* f) const { return WriteTo(f); }
int VCircle::WriteSpan(VMemSpanOut* s) const { return WriteTo(s); }

template <class F> int VCircle::ReadFrom(F* f)
{
    BYTE version = 0;
    // The version is checked before any member is read, so an unknown record leaves the circle as
    // it was. A failure further on can leave a new centre beside the old radius.
    if (!VRecGet(f, &version) || version != 1) return 0;
    return VFileRead(f, &center) && VRecGet(f, &radius) ? 1 : 0;
}

int VCircle::Read(CFile* f) { return ReadFrom(f); }
int VCircle::ReadSpan(VMemSpan* s) { return ReadFrom(s); }

// For centre (10, 20) and radius 5 the points are (5, 20), (10, 25) and (15, 20).
VCir3Pt::VCir3Pt(const double& x, const double& y, const double& r) : p1{x - r, y}, p2{x, y + r}, p3{x + r, y} {}
VCir3Pt::VCir3Pt(const VPt& c, const double& r) : VCir3Pt(c.x, c.y, r) {}
VCir3Pt::VCir3Pt(const VCircle& c) : VCir3Pt(c.center, c.radius) {}
VCir3Pt& VCir3Pt::operator=(const VCircle& c) { return *this = VCir3Pt(c); }

// Different point triples on one circle are equal. Two triples without a circle are equal as well,
// since both become radius 0 at (0, 0).
int VCir3Pt::operator==(const VCir3Pt& o) const { return VCircle(*this) == VCircle(o); }
int VCir3Pt::operator!=(const VCir3Pt& o) const { return (*this == o) ? 0 : 1; }
int VCir3Pt::operator==(const VCircle& o) const { return VCircle(*this) == o; }
int VCir3Pt::operator!=(const VCircle& o) const { return (*this == o) ? 0 : 1; }

VPt VCir3Pt::GetCenter() const
{
    VPt c;
    if (!CenterOf(p1, p2, p3, &c)) return VPt{};
    return c;
}

void VCir3Pt::GetCenter(VPt* out) const
{
    VPt c;
    if (CenterOf(p1, p2, p3, &c)) *out = c;
}

double VCir3Pt::GetR() const
{
    VPt c;
    // Radius 0 stands for no circle here, the same value the VCircle constructor leaves.
    if (!CenterOf(p1, p2, p3, &c)) return 0.0;
    return VGetDist(c.x, c.y, p1.x, p1.y);
}

VCir3Pt VCir3Pt::operator*(const VMatrix& m) const
{
    VCir3Pt r(*this);
    r.Matrix(m);
    return r;
}

VCir3Pt& VCir3Pt::operator*=(const VMatrix& m)
{
    Matrix(m);
    return *this;
}

void VCir3Pt::Matrix(const VMatrix& m)
{
    // Only the points are moved; centre and radius follow from them at the next request, so no
    // length needs converting.
    VConvMatrix c{m};
    c(p1);
    c(p2);
    c(p3);
}

void VCir3Pt::MatrixUP(const VGMatrix& g)
{
    VConvUP c{g};
    c(p1);
    c(p2);
    c(p3);
}

void VCir3Pt::MatrixPU(const VGMatrix& g)
{
    VConvPU c{g};
    c(p1);
    c(p2);
    c(p3);
}

int VCir3Pt::Write(CFile* f) const { return VThreePtWrite(f, p1, p2, p3); }
int VCir3Pt::WriteSpan(VMemSpanOut* s) const { return VThreePtWrite(s, p1, p2, p3); }
int VCir3Pt::Read(CFile* f) { return VThreePtRead(f, &p1, &p2, &p3); }
int VCir3Pt::ReadSpan(VMemSpan* s) { return VThreePtRead(s, &p1, &p2, &p3); }

namespace {
template <class F> int ThreePtWrite(F* f, const VPt& a, const VPt& b, const VPt& c)
{
    // One version byte and three points of 16 bytes give the 49 that VCir3Pt::DataSize reports.
    const BYTE version = 1;
    return VRecPut(f, version) && VFileWrite(f, a) && VFileWrite(f, b) && VFileWrite(f, c) ? 1 : 0;
}
} // namespace

int VThreePtWrite(CFile* f, const VPt& a, const VPt& b, const VPt& c) { return ThreePtWrite(f, a, b, c); }
int VThreePtWrite(VMemSpanOut* s, const VPt& a, const VPt& b, const VPt& c) { return ThreePtWrite(s, a, b, c); }

namespace {
template <class F> int ThreePtRead(F* f, VPt* a, VPt* b, VPt* c)
{
    BYTE version = 0;
    // The points are read straight into the caller's, so a failure at the second leaves the first
    // already replaced.
    if (!VRecGet(f, &version) || version != 1) return 0;
    return VFileRead(f, a) && VFileRead(f, b) && VFileRead(f, c) ? 1 : 0;
}
} // namespace

int VThreePtRead(CFile* f, VPt* a, VPt* b, VPt* c) { return ThreePtRead(f, a, b, c); }
int VThreePtRead(VMemSpan* s, VPt* a, VPt* b, VPt* c) { return ThreePtRead(s, a, b, c); }
