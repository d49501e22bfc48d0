// The figures of the triangle network, stated as figure parts: the stored one draws every
// computed triangle with its side lengths and label, tagged by row; the printed one draws a side
// shared by two triangles, and a point met twice, only once.

#include "TRIPolyData.h"

#include "VCalcFigDraw.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VDocMgr.h"
#include "VPoly.h"
#include "VStringPrm.h"
#include "VSurvDataHelper.h"
#include "_isLineCheckMan.h"

namespace {

VPt Centroid(const VPt& a, const VPt& b, const VPt& c) { return VPt{(a.x + b.x + c.x) / 3.0, (a.y + b.y + c.y) / 3.0}; }

} // namespace

VCalcFig TRIPolyData::Figure(bool print)
{
    VCalcFig fig;
    VDocMgr* mgr = GetDocMgr();
    if (!mgr) return fig;
    // The printed figure skips what an earlier triangle drew already.
    _isLineCheckMan lines;
    _isLineCheckMan texts;
    for (int i = 0; i < GetRecNum(); ++i) {
        const TRIPolyRec* r = Rec(i);
        VPt p1, p2;
        if (!r->IsCalc() || !GetPNoXY(GetPNo1(i), &p1.x, &p1.y) || !GetPNoXY(GetPNo2(i), &p2.x, &p2.y)) continue;
        const VPt a{r->X, r->Y};
        const VPt sides[3][2] = {{p1, p2}, {p2, a}, {a, p1}};
        const double lens[3] = {r->BaseLen, r->Side2, r->Side1};
        const int tag = print ? VCALCFIG_NOTAG : i;
        if (print) {
            for (const auto& s : sides)
                if (lines.CheckLine(s[0], s[1])) fig.Line(s[0], s[1], VCMDCALCPRINT_LINE1);
            for (int k = 0; k < 3; ++k)
                if (texts.CheckLine(sides[k][0], sides[k][1])) fig.Dist(lens[k], sides[k][0], sides[k][1]);
        } else {
            // The stored sides carry no record type.
            for (const VPt& from : {p1, p2}) fig.Line(from, a, VCMDCALCPRINT_LINE1, tag).typeNo = VCALCFIG_NOTYPE;
            fig.Line(p1, p2, VCMDCALCPRINT_LINE1, tag).typeNo = VCALCFIG_NOTYPE;
            for (int k = 0; k < 3; ++k) fig.Dist(lens[k], sides[k][0], sides[k][1], tag);
        }
        if (!r->Label.IsEmpty()) {
            // The stored label is drawn as a length text at the size of the other texts.
            VCalcFigPart& label = fig.Text(r->Label, Centroid(p1, p2, a),
                                           print ? VCMDCALCPRINT_OTHER : VCMDCALCPRINT_DIST, {8, 0.0}, tag);
            label.typeNo = VSURVDATA_FIG_LABEL;
            label.sizeItem = VCMDCALCPRINT_OTHER;
        }
    }
    VPoly all;
    auto point = [&](const CString& name, const VPt& at, int tag) {
        all.AddPt(at);
        if (!print || texts.CheckPoint(at)) fig.Point(name, at, tag);
    };
    point(PtName1, VPt{X1, Y1}, VCALCFIG_NOTAG);
    point(PtName2, VPt{X2, Y2}, VCALCFIG_NOTAG);
    for (int i = 0; i < GetRecNum(); ++i)
        if (Rec(i)->IsCalc()) point(Rec(i)->PtName, VPt{Rec(i)->X, Rec(i)->Y}, i);
    if (!Name.IsEmpty() && all.GetPtNum())
        fig.Text(Name, VSurvDataCenter(all), VCMDCALCPRINT_OTHER, {8, 0.0}).typeNo = VSURVDATA_FIG_NAME;
    return fig;
}

int TRIPolyData::SetVGdbRecCalcVShape(VGdbRec* rec) { return VCalcFigSetWork(this, rec, Figure(false)); }

VGdbRec* TRIPolyData::CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn* jkn, BYTE mode)
{
    return VCalcFigCreatePrint(this, jkn, mode, Figure(true));
}
