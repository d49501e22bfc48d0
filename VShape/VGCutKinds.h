#pragma once
// How each shape kind is split, one row per kind: which of the few forms a cut works on (a line, a
// circle, an arc, a polyline, a spline, an ellipse, an elliptic arc, a group) the kind is cut as.
// The area cut and the cut at a point both read this table, so a kind learns to be cut in one
// place. A cutter provides one member per form; a kind without a row is not cut (0). Internal to
// the library.

#include "VArc.h"
#include "VBezier.h"
#include "VCircle.h"
#include "VEllipse.h"
#include "VGBounds.h"
#include "VGCut.h"
#include "VGPieces.h"
#include "VLine.h"
#include "VMix.h"
#include "VPoly.h"
#include "VShape.h"
#include "VShapeKinds.h"
#include "VSpline.h"
#include "VTypes.h"

template <class Cutter> struct VGCutKinds {
    using Row = int (*)(const VShape&, BYTE flags, Cutter&);

    static int None(const VShape&, BYTE, Cutter&) { return 0; }
    static int Line(const VShape& e, BYTE, Cutter& c) { return c.Line(static_cast<const VLine&>(e)); }
    static int Circle(const VShape& e, BYTE, Cutter& c)
    {
        const auto& circle = static_cast<const VCircle&>(e);
        return c.Circle(circle.center, circle.radius);
    }
    static int Cir3Pt(const VShape& e, BYTE, Cutter& c)
    {
        VPt centre;
        double r;
        return VGCir3Circle(static_cast<const VCir3Pt&>(e), &centre, &r) ? c.Circle(centre, r) : 0;
    }
    static int Arc(const VShape& e, BYTE, Cutter& c) { return c.Arc(static_cast<const VArc&>(e)); }
    static int ArcAng(const VShape& e, BYTE, Cutter& c) { return c.Arc(VArc(static_cast<const VArcAng&>(e))); }
    // Rectangles and clothoids are cut as the polyline they draw.
    static int AsPoly(const VShape& e, BYTE, Cutter& c)
    {
        VPoly p;
        return VShapeToVPoly(&e, &p) ? c.Poly(p) : 0;
    }
    static int Poly(const VShape& e, BYTE, Cutter& c) { return c.Poly(static_cast<const VPoly&>(e)); }
    static int Spline(const VShape& e, BYTE flags, Cutter& c)
    {
        const auto& s = static_cast<const VSpline&>(e);
        if (flags & VSHAPECUT_POLYLINE) {
            const VGBorrowedPoly p(s);
            return c.Poly(p.Poly());
        }
        return c.Spline(s);
    }
    static int Bezier(const VShape& e, BYTE, Cutter& c)
    {
        const VGBorrowedPoly p(static_cast<const VBezier&>(e));
        return c.Poly(p.Poly());
    }
    static int Ellipse(const VShape& e, BYTE flags, Cutter& c)
    {
        const auto& el = static_cast<const VEllipse&>(e);
        if (flags & VSHAPECUT_POLYLINE) {
            VPoly p;
            if (!el.GetPolyPitch(&p, el.pitch)) return 0;
            p.closed = 1;
            return c.Poly(p);
        }
        return c.Ellipse(el);
    }
    static int EllipseArc(const VShape& e, BYTE, Cutter& c)
    {
        return c.EllipseArc(static_cast<const VEllipseArc&>(e));
    }
    static int Mix(const VShape& e, BYTE, Cutter& c) { return c.Mix(static_cast<const VMix&>(e)); }

    // Indexed by VShapeID; points, texts, frames and items have no pieces.
    static constexpr Row rows[] = {
        None,   None,   Line,    Circle,     Cir3Pt, Arc,  ArcAng, AsPoly, AsPoly, Poly,
        Spline, Bezier, Ellipse, EllipseArc, None,   None, None,   Mix,    AsPoly,
    };
};

// What the cutter made of elm in the form its kind is cut as; 0 for a kind that is not cut.
template <class Cutter> int VGCutAsKind(const VShape& elm, BYTE flags, Cutter& cutter)
{
    return VShapeKindRow(VGCutKinds<Cutter>::rows, &elm, &VGCutKinds<Cutter>::None)(elm, flags, cutter);
}
