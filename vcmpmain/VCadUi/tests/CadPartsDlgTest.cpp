// The parts chooser, driven headless on a test folder: the grid lists the folder's parts files
// with their thumbnails and names, a double click or OK gives the chosen file, the folder history
// keeps at most 20 folders without doubles, and the naming mode gives a ".vcp" name.

#include "CadPartsDlg.h"
#include "VCElm.h"
#include "VCElmAttr.h"
#include "VCadParts.h"
#include "VChooser.h"
#include "VGdbAttr.h"
#include "VLine.h"
#include "VMessageBox.h"
#include "VPt.h"
#include "VSysReg.h"
#include "VTestWindows.h"
#include "VTextCodec.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

void WritePart(const QString& path, bool thumbnail)
{
    VCadParts part;
    part.AddPt(VPt{0, 0});
    part.AddPt(VPt{10, 0});
    VCElmAttr a;
    part.AddData(VCElmClone(std::make_unique<VLine>(0, 0, 30, 20).release(), &a));
    part.AddData(VCElmClone(std::make_unique<VLine>(0, 20, 30, 0).release(), &a));
    VGdbAttr attr;
    ASSERT_EQ(part.Write(VFromQString(path), thumbnail ? &attr : nullptr), 1);
}

struct Fixture {
    QTemporaryDir dir;
    QString parts;
    Fixture()
    {
        parts = dir.path() + VToQString("/部品");
        QDir().mkpath(parts);
        WritePart(parts + VToQString("/杭.vcp"), true);
        WritePart(parts + "/BOX.VCP", true);
        WritePart(parts + "/nothumb.vcp", false);
        QFile other(parts + "/readme.txt");
        other.open(QIODevice::WriteOnly);
        // A clean history for every test.
        VCadTextRec rec(20);
        rec.Write("VCadParts", "FolderRec");
    }
};

int RunParts(CString* path, const std::function<void(CadPartsDlg*)>& user)
{
    QTimer::singleShot(0, [&] {
        auto* d = dynamic_cast<CadPartsDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        user(d);
        // A dialog the test left open is cancelled, so that no test hangs.
        QPointer<CadPartsDlg> left(d);
        QTimer::singleShot(0, [left] {
            if (left && left->isVisible()) left->EndDialog(-1);
        });
    });
    return VCadPartsSelWindow(path, 1, nullptr);
}

} // namespace

TEST(CadPartsDlg, ListsThePartsWithThumbnailsAndChoosesByDoubleClick)
{
    Fixture f;
    CString path = VFromQString(f.parts + "/none.vcp");
    const CString target = VFromQString(f.parts) + "/杭.vcp";
    int count = -1, thumbs = 0;
    EXPECT_EQ(RunParts(&path,
                       [&](CadPartsDlg* d) {
                           count = static_cast<int>(d->m_List.size());
                           for (const auto& e : d->m_List) thumbs += e.bitmap ? 1 : 0;
                           d->resize(700, 500);
                           QApplication::processEvents();
                           EXPECT_TRUE(d->grab().save(VTestShotPath("CadPartsDlg")));
                           int i = 0;
                           while (i < count && d->m_List[static_cast<size_t>(i)].path != target) ++i;
                           ASSERT_LT(i, count);
                           d->m_pGrid->LDblClick(i);
                       }),
              1);
    EXPECT_EQ(count, 3); // the text file is not listed; upper-case extensions are
    EXPECT_EQ(thumbs, 2);
    EXPECT_EQ(path, target);
}

TEST(CadPartsDlg, OkInAnEmptyFolderLeavesThePath)
{
    Fixture f;
    CString path; // no folder: an empty grid, the combo shows nothing yet
    EXPECT_EQ(RunParts(&path,
                       [&](CadPartsDlg* d) {
                           EXPECT_TRUE(d->m_List.empty());
                           auto* ok = static_cast<QPushButton*>(d->GetDlgItem(IDOK));
                           QApplication::setActiveWindow(d);
                           ok->setFocus();
                           EXPECT_TRUE(ok->hasFocus());
                           QTest::keyClick(ok, Qt::Key_Return);
                       }),
              1);
    EXPECT_TRUE(path.IsEmpty());
    // Cancel gives 0.
    EXPECT_EQ(RunParts(&path, [](CadPartsDlg* d) { d->EndDialog(IDCANCEL); }), 0);
}

TEST(CadPartsDlg, FolderHistoryMovesAndDropsTheOldest)
{
    Fixture f;
    // Browsing to 21 folders keeps the 20 newest; browsing to one again moves it to the top.
    CString path = VFromQString(f.parts + "/x.vcp");
    std::vector<CString> folders;
    for (int i = 0; i < 21; ++i) folders.push_back(VFromQString(f.dir.path() + QString("/f%1").arg(i)));
    size_t next = 0;
    auto old = VSetFolderChooserHandler([&](const CString& title, const CString&, CString* folder) {
        EXPECT_EQ(title, CString("パーツフォルダー"));
        *folder = folders[next++ % folders.size()];
        return 1;
    });
    RunParts(&path, [&](CadPartsDlg* d) {
        for (int i = 0; i < 21; ++i) d->OnBrowse();
        EXPECT_EQ(d->m_FolderRec.GetNum(), 20);
        EXPECT_EQ(d->m_FolderRec.GetText(0), folders[20]);
        next = 5;
        d->OnBrowse();
        EXPECT_EQ(d->m_FolderRec.GetNum(), 20);
        EXPECT_EQ(d->m_FolderRec.GetText(0), folders[5]);
        EXPECT_EQ(d->m_FolderRec.GetText(1), folders[20]);
        d->EndDialog(IDCANCEL);
    });
    VSetFolderChooserHandler(old);
    // The history was written back; called with an empty path the grid starts empty and the combo
    // shows the newest folder; choosing the parts folder in the combo fills the grid.
    VCadTextRec rec(20);
    rec.Read("VCadParts", "FolderRec");
    EXPECT_EQ(rec.GetText(0), folders[5]);
    rec.AddText(VFromQString(f.parts));
    rec.Write("VCadParts", "FolderRec");
    CString empty;
    RunParts(&empty, [&](CadPartsDlg* d) {
        EXPECT_TRUE(d->m_List.empty());
        auto* combo = static_cast<QComboBox*>(d->GetDlgItem(25001));
        EXPECT_EQ(VFromQString(combo->currentText()), VFromQString(f.parts));
        combo->setCurrentIndex(0);
        d->OnSelChangeFolder();
        EXPECT_EQ(d->m_List.size(), 3u);
        d->EndDialog(IDCANCEL);
    });
}

TEST(CadPartsDlg, GridSizeFromTheFrame)
{
    const struct {
        int w, h, columns, rows;
    } rows[] = {{600, 360, 5, 3}, {100, 360, 1, 3}, {0, 0, 1, 1}, {239, 119, 1, 1}};
    for (const auto& r : rows) {
        int c = 0, n = 0;
        CadPartsDlg::GridSize(r.w, r.h, &c, &n);
        EXPECT_EQ(c, r.columns) << r.w;
        EXPECT_EQ(n, r.rows) << r.h;
    }
}

TEST(CadPartsDlg, NamingGivesAVcpNameAndRemembersTheFolder)
{
    QTemporaryDir dir;
    std::vector<VFileChooserRequest> seen;
    const CString chosen = VFromQString(dir.path() + "/parts.dat");
    auto old = VSetFileChooserHandler([&](const VFileChooserRequest& r, CString* path) {
        seen.push_back(r);
        *path = chosen;
        return 1;
    });
    CString path;
    EXPECT_EQ(VCadPartsSelWindow(&path, 0, nullptr), 1);
    EXPECT_EQ(path, VFromQString(dir.path() + "/parts.vcp"));
    EXPECT_EQ(VCadPartsSelWindow(&path, 0, nullptr), 1);
    VSetFileChooserHandler(old);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].defExt, CString("vcp"));
    EXPECT_EQ(seen[0].open, 0);
    EXPECT_EQ(seen[1].initialFolder, VFromQString(dir.path()));
}

// The chooser keeps the size the user gave it: closing stores the placement, and the next opening
// takes it back, whether the chooser was confirmed or cancelled.
TEST(CadPartsDlg, ClosingStoresThePlacementForTheNextOpening)
{
    Fixture f;
    VSysDelUserReg(VCADRESIZE_PLACEMENT_SECTION, "CadPartsSelDlg", "Rect");
    CString path;
    QSize given;
    RunParts(&path, [&](CadPartsDlg* d) {
        given = d->size() + QSize(120, 90);
        d->resize(given);
        d->EndDialog(IDCANCEL);
    });
    std::int32_t v[4] = {0, 0, 0, 0};
    ASSERT_TRUE(VSysGetUserReg(VCADRESIZE_PLACEMENT_SECTION, "CadPartsSelDlg", "Rect", v, sizeof v));
    EXPECT_EQ(QSize(v[2], v[3]), given);
    QSize reopened;
    RunParts(&path, [&](CadPartsDlg* d) {
        reopened = d->size();
        d->EndDialog(IDCANCEL);
    });
    EXPECT_EQ(reopened, given);
}
