#pragma once
// What the end-to-end tests of the intersections share: the real program started in-process with
// the plug-in beside it, clicks in its view, the stored calculations, the figure rebuilt through
// the plug-in and the printed report as a PDF read back by pdftotext.

#include "CDC.h"
#include "CMemFile.h"
#include "CrossCmd.h"
#include "CrossTestUtil.h"
#include "MainFrm.h"
#include "VCBuff.h"
#include "VCCdb.h"
#include "VCMat.h"
#include "VCadApp.h"
#include "VCadCalcGrp.h"
#include "VCadDoc.h"
#include "VCadDraw.h"
#include "VCadOpsList.h"
#include "VCadOpsPlugIn.h"
#include "VCadPage.h"
#include "VCadTestFolders.h"
#include "VCadTestProgram.h"
#include "VCadView.h"
#include "VCadZahyo.h"
#include "VCmdCalcPrintJkn.h"
#include "VCmdIds.h"
#include "VGdbTbl.h"
#include "VMatrix.h"
#include "VMessageBox.h"
#include "VPoint.h"
#include "VRect.h"
#include "VSurvCompCalcEntry.h"
#include "VSurvCompHtmlReaders.h"
#include "VSurvCompSheetPdf.h"
#include "VSurvCompWork.h"
#include "VTestWindows.h"
#include "VTextCodec.h"
#include "VWinMsg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vcadtest;

namespace crosse2e {

// The cursor put on a cell as a click would, so that what is typed next goes there.
inline void FocusAt(VCrossList* grid, int row, int column)
{
    grid->setFocus();
    grid->SetCurPos(row, column);
}

// Cells typed from the given one on, each closed by Return.
inline void TypeAt(VCrossList* grid, int row, int column, std::initializer_list<const char*> texts)
{
    FocusAt(grid, row, column);
    Cells(texts);
}

inline VCmdCalcCmd* Running(VCanvas* view)
{
    return view->GetCmdEventNum() > 0 ? dynamic_cast<VCmdCalcCmd*>(view->GetCmdEvent(0)) : nullptr;
}

struct Program;

// The program as a user starts it, with the intersection plug-in in its folder.
class CrossEndToEnd : public ProgramTest {
protected:
    CrossEndToEnd() : ProgramTest(QStringLiteral(VINTERSECTCALC_PLUGIN), QStringLiteral("VIntersectCalc.so")) {}
    void BeforeStart() override { answer = IDYES; }
    Program Prog();
};

// What the tests do in the running program, as the user would.
struct Program {
    CMainFrame* frame = nullptr;
    CVCadView* view = nullptr;

    VCCdb* Cdb() const { return frame->GetCadData()->GetPage(frame->GetCadData()->curPage)->cdb.get(); }
    VCmdCalcCmd* Start(int id)
    {
        QAction* a = MenuAction(frame, id);
        if (!a) return nullptr;
        a->trigger();
        Flush(view);
        return Running(view);
    }
    // The dialog of the command started from its menu item (rec null) or reopened on a stored
    // calculation, as the calc-work list does; null when none runs.
    template <class Dlg> Dlg* Open(int id, VGdbRec* rec, VCmdCalcCmd** cmd)
    {
        if (rec) {
            view->CmdRun(static_cast<UINT>(id), VSURVCOMP_ENTRY_EDIT, reinterpret_cast<LPARAM>(rec), 0);
            Flush(view);
            *cmd = Running(view);
        } else {
            *cmd = Start(id);
        }
        return *cmd ? dynamic_cast<Dlg*>(&(*cmd)->GetPanel()) : nullptr;
    }
    // A click in the view at a survey position: CTRL or SHIFT held as the key lock holds them.
    void Click(VCmdCalcCmd* cmd, const VPt& user, int key = 0)
    {
        VPt paper = user;
        if (VCMat* mat = VCadGetCalcMat(Cdb())) VMatrixUP(paper, mat->GetVGMat());
        if (key) view->SetLockKey(key);
        cmd->OnMouseEvent(WM_LBUTTONDOWN, 0, paper, user);
        if (key) view->UnLockKey(key);
    }
    // The frame as the user sees it with the view zoomed to the survey box from a to b.
    bool Shot(const char* name, VPt a, VPt b)
    {
        if (VCMat* mat = VCadGetCalcMat(Cdb())) {
            VMatrixUP(a, mat->GetVGMat());
            VMatrixUP(b, mat->GetVGMat());
        }
        view->SetZoomRect(VRect(a, b));
        QApplication::processEvents();
        return frame->grab().save(VTestShotPath(name));
    }
    void Press(VCmdCalcPanelDlg& dlg, UINT id)
    {
        dynamic_cast<QAbstractButton*>(dlg.GetDlgItem(static_cast<int>(id)))->click();
        Flush(view);
    }
    VGdbRec* Stored(int type) const
    {
        VCBlk* blk = VCadGetCalcBlk(VCadGetCalcGrp(Cdb()));
        for (VGdbRec* r = blk ? blk->TopData() : nullptr; r; r = blk->NextData(r))
            if (r->IsOKRec() && r->TypeNo() == type) return r;
        return nullptr;
    }
    const VPoint* Point(const char* name) const
    {
        static VCadZahyo table;
        table.Init(Cdb());
        const int idx = table.NameToIdx(name);
        return idx >= 0 ? table.GetPt(idx) : nullptr;
    }
};

inline Program CrossEndToEnd::Prog() { return Program{frame, view}; }

// The stored calculation's figure, rebuilt by the plug-in as the calculation framework asks it.
inline int RebuiltFigure(Program& p, int id, VGdbRec* rec)
{
    VCBuff figures;
    VSurvCompEntryPrintElmPrm prm;
    prm.rec = rec;
    prm.out = &figures;
    VSurvCompCallCalcEntry(&p.view->m_docMgr, &p.frame->GetOpsList(VCADFRAME_CMN), static_cast<UINT>(id),
                           VSURVCOMP_ENTRY_PRINTELM, reinterpret_cast<LPARAM>(&prm));
    int n = figures.GetNum() == 1 ? dynamic_cast<VGdbTbl*>(figures.Get(0))->GetDataNum() : -1;
    for (int i = 0; i < figures.GetNum(); ++i) delete figures.Get(i);
    return n;
}

// The element's report printed through Qt's printer into a PDF; its text as pdftotext reads it.
inline std::string SheetPdf(VSurvCompElm& e, VDocMgr* man, const QString& path)
{
    VCmdCalcPrintListJkn jkn = *man->GetCalcPrintListJkn();
    e.InitListForm(nullptr);
    e.HeightToListFormColSize(&jkn, jkn.rowHeight);
    const double w = 297.0, h = 210.0;
    VCBuff pages;
    if (!e.CreateVGdbRecPrintList(VRect(0, 0, w, h), &pages, &jkn) || pages.GetNum() < 1) return std::string();
    const int written = VSurvCompPagesToPdf(man->GetDraw(-1), pages, path, QPageSize::A4, QPageLayout::Landscape, h);
    pages.Clear(1);
    if (!written) return std::string();
    QProcess text;
    text.start("pdftotext", {"-layout", path, "-"});
    if (!text.waitForFinished(30000)) return std::string();
    return text.readAllStandardOutput().toStdString();
}

} // namespace crosse2e
