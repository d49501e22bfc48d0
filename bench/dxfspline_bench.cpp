// One SPLINE of 10,000, 100,000 and 1,000,000 control points (a cubic B-spline with clamped
// uniform knots, as peers write a long traced curve) through the DXF import command of the real
// program, started in-process from its menu item with the file chooser answered and its progress
// window up, beside the bare parse of the same file (VDxfObject::Read); then the imported curve's
// box and a pick on it beside a plain walk of its control points, and its export beside the bare
// write of the parsed file. Prints processor seconds, each ratio to its floor, and each figure's
// growth per decade of control points (linear: 10). "--points=N" sets the largest count.

#include "VBenchDxfImport.h"

#include "CString.h"
#include "MainFrm.h"
#include "VBezier.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCadApp.h"
#include "VCadDoc.h"
#include "VCadView.h"
#include "VChooser.h"
#include "VCmdIds.h"
#include "VDxfObject.h"
#include "VDxfWriteConv.h"
#include "VGBounds.h"
#include "VGDist.h"
#include "VGdbTbl.h"
#include "VRect.h"
#include "VTextCodec.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace {

int g_points = 1000000;
constexpr int kRuns = 3;

double CpuSeconds(std::clock_t t0) { return static_cast<double>(std::clock() - t0) / CLOCKS_PER_SEC; }

QTemporaryDir& Dir()
{
    static QTemporaryDir dir;
    return dir;
}

// The file as a peer writes it: a header naming R2000 and one SPLINE, a wave along x.
QString SplineFile(int n)
{
    const QString path = Dir().path() + QString("/spline_%1.dxf").arg(n);
    std::string s = "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  0\nENDSEC\n"
                    "  0\nSECTION\n  2\nENTITIES\n  0\nSPLINE\n  5\n2A\n100\nAcDbEntity\n  8\n0\n"
                    "100\nAcDbSpline\n 70\n8\n 71\n3\n";
    const int p = 3, knots = n + p + 1;
    char buf[96];
    std::snprintf(buf, sizeof buf, " 72\n%d\n 73\n%d\n 74\n0\n", knots, n);
    s += buf;
    for (int i = 0; i < knots; ++i) {
        const int k = std::min(std::max(i - p, 0), n - p);
        std::snprintf(buf, sizeof buf, " 40\n%d.0\n", k);
        s += buf;
    }
    for (int i = 0; i < n; ++i) {
        std::snprintf(buf, sizeof buf, " 10\n%.4f\n 20\n%.4f\n 30\n0.0\n", i * 0.25, 40.0 * std::sin(i * 0.01));
        s += buf;
    }
    s += "  0\nENDSEC\n  0\nEOF\n";
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) ||
        f.write(s.data(), static_cast<qint64>(s.size())) != static_cast<qint64>(s.size()))
        return QString();
    return path;
}

struct Figures {
    double parse = 0, import = 0, write = 0, exportAll = 0, plainWalk = 0, box = 0, pick = 0;
};

void Best(double* slot, double v)
{
    if (*slot == 0 || v < *slot) *slot = v;
}

// The imported curve: the one element of the group the import added last.
const VBezier* ImportedCurve(VBenchDxfProgram& program)
{
    VCCdb* root = program.Man()->GetCdb(-1);
    VGdbRec* last = nullptr;
    for (VGdbRec* r = root ? root->TopData() : nullptr; r; r = root->NextData(r)) last = r;
    if (!last || !VGdbIsTblID(last->GetID())) return nullptr;
    const VGdbRec* e = static_cast<VGdbTbl*>(last)->TopData();
    if (!e || e->GetID() != VGDBID_ELM) return nullptr;
    const VShape* s = static_cast<const VCElm*>(e)->GetVShape();
    return s && s->GetID() == VShapeIDBezier ? static_cast<const VBezier*>(s) : nullptr;
}

bool RunOnce(VBenchDxfProgram& program, const QString& path, int n, Figures* f)
{
    const CString p = VFromQString(path);
    std::clock_t t0 = std::clock();
    VDxfObject doc;
    if (doc.Read(p, nullptr) != 1 || doc.Count != 1) {
        std::fprintf(stderr, "%s did not read\n", path.toLocal8Bit().constData());
        return false;
    }
    Best(&f->parse, CpuSeconds(t0));
    const CString back = VFromQString(path + ".plain.dxf");
    t0 = std::clock();
    if (doc.Write(back, nullptr) != 1) return false;
    Best(&f->write, CpuSeconds(t0));

    bool ran = false;
    double import = 0;
    {
        const VBenchChosenFile chosen(path);
        t0 = std::clock();
        ran = program.Run(VCMD_DXF_READ);
        for (int round = 0; round < 4; ++round) QApplication::processEvents();
        import = CpuSeconds(t0);
    }
    const VBezier* curve = ImportedCurve(program);
    if (!ran || !program.boxes.empty() || !curve || curve->GetPtNum() < n) {
        std::fprintf(stderr, "the import of %d points did not make the curve%s%s\n", n,
                     program.boxes.empty() ? "" : ": ",
                     program.boxes.empty() ? "" : VToQString(program.boxes.front().text).toLocal8Bit().constData());
        return false;
    }
    Best(&f->import, import);

    // The floor of the box and the pick: one plain pass over the curve's control points.
    t0 = std::clock();
    double lo = 1e300, hi = -1e300, near = 1e300;
    for (int i = 0; i < curve->GetPtNum(); ++i) {
        const VPt& q = *curve->Pt(i);
        lo = std::min(lo, q.y), hi = std::max(hi, q.y);
        near = std::min(near, std::hypot(q.x - n * 0.125, q.y));
    }
    Best(&f->plainWalk, CpuSeconds(t0));
    t0 = std::clock();
    VRect box;
    if (!VShapeToVRect(curve, &box) || box.GetDy() < 79.0) return false;
    Best(&f->box, CpuSeconds(t0));
    t0 = std::clock();
    const double d = VGGetDist(curve, VPt{n * 0.125, 0.0});
    Best(&f->pick, CpuSeconds(t0));
    if (!(d <= near + 1.0) || !(hi > lo)) return false;

    VDxfObject out;
    t0 = std::clock();
    VDxfWriteConv conv(program.Man()->GetAttr(-1), nullptr, &out, nullptr);
    const bool exported = conv.CreateDxfTables(VRect(0, 0, 420, 297), program.Man()->GetCdb(-1)) == 1 &&
                          conv.ConvertRecords() == 1 && out.Write(VFromQString(path + ".export.dxf"), nullptr) == 1;
    Best(&f->exportAll, CpuSeconds(t0));
    // Undone and forgotten, so that the next run meets the same empty drawing.
    program.frame->OnMenuCommand(VCMD_EDIT_UNDO);
    QApplication::processEvents();
    if (VCadDoc* cad = program.Man()->GetCadData()) cad->undo.Clear();
    QFile::remove(path + ".plain.dxf");
    QFile::remove(path + ".export.dxf");
    return exported;
}

} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(VBenchQuietPlatform);
    std::vector<char*> args = VBenchTakeCount(argc, argv, "--points=", &g_points, 100);
    int argn = static_cast<int>(args.size());
    const VBenchSettings settings;
    QApplication qt(argn, args.data());
    std::setlocale(LC_NUMERIC, "C");
    VBenchDxfProgram program;
    if (!program.frame) {
        std::fprintf(stderr, "the program did not start\n");
        return 1;
    }
    std::vector<int> counts;
    for (int n = std::max(100, g_points / 100); n <= g_points; n *= 10) counts.push_back(n);
    std::vector<Figures> all;
    for (const int n : counts) {
        const QString path = SplineFile(n);
        Figures f;
        for (int i = 0; i < kRuns; ++i)
            if (path.isEmpty() || !RunOnce(program, path, n, &f)) return 1;
        QFile::remove(path);
        all.push_back(f);
        std::printf("SPLINE of %d control points: import %.3f s beside the bare parse %.3f s (ratio %.2f); export "
                    "%.3f s beside the bare write %.3f s (ratio %.2f); box %.4f s and pick %.4f s beside a plain "
                    "walk of the control points %.4f s (ratios %.1f, %.1f)\n",
                    n, f.import, f.parse, f.import / f.parse, f.exportAll, f.write, f.exportAll / f.write, f.box,
                    f.pick, f.plainWalk, f.box / f.plainWalk, f.pick / f.plainWalk);
    }
    for (size_t i = 1; i < all.size(); ++i) {
        const Figures &a = all[i - 1], &b = all[i];
        std::printf("growth from %d to %d control points: import %.1fx (the parse %.1fx), export %.1fx (the write "
                    "%.1fx), box %.1fx, pick %.1fx (the plain walk %.1fx) (aim 10x, linear)\n",
                    counts[i - 1], counts[i], b.import / a.import, b.parse / a.parse, b.exportAll / a.exportAll,
                    b.write / a.write, b.box / a.box, b.pick / a.pick, b.plainWalk / a.plainWalk);
    }
    return 0;
}
