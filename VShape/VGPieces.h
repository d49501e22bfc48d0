#pragma once
// How the relations take composite elements apart: the straight and arc pieces of polylines,
// splines and Bezier curves, the chains and loose members of a mix, and temporary polylines
// that borrow another element's points instead of copying them. Internal to the library.

#include "VArc.h"
#include "VBezier.h"
#include "VCircle.h"
#include "VGJoin.h"
#include "VLine.h"
#include "VMix.h"
#include "VPoly.h"
#include "VPtBuff.h"
#include "VShapeKinds.h"
#include "VSpline.h"

#include <type_traits>

// One piece of a composite: a lone point, a straight segment or an arc.
struct VGPiece {
    enum Kind { Point, Seg, Arc };
    Kind kind = Point;
    VPt pt;
    VLine line;
    VArc arc;
};

// A polyline whose vertices are another element's points for the lifetime of this object.
class VGBorrowedPoly {
public:
    // The buffer itself is lent; a null buffer gives a polyline without vertices.
    VGBorrowedPoly(const VPtBuff* pts, int closed);
    // Every control point followed by its division points, closed as the spline is.
    explicit VGBorrowedPoly(const VSpline& s);
    // The division points, or the control points when there are none, closed as the curve is.
    explicit VGBorrowedPoly(const VBezier& b);
    VGBorrowedPoly(const VGBorrowedPoly&) = delete;
    VGBorrowedPoly& operator=(const VGBorrowedPoly&) = delete;
    ~VGBorrowedPoly();

    const VPoly& Poly() const { return m_poly; }
    VPoly& poly() { return m_poly; }

private:
    void Lend(VPtBuff* b);

    VPtBuff m_refs; // points of the spline, not owned
    VPoly m_poly;
    VPtBuff* m_own = nullptr; // the polyline's own array while it borrows
    bool m_refsUsed = false;
};

// A circle through a three-point circle's points; false when they are distinct and collinear.
bool VGCir3Circle(const VCir3Pt& c, VPt* center, double* r);

// Point, line, arcs, elliptic arc, clothoid and open polylines, splines and Bezier curves join
// the running chain of a mix; every other member stands alone.
bool VGIsChainKind(const VShape* e);

// The walks below call f for every piece in order and stop as soon as f returns true; their
// result is true when f stopped them.
template <typename F>
bool VGForPolyPieces(const VPoly& p, F&& f)
{
    const int n = p.GetPtNum();
    if (n == 0)
        return false;
    VGPiece piece;
    if (n == 1) {
        piece.kind = VGPiece::Point;
        piece.pt = *p.Pt(0);
        return f(static_cast<const VGPiece&>(piece));
    }
    const int segs = p.closed ? n : n - 1;
    for (int i = 0; i < segs; ++i) {
        if (p.IsArc(i) && p.GetArc(i, &piece.arc)) {
            piece.kind = VGPiece::Arc;
        } else {
            piece.kind = VGPiece::Seg;
            p.GetLine(i, &piece.line);
        }
        if (f(static_cast<const VGPiece&>(piece)))
            return true;
    }
    return false;
}

// The straight pieces along c0, the division points after c0, c1, ...; the closing span too when
// the spline is closed.
template <typename F>
bool VGForSplinePieces(const VSpline& s, F&& f)
{
    const int n = s.GetPtNum();
    if (n == 0)
        return false;
    VGPiece piece;
    if (n == 1) {
        piece.kind = VGPiece::Point;
        piece.pt = *s.Pt(0);
        return f(static_cast<const VGPiece&>(piece));
    }
    piece.kind = VGPiece::Seg;
    VPt q = *s.Pt(0);
    const int spans = s.closed ? n : n - 1;
    for (int i = 0; i < spans; ++i) {
        const VPtBuff* div = s.DivPtBuff(i);
        const int m = div ? div->GetNum() : 0;
        for (int k = 0; k <= m; ++k) {
            const VPt next = k < m ? *div->Get(k) : *s.Pt((i + 1) % n);
            piece.line = VLine(q, next);
            q = next;
            if (f(static_cast<const VGPiece&>(piece)))
                return true;
        }
    }
    return false;
}

// The straight pieces through the division points, or the control points when there are none,
// and back to the first when closed; fewer than two points give no piece.
template <typename F>
bool VGForBezierPieces(const VBezier& b, F&& f)
{
    const VPtBuff* pts = b.DivPtBuff();
    if (!pts || pts->GetNum() == 0)
        pts = b.PtBuff();
    const int n = pts ? pts->GetNum() : 0;
    if (n < 2)
        return false;
    VGPiece piece;
    piece.kind = VGPiece::Seg;
    const int segs = b.closed ? n : n - 1;
    for (int i = 0; i < segs; ++i) {
        piece.line = VLine(*pts->Get(i), *pts->Get((i + 1) % n));
        if (f(static_cast<const VGPiece&>(piece)))
            return true;
    }
    return false;
}

// How each kind is taken apart into pieces: polylines, splines and Bezier curves have pieces,
// every other kind none.
template <typename F> struct VGPieceKinds {
    using Row = bool (*)(const VShape&, F&);
    static bool None(const VShape&, F&) { return false; }
    static bool Poly(const VShape& e, F& f) { return VGForPolyPieces(static_cast<const VPoly&>(e), f); }
    static bool Spline(const VShape& e, F& f) { return VGForSplinePieces(static_cast<const VSpline&>(e), f); }
    static bool Bezier(const VShape& e, F& f) { return VGForBezierPieces(static_cast<const VBezier&>(e), f); }
    // Indexed by VShapeID.
    static constexpr Row rows[] = {None,   None,   None, None, None, None, None, None, None, Poly,
                                   Spline, Bezier, None, None, None, None, None, None, None};
};

// The pieces of a polyline, spline or Bezier curve; false for any other kind.
template <typename F>
bool VGForPieces(const VShape* e, F&& f)
{
    using Kinds = VGPieceKinds<std::remove_reference_t<F>>;
    return VShapeKindRow(Kinds::rows, e, &Kinds::None)(*e, f);
}

// The parts of a mix in order: each chain ended by a mode byte (bit 0, or bit 1 closing it) as
// one polyline, every loose member as itself, and a chain of two or more vertices left at the end.
template <typename F>
bool VGForMixParts(const VMix& mix, F&& f)
{
    VPoly run;
    for (int i = 0; i < mix.GetElmNum(); ++i) {
        const VShape* m = mix.Elm(i);
        if (!m)
            continue;
        if (!VGIsChainKind(m)) {
            if (f(m))
                return true;
            continue;
        }
        VGPolyPlusVShape(&run, m);
        const BYTE* mode = mix.Mode(i);
        const BYTE bits = mode ? *mode : 0;
        if (bits & 0x03) {
            run.closed = (bits & 0x02) ? 1 : 0;
            const bool stop = f(static_cast<const VShape*>(&run));
            run.Clear();
            run.closed = 0;
            if (stop)
                return true;
        }
    }
    if (run.GetPtNum() >= 2)
        return f(static_cast<const VShape*>(&run));
    return false;
}
