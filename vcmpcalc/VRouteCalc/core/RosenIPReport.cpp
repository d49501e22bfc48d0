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

const char* Hand(const RosenIPElmRec& r) { return (r.m_Flag & ROSENIPELM_LEFT) ? "左" : "右"; }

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
        elm.NumberedRow(i).Text(r.m_Name).Text(r.m_Sta).Text(RouteKindText(r.m_Kind));
        elm.Text(DText(r.m_Len)).Text(ZText(r.m_X)).Text(ZText(r.m_Y));
        if (r.m_Kind == ROSEN_KIND_LINE) {
            elm.CsvText(AText(r.m_Dir), VCALCREPORT_ABSENT).Absent(3);
            continue;
        }
        elm.Text(AText(r.m_Dir)).Text(Hand(r)).Text(DText(r.m_R));
        r.m_Kind == ROSEN_KIND_ARC ? elm.Absent() : elm.Text(DText(r.m_A));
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
    const VCalcFields<RosenElmRec> ef = RosenElmFields(false);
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
    for (int c = 1; c < ef.Columns(); ++c) {
        const VCalcField<RosenElmRec>& f = ef[ef.Column(c)];
        titles.push_back(f.title);
        if (f.str == &RosenElmRec::m_Sta) titles.push_back(ROSEN_TITLE_KIND);
        if (f.dbl == &RosenElmRec::m_Dir) titles.push_back(ROSEN_TITLE_SIDE);
    }
    sheet->forms[2].Head(titles.begin(), titles.end());
    auto angle = [&](const double& v) { return AText(v, 10 + angForm); };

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
        sheet->AddFit(1, k, 0, VCALCSHEET_LEFT, ip.m_Name);
        sheet->Add(1, k, 1, VCALCSHEET_RIGHT, ZText(ip.m_X));
        sheet->Add(1, k, 2, VCALCSHEET_RIGHT, ZText(ip.m_Y));
        need(1, 1, 2, ZText(ip.m_X));
        need(1, 1, 2, ZText(ip.m_Y));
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
        sheet->AddFit(2, e, 0, VCALCSHEET_LEFT, r.m_Name);
        CString sta;
        if (!r.m_Sta.IsEmpty()) {
            sta.Format("№%s", r.m_Sta.GetString());
            sta = VCloCreateQSokuten(sta);
        }
        sheet->AddFit(2, e, 1, VCALCSHEET_LEFT, sta);
        if (r.m_Kind <= ROSEN_KIND_CLOOUT) {
            sheet->Add(2, e, 2, VCALCSHEET_LEFT, RouteKindText(r.m_Kind));
            sheet->AddFit(2, e, 3, VCALCSHEET_RIGHT, DText(r.m_Len));
        }
        if (r.m_Kind <= ROSEN_KIND_END) {
            sheet->Add(2, e, 4, VCALCSHEET_RIGHT, ZText(r.m_X));
            sheet->Add(2, e, 5, VCALCSHEET_RIGHT, ZText(r.m_Y));
            need(2, 4, 5, ZText(r.m_X));
            need(2, 4, 5, ZText(r.m_Y));
        }
        if (r.m_Kind >= ROSEN_KIND_ARC && r.m_Kind <= ROSEN_KIND_END) {
            sheet->AddFit(2, e, 6, VCALCSHEET_RIGHT, angle(r.m_Dir));
        }
        if (r.m_Kind >= ROSEN_KIND_ARC && r.m_Kind <= ROSEN_KIND_CLOOUT) {
            sheet->Add(2, e, 7, VCALCSHEET_ROW, Hand(r));
            sheet->AddFit(2, e, 8, VCALCSHEET_RIGHT, DText(r.m_R));
        }
        if (r.m_Kind == ROSEN_KIND_CLOIN || r.m_Kind == ROSEN_KIND_CLOOUT) {
            sheet->AddFit(2, e, 9, VCALCSHEET_RIGHT, DText(r.m_A));
        }
    }
    return 1;
}
