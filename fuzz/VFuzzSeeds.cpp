// Writes the seeds of every target with the program's own writers, one folder per target under
// the folder given: the forms as the program stores them, so that mutations start from inputs
// the readers accept. Run by the smoke script and the longer run before the targets.

#include "CMemFile.h"
#include "CStringArray.h"
#include "CVGdbApp.h"
#include "VArc.h"
#include "VCBuff.h"
#include "VCCdb.h"
#include "VCElmAttr.h"
#include "VCExClipBord.h"
#include "VCExEmfWriter.h"
#include "VCImage.h"
#include "VCImageTag.h"
#include "VCOle.h"
#include "VCadDoc.h"
#include "VCadDraw.h"
#include "VCadGrid.h"
#include "VCadPage.h"
#include "VCadParts.h"
#include "VCadSrch.h"
#include "VCadStrHiki.h"
#include "VCadStrMeas.h"
#include "VCadSw.h"
#include "VCircle.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VCmdCalcPrintElmJknWork.h"
#include "VCmdCalcPrintListJkn.h"
#include "VDxfObject.h"
#include "VFileIO.h"
#include "VFuzzFrame.h"
#include "VFuzzTarget.h"
#include "VGdbAttr.h"
#include "VGdbTbl.h"
#include "VImageBitmap.h"
#include "VLine.h"
#include "VPaper.h"
#include "VPoint.h"
#include "VPoly.h"
#include "VRectAng.h"
#include "VRegistry.h"
#include "VString.h"
#include "VStringPrm.h"
#include "VTextCodec.h"
#ifdef VFUZZ_SEEDS_MESHPRM
#include "VCadMeshPrm.h"
#endif

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

QString g_out;

int g_bad = 0;

// Every seed is read back: a seed that is empty or not the bytes it was made of (a literal cut
// short by an escape, a write that failed) fails the run rather than fuzzing with nothing.
void Put(const char* target, const char* name, const QByteArray& bytes)
{
    const QString dir = g_out + "/" + target;
    QDir().mkpath(dir);
    const QString path = dir + "/" + name;
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    }
    QFile back(path);
    const QByteArray got = back.open(QIODevice::ReadOnly) ? back.readAll() : QByteArray();
    if (bytes.isEmpty() || got != bytes) {
        std::fprintf(stderr, "seed %s/%s: %s\n", target, name,
                     bytes.isEmpty() ? "empty" : "the file does not hold the seed's bytes");
        ++g_bad;
    }
}

void Put(const char* target, const char* name, const CMemFile& mem)
{
    const std::vector<BYTE>& b = mem.Bytes();
    Put(target, name, QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size())));
}

// A file a writer made at path, as a seed.
void PutFile(const char* target, const char* name, const CString& path)
{
    QFile f(VToQString(path));
    if (f.open(QIODevice::ReadOnly)) {
        Put(target, name, f.readAll());
    } else {
        std::fprintf(stderr, "seed %s/%s: its writer made no file\n", target, name);
        ++g_bad;
    }
}

CString Scratch(const char* name) { return vfuzz::InputFile(nullptr, 0, name); }

QByteArray Png(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb(x * 16, y * 16, 128));
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    QImageWriter(&buf, "png").write(img);
    return out;
}

VCElmAttr Attr(BYTE color, BYTE pen = 0)
{
    VCElmAttr a;
    a.color = color;
    a.textColor = color;
    a.pen = pen;
    return a;
}

VCElm* Elm(VShape* shape, BYTE color, BYTE pen = 0)
{
    const VCElmAttr a = Attr(color, pen);
    return VCElmClone(shape, &a);
}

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

void FarDrawing()
{
    VCadDoc doc;
    doc.AddPage(FarPage());
    CMemFile f;
    if (doc.Write(&f)) Put("drawing", "far.vcd", f);
    CMemFile r;
    if (doc.GetPage(0)->cdb->Write(&r, nullptr)) Put("records", "far.bin", r);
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

void ImageFiles()
{
    VImageBitmap bmp(QImage(16, 8, QImage::Format_RGB888));
    bmp.image.fill(Qt::gray);
    VCImageTag tag;
    tag.SetBitmap(&bmp);
    tag.AddDataText(270, 2, "sheet 1");
    tag.AddDataText(271, 2, "Alvane");
    const std::vector<double> scale = {0.5, 0.25, 0.0}, tie = {0, 0, 0, -10000, 20000, 0};
    tag.AddDataPtr(33550, 12, const_cast<double*>(scale.data()), static_cast<unsigned long>(scale.size() * 8));
    tag.AddDataPtr(33922, 12, const_cast<double*>(tie.data()), static_cast<unsigned long>(tie.size() * 8));
    const std::vector<unsigned short> keys = {1, 1, 0, 3, 1024, 0, 1, 1, 1025, 0, 1, 1, 3072, 0, 1, 2451};
    tag.AddDataPtr(34735, 3, const_cast<unsigned short*>(keys.data()), static_cast<unsigned long>(keys.size() * 2));
    for (const char* name : {"geo.tif", "tags.jpg"}) {
        const CString path = Scratch(name);
        if (tag.Write(path)) PutFile("image_tags", name, path);
    }
    Put("image_tags", "plain.png", Png(5, 4));
}

// Pictures as other programs put them on the clipboard: PNG, BMP and JPEG, one with its
// resolution, one with an alpha channel.
void ClipImages()
{
    QImage img(12, 9, QImage::Format_ARGB32);
    img.fill(qRgba(40, 120, 200, 128));
    img.setDotsPerMeterX(11811);
    img.setDotsPerMeterY(5906);
    for (const char* format : {"png", "bmp", "jpeg"}) {
        QByteArray out;
        QBuffer buf(&out);
        buf.open(QIODevice::WriteOnly);
        QImageWriter(&buf, format).write(img);
        Put("clipimage", (QByteArray("picture.") + format).constData(), out);
    }
    Put("clipimage", "plain.png", Png(5, 4));
}

void Sima()
{
    const char* const files[] = {
        "G00,01,現場,\r\nA00,\r\nA01,1,P1,0.000,0.000,,\r\nA01,2,P2,10.000,0.000,,\r\n"
        "A01,3,P3,0.000,10.000,12.5,\r\nA99,\r\n",
        "G00,01,現場,\r\nA00,\r\nA01,1,P1,0.000,0.000,,\r\nA01,2,P2,10.000,0.000,,\r\nA01,3,P3,10.000,10.000,,\r\n"
        "A99,\r\nD00,1,区画1,1,\r\nB01,1,P1,\r\nB01,2,P2,\r\nB01,3,P3,\r\nD99,\r\n"
        "D00,2,弧,1,\r\nB01,1,P1,\r\nC01,2,P2,5.000,\r\nB01,3,P3,\r\nD99,\r\nE00,1,線,\r\nF01,1,P1,\r\nF01,2,P2,"
        "\r\nE99,\r\n",
        "A01,5,P5,100.0,200.0,12.5,\nA01,6,P6,1,2,,\n  A01,  7 ,  Q7  ,3,4\n",
    };
    int i = 0;
    for (const char* text : files) {
        char name[32];
        std::snprintf(name, sizeof name, "sima%d.sim", i);
        ++i;
        Put("sima", name, QByteArray(text));
        Put("sima_areas", name, QByteArray(text));
    }
}

void Conditions()
{
    VCmdCalcPrintElmJkn e;
    VCmdCalcPrintElmJknInit(&e);
    const CString epj = Scratch("seed.epj");
    if (VCmdCalcPrintElmJknWrite(&e, epj)) PutFile("elmjkn", "default.epj", epj);
    VCmdCalcPrintListJkn l;
    VCmdCalcPrintListJknInit(&l);
    const CString lpj = Scratch("seed.lpj");
    if (VCmdCalcPrintListJknWrite(&l, lpj)) PutFile("listjkn", "default.lpj", lpj);
    VCmdCalcPrintElmJknWork work;
    for (unsigned id : {20201u, 20202u, 20250u}) {
        const int i = work.AddCmd();
        if (VCmdCalcPrintElmJknWorkData* d = work.GetCmdData(i)) {
            d->id = id;
            d->path = epj;
        }
    }
    const CString list = Scratch("seed-cmdjkn.txt");
    if (work.Write(list)) PutFile("elmjknwork", "list.txt", list);
}

// The raw settings blocks, first byte the block: report conditions, figure conditions (the block
// and its older, shorter form) and the grid's appearance, each as the program stores it.
void Settings()
{
    const auto put = [](const char* name, char kind, const void* block, std::size_t size) {
        QByteArray b(1, kind);
        b.append(static_cast<const char*>(block), static_cast<qsizetype>(size));
        Put("settings", name, b);
    };
    VCmdCalcPrintListJkn list;
    VCmdCalcPrintListJknInit(&list);
    put("report.bin", 0, &list, sizeof list);
    VCmdCalcPrintElmJkn elm;
    VCmdCalcPrintElmJknInit(&elm);
    put("figure.bin", 1, &elm, sizeof elm);
    put("figure-old.bin", 2, &elm, VCmdCalcPrintElmJkn::kOldBytes);
    VCadGridColPrm grid;
    grid.interval[0].on = 1;
    grid.interval[0].interval = 20;
    grid.interval[0].width = 2;
    grid.interval[1].on = 1;
    grid.interval[1].interval = 50;
    grid.interval[1].style = 1;
    put("grid.bin", 3, &grid, sizeof grid);
}

// Window placements: a dialog's block (left, top, width, height) and the viewer's five values
// (left, right, top, bottom, show state), first byte the window.
void Placements()
{
    const auto put = [](const char* name, char kind, std::initializer_list<std::int32_t> values) {
        QByteArray b(1, kind);
        for (std::int32_t v : values) b.append(reinterpret_cast<const char*>(&v), 4);
        Put("placement", name, b);
    };
    put("dialog.bin", 0, {40, 30, 420, 300});
    // A far side beyond the coordinates a window can have.
    put("dialog-far.bin", 0, {0x7FFFFF00, 10, 420, 300});
    put("viewer-far.bin", 1, {0x7FFFFF00, 0x7FFFFFFF, 10, 300, 1});
    put("viewer.bin", 1, {100, 900, 50, 650, 1});
    put("viewer-max.bin", 1, {0, 1920, 0, 1080, 3});
}

// Text pasted into the coordinate list, first byte the cursor's column (0x80: the text in the
// program's code page): a spreadsheet's rows by TAB, comma-separated rows with quoted fields,
// names the point table knows, and texts number cells refuse.
void EditPaste()
{
    Put("editpaste", "sheet.txt", QByteArray("\x01K1\t10.5\t20.25\t3\t備考\r\nK2\t30\t40\t\t\r\n新点\t1\t2\t\t\r\n"));
    Put("editpaste", "csv.txt", QByteArray("\x01\"P,1\",1,2,3,\"a \"\"q\"\"\"\nP2,4,5\n\nP3,,6,\n"));
    Put("editpaste", "numbers.txt",
        QByteArray("\x02"
                   "100.5\t200.25\r\n1e5\t-3\r\nabc\tdef\r\n"));
    Put("editpaste", "cp932.txt", QByteArray("\x81\x8b\xab\x8a\x45\x31\t1\t2\r\n\xb1\xb2\t3\t4\n\x81"));
}

// A viewer file of labels: named points, a text at the largest size and one of 2,000 characters.
void ViewerLabels()
{
    QByteArray f("GS,labels\r\nPT,BP.1,0.000,0.000,0.000,255,0,0,5\r\n");
    f += "SS,大,0.000,0.000,0.000,10.000,0.000,0.000,255,255,255,255\r\n";
    f += "SS," + QByteArray(2000, 'W') + ",0.000,5.000,0.000,10.000,5.000,0.000,0,255,0,40\r\nGE\r\n";
    Put("viewer3d", "labels.3dd", f);
    // A point list whose file is not there, with a preset count.
    Put("viewer3d", "missing-cloud.3dd", QByteArray("GS,cloud\r\nPF,@DATA@/missing.txt,0,0.0,10.0,5\r\nGE\r\n"));
}

// URL lists as file managers drop them: files of every kind the frame opens, names in Japanese
// (one the code page lacks), a web address before the file, a comment line.
void Urls()
{
    Put("urls", "files.txt", QByteArray("file:///home/u/%E5%9B%B3%E9%9D%A2.vcd\r\nfile:///home/u/b.sim\r\n"));
    Put("urls", "mixed.txt",
        QByteArray("# dropped\r\nhttps://example.com/x.dxf\r\nfile://localhost/tmp/a%20b.dxf\r\n"));
    Put("urls", "unnamed.txt", QByteArray("file:///tmp/%E6%B5%8B.tif\n"));
}

void Dxf()
{
    VDxfObject dxf;
    CMemFile f;
    if (dxf.Write(&f, nullptr)) Put("dxf", "empty.dxf", f);
}

void Registry()
{
    const QString store = QFile::decodeName(VRegStoreFile(VRegHive::CurrentUser).c_str());
    QFile::remove(store);
    const char key[] = "Software\\QUILLFEN\\ALVANECAD\\VFRAME";
    VRegSetValue(VRegHive::CurrentUser, key, "text", VRegType::Text, "座標\0", 5);
    VRegSetValue(VRegHive::CurrentUser, key, "expand", VRegType::ExpandText, "%HOME%\0", 7);
    VRegSetValue(VRegHive::CurrentUser, key, "multi", VRegType::MultiText, "a\0b\0\0", 5);
    VRegSetValue(VRegHive::CurrentUser, key, "number", VRegType::Dword, "\x2a\0\0\0", 4);
    VRegSetValue(VRegHive::CurrentUser, key, "block", VRegType::Binary, "\0\n\r[]=%@;\xff", 10);
    VRegSetValue(VRegHive::CurrentUser, "Software\\QUILLFEN\\ALVANECAD2", "", VRegType::Text, "x\0", 2);
    QFile f(store);
    if (f.open(QIODevice::ReadOnly)) Put("registry", "store.conf", f.readAll());
    f.close();
    // A deep key with a value beside it at some levels: key lines climbing back up.
    QFile::remove(store);
    std::string deep = "Software\\QUILLFEN\\ALVANECAD";
    for (int k = 1; k <= 40; ++k) {
        deep += "\\L" + std::to_string(k);
        if (k % 8 == 0)
            VRegSetValue(VRegHive::CurrentUser, (deep + "\\S").c_str(), "x", VRegType::Dword, "\1\0\0\0", 4);
    }
    VRegSetValue(VRegHive::CurrentUser, deep.c_str(), "v", VRegType::Text, "deep\0", 5);
    VRegSetValue(VRegHive::CurrentUser, key, "text", VRegType::Text, "座標\0", 5);
    QFile d(store);
    if (d.open(QIODevice::ReadOnly)) Put("registry", "deep.conf", d.readAll());
}

void Layout()
{
    std::unique_ptr<QMainWindow> frame = vfuzz::MakeFrame();
    const auto put = [&frame](const char* name) {
        for (const char* target : {"layout", "layout_state"}) Put(target, name, frame->saveState());
    };
    put("initial.frm");
    frame->show();
    QApplication::processEvents();
    put("shown.frm");
    // Tabbed, nested and floating panes and a hidden bar: every kind of entry the state holds.
    const auto pane = [&frame](int id) { return frame->findChild<QDockWidget*>(QStringLiteral("pane%1").arg(id)); };
    frame->tabifyDockWidget(pane(314), pane(315));
    frame->splitDockWidget(pane(318), pane(319), Qt::Horizontal);
    pane(320)->setFloating(true);
    frame->findChild<QToolBar*>(QStringLiteral("toolbar130"))->hide();
    QApplication::processEvents();
    put("arranged.frm");
}

// The leader and measure blocks with their defaults and a few points.
void StrPrm()
{
    const std::int16_t pts[] = {0, 0, 160, 0, 160, 80, 80, 320};
    for (int kind = 0; kind < 8; ++kind) {
        VCadStrMeasPrm m;
        m.kind = static_cast<BYTE>(kind);
        m.flags = static_cast<BYTE>(kind & 3);
        QByteArray b(1, '\x01');
        b.append(reinterpret_cast<const char*>(&m), sizeof m);
        b.append(reinterpret_cast<const char*>(pts), sizeof pts);
        Put("strprm", QString("meas%1.bin").arg(kind).toLatin1().constData(), b);
    }
    for (int place = 0; place < 10; ++place) {
        VCadStrHikiPrm h;
        h.place = static_cast<BYTE>(place);
        QByteArray b(1, place & 1 ? '\x04' : '\x00');
        b.append(reinterpret_cast<const char*>(&h), sizeof h);
        b.append(reinterpret_cast<const char*>(pts), sizeof pts);
        Put("strprm", QString("hiki%1.bin").arg(place).toLatin1().constData(), b);
    }
}

// The named attribute sets: every value stored with its defaults, a dimension's text parameters,
// and only some of the values.
void AttrSet()
{
    VCElmAttr attr;
    attr.arrowS = 1;
    VCElmFace face{10, 1, 1, 0, 100, 0};
    VStringPrm prm;
    prm.height = 2.5;
    prm.width = 2.5;
    prm.vAlign = 1;
    for (BYTE mask : {BYTE(0x1F), BYTE(0x3F), BYTE(0x12), BYTE(0x80)}) {
        QByteArray b(1, static_cast<char>(mask));
        const BYTE faceType = 3;
        b.append(reinterpret_cast<const char*>(&faceType), 1);
        b.append(reinterpret_cast<const char*>(&attr), sizeof attr);
        b.append(reinterpret_cast<const char*>(&face), sizeof face);
        b.append(reinterpret_cast<const char*>(&face), sizeof face);
        b.append(reinterpret_cast<const char*>(&prm), sizeof prm);
        Put("attrset", QString("set%1.bin").arg(mask).toLatin1().constData(), b);
    }
}

#ifdef VFUZZ_SEEDS_MESHPRM
// Mesh parameter files: the defaults, and a block with texts and every switch set.
void MeshPrm()
{
    VCadMeshPrm plain;
    CMemFile a;
    const std::int32_t version = VCADMESHPRM_VERSION;
    VFileWrite(&a, &version, 4);
    WriteMeshPrmFile(&a, &plain);
    Put("meshprm", "default.msp", a);
    VCadMeshPrm full;
    full.Waku_Flag = 3;
    full.TBHG_Type = 2;
    full.Zahyo_Flag = 0xFF;
    full.Zahyo_LType = 2;
    full.Zahyo_HType = 1;
    full.Zahyo_DxTStr = "北";
    full.Zahyo_BStr = "m";
    CMemFile b;
    VFileWrite(&b, &version, 4);
    WriteMeshPrmFile(&b, &full);
    Put("meshprm", "full.msp", b);
}
#endif

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
        return 2;
    }
    g_out = QString::fromLocal8Bit(argv[1]);
    vfuzz::InitEnv();
    QApplication app(argc, argv);
    vfuzz::InitApp();
    Drawings();
    Metafiles();
    ImageFiles();
    ClipImages();
    Sima();
    Conditions();
    Dxf();
    Settings();
    Urls();
    ViewerLabels();
    EditPaste();
    Placements();
    Registry();
    Layout();
    StrPrm();
    AttrSet();
#ifdef VFUZZ_SEEDS_MESHPRM
    MeshPrm();
#endif
    if (g_bad) {
        std::fprintf(stderr, "%d seeds are not what their writers meant\n", g_bad);
        return 1;
    }
    std::printf("seeds written to %s\n", argv[1]);
    return 0;
}
