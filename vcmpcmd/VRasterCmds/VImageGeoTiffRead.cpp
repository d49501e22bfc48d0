#include "VImageGeoTiffRead.h"

#include "VCCdb.h"
#include "VCImage.h"
#include "VCImageTag.h"
#include "VCMat.h"
#include "VCadCalcGrp.h"
#include "VCadDoc.h"
#include "VCadDocReach.h"
#include "VCadDocRect.h"
#include "VCadOpsFarNotice.h"
#include "VCadPage.h"
#include "VCalcKeiPrm.h"
#include "VCanvas.h"
#include "VChooser.h"
#include "VCmdIds.h"
#include "VDocMgr.h"
#include "VFilePath.h"
#include "VGMatrix.h"
#include "VGdbTbl.h"
#include "VImageBitmap.h"
#include "VImgCmd.h"
#include "VImgGeoKeys.h"
#include "VImgGeoPixel.h"
#include "VImgGeoPlane.h"
#include "VMatrix.h"
#include "VMessageBox.h"
#include "VPt.h"
#include "VRect.h"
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

// What the coordinate system places in a drawing: drawn elements, survey points or calculations
// on any page.
bool HoldsData(VCadDoc* doc)
{
    for (int i = 0; i < doc->GetPageNum(); ++i) {
        VCadPage* page = doc->GetPage(i);
        if (!page || !page->cdb) continue;
        VRect drawn;
        if (VCadDocGetCalcDrawDataRect(page->cdb.get(), &drawn, page->attr.get())) return true;
        VCGrp* calc = VCadGetCalcGrp(page->cdb.get());
        for (VCBlk* blk : {calc ? VCadGetZahyoBlk(calc) : nullptr, calc ? VCadGetCalcBlk(calc) : nullptr})
            for (const VGdbRec* r = blk ? blk->TopData() : nullptr; r; r = blk->NextData(r))
                if (r->IsOKRec()) return true;
    }
    return false;
}

// The same zone with the same origin: nothing to ask about. The false easting and northing ride
// in the spare fields, read through accessors of their own.
bool SameSystem(BYTE zone, const VCalcKeiPrm& a, BYTE docZone, const VCalcKeiPrm& b)
{
    VCalcKeiPrm x = a, y = b;
    return zone == docZone && x.datum == y.datum && x.B0 == y.B0 && x.L0 == y.L0 && x.m0 == y.m0 &&
           VImgFalseEasting(x) == VImgFalseEasting(y) && VImgFalseNorthing(x) == VImgFalseNorthing(y);
}

// The pixel size stated against what can be placed: a line of the refusal, naming the size and
// the limit it passes, when it is out of range.
bool PixelSizeFits(VCImage* image, bool degrees, const CString& path, CString* refused)
{
    double across = 0, down = 0, size = 0, limit = 0;
    if (!VImgReadPixelSize(image, &across, &down) || VImgPixelSizeFits(across, down, degrees, &size, &limit))
        return true;
    const bool small = size < limit;
    const char* bound =
        degrees ? (small ? "下限 0.00000000001°" : "上限 1°") : (small ? "下限 0.000001 m" : "上限 10000000 m");
    CString line;
    line.Format("%s\r\n(画素の大きさ %.10g%s、%s)\r\n", path.GetString(), size, degrees ? "°" : " m", bound);
    *refused += line;
    return false;
}

// The file's coordinate system for the drawing: set when the drawing holds nothing it places, or
// when the user agrees; kept otherwise, with what became of the raster told.
void TakeSystem(VDocMgr* manager, VCadDoc* doc, bool held, BYTE zone, VCalcKeiPrm prm)
{
    if (prm.datum == VIMG_DATUM_WGS84) prm.datum = 1;
    CWnd* frame = manager->GetFrameWnd();
    const bool ask = held && !SameSystem(zone, prm, doc->keiNo, doc->keiPrm);
    if (ask) {
        const CString now = VImgKeiText(doc->keiNo, doc->keiPrm), file = VImgKeiText(zone, prm);
        const CString question = "図面にはすでにデータがあります。\r\n図面の" + now + "を、画像の" + file +
                                 "に変更しますか。\r\n(変更しても図面のデータの座標はそのままです)";
        if (VMessageBox(frame, question, kTitle, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
            VMessageBox(frame,
                        "図面の" + now + "は変更しませんでした。画像はファイルの" + file + "の座標のまま配置しました。",
                        kTitle, MB_OK | MB_ICONINFORMATION);
            return;
        }
    }
    doc->keiNo = zone;
    doc->keiPrm = prm;
    doc->modified = 1;
    if (!ask) VMessageBox(frame, VImgKeiText(zone, prm) + "に設定しました。", kTitle, MB_OK);
    if (frame) manager->FrameService(VCMD_FRAME_RESETSTATUS, 0);
}

// Zooms to the rasters placed; what they cover reaches past the coordinate range (the text that
// says so) or not (empty).
CString FitView(VDocMgr* manager, const std::vector<VCImage*>& placed)
{
    VCanvas* view = manager->GetView();
    VRect all, box;
    bool found = false;
    for (VCImage* image : placed)
        if (VCadDocGetRect(image, &box, manager->GetAttr(-1), view ? &view->CPMat() : nullptr)) {
            all = found ? (all | box) : box;
            found = true;
        }
    if (!found) return CString();
    if (view) VCadDocZoomTo(view, all);
    const VCMat* mat = manager->GetMat(-1, -2);
    return VCadOpsFarNotice(VCadDocReachOf(all, mat ? mat->GetVGMat() : VGMatrix()), true, 0);
}

} // namespace

int VImageGeoTiffReadFiles(VDocMgr* manager, const std::vector<CString>& paths)
{
    VCadDoc* doc = manager ? manager->GetCadData() : nullptr;
    VCadPage* page = manager ? manager->GetCadPage(-1) : nullptr;
    if (!doc || !page || !manager->GetGrp(-1) || paths.empty()) return 0;
    // Asked before the rasters come in: they are no data the system places yet.
    const bool held = HoldsData(doc);
    BYTE zone = 1;
    VCalcKeiPrm prm;
    prm.datum = 1;
    int keysFound = 0;
    unsigned unknownPcs = 0;
    CString errors, geographic, unread, tooLarge, badPixels, offPlane;
    std::vector<std::unique_ptr<VCImage>> images;
    for (const CString& path : paths) {
        std::unique_ptr<VCImage> rec = VImgReadNew(page, path);
        if (!rec) {
            unread += VCImageReadErrorText(path) + "\r\n";
            continue;
        }
        const VImgGeoModel model = VImgReadGeoModel(rec.get());
        if (!PixelSizeFits(rec.get(), model.IsGeographic(), path, &badPixels)) continue;
        VGMatrix g;
        if (!VCImageGetGeoTiffPos(rec.get(), &g)) {
            errors += path + "\r\n";
            continue;
        }
        if (model.PixelIsPoint()) ToPixelCentres(rec.get(), &g);
        if (model.IsGeographic()) {
            // Degrees are no metres: resampled onto the drawing's plane, or not placed at all. The
            // drawing's system stays, since such a raster names no plane of its own.
            const VImgGeoPlaneResult r = VImgGeographicToPlane(rec.get(), doc->keiPrm, model.geographic, &g);
            if (r == VImgGeoPlaneResult::TooLarge) {
                tooLarge += path + "\r\n";
                continue;
            }
            if (r == VImgGeoPlaneResult::OffThePlane) {
                offPlane += path + "\r\n";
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
    const std::vector<VCImage*> placed = VImgAddImages(manager, "画像配置", &images);
    const CString far = FitView(manager, placed);
    CWnd* frame = manager->GetFrameWnd();
    if (!far.IsEmpty()) VMessageBox(frame, far, kTitle, MB_OK | MB_ICONWARNING);
    if (!unread.IsEmpty())
        VMessageBox(frame, "次のファイルは読み込めませんでした。\r\n" + unread, kTitle, MB_OK | MB_ICONERROR);
    if (!badPixels.IsEmpty())
        VMessageBox(frame,
                    badPixels + "は画素の大きさが配置できる範囲にないため、配置できません。配置できる画素の大きさは、"
                                "平面直角座標で 0.000001 m (0.001 mm) から 10000000 m (座標の範囲 10,000 km) まで、"
                                "緯度経度で 0.00000000001° から 1° までです。",
                    kTitle, MB_OK | MB_ICONERROR);
    if (!tooLarge.IsEmpty()) {
        CString text;
        text.Format("は平面直角座標系に合わせた画像が %lld MB を超えるため、配置できません。",
                    static_cast<long long>(kVImagePerImageBytes / (1024 * 1024)));
        VMessageBox(frame, tooLarge + text, kTitle, MB_OK | MB_ICONERROR);
    }
    if (!errors.IsEmpty()) VMessageBox(frame, errors + "の読み込みに失敗しました。", kTitle, MB_OK | MB_ICONERROR);
    if (!offPlane.IsEmpty())
        VMessageBox(frame,
                    offPlane + "は緯度経度で持つ位置が図面の平面直角座標系に変換できる範囲にないため、配置できません。",
                    kTitle, MB_OK | MB_ICONERROR);
    if (!geographic.IsEmpty())
        VMessageBox(frame,
                    geographic + "は図面の測地系に変換できない緯度経度 (地理座標系) で位置を持つため、配置できません。"
                                 "図面の平面直角座標系に変換したファイルを読み込んでください。",
                    kTitle, MB_OK | MB_ICONERROR);
    if (keysFound) {
        TakeSystem(manager, doc, held, zone, prm);
    } else if (unknownPcs) {
        CString text;
        text.Format("座標系コード %u はこのプログラムの測地系にないため、図面の測地系は変更しませんでした。",
                    unknownPcs);
        VMessageBox(frame, text, kTitle, MB_OK | MB_ICONWARNING);
    }
    return static_cast<int>(placed.size());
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
