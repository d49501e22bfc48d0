#pragma once
// The figure of a calculation, stated once as typed parts in survey coordinates (X north, Y east).
// Each part answers to one item of the figure conditions (the item picks its attribute, size, layer
// and switch) and may carry the row it belongs to. The frame turns the same parts into the work
// figure under the calc work and into the printed figure (VCalcFigDraw.h), and the monitor and
// the preview draw from what those make.

#include "CString.h"
#include "VPt.h"
#include "VTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

class VShape;

enum VCalcFigKind : int {
    VCALCFIG_POINT = 0, // a named point: a point record on the drawing; its mark and name in print
    VCALCFIG_LINE,      // p1 to p2
    VCALCFIG_CIRCLE,    // centre p1, radius
    VCALCFIG_ARC,       // the shape
    VCALCFIG_CLOTHOID,  // the shape
    VCALCFIG_POLY,      // the shape (a polyline, open or closed)
    VCALCFIG_FACE,      // the shape (a hatch or face)
    VCALCFIG_SEGTEXT,   // a text along the base segment p1 to p2
    VCALCFIG_TEXT,      // a free text at p1
};

// What a text shows: the text given, or a value the frame writes with the document's rounding
// (directions and observed angles are written in the printed figure's angle form there).
enum VCalcFigValue : int {
    VCALCFIG_GIVEN = 0,
    VCALCFIG_DIST,
    VCALCFIG_DIR,
    VCALCFIG_ANGLE,
};

// No row.
constexpr int VCALCFIG_NOTAG = -1;
// A part's record type number: none at all (0 takes the item's).
constexpr int VCALCFIG_NOTYPE = -1;

// Where a text stands against its base: the placing mode of the text parameters (-1: the text's
// own), the gap off the base line, the shift along it and the text flags. A text that clears its
// point is shifted further by the point's size (the text size on the drawing, half a mark in
// print). A title may be decorated (VSTRSOU_*, 0: plain).
struct VCalcFigPlace {
    int mode = -1;
    double gap = 0.0;
    double shift = 0.0;
    BYTE flags = 0;
    bool clearPoint = false;
    std::int32_t sou = 0;
};

struct VCalcFigPart {
    int kind = VCALCFIG_POINT;
    int item = 0; // VCMDCALCPRINT_*: the conditions the part is drawn with and switched by
    int tag = VCALCFIG_NOTAG;
    int typeNo = 0; // the record's type number, 0: the item's
    VPt p1;         // point, line start, centre, text base
    VPt p2;         // line end, text direction point
    double radius = 0.0;
    std::shared_ptr<const VShape> shape; // arcs, clothoids, polylines and faces
    CString text;                        // a point's name, a given text
    int value = VCALCFIG_GIVEN;
    double number = 0.0; // the value a text shows
    VCalcFigPlace place;
    int sizeItem = 0;       // the item whose text size the text takes, 0: its own
    double textSize = 0.0;  // a size of the text's own (a label of a fixed sketch), 0: the item's
    bool printMark = true;  // a printed point gets its mark
    bool printName = true;  // a printed point gets its name (a point another part names already not)
    int switchItem = 0;     // the item whose switch shows the part in print, 0: its own
    int attrItem = 0;       // the item whose attribute and layer the part takes, 0: its own
    BYTE attrFlags = 0;     // attribute flags added to the item's (VCELMATTR_*)
    bool hasHeight = false; // a point record on the drawing keeps its height
    double height = 0.0;
};

// The parts of one figure, in drawing order, with the builders the calculations state them by.
class VCalcFig {
public:
    std::vector<VCalcFigPart> parts;

    VCalcFigPart& Point(const CString& name, const VPt& at, int tag = VCALCFIG_NOTAG);
    VCalcFigPart& Line(const VPt& a, const VPt& b, int item, int tag = VCALCFIG_NOTAG);
    VCalcFigPart& Circle(const VPt& centre, const double& radius, int item, int tag = VCALCFIG_NOTAG);
    // Arcs, clothoids, polylines and faces: the figure owns shape from here on.
    VCalcFigPart& Shape(int kind, VShape* shape, int item, int tag = VCALCFIG_NOTAG);
    // A polyline through pts in their order, closed back to the first when asked.
    VCalcFigPart& Polyline(const std::vector<VPt>& pts, int item, bool closed = false, int tag = VCALCFIG_NOTAG);
    VCalcFigPart& SegText(const CString& text, const VPt& a, const VPt& b, int item, const VCalcFigPlace& place,
                          int tag = VCALCFIG_NOTAG);
    VCalcFigPart& Text(const CString& text, const VPt& at, int item, const VCalcFigPlace& place,
                       int tag = VCALCFIG_NOTAG);
    // A label of a fixed sketch, naming what a value means: an other text centred over at and
    // hanging below it, size high (0: the item's size).
    VCalcFigPart& Label(const CString& text, const VPt& at, const double& size = 0.0);
    // The texts along a leg a to b every calculation writes the same way: its length above the
    // line, its direction angle below it; and an observed angle at vertex a towards b, clear of
    // the point.
    VCalcFigPart& Dist(const double& value, const VPt& a, const VPt& b, int tag = VCALCFIG_NOTAG);
    VCalcFigPart& Dir(const double& value, const VPt& a, const VPt& b, int tag = VCALCFIG_NOTAG);
    VCalcFigPart& Angle(const double& value, const VPt& a, const VPt& b, int tag = VCALCFIG_NOTAG);
    // A leg: its line (figure line 1) with its length and direction texts.
    void Leg(const VPt& a, const VPt& b, const double& dist, const double& dir, int tag = VCALCFIG_NOTAG);

private:
    VCalcFigPart& Add(int kind, int item, int tag);
    VCalcFigPart& ValueText(int value, const double& number, const VPt& a, const VPt& b, int item,
                            const VCalcFigPlace& place, int tag);
};
