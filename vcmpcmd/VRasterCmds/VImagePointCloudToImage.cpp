/*
 * Turns a coloured point file into image records laid side by side over the ground area of the
 * cloud. The command asks for the file and settings, the placing function reads the points, and
 * VPointCloudMakeGrid fixes one layout that both TileOf (point to pixel) and Ground (tile to
 * rectangle) rely on. Each tile is drawn from its own points, encoded, decoded into a bitmap and
 * wrapped in a record. The records enter the drawing together at the end, so a cancel or an error
 * before that leaves the drawing as it was.
 */
#include "VImagePointCloudToImage.h"

#include "CVGdbApp.h"
#include "CWnd.h"
#include "VCImage.h"
#include "VCImagePrm.h"
#include "VCadPage.h"
#include "VCmdProgressDlg.h"
#include "VDocMgr.h"
#include "VImageBitmap.h"
#include "VImgCmd.h"
#include "VLastError.h"
#include "VMessageBox.h"
#include "VRectAng.h"
#include "VSysError.h"
#include "XYZColData.h"

#include <QBuffer>
#include <QByteArray>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace {

const char kTitle[] = "カラー点群画像化";
// Sides beyond this would overflow the pixel arithmetic of a tile's points.
constexpr double kMaxSide = 1 << 30;

// Tiles across (or down) for a side: one per tile side, and one more for a rest over half a tile.
int TileCount(int side, int tile)
{
    // With tile 2048, a side of 5000 leaves a rest of 904 and gives 2 tiles, while 5200 leaves
    // 1104 and gives 3. A tile can therefore be up to half as large again as the chosen side, or
    // much smaller when the whole image is small.
    const int n = side / tile + (side % tile > tile / 2 ? 1 : 0);
    return n < 1 ? 1 : n;
}

// The tile's pixels as the record reads them from a JPEG file, encoded in memory.
std::unique_ptr<VImageBitmap> TileBitmap(const cv::Mat& tile)
{
    // An encoder failure can come back as false or as an exception; both end as null, which the
    // caller turns into its error text. The bitmap is decoded from the temporary file, not from
    // the tile, so it shows the JPEG's pixels.
    std::vector<uchar> bytes;
    try {
        if (!cv::imencode(".jpg", tile, bytes)) return nullptr;
    } catch (const cv::Exception&) {
        return nullptr;
    }
    QByteArray data(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()));
    QBuffer source(&data);
    if (!source.open(QIODevice::ReadOnly)) return nullptr;
    auto bmp = std::make_unique<VImageBitmap>();
    bmp->file = VGdbNewTempImageFile(&source);
    if (bmp->file.isEmpty()) return nullptr;
    VImageBitmapDecode(bmp.get(), bmp->file);
    if (!bmp->IsImage()) return nullptr;
    return bmp;
}

} // namespace

int VPointCloudTileSide(int sizeType)
{
    switch (sizeType) {
    case 0: return 2048;
    case 1: return 4096;
    case 3: return 16384;
    default: return 8192;
    }
}

int VPointCloudMakeGrid(const double& minX, const double& minY, const double& maxX, const double& maxY,
                        const double& scale, int tileSide, VPointCloudGrid* grid)
{
    // Written as !(scale > 0) so that a NaN scale is refused along with zero and negative ones.
    if (!grid || tileSide <= 0 || !(scale > 0)) return 0;
    const double w = std::fabs((maxX - minX) * scale), h = std::fabs((maxY - minY) * scale);
    // Checked before the casts below, since converting a non-finite or too large double to int is
    // undefined.
    if (!std::isfinite(w) || !std::isfinite(h) || w >= kMaxSide || h >= kMaxSide) return 0;
    VPointCloudGrid g;
    g.minX = minX;
    g.minY = minY;
    g.maxX = maxX;
    g.maxY = maxY;
    g.scale = scale;
    g.width = static_cast<int>(w);
    g.height = static_cast<int>(h);
    // A side under one pixel becomes 10, so that the tile sizes below do not come out as zero;
    // Ground makes the matching allowance.
    if (g.width == 0) g.width = 10;
    if (g.height == 0) g.height = 10;
    g.nx = TileCount(g.width, tileSide);
    g.ny = TileCount(g.height, tileSide);
    // Integer division drops a rest: 5200 pixels in 3 tiles gives 1733 each and 1 left over, which
    // TileOf counts to the last tile.
    g.tileW = g.width / g.nx;
    g.tileH = g.height / g.ny;
    *grid = g;
    return 1;
}

int VPointCloudGrid::TileOf(const double& x, const double& y, int* u, int* v) const
{
    const int px = static_cast<int>((x - minX) * scale), py = static_cast<int>((y - minY) * scale);
    int col = tileW > 0 ? px / tileW : 0, row = tileH > 0 ? py / tileH : 0;
    // A point on the maximum edge lands at px == width, one column too far, so it is pulled back
    // into the last tile. Its u can then be tileW or more; the drawing clips to the tile.
    if (col > nx - 1) col = nx - 1;
    if (row > ny - 1) row = ny - 1;
    *u = px - col * tileW;
    *v = py - row * tileH;
    return col + nx * row;
}

void VPointCloudGrid::Ground(int tile, double* x, double* y, double* w, double* h) const
{
    *w = std::fabs(maxX - minX) / nx;
    *h = std::fabs(maxY - minY) / ny;
    // A cloud without extent in one direction still gets the ten pixels its image has there, or
    // its records would have no area to show them in.
    if (*w == 0) *w = width / scale / nx;
    if (*h == 0) *h = height / scale / ny;
    *x = minX + (tile % nx) * *w;
    *y = minY + (tile / nx) * *h;
}

COLORREF VPointCloudColor(BYTE r, BYTE g, BYTE b)
{
    // Only the exact extremes are exchanged; (1, 1, 1) or (254, 254, 254) keeps its colour.
    if (r == 0 && g == 0 && b == 0) return RGB(255, 255, 255);
    if (r == 255 && g == 255 && b == 255) return RGB(0, 0, 0);
    return RGB(r, g, b);
}

bool VPointCloudKeeps(const VPointCloudPrm& prm, const double& z)
{
    // Both limits are themselves excluded: with both flags set, minH 10 and maxH 20, a point at 10
    // or 20 is dropped and one at 10.5 stays.
    if ((prm.flag & VPOINTCLOUD_SKIP_ABOVE) && z >= prm.maxH) return false;
    if ((prm.flag & VPOINTCLOUD_SKIP_BELOW) && z <= prm.minH) return false;
    return true;
}

int VImagePointCloudPlace(VDocMgr* manager, const CString& path, const VPointCloudPrm& prm)
{
    VCadPage* page = manager ? manager->GetCadPage(-1) : nullptr;
    if (!page || !manager->GetGrp(-1)) return 0;
    CWnd* frame = manager->GetFrameWnd();
    // Cleared first, so that an error shown at the end stems from this run and not from earlier
    // work.
    SetLastError(0);
    VSetLastErrorID(0);

    VCmdProgressDlg progress;
    progress.Begin(kTitle, 1, frame);
    XYZColData data;
    CString error;
    // Failures are collected in this string instead of returning, so that every path passes the
    // clean-up and the single message block after the loop.
    if (!data.Read(path, &progress)) error = "ファイル読み込みに失敗しました。";

    VPointCloudGrid grid;
    if (error.IsEmpty() && !progress.m_Abort &&
        !VPointCloudMakeGrid(data.MinX(), data.MinY(), data.MaxX(), data.MaxY(), prm.scale,
                             VPointCloudTileSide(prm.sizeType), &grid))
        error = "画像データ作成に失敗しました。";

    VCElmAttr attr = page->curAttr;
    // The same bit that VImgReadNew reads as "no frame"; it agrees with the display flags set on
    // each record below.
    attr.flags |= 0x80;
    const int matNo = manager->GetNowMatNo(), layerNo = manager->GetNowLayerNo();
    const int dot = prm.dotSize;
    const unsigned count = data.GetCount();
    std::int32_t drawn = 0;
    std::vector<std::unique_ptr<VCImage>> records;
    // Every tile goes through all the points again. That costs tiles times points in time, but
    // only one uncompressed tile is held in memory.
    for (int i = 0; error.IsEmpty() && !progress.m_Abort && i < grid.Count(); ++i) {
        CString text;
        text.Format("画像データ作成中(%d/%d)", i + 1, grid.Count());
        progress.SetMessageText(text);
        progress.SetProcessMax(static_cast<int>(count));
        // One tile's pixels at a time: each pass draws only its own points.
        cv::Mat tile;
        for (unsigned j = 0; j < count && !progress.m_Abort; ++j) {
            if (j % 100 == 0) progress.SetProcessPos(static_cast<int>(j));
            const XYZColRec* p = data.Rec(j);
            if (!p || !VPointCloudKeeps(prm, p->Z)) continue;
            int u = 0, v = 0;
            if (grid.TileOf(p->X, p->Y, &u, &v) != i) continue;
            // The pixels are allocated at the first point that falls in the tile, so a tile
            // without kept points costs no memory and gets no record.
            if (tile.empty()) {
                try {
                    tile.create(grid.tileH, grid.tileW, CV_8UC3);
                    tile.setTo(cv::Scalar(0, 0, 0));
                } catch (const std::exception&) {
                    tile.release();
                }
                if (tile.empty()) {
                    error = "画像データ作成に失敗しました。";
                    // Leaves only the point loop; the error text then ends the tile loop through
                    // its condition.
                    break;
                }
            }
            const COLORREF c = VPointCloudColor(p->ColR, p->ColG, p->ColB);
            // Both corners are included, so the square is 2 * dot pixels wide: dot 3 covers u - 2
            // to u + 3. The colour is given in OpenCV's blue, green, red order, which imencode
            // expects.
            cv::rectangle(tile, cv::Point(u - dot + 1, v - dot + 1), cv::Point(u + dot, v + dot),
                          cv::Scalar(GetBValue(c), GetGValue(c), GetRValue(c)), cv::FILLED);
            // A point belongs to exactly one tile, so the sum over all passes is the number of
            // points kept by the filter.
            ++drawn;
        }
        if (!error.IsEmpty() || progress.m_Abort || tile.empty()) continue;
        std::unique_ptr<VImageBitmap> bmp = TileBitmap(tile);
        tile.release();
        if (!bmp) {
            error = "画像データ作成に失敗しました。";
            break;
        }
        double x = 0, y = 0, w = 0, h = 0;
        grid.Ground(i, &x, &y, &w, &h);
        std::unique_ptr<VCImage> rec(VCImageClone(new VRectAng(x, y, x + w, y + h, 0), &attr));
        if (!rec) {
            error = "画像データ作成に失敗しました。";
            break;
        }
        // The record takes the bitmap over here; until this line the unique_ptr frees it on an
        // early exit.
        rec->AttachBitmap(bmp.release());
        VCImagePrm display;
        display.flags = static_cast<BYTE>(0xFF & ~VCIMAGEPRM_FRAME); // every flag but the frame
        rec->SetImagePrm(VCImagePrmClone(&display));
        // VImgAddImages leaves the matrix and layer numbers to its caller, so they are set before
        // the record is handed on.
        rec->SetMatNo(matNo);
        rec->SetLayerNo(layerNo);
        records.push_back(std::move(rec));
    }
    data.Clear();
    progress.End();

    // Tested before the error, so a read that failed because it was cancelled is reported as a
    // cancel.
    if (progress.m_Abort) {
        VMessageBox(frame, "キャンセルされました。", kTitle, MB_OK | MB_ICONERROR);
        return 0;
    }
    if (!error.IsEmpty()) {
        if (VLastErrorMessageBox(kTitle, frame)) VMessageBox(frame, error, kTitle, MB_OK | MB_ICONERROR);
        return 0;
    }
    if (records.empty()) {
        VMessageBox(frame, "配置できる画像データがありません。", kTitle, MB_OK | MB_ICONERROR);
        return 0;
    }
    // Set while the vector still owns the records, since VImgAddImages releases the ones it
    // stores. The last argument of SetUserData is the length in bytes and has to fit the value
    // passed, as 4 does for the 32-bit drawn.
    VCImage* first = records.front().get();
    first->SetLink(path);
    first->SetUserData("i_flag", &prm.flag, 1);
    first->SetUserData("i_minh", &prm.minH, 8);
    first->SetUserData("i_maxh", &prm.maxH, 8);
    first->SetUserData("i_count", &drawn, 4);
    const int placed = static_cast<int>(VImgAddImages(manager, "画像配置", &records).size());
    if (placed) VMessageBox(frame, "配置しました。", kTitle, MB_OK);
    return placed;
}

void VImagePointCloudToImage(VDocMgr* manager)
{
    if (!manager) return;
    CString path;
    VPointCloudPrm prm;
    {
        // The dialog stores the settings when it goes, before the long work starts.
        CFileOpenDlg dlg(manager->GetFrameWnd());
        if (!dlg.Run(&path)) return;
        prm = dlg.Prm();
    }
    VImagePointCloudPlace(manager, path, prm);
}
