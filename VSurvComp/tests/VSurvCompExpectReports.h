#pragma once
// A calculation's reports as the calculation plug-ins' end-to-end tests read them back: the CSV's
// bytes, the HTML page as libxml2 parses it and the printed sheet as pdftotext reads it, each
// holding the texts the test expects.

#include "VCadTestProgram.h"
#include "VSurvCompElm.h"
#include "VSurvCompHtmlReaders.h"
#include "VSurvCompSheetPdf.h"
#include "VTestWindows.h"
#include "VTextCodec.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Texts of the CSV's bytes, of the HTML page and of the printed sheet.
struct VSurvCompReportTexts {
    std::vector<std::string> csv;
    std::vector<std::string> html;
    std::vector<std::string> sheet;
};

// The CSV and HTML written into dir as stem.csv and stem.html, the page valid to xmllint (where it
// is installed), the sheet printed to a PDF under the test output folder named after shot.
inline void VSurvCompExpectReports(VSurvCompElm& e, VDocMgr* man, const QTemporaryDir& dir, const QString& stem,
                                   const QString& shot, const VSurvCompReportTexts& want)
{
    const QString csv = dir.filePath(stem + ".csv");
    ASSERT_EQ(e.OutputCSV(vcadtest::Cp(csv), 0), 1);
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const std::string bytes = f.readAll().toStdString();
    for (const std::string& text : want.csv)
        EXPECT_NE(bytes.find(text), std::string::npos) << text << "\n" << VCp932ToUtf8(CString(bytes.c_str()));
    const QString page = dir.filePath(stem + ".html");
    ASSERT_EQ(e.OutputHtml(vcadtest::Cp(page), CString(), 0), 1);
    const VSurvCompHtmlReaders readers;
    if (readers.Found()) {
        QFile h(page);
        ASSERT_TRUE(h.open(QIODevice::ReadOnly));
        const auto read = readers.Read(dir.filePath("copy.html"), h.readAll().toStdString());
        EXPECT_EQ(read.lintExit, 0) << read.lintErrors;
        for (const std::string& text : want.html) EXPECT_NE(read.utf8.find(text), std::string::npos) << text;
    }
    const std::string sheet =
        VSurvCompSheetPdfText(e, man, VTestShotPath(shot.toUtf8().constData()).replace(".png", ".pdf"));
    for (const std::string& text : want.sheet) EXPECT_NE(sheet.find(text), std::string::npos) << text << "\n" << sheet;
}
