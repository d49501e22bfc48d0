#include "TravFigure.h"

#include "TravData.h"
#include "VCElm.h"
#include "VCadCalcGrp.h"
#include "VCmdCalcHelper.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VDocMgr.h"
#include "VGdbTbl.h"
#include "VGDist.h"
#include "VGeom.h"
#include "VLine.h"
#include "VString.h"

#include <cmath>
#include <memory>

namespace {

bool HasXY(const TravPtRec& p) { return (p.flags & (TRAVPT_X | TRAVPT_Y)) == (TRAVPT_X | TRAVPT_Y); }
bool IsCalc(const TravObsRec& r) { return (r.flags & TRAVOBS_CALC) != 0; }
VPt Pos(const TravPtRec& p) { return VPt{p.x, p.y}; }
VPt Pos(const TravObsRec& r) { return VPt{r.x, r.y}; }
VPt Along(const VPt& from, const double& dir, const double& len)
{
    return VPt{from.x + len * std::cos(dir), from.y + len * std::sin(dir)};
}

double OrientLength(const TravPtRec& orient, const TravPtRec& station, const std::vector<TravObsRec>& rows,
                    const double& markSize)
{
    return VTravOrientLength(orient, station, rows, markSize);
}

struct Builder {
    std::vector<VTravFigPart> parts;

    VTravFigPart& Add(int kind, const VPt& a, const VPt& b, int tag)
    {
        parts.emplace_back();
        VTravFigPart& p = parts.back();
        p.kind = kind;
        p.p1 = a;
        p.p2 = b;
        p.tag = tag;
        return p;
    }
    void Point(const CString& name, const VPt& at, int tag, bool mark = true)
    {
        VTravFigPart& p = Add(VTRAVFIG_POINT, at, at, tag);
        p.name = name;
        p.printMark = mark;
    }
    void Line(int kind, const VPt& a, const VPt& b, int tag) { Add(kind, a, b, tag); }
    void Text(int kind, const double& value, const VPt& a, const VPt& b, int tag)
    {
        Add(kind, a, b, tag).value = value;
    }
    void Angle(const double& value, const VPt& vertex, const double& theta, int tag)
    {
        VTravFigPart& p = Add(VTRAVFIG_ANGLE, vertex, Along(vertex, theta, 0.1), tag);
        p.value = value;
        p.theta = theta;
    }
    // The point, leg and texts of row b from p to c.
    void Leg(const TravObsRec& b, int idx, const VPt& p, const VPt& c)
    {
        Point(b.name, Pos(b), idx);
        Line(VTRAVFIG_LEG, p, c, idx);
        Text(VTRAVFIG_DIST, b.dist, p, c, idx);
        Text(VTRAVFIG_DIR, b.dirAngle, p, c, idx);
    }
};

void Closed(Builder& f, const TravPtRec* known, BYTE flags, const std::vector<TravObsRec>& rows,
            const double& markSize)
{
    const int n = static_cast<int>(rows.size());
    const TravPtRec& back = known[0];
    const TravPtRec& st = known[1];
    if (n == 0 || st.name != rows[0].name) f.Point(st.name, Pos(st), VTRAVFIG_KNOWN_TAG + 1, n == 0);
    if (HasXY(back)) f.Point(back.name, Pos(back), VTRAVFIG_KNOWN_TAG);
    f.Line(VTRAVFIG_ORIENT, Pos(st), Along(Pos(st), back.angle, OrientLength(back, st, rows, markSize)),
           VTRAVFIG_NOTAG);
    if (n == 0) return;
    const bool ccw = (flags & TRAV_FLAG_CCW) != 0;
    int b = 0;
    VPt p = Pos(st);
    for (int i = 1; i <= n; ++i) {
        const int c = i % n;
        if (!IsCalc(rows[c])) continue;
        const TravObsRec& rb = rows[b];
        if (IsCalc(rb)) {
            f.Leg(rb, b, p, Pos(rows[c]));
            const double theta = ccw ? rb.dirAngle - rb.hAngle / 2.0 : rb.dirAngle + rb.hAngle / 2.0 - VGetPi(2.0);
            f.Angle(rb.hAngle, p, theta, b);
            p = Pos(rows[c]);
        }
        b = c;
    }
}

void Link(Builder& f, const TravPtRec* known, const std::vector<TravObsRec>& rows, const double& markSize)
{
    const int n = static_cast<int>(rows.size());
    int last = 0;
    for (int i = 0; i < n; ++i)
        if (IsCalc(rows[i])) last = i;
    VPt refEnd;
    for (int s = 0; s < 2; ++s) {
        const TravPtRec& orient = known[2 * s];
        const TravPtRec& st = known[2 * s + 1];
        const double len = OrientLength(orient, st, rows, markSize);
        if (HasXY(orient)) f.Point(orient.name, Pos(orient), VTRAVFIG_KNOWN_TAG + 2 * s);
        f.Line(VTRAVFIG_ORIENT, Pos(st), Along(Pos(st), orient.angle, len), VTRAVFIG_NOTAG);
        const int compared = s == 0 ? 0 : last;
        if (n == 0 || st.name != rows[compared].name) f.Point(st.name, Pos(st), VTRAVFIG_KNOWN_TAG + 2 * s + 1);
        const VPt ref = Along(Pos(st), orient.angle + st.angle, len / 2.0);
        f.Line(VTRAVFIG_REF, Pos(st), ref, VTRAVFIG_NOTAG);
        refEnd = ref;
    }
    if (n == 0) return;
    int b = 0;
    VPt p = Pos(known[1]);
    for (int i = 1;; ++i) {
        const TravObsRec& rb = rows[b];
        if (b == last) {
            if (IsCalc(rb)) {
                f.Point(rb.name, Pos(rb), b);
                f.Angle(rb.hAngle, p, VGGetAngle(p, refEnd) - rb.hAngle / 2.0, b);
            }
            break;
        }
        if (i >= n) break;
        if (!IsCalc(rows[i])) continue;
        if (IsCalc(rb)) {
            f.Leg(rb, b, p, Pos(rows[i]));
            f.Angle(rb.hAngle, p, rb.dirAngle - rb.hAngle / 2.0, b);
            p = Pos(rows[i]);
        }
        b = i;
    }
}

// The open traverse walks on from each station row; a radial traverse's rows are all side shots.
void Open(Builder& f, const TravPtRec* known, const std::vector<TravObsRec>& rows, const double& markSize,
          bool walks)
{
    const TravPtRec& back = known[0];
    const TravPtRec& st = known[1];
    f.Point(st.name, Pos(st), VTRAVFIG_KNOWN_TAG + 1);
    if (HasXY(back)) f.Point(back.name, Pos(back), VTRAVFIG_KNOWN_TAG);
    f.Line(VTRAVFIG_ORIENT, Pos(st), Along(Pos(st), back.angle, OrientLength(back, st, rows, markSize)),
           VTRAVFIG_NOTAG);
    VPt p = Pos(st);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const TravObsRec& r = rows[i];
        if (!IsCalc(r)) continue;
        f.Leg(r, i, p, Pos(r));
        if (walks && !(r.flags & TRAVOBS_SIDE)) p = Pos(r);
    }
}

bool IsInput(const TravObsRec& r) { return (r.flags & TRAVOBS_INPUT) != 0; }

// The inverse calculations from a station oriented on a backsight: every target, and the legs of
// the computed ones from the station (along a chain: from the target before, with the angle
// turned there).
void Inverse(Builder& f, const TravPtRec* known, const std::vector<TravObsRec>& rows, bool chain)
{
    const TravPtRec& back = known[0];
    const TravPtRec& st = known[1];
    f.Point(st.name, Pos(st), VTRAVFIG_KNOWN_TAG + 1);
    if (HasXY(back)) f.Point(back.name, Pos(back), VTRAVFIG_KNOWN_TAG);
    double len = 10.0;
    if (HasXY(back))
        len = std::hypot(back.x - st.x, back.y - st.y);
    else if (!rows.empty() && rows[0].dist < len)
        len = rows[0].dist;
    f.Line(VTRAVFIG_ORIENT, Pos(st), Along(Pos(st), back.angle, len), VTRAVFIG_NOTAG);
    VPt p = Pos(st);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const TravObsRec& r = rows[i];
        if (!IsInput(r)) continue;
        if (IsCalc(r)) {
            f.Leg(r, i, p, Pos(r));
            if (chain) f.Angle(r.hAngle, p, r.dirAngle - r.hAngle / 2.0, i);
        } else {
            f.Point(r.name, Pos(r), i);
        }
        if (chain) p = Pos(r);
    }
}

// A free station: the references and the station, its lines to them, and the rows' legs from it.
// A station that is not valid draws no leg: results kept from an earlier station would start at a
// position the input no longer gives.
void Free(Builder& f, const TravPtRec* known, const std::vector<TravObsRec>& rows, bool targets)
{
    for (int k = 0; k < 3; ++k)
        if (known[k].flags & TRAVPT_GIVEN) f.Point(known[k].name, Pos(known[k]), VTRAVFIG_KNOWN_TAG + k);
    const bool valid = (known[2].flags & TRAVPT_GIVEN) != 0;
    const VPt s = Pos(known[2]);
    if (valid && (known[0].flags & TRAVPT_GIVEN) && (known[1].flags & TRAVPT_GIVEN)) {
        f.Line(VTRAVFIG_ORIENT, s, Pos(known[0]), VTRAVFIG_NOTAG);
        f.Line(VTRAVFIG_ORIENT, s, Pos(known[1]), VTRAVFIG_NOTAG);
    }
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const TravObsRec& r = rows[i];
        const bool shown = targets ? IsInput(r) : IsCalc(r);
        if (!shown) continue;
        if (valid && IsCalc(r))
            f.Leg(r, i, s, Pos(r));
        else
            f.Point(r.name, Pos(r), i);
    }
}

// Figure item of a part's kind, and the attribute kind of VCmdCalcGetVCElmAttr.
int ItemOf(int kind)
{
    switch (kind) {
    case VTRAVFIG_ORIENT:
    case VTRAVFIG_REF: return VCMDCALCPRINT_LINE2;
    case VTRAVFIG_LEG: return VCMDCALCPRINT_LINE1;
    case VTRAVFIG_DIST: return VCMDCALCPRINT_DIST;
    case VTRAVFIG_DIR: return VCMDCALCPRINT_DIRANG;
    case VTRAVFIG_ANGLE: return VCMDCALCPRINT_INNANG;
    default: return VCMDCALCPRINT_PLOT;
    }
}

UINT AttrKindOf(int kind)
{
    switch (kind) {
    case VTRAVFIG_LEG: return 3;
    case VTRAVFIG_ORIENT:
    case VTRAVFIG_REF: return 4;
    case VTRAVFIG_DIST: return 5;
    case VTRAVFIG_DIR: return 6;
    case VTRAVFIG_ANGLE: return 7;
    default: return 2;
    }
}

constexpr int kTypeName = 101;
constexpr int kTypeDist = 103;
constexpr int kTypeDir = 104;
constexpr int kTypeAngle = 105;
constexpr int kTypeLine = 107;

// The attribute and layer of a part's kind in the conditions.
void StyleOf(const VCmdCalcPrintElmJkn& jkn, int kind, VCElmAttr* attr, int* layer)
{
    switch (kind) {
    case VTRAVFIG_LEG: *attr = jkn.line1.attr; *layer = jkn.line1.layer; break;
    case VTRAVFIG_ORIENT:
    case VTRAVFIG_REF: *attr = jkn.line2.attr; *layer = jkn.line2.layer; break;
    case VTRAVFIG_DIST: *attr = jkn.dist.attr; *layer = jkn.dist.layer; break;
    case VTRAVFIG_DIR: *attr = jkn.dirAng.attr; *layer = jkn.dirAng.layer; break;
    case VTRAVFIG_ANGLE: *attr = jkn.innAng.attr; *layer = jkn.innAng.layer; break;
    default: *attr = jkn.plot.attr; *layer = jkn.plot.layer; break;
    }
    VCmdCalcGetVCElmAttr(nullptr, attr, AttrKindOf(kind));
}

VPt Swap(const VPt& p, bool exchange) { return exchange ? VPt{p.y, p.x} : p; }

}  // namespace

std::vector<VTravFigPart> VTravFigureClosed(const TravPtRec* known, BYTE flags, const std::vector<TravObsRec>& rows,
                                            const double& markSize)
{
    Builder f;
    Closed(f, known, flags, rows, markSize);
    return f.parts;
}

std::vector<VTravFigPart> VTravFigureLink(const TravPtRec* known, BYTE, const std::vector<TravObsRec>& rows,
                                          const double& markSize)
{
    Builder f;
    Link(f, known, rows, markSize);
    return f.parts;
}

std::vector<VTravFigPart> VTravFigureOpen(const TravPtRec* known, BYTE, const std::vector<TravObsRec>& rows,
                                          const double& markSize)
{
    Builder f;
    Open(f, known, rows, markSize, true);
    return f.parts;
}

std::vector<VTravFigPart> VTravFigureRadial(const TravPtRec* known, BYTE, const std::vector<TravObsRec>& rows,
                                            const double& markSize)
{
    Builder f;
    Open(f, known, rows, markSize, false);
    return f.parts;
}

std::vector<VTravFigPart> VTravFigureRadialFree(const TravPtRec* known, BYTE, const std::vector<TravObsRec>& rows,
                                                const double&)
{
    Builder f;
    Free(f, known, rows, false);
    return f.parts;
}

std::vector<VTravFigPart> VTravFigureInverse(const TravPtRec* known, BYTE, const std::vector<TravObsRec>& rows,
                                             const double&)
{
    Builder f;
    Inverse(f, known, rows, false);
    return f.parts;
}

std::vector<VTravFigPart> VTravFigureChain(const TravPtRec* known, BYTE, const std::vector<TravObsRec>& rows,
                                           const double&)
{
    Builder f;
    Inverse(f, known, rows, true);
    return f.parts;
}

std::vector<VTravFigPart> VTravFigureInverseFree(const TravPtRec* known, BYTE, const std::vector<TravObsRec>& rows,
                                                 const double&)
{
    Builder f;
    Free(f, known, rows, true);
    return f.parts;
}

std::vector<VTravFigPart> VTravFigureParts(const VTravDesc& desc, const TravPtRec* known, BYTE flags,
                                           const std::vector<TravObsRec>& rows, const double& markSize)
{
    return desc.figure(known, flags, rows, markSize);
}

namespace {

// A text record of the figure: base point a, direction point b.
VCElm* FigureText(const CString& text, const VPt& a, const VPt& b, const double& height, const double& baseGap,
                  const double& shift, int mode, BYTE strFlags, const VCElmAttr& attr, int layer, int matNo,
                  int typeNo)
{
    auto s = std::make_unique<VString>();
    s->text = text;
    s->p1 = a;
    s->p2 = b;
    s->prm.height = height;
    s->prm.width = height;
    s->prm.baseGap = baseGap;
    s->prm.shift = shift;
    if (mode >= 0) VGSetVStrPosMode(mode, &s->prm);
    s->prm.flag = strFlags;
    VCElm* elm = VCElmClone(s.release(), &attr);
    elm->SetLayerNo(layer);
    elm->SetMatNo(matNo);
    elm->SetTypeNo(typeNo);
    return elm;
}

VCElm* FigureLine(const VPt& a, const VPt& b, const VCElmAttr& attr, int layer, int matNo)
{
    VCElm* elm = VCElmClone(new VLine(a, b), &attr);
    elm->SetLayerNo(layer);
    elm->SetMatNo(matNo);
    elm->SetTypeNo(kTypeLine);
    return elm;
}

void Add(VCParts* work, VGdbRec* rec)
{
    if (rec && !work->AddData(rec)) delete rec;
}

}  // namespace

double VTravOrientLength(const TravPtRec& orient, const TravPtRec& station, const std::vector<TravObsRec>& rows,
                         const double& markSize)
{
    if ((orient.flags & (TRAVPT_X | TRAVPT_Y)) == (TRAVPT_X | TRAVPT_Y))
        return std::hypot(orient.x - station.x, orient.y - station.y);
    double len = 5.0 * markSize;
    if (!rows.empty() && (rows[0].flags & TRAVOBS_CALC) && rows[0].dist < len) len = rows[0].dist;
    return len;
}

int VTravData::SetVGdbRecCalcVShape(VGdbRec* rec)
{
    auto* work = dynamic_cast<VCParts*>(rec);
    if (!work) return 0;
    VCadDeleteCalcWork(work);
    VCmdCalcPrintElmJkn defaults;
    VCmdCalcPrintElmJknInit(&defaults);
    VDocMgr* mgr = GetDocMgr();
    const VCmdCalcPrintElmJkn& jkn = mgr ? *mgr->GetCalcPrintElmJkn(GetID()) : defaults;
    const int matNo = GetMatNo();
    for (const VTravFigPart& p : VTravFigureParts(Desc(), known, flags, CopyRows(), jkn.plot.size)) {
        VCElmAttr attr;
        int layer = 0;
        StyleOf(jkn, p.kind, &attr, &layer);
        VGdbRec* made = nullptr;
        switch (p.kind) {
        case VTRAVFIG_POINT: made = VCadCreateZahyo(0, p.name, matNo, &p.p1, nullptr, &attr, &layer); break;
        case VTRAVFIG_ORIENT:
        case VTRAVFIG_REF:
        case VTRAVFIG_LEG: made = FigureLine(p.p1, p.p2, attr, layer, matNo); break;
        case VTRAVFIG_DIST:
            made = FigureText(DText(p.value), p.p1, p.p2, jkn.dist.size, 0.1, 0.0, 1, VSTRF_READABLE, attr, layer,
                              matNo, kTypeDist);
            break;
        case VTRAVFIG_DIR:
            made = FigureText(AText(p.value), p.p1, p.p2, jkn.dirAng.size, 0.1, 0.0, 5, VSTRF_READABLE, attr,
                              layer, matNo, kTypeDir);
            break;
        case VTRAVFIG_ANGLE:
            made = FigureText(AText(p.value), p.p1, p.p2, jkn.dirAng.size, 0.0, jkn.dirAng.size + 0.1, 7,
                              VSTRF_READABLE, attr, layer, matNo, kTypeAngle);
            break;
        default: break;
        }
        if (!made) continue;
        if (p.tag != VTRAVFIG_NOTAG) VSurvCompElmSetNo(made, p.tag);
        Add(work, made);
    }
    return 1;
}

VGdbRec* VTravData::CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn* given, BYTE mode)
{
    VDocMgr* mgr = GetDocMgr();
    VCmdCalcPrintElmJkn* docJkn = mgr ? mgr->GetCalcPrintElmJkn(GetID()) : nullptr;
    const VCmdCalcPrintElmJkn* jkn = given ? given : docJkn;
    if (!jkn) return nullptr;
    std::unique_ptr<VCParts> fig(VCadCreateCalcWork(GetID()));
    if (!fig) return nullptr;
    const bool exchange = !(mode & 0x01);
    const double halfMark = (docJkn ? docJkn->plot.size : jkn->plot.size) / 2.0;
    const int matNo = GetMatNo();
    auto on = [jkn](int item) { return VCmdIsCalcPrintElmJknSw(jkn, item) != 0; };
    for (const VTravFigPart& p : VTravFigureParts(Desc(), known, flags, CopyRows(), jkn->plot.size)) {
        const VPt a = Swap(p.p1, exchange);
        const VPt b = Swap(p.p2, exchange);
        VCElmAttr attr;
        int layer = 0;
        StyleOf(*jkn, p.kind, &attr, &layer);
        switch (p.kind) {
        case VTRAVFIG_POINT: {
            if (p.printMark && on(VCMDCALCPRINT_PLOT)) {
                if (VGdbRec* mark = VCmdCalcPrintCreatePlot(jkn->plot.kind, jkn->plot.size, attr, a.x, a.y)) {
                    mark->SetTypeNo(VCMDCALCPRINT_PLOT_TYPE);
                    mark->SetLayerNo(jkn->plot.layer);
                    mark->SetMatNo(matNo);
                    Add(fig.get(), mark);
                }
            }
            if (!p.name.IsEmpty() && on(VCMDCALCPRINT_PTNAME)) {
                VCElmAttr nameAttr = jkn->pt.attr;
                VCmdCalcGetVCElmAttr(nullptr, &nameAttr, 2);
                Add(fig.get(), FigureText(p.name, a, b, jkn->pt.size, halfMark + 0.5, 0.0, -1, 0, nameAttr,
                                          jkn->plot.layer, matNo, kTypeName));
            }
            break;
        }
        case VTRAVFIG_ORIENT:
        case VTRAVFIG_REF:
        case VTRAVFIG_LEG:
            if (on(ItemOf(p.kind))) Add(fig.get(), FigureLine(a, b, attr, layer, matNo));
            break;
        case VTRAVFIG_DIST:
            if (on(VCMDCALCPRINT_DIST))
                Add(fig.get(), FigureText(DText(p.value), a, b, jkn->dist.size, 0.1, 0.0, 1, VSTRF_READABLE, attr,
                                          layer, matNo, kTypeDist));
            break;
        case VTRAVFIG_DIR:
            if (on(VCMDCALCPRINT_DIRANG))
                Add(fig.get(), FigureText(ATextPrint(p.value), a, b, jkn->dirAng.size, 0.1, 0.0, 5,
                                          VSTRF_READABLE, attr, layer, matNo, kTypeDir));
            break;
        case VTRAVFIG_ANGLE:
            if (on(VCMDCALCPRINT_INNANG))
                Add(fig.get(), FigureText(ATextPrint(p.value), a, b, jkn->dirAng.size, 0.0, halfMark + 0.1, 7,
                                          VSTRF_READABLE, attr, layer, matNo, kTypeAngle));
            break;
        default: break;
        }
    }
    return fig.release();
}
