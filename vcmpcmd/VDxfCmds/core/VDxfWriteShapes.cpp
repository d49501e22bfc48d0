// The write conversion's entities of each shape kind, and the faces of arrowheads.

#include "VDxfWriteConv.h"

#include "VDxfBezierPieces.h"
#include "VDxfColour.h"
#include "VDxfEllipseAngle.h"
#include "VDxfHatchMap.h"
#include "VDxfKept.h"
#include "VDxfReadConv.h"
#include "VDxfSplineCurve.h"

#include "VArc.h"
#include "VBezier.h"
#include "VCElm.h"
#include "VCadDraw.h"
#include "VCircle.h"
#include "VDxfEllipse.h"
#include "VDxfHatch.h"
#include "VDxfLine.h"
#include "VDxfObject.h"
#include "VDxfPoly.h"
#include "VDxfSpline.h"
#include "VDxfText.h"
#include "VEllipse.h"
#include "VGBounds.h"
#include "VGBuff.h"
#include "VGDist.h"
#include "VGdbAttr.h"
#include "VGdbTbl.h"
#include "VGeom.h"
#include "VLine.h"
#include "VMix.h"
#include "VPoint.h"
#include "VRectAng.h"
#include "VShapeKinds.h"
#include "VSpline.h"
#include "VString.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// A null record reads as ID 0 and gives null, as does a record that is neither an element nor an
// image. ConvertShape tests the result once, so the writers it calls use it without a test of
// their own.
const VCElm* Elm(const VGdbRec* rec)
{
    const int id = rec ? rec->GetID() : 0;
    return id == VGDBID_ELM || id == VGDBID_IMAGE ? static_cast<const VCElm*>(rec) : nullptr;
}

// Sets the indexed and the true colour together so that the two cannot disagree. Callers run it
// after SetRecordAttr or SetEntityAttr, so that this colour is the one that stays.
void SetColour(VDxfEnti& e, int colour) { VDxfFileColour(colour, &e.Color, &e.TrueColor); }

bool Same(const VPt& a, const VPt& b) { return VIsZero(a.x - b.x) && VIsZero(a.y - b.y); }

// DXF stores an arc segment as the tangent of a quarter of its included angle, positive when it
// turns left. A half circle gives tan(45°) = 1, a quarter circle turning right gives -tan(22.5°),
// about -0.414.
double Bulge(const VArc& arc)
{
    const double b = std::tan(arc.GetInAngle() / 4.0);
    return arc.IsTurnLeft() ? b : -b;
}

// A horizontal text hangs on the point of its box that its alignment names; other programs
// measure glyphs their own way, so the text is written aligned on that point (group 11) rather
// than from a start they would lay out differently. Backward and upside-down texts name the
// point from their own, mirrored, side.
// A text of one line hangs as the whole text does; each line of several stands on its base line,
// lined up in the text's box as the text arranges its lines.
void PlaceAligned(const VString& whole, int lines, const VPt* q, int generation, VDxfText* e)
{
    int hAlign = whole.prm.hAlign, vAlign = whole.prm.vAlign;
    if (lines > 1) {
        // These are the drawing's own codes, 2 for the centre and 1 for the end, while DXF has 1
        // for the centre and 2 for the right. The values written are therefore worked out again
        // from the fractions below.
        hAlign = whole.prm.haitiw == VSTRHAITIW_CENTER ? 2 : whole.prm.haitiw == VSTRHAITIW_END ? 1 : 0;
        vAlign = 1;
    }
    // The fractions say how far along the box the point lies, from q[0] towards q[1] and from q[0]
    // towards q[3]. With hAlign 2 and vAlign 0 they are 0.5 and 1.0, the middle of the top side,
    // written as HAlign 1 and VAlign 3.
    double fx = hAlign == 2 ? 0.5 : hAlign == 1 ? 1.0 : 0.0;
    double fy = vAlign == 2 ? 0.5 : vAlign == 0 ? 1.0 : 0.0;
    const VPt ux = q[1] - q[0], uy = q[3] - q[0];
    const VPt at = q[0] + ux * fx + uy * fy;
    // The flip comes after the point is worked out: the point stays where it is in the drawing and
    // only its name changes. A backward text with hAlign 0 keeps q[0] but is written as HAlign 2.
    if (generation & 2) fx = 1.0 - fx;
    if (generation & 4) fy = 1.0 - fy;
    e->Generation = generation & 6;
    // The exact comparisons hold because the fractions can only be 0, 0.5 or 1, and 1 minus any of
    // these is exact too. A fraction of 0 upwards is written as VAlign 0, the base line, not as 1,
    // the bottom.
    e->HAlign = fx == 0.5 ? 1 : fx == 1.0 ? 2 : 0;
    e->VAlign = fy == 0.5 ? 2 : fy == 1.0 ? 3 : 0;
    // The start of the base line as these programs see it: where the text begins on its side.
    const VPt start = q[0] + ux * ((generation & 2) ? 1.0 : 0.0) + uy * ((generation & 4) ? 1.0 : 0.0);
    // With both alignments 0, DXF readers place the text by its first point and ignore the second.
    // Here the named point and the start are the same, mirrored or not, so both pairs get it.
    if (e->HAlign == 0 && e->VAlign == 0) {
        e->X = at.x;
        e->Y = at.y;
        e->AlignX = at.x;
        e->AlignY = at.y;
        return;
    }
    e->X = start.x;
    e->Y = start.y;
    e->AlignX = at.x;
    e->AlignY = at.y;
}

} // namespace

// Builds the whole polyline with its vertices before handing it to Add. Outlines come with withZ
// set, while arrowhead faces pass 0, as the record's heights belong to its own points and not to
// those of the arrowhead.
VDxfPoly* VDxfWriteConv::AddPolyline(const VGdbRec* rec, const VCElmAttr& a, const VPoly& p, int withZ)
{
    auto* e = new VDxfPoly;
    Handle(e);
    // The closing SEQEND of a POLYLINE is a record with a handle of its own, so one more number is
    // taken from the document's counter.
    e->SeqEndHandle = m_doc->NextHandle++;
    e->Flags = p.closed ? 1 : 0;
    e->CurveType = 0;
    SetEntityAttr(rec, a, &e->Enti);
    e->StartWidth = e->EndWidth = VDxfGetPolyWidth(rec);
    const int n = p.GetPtNum();
    const bool arcs = p.IsRPoly() != 0;
    const std::vector<double> z = withZ ? Heights(rec, n) : std::vector<double>();
    // Vertices at different heights make a 3D polyline (which has no arcs); one height for all
    // is the elevation of a plane one.
    if (withZ && n > 0) {
        // Heights 5, 5, 5 give a plane polyline at elevation 5; heights 0, 5, 5 set the 3D flag.
        // An outline with arcs stays plane at its first vertex's height, since a 3D polyline would
        // lose the bulges.
        bool same = true;
        for (int i = 1; i < n && same; ++i) same = VIsZero(z[static_cast<size_t>(i)] - z[0]) != 0;
        if (!same && !arcs)
            e->Flags |= 8;
        else
            e->ElevationZ = z[0];
    }
    for (int i = 0; i < n; ++i) {
        auto* v = new VDxfVertex;
        Handle(v);
        v->X = p.Pt(i)->x;
        v->Y = p.Pt(i)->y;
        if (withZ) v->Z = z[static_cast<size_t>(i)];
        // A bulge belongs to the segment that starts at its vertex. The last vertex of an open
        // polyline starts none, so it is left out; in a closed one it carries the closing segment.
        if (arcs && p.IsHalf(i) && (p.closed || i < n - 1)) {
            const double b = Bulge(p.GetArc(i));
            if (!VIsZero(b)) v->Bulge = b;
        }
        // The polyline owns a vertex it has taken; a refused one is still ours and is freed here.
        if (!e->AddData(v)) delete v;
    }
    Add(e);
    return e;
}

// Makes the hatch without its boundary and adds it to the document; the caller then hangs the
// edges on the returned pointer, which the document owns. Null means the document refused it, and
// the caller adds no edges.
VDxfHatch* VDxfWriteConv::NewFaceHatch(const VGdbRec* rec, int mode)
{
    auto* h = new VDxfHatch;
    Handle(h);
    SetRecordAttr(rec, &h->Enti);
    const VCElm* elm = Elm(rec);
    SetColour(h->Enti, elm->ElmAttr()->faceColor);
    h->SolidFill = 1;
    // No boundary objects are written with the hatch, so it cannot claim to follow them.
    h->Associative = 0;
    h->PatternType = 1;
    h->PatternName = "SOLID";
    // Mode 1 replaces the face colour set above, so this has to come after it.
    if (mode == 1) SetColour(h->Enti, 255);
    // Only mode 4 with face data turns the solid fill set up above into a pattern. Mode 4 without
    // face data stays solid in the face colour.
    if (mode == 4 && elm->GetElmFace()) {
        const int kind = elm->GetElmFace()->hatch;
        h->PatternName = HatchPatternFromKind(*h, kind);
        // A pattern that came from a file goes back under the file's name.
        const CString kept = VDxfGetHatchName(rec, kind);
        if (!kept.IsEmpty()) h->PatternName = kept;
        HatchPatternScale(*h, VDxfGetHatchScale(rec));
        h->SolidFill = 0;
    }
    if (!m_doc->AddData(h)) {
        delete h;
        return nullptr;
    }
    return h;
}

namespace {

// Adds a new edge of the given type to the hatch, which then owns it. The edge is returned empty
// for the caller to fill in, or null when the hatch refused it, so each caller tests the pointer.
template <class T> T* Edge(VDxfHatch* h, VDxfObject* doc)
{
    auto* e = new T;
    e->Handle = doc->NextHandle++;
    if (!h->Edges.AddData(e)) {
        delete e;
        return nullptr;
    }
    return e;
}

void CircleEdge(VDxfHatch* h, VDxfObject* doc, const VCircle& c)
{
    if (auto* e = Edge<VDxfHArc>(h, doc)) {
        e->X = c.center.x;
        e->Y = c.center.y;
        e->Radius = c.radius;
        // Hatch edges take their angles in degrees, so a full circle runs from 0 to 360 and not to
        // two pi.
        e->StartAngle = 0.0;
        e->EndAngle = 360.0;
    }
}

} // namespace

// Each shape kind has its own writer; the kinds that are another in disguise go through the
// one they are.
const VDxfWriteConv::ShapeFn* VDxfWriteConv::ShapeTable()
{
    // The shape's ID is the index, so the rows must stand in the order of the IDs; the assertion
    // below checks the number of rows but not their order. A null row means that nothing is
    // written for that kind.
    static const ShapeFn table[] = {
        nullptr,                      // none
        &VDxfWriteConv::ShapePoint,   // point
        &VDxfWriteConv::ShapeLine,    // line
        &VDxfWriteConv::ShapeCircle,  // circle
        &VDxfWriteConv::ShapeCir3Pt,  // circle through three points
        &VDxfWriteConv::ShapeArc,     // arc
        &VDxfWriteConv::ShapeArcAng,  // arc by angles
        &VDxfWriteConv::ShapeAsPoly,  // rectangle
        &VDxfWriteConv::ShapeAsPoly,  // turned rectangle
        &VDxfWriteConv::ShapePoly,    // polyline
        &VDxfWriteConv::ShapeSpline,  // spline
        &VDxfWriteConv::ShapeBezier,  // Bezier
        &VDxfWriteConv::ShapeEllipse, // ellipse
        &VDxfWriteConv::ShapeEllipse, // elliptic arc
        &VDxfWriteConv::ShapeString,  // text
        nullptr,                      // frame
        nullptr,                      // item
        &VDxfWriteConv::ShapeMix,     // mixed
        &VDxfWriteConv::ShapeAsPoly,  // clothoid
    };
    static_assert(sizeof(table) / sizeof(table[0]) == VShapeIDClothoid + 1, "one writer per shape kind");
    return table;
}

// Sends a shape to the writer of its kind. Writers call it again for shapes they build themselves,
// such as the polyline of a rectangle or the parts of a survey mark. A shape that cannot be
// written still gives 1, so it does not look like a failure.
int VDxfWriteConv::ConvertShape(const VGdbRec* rec, const VShape* shape, int top)
{
    const VCElm* elm = Elm(rec);
    if (!shape || !elm || !elm->ElmAttr()) return 1;
    const int id = shape->GetID();
    // The ID indexes the table directly, so anything outside its rows has to be turned away first.
    if (id < 0 || id > VShapeIDClothoid) return 1;
    const ShapeFn fn = ShapeTable()[id];
    return fn ? (this->*fn)(rec, shape, *elm->ElmAttr(), top) : 1;
}

int VDxfWriteConv::FinishShape(const VGdbRec* rec, const VShape* s, const VCElmAttr& a, int top, int hasEnds)
{
    AddExtents(s);
    // Arrowheads need a shape with ends that is the record's own. Text frames and survey marks are
    // converted with top 0, so they do not grow the arrowheads of the record they belong to.
    if (top && hasEnds && (a.arrowS || a.arrowE)) ConvertArrows(rec, s);
    return 1;
}

int VDxfWriteConv::ShapePoint(const VGdbRec* rec, const VShape* shape, const VCElmAttr& a, int top)
{
    const VPt p = static_cast<const VPoint*>(shape)->pt;
    const VGdbTbl* parent = rec->GetParent(-1);
    // Without a renderer the mark can be drawn only if SetSurveyPoints gave a kind, because
    // SurveyPointMark otherwise reads its settings from m_draw.
    if (parent && parent->TypeNo() == 100 && !parent->GetName().IsEmpty() && (m_draw || m_surveyKind >= 0)) {
        const int written = SurveyPointMark(rec, p, a, parent->GetName());
        // Marks made of shapes have already added their extents through ConvertShape. Only a mark
        // written as a POINT entity, which bypasses it, still needs FinishShape for the point
        // itself.
        return written ? FinishShape(rec, shape, a, top, 0) : 1;
    }
    AddPointEntity(rec, p);
    return FinishShape(rec, shape, a, top, 0);
}

void VDxfWriteConv::AddPointEntity(const VGdbRec* rec, const VPt& p)
{
    auto* e = new VDxfPoint;
    Handle(e);
    e->X = p.x;
    e->Y = p.y;
    e->Z = MainZ(rec);
    SetRecordAttr(rec, &e->Enti);
    Add(e);
}

// Draws the mark as ordinary shapes through ConvertShape, then the name as a text. Kind 0 draws no
// mark but still writes the name.
int VDxfWriteConv::SurveyPointMark(const VGdbRec* rec, const VPt& p, const VCElmAttr& a, const CString& name)
{
    int written = 0;
    // The figure conditions' mark and name sizes, as the figure shows them; the renderer's own
    // settings only where the export was given none.
    const bool given = m_surveyKind >= 0;
    // The size is the full width of the mark and h is half of it: a size of 4 gives a circle of
    // radius 2 or a square of side 4. m_draw may be read here because the caller lets no point
    // through without either a renderer or a given kind.
    const double s = given ? m_markSize : m_draw->GetPosElmModeSize(VCD_POSELM_SURVEY), h = s * 0.5;
    // The name's height comes from the given size, then from the renderer's name size, and at last
    // from the mark's size, taking the first that is above zero.
    const double nameSize = m_nameSize > 0                              ? m_nameSize
                            : m_draw && m_draw->GetSurveyNameSize() > 0 ? m_draw->GetSurveyNameSize()
                                                                        : s;
    const double x = p.x, y = p.y;
    switch (given ? m_surveyKind : m_draw->GetPosElmMode(VCD_POSELM_SURVEY)) {
    case 1: {
        VCircle c(p, h);
        ConvertShape(rec, &c, 0);
        break;
    }
    case 2: {
        VRect r(x - h, y - h, x + h, y + h);
        ConvertShape(rec, &r, 0);
        break;
    }
    case 3: {
        VLine l1(x - h, y - h, x + h, y + h), l2(x + h, y - h, x - h, y + h);
        ConvertShape(rec, &l1, 0);
        ConvertShape(rec, &l2, 0);
        break;
    }
    case 4: {
        VPoly t;
        t.closed = 1;
        t.AddPt(x, y + h);
        t.AddPt(x - h, y - h);
        t.AddPt(x + h, y - h);
        ConvertShape(rec, &t, 0);
        break;
    }
    case 5:
        AddPointEntity(rec, p);
        // This is the one kind that returns 1, as AddPointEntity does not touch the extents.
        written = 1;
        break;
    case 6: {
        VLine l1(x, y - h, x, y + h), l2(x + h, y, x - h, y);
        ConvertShape(rec, &l1, 0);
        ConvertShape(rec, &l2, 0);
        break;
    }
    default: break;
    }
    VString label;
    label.text = name;
    label.p1 = label.p2 = p;
    const VGdbAttr* ga = m_draw ? m_draw->GetVGdbAttr() : m_attr;
    // The font is the one the record's attributes name, looked up in the renderer's attributes if
    // there is a renderer and in the converter's own otherwise. If it is not found, the label
    // keeps the font it was made with.
    if (const VCFont* f = ga ? ga->GetFont(a.font) : nullptr) label.SetFont(const_cast<VStrFont*>(&f->font), 1);
    label.prm.height = label.prm.width = nameSize;
    // The gap grows with the mark, so a size of 4 gives 2.8.
    label.prm.baseGap = s * 0.7;
    ConvertShape(rec, &label, 0);
    return written;
}

int VDxfWriteConv::ShapeLine(const VGdbRec* rec, const VShape* shape, const VCElmAttr& a, int top)
{
    const auto* l = static_cast<const VLine*>(shape);
    auto* e = new VDxfLine;
    Handle(e);
    e->StartX = l->start.x;
    e->StartY = l->start.y;
    e->EndX = l->end.x;
    e->EndY = l->end.y;
    // A line has a height at each end, read from the record's points 0 and 1, where circles and
    // arcs take the one main height.
    e->StartZ = Z(rec, 0);
    e->EndZ = Z(rec, 1);
    SetRecordAttr(rec, &e->Enti);
    Add(e);
    return FinishShape(rec, shape, a, top, 1);
}

int VDxfWriteConv::ShapeCir3Pt(const VGdbRec* rec, const VShape* shape, const VCElmAttr&, int top)
{
    VCircle c(*static_cast<const VCir3Pt*>(shape));
    return ConvertShape(rec, &c, top);
}

// Writes up to two entities, the fill as a hatch and then the outline as a CIRCLE.
int VDxfWriteConv::ShapeCircle(const VGdbRec* rec, const VShape* shape, const VCElmAttr& a, int top)
{
    const auto* c = static_cast<const VCircle*>(shape);
    int written = 0;
    const int mode = GetVCElmFaceMode(Elm(rec));
    if (mode != 0) {
        if (VDxfHatch* h = NewFaceHatch(rec, mode)) CircleEdge(h, m_doc, *c);
        written = 1;
    }
    // The flag, when set, leaves the outline out. A circle with neither fill nor outline leaves no
    // entity and so must not widen the extents.
    if (a.flags & VCELMATTR_FRAME) return written ? FinishShape(rec, shape, a, top, 0) : 1;
    auto* e = new VDxfCircle;
    Handle(e);
    e->X = c->center.x;
    e->Y = c->center.y;
    e->Radius = c->radius;
    e->Z = MainZ(rec);
    SetRecordAttr(rec, &e->Enti);
    Add(e);
    return FinishShape(rec, shape, a, top, 0);
}

// Turns the arc into its form by angles and sends it round again, so that ShapeArcAng alone builds
// the entity.
int VDxfWriteConv::ShapeArc(const VGdbRec* rec, const VShape* shape, const VCElmAttr&, int top)
{
    VArcAng arc(*static_cast<const VArc*>(shape));
    return ConvertShape(rec, &arc, top);
}

int VDxfWriteConv::ShapeArcAng(const VGdbRec* rec, const VShape* shape, const VCElmAttr& a, int top)
{
    auto* e = NewArc(VArcAng(*static_cast<const VArcAng*>(shape)));
    e->Z = MainZ(rec);
    SetRecordAttr(rec, &e->Enti);
    Add(e);
    // The shape as drawn, not the counter-clockwise entity, goes on to the arrowheads, so a
    // clockwise arc keeps its own start and end.
    return FinishShape(rec, shape, a, top, 1);
}

// Rectangles and clothoids are written as the polyline they convert to, with the fill and outline
// rules of ShapePoly. A shape that does not convert is passed over.
int VDxfWriteConv::ShapeAsPoly(const VGdbRec* rec, const VShape* shape, const VCElmAttr&, int top)
{
    VPoly poly;
    if (!VShapeToVPoly(shape, &poly)) return 1;
    return ConvertShape(rec, &poly, top);
}

void VDxfWriteConv::PolyHatchEdges(VDxfHatch* h, const VPoly& p)
{
    const bool arcs = p.IsRPoly() != 0;
    for (int k = 0; k < p.GetElmNum(); ++k) {
        if (arcs && p.IsArc(k)) {
            const VArc arc = p.GetArc(k);
            const VArcAng aa(arc);
            if (auto* e = Edge<VDxfHArc>(h, m_doc)) {
                e->X = aa.center.x;
                e->Y = aa.center.y;
                e->Radius = aa.radius;
                // The edge runs the way the outline runs; DXF keeps a clockwise one by the angles
                // 360 - start and 360 - end.
                const bool ccw = aa.ccw != 0;
                // A clockwise arc from 90° to 0° is kept as 270 to 360 with the counter-clockwise
                // flag at 0; a counter-clockwise one keeps its angles.
                e->StartAngle = ccw ? VRadToDeg(aa.sa) : 360.0 - VRadToDeg(aa.sa);
                e->EndAngle = ccw ? VRadToDeg(aa.ea) : 360.0 - VRadToDeg(aa.ea);
                e->CounterClockwise = ccw ? 1 : 0;
            }
            continue;
        }
        const VLine l = p.GetLine(k);
        // Two equal neighbouring points would give an edge without length, which is dropped when
        // the outline has no arcs.
        if (!arcs && Same(l.start, l.end)) continue;
        if (auto* e = Edge<VDxfHLine>(h, m_doc)) {
            e->StartX = l.start.x;
            e->StartY = l.start.y;
            e->EndX = l.end.x;
            e->EndY = l.end.y;
        }
    }
}

int VDxfWriteConv::ShapePoly(const VGdbRec* rec, const VShape* shape, const VCElmAttr& a, int top)
{
    const auto* p = static_cast<const VPoly*>(shape);
    const int n = p->GetPtNum();
    if (n == 0) return 1;
    int written = 0;
    const int mode = GetVCElmFaceMode(Elm(rec));
    // A fill needs a closed outline of at least three points, so two points joined both ways are
    // written without one.
    if (p->closed && mode != 0 && n >= 3) {
        if (VDxfHatch* h = NewFaceHatch(rec, mode)) PolyHatchEdges(h, *p);
        written = 1;
    }
    // Unlike the curves, a polyline without a fill is not given its outline back: with the flag
    // set and no fill, nothing is written.
    if (a.flags & VCELMATTR_FRAME) return written ? FinishShape(rec, shape, a, top, 0) : 1;
    AddPolyline(rec, a, *p, 1);
    return FinishShape(rec, shape, a, top, 1);
}

void VDxfWriteConv::CurveHatchEdge(VDxfHatch* h, const std::vector<VPt>& pieces)
{
    // The curve's cubic pieces end to end, as the SPLINE beside it goes out: every peer fills
    // what the drawing shows.
    auto* e = Edge<VDxfHSpline>(h, m_doc);
    if (!e) return;
    e->Degree = 3;
    for (const VPt& p : pieces) e->AddX(p.x), e->AddY(p.y);
    // Neighbouring pieces share a point, so n pieces have 3n + 1 points and 7 points make 2
    // pieces. Callers pass at least 4 points; the size is unsigned, and an empty list would wrap
    // round in the subtraction.
    for (double k : VDxfBezierKnots(static_cast<int>(pieces.size() - 1) / 3)) e->AddNot(k);
}

int VDxfWriteConv::ShapeSpline(const VGdbRec* rec, const VShape* shape, const VCElmAttr& a, int top)
{
    const auto* s = static_cast<const VSpline*>(shape);
    if (s->GetPtNum() == 0) return 1;
    // The spline is held by a smart pointer because a filled curve without an outline returns
    // before the entity is handed over, and it is then freed.
    auto e = std::make_unique<VDxfSpline>();
    e->Flags = s->closed ? 1 : 0;
    const std::vector<double> z = Heights(rec, s->GetPtNum());
    for (int i = 0; i < s->GetPtNum(); ++i) {
        e->AddFX(s->Pt(i)->x);
        e->AddFY(s->Pt(i)->y);
        e->AddFZ(z[static_cast<size_t>(i)]);
    }
    // The curve itself as a cubic B-spline, one Bezier piece per span: readers that do not
    // fit a curve through the points draw the same curve.
    e->Degree = 3;
    // A closed curve has one more span, from its last point back to the first: 5 points give 5
    // spans when closed and 4 when open.
    const int spans = s->closed ? s->GetPtNum() : s->GetPtNum() - 1;
    VPt bez[4];
    std::vector<VPt> pieces;
    for (int k = 0; k < spans && s->GetSpanBezier(k, bez); ++k) {
        // Later spans start at the point where the one before ended, so they skip it. Two spans
        // give 4 + 3 = 7 points, as the knots expect.
        for (int j = k == 0 ? 0 : 1; j < 4; ++j) {
            pieces.push_back(bez[j]);
            e->AddX(bez[j].x);
            e->AddY(bez[j].y);
            // The height runs evenly along the span: from 0 to 6 the four control points get 0, 2,
            // 4 and 6. The remainder brings the closing span of a closed curve back to the height
            // of point 0.
            const double zs = z[static_cast<size_t>(k)], ze = z[static_cast<size_t>((k + 1) % s->GetPtNum())];
            e->AddZ(zs + (ze - zs) * j / 3.0);
        }
    }
    if (e->PtCnt() >= 4) {
        for (double k : VDxfBezierKnots((e->PtCnt() - 1) / 3)) e->AddNot(k);
    } else {
        // A spline of a single point has no span. Its control points are cleared and it goes out
        // with its fit point alone.
        e->ClearPt();
    }
    int written = 0;
    const int mode = GetVCElmFaceMode(Elm(rec));
    if (s->closed && mode != 0 && pieces.size() >= 4) {
        if (VDxfHatch* h = NewFaceHatch(rec, mode)) CurveHatchEdge(h, pieces);
        written = 1;
    }
    // Without its outline a filled curve is its hatch; a curve without a fill keeps its outline.
    if ((a.flags & VCELMATTR_FRAME) && written) return FinishShape(rec, shape, a, top, 0);
    // The handle is taken only now that the entity is sure to be written, so a discarded spline
    // uses up no number. Add then takes over ownership through release().
    Handle(e.get());
    SetRecordAttr(rec, &e->Enti);
    Add(e.release());
    return FinishShape(rec, shape, a, top, 1);
}

// Writes the fill first, then the outline, for which the spline kept from the file comes before
// one built from the cubic pieces. The pieces are worked out only when needed, and those made for
// the fill are used again.
int VDxfWriteConv::ShapeBezier(const VGdbRec* rec, const VShape* shape, const VCElmAttr& a, int top)
{
    const auto* b = static_cast<const VBezier*>(shape);
    std::vector<VPt> pts;
    int written = 0;
    const int mode = GetVCElmFaceMode(Elm(rec));
    if (b->closed && mode != 0) {
        pts = VDxfBezierPieces(*b);
        if (pts.size() >= 4) {
            if (VDxfHatch* h = NewFaceHatch(rec, mode)) CurveHatchEdge(h, pts);
            written = 1;
        }
    }
    if ((a.flags & VCELMATTR_FRAME) && written) return FinishShape(rec, shape, a, top, 0);
    if (AddKeptSpline(rec, *b)) return FinishShape(rec, shape, a, top, 1);
    if (pts.empty()) pts = VDxfBezierPieces(*b);
    // One cubic piece needs four control points; with fewer there is no curve to write.
    if (pts.size() < 4) return 1;
    // The curve as drawn, for peers that draw a spline from its control points and knots.
    auto* e = new VDxfSpline;
    Handle(e);
    e->Degree = 3;
    const double z = MainZ(rec);
    for (const VPt& p : pts) {
        e->AddX(p.x);
        e->AddY(p.y);
        e->AddZ(z);
    }
    for (double k : VDxfBezierKnots(static_cast<int>(pts.size() - 1) / 3)) e->AddNot(k);
    SetRecordAttr(rec, &e->Enti);
    Add(e);
    return FinishShape(rec, shape, a, top, 1);
}

bool VDxfWriteConv::AddKeptSpline(const VGdbRec* rec, const VBezier& curve)
{
    // The file's own spline, exact and as small as it came, while the curve still follows it.
    VDxfSpline kept;
    // False tells ShapeBezier to build the outline from the curve's pieces, either because the
    // record keeps no spline or because the curve has moved away from it by more than the
    // tolerance. No handle has been taken by then.
    if (!VDxfGetKeptSpline(rec, &kept)) return false;
    std::vector<VPt> now;
    for (int i = 0; i < curve.GetPtNum(); ++i) now.push_back(*curve.Pt(i));
    auto e = std::make_unique<VDxfSpline>();
    if (!VDxfSplineFollowing(kept, now, VDxfReadConv::kCurveTolerance, e.get())) return false;
    Handle(e.get());
    SetRecordAttr(rec, &e->Enti);
    Add(e.release());
    return true;
}

int VDxfWriteConv::ShapeEllipse(const VGdbRec* rec, const VShape* shape, const VCElmAttr& a, int top)
{
    const bool whole = shape->GetID() == VShapeIDEllipse;
    double r1, r2, t;
    VPt c;
    if (whole) {
        const auto* el = static_cast<const VEllipse*>(shape);
        r1 = el->GetR1(), r2 = el->GetR2(), t = el->tilt, c = el->GetCenter();
    } else {
        const auto* el = static_cast<const VEllipseArc*>(shape);
        r1 = el->GetR1(), r2 = el->GetR2(), t = el->tilt, c = el->GetCenter();
    }
    double mx, my, ratio;
    // DXF wants the longer half axis as the major one and a ratio of at most 1. With r1 = 2, r2 =
    // 5 and no tilt the axis is turned back by 90° to (0, -5), and the ratio is 0.4.
    if (r2 > r1) {
        mx = r2 * std::cos(t - VGetPi(0.5));
        my = r2 * std::sin(t - VGetPi(0.5));
        ratio = r1 / r2;
    } else {
        mx = r1 * std::cos(t);
        my = r1 * std::sin(t);
        // r1 is the larger radius here, so when it is 0 both are, and the ratio of 1 avoids a
        // division by zero.
        ratio = r1 > 0 ? r2 / r1 : 1.0;
    }
    int hasEnds = 0;
    if (whole) {
        int written = 0;
        const int mode = GetVCElmFaceMode(Elm(rec));
        if (mode != 0) {
            if (VDxfHatch* h = NewFaceHatch(rec, mode))
                if (auto* e = Edge<VDxfHEllipse>(h, m_doc)) {
                    e->X = c.x;
                    e->Y = c.y;
                    e->MajorX = mx;
                    e->MajorY = my;
                    e->Ratio = ratio;
                    // Hatch edges measure ellipses in degrees, as they do arcs.
                    e->StartAngle = 0.0;
                    e->EndAngle = 360.0;
                    e->CounterClockwise = 1;
                }
            written = 1;
        }
        if (a.flags & VCELMATTR_FRAME) return written ? FinishShape(rec, shape, a, top, 0) : 1;
    }
    auto* e = new VDxfEllipse;
    Handle(e);
    e->X = c.x;
    e->Y = c.y;
    e->Z = MainZ(rec);
    e->MajorX = mx;
    e->MajorY = my;
    e->Ratio = ratio;
    if (whole) {
        e->StartParam = 0.0;
        // The ELLIPSE entity measures in radians, unlike the hatch edge above.
        e->EndParam = VGetPi(2);
    } else {
        const auto* el = static_cast<const VEllipseArc*>(shape);
        // DXF runs counter-clockwise from start to end: a clockwise arc is written from its end.
        const double major = r2 > r1 ? t - VGetPi(0.5) : t;
        const double ma = std::max(r1, r2), mi = std::min(r1, r2);
        const double ps = VDxfEllipseParamOfDir(ma, mi, major, el->sa);
        const double pe = VDxfEllipseParamOfDir(ma, mi, major, el->ea);
        e->StartParam = el->dir ? ps : pe;
        e->EndParam = el->dir ? pe : ps;
        hasEnds = 1;
    }
    SetRecordAttr(rec, &e->Enti);
    Add(e);
    return FinishShape(rec, shape, a, top, hasEnds);
}

int VDxfWriteConv::ShapeString(const VGdbRec* rec, const VShape* shape, const VCElmAttr& a, int top)
{
    const auto* s = static_cast<const VString*>(shape);
    VGBuff frames;
    // The frame shapes around the text are converted before it, with top 0 so that they get no
    // arrowheads.
    if (s->GetSou(&frames))
        for (int i = 0; i < frames.GetNum(); ++i) ConvertShape(rec, frames.Get(i), 0);
    VGBuff pieces;
    if (s->prm.style == VSTRSTYLE_OBLIQUE)
        s->DivOneGStr(&pieces);
    else
        s->DivRecGStr(&pieces);
    // Each piece the text was divided into becomes a TEXT entity of its own, with its place and
    // angle taken from the corners of its box.
    for (int i = 0; i < pieces.GetNum(); ++i) {
        const VShape* ps = pieces.Get(i);
        if (!ps || ps->GetID() != VShapeIDString) continue;
        const auto* piece = static_cast<const VString*>(ps);
        VPt q[4];
        if (!piece->Get4Pt(q)) continue;
        VPt ins = q[0];
        const double d = VGGetDist(q[0], q[1]);
        double ang = VGGetAngle(q[0], q[1]);
        // A vertical text is inserted at the middle of the side from q[0] to q[3] and turned by a
        // further 90°: corners (0, 0) and (4, 0) give (2, 0).
        if (piece->prm.style == VSTRSTYLE_VERT) {
            ins = {(q[0].x + q[3].x) / 2, (q[0].y + q[3].y) / 2};
            ang += VGetPi(0.5);
        }
        auto* e = new VDxfText;
        Handle(e);
        e->X = ins.x;
        e->Y = ins.y;
        e->Rotation = VIsZero(ang) ? 0.0 : VRadToDeg(ang);
        // The second point lies the length of the box away along the text's angle. Fitted texts
        // need it, as they are stretched between the two points; PlaceAligned overwrites it for
        // the others it handles.
        e->AlignX = ins.x + d * std::cos(ang);
        e->AlignY = ins.y + d * std::sin(ang);
        e->Height = piece->prm.height;
        // A width of 3 at a height of 4 gives 0.75. A height of 0 would divide by zero, so it gets
        // 1.
        e->WidthFactor = piece->prm.height > 0 ? piece->prm.width / piece->prm.height : 1.0;
        e->Text = piece->text;
        // Texts that are spread or have letter spacing are written with HAlign 5, DXF's fit, so
        // that they fill the same length with whatever glyphs the reader has.
        const bool fit = piece->prm.haitiw == VSTRHAITIW_SPREAD || !VIsZero(piece->prm.charSpace);
        e->HAlign = fit ? 5 : 0;
        e->VAlign = 0;
        // The alignment is that of the whole string, not of the piece, and the number of pieces
        // decides whether the lines stand on their base lines. Vertical and fitted texts keep the
        // points set above.
        if (!fit && piece->prm.style != VSTRSTYLE_VERT)
            PlaceAligned(*s, pieces.GetNum(), q, VDxfGetTextGeneration(rec), e);
        e->StyleName = GetDxfTextStyle(rec, *piece);
        SetRecordAttr(rec, &e->Enti);
        // This has to follow SetRecordAttr, so that the text's own colour is the one that stays.
        SetColour(e->Enti, a.textColor);
        Add(e);
    }
    return FinishShape(rec, shape, a, top, 0);
}

int VDxfWriteConv::ShapeMix(const VGdbRec* rec, const VShape* shape, const VCElmAttr&, int top)
{
    VGBuff members;
    static_cast<const VMix*>(shape)->GetData(&members);
    // The members inherit top, so those with ends can get arrowheads. Each also adds its own
    // extents, so the group needs no FinishShape.
    for (int i = 0; i < members.GetNum(); ++i) ConvertShape(rec, members.Get(i), top);
    return 1;
}

// ------------------------------------------------------------------ faces of arrowheads

// A face is written as lines, circles or their solid hatches, arcs and polylines or solids; the
// other kinds have reached it as one of these.
const VDxfWriteConv::FaceFn* VDxfWriteConv::FaceTable()
{
    // The index is the shape kind again, and the assertion guards only the number of rows. A null
    // row has no writer and must not be called.
    static const FaceFn table[] = {
        nullptr,
        nullptr,
        &VDxfWriteConv::FaceLine,
        &VDxfWriteConv::FaceCircle,
        nullptr,
        &VDxfWriteConv::FaceArc,
        nullptr,
        nullptr,
        nullptr,
        &VDxfWriteConv::FacePoly,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
    };
    static_assert(sizeof(table) / sizeof(table[0]) == VShapeKindCount, "one row per shape kind");
    return table;
}

// Like the other face writers it takes its attributes from b, not from the record, and does not go
// through FinishShape, so an arrowhead cannot set off arrowheads of its own.
void VDxfWriteConv::FaceLine(const VGdbRec* rec, const VCElmAttr& b, const VShape* s, int)
{
    const auto* l = static_cast<const VLine*>(s);
    auto* e = new VDxfLine;
    Handle(e);
    e->StartX = l->start.x;
    e->StartY = l->start.y;
    e->EndX = l->end.x;
    e->EndY = l->end.y;
    SetEntityAttr(rec, b, &e->Enti);
    Add(e);
}

// Writes either the outline or the fill, not both: a CIRCLE when the attributes say there is no
// face, and otherwise a solid hatch in the fill's colour.
void VDxfWriteConv::FaceCircle(const VGdbRec* rec, const VCElmAttr& b, const VShape* s, int faceColor)
{
    const bool noFace = IsVCElmFaceNot(b.flags) != 0;
    const auto* c = static_cast<const VCircle*>(s);
    if (noFace) {
        auto* e = new VDxfCircle;
        Handle(e);
        e->X = c->center.x;
        e->Y = c->center.y;
        e->Radius = c->radius;
        SetEntityAttr(rec, b, &e->Enti);
        Add(e);
    } else {
        auto* h = new VDxfHatch;
        Handle(h);
        SetEntityAttr(rec, b, &h->Enti);
        SetColour(h->Enti, faceColor);
        h->SolidFill = 1;
        h->Associative = 0;
        h->PatternType = 1;
        h->PatternName = "SOLID";
        // The edge is added only once the document has taken the hatch; a refused hatch is still
        // ours to free.
        if (m_doc->AddData(h))
            CircleEdge(h, m_doc, *c);
        else
            delete h;
    }
}

void VDxfWriteConv::FaceArc(const VGdbRec* rec, const VCElmAttr& b, const VShape* s, int)
{
    auto* e = NewArc(VArcAng(*static_cast<const VArc*>(s)));
    SetEntityAttr(rec, b, &e->Enti);
    Add(e);
}

void VDxfWriteConv::FacePoly(const VGdbRec* rec, const VCElmAttr& b, const VShape* s, int faceColor)
{
    const bool noFace = IsVCElmFaceNot(b.flags) != 0;
    const auto* p = static_cast<const VPoly*>(s);
    const int n = p->GetPtNum();
    if (n < 1) return;
    if (noFace) {
        AddPolyline(rec, b, *p, 0);
    } else if (n == 3 || n == 4) {
        auto* e = new VDxfSolid;
        Handle(e);
        // A SOLID takes its corners in zigzag order, so the last two of a quadrilateral are
        // swapped: (0,0), (1,0), (1,1), (0,1) goes out as (0,0), (1,0), (0,1), (1,1). In outline
        // order it would be drawn as a bow tie. A triangle repeats its third corner as the fourth.
        const int order4[4] = {0, 1, 3, 2}, order3[4] = {0, 1, 2, 2};
        const int* o = n == 4 ? order4 : order3;
        for (int i = 0; i < 4; ++i) {
            e->X[i] = p->Pt(o[i])->x;
            e->Y[i] = p->Pt(o[i])->y;
        }
        SetEntityAttr(rec, b, &e->Enti);
        SetColour(e->Enti, faceColor);
        Add(e);
    }
}
