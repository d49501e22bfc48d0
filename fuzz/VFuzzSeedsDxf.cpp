// The seeds of DXF files as the export writes them, for the library's reader and for the import:
// a page of every element kind with the attributes the export turns into layers, line types,
// widths, hatches, arrowheads and survey point marks; the drawing seeds' page past the coordinate
// range; and an empty document.

#include "VFuzzSeeds.h"

#include "CMemFile.h"
#include "VArc.h"
#include "VBezier.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCadData.h"
#include "VCadPage.h"
#include "VCircle.h"
#include "VClothoid.h"
#include "VDxfExportPage.h"
#include "VDxfKept.h"
#include "VDxfObject.h"
#include "VDxfReadConv.h"
#include "VDxfSpline.h"
#include "VDxfSplineCurve.h"
#include "VDxfWriteConv.h"
#include "VEllipse.h"
#include "VGdbAttr.h"
#include "VGdbTbl.h"
#include "VLine.h"
#include "VMix.h"
#include "VPoint.h"
#include "VPoly.h"
#include "VRect.h"
#include "VRectAng.h"
#include "VSpline.h"
#include "VString.h"

#include <memory>
#include <string>
#include <vector>

namespace vseed {

namespace {

const VRect kPaper(0, 0, 420, 297);

// A page holding a record of every kind the export writes, on a Japanese layer and layer "0".
struct Sheet : dxftest::ExportPage {
    Sheet() { a.line = 2; }
    VCElm* AddFace(VShape* s, BYTE flags, const VCElmFace* face)
    {
        VCElmAttr f = a;
        f.flags = flags;
        f.faceColor = 4;
        VCElm* e = Add(s, &f);
        if (face) e->SetElmFace(VCElmFaceClone(face));
        return e;
    }
    void Fill();
    void Curves();
    void Texts();
    void SurveyPoints();
};

void Sheet::Fill()
{
    Add(new VPoint(10, 10));
    VCElm* line = Add(new VLine(0, 0, 100, 0));
    VCDataSetH(line, 1.5, 0);
    VCDataSetH(line, 2.5, 1);
    VCElmAttr arrows = a;
    arrows.arrowS = 1;
    arrows.arrowE = 3;
    arrows.arrowScaleE = 2.0;
    Add(new VLine(0, 20, 80, 60), &arrows);
    Add(new VCircle(50, 50, 10));
    Add(new VCir3Pt(VPt{60, 10}, VPt{70, 20}, VPt{80, 10}));
    Add(new VArc(VPt{90, 10}, VPt{95, 15}, VPt{100, 10}));
    Add(new VArcAng(80, 80, 10, 0, 1.5, static_cast<unsigned char>(1)));
    Add(new VRect(200, 10, 240, 40));
    Add(new VRectAng(250, 10, 290, 40, 0.3));
    auto* poly = new VPoly;
    poly->AddPt(120, 120), poly->AddPt(160, 120), poly->AddPt(160, 160), poly->AddPt(130, 170);
    poly->SetHalf(1, 170.0, 140.0);
    VCDataSetH(Add(poly), 3.0, -1);
    auto* mix = new VMix;
    mix->AddElm(new VLine(300, 150, 330, 150), 0);
    mix->AddElm(new VArc(VPt{330, 150}, VPt{340, 160}, VPt{330, 170}), 2);
    Add(mix);
    Add(new VClothoid(20, 120, 0, 40, 0.2, 60, 0, 1));
    // Faces: solid, the paper's colour, and patterned without the outline.
    auto* solid = new VPoly;
    solid->closed = 1;
    solid->AddPt(250, 250), solid->AddPt(280, 250), solid->AddPt(280, 280), solid->AddPt(250, 280);
    AddFace(solid, 0, nullptr);
    AddFace(new VCircle(300, 260, 12), VCELMATTR_FACEPAPER, nullptr);
    VCElmFace hatch;
    hatch.type = 2;
    hatch.hatch = 25;
    auto* hatched = new VPoly(*solid);
    for (int i = 0; i < hatched->GetPtNum(); ++i) *hatched->pt(i) = *hatched->Pt(i) + VPt{40, 0};
    AddFace(hatched, VCELMATTR_FRAME, &hatch);
    hatch.type = 1;
    hatch.hatch = 3;
    AddFace(new VEllipse(VPt{360, 260}, 20, 10, 0.4), 0, &hatch);
    Curves();
    Texts();
    SurveyPoints();
}

void Sheet::Curves()
{
    auto* sp = new VSpline;
    sp->AddPt(10, 200, 1), sp->AddPt(30, 220, 1), sp->AddPt(50, 200, 1);
    Add(sp);
    auto* bz = new VBezier;
    bz->AddPt(300, 200, 1), bz->AddPt(320, 240, 1), bz->AddPt(340, 200, 1);
    Add(bz);
    Add(new VEllipse(VPt{300, 100}, 20, 10, 0.3));
    Add(new VEllipseArc(VPt{350, 100}, 20, 10, 0.0, 2.0, static_cast<unsigned char>(1), 0.0));
    // A weighted spline of the file's own, kept on the curve the import made of it.
    VDxfSpline kept;
    const double cp[7][2] = {{60, 200}, {75, 230}, {90, 190}, {105, 225}, {120, 200}, {135, 240}, {150, 210}};
    for (double k : {0, 0, 0, 0, 1, 2, 3, 4, 4, 4, 4}) kept.AddNot(k);
    for (int i = 0; i < 7; ++i) kept.AddX(cp[i][0]), kept.AddY(cp[i][1]), kept.AddZ(0), kept.SetW(i, 1 + i % 3);
    kept.Flags = 4;
    std::vector<VPt> pieces;
    std::vector<double> z;
    if (VDxfSplineBezierPoints(kept, VDxfReadConv::kCurveTolerance, &pieces, &z)) {
        // As the import makes it: the pieces joined end to end.
        auto* curve = new VBezier;
        curve->mode = 1;
        for (const VPt& p : pieces) curve->AddPt(p.x, p.y, 0);
        curve->ResetDivPt();
        VDxfSetKeptSpline(Add(curve), kept);
    }
}

void Sheet::Texts()
{
    const struct {
        const char* text;
        int style, hAlign, vAlign, haitiw;
        VPt p1, p2;
    } texts[] = {
        {"測点 No.1", VSTRSTYLE_HORZ, 0, 1, VSTRHAITIW_START, {30, 250}, {60, 250}},
        {"中心線\r\n右", VSTRSTYLE_HORZ, 2, 0, VSTRHAITIW_CENTER, {30, 270}, {80, 280}},
        {"縦書き", VSTRSTYLE_VERT, 1, 2, VSTRHAITIW_END, {100, 250}, {100, 220}},
        {"ABC 1/2", VSTRSTYLE_OBLIQUE, 0, 1, VSTRHAITIW_SPREAD, {130, 250}, {190, 260}},
    };
    for (const auto& t : texts) {
        auto* s = new VString;
        s->text = t.text;
        s->p1 = t.p1;
        s->p2 = t.p2;
        s->prm.height = s->prm.width = 2.5;
        s->prm.style = t.style;
        s->prm.hAlign = t.hAlign;
        s->prm.vAlign = t.vAlign;
        s->prm.haitiw = t.haitiw;
        Add(s);
    }
}

// Named points of a calculation's figure, marked and labelled as the figure conditions say.
void Sheet::SurveyPoints()
{
    const VPt at[] = {{100, 100}, {160, 130}};
    const char* names[] = {"A1", "A2"};
    for (int i = 0; i < 2; ++i) {
        VCPartsElm* point = VCPartsElmClone();
        point->SetTypeNo(100);
        point->SetName(names[i]);
        grp->AddData(point);
        Add(new VPoint(at[i]), nullptr, point);
    }
}

// The export of all records as the command runs it: tables, records, the file.
void Export(VGdbAttr* attr, const VGdbRec* root, const char* name)
{
    VDxfObject doc;
    VDxfWriteConv conv(attr, nullptr, &doc, nullptr);
    conv.SetSurveyPoints(1, 3.0, 5.0);
    CMemFile f;
    if (!conv.CreateDxfTables(kPaper, root) || !conv.ConvertRecords() || !doc.Write(&f, nullptr)) {
        Missing("dxf_import", name, "the export failed");
        return;
    }
    Put("dxf", name, f);
    Put("dxf_import", name, f);
}

} // namespace

void Dxf()
{
    VDxfObject empty;
    CMemFile f;
    if (empty.Write(&f, nullptr)) Put("dxf", "empty.dxf", f);

    // A DXF seed costs the import's target more than most: two, the every-kind page and the
    // page past the coordinate range, hold every entity kind the export writes.
    Sheet sheet;
    sheet.Fill();
    Export(&sheet.attr, &sheet.root, "every-kind.dxf");
    std::unique_ptr<VCadPage> far(FarPage());
    Export(far->attr.get(), far->cdb.get(), "far.dxf");
}

} // namespace vseed
