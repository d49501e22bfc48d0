#include "RouteReport.h"

#include "RosenRec.h"
#include "RosenRecIO.h"
#include "VCalcReport.h"
#include "VCmdCalcOutputHtml.h"

const char* RouteKindText(BYTE kind)
{
    switch (kind) {
    case ROSEN_KIND_LINE: return "直線";
    case ROSEN_KIND_ARC: return "円";
    case ROSEN_KIND_CLOIN: return "Clo(in)";
    case ROSEN_KIND_CLOOUT: return "Clo(Out)";
    default: return "";
    }
}

VCalcReportTable& RoutePitchTable(VCalcReport* report)
{
    VCalcReportTable& t = report->AddTable();
    t.width.Format("%d", 5 * static_cast<int>(VCOutputHtmlGetWidth(6)));
    for (const VCalcField<RosenPrmRec>& f : RosenPrmFields()) t.Col(f.title, 6, "right");
    return t;
}

VCalcReportTable& RoutePitchRow(VCalcReportTable& t, VSurvCompElm& e, const RosenPrmRec& prm)
{
    t.Row();
    for (const VCalcField<RosenPrmRec>& f : RosenPrmFields()) t.Text(VCalcFieldText(e, f, prm));
    return t;
}

void RouteElmCols(VCalcReportTable& t, bool input)
{
    // The element's fields, with the kind and input mode after the station and the side after the
    // direction; the parameter keeps the report's own wider column.
    const VCalcFields<RosenElmRec> f = RosenElmFields();
    t.NumberCol();
    for (int c = 1; c < f.Columns(); ++c) {
        const VCalcField<RosenElmRec>& field = f[f.Column(c)];
        if (field.dbl == &RosenElmRec::m_A)
            t.Col(field.title, 6, "right");
        else
            VCalcFieldReportCol(t, field);
        if (field.str == &RosenElmRec::m_Sta) {
            t.Col(ROSEN_TITLE_KIND, 0, "left").Width("100");
            if (input) t.Col(ROSEN_TITLE_MODE, 0, "left", true).Width("40");
        }
        if (field.dbl == &RosenElmRec::m_Dir) t.Col(ROSEN_TITLE_SIDE, 0, "center").Width("40");
    }
}
