// The DXF import command of the real program, started in-process from its menu item under
// 外部データ with the file chooser answered and its progress window up, for 100,000 LINE and TEXT
// entities: a file of AutoCAD 2013 in UTF-8 (written by ezdxf when it is installed, else the
// program's file recoded) and the program's own R2000 file of the same entities. Beside each, in
// the same run, the bare parse of the same file (VDxfObject::Read). Prints processor seconds of
// the command (its call and the events after it: the view painting what came in), of the parse,
// and their ratio (goal: within twice the parse). "--entities=N" sets the count.

#include "VBenchDxfImport.h"

#include "CString.h"
#include "MainFrm.h"
#include "VBenchDxfFiles.h"
#include "VCadApp.h"
#include "VCadDoc.h"
#include "VCadView.h"
#include "VChooser.h"
#include "VCmdIds.h"
#include "VDxfObject.h"
#include "VTextCodec.h"

#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

int g_entities = 100000;
constexpr int kRuns = 5;

double CpuSeconds(std::clock_t t0) { return static_cast<double>(std::clock() - t0) / CLOCKS_PER_SEC; }

QTemporaryDir& Dir()
{
    static QTemporaryDir dir;
    return dir;
}

struct Figures {
    double parse = 0, call = 0, events = 0;
};

double BestParse(const QString& path, int runs)
{
    double best = 0;
    const CString p = VFromQString(path);
    for (int i = 0; i < runs; ++i) {
        const std::clock_t t0 = std::clock();
        VDxfObject doc;
        const int ok = doc.Read(p, nullptr);
        const double s = CpuSeconds(t0);
        if (ok != 1 || doc.Count != g_entities) {
            std::fprintf(stderr, "%s did not read back\n", path.toLocal8Bit().constData());
            return 0;
        }
        if (best == 0 || s < best) best = s;
    }
    return best;
}

// Best of the runs and of what f holds already, each import undone before the next so that every
// run meets the same drawing.
bool BestImport(VBenchDxfProgram& program, const QString& path, Figures& f, int runs)
{
    const VBenchChosenFile chosen(path);
    bool ok = true;
    for (int i = 0; i < runs && ok; ++i) {
        const std::clock_t t0 = std::clock();
        ok = program.Run(VCMD_DXF_READ);
        const double call = CpuSeconds(t0);
        if (!ok) std::fprintf(stderr, "the frame did not run the DXF import\n");
        const std::clock_t t1 = std::clock();
        for (int round = 0; round < 4; ++round) QApplication::processEvents();
        const double events = CpuSeconds(t1);
        if (f.call == 0 || call + events < f.call + f.events) f.call = call, f.events = events;
        if (!program.boxes.empty()) {
            std::fprintf(stderr, "the import said: %s\n",
                         VToQString(program.boxes.front().text).toLocal8Bit().constData());
            ok = false;
        }
        // Undone and forgotten, so that the next run neither meets this one's records nor frees them.
        program.Run(VCMD_EDIT_UNDO);
        QApplication::processEvents();
        if (VCadDoc* doc = program.frame->GetActiveView()->m_docMgr.GetCadData()) doc->undo.Clear();
    }
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(VBenchQuietPlatform);
    std::vector<char*> args = VBenchTakeCount(argc, argv, "--entities=", &g_entities, 2);
    int n = static_cast<int>(args.size());
    const VBenchSettings settings;
    QApplication qt(n, args.data());
    std::setlocale(LC_NUMERIC, "C");
    const struct {
        const char* name;
        QString path;
    } files[] = {{"R2013, UTF-8", VBenchDxfUtf8File(Dir().path(), g_entities)},
                 {"R2000, the program's own", VBenchDxfOwnFile(Dir().path(), g_entities)}};
    VBenchDxfProgram program;
    if (!program.frame) {
        std::fprintf(stderr, "the program did not start\n");
        return 1;
    }
    int status = 0;
    for (const auto& file : files) {
        if (file.path.isEmpty()) continue;
        // The parse and the import in turn, a run of each at a time: each five in a row, a busy
        // spell of the shared machine fell on one alone and moved the ratio from 1.9 to 3.1.
        Figures f;
        bool ok = true;
        for (int i = 0; i < kRuns && ok; ++i) {
            const double parse = BestParse(file.path, 1);
            ok = parse > 0 && BestImport(program, file.path, f, 1);
            if (ok && (f.parse == 0 || parse < f.parse)) f.parse = parse;
        }
        if (!ok) {
            status = 1;
            continue;
        }
        std::printf("DXF import command, %d entities (%s): %.3f s of processor time (%.3f s the command, %.3f s "
                    "the events after it), the bare parse %.3f s, ratio %.2f (goal 2)\n",
                    g_entities, file.name, f.call + f.events, f.call, f.events, f.parse, (f.call + f.events) / f.parse);
    }
    return status;
}
