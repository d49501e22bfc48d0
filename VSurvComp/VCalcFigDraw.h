#pragma once
// The frame's two drawings of a calculation's figure parts: the work figure under the calc work
// (point records, lines and texts in survey coordinates, tagged with their rows) and the printed
// figure (marks of the conditions' kind and size with names beside them, lines and texts under
// the item switches, the axes exchanged unless mode bit 0 keeps them). Every attribute, layer and
// size comes from the item a part answers to.

#include "VCalcFig.h"
#include "VTypes.h"

#include <functional>

class VCElm;
class VCParts;
class VGdbRec;
class VSurvCompElm;
struct VCElmAttr;
struct VCmdCalcPrintElmJkn;

// States a calculation's figure into fig; jkn are the conditions it is drawn with (a figure that
// depends on the mark size reads it there).
using VCalcFigBuild = std::function<void(VCalcFig& fig, const VCmdCalcPrintElmJkn& jkn)>;

// The work figure of elm drawn anew into rec (a calc work record): 0 when rec is none.
int VCalcFigSetWork(VSurvCompElm* elm, VGdbRec* rec, const VCalcFigBuild& build);
// States the next batch of a large figure into fig (given empty) and gives whether more follow.
using VCalcFigBatch = std::function<bool(VCalcFig& fig, const VCmdCalcPrintElmJkn& jkn)>;
// The same, drawn a batch at a time: each batch is drawn and let go before the next is stated, so
// that the figure of a list of a million rows is never held whole.
int VCalcFigSetWorkInBatches(VSurvCompElm* elm, VGdbRec* rec, const VCalcFigBatch& next);
// States a figure into fig, calling flush whenever it likes: flush draws the parts stated so far
// and empties fig.parts, so that a figure stated in one pass is not held whole either.
using VCalcFigStream =
    std::function<void(VCalcFig& fig, const VCmdCalcPrintElmJkn& jkn, const std::function<void()>& flush)>;
int VCalcFigSetWorkStreamed(VSurvCompElm* elm, VGdbRec* rec, const VCalcFigStream& build);
// A new printed figure of elm with jkn (null: the document's conditions, else the defaults).
VGdbRec* VCalcFigCreatePrint(VSurvCompElm* elm, VCmdCalcPrintElmJkn* jkn, BYTE mode, const VCalcFigBuild& build);
// The same for a figure that does not depend on the conditions.
int VCalcFigSetWork(VSurvCompElm* elm, VGdbRec* rec, const VCalcFig& fig);
VGdbRec* VCalcFigCreatePrint(VSurvCompElm* elm, VCmdCalcPrintElmJkn* jkn, BYTE mode, const VCalcFig& fig);
// A fixed explanatory sketch as the work figure, marked so that the drawing leaves it out while
// the monitor shows it: 0 when rec is none.
int VCalcFigSetSketch(VSurvCompElm* elm, VGdbRec* rec, const VCalcFig& fig);

// The one text record of the figures: text from a towards b at size, placed as asked (a text that
// clears its point is shifted by its own size), with the attribute, layer, material and record
// type (0: none) given. Null when no record could be made.
VCElm* VCalcFigTextRec(const CString& text, const VPt& a, const VPt& b, const double& size, const VCalcFigPlace& place,
                       const VCElmAttr& attr, int layer, int matNo, int typeNo);
// A printed point at q: its mark (item 11, unless mark is false) of the conditions' kind and size,
// and its name (item 12) nameGap off it; both on the marks' layer.
void VCalcFigPrintPoint(VCParts* out, const VCmdCalcPrintElmJkn& jkn, const VPt& q, const CString& name,
                        const double& nameGap, int matNo, bool mark = true);
