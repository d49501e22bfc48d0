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
#include "VImageBitmap.h"
#include "VImgCmd.h"
#include "VImgGeoKeys.h"
#include "VImgGeoPlane.h"
#include "VMatrix.h"
#include "VMessageBox.h"
#include "VPt.h"
#include "VSysReg.h"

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
    CString errors, geographic, unread, tooLarge;
    std::vector<std::unique_ptr<VCImage>> images;
    for (const CString& path : paths) {
        std::unique_ptr<VCImage> rec = VImgReadNew(page, path);
        if (!rec) {
            unread += VCImageReadErrorText(path) + "\r\n";
            continue;
        }
        VGMatrix g;
        if (!VCImageGetGeoTiffPos(rec.get(), &g)) {
            errors += path + "\r\n";
            continue;
        }
        const VImgGeoModel model = VImgReadGeoModel(rec.get());
        if (model.PixelIsPoint()) ToPixelCentres(rec.get(), &g);
        if (model.IsGeographic()) {
            // Degrees are no metres: resampled onto the drawing's plane, or not placed at all. The
            // drawing's system stays, since such a raster names no plane of its own.
            const VImgGeoPlaneResult r = VImgGeographicToPlane(rec.get(), doc->keiPrm, model.geographic, &g);
            if (r == VImgGeoPlaneResult::TooLarge) {
                tooLarge += path + "\r\n";
                continue;
            }
            if (r != VImgGeoPlaneResult::Placed) {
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
    if (!unread.IsEmpty())
        VMessageBox(manager->GetFrameWnd(), "次のファイルは読み込めませんでした。\r\n" + unread, kTitle,
                    MB_OK | MB_ICONERROR);
    if (!tooLarge.IsEmpty()) {
        CString text;
        text.Format("は平面直角座標系に合わせた画像が %lld MB を超えるため、配置できません。",
                    static_cast<long long>(kVImagePerImageBytes / (1024 * 1024)));
        VMessageBox(manager->GetFrameWnd(), tooLarge + text, kTitle, MB_OK | MB_ICONERROR);
    }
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
