// The figures of the triangle network: the stored one draws every computed triangle with its
// side lengths and label, tagged by row; the printed one draws a side shared by two triangles,
// and a point met twice, only once.

#include "TRIPolyData.h"

#include "VCElm.h"
#include "VCadCalcGrp.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VDocMgr.h"
#include "VGBounds.h"
#include "VGdbTbl.h"
#include "VLine.h"
#include "VPoly.h"
#include "VRect.h"
#include "VStringPrm.h"
#include "VSurvDataHelper.h"
#include "_isLineCheckMan.h"

#include <memory>

namespace {

VPt Centroid(const VPt& a, const VPt& b, const VPt& c)
{
    return VPt{(a.x + b.x + c.x) / 3.0, (a.y + b.y + c.y) / 3.0};
}

VPt Center(const VPoly& poly)
{
    VRect r;
    if (!VShapeToVRect(&poly, &r)) return poly.GetPtNum() ? *poly.Pt(0) : VPt{};
    return r.GetCenter();
}

} // namespace

int TRIPolyData::SetVGdbRecCalcVShape(VGdbRec* rec)
{
    auto* work = dynamic_cast<VCParts*>(rec);
    VDocMgr* mgr = GetDocMgr();
    if (!work) return 0;
    VCadDeleteCalcWork(work);
    if (!mgr) return 1;
    VCmdCalcPrintElmJkn defaults;
    const VCmdCalcPrintElmJkn& c = VSurvDataElmJkn(mgr, GetID(), &defaults);
    const int matNo = GetMatNo();
    const VCElmAttr lineAttr = VSurvDataAttr(c.line1.attr, 3);
    const VCElmAttr plotAttr = VSurvDataAttr(c.plot.attr, 2);
    const VCElmAttr distAttr = VSurvDataAttr(c.dist.attr, 5);
    const VCElmAttr etcAttr = VSurvDataAttr(c.other.attr, 9);
    auto tagged = [&](VGdbRec* made, int i) {
        if (made) VSurvCompElmSetNo(made, i);
        VSurvDataAdd(work, made);
    };
    for (int i = 0; i < GetRecNum(); ++i) {
        const TRIPolyRec* r = Rec(i);
        VPt p1, p2;
        if (!r->IsCalc() || !GetPNoXY(GetPNo1(i), &p1.x, &p1.y) || !GetPNoXY(GetPNo2(i), &p2.x, &p2.y)) continue;
        const VPt a{r->X, r->Y};
        tagged(VSurvDataShape(new VLine(p1, a), lineAttr, c.line1.layer, matNo, 0), i);
        tagged(VSurvDataShape(new VLine(p2, a), lineAttr, c.line1.layer, matNo, 0), i);
        tagged(VSurvDataShape(new VLine(p1, p2), lineAttr, c.line1.layer, matNo, 0), i);
        tagged(VSurvDataText(mgr->DRndText(r->BaseLen), p1, p2, c.dist.size, 0.1, 1, VSTRF_READABLE, distAttr,
                             c.dist.layer, matNo, VSURVDATA_FIG_DIST), i);
        tagged(VSurvDataText(mgr->DRndText(r->Side2), p2, a, c.dist.size, 0.1, 1, VSTRF_READABLE, distAttr,
                             c.dist.layer, matNo, VSURVDATA_FIG_DIST), i);
        tagged(VSurvDataText(mgr->DRndText(r->Side1), a, p1, c.dist.size, 0.1, 1, VSTRF_READABLE, distAttr,
                             c.dist.layer, matNo, VSURVDATA_FIG_DIST), i);
        if (!r->Label.IsEmpty()) {
            const VPt g = Centroid(p1, p2, a);
            tagged(VSurvDataText(r->Label, g, g, c.other.size, 0.0, 8, 0, distAttr, c.dist.layer, matNo,
                                 VSURVDATA_FIG_LABEL), i);
        }
    }
    VPoly all;
    auto point = [&](const CString& name, const VPt& at, int tag) {
        all.AddPt(at);
        VGdbRec* pt = VCadCreateZahyo(0, name, matNo, &at, nullptr, &plotAttr, &c.plot.layer);
        if (pt && tag >= 0) VSurvCompElmSetNo(pt, tag);
        VSurvDataAdd(work, pt);
    };
    point(PtName1, VPt{X1, Y1}, -1);
    point(PtName2, VPt{X2, Y2}, -1);
    for (int i = 0; i < GetRecNum(); ++i)
        if (Rec(i)->IsCalc()) point(Rec(i)->PtName, VPt{Rec(i)->X, Rec(i)->Y}, i);
    if (!Name.IsEmpty()) {
        const VPt m = Center(all);
        VSurvDataAdd(work, VSurvDataText(Name, m, m, c.other.size, 0.0, 8, 0, etcAttr, c.other.layer, matNo,
                                         VSURVDATA_FIG_NAME));
    }
    return 1;
}

VGdbRec* TRIPolyData::CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn* jkn, BYTE mode)
{
    VDocMgr* mgr = GetDocMgr();
    std::unique_ptr<VCParts> work(VCadCreateCalcWork(GetID()));
    if (!work || !mgr) return work.release();
    VCmdCalcPrintElmJkn defaults;
    const VCmdCalcPrintElmJkn& doc = VSurvDataElmJkn(mgr, GetID(), &defaults);
    const VCmdCalcPrintElmJkn& c = jkn ? *jkn : doc;
    const bool swap = !(mode & 0x01);
    const int matNo = GetMatNo();
    auto on = [&](int item) { return VCmdIsCalcPrintElmJknSw(&c, item) != 0; };
    auto drawn = [&](double x, double y) { return swap ? VPt{y, x} : VPt{x, y}; };
    const VCElmAttr lineAttr = VSurvDataAttr(c.line1.attr, 3);
    const VCElmAttr distAttr = VSurvDataAttr(c.dist.attr, 5);
    const VCElmAttr etcAttr = VSurvDataAttr(c.other.attr, 9);
    _isLineCheckMan L;
    _isLineCheckMan T;
    for (int i = 0; i < GetRecNum(); ++i) {
        const TRIPolyRec* r = Rec(i);
        double x1, y1, x2, y2;
        if (!r->IsCalc() || !GetPNoXY(GetPNo1(i), &x1, &y1) || !GetPNoXY(GetPNo2(i), &x2, &y2)) continue;
        const VPt p1 = drawn(x1, y1);
        const VPt p2 = drawn(x2, y2);
        const VPt a = drawn(r->X, r->Y);
        const VPt sides[3][2] = {{p1, p2}, {p2, a}, {a, p1}};
        for (const auto& s : sides)
            if (L.CheckLine(s[0], s[1]) && on(VCMDCALCPRINT_LINE1))
                VSurvDataAdd(work.get(), VSurvDataShape(new VLine(s[0], s[1]), lineAttr, c.line1.layer, matNo,
                                                        VSURVDATA_FIG_LINE));
        const double lens[3] = {r->BaseLen, r->Side2, r->Side1};
        for (int k = 0; k < 3; ++k)
            if (T.CheckLine(sides[k][0], sides[k][1]) && on(VCMDCALCPRINT_DIST))
                VSurvDataAdd(work.get(), VSurvDataText(mgr->DRndText(lens[k]), sides[k][0], sides[k][1], c.dist.size,
                                                       0.1, 1, VSTRF_READABLE, distAttr, c.dist.layer, matNo,
                                                       VSURVDATA_FIG_DIST));
        if (!r->Label.IsEmpty() && on(VCMDCALCPRINT_OTHER)) {
            const VPt g = Centroid(p1, p2, a);
            VSurvDataAdd(work.get(), VSurvDataText(r->Label, g, g, c.other.size, 0.0, 8, 0, etcAttr, c.other.layer,
                                                   matNo, VSURVDATA_FIG_LABEL));
        }
    }
    VPoly all;
    auto point = [&](const CString& name, const VPt& q) {
        all.AddPt(q);
        if (!T.CheckPoint(q)) return;
        VSurvDataPrintPoint(work.get(), c, q, name, doc.plot.size * 0.5 + 0.5, matNo);
    };
    point(PtName1, drawn(X1, Y1));
    point(PtName2, drawn(X2, Y2));
    for (int i = 0; i < GetRecNum(); ++i)
        if (Rec(i)->IsCalc()) point(Rec(i)->PtName, drawn(Rec(i)->X, Rec(i)->Y));
    if (on(VCMDCALCPRINT_OTHER) && !Name.IsEmpty() && all.GetPtNum()) {
        const VPt m = Center(all);
        VSurvDataAdd(work.get(), VSurvDataText(Name, m, m, c.other.size, 0.0, 8, 0, etcAttr, c.other.layer, matNo,
                                               VSURVDATA_FIG_NAME));
    }
    return work.release();
}
