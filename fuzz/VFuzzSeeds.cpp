// Writes the seeds of every target with the program's own writers, one folder per target under
// the folder given: the forms as the program stores them, so that mutations start from inputs
// the readers accept. Where the program only reads a form other programs write, the seeds are
// small files of every variant the reader takes. Run by the smoke script and the longer run
// before the targets.

#include "VFuzzSeeds.h"

#include "CMemFile.h"
#include "VFuzzTarget.h"
#include "VTextCodec.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>

#include <cstdio>
#include <vector>

namespace {

QString g_out;

int g_bad = 0;

} // namespace

namespace vseed {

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
    if (bytes.isEmpty() || got != bytes)
        Missing(target, name, bytes.isEmpty() ? "empty" : "the file does not hold the seed's bytes");
}

void Put(const char* target, const char* name, const CMemFile& mem)
{
    const std::vector<BYTE>& b = mem.Bytes();
    Put(target, name, QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size())));
}

void PutFile(const char* target, const char* name, const CString& path)
{
    QFile f(VToQString(path));
    if (f.open(QIODevice::ReadOnly))
        Put(target, name, f.readAll());
    else
        Missing(target, name, "its writer made no file");
}

void Missing(const char* target, const char* name, const char* why)
{
    std::fprintf(stderr, "seed %s/%s: %s\n", target, name, why);
    ++g_bad;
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

} // namespace vseed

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
    using namespace vseed;
    Drawings();
    Metafiles();
    ImageFiles();
    ClipImages();
#ifdef VFUZZ_SEEDS_RASTER
    GeoTiffs();
    GpsPhotos();
    Calibrations();
#endif
    Sima();
    Conditions();
#ifdef VFUZZ_SEEDS_DXF
    Dxf();
#endif
    Geoid();
    CommandLists();
    Settings();
    Urls();
    ViewerFiles();
    EditPaste();
    Placements();
    Registry();
    Layout();
    StrPrm();
    AttrSet();
    MeshPrm();
    if (g_bad) {
        std::fprintf(stderr, "%d seeds are not what their writers meant\n", g_bad);
        return 1;
    }
    std::printf("seeds written to %s\n", argv[1]);
    return 0;
}
