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

VCalcReportTable& VVertFixReportTable(VCalcReport* report, VSurvCompElm& e, const VVertAlign& a, const char* start)
{
    VCalcReportTable& pts = report->AddTable();
    pts.Col("", 2, "left").Col("測点名", 0, "left").Col("測点", 0, "left");
    pts.Col("X座標", 3, "right").Col("Y座標", 3, "right").Col("方向角", 5, "right");
    const VertFixPt& ip = a.fix[VERT_FIX_IP];
    if (!a.IsAngle()) pts.Row().Text("IP").Text(ip.name).Absent().Text(e.ZText(ip.x)).Text(e.ZText(ip.y)).Absent();
    const VertFixPt& s = a.fix[VERT_FIX_START];
    pts.Row().Text(start).Text(s.name).Text(VVertStationLabel(s.station)).Text(e.ZText(s.x)).Text(e.ZText(s.y));
    pts.Text(e.AText(s.angle));
    return pts;
}

void VVertFixSheetForm(VCalcSheet* sheet, int form, VSurvCompElm& e, const VVertAlign& a, int angForm,
                       const char* const labels[], const std::function<VVertFixSheetRow(int row)>& row)
{
    VCalcSheetForm& f = sheet->forms[static_cast<size_t>(form)];
    const char* const heads[] = {"測点名", "測点", "X座標", "Y座標", "方向角"};
    f.Head(heads, 1);
    const std::vector<std::vector<int>> xy = {{3, 4}};
    auto put = [sheet, form, &xy](int k, int col, int style, const CString& text) {
        sheet->AddInGroups(form, k, col, style, text, xy);
    };
    for (size_t k = 0; k < a.fix.size(); ++k) {
        const int r = static_cast<int>(k);
        const VertFixPt& p = a.fix[k];
        f.main.push_back(r);
        put(r, 0, VCALCSHEET_ROW, labels[k]);
        if (r == VERT_FIX_IP && a.IsAngle()) continue;
        put(r, 1, VCALCSHEET_NAME, p.name);
        const VVertFixSheetRow shown = r == VERT_FIX_IP ? VVertFixSheetRow() : row(r);
        put(r, 2, VCALCSHEET_NAME, shown.station);
        if (!shown.coords) continue;
        put(r, 3, VCALCSHEET_NUMBER, e.ZText(p.x));
        put(r, 4, VCALCSHEET_NUMBER, e.ZText(p.y));
        if (shown.angle) put(r, 5, VCALCSHEET_NUMBER, e.AText(p.angle, angForm + 10));
    }
}
