// Coloured point clouds as images: the tile grid's arithmetic, the colours and the height filter
// seen in the placed pixels, the first record's link and filter data, one undo job for every tile,
// and the file and settings dialog driven as the user does.

#include "CFileOpenDlg.h"
#include "VCmdIds.h"
#include "VEdit.h"
#include "VImageBitmap.h"
#include "VImagePointCloudToImage.h"
#include "VRasterCmds.h"
#include "VRasterEndToEnd.h"
#include "VRectAng.h"
#include "VSysReg.h"
#include "VTestWindows.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace vrastertest;

TEST(VPointCloudGrid, TilesFollowTheImageSize)
{
    struct Row {
        double minX, minY, maxX, maxY, scale;
        int sizeType;
        int width, height, nx, ny, tileW, tileH;
    } const rows[] = {
        // 3000 / 2048 leaves 952, not over half a tile; 1200 is under one tile but more than half.
        {0, 0, 300, 120, 10, 0, 3000, 1200, 1, 1, 3000, 1200},
        // 5200 / 2048 = 2 leaving 1104: a third tile.
        {0, 0, 520, 100, 10, 0, 5200, 1000, 3, 1, 1733, 1000},
        // A rest of exactly half a tile adds none.
        {0, 0, 512, 10, 10, 0, 5120, 100, 2, 1, 2560, 100},
        // No extent across: ten pixels.
        {5, -20, 5, 30, 10, 0, 10, 500, 1, 1, 10, 500},
        {100, 200, 1100, 1200, 20, 1, 20000, 20000, 5, 5, 4000, 4000},
        {0, 0, 2000, 100, 10, 3, 20000, 1000, 1, 1, 20000, 1000},
        // A size choice outside the list takes the largest the list offers (大, 8192).
        {0, 0, 2000, 100, 10, 7, 20000, 1000, 2, 1, 10000, 1000},
    };
    for (const Row& r : rows) {
        VPointCloudGrid g;
        ASSERT_EQ(1, VPointCloudMakeGrid(r.minX, r.minY, r.maxX, r.maxY, r.scale, VPointCloudTileSide(r.sizeType), &g));
        EXPECT_EQ(r.width, g.width) << r.maxX;
        EXPECT_EQ(r.height, g.height) << r.maxX;
        EXPECT_EQ(r.nx, g.nx) << r.maxX;
        EXPECT_EQ(r.ny, g.ny) << r.maxX;
        EXPECT_EQ(r.tileW, g.tileW) << r.maxX;
        EXPECT_EQ(r.tileH, g.tileH) << r.maxX;
    }
    // A cloud whose image could not be addressed is refused rather than wrapped.
    VPointCloudGrid g;
    EXPECT_EQ(0, VPointCloudMakeGrid(0, 0, 1e9, 1, 10, 2048, &g));
}

// Every point lands in exactly one tile, the far edge in the last one, its local pixel within the
// tile's rest; checked against the whole image's pixel by brute force.
TEST(VPointCloudGrid, EveryPointHasOneTile)
{
    VPointCloudGrid g;
    ASSERT_EQ(1, VPointCloudMakeGrid(0, 0, 520, 300, 10, 2048, &g));
    for (double x = 0; x <= 520; x += 7.3)
        for (double y = 0; y <= 300; y += 11.9) {
            int u = -1, v = -1;
            const int t = g.TileOf(x, y, &u, &v);
            ASSERT_GE(t, 0);
            ASSERT_LT(t, g.Count());
            const int col = t % g.nx, row = t / g.nx;
            EXPECT_EQ(static_cast<int>(x * 10), col * g.tileW + u);
            EXPECT_EQ(static_cast<int>(y * 10), row * g.tileH + v);
            EXPECT_GE(u, 0);
            EXPECT_LE(u, g.width - (g.nx - 1) * g.tileW);
        }
    int u = 0, v = 0;
    EXPECT_EQ(g.Count() - 1, g.TileOf(520, 300, &u, &v));
}

TEST(VPointCloudGrid, ColoursAndHeightFilter)
{
    EXPECT_EQ(RGB(255, 255, 255), VPointCloudColor(0, 0, 0));
    EXPECT_EQ(RGB(0, 0, 0), VPointCloudColor(255, 255, 255));
    EXPECT_EQ(RGB(10, 20, 30), VPointCloudColor(10, 20, 30));
    VPointCloudPrm prm;
    prm.maxH = 100;
    prm.minH = 0;
    EXPECT_TRUE(VPointCloudKeeps(prm, 100));
    prm.flag = VPOINTCLOUD_SKIP_ABOVE;
    EXPECT_FALSE(VPointCloudKeeps(prm, 100));
    EXPECT_TRUE(VPointCloudKeeps(prm, 99.999));
    EXPECT_TRUE(VPointCloudKeeps(prm, 0));
    prm.flag |= VPOINTCLOUD_SKIP_BELOW;
    EXPECT_FALSE(VPointCloudKeeps(prm, 0));
    EXPECT_TRUE(VPointCloudKeeps(prm, 0.001));
}

namespace {

class PointCloud : public RasterEndToEnd {
protected:
    void SetUp() override
    {
        RasterEndToEnd::SetUp();
        VSysDelUserReg("ALVANECAD", "", "Read3PtCol");
    }
    // One point a line: x, y, z, value, red, green, blue.
    QString Write(const char* name, const char* text)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return path;
    }
    const QImage& Pixels(VCImage* rec) { return static_cast<VImageBitmap*>(rec->GetBitmap())->image; }
    template <typename T> T Data(VCImage* rec, const char* name)
    {
        T v{};
        DWORD size = sizeof v;
        EXPECT_EQ(1, rec->GetUserData(name, &v, &size)) << name;
        EXPECT_EQ(sizeof v, size) << name;
        return v;
    }
    // Near within the JPEG step the pixels pass through.
    static void ExpectColour(QRgb c, int r, int g, int b)
    {
        EXPECT_NEAR(r, qRed(c), 12);
        EXPECT_NEAR(g, qGreen(c), 12);
        EXPECT_NEAR(b, qBlue(c), 12);
    }
};

} // namespace

// A 30 x 12 unit cloud at scale 10 is one 300 x 120 image on the cloud's rectangle: black points
// white, white ones black, others as they are; the height filter leaves out the bounds themselves.
TEST_F(PointCloud, ColoursHeightsAndTheFirstRecordsData)
{
    const QString path = Write("cloud.txt", "0,0,50,0,10,10,10\n"
                                            "30,12,50,0,10,10,10\n"
                                            "10,5,50,0,0,0,0\n"
                                            "20,5,50,0,255,255,255\n"
                                            "15,8,50,0,10,20,30\n"
                                            "5,3,100,0,200,0,0\n"
                                            "25,3,-5,0,0,200,0\n");
    VPointCloudPrm prm;
    prm.scale = 10;
    prm.sizeType = 0;
    prm.dotSize = 3;
    prm.flag = VPOINTCLOUD_SKIP_ABOVE | VPOINTCLOUD_SKIP_BELOW;
    prm.maxH = 100;
    prm.minH = -5;
    const int jobs = Doc()->undo.GetUndoNum();
    EXPECT_EQ(1, VImagePointCloudPlace(&Man(), vcadtest::Cp(path), prm));
    EXPECT_EQ(jobs + 1, Doc()->undo.GetUndoNum());
    EXPECT_EQ(CString("画像配置"), LastJob());
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(CString("配置しました。"), boxes[0]);
    ASSERT_EQ(1u, Images().size());
    VCImage* rec = Images().front();
    EXPECT_EQ(300u, rec->GetWidth());
    EXPECT_EQ(120u, rec->GetHeight());
    const auto* place = dynamic_cast<const VRectAng*>(rec->GetVShape());
    ASSERT_TRUE(place);
    EXPECT_NEAR(0, std::min(place->corner1.x, place->corner2.x), 1e-9);
    EXPECT_NEAR(30, std::max(place->corner1.x, place->corner2.x), 1e-9);
    EXPECT_NEAR(12, std::max(place->corner1.y, place->corner2.y), 1e-9);
    EXPECT_EQ(vcadtest::Cp(path), rec->GetLink());
    EXPECT_TRUE(rec->GetElmAttr()->flags & 0x80);
    EXPECT_EQ(Man().GetNowMatNo(), rec->MatNo());

    const QImage& img = Pixels(rec);
    ExpectColour(img.pixel(100, 50), 255, 255, 255); // black drawn white
    ExpectColour(img.pixel(200, 50), 0, 0, 0);       // white drawn black, on the black ground
    ExpectColour(img.pixel(150, 80), 10, 20, 30);
    ExpectColour(img.pixel(50, 30), 0, 0, 0);  // at the maximum height: left out
    ExpectColour(img.pixel(250, 30), 0, 0, 0); // at the minimum height: left out
    ExpectColour(img.pixel(2, 2), 10, 10, 10); // the dot spans u - 2 .. u + 3
    ExpectColour(img.pixel(110, 50), 0, 0, 0);

    EXPECT_EQ(VPOINTCLOUD_SKIP_ABOVE | VPOINTCLOUD_SKIP_BELOW, Data<BYTE>(rec, "i_flag"));
    EXPECT_DOUBLE_EQ(-5, Data<double>(rec, "i_minh"));
    EXPECT_DOUBLE_EQ(100, Data<double>(rec, "i_maxh"));
    EXPECT_EQ(5, Data<std::int32_t>(rec, "i_count"));

    frame->OnMenuCommand(VCMD_EDIT_UNDO);
    EXPECT_TRUE(Images().empty());
}

// Three tiles across, one undo job for all; only the first record carries the data, and the count
// is of every point drawn in any tile.
TEST_F(PointCloud, TilesAreOneUndoJobAndCountEveryPoint)
{
    QByteArray text;
    for (int i = 0; i <= 52; ++i) text += QByteArray::number(i * 10) + ",5,1,0,100,150,200\n";
    text += "0,0,1,0,1,2,3\n520,10,1,0,1,2,3\n";
    const QString path = Write("wide.txt", text.constData());
    VPointCloudPrm prm;
    prm.sizeType = 0;
    const int jobs = Doc()->undo.GetUndoNum();
    EXPECT_EQ(3, VImagePointCloudPlace(&Man(), vcadtest::Cp(path), prm));
    EXPECT_EQ(jobs + 1, Doc()->undo.GetUndoNum());
    const std::vector<VCImage*> recs = Images();
    ASSERT_EQ(3u, recs.size());
    for (VCImage* r : recs) {
        EXPECT_EQ(1733u, r->GetWidth());
        EXPECT_EQ(100u, r->GetHeight());
    }
    EXPECT_EQ(55, Data<std::int32_t>(recs[0], "i_count"));
    EXPECT_EQ(nullptr, recs[1]->GetUserDataPtr("i_count"));
    // The tiles lie side by side, a third of the cloud's width each.
    const auto* second = dynamic_cast<const VRectAng*>(recs[1]->GetVShape());
    ASSERT_TRUE(second);
    EXPECT_NEAR(520.0 / 3, std::min(second->corner1.x, second->corner2.x), 1e-9);
    frame->OnMenuCommand(VCMD_EDIT_UNDO);
    EXPECT_TRUE(Images().empty());
}

TEST_F(PointCloud, NothingToPlaceAndUnreadableFiles)
{
    VPointCloudPrm prm;
    prm.flag = VPOINTCLOUD_SKIP_ABOVE;
    prm.maxH = 0;
    const QString high = Write("high.txt", "0,0,5,0,1,2,3\n10,10,7,0,1,2,3\n");
    EXPECT_EQ(0, VImagePointCloudPlace(&Man(), vcadtest::Cp(high), prm));
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(CString("配置できる画像データがありません。"), boxes[0]);

    boxes.clear();
    const QString empty = Write("empty.txt", "");
    EXPECT_EQ(0, VImagePointCloudPlace(&Man(), vcadtest::Cp(empty), VPointCloudPrm()));
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(CString("ファイル読み込みに失敗しました。"), boxes[0]);

    // A file that is not there: the system's reason or the command's own text, one box.
    boxes.clear();
    EXPECT_EQ(0, VImagePointCloudPlace(&Man(), vcadtest::Cp(dir.filePath("missing.txt")), VPointCloudPrm()));
    EXPECT_EQ(1u, boxes.size());
    EXPECT_TRUE(Images().empty());
}

// The command by its number: the file chosen, then the settings typed and ticked in their
// dialog, stored for the next time, and used.
TEST_F(PointCloud, DialogSettingsAreStoredAndUsed)
{
    const QString path = Write("dlg.txt", "0,0,1,0,1,2,3\n10,4,2,0,1,2,3\n5,2,50,0,1,2,3\n");
    VSetFileChooserHandler([&](const VFileChooserRequest& r, CString* chosen) {
        EXPECT_EQ(1, r.open);
        EXPECT_EQ(CString("txt (*.txt)|*.txt|csv (*.csv)|*.csv|すべて (*.*)|*.*||"), r.filter);
        *chosen = vcadtest::Cp(path);
        return 1;
    });
    bool seen = false;
    OnNextModal([&](QWidget* w) {
        auto* dlg = dynamic_cast<CFileOpenDlg*>(w);
        if (!dlg) return false;
        seen = true;
        w->grab().save(VTestShotPath("CFileOpenDlg"));
        auto type = [dlg](int id, const char* text) {
            auto* e = dynamic_cast<VEdit*>(dlg->GetDlgItem(id));
            ASSERT_TRUE(e);
            e->setText(text);
            Q_EMIT e->editingFinished();
        };
        EXPECT_FALSE(dlg->GetDlgItem(CFILEOPENDLG_MAXH)->isEnabled());
        type(CFILEOPENDLG_SCALE, "20");
        type(CFILEOPENDLG_DOT, "1");
        static_cast<QAbstractButton*>(dlg->GetDlgItem(CFILEOPENDLG_ABOVE))->click();
        EXPECT_TRUE(dlg->GetDlgItem(CFILEOPENDLG_MAXH)->isEnabled());
        type(CFILEOPENDLG_MAXH, "10");
        auto* size = dynamic_cast<QComboBox*>(dlg->GetDlgItem(CFILEOPENDLG_SIZE));
        EXPECT_EQ(2, size->currentIndex());
        size->setCurrentIndex(0);
        Q_EMIT size->activated(0);
        QWidget* ok = dlg->GetDlgItem(IDOK);
        QApplication::setActiveWindow(dlg->window());
        ok->setFocus();
        static_cast<QAbstractButton*>(ok)->click();
        return true;
    });
    EXPECT_EQ(nullptr, VRasterCmdsCreate(&Man(), VRASTERCMD_POINTCLOUD, nullptr));
    vcadtest::Flush(view);
    EXPECT_TRUE(seen);
    ASSERT_EQ(1u, Images().size());
    VCImage* rec = Images().front();
    EXPECT_EQ(200u, rec->GetWidth()); // 10 units at 20 pixels each
    EXPECT_EQ(80u, rec->GetHeight());
    EXPECT_EQ(2, Data<std::int32_t>(rec, "i_count")); // height 50 is at or above 10
    EXPECT_EQ(VPOINTCLOUD_SKIP_ABOVE, Data<BYTE>(rec, "i_flag"));

    double scale = 0, maxH = 0;
    int sizeType = -1, dot = -1;
    BYTE flag = 0;
    EXPECT_EQ(1, VSysGetUserReg("ALVANECAD", "Read3PtCol", "i_scale", &scale, sizeof scale));
    EXPECT_EQ(1, VSysGetUserReg("ALVANECAD", "Read3PtCol", "i_sizetype", &sizeType, sizeof sizeType));
    EXPECT_EQ(1, VSysGetUserReg("ALVANECAD", "Read3PtCol", "i_dotsize", &dot, sizeof dot));
    EXPECT_EQ(1, VSysGetUserReg("ALVANECAD", "Read3PtCol", "m_i_flag", &flag, sizeof flag));
    EXPECT_EQ(1, VSysGetUserReg("ALVANECAD", "Read3PtCol", "m_i_maxh", &maxH, sizeof maxH));
    EXPECT_DOUBLE_EQ(20, scale);
    EXPECT_EQ(0, sizeType);
    EXPECT_EQ(1, dot);
    EXPECT_EQ(VPOINTCLOUD_SKIP_ABOVE, flag);
    EXPECT_DOUBLE_EQ(10, maxH);
    CString folder;
    EXPECT_EQ(1, VSysGetUserReg("ALVANECAD", "Read3PtCol", "folder1", &folder));

    // Stored values out of their ranges give the defaults.
    const double badScale = 0;
    const int badDot = 1000;
    VSysSetUserReg("ALVANECAD", "Read3PtCol", "i_scale", &badScale, sizeof badScale);
    VSysSetUserReg("ALVANECAD", "Read3PtCol", "i_dotsize", &badDot, sizeof badDot);
    VPointCloudPrm loaded;
    loaded.Load();
    EXPECT_DOUBLE_EQ(10, loaded.scale);
    EXPECT_EQ(2, loaded.dotSize);
    EXPECT_EQ(0, loaded.sizeType);
}
