#pragma once
// The renderer's private block and the pieces of drawing shared between its files; not for
// callers outside the library.

#include "CGdiObject.h"
#include "VCElmAttr.h"
#include "VCadDraw.h"
#include "VCadMarkSet.h"
#include "VCadOverlap.h"
#include "VGdiTypes.h"

#include <QElapsedTimer>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class VGMatrix;
class VShape;
class VPoly;
class VGpGraphics;
struct VCElmFace;
struct VFontData;

struct VCadDrawPosElm {
    VCD_POSELMMODE mode = 0;
    COLORREF col = 0;
    COLORREF brush = 0;
    BYTE size = 0;
};

// The answers of the overlap checks, kept outside the records for one render pass: drawing never
// changes a record, and nothing found before the drawing changed is answered again.
class VCadOverlapCache {
public:
    void Clear() { m_found.clear(); }
    // -1 not checked yet, else 0 or 1.
    int Get(const VGdbRec* rec) const
    {
        const auto it = m_found.find(rec);
        return it == m_found.end() ? -1 : it->second;
    }
    void Set(const VGdbRec* rec, int found) { m_found[rec] = found ? 1 : 0; }
    int IsFound(const VGdbRec* rec) const { return Get(rec) == 1; }

private:
    std::unordered_map<const VGdbRec*, int> m_found;
};

// The ASCII characters' measures in one font: advances, each measured at its first use
// (negative until then), and ink boxes (left, top, right, bottom) from the pen's place at the
// text's top, a character without ink taking a box that adds nothing to a union (+inf, +inf,
// -inf, -inf). Over the characters measured so far, the widest advance and the farthest any
// ink box reaches on each side (a union of them all), and whether an advance was negative: a
// name of those characters lies within what these allow. The font is held for its metrics.
struct VCadDrawNameGlyphs {
    static constexpr size_t kFonts = 8;
    LOGFONT log;
    std::shared_ptr<const VFontData> font;
    std::array<double, 128> advances;
    std::array<std::array<double, 4>, 128> inks;
    double widest = 0.0;
    std::array<double, 4> inkFar;
    bool backward = false;
    // The pixels from a name's top-left corner its glyphs may reach to the left, top and bottom,
    // from inkFar, as NameCell rounds a name's own (farLeft: no ink at all is measured; farOk
    // false: not within the range they are taken in).
    int farLeft = 0, farTop = 0, farBottom = 0;
    bool farOk = false, farInk = false;
};

struct VCadDrawData {
    // ---- links
    VCadSw* sw = nullptr;
    const VGdbAttr* attr = nullptr;

    // ---- settings (stored in this order)
    VCD_DRAW_MODE drawMode = VCD_DRAW_NORMAL;
    VCD_ATTR_MODE attrMode = 0;
    VCD_COLOR_MODE colorMode = VCD_COLOR_COLOR;
    std::int32_t strBoxSize = 2;
    std::int32_t penDotSize = 1;
    BYTE colorPercent = 50;
    BYTE facePercent = 50;
    mutable BYTE modeByte = 0;
    VCD_DORDERMODE dorder = VCD_DORDER_DISP;
    WORD flags = 0;
    COLORREF colors[VCD_COLID_NUM] = {0xFFFFFF, 0x000000, 0x808080, 0x0080FF, 0x2020FF,
                                      0xFF2020, 0x20FF20, 0x20FFFF, 0xFF00FF, 0xFFFF00};
    VGStrDrawPrm gstr[2];
    std::int32_t colSrc[3] = {0, 1, 2};
    std::int32_t penSrc[3] = {0, 1, 2};
    std::int32_t lineSrc[3] = {0, 1, 2};
    VCadDrawPosElm pos[VCD_POSELM_NUM] = {
        {0, 0xFF0000, 0x0000FF, 3},  {0, 0xFF0000, 0x0000FF, 3},  {1, 0xFF0000, 0x0000FF, 4},
        {0, 0xFF0000, 0x0000FF, 5},  {6, 0xFF0000, 0xFFFFFF, 11}, {6, 0x008000, 0xFFFFFF, 9},
        {6, 0xFF0080, 0xFFFFFF, 11}, {6, 0x0080FF, 0xFFFFFF, 11},
    };
    int endCap = 0;
    int rop2 = R2_COPYPEN;
    double surveyNameSize = 0.0;

    // ---- one drawing
    CDC* dc = nullptr;
    CDC* wdc = nullptr;
    CRect bmpRect;
    VMatrix pc;
    int savedDC = 0;
    VGdbRect area;
    std::int32_t dataNo = -1;
    BYTE noCancel = 0;
    BYTE cancelled = 0;
    std::uint64_t inputStamp = 0;
    QElapsedTimer sinceBlit;
    int blitsThisPass = 0;
    // The view of the pass before, and whether this pass draws it again: curves keep the runs they
    // make only for a view drawn again, so that a pan or zoom pays nothing for keeping them.
    VMatrix lastPassPc;
    bool lastPassDrawn = false;
    bool keepRuns = false;
    // How a survey point's name is met: drawn; only its cell and the pixels its glyphs may reach
    // measured into nameCell and nameReach (with nameMeasured, drawing nothing); or left out, the
    // rest of the point drawn.
    enum NameMode : BYTE { kNameDraw, kNameMeasure, kNameLeaveOut };
    NameMode nameMode = kNameDraw;
    bool nameMeasured = false;
    CRect nameCell, nameReach;
    // The ASCII characters of survey point names measured in each font and height met, kept by the
    // font's description: the view and the calc-work preview select fonts of their own for the
    // same names, and each pass selects its name font anew, yet a character is measured once.
    std::vector<VCadDrawNameGlyphs> nameGlyphs;
    // The entry of the font a name was measured in last (-1 none), and the one a new font takes.
    int nameGlyphsNow = -1;
    int nameGlyphsNext = 0;
    // The height, font and style of the name font a measure selected last; -1 for none known.
    std::int64_t nameFontKey = -1;
    // A run of survey points drawn by the pass, nothing else drawing between them: the next
    // point's mark is left out where a later one of the same state sets the same pixels over it
    // (markLeaveOut), and a mark in the state the one before selected selects nothing again
    // (markHeld, markState).
    bool markRun = false;
    bool markLeaveOut = false;
    bool markHeld = false;
    VCadDrawMarkState markState;
    // The mark state found last for a survey point's mark in a run, by its attribute set, flags and
    // record kind: a run's points mostly share them all. Forgotten (attr null) as a run starts.
    struct MarkMemo {
        const VCElmAttr* attr = nullptr;
        DWORD flags = 0;
        int id = 0;
        bool known = false;
        VCadDrawMarkState state;
    } markMemo;

    // ---- caches
    bool penStale = true;
    int penWidth = 0;
    COLORREF penColor = 0;
    int penCap = 0;
    // The pen and brush selected now, owned by the caches below: a page of records in a handful
    // of colours makes a handful of pens, not one per record.
    CPen* pen = nullptr;
    bool brushStale = true;
    COLORREF brushColor = 0;
    BYTE brushKind = 0;
    CBrush* brush = nullptr;
    struct CachedPen {
        COLORREF color;
        int width, cap;
        std::unique_ptr<CPen> pen;
    };
    struct CachedBrush {
        COLORREF color;
        BYTE kind;
        std::unique_ptr<CBrush> brush;
    };
    std::vector<CachedPen> pens;
    std::vector<CachedBrush> brushes;
    bool fontStale = true;
    CString fontFace;
    BYTE fontItalic = 0, fontBold = 0;
    int fontH = 0, fontW = 0;
    std::unique_ptr<CFont> font;
    BYTE curFontFlags = 0;
    CString curFontFace;

    // ---- overlap checks
    int lastElmOverlap = 0;
    int lastStrOverlap = 0;
    VCadOverlapCache overlap;
    int passDepth = 0;

    // ---- whether the switch tables held no grey cell and no grey default when the outermost
    // pass began (otherwise every grey test of the pass asks the switches again)
    bool swNoGray = false;
    // ---- the switch kinds that may turn a record off, taken with the snapshot above
    unsigned swOffKinds = ~0u;

    // ---- the pens plain attribute sets resolved to in this pass, by pen and colour number
    // (VCadDrawDevice.cpp says which sets are plain); emptied when a pass or a drawing begins
    struct PenMemo {
        std::uint32_t key = UINT32_MAX;
        COLORREF color = 0;
        int width = 0;
    };
    std::array<PenMemo, 64> penMemo;
    static std::uint32_t PenMemoKey(const VCElmAttr& a) { return (static_cast<std::uint32_t>(a.pen) << 8) | a.color; }
    PenMemo& PenMemoOf(const VCElmAttr& a) { return penMemo[(a.pen * 7u + a.color) % penMemo.size()]; }
};

VCadDrawData& VCadDrawPriv(const VCadDraw& draw);
// Forgets the pens the plain attribute sets resolved to.
void VCadDrawClearPenMemo(VCadDrawData& d);
// Whether, in this pass, a record's pen follows from its pen and colour numbers alone (no layer
// rule, no grey switch, no overlap check, no single-colour mode).
bool VCadDrawPlainPens(const VCadDrawData& d);
// SetElmAttr for an open shape of a record without grey, highlight or frame, taking the pen its
// attribute set resolved to before in this pass when there is one.
int VCadDrawLinePen(VCadDraw& draw, const VCElmAttr* a, DWORD flags, const VCElm* rec);
// Takes the switch snapshot above at the start of an outermost pass; drops it with take 0.
void VCadDrawSwSnapshot(VCadDrawData& d, int take);

// Colour rules of the attribute selection.
COLORREF VCadDrawComplement(COLORREF c);
COLORREF VCadDrawPaperReverse(const VCadDraw& draw, COLORREF c);
COLORREF VCadDrawAdjustColorPercent(const VCadDraw& draw, COLORREF c);
// A colour-table, pen-table or layer entry's colour; black when the table has no such entry.
COLORREF VCadDrawTableColor(const VCadDraw& draw, int index);
int IsClosedShape(const VShape* shape);
// Shapes of these kinds take a face fill (polylines, splines and curves only when closed).
bool VCadDrawIsFillableShape(int kind, const VShape* s);
// A point of a named survey group, which shows the group's name beside its mark.
bool VCadDrawIsNamedSurveyPoint(const VGdbRec* rec);
// Whether a text from p1 towards p2 runs unturned, as VIsZero(VGGetAngle(p1, p2)) says.
bool VCadDrawIsUnturned(const VPt& p1, const VPt& p2);
// A plain point's mark on the screen, at its device position.
void VCadDrawScreenPointMark(const VPt& device, CDC* dc);
// A named survey point drawn on the screen as DrawRec draws it, in the name mode set (its name
// drawn or left out), without the rest of the general way; false, drawing nothing, where only
// that way can draw it.
// With point, the flags and device position found for it before.
bool VCadDrawSurveyPointOnScreen(VCadDraw& draw, const VCElm* rec, const VGMatrix* user,
                                 const VCadDrawSurveyPoint* point = nullptr);
// The cell a named survey point's name takes on the screen and the pixels its glyphs may reach, as
// a drawing in name-measuring mode gives them, without the rest of the drawing: 1 measured, 0 no
// name drawn to measure, -1 only the drawing itself can tell. Selects the name's font only when it
// differs from the one measured before (nameFontKey); the caller forgets that key once anything
// else may have drawn.
// With point, the flags found for it before are taken, and where it is drawn and its mark (where
// and in what state) are told.
// With cover, a name whose glyphs may reach only pixels it covers, or none of its box, is told
// covered (2) without being measured.
class VCadCoverMask;
int VCadDrawMeasureSurveyName(VCadDraw& draw, const VCElm* rec, const VGMatrix* user, CRect* cell, CRect* reach,
                              VCadDrawSurveyPoint* point = nullptr, const VCadCoverMask* cover = nullptr);
int IsVCadDrawFillable(const VGdbRec* rec);
// The record's root for the attribute selection, which needs it only for the overlap checks;
// finding it walks the record's parents, so it is found only in an overlap mode (else null).
const VCCdb* VCadDrawOverlapRoot(const VCadDraw& draw, const VGdbRec* rec);
// The pen number after the layer substitution of the current attribute mode.
int VCadDrawPenNo(const VCadDraw& draw, const VCElmAttr* attr, const VGdbRec* rec);

// Element-like records as element records (null for others).
const VCElm* VCadDrawAsElm(const VGdbRec* rec);

// The user matrix of a record under root, or null.
const VGMatrix* VCadDrawUserMat(const VCCdb* root, const VGdbRec* rec);

// Element record rendering (one record, one shape) and the text branch.
void DrawRec(const VCElm* rec, const VShape* shape, VCadDraw* draw, const VGMatrix* user);
void DrawElm(DWORD flags, const VCElm* rec, const VShape* shape, VCadDraw* draw, const VGMatrix* user, int arrows);
void DrawRecStr(const VCElm* rec, const VShape* shape, VCadDraw* draw, const VGMatrix* user);
// One text already in paper coordinates, with the record's attributes.
class VString;
// attrSet: the caller has just set the text's attributes for the same record and size.
void DrawStr(const VString& text, DWORD flags, const VCElm* rec, VCadDraw* draw, bool attrSet = false);
// How many dash lengths a line style gives its pen; 0 for a solid line.
struct VCLine;
int VCadDrawDashCount(const VCLine& line);
VMatrix GetUprightMat(const VGdbRec* rec, const VMatrix& paperToDevice);
void DrawVertexMarks(CDC* dc, const VGMatrix* user, const VMatrix& paperToDevice, const VShape* shape,
                     CPen* const pens[3], CBrush* const brushes[3], const VCadDraw& draw);

// Face fills.
void FillFaceAlpha(const VCElm* rec, const VShape* shape, VCadDraw* draw, const VMatrix& toDevice,
                   const VGMatrix* user);
void DrawFaceGrad(const VCElm* rec, const VShape* shape, VCadDraw* draw, const VMatrix& toDevice, const VGMatrix* user);
void DrawFaceBorderGrad(const VCElm* rec, const VShape* shape, VCadDraw* draw, const VMatrix& toDevice,
                        const VGMatrix* user);
void DrawFaceHatch(const VCElm* rec, const VShape* shape, VCadDraw* draw, const VMatrix& toDevice,
                   const VGMatrix* user);
// A polyline in device units appended to a path as its outline; arcs stay arcs.
class VGpPath;
void AddPolyPath(const VPoly& poly, VGpPath* path);
// Parallel offsets keeping one segment for one segment; 0 when the polyline has no length.
int OffsetPoly(const VPoly& in, const double& d, VPoly* out);
int OffsetArcPoly(VPoly* in, const double& d, VPoly* out);
