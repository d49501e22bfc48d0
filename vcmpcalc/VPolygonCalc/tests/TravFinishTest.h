#pragma once
// What the traverse plug-ins' end-to-end tests do with every computed command alike: its CSV and
// HTML written through the dialog's buttons (the HTML read by xmllint), its printed list laid out
// and printed to a PDF read back by pdftotext, 確定, then the stored record reopened (operation
// 1), its figure rebuilt (operation 30) and the 3D viewer's operation answered with nothing.

#include "TravProgramTest.h"
#include "VCBuff.h"
#include "VCadZahyo.h"
#include "VChooser.h"
#include "VCmdCalcPrintJkn.h"
#include "VGdbTbl.h"
#include "VPoint.h"
#include "VRect.h"
#include "VSurvCompHtmlReaders.h"
#include "VSurvCompSheetPdf.h"
#include "VSurvCompWork.h"
#include "VTestTool.h"

#include <QFile>

#include <gtest/gtest.h>

#include <vector>

namespace vcadtest {

class TravFinishTest : public TravProgramTest {
protected:
    using TravProgramTest::TravProgramTest;

    VPt Table(const char* name)
    {
        VCadZahyo table;
        table.Init(Cdb());
        const int i = table.NameToIdx(name);
        EXPECT_GE(i, 0) << name;
        return i >= 0 ? table.GetPt(i)->pt : VPt{};
    }
    static void Go(VEditList* g, int row, int column)
    {
        g->setFocus();
        g->SetCurPos(row, column);
    }

    // What every command is taken through once computed: CSV and HTML through its buttons, the
    // report printed to a PDF, 確定, then operations 1, 30 and 40 on the stored record.
    void FinishAndReopen(VCadOpsTrav* cmd, UINT id, unsigned int type, const char* sheetTitle,
                         std::initializer_list<const char*> sheetTexts)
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
                EXPECT_TRUE(t.contains(QString::fromStdString(VCp932ToUtf8(CString(s))))) << s << "\n" << text.constData();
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

        VCBuff figures;
        VSurvCompEntryPrintElmPrm fig;
        fig.rec = stored[0];
        fig.out = &figures;
        ASSERT_TRUE(Call(id, VSURVCOMP_ENTRY_PRINTELM, &fig));
        ASSERT_EQ(figures.GetNum(), 1);
        EXPECT_GT(dynamic_cast<VGdbTbl*>(figures.Get(0))->GetDataNum(), 0);
        delete figures.Get(0);
        VSurvCompEntry3DPrm viewer{stored[0], nullptr, 0};
        Call(id, VSURVCOMP_ENTRY_3D, &viewer);
        EXPECT_EQ(viewer.written, 0);
    }
};

} // namespace vcadtest
