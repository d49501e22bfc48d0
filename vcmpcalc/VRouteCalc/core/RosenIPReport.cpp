// The IP route's reports, stated once: its parameters, its valid IP rows and its element rows,
// as three tables from which the frame writes the CSV and the HTML page, and as the three forms
// of the printed sheet.

#include "RosenIPData.h"
#include "RosenRecIO.h"
#include "RouteReport.h"

#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VClo.h"

#include <vector>

namespace {

// An IP table's columns: the values R1 to TL from column 4 on.
constexpr int kIPValue = 4;

// How an element row of kind k shows a column in the report and the sheet: the name, the station
// and the position always (every element listed reaches the end), the kind and the length on an
// element's own row, the direction from an arc on (a line's in the CSV only), the side and the
// radius on a curve, the parameter on a clothoid.
VCalcShow IPElmShows(BYTE k, RouteElmPart part, const RouteElmField* f)
{
    const bool curve = k >= ROSEN_KIND_ARC && k <= ROSEN_KIND_CLOOUT;
    const auto when = [](bool shown) { return shown ? VCalcShow::Text : VCalcShow::Absent; };
    switch (part) {
    case RouteElmPart::Kind: return when(k <= ROSEN_KIND_CLOOUT);
    case RouteElmPart::Side: return when(curve);
    case RouteElmPart::Mode: return VCalcShow::Absent;
    case RouteElmPart::Field: break;
    }
    if (f->dbl == &RosenElmRec::m_Len) return when(k <= ROSEN_KIND_CLOOUT);
    if (f->kind == VCalcFieldKind::Coord) return when(k <= ROSEN_KIND_END);
    if (f->dbl == &RosenElmRec::m_Dir) return k == ROSEN_KIND_LINE ? VCalcShow::CsvOnly : when(k <= ROSEN_KIND_END);
    if (f->dbl == &RosenElmRec::m_R) return when(curve);
    if (f->dbl == &RosenElmRec::m_A) return when(k == ROSEN_KIND_CLOIN || k == ROSEN_KIND_CLOOUT);
    return VCalcShow::Text;
}

} // namespace

int RosenIPData::CreateCalcReport(VCalcReport* report)
{
    if (!report) return 0;
    *report = VCalcReport(ReportTitle());

    VCalcReportTable& prm = RoutePitchTable(report);
    prm.Col("スタート測点", 6, "left");
    RoutePitchRow(prm, *this, *this).Text(m_StartSta);

    const VCalcFields<RosenIPRec> t = RosenIPFields();
    VCalcReportTable& ips = report->AddTable();
    ips.NumberCol();
    for (int c = 1; c < t.Columns(); ++c) {
        if (c == kIPValue) ips.Col(ROSEN_TITLE_KIND, 0, "left").Width("100");
        VCalcFieldReportCol(ips, t[t.Column(c)]);
    }
    for (size_t i = 0; i < m_IPList.size(); ++i) {
        const RosenIPRec& ip = *m_IPList[i];
        if (!(ip.m_Flag & ROSENIP_VALID) || (i > 0 && ip.m_Type > ROSENIP_EP)) continue;
        ips.NumberedRow(i);
        for (int c = 1; c < kIPValue; ++c) ips.Text(VCalcFieldText(*this, t[t.Column(c)], ip));
        if (i == 0) {
            ips.Absent(6);
            continue;
        }
        ips.Text(TypeText(ip.m_Type));
        for (int c = kIPValue; c < t.Columns(); ++c)
            TypeHas(ip.m_Type, c - kIPValue) ? ips.Text(VCalcFieldText(*this, t[t.Column(c)], ip)) : ips.Absent();
    }

    VCalcReportTable& elm = report->AddTable();
    RouteElmCols(elm, false);
    for (size_t i = 0; i < m_ElmList.size(); ++i) {
        const RosenIPElmRec& r = *m_ElmList[i];
        if (r.m_Kind > ROSEN_KIND_CLOOUT) continue;
        elm.NumberedRow(i);
        RouteElmRow(elm, *this, r, false, nullptr,
                    [&](RouteElmPart part, const RouteElmField* f) { return IPElmShows(r.m_Kind, part, f); });
    }
    return 1;
}

int RosenIPData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    if (!sheet) return 0;
    // The widths are stated for a row height of 8.
    sheet->unit = 0.125;
    sheet->forms.assign(3, VCalcSheetForm());
    sheet->forms[0].baseWidths = {40, 40, 40, 40, 50};
    sheet->forms[1].baseWidths = {40, 30, 30, 50, 30, 30, 30, 30, 30};
    sheet->forms[2].baseWidths = {40, 40, 50, 30, 30, 30, 40, 40, 30, 50};
    if (shapeOnly) return 1;
    // The settings, the IP rows' fields with the type before the values, the element rows' fields
    // with the drop-downs' texts where the grids have them.
    const VCalcFields<RosenIPRec> ipf = RosenIPFields();
    std::vector<const char*> titles;
    for (const VCalcField<RosenPrmRec>& f : RosenPrmFields()) titles.push_back(f.title);
    titles.push_back("スタート測点");
    sheet->forms[0].Head(titles.begin(), titles.end());
    titles.clear();
    for (int c = 1; c < ipf.Columns(); ++c) {
        if (c == kIPValue) titles.push_back(ROSEN_TITLE_KIND);
        titles.push_back(ipf[ipf.Column(c)].title);
    }
    sheet->forms[1].Head(titles.begin(), titles.end());
    titles.clear();
    RouteElmEach(false, [&](int, RouteElmPart part, const RouteElmField* f) {
        titles.push_back(part == RouteElmPart::Kind   ? ROSEN_TITLE_KIND
                         : part == RouteElmPart::Side ? ROSEN_TITLE_SIDE
                                                      : f->title);
    });
    sheet->forms[2].Head(titles.begin(), titles.end());

    // A text widens its group of columns when it overflows the group's first.
    auto need = [sheet](int form, int first, int last, const CString& text) {
        sheet->Need(form, first, last, first, text);
    };

    sheet->forms[0].main.push_back(0);
    for (int c = 0; c < 4; ++c) {
        const CString text = VCalcFieldText(*this, RosenPrmFields()[c], static_cast<const RosenPrmRec&>(*this));
        sheet->Add(0, 0, c, VCALCSHEET_RIGHT, text);
        need(0, c / 2 * 2, c / 2 * 2 + 1, text);
    }
    sheet->AddFit(0, 0, 4, VCALCSHEET_LEFT, m_StartSta);

    int k = 0;
    for (size_t i = 0; i < m_IPList.size(); ++i) {
        const RosenIPRec& ip = *m_IPList[i];
        if (!(ip.m_Flag & ROSENIP_VALID)) continue;
        sheet->forms[1].main.push_back(static_cast<int>(i));
        // The name, then the position, whose two coordinates keep one width.
        sheet->AddFit(1, k, 0, VCALCSHEET_LEFT, VCalcFieldText(*this, ipf[ipf.Column(1)], ip));
        for (int c = 2; c < kIPValue; ++c)
            sheet->Add(1, k, c - 1, VCALCSHEET_RIGHT, VCalcFieldText(*this, ipf[ipf.Column(c)], ip));
        for (int c = 2; c < kIPValue; ++c) need(1, 1, kIPValue - 2, VCalcFieldText(*this, ipf[ipf.Column(c)], ip));
        if (i > 0) {
            sheet->Add(1, k, 3, VCALCSHEET_LEFT, TypeText(ip.m_Type));
            for (int c = 0; c < 5; ++c)
                if (TypeHas(ip.m_Type, c)) {
                    const CString text = VCalcFieldText(*this, ipf[ipf.Column(kIPValue + c)], ip);
                    sheet->Add(1, k, 4 + c, VCALCSHEET_RIGHT, text);
                    need(1, 4, 8, text);
                }
        }
        ++k;
    }

    for (size_t i = 0; i < m_ElmList.size(); ++i) {
        const RosenIPElmRec& r = *m_ElmList[i];
        const int e = static_cast<int>(i);
        sheet->forms[2].main.push_back(e);
        CString sta;
        if (!r.m_Sta.IsEmpty()) {
            sta.Format("№%s", r.m_Sta.GetString());
            sta = VCloCreateQSokuten(sta);
        }
        // Texts sit left, numbers right and the side centred; the two coordinates keep one width.
        RouteElmEach(false, [&](int c, RouteElmPart part, const RouteElmField* f) {
            const bool field = part == RouteElmPart::Field;
            if (field && (f->kind == VCalcFieldKind::Name || f->str == &RosenElmRec::m_Sta)) {
                sheet->AddFit(2, e, c, VCALCSHEET_LEFT, RouteElmText(*this, r, part, f, &sta));
                return;
            }
            if (IPElmShows(r.m_Kind, part, f) != VCalcShow::Text) return;
            const CString text = RouteElmText(*this, r, part, f, &sta, 10 + angForm);
            if (part == RouteElmPart::Kind)
                sheet->Add(2, e, c, VCALCSHEET_LEFT, text);
            else if (part == RouteElmPart::Side)
                sheet->Add(2, e, c, VCALCSHEET_ROW, text);
            else if (f->kind == VCalcFieldKind::Coord)
                sheet->Add(2, e, c, VCALCSHEET_RIGHT, text);
            else
                sheet->AddFit(2, e, c, VCALCSHEET_RIGHT, text);
        });
        if (r.m_Kind > ROSEN_KIND_END) continue;
        std::vector<int> cols;
        std::vector<CString> coords;
        RouteElmEach(false, [&](int c, RouteElmPart part, const RouteElmField* f) {
            if (part != RouteElmPart::Field || f->kind != VCalcFieldKind::Coord) return;
            cols.push_back(c);
            coords.push_back(RouteElmText(*this, r, part, f));
        });
        for (const CString& text : coords) need(2, cols.front(), cols.back(), text);
    }
    return 1;
}
