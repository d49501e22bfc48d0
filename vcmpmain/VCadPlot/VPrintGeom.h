#pragma once
// What the three prints compute without a window: where a drawing page's range goes on the
// printer's paper, the matrix from printer-paper millimetres to the job's 0.01 mm units, the
// figure of a calculation moved, scaled and turned with its frame and north arrow, the report
// pages' placement and overlay texts, and the report layout at its scale.

#include "VCadPlotJkn.h"
#include "VMatrix.h"
#include "VRect.h"

class VCBuff;
class VGdbRec;
class VSurvCompElm;
struct VCadPlotCalcPrm;

// The content matrix (page paper to printer paper, mm) and output range of a page record over
// the printable area P; the auto scale is the largest that fits P, at most 1000. Always 1.
int VPrintGetPageMatrix(const VPrintPageRec& rec, const VRect& printable, VMatrix* m, VRect* range);

// Printer-paper millimetres to the job's units: 0.01 mm from the printable area's top left, y
// down, the area h100 units high.
VMatrix VPrintJobMatrix(const VRect& printable, double h100);

// ---- the calculation figure

// Moves every record of the list so that their common box starts at (0, 0); the box, or
// (0, 0)-(10, 10) when no record has one.
VRect VPrintNormalizeFigure(VCBuff* recs);
// Maps a record tree in place: texts keep their sizes, arcs by centre their radius; containers
// flagged 0x200 keep their size and 0x400 their orientation while their position follows.
void VPrintTransformRecord(VGdbRec* rec, const VMatrix& m);
// The figure's copy, moved about the box centre c by the scale 1000/d, turned by -rotation and
// shifted by the offsets; null for an empty list.
VGdbRec* VPrintBuildFigureBlock(const VCadPlotCalcPrm& prm, const VRect& bounds);
// The frame with its title block and the north arrow for a sheet of W x H mm; null when both
// are switched off.
VGdbRec* VPrintBuildFrameParts(const VCadPlotCalcPrm& prm, double W, double H);

// ---- the report

// Placement of report page i (out: matrix and the page's box) on a sheet of height paperH.
int VPrintGetPagePlacement(VGdbRec* page, const VRect& printable, double paperH, const VCadPlotListPlace& place,
                           BYTE centre, VMatrix* m, VRect* box);
// The overlay texts of page number n of count on the sheet (0, 0)-(paperW, paperH), appended to out.
void VPrintBuildOverlay(const VCadPlotListJkn& jkn, int n, int count, double paperW, double paperH, VCBuff* out);
// The overlay's page-number text of page n of count ("1/3ﾍﾟｰｼﾞ").
CString VPrintPageText(const VCadPlotListJkn& jkn, int n, int count);
// The room a report page has on a sheet of paperW x paperH mm: from the corner where the page
// goes (Pos0x, Pos0y) to the sheet's right and bottom edges; a centred page may take the whole
// sheet. The rectangle runs from (0, 0) to (width, -height), as the layout takes it.
VRect VPrintReportRoom(double paperW, double paperH, const VCadPlotListPlace& place, BYTE centre);
// Lays the element's report out in room (VPrintReportRoom) at the user's scales or, with
// autoScale, at the scale that makes its widest table fit between the report margins; pages are
// appended to out (owned by the caller). 1 when laid out.
int VPrintLayoutReport(VSurvCompElm* elm, const VRect& room, BYTE autoScale, const VCadPlotListPlace& place,
                       VCBuff* out);
// 1 when every laid-out page of the element's report stays within the right report margin of
// room (always with autoScale); 0 when it runs past that margin (a turned sheet may hold it).
int VPrintReportFits(VSurvCompElm* elm, const VCBuff& pages, const VRect& room, BYTE autoScale);
// Whether a laid-out page, placed on the sheet as it prints, runs past the right edge of the
// printable area, so that its right columns would not be printed.
int VPrintReportCut(const VCBuff& pages, const VRect& printable, double paperH, const VCadPlotListPlace& place,
                    BYTE centre);
