/*
 * Turns route records into printable text and column layouts. RouteElmEach walks the element
 * fields and slips the kind, mode and side in between; RouteElmTable consumes that walk once,
 * adding a column and a matching entry in a parts list at the same step. The finished table's cell
 * function looks a column up in that list and hands the part and field to the caller's show
 * function, so the layout is fixed here and the contents of the cells come from the caller.
 */
#include "RouteReport.h"

#include "RosenRec.h"
#include "RosenRecIO.h"
#include "VCalcReport.h"
#include "VClo.h"
#include "VCmdCalcOutputHtml.h"

#include <utility>
#include <vector>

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

CString RoutePrintedStation(const CString& sta) { return sta.IsEmpty() ? CString() : VCloCreateQSokuten("№" + sta); }

VCalcTable<RosenPrmRec> RoutePitchTable()
{
    VCalcTable<RosenPrmRec> t = VCalcFieldsTable(RosenPrmFields());
    // Integer halving puts the columns in pairs that share a sheet width: columns 0 and 1 get
    // group 0, columns 2 and 3 group 1. Changing the order of the fields changes the pairs.
    for (size_t c = 0; c < t.cols.size(); ++c) t.cols[c] = t.cols[c].Html(6).Width(40, static_cast<int>(c) / 2);
    return t;
}

VCalcReportTable& RoutePitchIn(VCalcReport* report)
{
    VCalcReportTable& t = report->AddTable();
    // Kind 6 is the one RoutePitchTable gives its columns; the two have to change together.
    t.width.Format("%d", 5 * static_cast<int>(VCOutputHtmlGetWidth(6)));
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

// Each column of an element row after the row number, with its part and its field (null for the
// other parts).
void RouteElmEach(bool input, const std::function<void(RouteElmPart, const RouteElmField*)>& fn)
{
    const VCalcFields<RosenElmRec> f = RosenElmFields();
    for (int c = 1; c < f.Columns(); ++c) {
        const RouteElmField& field = f[f.Column(c)];
        fn(RouteElmPart::Field, &field);
        // Fields are recognised by their member pointer, not by position, so the extra columns
        // stay behind the station and the direction if the field list is reordered.
        if (field.str == &RosenElmRec::m_Sta) {
            fn(RouteElmPart::Kind, nullptr);
            if (input) fn(RouteElmPart::Mode, nullptr);
        }
        if (field.dbl == &RosenElmRec::m_Dir) fn(RouteElmPart::Side, nullptr);
    }
}

} // namespace

VCalcTable<RosenElmRec> RouteElmTable(bool input, RouteElmShow show)
{
    // The parts no field holds: the kind and the mode are names, the side a label.
    static constexpr VCalcComputedCol kKind = VCalcComputedCol::Names(ROSEN_TITLE_KIND);
    static constexpr VCalcComputedCol kMode = VCalcComputedCol::Names(ROSEN_TITLE_MODE);
    static constexpr VCalcComputedCol kSide = VCalcComputedCol::Names(ROSEN_TITLE_SIDE);
    using Col = VCalcColumn<RosenElmRec>;
    VCalcTable<RosenElmRec> t;
    t.fields = RosenElmFields();
    t.numbered = true;
    std::vector<std::pair<RouteElmPart, const RouteElmField*>> parts;
    RouteElmEach(input, [&](RouteElmPart part, const RouteElmField* f) {
        parts.emplace_back(part, f);
        switch (part) {
        case RouteElmPart::Kind:
            t.cols.push_back(Col::Of(kKind, 50).Html(0, "100").Text(
                [](const RosenElmRec& r, int) { return CString(RouteKindText(r.m_Kind)); }));
            break;
        case RouteElmPart::Mode:
            t.cols.push_back(Col::Of(kMode, 0).Html(0, "40").HtmlOnly().Text(
                [](const RosenElmRec& r, int) { return CString(InModeText(r.m_InMode)); }));
            break;
        case RouteElmPart::Side:
            t.cols.push_back(Col::Of(kSide, 40).Html(0, "40").Align("center").Text(
                [](const RosenElmRec& r, int) { return CString((r.m_Flag & ROSENELM_LEFT) ? "左" : "右"); }));
            break;
        case RouteElmPart::Field: {
            const bool a = f->dbl == &RosenElmRec::m_A;
            const double width = a ? 50 : VCalcFieldIsText(f->kind) || f->kind == VCalcFieldKind::Angle ? 40 : 30;
            const Col col = VCalcCol(*f).Width(width, f->kind == VCalcFieldKind::Coord ? 0 : -1);
            t.cols.push_back(a ? col.Html(6) : col);
            break;
        }
        }
    });
    // The list is captured by value because the table outlives this function. An index c finds its
    // part because the callback above adds one column for one entry; a column pushed outside it
    // would shift the lookup.
    t.cell = [parts, show](const RosenElmRec& r, int c, bool sheet) {
        return show(r, parts[static_cast<size_t>(c)].first, parts[static_cast<size_t>(c)].second, sheet);
    };
    return t;
}
