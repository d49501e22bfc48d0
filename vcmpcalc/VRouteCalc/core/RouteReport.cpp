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

namespace {

const char* InModeText(BYTE mode)
{
    switch (mode) {
    case ROSEN_INMODE_LA: return "LA";
    case ROSEN_INMODE_LR: return "LR";
    case ROSEN_INMODE_AR: return "RA";
    default: return "";
    }
}

} // namespace

void RouteElmEach(bool input, const std::function<void(int, RouteElmPart, const RouteElmField*)>& fn)
{
    // The element's fields, with the kind and input mode after the station and the side after the
    // direction.
    const VCalcFields<RosenElmRec> f = RosenElmFields();
    int col = 0;
    for (int c = 1; c < f.Columns(); ++c) {
        const RouteElmField& field = f[f.Column(c)];
        fn(col++, RouteElmPart::Field, &field);
        if (field.str == &RosenElmRec::m_Sta) {
            fn(col++, RouteElmPart::Kind, nullptr);
            if (input) fn(col++, RouteElmPart::Mode, nullptr);
        }
        if (field.dbl == &RosenElmRec::m_Dir) fn(col++, RouteElmPart::Side, nullptr);
    }
}

void RouteElmCols(VCalcReportTable& t, bool input)
{
    // The parameter keeps the report's own wider column.
    t.NumberCol();
    RouteElmEach(input, [&](int, RouteElmPart part, const RouteElmField* field) {
        switch (part) {
        case RouteElmPart::Kind: t.Col(ROSEN_TITLE_KIND, 0, "left").Width("100"); break;
        case RouteElmPart::Mode: t.Col(ROSEN_TITLE_MODE, 0, "left", true).Width("40"); break;
        case RouteElmPart::Side: t.Col(ROSEN_TITLE_SIDE, 0, "center").Width("40"); break;
        case RouteElmPart::Field:
            if (field->dbl == &RosenElmRec::m_A)
                t.Col(field->title, 6, "right");
            else
                VCalcFieldReportCol(t, *field);
            break;
        }
    });
}

CString RouteElmText(VSurvCompElm& e, const RosenElmRec& r, RouteElmPart part, const RouteElmField* f,
                     const CString* sta, int angleMode)
{
    switch (part) {
    case RouteElmPart::Kind: return RouteKindText(r.m_Kind);
    case RouteElmPart::Mode: return InModeText(r.m_InMode);
    case RouteElmPart::Side: return (r.m_Flag & ROSENELM_LEFT) ? "左" : "右";
    case RouteElmPart::Field: break;
    }
    if (sta && f->str == &RosenElmRec::m_Sta) return *sta;
    return VCalcFieldText(e, *f, r, angleMode);
}

void RouteElmRow(VCalcReportTable& t, VSurvCompElm& e, const RosenElmRec& r, bool input, const CString* sta,
                 const std::function<VCalcShow(RouteElmPart, const RouteElmField*)>& show)
{
    RouteElmEach(input, [&](int, RouteElmPart part, const RouteElmField* f) {
        t.Cell(show(part, f), RouteElmText(e, r, part, f, sta));
    });
}
