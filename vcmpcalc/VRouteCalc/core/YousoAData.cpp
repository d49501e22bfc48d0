#include "YousoAData.h"

#include "VArc.h"
#include "VCalcFigDraw.h"
#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VCalcTable.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VGeom.h"

#include <cmath>
#include <vector>

namespace {

using YousoAF = VCalcField<YousoAStored>;
using YousoAK = VCalcFieldKind;

const YousoAF kYousoAIn[] = {
    YousoAF::Value("交角", YousoAK::Angle, &YousoAStored::m_IA, 0).Input(0),
    YousoAF::Value("外線長(SL)", YousoAK::Dist, &YousoAStored::m_SL, 1).Input(0),
    YousoAF::Value("半径", YousoAK::Dist, &YousoAStored::m_R, 2).Input(0),
    YousoAF::Flags(&YousoAStored::m_Flag0, 3),
};
const YousoAF kYousoAOut[] = {
    YousoAF::Value("接線長(TL)", YousoAK::Dist, &YousoAStored::m_TL, 0),
    YousoAF::Value("曲線長(CL)", YousoAK::Dist, &YousoAStored::m_CL, 1),
    YousoAF::Flags(&YousoAStored::m_Flag1, 2),
};

bool Finite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// The sketch of a simple curve between two straights, the same for every record: it shows what
// each value means, not the values.
VCalcFig Sketch()
{
    VCalcFig fig;
    fig.Shape(VCALCFIG_ARC, new VArc(VPt{0, 10}, VPt{30, 30}, VPt{0, 50}), VCMDCALCPRINT_LINE1);
    const double lines[][4] = {{17.4, 10.3, 8.3, 30},   {8.3, 30, 17.4, 49.6}, {17.4, 10.3, 69, 34.2},
                               {30, 30, 60, 30},        {60, 30, 17.4, 49.6},  {60, 30, 62.5, 24.5},
                               {17.4, 10.3, 19.9, 4.9}, {19.5, 5.8, 62, 25.4}};
    for (const auto& l : lines) fig.Line(VPt{l[0], l[1]}, VPt{l[2], l[3]}, VCMDCALCPRINT_LINE1);
    struct Label {
        const char* text;
        double x, y;
    };
    const Label labels[] = {{"R", 18.5, 20.5}, {"CL", 28, 33.4}, {"SL", 45, 33}, {"IA", 62, 34}, {"TL", 44.5, 12}};
    for (const Label& l : labels) fig.Label(l.text, VPt{l.x, l.y}, 4.0);
    return fig;
}

} // namespace

VCalcFields<YousoAStored> YousoAInFields() { return kYousoAIn; }
VCalcFields<YousoAStored> YousoAOutFields() { return kYousoAOut; }

YousoAData::YousoAData() = default;
YousoAData::~YousoAData() = default;

CString YousoAData::Radius()
{
    Stale();
    m_Flag0 &= static_cast<BYTE>(~YOUSOA_RGIVEN);
    if (VIsZero(m_SL)) return CString();
    const double c = std::cos(m_IA * 0.5);
    const double r = c * m_SL / (1.0 - c);
    // With no deflection the two straights are one line: no circle touches both.
    if (VIsZero(1.0 - c) || !std::isfinite(r)) return "交角が0のため、外線長から半径を求められません。";
    m_R = r;
    m_Flag0 |= YOUSOA_RGIVEN;
    return CString();
}

CString YousoAData::Calc()
{
    Stale();
    if (!(m_Flag0 & YOUSOA_RGIVEN)) {
        const CString why = Radius();
        if (!why.IsEmpty() || !(m_Flag0 & YOUSOA_RGIVEN)) return why;
    }
    if (VIsZero(m_R)) return CString();
    const double half = m_IA * 0.5;
    const double tl = std::tan(half) * m_R;
    const double cl = VGetPi() * (VRadToDeg(m_IA) * m_R) / 180.0;
    const double sl = VIsZero(m_SL) ? m_R / std::cos(half) - m_R : m_SL;
    // A turn of half a circle leaves the straights parallel: they never meet at an IP.
    if (VIsZero(std::cos(half)) || !Finite({tl, cl, sl})) return "交角が180°のため、接線長と曲線長を求められません。";
    m_TL = tl;
    m_CL = cl;
    m_SL = sl;
    m_CalcFlag |= YOUSOA_CALCED;
    return CString();
}

int YousoAData::SetVGdbRecCalcVShape(VGdbRec* rec) { return VCalcFigSetWork(this, rec, Sketch()); }

namespace {

// The given values and the results, each a table of one row: of the report's width kind 7, 50
// wide on the sheet (the widths are stated for a row height of 8).
VCalcTable<YousoAStored> YousoAValues(const VCalcFields<YousoAStored>& fields)
{
    VCalcTable<YousoAStored> t = VCalcFieldsTable(fields);
    for (VCalcColumn<YousoAStored>& c : t.cols) c = c.Html(7).Width(50);
    return t;
}

} // namespace

int YousoAData::CreateCalcReport(VCalcReport* report)
{
    if (!report) return 0;
    *report = VCalcReport(ReportTitle());
    const std::vector<const YousoAStored*> self = {this};
    return VCalcTableReport(*this, YousoAValues(YousoAInFields()), self, &report->AddTable().TableWidth("480")) &&
           VCalcTableReport(*this, YousoAValues(YousoAOutFields()), self, &report->AddTable().TableWidth("320"));
}

int YousoAData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    if (!sheet) return 0;
    sheet->unit = 0.125;
    sheet->forms.assign(2, VCalcSheetForm());
    const std::vector<const YousoAStored*> self = {this};
    return VCalcTableSheet(*this, YousoAValues(YousoAInFields()), self, sheet, 0, 10 + angForm, shapeOnly != 0) &&
           VCalcTableSheet(*this, YousoAValues(YousoAOutFields()), self, sheet, 1, 10 + angForm, shapeOnly != 0);
}
