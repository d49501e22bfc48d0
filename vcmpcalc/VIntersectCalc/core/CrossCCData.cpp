/*
 * Intersects two circles held in a fixed array, with the circles in the first two rows and up to
 * two meeting points after them. Only result rows marked as found reach the figure.
 */
#include "CrossCCData.h"

#include "CFile.h"
#include "CrossCalc.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VFileIO.h"

int CrossCCData::IsPtName(const CString& n) { return VCrossNamed(n, std::begin(rows), std::end(rows)); }

int CrossCCData::SetVGdbRecCalcData(VGdbRec* rec) { return WriteRows(rec, rows, CROSSCC_ROWS); }
int CrossCCData::GetVGdbRecCalcData(const VGdbRec* rec) { return ReadRows(rec, rows, CROSSCC_ROWS); }

void CrossCCData::Invalidate()
{
    for (CrossPtRec& r : rows) r.flags &= static_cast<BYTE>(~CROSS_FLAG_FOUND);
}

int CrossCCData::Compute()
{
    const CrossPtRec& a = rows[CROSSCC_ROW_C1];
    const CrossPtRec& b = rows[CROSSCC_ROW_C2];
    const VCrossCCResult res = VCrossCircles(VPt{a.X, a.Y}, a.radius, VPt{b.X, b.Y}, b.radius);
    // Old marks go before new ones are set: with a single meeting point the second result row
    // keeps its former X and Y, but without a mark.
    Invalidate();
    for (int i = 0; i < res.count; ++i) {
        CrossPtRec& p = rows[CROSSCC_ROW_P1 + i];
        p.X = res.p[i].x;
        p.Y = res.p[i].y;
        p.flags |= CROSS_FLAG_FOUND;
    }
    return res.count;
}

VCalcFig CrossCCData::FigureParts(bool)
{
    VCalcFig fig;
    for (int i = 0; i < CROSSCC_ROWS; ++i)
        if (i < CROSSCC_ROW_P1 || IsFound(i)) fig.Point(rows[i].name, VPt{rows[i].X, rows[i].Y}, i);
    for (int i = CROSSCC_ROW_C1; i <= CROSSCC_ROW_C2; ++i)
        fig.Circle(VPt{rows[i].X, rows[i].Y}, rows[i].radius, VCMDCALCPRINT_LINE1);
    return fig;
}
