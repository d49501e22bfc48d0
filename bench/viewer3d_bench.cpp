// The 3D viewer with a coloured cloud of 1,000,000 points: the load (one pass over the file with
// the C-locale parser) against a plain strtod loop over the same file, the memory the cloud
// takes, and, when a display is there (xvfb-run -a env QT_QPA_PLATFORM=xcb LIBGL_ALWAYS_SOFTWARE=1
// viewer3d_bench), the time of a frame while the cloud turns, against the first frame that
// compiles its display list. Then a polygon of as many vertices read as a viewer data file against
// a plain strtod loop over the same lines. A plain driver: it takes the point count as its argument.

#include "CAlvane3DView.h"
#include "V3DElm.h"
#include "V3DScene.h"
#include "VTextCodec.h"
#include "XYZColData.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>

namespace {

long RssKb()
{
    std::ifstream f("/proc/self/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

double Seconds(const std::chrono::steady_clock::time_point& t0)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The baseline: the same file read line by line with strtod and strtol, kept in a plain vector.
size_t PlainRead(const std::string& path, std::vector<XYZColRec>* out)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return 0;
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
        char* p = line;
        XYZColRec r;
        r.x = static_cast<float>(std::strtod(p, &p));
        r.y = static_cast<float>(std::strtod(p + 1, &p));
        r.z = static_cast<float>(std::strtod(p + 1, &p));
        r.a = static_cast<BYTE>(std::strtol(p + 1, &p, 10));
        r.r = static_cast<BYTE>(std::strtol(p + 1, &p, 10));
        r.g = static_cast<BYTE>(std::strtol(p + 1, &p, 10));
        r.b = static_cast<BYTE>(std::strtol(p + 1, &p, 10));
        out->push_back(r);
    }
    std::fclose(f);
    return out->size();
}

// The viewer's own data file with one polygon of `count` vertices: its read is one pass when the
// vertex list grows geometrically, and quadratic when it grows by a fixed step.
void PolygonRead(const QTemporaryDir& dir, int count)
{
    const std::string path = (dir.path() + "/poly.txt").toStdString();
    {
        std::mt19937 rng(54321);
        std::uniform_real_distribution<double> xy(-500.0, 500.0), z(0.0, 80.0);
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) return;
        std::fprintf(f, "GS,poly\r\nPS,1,0,255,0,0,1\r\n");
        for (int i = 0; i < count; ++i) std::fprintf(f, "PP,%.03f,%.03f,%.03f\r\n", xy(rng), xy(rng), z(rng));
        std::fprintf(f, "PE\r\nGE\r\n");
        std::fclose(f);
    }
    std::vector<double> plain;
    auto t0 = std::chrono::steady_clock::now();
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char line[256];
        while (std::fgets(line, sizeof line, f)) {
            if (std::strncmp(line, "PP,", 3) != 0) continue;
            char* p = line + 3;
            for (int k = 0; k < 3; ++k) {
                plain.push_back(std::strtod(p, &p));
                if (*p == ',') ++p;
            }
        }
        std::fclose(f);
    }
    const double plainSec = Seconds(t0);
    V3DScene scene;
    t0 = std::chrono::steady_clock::now();
    const int ok = scene.Read3DFile(VPathFromNative(path), nullptr);
    const double readSec = Seconds(t0);
    const V3DElm* grp = scene.m_Root.GetElm(0);
    const auto* poly = grp && grp->GetType() == 1 ? static_cast<const V3DGrp*>(grp)->GetElm(0) : nullptr;
    const int vertices = poly ? static_cast<const V3DPoly*>(poly)->Vertices().GetCount() : -1;
    std::printf("polygon   %d vertices (read %d, ok %d, baseline %zu)\n", count, vertices, ok, plain.size() / 3);
    std::printf("polygon   %8.3f s   baseline strtod loop %8.3f s   ratio %.2f\n", readSec, plainSec,
                plainSec > 0 ? readSec / plainSec : 0.0);
}

} // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const bool display = platform && std::strcmp(platform, "offscreen") != 0 && std::getenv("DISPLAY");
    if (!platform) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    CAlvane3DView::SetDefaultFormat();
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");

    QTemporaryDir dir;
    const std::string path = (dir.path() + "/cloud.txt").toStdString();
    {
        std::mt19937 rng(12345);
        std::uniform_real_distribution<double> xy(-500.0, 500.0), z(0.0, 80.0);
        std::uniform_int_distribution<int> c(0, 255);
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) return 1;
        for (int i = 0; i < count; ++i)
            std::fprintf(f, "%.03f,%.03f,%.03f,%d,%d,%d,%d\r\n", -35000 + xy(rng), 12000 + xy(rng), z(rng), c(rng),
                         c(rng), c(rng), c(rng));
        std::fclose(f);
    }

    PolygonRead(dir, count);

    std::vector<XYZColRec> plain;
    auto t0 = std::chrono::steady_clock::now();
    const size_t plainCount = PlainRead(path, &plain);
    const double plainSec = Seconds(t0);
    plain.clear();
    plain.shrink_to_fit();

    auto* grp = new V3DGrp;
    auto* element = new V3DPoints;
    grp->AddElm(element);
    const long rss0 = RssKb();
    t0 = std::chrono::steady_clock::now();
    const int ok = element->Data().Read(VPathFromNative(path), nullptr);
    const double loadSec = Seconds(t0);
    const long rss1 = RssKb();
    std::printf("points %d (read %d, baseline %zu)\n", count, ok ? element->Data().GetCount() : -1, plainCount);
    std::printf("load      %8.3f s   baseline strtod loop %8.3f s   ratio %.2f\n", loadSec, plainSec,
                plainSec > 0 ? loadSec / plainSec : 0.0);
    std::printf("memory    %8.1f MB resident for the cloud (%.1f bytes a point; records alone %.1f MB)\n",
                (rss1 - rss0) / 1024.0, count ? (rss1 - rss0) * 1024.0 / count : 0.0,
                count * sizeof(XYZColRec) / 1048576.0);

    if (!display) {
        std::printf("frame     skipped: no display (run under xvfb-run with QT_QPA_PLATFORM=xcb)\n");
        delete grp;
        return 0;
    }
    CAlvane3DView view;
    view.resize(1280, 960);
    view.Scene().m_Root.AddElm(grp);
    const XYZColData& d = element->Data();
    view.Scene().AddMinMax(d.MinX(), d.MinY(), d.MinZ());
    view.Scene().AddMinMax(d.MaxX(), d.MaxY(), d.MaxZ());
    view.FitView();
    view.ResetView();
    view.show();
    if (!QTest::qWaitForWindowExposed(&view)) return 1;
    QElapsedTimer timer;
    timer.start();
    view.grabFramebuffer(); // compiles the list
    const double first = timer.nsecsElapsed() / 1e9;
    const int frames = 20;
    timer.restart();
    for (int i = 0; i < frames; ++i) {
        view.Nav().RotateView(3, QVector3D(0.3f, 1, 0));
        view.grabFramebuffer();
    }
    const double frame = timer.nsecsElapsed() / 1e9 / frames;
    std::printf("frame     %8.3f s while turning   first frame (compiling the list) %8.3f s   ratio %.2f\n", frame,
                first, first > 0 ? frame / first : 0.0);
    return 0;
}
