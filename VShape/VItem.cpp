/*
 * Copies, compares, transforms and stores a text laid out between two opposite corners. The
 * corners may come in any order: equality and InflateRect work out the smaller and larger side per
 * axis, and Sort puts them in order. File and span storage share WriteTo and ReadFrom, whose field
 * order must stay the same on both sides. Only an owned font goes into the record; a referred one
 * has to be set again after reading.
 */
#include "VItem.h"

#include "VGeom.h"
#include "VShapeRecord.h"

#include <algorithm>
#include <utility>

VItem::VItem(const VItem& s) : VShape() { *this = s; }

VItem& VItem::operator=(const VItem& s)
{
    if (this == &s) return *this;
    valA = s.valA;
    valB = s.valB;
    text = s.text;
    p1 = s.p1;
    p2 = s.p2;
    prm = s.prm;
    m_font = s.m_font;
    return *this;
}

int VItem::operator==(const VItem& s) const
{
    if (valA != s.valA || valB != s.valB) return 0;
    // Each axis is normalised by itself, so corners (0,0) and (2,3) equal corners (2,0) and (0,3).
    const double ax1 = std::min(p1.x, p2.x), ax2 = std::max(p1.x, p2.x);
    const double ay1 = std::min(p1.y, p2.y), ay2 = std::max(p1.y, p2.y);
    const double bx1 = std::min(s.p1.x, s.p2.x), bx2 = std::max(s.p1.x, s.p2.x);
    const double by1 = std::min(s.p1.y, s.p2.y), by2 = std::max(s.p1.y, s.p2.y);
    return VIsZero(ax1 - bx1) && VIsZero(ay2 - by2) && VIsZero(ax2 - bx2) && VIsZero(ay1 - by1) ? 1 : 0;
}

VItem VItem::operator*(const VMatrix& m) const
{
    VItem r(*this);
    r.Matrix(m);
    return r;
}

VItem& VItem::operator*=(const VMatrix& m)
{
    Matrix(m);
    return *this;
}

int VItem::SetFont(VStrFont* f, int refer)
{
    m_font.Release();
    m_font.SetRefer(refer);
    if (refer)
        m_font.Refer(f);
    else
        m_font.Adopt(f);
    return 1;
}

int VItem::SetFont(std::shared_ptr<VStrFont> f)
{
    m_font.SetRefer(1);
    m_font.Refer(std::move(f));
    return 1;
}

void VItem::InflateRect(const double& a, const double& b, const double& c, const double& d)
{
    // On equal values corner 2 counts as the smaller.
    VPt& loX = p1.x < p2.x ? p1 : p2;
    VPt& hiX = p1.x < p2.x ? p2 : p1;
    loX.x -= a;
    hiX.x += c;
    // The y corners are picked apart from x, so one corner can be low in x and high in y. With p1
    // (10,0), p2 (4,5) and a, b, c, d all 1, p1 becomes (11,-1) and p2 (3,6).
    VPt& loY = p1.y < p2.y ? p1 : p2;
    VPt& hiY = p1.y < p2.y ? p2 : p1;
    loY.y -= b;
    hiY.y += d;
}

void VItem::Sort()
{
    if (p1.x > p2.x) std::swap(p1.x, p2.x);
    if (p1.y > p2.y) std::swap(p1.y, p2.y);
}

void VItem::Matrix(const VMatrix& m)
{
    VConvMatrix c{m};
    c(p1);
    c(p2);
    // With either flag set, height and width keep their values whatever the scale; the spacings
    // below still follow it.
    if (!(prm.flag & (VSTRF_BOX | VSTRF_FIXSIZE))) {
        prm.height = m.ConvDist(prm.height);
        prm.width = m.ConvDist(prm.width);
    }
    prm.charSpace = m.ConvDist(prm.charSpace);
    prm.lineSpace = m.ConvDist(prm.lineSpace);
    prm.baseGap = m.ConvDist(prm.baseGap);
}

void VItem::MatrixUP(const VGMatrix& g)
{
    VConvUP c{g};
    c(p1);
    c(p2);
}

void VItem::MatrixPU(const VGMatrix& g)
{
    VConvPU c{g};
    c(p1);
    c(p2);
}

template <class F> int VItem::WriteTo(F* f) const
{
    const BYTE version = 1;
    if (!VRecPut(f, version) || !VFileWrite(f, p1) || !VFileWrite(f, p2)) return 0;
    if (!VRecPut(f, valA) || !VRecPut(f, valB)) return 0;
    if (!VFileWriteCString(f, text) || !VStringPrmWrite(f, prm)) return 0;
    const VStrFont* font = m_font.Get();
    const BYTE own = (font && !m_font.IsRefer()) ? 1 : 0;
    if (!VRecPut(f, own)) return 0;
    if (own && (!VRecPut(f, font->flags) || !VFileWriteCString(f, font->face))) return 0;
    return 1;
}

int VItem::Write(CFile* f) const { return WriteTo(f); }
int VItem::WriteSpan(VMemSpanOut* s) const { return WriteTo(s); }

template <class F> int VItem::ReadFrom(F* f)
{
    // The old font goes first, so a read that fails early leaves the item without one; fields read
    // before the failure keep their new values.
    m_font.Release();
    BYTE version = 0;
    if (!VRecGet(f, &version) || version != 1) return 0;
    if (!VFileRead(f, &p1) || !VFileRead(f, &p2)) return 0;
    if (!VRecGet(f, &valA) || !VRecGet(f, &valB)) return 0;
    if (!VFileReadCString(f, &text)) return 0;
    if (!VStringPrmRead(f, &prm, 3)) return 0;
    BYTE own = 0;
    if (!VRecGet(f, &own)) return 0;
    if (!own) return 1;
    m_font.SetRefer(0);
    VStrFont font;
    if (!VRecGet(f, &font.flags)) return 0;
    const int ok = VFileReadCString(f, &font.face);
    m_font.CopyFrom(font);
    return ok;
}

int VItem::Read(CFile* f) { return ReadFrom(f); }
int VItem::ReadSpan(VMemSpan* s) { return ReadFrom(s); }

UINT VItem::DataSize() const
{
    const VStrFont* font = m_font.Get();
    UINT n = static_cast<UINT>(122 + text.GetLength());
    // Uses the same test for an owned font as WriteTo; the two must change together.
    if (font && !m_font.IsRefer()) n += static_cast<UINT>(1 + font->face.GetLength());
    return n;
}

VShape* VItem::Clone() const { return new VItem(*this); }
