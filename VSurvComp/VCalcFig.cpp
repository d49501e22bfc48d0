/*
 * Appends parts to a figure. Leg adds three; the other calls add one and hand it back, so the
 * caller can set what the call has no argument for. Add fills in kind, item and tag, and the calls
 * built on it add geometry, text or placing; Dist, Dir and Angle reach it through ValueText and
 * SegText. No value is formatted here: it stays a number until the figure is drawn.
 */
#include "VCalcFig.h"

#include "VCmdCalcPrintElmJkn.h"
#include "VPoly.h"
#include "VShape.h"
#include "VStringPrm.h"

VCalcFigPart& VCalcFig::Add(int kind, int item, int tag)
{
    // The vector may move its parts when it grows, so a returned reference holds only until the
    // next part is added.
    parts.emplace_back();
    VCalcFigPart& p = parts.back();
    p.kind = kind;
    p.item = item;
    p.tag = tag;
    return p;
}

VCalcFigPart& VCalcFig::Point(const CString& name, const VPt& at, int tag)
{
    VCalcFigPart& p = Add(VCALCFIG_POINT, VCMDCALCPRINT_PLOT, tag);
    p.text = name;
    p.p1 = p.p2 = at;
    return p;
}

VCalcFigPart& VCalcFig::Line(const VPt& a, const VPt& b, int item, int tag)
{
    VCalcFigPart& p = Add(VCALCFIG_LINE, item, tag);
    p.p1 = a;
    p.p2 = b;
    return p;
}

VCalcFigPart& VCalcFig::Circle(const VPt& centre, const double& radius, int item, int tag)
{
    VCalcFigPart& p = Add(VCALCFIG_CIRCLE, item, tag);
    p.p1 = p.p2 = centre;
    p.radius = radius;
    return p;
}

VCalcFigPart& VCalcFig::Shape(int kind, VShape* shape, int item, int tag)
{
    VCalcFigPart& p = Add(kind, item, tag);
    // The part takes over the pointer, so the same raw shape must not be given to two parts.
    p.shape.reset(shape);
    return p;
}

VCalcFigPart& VCalcFig::Polyline(const std::vector<VPt>& pts, int item, bool closed, int tag)
{
    auto* poly = new VPoly();
    for (const VPt& p : pts) poly->AddPt(p);
    // The first point is not repeated: three points closed stay three points with the flag set.
    if (closed) poly->closed = 1;
    return Shape(VCALCFIG_POLY, poly, item, tag);
}

VCalcFigPart& VCalcFig::SegText(const CString& text, const VPt& a, const VPt& b, int item, const VCalcFigPlace& place,
                                int tag)
{
    VCalcFigPart& p = Add(VCALCFIG_SEGTEXT, item, tag);
    p.text = text;
    p.p1 = a;
    p.p2 = b;
    p.place = place;
    return p;
}

VCalcFigPart& VCalcFig::Text(const CString& text, const VPt& at, int item, const VCalcFigPlace& place, int tag)
{
    VCalcFigPart& p = Add(VCALCFIG_TEXT, item, tag);
    p.text = text;
    p.p1 = p.p2 = at;
    p.place = place;
    return p;
}

VCalcFigPart& VCalcFig::Label(const CString& text, const VPt& at, const double& size)
{
    VCalcFigPlace place;
    place.mode = 5;
    VCalcFigPart& p = Text(text, at, VCMDCALCPRINT_OTHER, place);
    p.textSize = size;
    return p;
}

VCalcFigPart& VCalcFig::ValueText(int value, const double& number, const VPt& a, const VPt& b, int item,
                                  const VCalcFigPlace& place, int tag)
{
    // The given text stays empty, since value tells the drawing to write number instead.
    VCalcFigPart& p = SegText(CString(), a, b, item, place, tag);
    p.value = value;
    p.number = number;
    return p;
}

VCalcFigPart& VCalcFig::Dist(const double& value, const VPt& a, const VPt& b, int tag)
{
    return ValueText(VCALCFIG_DIST, value, a, b, VCMDCALCPRINT_DIST, {1, 0.1, 0.0, VSTRF_READABLE, false}, tag);
}

VCalcFigPart& VCalcFig::Dir(const double& value, const VPt& a, const VPt& b, int tag)
{
    return ValueText(VCALCFIG_DIR, value, a, b, VCMDCALCPRINT_DIRANG, {5, 0.1, 0.0, VSTRF_READABLE, false}, tag);
}

VCalcFigPart& VCalcFig::Angle(const double& value, const VPt& a, const VPt& b, int tag)
{
    // With shift 0.1 and the point to clear, a text of size 3 is shifted 3.1 on the drawing; in
    // print a mark of size 2 makes it 0.1 + 1 = 1.1.
    VCalcFigPart& p =
        ValueText(VCALCFIG_ANGLE, value, a, b, VCMDCALCPRINT_INNANG, {7, 0.0, 0.1, VSTRF_READABLE, true}, tag);
    // Observed angles are written at the size of the direction texts they stand among.
    p.sizeItem = VCMDCALCPRINT_DIRANG;
    return p;
}

void VCalcFig::Leg(const VPt& a, const VPt& b, const double& dist, const double& dir, int tag)
{
    Line(a, b, VCMDCALCPRINT_LINE1, tag);
    Dist(dist, a, b, tag);
    Dir(dir, a, b, tag);
}
