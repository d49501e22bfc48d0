#include "CrossData.h"

#include "VCElm.h"
#include "VCadCalcGrp.h"
#include "VCircle.h"
#include "VCmdCalcHelper.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VCmdCalcPrintJkn.h"
#include "VDocMgr.h"
#include "VGMatrix.h"
#include "VGdbTbl.h"
#include "VLine.h"
#include "VString.h"
#include "VStringPrm.h"

#include <memory>

namespace {

constexpr int kTypeName = 101;
constexpr int kTypeDist = 103;
constexpr int kTypeAngle = 104;
constexpr int kTypeLine = 107;

CString Fixed(const double& v, const char* form)
{
    CString s;
    s.Format(form, v);
    return s;
}

void Add(VCParts* work, VGdbRec* rec)
{
    if (rec && !work->AddData(rec)) delete rec;
}

VCElm* Element(VShape* shape, const VCElmAttr& attr, int layer, int matNo, int typeNo)
{
    VCElm* elm = VCElmClone(shape, &attr);
    elm->SetLayerNo(layer);
    elm->SetMatNo(matNo);
    elm->SetTypeNo(typeNo);
    return elm;
}

VCElm* Text(const CString& text, const VPt& a, const VPt& b, const double& size, const double& gap, int mode,
            BYTE flags, const VCElmAttr& attr, int layer, int matNo, int typeNo)
{
    auto s = std::make_unique<VString>();
    s->text = text;
    s->p1 = a;
    s->p2 = b;
    s->prm.height = size;
    s->prm.width = size;
    s->prm.baseGap = gap;
    if (mode >= 0) VGSetVStrPosMode(mode, &s->prm);
    s->prm.flag = flags;
    return Element(s.release(), attr, layer, matNo, typeNo);
}

VCElmAttr Attr(const VCElmAttr& given, UINT kind)
{
    VCElmAttr a = given;
    VCmdCalcGetVCElmAttr(nullptr, &a, kind);
    return a;
}

// The figure line of a part, in the coordinates given.
VShape* LineShape(const VCrossFigPart& p)
{
    switch (p.kind) {
    case VCROSSFIG_CIRCLE: return new VCircle(p.p1, p.radius);
    case VCROSSFIG_LINE: return new VLine(p.p1, p.p2);
    case VCROSSFIG_CLOTHOID: return new VClothoid(p.clo);
    default: return nullptr;
    }
}

} // namespace

VCrossFigPart VCrossFigPoint(const CString& name, const VPt& at, int tag)
{
    VCrossFigPart p;
    p.kind = VCROSSFIG_POINT;
    p.name = name;
    p.p1 = p.p2 = at;
    p.tag = tag;
    return p;
}

VCrossFigPart VCrossFigCircle(const VPt& centre, const double& radius, int tag)
{
    VCrossFigPart p;
    p.kind = VCROSSFIG_CIRCLE;
    p.p1 = centre;
    p.radius = radius;
    p.tag = tag;
    return p;
}

VCrossFigPart VCrossFigLine(const VPt& a, const VPt& b, int tag)
{
    VCrossFigPart p;
    p.kind = VCROSSFIG_LINE;
    p.p1 = a;
    p.p2 = b;
    p.tag = tag;
    return p;
}

VCrossFigPart VCrossFigText(int kind, const CString& text, const double& value, const VPt& a, const VPt& b)
{
    VCrossFigPart p;
    p.kind = kind;
    p.name = text;
    p.value = value;
    p.p1 = a;
    p.p2 = b;
    return p;
}

CString VCrossData::ZText(const double& v)
{
    if (VDocMgr* m = GetDocMgr()) return m->ZRndText(v, 0);
    return Fixed(v, "%.3f");
}

CString VCrossData::DText(const double& v)
{
    if (VDocMgr* m = GetDocMgr()) return m->DRndText(v, 0);
    return Fixed(v, "%.3f");
}

CString VCrossData::AText(const double& v, int mode)
{
    if (VDocMgr* m = GetDocMgr()) return m->ARndText(v, mode);
    return Fixed(v, "%.6f");
}

CString VCrossData::APrint(const double& v)
{
    if (VDocMgr* m = GetDocMgr()) return m->ARndText2(v, 0);
    return Fixed(v, "%.6f");
}

CString VCrossData::Title() { return name.IsEmpty() ? GetCalcName() : name; }

int VCrossData::WriteData(VGdbRec* rec, const std::function<int(CFile*)>& write)
{
    if (!rec) return 0;
    rec->SetName(name);
    return PutCalcData(rec, 1, write);
}

int VCrossData::ReadData(const VGdbRec* rec, const std::function<int(CFile*)>& read)
{
    if (!GetCalcData(rec, 1, 1, [&](CFile* f, std::int32_t) { return read(f); })) return 0;
    name = rec->GetName();
    return 1;
}

int VCrossData::SetVGdbRecCalcVShape(VGdbRec* rec)
{
    auto* work = dynamic_cast<VCParts*>(rec);
    if (!work) return 0;
    VCadDeleteCalcWork(work);
    VCmdCalcPrintElmJkn defaults;
    VCmdCalcPrintElmJknInit(&defaults);
    VDocMgr* mgr = GetDocMgr();
    const VCmdCalcPrintElmJkn* docJkn = mgr ? mgr->GetCalcPrintElmJkn(GetID()) : nullptr;
    const VCmdCalcPrintElmJkn& jkn = docJkn ? *docJkn : defaults;
    const int matNo = GetMatNo();
    const VCElmAttr pointAttr = Attr(jkn.plot.attr, 2);
    const VCElmAttr lineAttr = Attr(jkn.line1.attr, 3);
    const VCElmAttr distAttr = Attr(jkn.dist.attr, 5);
    const VCElmAttr angAttr = Attr(jkn.dirAng.attr, 6);
    const int pointLayer = jkn.plot.layer;
    for (const VCrossFigPart& p : FigureParts()) {
        VGdbRec* made = nullptr;
        switch (p.kind) {
        case VCROSSFIG_POINT: made = VCadCreateZahyo(0, p.name, matNo, &p.p1, nullptr, &pointAttr, &pointLayer); break;
        case VCROSSFIG_DIST:
            made = Text(p.name, p.p1, p.p2, jkn.dist.size, 0.1, 1, VSTRF_READABLE, distAttr, jkn.dist.layer, matNo,
                        kTypeDist);
            break;
        case VCROSSFIG_ANGLE:
            made = Text(AText(p.value), p.p1, p.p2, jkn.dirAng.size, 0.1, 5, VSTRF_READABLE, angAttr,
                        jkn.dirAng.layer, matNo, kTypeAngle);
            break;
        default:
            if (VShape* s = LineShape(p)) made = Element(s, lineAttr, jkn.line1.layer, matNo, kTypeLine);
            break;
        }
        if (!made) continue;
        if (p.tag >= 0) VSurvCompElmSetNo(made, p.tag);
        Add(work, made);
    }
    return 1;
}

VGdbRec* VCrossData::CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn* given, BYTE mode)
{
    VDocMgr* mgr = GetDocMgr();
    VCmdCalcPrintElmJkn* docJkn = mgr ? mgr->GetCalcPrintElmJkn(GetID()) : nullptr;
    VCmdCalcPrintElmJkn defaults;
    VCmdCalcPrintElmJknInit(&defaults);
    const VCmdCalcPrintElmJkn* jkn = given ? given : docJkn ? docJkn : &defaults;
    std::unique_ptr<VCParts> fig(VCadCreateCalcWork(GetID()));
    if (!fig) return nullptr;
    // Print figures are drawn with the drawing's x along the survey Y unless asked to keep the axes.
    const bool exchange = !(mode & 0x01);
    VGMatrix swap;
    swap.swapXY = 1;
    auto place = [exchange](const VPt& p) { return exchange ? VPt{p.y, p.x} : p; };
    auto on = [jkn](int item) { return VCmdIsCalcPrintElmJknSw(jkn, item) != 0; };
    const double halfMark = (docJkn ? docJkn->plot.size : jkn->plot.size) / 2.0;
    const int matNo = GetMatNo();
    const VCElmAttr markAttr = Attr(jkn->plot.attr, 2);
    const VCElmAttr nameAttr = Attr(jkn->pt.attr, 2);
    const VCElmAttr lineAttr = Attr(jkn->line1.attr, 3);
    const VCElmAttr distAttr = Attr(jkn->dist.attr, 5);
    const VCElmAttr angAttr = Attr(jkn->dirAng.attr, 6);
    for (const VCrossFigPart& p : FigureParts()) {
        const VPt a = place(p.p1), b = place(p.p2);
        switch (p.kind) {
        case VCROSSFIG_POINT:
            if (on(VCMDCALCPRINT_PLOT))
                if (VGdbRec* mark = VCmdCalcPrintCreatePlot(jkn->plot.kind, jkn->plot.size, markAttr, a.x, a.y)) {
                    mark->SetTypeNo(VCMDCALCPRINT_PLOT_TYPE);
                    mark->SetLayerNo(jkn->plot.layer);
                    mark->SetMatNo(matNo);
                    Add(fig.get(), mark);
                }
            if (!p.name.IsEmpty() && on(VCMDCALCPRINT_PTNAME))
                Add(fig.get(), Text(p.name, a, a, jkn->pt.size, halfMark + 0.5, -1, 0, nameAttr, jkn->plot.layer,
                                    matNo, kTypeName));
            break;
        case VCROSSFIG_DIST:
            if (on(VCMDCALCPRINT_DIST))
                Add(fig.get(), Text(p.name, a, b, jkn->dist.size, 0.1, 1, VSTRF_READABLE, distAttr, jkn->dist.layer,
                                    matNo, kTypeDist));
            break;
        case VCROSSFIG_ANGLE:
            if (on(VCMDCALCPRINT_DIRANG))
                Add(fig.get(), Text(APrint(p.value), a, b, jkn->dirAng.size, 0.1, 5, VSTRF_READABLE, angAttr,
                                    jkn->dirAng.layer, matNo, kTypeAngle));
            break;
        default:
            if (!on(VCMDCALCPRINT_LINE1)) break;
            if (VShape* s = LineShape(p)) {
                if (exchange) s->MatrixUP(swap);
                Add(fig.get(), Element(s, lineAttr, jkn->line1.layer, matNo, kTypeLine));
            }
            break;
        }
    }
    return fig.release();
}
