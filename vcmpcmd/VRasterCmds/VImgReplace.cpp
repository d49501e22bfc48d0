/*
 * Makes processed copies of image records and exchanges them for the originals. VImgReplaceEach is
 * the whole round: it filters the selection, checks sizes, asks, converts each image into a clone
 * and hands the clones to VImgReplaceImages, which does the exchange in one undo job. VImgAdopt is
 * the one place where a bitmap enters a copy, used by the clone and the rendering paths alike.
 * Copies stay in unique pointers until the drawing has taken them, so an early return frees them
 * and leaves the records alone.
 */
#include "VImgReplace.h"

#include "VCBuff.h"
#include "VCImage.h"
#include "VCMat.h"
#include "VCadDoc.h"
#include "VCadDocRect.h"
#include "VCanvas.h"
#include "VDocMgr.h"
#include "VGdbTbl.h"
#include "VImageBitmap.h"
#include "VImgBridge.h"
#include "VImgCmd.h"
#include "VImgPixelRun.h"
#include "VMessageBox.h"
#include "VRect.h"
#include "VRectAng.h"
#include "VTextCodec.h"
#include "VUndoJob.h"

#include <QDir>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

std::unique_ptr<VImageBitmap> VImgColourToBitmap(const cv::Mat& bgr, int bitsPixel)
{
    // An empty or non-colour matrix gives null before OpenCV sees it, since cvtColor would throw
    // on it.
    if (bgr.empty() || bgr.channels() != 3) return nullptr;
    if (bitsPixel == 1) return VImgIplToBitmap1(bgr);
    if (bitsPixel == 8) {
        cv::Mat grey;
        cv::cvtColor(bgr, grey, cv::COLOR_BGR2GRAY);
        return VImgIplGrayToBitmap8(grey);
    }
    return VImgIplToBitmap24(bgr);
}

void VImgAdopt(VCImage* source, VCImage* copy, std::unique_ptr<VImageBitmap> bitmap)
{
    if (!copy || !bitmap) return;
    // AttachBitmap takes the new bitmap and hands back the previous one, which is held here so
    // that it is deleted on return.
    std::unique_ptr<VImageBitmap> old(static_cast<VImageBitmap*>(copy->AttachBitmap(bitmap.release())));
    // A set bit is a bright pixel; a record whose palette shows index 1 darker than index 0 (a scan
    // kept white-is-zero) would show the result as a negative once its palette is copied, so its
    // bits are turned to keep the pixels as computed.
    if (VImgCopyDpiPalette(source, copy) == 1) {
        auto* b = static_cast<VImageBitmap*>(copy->GetBitmap());
        const QVector<QRgb> table = b ? b->image.colorTable() : QVector<QRgb>();
        // For example, with index 0 white (255) and index 1 black (0), a pixel computed as bright
        // has bit 1 and would show black; turned to 0 it shows white.
        if (table.size() == 2 && qGray(table[1]) < qGray(table[0])) b->image.invertPixels();
    }
    // Comes last, once the pixels and the palette are final.
    copy->ResetImageData();
}

std::unique_ptr<VCImage> VImgCloneWith(VCImage* image, std::unique_ptr<VImageBitmap> bitmap)
{
    if (!image) return nullptr;
    std::unique_ptr<VCImage> copy(static_cast<VCImage*>(image->Clone()));
    if (copy && bitmap) VImgAdopt(image, copy.get(), std::move(bitmap));
    return copy;
}

VImgRenderFile::VImgRenderFile(const char* prefix) : m_file(QDir::tempPath() + "/" + prefix + "_XXXXXX.jpg")
{
    // The unique name exists only once the file has been opened, so Path is of use only after Ok
    // has answered true.
    m_ok = m_file.open();
}

CString VImgRenderFile::Path() const { return VFromQString(m_file.fileName()); }

VRectAng VImgPaperPlace(VDocMgr* manager, VCImage* image)
{
    VRectAng place;
    const auto* stored = image ? dynamic_cast<const VRectAng*>(image->GetVShape()) : nullptr;
    if (!stored) return place;
    // Works on a copy, so the matrix below does not move the record's own rectangle.
    place = *stored;
    if (VCMat* mat = manager ? manager->GetMat(-1, image->MatNo()) : nullptr) place.MatrixUP(mat->GetVGMat());
    return place;
}

std::unique_ptr<VCImage> VImgCloneAt(VDocMgr* manager, VCImage* image, const VRect& paperArea)
{
    if (!image) return nullptr;
    std::unique_ptr<VCImage> copy(static_cast<VCImage*>(image->Clone()));
    if (!copy) return nullptr;
    auto place = std::make_unique<VRectAng>(paperArea);
    if (VCMat* mat = manager ? manager->GetMat(-1, -2) : nullptr) place->MatrixPU(~mat->GetVGMat());
    if (!copy->SetVShape(place.get())) return nullptr;
    // The copy owns the rectangle once SetVShape has accepted it; on a refusal both are freed by
    // their unique pointers.
    place.release();
    return copy;
}

bool VImgTakeRendering(VCImage* source, VCImage* copy, const CString& file, bool mono)
{
    if (!copy) return false;
    if (mono) {
        const cv::Mat loaded = VImgReadFile(file, cv::IMREAD_COLOR);
        if (!loaded.empty()) {
            cv::Mat grey, bin;
            cv::cvtColor(loaded, grey, cv::COLOR_BGR2GRAY);
            // Only values above 64 become white: grey 64 turns to 0, grey 65 to 255.
            cv::threshold(grey, bin, 64, 255, cv::THRESH_BINARY);
            if (std::unique_ptr<VImageBitmap> bmp = VImgIplGrayToBitmap1(bin)) {
                VImgAdopt(source, copy, std::move(bmp));
                return true;
            }
        }
    }
    // Also reached with mono when the file could not be decoded or no 1-bit bitmap came of it.
    return copy->ReadImage(file) != 0;
}

int VImgReplaceImages(VDocMgr* manager, const CString& title, const std::vector<VCImage*>& olds,
                      std::vector<std::unique_ptr<VCImage>>* news, const VRect* area)
{
    VCadDoc* doc = manager ? manager->GetCadData() : nullptr;
    if (!doc || !news || news->size() != olds.size()) return 0;
    // Every record is checked before the undo job opens, so a refusal leaves no half-done exchange
    // behind.
    for (VCImage* old : olds)
        if (!old || !old->GetParent(-1)) return 0;
    VCanvas* view = manager->GetView();
    VRect shown;
    bool any = false;
    if (area) {
        shown = *area;
        any = true;
    }
    {
        VUndoJob job(&doc->undo, title);
        for (size_t i = 0; i < olds.size(); ++i) {
            std::unique_ptr<VCImage>& copy = (*news)[i];
            if (copy.get() == olds[i]) {
                // The entry is the stored record itself; without the release, news would delete a
                // record that is still in the drawing.
                copy.release();
                continue;
            }
            VGdbTbl* parent = olds[i]->GetParent(-1);
            if (copy && parent->AddData(copy.get())) {
                // AddData stores the copy at a place of its own choosing, so it is taken out of
                // the sequence and put in again right after the old record. The old one serves as
                // the anchor and is therefore deleted only afterwards.
                parent->DelRec(copy.get());
                parent->_InsAfter(olds[i], copy.get());
                VRect box;
                if (VCadDocGetRect(copy.get(), &box, manager->GetAttr(-1), view ? &view->CPMat() : nullptr)) {
                    // The first box stands alone, because joining it with the unset rectangle
                    // could widen the redrawn area.
                    shown = any ? (shown | box) : box;
                    any = true;
                }
                copy.release();
            }
            olds[i]->DelData();
        }
    }
    doc->modified = 1;
    if (any) manager->InvalidateEdit(shown);
    if (view) VCadDocSetDispArea(view, manager->GetCadPage(-1));
    return 1;
}

int VImgReplaceEach(VDocMgr* manager, const VImgEachDef& def, const std::function<bool(VCImage*)>& accept,
                    const std::function<std::unique_ptr<VImageBitmap>(VCImage*)>& convert)
{
    CWnd* parent = manager ? manager->GetView() : nullptr;
    std::vector<VCImage*> olds;
    for (VCImage* image : VImgSelectedImages(manager))
        if (accept(image)) olds.push_back(image);
    if (olds.empty()) {
        VMessageBox(parent, def.warning, def.title, MB_OK | MB_ICONWARNING);
        return 0;
    }
    // Sizes are checked for all images before the question, so the user is not asked about work
    // that would then be refused.
    for (VCImage* image : olds)
        if (!VImgResultFits(parent, def.title, def.title, image->GetWidth(), image->GetHeight(),
                            def.resultBits ? def.resultBits : image->GetBitsPixel()))
            return 0;
    if (VMessageBox(parent, def.question, def.title, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return 0;
    VCBuff list;
    for (VCImage* image : olds) list.Add(image);
    VRect area;
    // Measured while the old records still exist; the area they leave has to be redrawn too.
    const bool hasArea = list.GetRect(&area) != 0;
    VImgClearSelection(manager);
    std::vector<std::unique_ptr<VCImage>> news;
    // All conversions finish before the first record is exchanged. If the third of five fails, the
    // two clones already made are freed and the drawing keeps its five images.
    for (VCImage* image : olds) {
        std::unique_ptr<VImageBitmap> bmp;
        if (!VImgRunPixels(parent, def.title, def.title, [&] { bmp = convert(image); })) return 0;
        news.push_back(VImgCloneWith(image, std::move(bmp)));
        if (!news.back()) return 0;
    }
    if (!VImgReplaceImages(manager, def.undoTitle, olds, &news, hasArea ? &area : nullptr)) return 0;
    return static_cast<int>(olds.size());
}
