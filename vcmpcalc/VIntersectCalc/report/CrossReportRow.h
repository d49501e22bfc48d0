#pragma once
// The row every intersection table starts its points with: label, name and coordinates, the
// coordinates left blank while the point is not shown (an intersection not found or stale).

#include "CrossData.h"
#include "CrossRec.h"
#include "VCalcReport.h"

inline VCalcReportTable& VCrossPointRow(VCrossData& e, VCalcReportTable& t, const char* label, const CrossLinePtRec& r,
                                        bool shown)
{
    t.Row().Text(label).Text(r.name);
    if (shown)
        t.Text(e.ZText(r.x)).Text(e.ZText(r.y));
    else
        t.Blank(2);
    return t;
}
