#include "VertAlign.h"

#include "VArc.h"
#include "VCalcFig.h"
#include "VCalcReport.h"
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
