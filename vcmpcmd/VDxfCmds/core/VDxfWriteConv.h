#pragma once
// Turns the records of a page into a DXF document: the fixed tables, the records the page
// shows in display-number order, and for each element the entities that draw it, with the
// layers, line types and text styles they name added on first use. Entities are written in
// paper coordinates. In the area modes each record is tested against the area and cut at its
// border; arrowheads become plain entities.

#include "CString.h"
#include "VPoly.h"
#include "VRect.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class VArcAng;
class VCadDraw;
class VDxfArc;
class VDxfConvProgress;
class VDxfObject;
class VDxfTbl;
class VGBuff;
class VGdbAttr;
class VGdbRec;
class VShape;
class VString;
struct VCElmAttr;
struct VDxfEnti;

class VDxfWriteConv {
public:
    // Paper area, rectangle, polygon, all data.
    enum AreaMode { kPaper = 0, kRect = 1, kPoly = 2, kAll = 3 };

    VDxfWriteConv(VGdbAttr* attr, VCadDraw* draw, VDxfObject* doc, VDxfConvProgress* progress);
    ~VDxfWriteConv();
    VDxfWriteConv(const VDxfWriteConv&) = delete;
    VDxfWriteConv& operator=(const VDxfWriteConv&) = delete;

    // The area for the modes other than kAll, paper coordinates; a closed polygon.
    void SetArea(int mode, const VPoly& area);
    // The marks of named survey points as the figure conditions draw them: the mark kind (0 none,
    // 1 circle, 2 square, 3 cross, 4 triangle, 5 dot, 6 upright cross), its size and the names'
    // height, in paper millimetres. Without it the renderer's settings are taken.
    void SetSurveyPoints(int kind, double markSize, double nameSize);

    int CreateDxfTables(const VRect& paper, const VGdbRec* root);
    int CollectRecords(const VGdbRec* rec);
    // Every collected element record into the document's entities; 0 when the user stopped.
    int ConvertRecords();

    int WriteRecord(const VGdbRec* rec);
    int WriteRecordInArea(const VGdbRec* rec);
    int ConvertShape(const VGdbRec* rec, const VShape* shape, int top);
    void AddExtents(const VShape* shape);

    int SetEntityAttr(const VGdbRec* rec, const VCElmAttr& a, VDxfEnti* e);
    int SetRecordAttr(const VGdbRec* rec, VDxfEnti* e);
    CString GetDxfLineType(int index);
    CString GetDxfTextStyle(const VGdbRec* rec, const VString& text);

    const std::vector<const VGdbRec*>& Records() const { return m_records; }

private:
    // One writer per shape kind, found by the kind in ShapeTable().
    using ShapeFn = int (VDxfWriteConv::*)(const VGdbRec* rec, const VShape* shape, const VCElmAttr& a, int top);
    static const ShapeFn* ShapeTable();
    int ShapePoint(const VGdbRec* rec, const VShape* shape, const VCElmAttr& a, int top);
    int ShapeLine(const VGdbRec* rec, const VShape* shape, const VCElmAttr& a, int top);
    int ShapeCircle(const VGdbRec* rec, const VShape* shape, const VCElmAttr& a, int top);
    int ShapeCir3Pt(const VGdbRec* rec, const VShape* shape, const VCElmAttr& a, int top);
    int ShapeArc(const VGdbRec* rec, const VShape* shape, const VCElmAttr& a, int top);
    int ShapeArcAng(const VGdbRec* rec, const VShape* shape, const VCElmAttr& a, int top);
    int ShapeAsPoly(const VGdbRec* rec, const VShape* shape, const VCElmAttr& a, int top);
    int ShapePoly(const VGdbRec* rec, const VShape* shape, const VCElmAttr& a, int top);
    int ShapeSpline(const VGdbRec* rec, const VShape* shape, const VCElmAttr& a, int top);
    int ShapeBezier(const VGdbRec* rec, const VShape* shape, const VCElmAttr& a, int top);
    // The spline a curve was imported from, when the record keeps it and the curve still follows it.
    bool AddKeptSpline(const VGdbRec* rec, const class VBezier& curve);
    int ShapeEllipse(const VGdbRec* rec, const VShape* shape, const VCElmAttr& a, int top);
    int ShapeString(const VGdbRec* rec, const VShape* shape, const VCElmAttr& a, int top);
    int ShapeMix(const VGdbRec* rec, const VShape* shape, const VCElmAttr& a, int top);
    // The extents, and the arrowheads of a top-level shape that has ends.
    int FinishShape(const VGdbRec* rec, const VShape* s, const VCElmAttr& a, int top, int hasEnds);
    void AddPointEntity(const VGdbRec* rec, const VPt& p);
    // The mark and name of a point of a named survey point group; 1 when the mark was a POINT.
    int SurveyPointMark(const VGdbRec* rec, const VPt& p, const VCElmAttr& a, const CString& name);
    void PolyHatchEdges(class VDxfHatch* h, const VPoly& p);
    // The one spline edge of a filled closed curve: its cubic pieces, 3 points a piece and the first.
    void CurveHatchEdge(class VDxfHatch* h, const std::vector<VPt>& pieces);
    void AddDxfLayer(const VGdbRec* rec, const VDxfEnti& e);
    // The DXF name of a drawing layer: valid for peers and, within the file, its own.
    CString DxfLayerName(const CString& name);
    static int Hundredths(double mm);
    int CutRecordByArea(const VGdbRec* rec, const VShape* shape, std::vector<VGdbRec*>* pieces);
    void ConvertArrows(const VGdbRec* rec, const VShape* shape);
    void ConvertArrowShapes(const VGBuff& shapes, int kind, const VGdbRec* rec);
    void ConvertFaceShape(const VGdbRec* rec, const VCElmAttr& b, const VShape* shape);
    // The face entities of each kind a face is written as; faceColor is the fill's colour.
    using FaceFn = void (VDxfWriteConv::*)(const VGdbRec* rec, const VCElmAttr& b, const VShape* s, int faceColor);
    static const FaceFn* FaceTable();
    void FaceLine(const VGdbRec* rec, const VCElmAttr& b, const VShape* s, int faceColor);
    void FaceCircle(const VGdbRec* rec, const VCElmAttr& b, const VShape* s, int faceColor);
    void FaceArc(const VGdbRec* rec, const VCElmAttr& b, const VShape* s, int faceColor);
    void FacePoly(const VGdbRec* rec, const VCElmAttr& b, const VShape* s, int faceColor);
    class VDxfHatch* NewFaceHatch(const VGdbRec* rec, int faceMode);
    // A POLYLINE of the vertices with their bulges; the heights as Z when withZ is set.
    class VDxfPoly* AddPolyline(const VGdbRec* rec, const VCElmAttr& a, const VPoly& p, int withZ);
    void Add(class VDxfRec* rec);
    void Handle(class VDxfRec* rec);
    // A new ARC entity with its handle, counter-clockwise from the arc's start to its end.
    VDxfArc* NewArc(const VArcAng& arc);
    double Z(const VGdbRec* rec, int point) const;
    // Z of each of the first count points, the record's entries read once.
    std::vector<double> Heights(const VGdbRec* rec, int count) const;
    double MainZ(const VGdbRec* rec) const;

    VGdbAttr* m_attr;
    VCadDraw* m_draw;
    VDxfObject* m_doc;
    VDxfConvProgress* m_progress;
    int m_extentsSet = 0;
    int m_surveyKind = -1;
    double m_markSize = 0.0, m_nameSize = 0.0;
    int m_areaMode = kAll;
    VRect m_areaRect;
    VPoly m_areaPoly;
    std::vector<const VGdbRec*> m_records;
    // Coordinate points already written, by the point group's name.
    std::unordered_map<std::string, std::vector<const VGdbRec*>> m_points;
    std::unordered_map<std::string, int> m_layers;
    std::unordered_map<std::string, CString> m_layerNames;
    // The weight each DXF layer was written with, as the file holds it.
    std::unordered_map<std::string, int> m_layerWeights;
    std::unordered_set<std::string> m_usedLayerNames;
    std::unordered_map<int, CString> m_lineTypes;
    std::unordered_map<std::string, CString> m_styles;
};
