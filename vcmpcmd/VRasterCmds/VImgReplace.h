#pragma once
// Processed copies taking the place of image records: a copy of a record with new pixels, and the
// exchange of records for their copies in one undo job, each copy standing where its record stood
// in the drawing order. The one-shot commands that change every selected image share the whole
// round (warning, question, conversion, exchange).

#include "CString.h"
#include "VTypes.h"

#include <QTemporaryFile>

#include <opencv2/core.hpp>

#include <functional>
#include <memory>
#include <vector>

class VCImage;
class VDocMgr;
class VImageBitmap;
class VRect;
class VRectAng;

// A three-channel result for a record of bits per pixel: 1 bit where all channels are above 128,
// 8 bits grey, any other depth 24 bits.
std::unique_ptr<VImageBitmap> VImgColourToBitmap(const cv::Mat& bgr, int bitsPixel);

// copy shows bitmap (its previous one deleted) with the source's resolution and, both being 1 bit
// per pixel, its palette, the pixels still showing as computed.
void VImgAdopt(VCImage* source, VCImage* copy, std::unique_ptr<VImageBitmap> bitmap);

// A clone of the record; with a bitmap, the clone shows it with the record's resolution (and
// palette, both being 1 bit per pixel). Null when the record cannot be cloned.
std::unique_ptr<VCImage> VImgCloneWith(VCImage* image, std::unique_ptr<VImageBitmap> bitmap);

// A unique JPEG file for a drawing that comes back through the image reader, named after prefix;
// it goes with the object.
class VImgRenderFile {
public:
    explicit VImgRenderFile(const char* prefix);
    bool Ok() const { return m_ok; }
    CString Path() const;

private:
    QTemporaryFile m_file;
    bool m_ok = false;
};

// The image's placing rectangle in paper coordinates, through its own matrix record; an empty
// rectangle when the record keeps no placing rectangle.
VRectAng VImgPaperPlace(VDocMgr* manager, VCImage* image);

// A clone of image standing on paperArea (paper coordinates, taken back through the current
// matrix). Null when it cannot be cloned or placed.
std::unique_ptr<VCImage> VImgCloneAt(VDocMgr* manager, VCImage* image, const VRect& paperArea);

// copy takes the pixels of the drawn file: with mono a 1-bit image thresholded at 64 and the
// source's resolution and palette, else the file as the image reader reads it. false when neither
// could be read.
bool VImgTakeRendering(VCImage* source, VCImage* copy, const CString& file, bool mono);

// One undo job titled title: every olds[i] is replaced by news[i] (placed directly after it), a null
// news[i] only deletes olds[i], and news[i] equal to olds[i] keeps it. The copies are stored (taken
// from news); the document is marked modified and area (with the copies' boxes) redrawn. 0, with
// nothing changed, when the sizes differ, a record has no parent or there is no document.
int VImgReplaceImages(VDocMgr* manager, const CString& title, const std::vector<VCImage*>& olds,
                      std::vector<std::unique_ptr<VCImage>>* news, const VRect* area);

struct VImgEachDef {
    const char* title;    // caption of every box
    const char* question; // asked with OK and Cancel before anything changes
    const char* warning;  // when no selected image qualifies
    const char* undoTitle;
    int resultBits; // bits per pixel of the results, 0 for each image's own
};

// The selected images that accept takes are each replaced by a clone with the pixels convert makes
// (a clone of unchanged pixels when it makes none), after the question, in one undo job; the
// selection is emptied once the question is answered with OK. Before the question, a result that
// one image may not hold is refused with its limit; memory running out, or the image library
// refusing, is told and changes nothing. The number of images replaced.
int VImgReplaceEach(VDocMgr* manager, const VImgEachDef& def, const std::function<bool(VCImage*)>& accept,
                    const std::function<std::unique_ptr<VImageBitmap>(VCImage*)>& convert);
