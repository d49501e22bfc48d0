// The seeds of the drawing's own forms: drawings, record trees, attribute tables in both forms,
// parts files, the clipboard's records, and metafiles built record by record.

#include "VFuzzSeeds.h"

#include "CMemFile.h"
#include "VArc.h"
#include "VCBuff.h"
#include "VCCdb.h"
#include "VCElmAttr.h"
#include "VCExClipBord.h"
#include "VCExEmfWriter.h"
#include "VCImage.h"
#include "VCOle.h"
#include "VCadDoc.h"
#include "VCadDraw.h"
#include "VCadPage.h"
#include "VCadParts.h"
#include "VCadSrch.h"
#include "VCadSw.h"
#include "VCircle.h"
#include "VGdbAttr.h"
#include "VGdbTbl.h"
#include "VLine.h"
#include "VPaper.h"
#include "VPoint.h"
#include "VPoly.h"
#include "VRectAng.h"
#include "VString.h"
#include "VTextCodec.h"

#include <QFile>

#include <cmath>
#include <string>

namespace vseed {

namespace {

// One record of each common kind, a mask, an image and an embedded object.
void FillGroup(VGdbTbl* g)
{
    g->AddData(Elm(new VLine(0, 0, 100, 50), 1));
    g->AddData(Elm(new VCircle(50, 50, 20), 2, 1));
    // A mask: it cuts itself and the records after it, through the drawing's clip paths.
    auto* cut = new VPoly;
    for (VPt p : {VPt{8, 8}, VPt{40, 8}, VPt{24, 36}}) cut->AddPt(p);
    cut->closed = 1;
    VCElm* mask = Elm(cut, 7);
    mask->SetFlag(VCDRAW_REC_MASK, 1);
    g->AddData(mask);
    g->AddData(Elm(new VArc(VPt{10, 10}, VPt{15, 15}, VPt{20, 10}), 3));
    auto* poly = new VPoly;
    for (VPt p : {VPt{0, 0}, VPt{30, 0}, VPt{30, 30}, VPt{0, 30}}) poly->AddPt(p);
    poly->closed = 1;
    g->AddData(Elm(poly, 4));
    g->AddData(Elm(new VPoint(VPt{5, 5}), 5));
    auto* text = new VString;
    text->text = "境界点 A-1";
    text->p1 = VPt{20, 20};
    text->p2 = VPt{30, 20};
    text->prm.height = 3.5;
    text->prm.width = 3.5;
    g->AddData(Elm(text, 6));

    auto* img = new VCImage;
    const VCElmAttr plain = Attr(0);
    img->SetElmAttr(VCElmAttrClone(&plain));
    img->SetVShape(new VRectAng(60, 60, 100, 90, 0.2));
    const CString png = Scratch("seed.png");
    QFile f(VToQString(png));
    if (f.open(QIODevice::WriteOnly)) f.write(Png(8, 6));
    f.close();
    if (img->ReadImage(png))
        g->AddData(img);
    else
        delete img;

    auto* ole = new VCOle;
    ole->SetElmAttr(VCElmAttrClone(&plain));
    if (ole->CreateOle(VPt{120, 10}, png, 0, 1))
        g->AddData(ole);
    else
        delete ole;
}

// The clipboard's records of every top-level record of the page.
void ClipRecords(VCadPage* page)
{
    VCBuff recs;
    const VGdbTbl* root = page->cdb.get();
    for (VGdbRec* g = root->TopData(); g; g = root->NextData(g))
        if (const auto* tbl = dynamic_cast<const VGdbTbl*>(g))
            for (VGdbRec* r = tbl->TopData(); r; r = tbl->NextData(r)) recs.Add(r);
    QByteArray bytes;
    if (VCExClipRecordsToBytes(&recs, &bytes)) Put("cliprecords", "page.bin", bytes);
}

void FarDrawing()
{
    VCadDoc doc;
    doc.AddPage(FarPage());
    CMemFile f;
    if (doc.Write(&f)) Put("drawing", "far.vcd", f);
    CMemFile r;
    if (doc.GetPage(0)->cdb->Write(&r, nullptr)) Put("records", "far.bin", r);
}

} // namespace

VCElmAttr Attr(BYTE color, BYTE pen)
{
    VCElmAttr a;
    a.color = color;
    a.textColor = color;
    a.pen = pen;
    return a;
}

VCElm* Elm(VShape* shape, BYTE color, BYTE pen)
{
    const VCElmAttr a = Attr(color, pen);
    return VCElmClone(shape, &a);
}

VCadPage* FullPage(const char* name)
{
    auto* p = new VCadPage;
    p->name = name;
    p->cdb = std::make_unique<VCCdb>();
    VCGrp* grp = VCGrpClone();
    p->cdb->AddData(grp);
    FillGroup(grp);
    p->attr = std::make_unique<VGdbAttr>();
    p->draw = std::make_unique<VCadDraw>();
    p->srch = std::make_unique<VCadSrch>();
    p->sw = std::make_unique<VCadSw>();
    p->sw->SetDrawSw(VCADSWID_LAYER, 2, VCADSW_GRAY);
    p->paper = std::make_unique<VPaper>("A3", 10, 10, 10, 10);
    p->Link();
    return p;
}

// A metafile of a few records of each kind the converter reads, built record by record: the
// program writes only the kinds its renderer uses.
void Metafiles()
{
    VCExEmfWriter e({0, 0, 1000, 1000}, {0, 0, 26458, 26458}, u"");
    e.Rec(17, {3});                     // MM_HIMETRIC
    e.Rec(38, {1, 0, 35, 0, 0x0000FF}); // a red solid pen
    e.Rec(37, {1});
    e.Rec(39, {2, 2, 0x00FF00, 4}); // a cross-hatched brush
    e.Rec(37, {2});
    e.Rec(27, {0, 0});
    e.Rec(54, {1000, 0});
    e.Rec(4, {0, 0, 100, 100, 3, 0, 0, 50, 50, 100, 0});
    e.Rec(87, {0, 0, 100, 100, 2, 0x00000000, 0x00640064});
    e.Rec(8, {0, 0, 100, 100, 2, 6, 3, 3, 0, 0, 10, 0, 10, 10, 20, 0, 30, 0, 30, 10});
    e.Rec(42, {0, 0, 400, 400});
    e.Rec(43, {0, 0, 1000, 500});
    e.Rec(45, {3000, 0, 3403, 400, 3403, 200, 3000, 200});
    e.Rec(47, {0, 0, 400, 400, 400, 200, 200, 0});
    e.Rec(41, {50, 50, 40, 0, 0x42B40000}); // angle arc, sweep 90 degrees
    e.Rec(33, {});
    e.Rec(36, {0x3F800000, 0, 0, 0x3F800000, 0x41200000, 0, 4});
    e.Rec(59, {});
    e.Rec(27, {0, 0});
    e.Rec(54, {100, 0});
    e.Rec(54, {100, 100});
    e.Rec(61, {});
    e.Rec(60, {});
    e.Rec(62, {0, 0, 100, 100});
    e.Rec(34, {-1});
    // A font and a wide text "AB".
    e.Begin(82);
    e.I32(3);
    for (int v : {-500, 0, 0, 0, 700}) e.I32(v);
    e.I32(0x00000001); // italic
    e.I32(0);
    for (char16_t c : std::u16string(u"IPAGothic")) e.U16(c);
    for (int i = 9; i < 32 + 64 + 32 + 16; ++i) e.U16(0);
    e.End();
    e.Rec(37, {3});
    e.Begin(84);
    for (int v : {0, 0, 200, 50, 1, 0, 0, 0, 1000, 2, 76, 0, 0, 0, 200, 50, 0}) e.I32(v);
    e.U16('A');
    e.U16('B');
    e.End();
    // A 2 x 2 24-bit bitmap stretched over 100 x 100.
    e.Begin(81);
    for (int v : {0, 0, 100, 100, 0, 0, 0, 0, 2, 2, 80, 40, 120, 16, 0, 0x00CC0020, 100, 100}) e.I32(v);
    for (int v : {40, 2, 2}) e.I32(v);
    e.U16(1);
    e.U16(24);
    for (int v : {0, 16, 0, 0, 0, 0}) e.I32(v);
    for (int i = 0; i < 16; ++i) {
        const char c = static_cast<char>(i * 15);
        e.Raw(&c, 1);
    }
    e.End();
    Put("metafile", "kinds.emf", e.Finish());
}

// A page whose numbers lie beyond any device: a point, a line end and a fixed-size text at 1e300,
// circles of radius 1e300 and not-a-number. Drawing them must not reach an int conversion.
VCadPage* FarPage()
{
    VCadPage* p = FullPage("遠方");
    auto* g = static_cast<VGdbTbl*>(p->cdb->TopData());
    const double far = 1e300;
    g->AddData(Elm(new VPoint(VPt{far, -far}), 1));
    g->AddData(Elm(new VLine(0, 0, far, far), 2));
    g->AddData(Elm(new VCircle(0, 0, far), 3));
    g->AddData(Elm(new VCircle(10, 10, std::nan("")), 4));
    auto* text = new VString;
    text->text = "遠方";
    text->p1 = VPt{far, 0};
    text->p2 = VPt{far, 10};
    text->prm.height = 3.5;
    text->prm.width = 3.5;
    VCElm* fixed = Elm(text, 5);
    fixed->SetFlag(VCDRAW_REC_FIXSIZE, 1);
    g->AddData(fixed);
    return p;
}

void Drawings()
{
    FarDrawing();
    VCadDoc doc;
    doc.AddPage(FullPage("図面1"));
    doc.AddPage(nullptr);
    auto* bare = new VCadPage;
    bare->name = "空";
    doc.AddPage(bare);
    CMemFile f;
    if (doc.Write(&f)) Put("drawing", "full.vcd", f);
    VCadDoc empty;
    CMemFile e;
    if (empty.Write(&e)) Put("drawing", "empty.vcd", e);

    VCadPage* page = doc.GetPage(0);
    CMemFile r;
    if (page->cdb->Write(&r, nullptr)) Put("records", "page.bin", r);
    CMemFile a;
    if (page->attr->Write(&a)) Put("attr", "default.bin", a);
    ClipRecords(page);
    const CString vea = Scratch("seed.vea");
    if (page->attr->WriteT(vea)) PutFile("attr_text", "default.vea", vea);

    VCadParts parts;
    parts.name() = "部品";
    parts.AddPt(VPt{0, 0});
    parts.AddPt(VPt{10, 0});
    const VGdbTbl* grp = static_cast<const VGdbTbl*>(page->cdb->TopData());
    for (int i = 0; i < grp->GetDataNum() && i < 6; ++i) parts.AddData(grp->GetData(i)->Clone());
    CMemFile plain;
    if (parts.Write(&plain, nullptr)) Put("parts", "plain.vcp", plain);
    CMemFile thumb;
    if (parts.Write(&thumb, page->attr.get())) Put("parts", "thumb.vcp", thumb);
}

} // namespace vseed
