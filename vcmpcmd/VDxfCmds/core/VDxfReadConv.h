#pragma once
// Turns a parsed DXF document into drawing records: block definitions into parts records,
// entities into element and image records with the page's attributes, adding the pens and
// layers the page lacks. DXF coordinates are paper coordinates; the sheet matrix, when given,
// takes top-level shapes into user coordinates. Nothing here touches the database: the caller
// adds the records it receives in one undo step.

#include "CString.h"
#include "VCElmAttr.h"
#include "VDxfLeftOut.h"
#include "VGMatrix.h"

#include <utility>
#include <vector>

class VDxfBlock;
class VDxfMText;
class VDxfConvProgress;
class VDxfObject;
class VDxfRec;
class VGdbAttr;
class VGdbTbl;
class VPoly;
struct VCElmAttr;
struct VDxfEnti;

class VDxfReadConv {
public:
    // Beyond these a file is refused: deeper nesting or more copies than any drawing needs
    // would only exhaust the memory.
    static constexpr int kMaxNesting = 16;
    static constexpr long long kMaxCopies = 1000000;
    // How far what stands for a curve the drawing has no kind for may stray from it, in the
    // file's units: the chords of a polyline's arcs in a stretched block, the cubic pieces of a
    // rational or high-degree spline.
    static constexpr double kCurveTolerance = 0.01;
    // An elliptic arc or a spline in a hatch's boundary is at most this many chords (a spline no
    // fewer than one a span): beyond it (an ellipse some 80 km across at the tolerance) each chord
    // strays farther than the tolerance from the curve.
    static constexpr int kMaxEdgeChords = 100000;

    VDxfReadConv(VGdbAttr* attr, VDxfConvProgress* progress);
    ~VDxfReadConv();
    VDxfReadConv(const VDxfReadConv&) = delete;
    VDxfReadConv& operator=(const VDxfReadConv&) = delete;

    // The folder image files are looked up in.
    CString dxfFolder;

    int ConvertBlocks(const VDxfObject& doc);
    int ConvertBlock(VDxfBlock& block, const VDxfObject& doc);
    int ConvertEntity(VGdbTbl* target, const VDxfRec& entity, int matNo, const VGMatrix* sheet, const VDxfObject& doc);
    // Every top-level entity into target, in file order; 0 when the user stopped it.
    int ConvertEntities(VGdbTbl* target, int matNo, const VGMatrix* sheet, const VDxfObject& doc);
    // Frees the parts records the blocks carry; the drawing keeps only the placed copies.
    void FreeBlocks(const VDxfObject& doc);

    int MapEntityAttr(const VDxfEnti& enti, const VDxfObject& doc, int* layerNo, VCElmAttr* attr);
    int PenFromWeight(int weight);
    int LineStyleFromLType(const CString& name, const VDxfObject& doc) const;
    static CString MapFontName(const CString& name);
    int FindTextStyle(const CString& styleName, const VDxfObject& doc, VCElmAttr* attr, const VDxfRec** style) const;

    // Set once a limit was passed; the conversion then adds nothing more and the caller drops
    // everything, showing Refusal().
    int IsRefused() const { return m_refusal.IsEmpty() ? 0 : 1; }
    const CString& Refusal() const { return m_refusal; }
    // Image files that were named but not found, in file order, each once.
    const std::vector<CString>& MissingImages() const { return m_missing; }

    // The top-level entities left out, by kind (paper space under kVDxfPaperSpace), and the ones
    // dropped as damaged, by what was wrong; the import reports both.
    const VDxfLeftOut& LeftOut() const { return m_leftOut; }
    const VDxfLeftOut& Damaged() const { return m_damaged; }
    // Counts, by kind, the top-level entities ConvertEntities made into target that reach past the
    // coordinate range (VCOORD_LIMIT) through the sheet's user-to-paper matrix up; they are read
    // all the same. Asked once target is in the drawing, whose matrices place the records, and
    // only of a drawing that reaches past: the boxes it takes are those its walk took anyway.
    void CountPastRange(const VGdbTbl* target, const VGMatrix& up);
    const VDxfLeftOut& PastRange() const { return m_pastRange; }

    // The bulge rule: segment i of poly becomes the arc of bulge b.
    static void ApplyBulge(VPoly* poly, int i, const double& bulge);

private:
    // What MapEntityAttr gives for one combination of an entity's layer and attributes; -1 leaves
    // the caller's value.
    struct Mapped {
        const VDxfObject* doc = nullptr;
        CString layer, ltype;
        int color = 0, trueColor = -1, weight = 0;
        int pen = -1, colorNo = -1, line = -1, layerNo = 0;
    };
    static constexpr size_t kMappedKept = 8;
    Mapped Map(const VDxfEnti& enti, const VDxfObject& doc);

    // One converter per entity kind: a placing one (inserts, dimensions, images) or one that
    // makes elements with the attributes the entity maps to.
    using PlaceFn = void (VDxfReadConv::*)(VGdbTbl* target, const VDxfRec& rec, int matNo, const VGMatrix* sheet,
                                           const VDxfObject& doc);
    using EntityFn = void (VDxfReadConv::*)(VGdbTbl* target, const VDxfRec& rec, int matNo, const VGMatrix* sheet,
                                            const VDxfObject& doc, VCElmAttr attr, int layerNo);
    struct EntityKind {
        int id;
        PlaceFn place;
        EntityFn shape;
    };
    static const EntityKind* FindEntityKind(int id);
    // ConvertEntity with the entity's kind and common fields already looked up, as the walk of the
    // drawing's entities has them.
    void ConvertEntityOf(VGdbTbl* target, const VDxfRec& rec, const EntityKind& kind, const VDxfEnti* enti, int matNo,
                         const VGMatrix* sheet, const VDxfObject& doc);
    // Takes out again, and tells as damage, the records one top-level entity of keyword made
    // (those after last in target) that reach no finite place: values the sheet's scale took past
    // the doubles.
    void DropUnplaced(VGdbTbl* target, const class VGdbRec* last, const char* keyword);
    void ConvertInsert(VGdbTbl* target, const VDxfRec& rec, int matNo, const VGMatrix* sheet, const VDxfObject& doc);
    void ConvertDimension(VGdbTbl* target, const VDxfRec& rec, int matNo, const VGMatrix* sheet, const VDxfObject& doc);
    void EntityArc(VGdbTbl* target, const VDxfRec& rec, int matNo, const VGMatrix* sheet, const VDxfObject& doc,
                   VCElmAttr attr, int layerNo);
    void EntityCircle(VGdbTbl* target, const VDxfRec& rec, int matNo, const VGMatrix* sheet, const VDxfObject& doc,
                      VCElmAttr attr, int layerNo);
    void EntityEllipse(VGdbTbl* target, const VDxfRec& rec, int matNo, const VGMatrix* sheet, const VDxfObject& doc,
                       VCElmAttr attr, int layerNo);
    void EntityLine(VGdbTbl* target, const VDxfRec& rec, int matNo, const VGMatrix* sheet, const VDxfObject& doc,
                    VCElmAttr attr, int layerNo);
    void EntityPoint(VGdbTbl* target, const VDxfRec& rec, int matNo, const VGMatrix* sheet, const VDxfObject& doc,
                     VCElmAttr attr, int layerNo);
    void EntityLWPoly(VGdbTbl* target, const VDxfRec& rec, int matNo, const VGMatrix* sheet, const VDxfObject& doc,
                      VCElmAttr attr, int layerNo);
    void EntityPoly(VGdbTbl* target, const VDxfRec& rec, int matNo, const VGMatrix* sheet, const VDxfObject& doc,
                    VCElmAttr attr, int layerNo);
    void EntitySpline(VGdbTbl* target, const VDxfRec& rec, int matNo, const VGMatrix* sheet, const VDxfObject& doc,
                      VCElmAttr attr, int layerNo);
    void EntityLeader(VGdbTbl* target, const VDxfRec& rec, int matNo, const VGMatrix* sheet, const VDxfObject& doc,
                      VCElmAttr attr, int layerNo);
    void EntitySolid(VGdbTbl* target, const VDxfRec& rec, int matNo, const VGMatrix* sheet, const VDxfObject& doc,
                     VCElmAttr attr, int layerNo);
    void Refuse(const CString& text);
    // The pen of a polyline that the file draws wide.
    void WithWidth(double width, VCElmAttr* attr);
    // The record made, or null when none was added.
    class VCElm* AddElement(VGdbTbl* target, class VShape* shape, const VCElmAttr& attr, int matNo, int layerNo,
                            const VGMatrix* sheet, const std::vector<double>* heights, const double* mainHeight,
                            const struct VCElmFace* face);
    void PlaceBlock(VGdbTbl* target, const CString& name, const class VMatrix& place, double colStep, double rowStep,
                    double angle, int cols, int rows, int matNo, const VGMatrix* sheet, const VDxfObject& doc,
                    const VDxfEnti& placing);
    // Entities of the block on layer "0" take the placing entity's layer and what "by layer"
    // means there; "by block" ones its colour, line type and pen; keepMarks: the copy goes into
    // another block, where an insert on layer "0" or "by block" leaves the question to its own.
    void TakeInsertLayer(class VGdbRec* rec, const VDxfEnti& placing, int keepMarks, const VDxfObject& doc);
    VDxfBlock* FindBlock(const CString& name, const VDxfObject& doc);
    CString ImagePath(const CString& name) const;
    void ConvertText(VGdbTbl* target, const VDxfRec& rec, int matNo, const VGMatrix* sheet, const VDxfObject& doc,
                     VCElmAttr attr, int layerNo);
    void ConvertMText(VGdbTbl* target, const VDxfRec& rec, int matNo, const VGMatrix* sheet, const VDxfObject& doc,
                      VCElmAttr attr, int layerNo);
    // A text that only shows a further column of another one, whose text holds it.
    bool IsLinkedColumn(const VDxfMText& text, const VDxfObject& doc);
    // cutHere: the boundary is what is left of a path the conversion cut into pieces.
    bool Encloses(const VPoly& boundary, bool cutHere = false);
    void ConvertHatch(VGdbTbl* target, const VDxfRec& rec, int matNo, const VGMatrix* sheet, const VDxfObject& doc,
                      VCElmAttr attr, int layerNo);
    void ConvertImage(VGdbTbl* target, const VDxfRec& rec, int matNo, const VGMatrix* sheet, const VDxfObject& doc);

    VGdbAttr* m_attr;
    VDxfConvProgress* m_progress;
    int m_depth = 0;
    // Set while an entity of a block is converted: what it takes from the insert placing it.
    BYTE m_fromInsert = 0;
    // Set while a patterned hatch is converted: its spacing against the kind it became, and its name.
    double m_hatchScale = 1.0;
    CString m_hatchName;
    long long m_copies = 0;
    CString m_refusal;
    std::vector<CString> m_missing;
    VDxfLeftOut m_leftOut, m_damaged, m_pastRange;
    // The first record each top-level entity made, with the entity's kind, in file order.
    std::vector<std::pair<const class VGdbRec*, int>> m_made;
    // The handles of the further columns of the texts of m_linkedOf, sorted.
    const VDxfObject* m_linkedOf = nullptr;
    std::vector<DWORD> m_linked;
    std::vector<Mapped> m_mapped;
    // The heights of the entity being converted, kept so that each one needs no new list.
    std::vector<double> m_z;
};
