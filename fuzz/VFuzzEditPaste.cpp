// Text pasted into the editable grids, as a spreadsheet's rows reach the coordinate list: the
// clipboard's text cut into lines and fields (TAB, comma, quoted fields) and set cell by cell from
// the cursor on, number cells refusing what is no number, the name column searching the point
// table. The first byte picks the cursor's column and how the text arrives (UTF-8 from another
// program, or the program's own code page); the list is then painted. A paste never leaves more
// rows than the grid can hold and never puts text into a cell the grid refused.

#include "VCZWorkData.h"
#include "VFuzzTarget.h"
#include "VFuzzWidgets.h"
#include "VMessageBox.h"
#include "VSurvCompCalcEntry.h"
#include "VSurvCompDocFixture.h"
#include "VTextCodec.h"
#include "ZCoordCmd.h"
#include "ZListCmd.h"
#include "ZListDlg.h"

#include <QApplication>
#include <QClipboard>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

struct Session {
    VSurvCompDoc doc;
    std::unique_ptr<VCadOpsZList> cmd;
};

// The coordinate list's command over a point table of three points, once per process.
Session& Run()
{
    static Session* s = [] {
        auto* n = new Session;
        VSetMessageBoxHandler([](const VMessageBoxRequest&) { return IDOK; });
        const char* names[] = {"K1", "K2", "境界1"};
        for (unsigned i = 0; i < 3; ++i) {
            const VPt p{10.0 * i, 20.0 + i};
            const double h = 5.0 + i;
            n->doc.zahyo->AddData(VCadCreateZahyo(i + 1, names[i], n->doc.matNo, &p, &h, nullptr, nullptr));
        }
        n->cmd.reset(
            static_cast<VCadOpsZList*>(VCoordCalcCmdEntry(&n->doc.man, ZCOORD_CMD_ZLIST, VSURVCOMP_ENTRY_NEW, 0)));
        if (!n->cmd) std::abort();
        n->cmd->Begin();
        n->cmd->GetDlg().resize(900, 640);
        n->cmd->GetDlg().show();
        return n;
    }();
    return *s;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vfuzz::InitWidgetApp();
    Run();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vfuzz::InitWidgetApp();
    if (size < 1) return 0;
    Session& s = Run();
    CmdZListList* list = s.cmd->GetDlg().GetList();
    if (list->GetCnt() > 0) list->DelRec(0, list->GetCnt());
    const int column = data[0] % ZLIST_COLS;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    const QString text = data[0] & 0x80 ? VToQString(CString(bytes.toStdString())) : QString::fromUtf8(bytes);
    QGuiApplication::clipboard()->setText(text);
    list->setFocus();
    if (list->GetCnt() == 0) list->AddRec(1);
    list->SetCurPos(0, column);
    list->GetClipboardData();
    if (list->GetCnt() > list->GetMax()) std::abort();
    VCZWorkData& elm = s.cmd->GetDlg().Elm();
    for (int i = 0; i < elm.GetNum(); ++i) {
        // Every row read back as the grid shows it.
        for (int c = 0; c < ZLIST_COLS; ++c) {
            CString cell;
            list->GetItemText(i, c, cell);
        }
    }
    list->grab();
    QApplication::processEvents();
    return 0;
}
