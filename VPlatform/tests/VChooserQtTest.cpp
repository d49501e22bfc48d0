// The real save dialog behind the file chooser: a name typed without extension gets the default
// one, whether the caller gave it bare, with a dot or as its filter's pattern.

#include "VChooser.h"
#include "VTestWindows.h"
#include "VTextCodec.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(VChooserQt, TheDefaultExtensionIsTheWordAfterTheLastDot)
{
    const struct { const char* given; const char* suffix; } rows[] = {
        {"csv", "csv"}, {".csv", "csv"}, {"*.csv", "csv"}, {" *.html ", "html"}, {"*", ""}, {"*.*", ""}, {"", ""},
    };
    for (const auto& r : rows) EXPECT_EQ(VFileChooserSuffix(r.given), CString(r.suffix)) << r.given;
}

TEST(VChooserQt, ARealSaveDialogAddsTheExtensionOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct { const char* filter; const char* defExt; const char* typed; const char* file; } rows[] = {
        {"csv (*.csv)|*.csv||", "*.csv", "trav", "trav.csv"},
        {"html (*.html)|*.html||", "*.html", "trav_report", "trav_report.html"},
        {"dxf (*.dxf)|*.dxf||", "dxf", "export_all", "export_all.dxf"},
        {"dxf (*.dxf)|*.dxf||", "dxf", "plan.dxf", "plan.dxf"},
    };
    for (const auto& r : rows) {
        VFileChooserRequest req;
        req.open = 0;
        req.title = "保存";
        req.filter = r.filter;
        req.defExt = r.defExt;
        req.initialFolder = VFromQString(dir.path());
        req.flags = OFN_OVERWRITEPROMPT;
        const QString typed = QString::fromLatin1(r.typed);
        bool shown = false;
        VTestWhenShown<QFileDialog>([&](QFileDialog* fd) {
            shown = true;
            if (std::string(r.typed) == "trav") fd->grab().save(VTestShotPath("VChooserQt_save"));
            auto* name = fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(typed);
            static_cast<QDialog*>(fd)->accept();
        });
        CString path;
        ASSERT_EQ(VFileChooser(req, &path), 1) << r.typed;
        EXPECT_TRUE(shown);
        EXPECT_EQ(VToQString(path), dir.filePath(QString::fromLatin1(r.file))) << r.typed;
    }
}
