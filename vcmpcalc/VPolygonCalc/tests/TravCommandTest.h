#pragma once
// A traverse command taken through what every one of them offers once computed, in the real
// program: CSV and HTML through the dialog's buttons (the HTML checked by xmllint where it is
// installed), the report printed to a PDF read back by pdftotext, 確定, then the stored record
// reopened (operation 1), its figure built again (operation 30) and handed to the 3D viewer's
// operation (40). And a table of commands typed, computed and edited once, whose CSV and 確定
// must follow the edit; and traverses typed to close exactly.

#include "TravEnteredPoints.h"
#include "TravExactClosure.h"
#include "TravProgramTest.h"
#include "V3DFileSave.h"
#include "VCBuff.h"
#include "VCadZahyo.h"
#include "VChooser.h"
#include "VCmdCalcPrintJkn.h"
#include "VGdbTbl.h"
#include "VPoint.h"
#include "VRect.h"
#include "VSurvCompHtmlReaders.h"
#include "VSurvCompOutputs.h"
#include "VSurvCompSheetPdf.h"
#include "VSurvCompWork.h"
#include "VTestTool.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <vector>

namespace vcadtest {

// A traverse command's rows as typed, one input changed after 計算, and a point where the edited
// input puts it, found by the test (name null: none).
struct TravStaleCase {
    const char* what;
    UINT id;
    std::function<void(VTravDlg&)> type;
    std::function<void(VTravDlg&)> edit;
    TravEnteredPoint expect;
    double height = std::nan(""); // of the expected point, on a 3D traverse
};

class TravCommandTest : public TravProgramTest {
protected:
    using TravProgramTest::TravProgramTest;

    // Operation 30: the printable figure of a stored record built again, one parts record.
    void ExpectFigure(UINT id, VGdbRec* rec)
    {
        VCBuff figures;
        VSurvCompEntryPrintElmPrm fig;
        fig.rec = rec;
        fig.out = &figures;
        ASSERT_TRUE(Call(id, VSURVCOMP_ENTRY_PRINTELM, &fig));
        ASSERT_EQ(figures.GetNum(), 1);
        EXPECT_GT(dynamic_cast<VGdbTbl*>(figures.Get(0))->GetDataNum(), 0);
        delete figures.Get(0);
    }

    VPt Table(const char* name)
    {
        VCadZahyo table;
        table.Init(Cdb());
        const int i = table.NameToIdx(name);
        EXPECT_GE(i, 0) << name;
        return i >= 0 ? table.GetPt(i)->pt : VPt{};
    }
    double Height(const char* name)
    {
        VCadZahyo table;
        table.Init(Cdb());
        const int i = table.NameToIdx(name);
        const double* h = i >= 0 ? table.GetH(i) : nullptr;
        EXPECT_NE(h, nullptr) << name;
        return h ? *h : 0.0;
    }
    static void Go(VEditList* g, int row, int column)
    {
        g->setFocus();
        g->SetCurPos(row, column);
    }

    // What every command is taken through once computed: CSV and HTML through its buttons, the
    // report printed to a PDF, 確定, then operations 1, 30 and 40 on the stored record.
    void FinishAndReopen(VCadOpsTrav* cmd, UINT id, unsigned int type, const char* sheetTitle,
                         std::initializer_list<const char*> sheetTexts, int viewerWritten = 0)
    {
        VTravDlg& dlg = cmd->GetDlg();
        ASSERT_TRUE(dlg.Elm().IsCalc());
        const QString csv = root.filePath(QString("trav%1.csv").arg(type));
        const QString html = root.filePath(QString("trav%1.html").arg(type));
        CString chosen;
        VFileChooserHandler old = VSetFileChooserHandler([&](const VFileChooserRequest&, CString* out) {
            *out = chosen;
            return 1;
        });
        chosen = Cp(csv);
        Press(&dlg, TRAVDLG_BTN_CSV);
        chosen = Cp(html);
        Press(&dlg, TRAVDLG_BTN_HTML);
        VSetFileChooserHandler(old);
        QFile c(csv);
        ASSERT_TRUE(c.open(QIODevice::ReadOnly)) << type;
        EXPECT_TRUE(c.readAll().contains(QByteArray(CString(dlg.Elm().GetCalcName()).GetString())));
        QFile h(html);
        ASSERT_TRUE(h.open(QIODevice::ReadOnly)) << type;
        const QByteArray page = h.readAll();
        VSurvCompHtmlReaders readers;
        if (readers.Found()) {
            const auto r = readers.Read(root.filePath("check.html"), page.toStdString());
            EXPECT_EQ(r.lintExit, 0) << r.lintErrors;
        }

        // The two-form report as the print dialog lays it out, into a PDF read back.
        VTravData& e = dlg.Elm();
        VCmdCalcPrintListJkn jkn = *Man().GetCalcPrintListJkn();
        e.InitListForm(nullptr);
        e.HeightToListFormColSize(&jkn, jkn.rowHeight);
        VCBuff pages;
        ASSERT_EQ(e.CreateVGdbRecPrintList(VRect(0, 0, 420, 297), &pages, &jkn), 1);
        const QString pdf = root.filePath(QString("sheet%1.pdf").arg(type));
        ASSERT_EQ(VSurvCompPagesToPdf(Man().GetDraw(-1), pages, pdf, QPageSize::A3, QPageLayout::Landscape, 297.0), 1);
        pages.Clear(1);
        QByteArray text;
        if (VTestTool("pdftotext", {"-layout", pdf, "-"}, &text)) {
            const QString t = QString::fromUtf8(text);
            EXPECT_TRUE(t.contains(QString::fromStdString(VCp932ToUtf8(CString(sheetTitle))))) << sheetTitle;
            for (const char* s : sheetTexts)
                EXPECT_TRUE(t.contains(QString::fromStdString(VCp932ToUtf8(CString(s))))) << s << "\n"
                                                                                          << text.constData();
        }

        const int rows = e.GetNum();
        const int works = frame->GetCalcWork()->GetNum();
        const size_t before = Stored(static_cast<int>(type)).size();
        Press(&dlg, TRAVDLG_BTN_OK);
        Flush(view);
        EXPECT_EQ(view->GetCmdEventNum(), 0);
        std::vector<VGdbRec*> stored = Stored(static_cast<int>(type));
        ASSERT_EQ(stored.size(), before + 1) << type;
        EXPECT_EQ(frame->GetCalcWork()->GetNum(), works + 1);
        // The one just stored.
        stored.erase(stored.begin(), stored.end() - 1);

        view->CmdRun(id, VSURVCOMP_ENTRY_EDIT, reinterpret_cast<LPARAM>(stored[0]), 0);
        Flush(view);
        auto* again = dynamic_cast<VCadOpsTrav*>(Running());
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->GetDlg().Elm().GetNum(), rows);
        EXPECT_TRUE(again->GetDlg().Elm().IsCalc());
        Press(&again->GetDlg(), TRAVDLG_BTN_CANCEL);
        Flush(view);

        ExpectFigure(id, stored[0]);
        V3DFileSave out;
        ASSERT_EQ(out.FileOpen(Cp(root.filePath("op40.3d"))), 1);
        VSurvCompEntry3DPrm viewer{stored[0], &out, 0};
        Call(id, VSURVCOMP_ENTRY_3D, &viewer);
        EXPECT_EQ(viewer.written, viewerWritten);
    }

    // The command's rows typed to close exactly print "1/∞"; the calculation is then given up.
    void ExpectExactClosure(UINT id, const std::function<void(VTravDlg&)>& type)
    {
        SCOPED_TRACE(id);
        VCadOpsTrav* cmd = Start(static_cast<int>(id));
        ASSERT_NE(cmd, nullptr);
        type(cmd->GetDlg());
        QTemporaryDir dir;
        TravExpectExactClosure(cmd->GetDlg(), dir.path());
        const int was = answer;
        answer = IDYES;
        Press(&cmd->GetDlg(), TRAVDLG_BTN_CANCEL);
        answer = was;
        Flush(view);
        EXPECT_EQ(view->GetCmdEventNum(), 0);
        for (const auto& b : boxes) {
            if (b.text != CString("入力したデータは保存されません。取消してよろしいですか。"))
                ADD_FAILURE() << VCp932ToUtf8(b.text);
        }
        boxes.clear();
    }

    // Each case typed and computed, then edited without 計算: the CSV button writes what the edited
    // rows give, 確定 stores that and enters every computed point where the edited rows put it.
    void ExpectOutputsFollowEdits(const std::vector<TravStaleCase>& cases)
    {
        QTemporaryDir dir;
        for (const TravStaleCase& c : cases) {
            SCOPED_TRACE(c.what);
            VCadOpsTrav* cmd = Start(static_cast<int>(c.id));
            ASSERT_NE(cmd, nullptr);
            VTravDlg& dlg = cmd->GetDlg();
            c.type(dlg);
            for (const auto& b : boxes) ADD_FAILURE() << VCp932ToUtf8(b.text);
            boxes.clear();
            VSurvCompExpectOutputsFollowEdit(
                dlg, [&] { c.edit(dlg); }, dir.path());
            VCadZahyo table;
            table.Init(Cdb());
            TravExpectComputedPointsEntered(dlg.Elm(), table);
            if (c.expect.name) {
                TravExpectEnteredAt(table, c.expect.name, c.expect.x, c.expect.y,
                                    std::isnan(c.height) ? nullptr : &c.height);
            }
            Flush(view);
            EXPECT_EQ(view->GetCmdEventNum(), 0);
            for (const auto& b : boxes) ADD_FAILURE() << VCp932ToUtf8(b.text);
            boxes.clear();
        }
    }
};

} // namespace vcadtest
