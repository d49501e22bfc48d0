/*
 * Intersects one base circle with each circle of a list and keeps up to two points for each. Rows
 * come in groups of three, a circle and its two results, and a calculated bit marks the rows that
 * hold a current result. Compute sets these bits, and the figure leaves out result rows without
 * one.
 */
#include "CrossCC2Data.h"

#include "CFile.h"
#include "CrossCalc.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VFileIO.h"

#include <cmath>

int CrossCC2Data::IsPtName(const CString& n)
{
    return VCrossNamed(n, &base, &base + 1) || VCrossNamed(n, rows.Rows().begin(), rows.Rows().end());
}

int CrossCC2Data::SetVGdbRecCalcData(VGdbRec* rec)
{
    return WriteData(rec, [this](CFile* f) { return VCrossWriteChain(f, calcFlag, &base, 1, rows); });
}

int CrossCC2Data::GetVGdbRecCalcData(const VGdbRec* rec)
{
    return ReadData(rec, [this](CFile* f) { return VCrossReadChain(f, &calcFlag, &base, 1, &rows); });
}

int CrossCC2Data::Compute()
{
    Invalidate();
    const VPt centre{base.X, base.Y};
    const double radius = std::fabs(base.radius);
    int found = 0;
    const int n = rows.Size();
    for (int i = 0; i < n; i += CROSSCC2_GROUP) {
        // Asking for the group's last row first appends missing result rows, so the At calls below
        // can be dereferenced. With 4 rows, the group at 3 grows the list to 6.
        rows.Get(i + CROSSCC2_KIND_P2);
        CrossPtRec& c = *rows.At(i);
        c.flags &= static_cast<BYTE>(~CROSS2_FLAG_CALC);
        for (int k = CROSSCC2_KIND_P1; k <= CROSSCC2_KIND_P2; ++k) {
            CrossPtRec& p = *rows.At(i + k);
            p.flags &= static_cast<BYTE>(~CROSS2_FLAG_CALC);
            p.radius = 0.0;
        }
        const VCrossCCResult res = VCrossCircles(centre, radius, VPt{c.X, c.Y}, c.radius);
        if (res.count >= 1) c.flags |= CROSS2_FLAG_CALC;
        for (int k = 0; k < res.count; ++k) {
            CrossPtRec& p = *rows.At(i + 1 + k);
            p.X = res.p[k].x;
            p.Y = res.p[k].y;
            p.flags |= CROSS2_FLAG_CALC;
            ++found;
        }
    }
    // Set even when no circle meets the base: it says that the calculation ran, not that it found
    // points.
    calcFlag |= CROSS2_FLAG_CALC;
    return found;
}

VCalcFig CrossCC2Data::FigureParts(bool)
{
    VCalcFig fig;
    fig.Point(base.name, VPt{base.X, base.Y});
    fig.Circle(VPt{base.X, base.Y}, base.radius, VCMDCALCPRINT_LINE1);
    for (int g = 0; g < rows.GroupNum(); ++g) {
        const int lead = rows.Lead(g);
        const CrossPtRec& c = *rows.At(lead);
        fig.Point(c.name, VPt{c.X, c.Y}, g);
        fig.Circle(VPt{c.X, c.Y}, c.radius, VCMDCALCPRINT_LINE1, g);
        for (int k = CROSSCC2_KIND_P1; k <= CROSSCC2_KIND_P2; ++k)
            if (IsRowCalc(lead + k)) {
                const CrossPtRec& p = *rows.At(lead + k);
                fig.Point(p.name, VPt{p.X, p.Y}, g);
            }
    }
    return fig;
}
