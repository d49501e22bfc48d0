// The inverse calculation's dialog with 2,000 target rows, as a route's stake-out list arrives:
// pasting them into the grid (every cell an edit, the work figure rebuilt once at the end),
// computing, and committing them into a point table that already holds 2,000 other points (the
// name lookups of one commit go through one index, not a search per row). Milliseconds per run.

#include "../VSurvComp/tests/VSurvCompDocFixture.h"
#include "VBenchGui.h"

#include "TravDlg.h"
#include "VCadZahyo.h"
#include "VMessageBox.h"
#include "VPolygonCalcCmds.h"
#include "VSurvCompCalcEntry.h"

#include <QApplication>
#include <QClipboard>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kRows = 2000;

QString Clip(int rows)
{
    std::string clip;
    for (int i = 0; i < rows; ++i)
        clip += "P" + std::to_string(i) + "\t" + std::to_string(i) + "\t" + std::to_string(2 * i) + "\r\n";
    return QString::fromStdString(clip);
}

// A box the command shows stops the benchmark with its text: with nobody to answer it, a modal
// box would hold the run for ever.
struct Running {
    VSurvCompDoc doc;
    std::unique_ptr<VCadOpsTrav> cmd;
    CString box;
    explicit Running(int storedPoints)
    {
        VSetMessageBoxHandler([this](const VMessageBoxRequest& r) {
            if (box.IsEmpty()) box = r.text;
            return VMessageBoxDefaultAnswer(r.type);
        });
        for (int i = 0; i < storedPoints; ++i) {
            const VPt p{-1.0 * i, -1.0};
            const CString name("Q" + std::to_string(i));
            doc.zahyo->AddData(
                VCadCreateZahyo(static_cast<unsigned>(i + 1), name, doc.matNo, &p, nullptr, nullptr, nullptr));
        }
        cmd.reset(static_cast<VCadOpsTrav*>(VTravCmdEntry(&doc.man, 6, VSURVCOMP_ENTRY_NEW, 0)));
        cmd->Begin();
        cmd->GetDlg().resize(560, 640);
        cmd->GetDlg().show();
        // The station stands at the origin, pasted as its X and Y are.
        QApplication::clipboard()->setText("0\t0");
        PasteInto(cmd->GetDlg().GetKnownList(), 1, 2);
        QApplication::clipboard()->setText(Clip(kRows));
    }
    ~Running()
    {
        cmd->End();
        VSetMessageBoxHandler(nullptr);
    }
    void PasteInto(VEditList* list, int row, int column)
    {
        list->setFocus();
        list->SetCurPos(row, column);
        cmd->GetDlg().OnListCommand(57637);
    }
    void Paste() { PasteInto(cmd->GetDlg().GetObsList(), 0, 1); }
    // The text of the first box shown, as a benchmark's error; false while none was.
    bool Failed(benchmark::State& state) const
    {
        if (box.IsEmpty()) return false;
        state.SkipWithError(box.GetString());
        return true;
    }
};

void BM_Paste2000Targets(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<Running>(0);
        state.ResumeTiming();
        run->Paste();
        state.PauseTiming();
        if (!run->Failed(state) && run->cmd->GetDlg().Elm().GetNum() != kRows) state.SkipWithError("rows missing");
        run.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Paste2000Targets)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Commit2000Targets(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<Running>(kRows);
        run->Paste();
        run->cmd->GetDlg().RunButton(VCMDCALC_BTN_CALC);
        state.ResumeTiming();
        run->cmd->GetDlg().RunButton(VCMDCALC_BTN_OK);
        state.PauseTiming();
        if (!run->Failed(state) && run->doc.zahyo->GetDataNum() < 2 * kRows) state.SkipWithError("points missing");
        run.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Commit2000Targets)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) { return VBenchRunWithGui<QApplication>(argc, argv); }
