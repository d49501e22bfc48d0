// The route's drawn forms: the children of its calc work (points, stake lines and the centre
// line in calculation coordinates) and the printable figure (marks, names, stake lines and the
// centre line, normally turned to drawing orientation).

#include "RosenData.h"

#include "VArc.h"
#include "VCElm.h"
#include "VCadCalcGrp.h"
#include "VClo.h"
#include "VClothoid.h"
#include "VCmdCalcHelper.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VDocMgr.h"
#include "VGdbTbl.h"
#include "VGeom.h"
#include "VLine.h"
#include "VMatrix.h"
#include "VPoly.h"
#include "VString.h"

#include <memory>

namespace {

constexpr int kTypeText = 101;
constexpr int kTypeLine = 107;

struct Style {
    VCElmAttr lineAttr;
    int lineLayer = 0;
    VCElmAttr ptAttr;
    int ptLayer = 0;
};

Style StyleOf(const VCmdCalcPrintElmJkn& jkn)
{
    Style s;
    s.lineAttr = jkn.line1.attr;
    s.lineLayer = jkn.line1.layer;
    VCmdCalcGetVCElmAttr(nullptr, &s.lineAttr, 3);
    s.ptAttr = jkn.plot.attr;
    s.ptLayer = jkn.plot.layer;
    VCmdCalcGetVCElmAttr(nullptr, &s.ptAttr, 2);
    return s;
}

void Add(VCParts* work, VGdbRec* rec)
{
    if (rec && !work->AddData(rec)) delete rec;
}

VCElm* Line(VShape* shape, const Style& st, int matNo)
{
    VCElm* e = VCElmClone(shape, &st.lineAttr);
    e->SetLayerNo(st.lineLayer);
    e->SetMatNo(matNo);
    e->SetTypeNo(kTypeLine);
    return e;
}

// Survey (X north, Y east) to drawing (x east, y north): the reflection in x = y.
VMatrix SwapXY()
{
    VMatrix m;
    m.Init();
    m.Turn(-VGetPi(0.5));
    m.MirrorY(0.0);
    return m;
}

} // namespace

// The centre line element by element; item tags each shape with its row (-1: none).
static void RouteShapes(RosenData& d, const std::function<void(VShape*, int row)>& put)
{
    if (d.m_ElmList.size() <= 2 || !d.IsCalc()) return;
    for (int i = 1; d.Elm(i) && d.Elm(i + 1); ++i) {
        const RosenElmRec& r = *d.Elm(i);
        const RosenElmRec& n = *d.Elm(i + 1);
        if (r.m_Kind > ROSEN_KIND_CLOOUT) break;
        if (d.m_SelElm != -1 && d.m_SelElm != i) continue;
        switch (r.m_Kind) {
        case ROSEN_KIND_LINE: put(new VLine(VPt{r.m_X, r.m_Y}, VPt{n.m_X, n.m_Y}), i); break;
        case ROSEN_KIND_ARC: {
            double mx = 0.0, my = 0.0;
            VCloEnC(r.m_X, r.m_Y, r.m_Len / 2.0, r.m_R, r.m_Dir, (r.m_Flag & ROSENELM_LEFT) ? -1.0 : 1.0, &mx, &my);
            put(new VArc(VPt{r.m_X, r.m_Y}, VPt{mx, my}, VPt{n.m_X, n.m_Y}), i);
            break;
        }
        default: {
            // The section's own length, so that a BP station typed while the distances are the
            // running sum does not stretch the first clothoid.
            const double d1 = VCloKyoriL(d.m_StaPitch, r.m_Sta, nullptr, nullptr);
            const bool left = (r.m_Flag & ROSENELM_LEFT) != 0;
            const bool exit = r.m_Kind == ROSEN_KIND_CLOOUT;
            const double r0 = exit ? r.m_R : 0.0;
            auto* c = new VClothoid(r.m_X, r.m_Y, d1, d1 + r.m_Len, r.m_Dir, r.m_A, r0, exit ? !left : left);
            if (exit) c->flags |= 0x02;
            put(c, i);
            break;
        }
        }
    }
}

int RosenData::SetVGdbRecCalcVShape(VGdbRec* rec)
{
    auto* work = dynamic_cast<VCParts*>(rec);
    if (!work) return 0;
    VCadDeleteCalcWork(work);
    VCmdCalcPrintElmJkn defaults;
    VCmdCalcPrintElmJknInit(&defaults);
    VDocMgr* man = GetDocMgr();
    const VCmdCalcPrintElmJkn* docJkn = man ? man->GetCalcPrintElmJkn(ROSEN_ID) : nullptr;
    const Style st = StyleOf(docJkn ? *docJkn : defaults);
    const int matNo = GetMatNo();
    if (const RosenElmRec* ip = Elm(0); ip && (ip->m_Flag & ROSENELM_GIVEN)) {
        const VPt p{ip->m_X, ip->m_Y};
        Add(work, VCadCreateZahyo(0, ip->m_Name, matNo, &p, nullptr, &st.ptAttr, &st.ptLayer));
    }
    VPoly stakes[3];
    for (size_t k = 0; k < m_PtList.size(); ++k) {
        const RosenPtRec& r = *m_PtList[k];
        if (!(r.m_Flag & ROSENPT_VALID)) continue;
        const VPt p{r.m_X, r.m_Y};
        if (VCPartsElm* pt = VCadCreateZahyo(0, r.m_Name, matNo, &p, nullptr, &st.ptAttr, &st.ptLayer)) {
            VSurvCompElmSetNo(pt, static_cast<int>(k));
            Add(work, pt);
        }
        if (r.m_Kind <= ROSENPT_LEFT) stakes[r.m_Kind].AddPt(p);
    }
    if (IsCalc())
        for (int k : {ROSENPT_RIGHT, ROSENPT_LEFT})
            if (stakes[k].GetPtNum() >= 2) Add(work, Line(new VPoly(stakes[k]), st, matNo));
    const bool tag = m_PtList.empty();
    RouteShapes(*this, [&](VShape* s, int row) {
        VCElm* e = Line(s, st, matNo);
        if (tag) VSurvCompElmSetNo(e, row);
        Add(work, e);
    });
    return 1;
}

VGdbRec* RosenData::CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn* given, BYTE mode)
{
    VDocMgr* man = GetDocMgr();
    VCmdCalcPrintElmJkn* docJkn = man ? man->GetCalcPrintElmJkn(ROSEN_ID) : nullptr;
    VCmdCalcPrintElmJkn defaults;
    VCmdCalcPrintElmJknInit(&defaults);
    const VCmdCalcPrintElmJkn* jkn = given ? given : docJkn ? docJkn : &defaults;
    std::unique_ptr<VCParts> fig(VCadCreateCalcWork(ROSEN_ID));
    if (!fig) return nullptr;
    const Style st = StyleOf(*jkn);
    const bool swap = !(mode & 0x01);
    const VMatrix toDrawing = SwapXY();
    const double halfMark = (docJkn ? docJkn->plot.size : jkn->plot.size) / 2.0;
    const int matNo = GetMatNo();
    auto on = [jkn](int item) { return VCmdIsCalcPrintElmJknSw(jkn, item) != 0; };
    VCElmAttr textAttr = jkn->pt.attr;
    VCmdCalcGetVCElmAttr(nullptr, &textAttr, 2);
    auto point = [&](const CString& name, const double& x, const double& y) {
        const VPt a = swap ? VPt{y, x} : VPt{x, y};
        if (on(VCMDCALCPRINT_PLOT)) {
            if (VGdbRec* mark = VCmdCalcPrintCreatePlot(jkn->plot.kind, jkn->plot.size, st.ptAttr, a.x, a.y)) {
                mark->SetTypeNo(VCMDCALCPRINT_PLOT_TYPE);
                mark->SetLayerNo(st.ptLayer);
                mark->SetMatNo(matNo);
                Add(fig.get(), mark);
            }
        }
        if (!name.IsEmpty() && on(VCMDCALCPRINT_PTNAME)) {
            auto s = std::make_unique<VString>();
            s->text = name;
            s->p1 = a;
            s->p2 = a;
            s->prm.height = jkn->pt.size;
            s->prm.width = jkn->pt.size;
            s->prm.baseGap = halfMark + 0.5;
            VCElm* e = VCElmClone(s.release(), &textAttr);
            e->SetLayerNo(st.ptLayer);
            e->SetMatNo(matNo);
            e->SetTypeNo(kTypeText);
            Add(fig.get(), e);
        }
    };
    if (const RosenElmRec* ip = Elm(0); ip && (ip->m_Flag & ROSENELM_GIVEN)) point(ip->m_Name, ip->m_X, ip->m_Y);
    VPoly stakes[3];
    for (const auto& r : m_PtList) {
        if (!(r->m_Flag & ROSENPT_VALID)) continue;
        point(r->m_Name, r->m_X, r->m_Y);
        if (r->m_Kind <= ROSENPT_LEFT) stakes[r->m_Kind].AddPt(swap ? VPt{r->m_Y, r->m_X} : VPt{r->m_X, r->m_Y});
    }
    if (IsCalc() && on(VCMDCALCPRINT_LINE1)) {
        for (int k : {ROSENPT_RIGHT, ROSENPT_LEFT})
            if (stakes[k].GetPtNum() >= 2) Add(fig.get(), Line(new VPoly(stakes[k]), st, matNo));
        RouteShapes(*this, [&](VShape* s, int) {
            if (swap) s->Matrix(toDrawing);
            Add(fig.get(), Line(s, st, matNo));
        });
    }
    return fig.release();
}
