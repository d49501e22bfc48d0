#include "VertAlign.h"

#include "VArc.h"
#include "VCalcFig.h"
#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VClo.h"
#include "VClothoid.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VGeom.h"
#include "VSurvCompElm.h"

#include <cmath>
#include <vector>

void VVertAlign::SetLeft(bool left)
{
    if (left)
        dir |= VERT_DIR_LEFT;
    else
        dir &= static_cast<BYTE>(~VERT_DIR_LEFT);
}

double VVertAlign::StartDir() const
{
    const VertFixPt& s = fix[VERT_FIX_START];
    if (IsAngle()) return s.angle;
    return VGetAngle(s.x, s.y, fix[VERT_FIX_IP].x, fix[VERT_FIX_IP].y);
}

VPt VVertAlign::Ahead() const
{
    const VertFixPt& s = fix[VERT_FIX_START];
    if (!IsAngle()) return VPt{fix[VERT_FIX_IP].x, fix[VERT_FIX_IP].y};
    return VPt{s.x + 10.0 * std::cos(s.angle), s.y + 10.0 * std::sin(s.angle)};
}

double VVertAlign::Chainage(const CString& station) const { return VCloKyoriL(interval, station, nullptr, nullptr); }

VPt VVertCircleCentre(const VPt& start, double dir, double R, double side)
{
    const double a = dir + side * VGetPi(0.5);
    return VPt{start.x + R * std::cos(a), start.y + R * std::sin(a)};
}

void VVertAlign::ArcPart(VCalcFig* fig, const VPt& at, const double& dir, const double& R, const VPt& from,
                         const VPt& to) const
{
    const VPt c = VVertCircleCentre(at, dir, R, Side());
    fig->Shape(VCALCFIG_ARC,
               new VArc(c.x, c.y, VGetDist(c.x, c.y, to.x, to.y), VGetAngle(c.x, c.y, from.x, from.y),
                        VGetAngle(c.x, c.y, to.x, to.y), static_cast<unsigned char>(IsLeft() ? 0 : 1)),
               VCMDCALCPRINT_LINE1);
}

void VVertAlign::ClothoidPart(VCalcFig* fig, const VertFixPt& from, const VertFixPt& to, const double& A,
                              const double& r0) const
{
    const bool out = r0 > 0.0;
    auto* c = new VClothoid(from.x, from.y, Chainage(from.station), Chainage(to.station), from.angle, A, r0,
                            IsLeft() != out ? 1 : 0);
    if (out) c->flags = static_cast<BYTE>(c->flags | 0x02);
    fig->Shape(VCALCFIG_CLOTHOID, c, VCMDCALCPRINT_LINE1);
}

namespace {

// The fixed points' fields with a column, each with its column in the table and the sheet (the
// label's is 0).
template <class Fn> void VertFixEachCol(Fn fn)
{
    const VCalcFields<VertFixPt> t = VVertFixTable();
    for (int c = 0; c < t.Columns(); ++c) fn(c, t[t.Column(c)]);
}

} // namespace

CString VVertFixText(VSurvCompElm& e, const VCalcField<VertFixPt>& f, const VertFixPt& p, int angleMode)
{
    return f.kind == VCalcFieldKind::Text ? VVertStationLabel(p.station) : VCalcFieldText(e, f, p, angleMode);
}

void VVertFixRowCells(VCalcReportTable& t, VSurvCompElm& e, const VertFixPt& p,
                      const std::function<VCalcShow(const VCalcFieldDesc&)>& show, bool typedStation)
{
    VertFixEachCol([&](int, const VCalcField<VertFixPt>& f) {
        if (f.kind == VCalcFieldKind::Label) return;
        t.Cell(show(f), typedStation && f.kind == VCalcFieldKind::Text ? p.station : VVertFixText(e, f, p));
    });
}

VCalcReportTable& VVertFixReportTable(VCalcReport* report, VSurvCompElm& e, const VVertAlign& a, const char* start)
{
    VCalcReportTable& pts = report->AddTable();
    VertFixEachCol([&](int, const VCalcField<VertFixPt>& f) { VCalcFieldReportCol(pts, f); });
    // The IP is a position only.
    if (!a.IsAngle()) {
        pts.Row().Text("IP");
        VVertFixRowCells(pts, e, a.fix[VERT_FIX_IP], [](const VCalcFieldDesc& f) {
            return f.kind == VCalcFieldKind::Name || f.kind == VCalcFieldKind::Coord ? VCalcShow::Text
                                                                                     : VCalcShow::Absent;
        });
    }
    pts.Row().Text(start);
    VVertFixRowCells(pts, e, a.fix[VERT_FIX_START], [](const VCalcFieldDesc&) { return VCalcShow::Text; });
    return pts;
}

void VVertFixSheetForm(VCalcSheet* sheet, int form, VSurvCompElm& e, const VVertAlign& a, int angForm,
                       const char* const labels[], const std::function<VVertFixSheetRow(int row)>& row)
{
    VCalcSheetForm& f = sheet->forms[static_cast<size_t>(form)];
    std::vector<const char*> heads;
    std::vector<std::vector<int>> xy(1);
    VertFixEachCol([&](int c, const VCalcField<VertFixPt>& field) {
        if (field.kind != VCalcFieldKind::Label) heads.push_back(field.ReportTitle());
        if (field.kind == VCalcFieldKind::Coord) xy[0].push_back(c);
    });
    f.Head(heads.begin(), heads.end(), 1);
    auto put = [sheet, form, &xy](int k, int col, int style, const CString& text) {
        sheet->AddInGroups(form, k, col, style, text, xy);
    };
    for (size_t k = 0; k < a.fix.size(); ++k) {
        const int r = static_cast<int>(k);
        const VertFixPt& p = a.fix[k];
        f.main.push_back(r);
        put(r, 0, VCALCSHEET_ROW, labels[k]);
        if (r == VERT_FIX_IP && a.IsAngle()) continue;
        const VVertFixSheetRow shown = r == VERT_FIX_IP ? VVertFixSheetRow() : row(r);
        VertFixEachCol([&](int c, const VCalcField<VertFixPt>& field) {
            switch (field.kind) {
            case VCalcFieldKind::Label: break;
            case VCalcFieldKind::Name: put(r, c, VCALCSHEET_NAME, VCalcFieldText(e, field, p)); break;
            case VCalcFieldKind::Text: put(r, c, VCALCSHEET_NAME, shown.station); break;
            case VCalcFieldKind::Angle:
                if (shown.coords && shown.angle)
                    put(r, c, VCALCSHEET_NUMBER, VCalcFieldText(e, field, p, angForm + 10));
                break;
            default:
                if (shown.coords) put(r, c, VCALCSHEET_NUMBER, VCalcFieldText(e, field, p));
                break;
            }
        });
    }
}
