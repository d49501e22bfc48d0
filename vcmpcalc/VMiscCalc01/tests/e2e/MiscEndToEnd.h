#pragma once
// The real program with the plug-in loaded from its folder, and what its end-to-end tests share:
// opening a command (from its menu item or on a stored record), clicks in the view, the panel's
// buttons, the stored record, the ink in the monitor window and the reports read back.

#include "MainFrm.h"
#include "MiscCmd.h"
#include "VCBuff.h"
#include "VCCdb.h"
#include "VCMat.h"
#include "VCadApp.h"
#include "VCadCalcGrp.h"
#include "VCadDoc.h"
#include "VCadOpsList.h"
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
#include "VSurvCompOutputs.h"
#include "VSurvCompSheetPdf.h"
#include "VSurvCompWork.h"
#include "VTestWindows.h"
#include "VTextCodec.h"
#include "VWinMsg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace vcadtest;

namespace {

constexpr double kPi = 3.14159265358979323846;

class MiscEndToEnd : public ProgramTest {
protected:
    MiscEndToEnd() : ProgramTest(QStringLiteral(VMISCCALC01_PLUGIN), QStringLiteral("VMiscCalc01.so")) {}
    void SetUp() override
    {
        answer = IDYES;
        ProgramTest::SetUp();
    }

    VCCdb* Cdb() const { return frame->GetCadData()->GetPage(frame->GetCadData()->curPage)->cdb.get(); }
    VMiscDlg* Open(UINT id, VGdbRec* rec, VCmdCalcCmd** cmd)
    {
        if (rec) {
            view->CmdRun(id, VSURVCOMP_ENTRY_EDIT, reinterpret_cast<LPARAM>(rec), 0);
            Flush(view);
        } else {
            EXPECT_TRUE(StartFromMenu(static_cast<int>(id))) << id;
        }
        *cmd = dynamic_cast<VCmdCalcCmd*>(Running());
        return *cmd ? dynamic_cast<VMiscDlg*>(&(*cmd)->GetPanel()) : nullptr;
    }
    // A click in the view at a survey position: CTRL or SHIFT held as the key lock holds them.
    void Pick(VCmdCalcCmd* cmd, const VPt& user, int key)
    {
        VPt paper = user;
        if (VCMat* mat = VCadGetCalcMat(Cdb())) VMatrixUP(paper, mat->GetVGMat());
        view->SetLockKey(key);
        cmd->OnMouseEvent(WM_LBUTTONDOWN, 0, paper, user);
        view->UnLockKey(key);
    }
    void Button(VCmdCalcPanelDlg& dlg, UINT id)
    {
        dynamic_cast<QAbstractButton*>(dlg.GetDlgItem(static_cast<int>(id)))->click();
        Flush(view);
    }
    VGdbRec* Stored(unsigned int type) const
    {
        VCBlk* blk = VCadGetCalcBlk(VCadGetCalcGrp(Cdb()));
        for (VGdbRec* r = blk ? blk->TopData() : nullptr; r; r = blk->NextData(r))
            if (r->IsOKRec() && r->TypeNo() == static_cast<int>(type)) return r;
        return nullptr;
    }
    // Operation 30 of command id on a stored record: the children of each printable figure it
    // hands over (none handed over: empty).
    std::vector<int> PrintFigures(UINT id, VGdbRec* rec)
    {
        VCBuff figures;
        VSurvCompEntryPrintElmPrm prm;
        prm.rec = rec;
        prm.out = &figures;
        VSurvCompCallCalcEntry(&Man(), &frame->GetOpsList(VCADFRAME_CMN), id, VSURVCOMP_ENTRY_PRINTELM,
                               reinterpret_cast<LPARAM>(&prm));
        std::vector<int> children;
        for (int i = 0; i < figures.GetNum(); ++i) {
            children.push_back(dynamic_cast<VGdbTbl*>(figures.Get(i))->GetDataNum());
            delete figures.Get(i);
        }
        return children;
    }
    // The pixels of the monitor window that are not its background.
    int MonitorInk(VCmdCalcCmd* cmd)
    {
        auto* w = dynamic_cast<QWidget*>(cmd->OnMoniWndGetDrawWnd(343));
        if (!w) return -1;
        w->resize(300, 300);
        w->repaint();
        const QImage img = w->grab().toImage();
        const QRgb bg = img.pixel(0, 0);
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) != bg;
        return n;
    }
    const VPoint* Point(const char* name)
    {
        table.Init(Cdb());
        const int idx = table.NameToIdx(name);
        return idx >= 0 ? table.GetPt(idx) : nullptr;
    }

private:
    VCadZahyo table;
};

inline void TypeAt(VMiscList* grid, int row, int column, std::initializer_list<const char*> texts)
{
    grid->setFocus();
    grid->SetCurPos(row, column);
    Cells(texts);
}

// Picks entry of a cell's drop-down list as the user does: Space opens it, Down steps to the entry
// from the row's current one, Return takes it.
inline void ChooseAt(VMiscList* grid, int row, int column, int downs)
{
    grid->setFocus();
    grid->SetCurPos(row, column);
    QTest::keyClick(Focus(), Qt::Key_Space);
    for (int i = 0; i < downs; ++i) QTest::keyClick(Focus(), Qt::Key_Down);
    for (int i = 0; i > downs; --i) QTest::keyClick(Focus(), Qt::Key_Up);
    QTest::keyClick(Focus(), Qt::Key_Return);
}

inline std::string Run(const char* prog, const QStringList& args)
{
    QProcess p;
    p.start(prog, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return std::string("<failed>") + p.readAllStandardError().toStdString();
    return p.readAllStandardOutput().toStdString();
}

inline std::string ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

// The reports of a calculation: CSV text and HTML that xmllint reads, as written (Shift-JIS), the
// printed sheet's text as pdftotext gives it (UTF-8).
struct Reports {
    std::string csv, html, pdf;
};
inline Reports Write(VSurvCompElm& e, VDocMgr* man, QTemporaryDir& dir, const char* stem)
{
    Reports out;
    const QString csv = dir.filePath(QString(stem) + ".csv"), html = dir.filePath(QString(stem) + ".html");
    const QString pdf = dir.filePath(QString(stem) + ".pdf");
    EXPECT_EQ(e.OutputCSV(Cp(csv), 0), 1);
    EXPECT_EQ(e.OutputHtml(Cp(html), CString(), 0), 1);
    out.csv = ReadAll(csv);
    out.html = Run("xmllint", {"--html", "--noout", html}) == "" ? ReadAll(html) : "<invalid html>";
    VCmdCalcPrintListJkn jkn = *man->GetCalcPrintListJkn();
    e.InitListForm(nullptr);
    e.HeightToListFormColSize(&jkn, jkn.rowHeight);
    VCBuff pages;
    if (e.CreateVGdbRecPrintList(VRect(0, 0, 297, 210), &pages, &jkn) && pages.GetNum() > 0 &&
        VSurvCompPagesToPdf(man->GetDraw(-1), pages, pdf, QPageSize::A4, QPageLayout::Landscape, 210))
        out.pdf = Run("pdftotext", {"-layout", pdf, "-"});
    pages.Clear(1);
    return out;
}

} // namespace
