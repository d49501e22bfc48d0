#include "VImageGeoTiffRead.h"

#include "VCImage.h"
#include "VCImageTag.h"
#include "VCadDoc.h"
#include "VCadPage.h"
#include "VCalcKeiPrm.h"
#include "VChooser.h"
#include "VCmdIds.h"
#include "VDocMgr.h"
#include "VFilePath.h"
#include "VGMatrix.h"
#include "VGeom.h"
#include "VImgCmd.h"
#include "VImgGeoKeys.h"
#include "VMatrix.h"
#include "VMessageBox.h"
#include "VPt.h"
#include "VSysReg.h"

#include <cmath>
#include <memory>

namespace {

const char kTitle[] = "GEOTIFF読み込み";

// A tie point of a "pixel is point" raster names the centre of its pixel, where g took it for the
// pixel's corner: the whole placement moves back by half a pixel along both pixel axes.
void ToPixelCentres(VCImage* image, VGMatrix* g)
{
    VMatrix toPixel;
    if (!image->GetPToImageMat(nullptr, &toPixel)) return;
    const VMatrix q = ~toPixel;
    VGMatrix plain = *g;
    plain.swapXY = 0;
    VPt a{0, 0}, b{0.5, 0.5};
    for (VPt* p : {&a, &b}) {
        q.ConvXY(&p->x, &p->y);
        plain.ConvXYPU(&p->x, &p->y);
    }
    g->Move(a.x - b.x, a.y - b.y);
}

// A raster in degrees placed on the drawing's plane: its top-left, bottom-left and bottom-right
// corners converted from latitude and longitude with the drawing's own system, and the image
// laid through them. Only a geographic system on the drawing's datum converts; false for any other.
bool ToPlane(VCImage* image, const VCalcKeiPrm& prm, unsigned code, VGMatrix* g)
{
    const bool grs80 = code == 4326 || code == 6668 || code == 4612;
    if (!(grs80 && prm.datum != 0) && !(code == 4301 && prm.datum == 0)) return false;
    VMatrix toPixel;
    if (!image->GetPToImageMat(nullptr, &toPixel)) return false;
    const VMatrix q = ~toPixel;
    const double w = image->GetWidth(), h = image->GetHeight();
    VPt at[3] = {{0, 0}, {0, h}, {w, h}};
    VPt plane[3];
    const double rad = VGetPi() / 180.0;
    for (int i = 0; i < 3; ++i) {
        q.ConvXY(&at[i].x, &at[i].y);
        VPt d = at[i];
        // x the latitude, y the longitude, as north and east.
        g->ConvXYPU(&d.x, &d.y);
        double x = 0, y = 0;
        if (!VCalcBLtoXY(prm, d.x * rad, d.y * rad, &x, &y, nullptr, nullptr) || !std::isfinite(x) || !std::isfinite(y))
            return false;
        plane[i] = {y, x};
    }
    const double side = VGetDist(at[1].x, at[1].y, at[2].x, at[2].y);
    const double down = VGetDist(at[0].x, at[0].y, at[1].x, at[1].y);
    if (!(side > 0) || !(down > 0)) return false;
    VGMatrix out;
    out.Init();
    out.swapXY = 1;
    out.Move(-at[0].x, -at[0].y);
    out.Scale(VGetDist(plane[1].x, plane[1].y, plane[2].x, plane[2].y) / side,
              VGetDist(plane[0].x, plane[0].y, plane[1].x, plane[1].y) / down);
    out.Turn(VGetAngle(plane[0].x, plane[0].y, plane[1].x, plane[1].y) + VGetPi() / 2.0);
    out.Move(plane[0].x, plane[0].y);
    *g = out;
    return true;
}

} // namespace

int VImageGeoTiffReadFiles(VDocMgr* manager, const std::vector<CString>& paths)
{
    VCadDoc* doc = manager ? manager->GetCadData() : nullptr;
    VCadPage* page = manager ? manager->GetCadPage(-1) : nullptr;
    if (!doc || !page || !manager->GetGrp(-1) || paths.empty()) return 0;
    BYTE zone = 1;
    VCalcKeiPrm prm;
    prm.datum = 1;
    int keysFound = 0;
    unsigned unknownPcs = 0;
    CString errors, geographic;
    std::vector<std::unique_ptr<VCImage>> images;
    for (const CString& path : paths) {
        // A file that does not decode is left out silently; only a picture without its
        // georeferencing is worth telling the user about.
        std::unique_ptr<VCImage> rec = VImgReadNew(page, path);
        if (!rec) continue;
        VGMatrix g;
        if (!VCImageGetGeoTiffPos(rec.get(), &g)) {
            errors += path + "\r\n";
            continue;
        }
        const VImgGeoModel model = VImgReadGeoModel(rec.get());
        if (model.PixelIsPoint()) ToPixelCentres(rec.get(), &g);
        if (model.IsGeographic()) {
            // Degrees are no metres: converted to the drawing's plane, or not placed at all. The
            // drawing's system stays, since such a raster names no plane of its own.
            if (!ToPlane(rec.get(), doc->keiPrm, model.geographic, &g)) {
                geographic += path + "\r\n(" + VImgGeographicName(model.geographic) + ")\r\n";
                continue;
            }
        } else if (!keysFound && !unknownPcs) {
            keysFound = VImgReadGeoKeys(rec.get(), &zone, &prm, &unknownPcs);
        }
        if (VShape* s = rec->GetVShape()) s->MatrixPU(g);
        rec->SetMatNo(manager->GetNowMatNo());
        rec->SetLayerNo(manager->GetNowLayerNo());
        images.push_back(std::move(rec));
    }
    const int placed = static_cast<int>(VImgAddImages(manager, "画像配置", &images).size());
    if (!errors.IsEmpty())
        VMessageBox(manager->GetFrameWnd(), errors + "の読み込みに失敗しました。", kTitle, MB_OK | MB_ICONERROR);
    if (!geographic.IsEmpty())
        VMessageBox(manager->GetFrameWnd(),
                    geographic + "は図面の測地系に変換できない緯度経度 (地理座標系) で位置を持つため、配置できません。"
                                 "図面の平面直角座標系に変換したファイルを読み込んでください。",
                    kTitle, MB_OK | MB_ICONERROR);
    if (keysFound) {
        if (prm.datum == VIMG_DATUM_WGS84) prm.datum = 1;
        doc->keiNo = zone;
        doc->keiPrm = prm;
        doc->modified = 1;
        VMessageBox(manager->GetFrameWnd(), VImgKeiText(zone, prm) + "に設定しました。", kTitle, MB_OK);
        if (manager->GetFrameWnd()) manager->FrameService(VCMD_FRAME_RESETSTATUS, 0);
    } else if (unknownPcs) {
        CString text;
        text.Format("座標系コード %u はこのプログラムの測地系にないため、図面の測地系は変更しませんでした。",
                    unknownPcs);
        VMessageBox(manager->GetFrameWnd(), text, kTitle, MB_OK | MB_ICONWARNING);
    }
    return placed;
}

int VImageGeoTiffRead(VDocMgr* manager, const CString* path)
{
    std::vector<CString> paths;
    if (path && !path->IsEmpty()) {
        paths.push_back(*path);
    } else {
        VFileChooserRequest req;
        req.parent = manager ? manager->GetFrameWnd() : nullptr;
        req.open = 1;
        req.filter = "geotiff (*.tif)|*.tif||";
        req.flags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_ENABLESIZING | OFN_FILEMUSTEXIST;
        VSysGetUserReg("ALVANECAD", "CMDGXGEOTIFF", "folder", &req.initialFolder);
        CString chosen;
        if (VFileChooser(req, &chosen) && !chosen.IsEmpty()) {
            VSysSetUserReg("ALVANECAD", "CMDGXGEOTIFF", "folder", VFileGetPathFromFolderName(chosen));
            paths.push_back(chosen);
        }
    }
    return VImageGeoTiffReadFiles(manager, paths);
}
