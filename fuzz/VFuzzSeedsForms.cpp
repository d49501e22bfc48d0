// The seeds of the forms the settings and the work files keep: condition files, the raw blocks
// of the settings, window placements and frame layouts, the settings store itself; and the texts
// other programs hand over (pasted rows, dropped URL lists).

#include "VFuzzSeeds.h"

#include "CMemFile.h"
#include "VCElmAttr.h"
#include "VCadGrid.h"
#include "VCadStrHiki.h"
#include "VCadStrMeas.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VCmdCalcPrintElmJknWork.h"
#include "VCmdCalcPrintListJkn.h"
#include "VFileIO.h"
#include "VFuzzFrame.h"
#include "VRegistry.h"
#include "VStringPrm.h"
#ifdef VFUZZ_SEEDS_MESHPRM
#include "VCadMeshPrm.h"
#endif

#include <QApplication>
#include <QDockWidget>
#include <QFile>
#include <QToolBar>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

namespace vseed {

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

// URL lists as file managers drop them: files of every kind the frame opens, names in Japanese
// (one the code page lacks), a web address before the file, a comment line.
void Urls()
{
    Put("urls", "files.txt", QByteArray("file:///home/u/%E5%9B%B3%E9%9D%A2.vcd\r\nfile:///home/u/b.sim\r\n"));
    Put("urls", "mixed.txt",
        QByteArray("# dropped\r\nhttps://example.com/x.dxf\r\nfile://localhost/tmp/a%20b.dxf\r\n"));
    Put("urls", "unnamed.txt", QByteArray("file:///tmp/%E6%B5%8B.tif\n"));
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

// Mesh parameter files: the defaults, and a block with texts and every switch set.
void MeshPrm()
{
#ifdef VFUZZ_SEEDS_MESHPRM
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
#endif
}

} // namespace vseed
