/*
 * Looks the command number up in kDefs and hands that row to VImgReplaceEach with two callbacks
 * bound to the same number: Accepts decides which images the command applies to, and Convert makes
 * the new bitmap of each.
 */
#include "VImageChgCol.h"

#include "VCImage.h"
#include "VImageBitmap.h"
#include "VImgBridge.h"
#include "VImgReplace.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

namespace {

struct ChgColDef {
    UINT cmdNo;
    VImgEachDef def;
};

const ChgColDef kDefs[] = {
    {VIMAGECHGCOL_BINARY,
     {"画像２値化", "画像の画像２値化をします。よろしいですか。", "２値化できる画像を選択してから実行してください。",
      "画像BIT変更", 1}},
    {VIMAGECHGCOL_GREY,
     {"画像グレー化", "画像のグレー化をします。よろしいですか。", "グレー化できる画像を選択してから実行してください。",
      "画像BIT変更", 8}},
    {VIMAGECHGCOL_COLOUR,
     {"画像カラー化", "画像のカラー化をします。よろしいですか。", "カラー化できる画像を選択してから実行してください。",
      "画像BIT変更", 24}},
    {VIMAGECHGCOL_INVERT,
     {"画像色反転", "画像の色反転をします。よろしいですか。", "画像を選択してから実行してください。", "画像BIT変更",
      0}},
};

// Refuses an image that already has the wanted depth. An 8-bit image is refused for grey but taken
// for two-tone, colour and inversion; colour also refuses depths above 24.
bool Accepts(UINT cmdNo, VCImage* image)
{
    const int bits = image->GetBitsPixel();
    switch (cmdNo) {
    case VIMAGECHGCOL_BINARY: return bits != 1;
    case VIMAGECHGCOL_GREY: return bits != 8;
    case VIMAGECHGCOL_COLOUR: return bits < 24;
    default: return true;
    }
}

cv::Mat Grey(const cv::Mat& colour)
{
    cv::Mat grey;
    // cvtColor throws on an empty matrix, so an image that did not load is passed on empty.
    if (!colour.empty()) cv::cvtColor(colour, grey, cv::COLOR_BGR2GRAY);
    return grey;
}

// A file that does not decode leaves the record's own pixels in the copy.
std::unique_ptr<VImageBitmap> Convert(UINT cmdNo, VCImage* image)
{
    switch (cmdNo) {
    case VIMAGECHGCOL_BINARY: return VImgIplGrayToBitmap1(VImgToBinary(image, 1));
    case VIMAGECHGCOL_GREY: return VImgIplGrayToBitmap8(Grey(VImgToMat(image, 0, 1)));
    case VIMAGECHGCOL_COLOUR: return VImgIplToBitmap24(VImgToMat(image, 0, 1));
    default: break;
    }
    const int bits = image->GetBitsPixel();
    // The depth picks the form to invert in, and the same test below picks the matching bitmap.
    // Depths other than 1 and 8 come out as 24-bit.
    cv::Mat m = bits == 1 ? VImgToBinary(image, 1) : bits == 8 ? Grey(VImgToMat(image, 0, 1)) : VImgToMat(image, 0, 1);
    if (m.empty()) return nullptr;
    // Each 8-bit value v becomes 255 - v, so 0 turns into 255 and 200 into 55.
    cv::bitwise_not(m, m);
    if (bits == 1) return VImgIplGrayToBitmap1(m);
    if (bits == 8) return VImgIplGrayToBitmap8(m);
    return VImgIplToBitmap24(m);
}

} // namespace

VCadOpsEvent* VImageChgCol(VDocMgr* manager, UINT cmdNo)
{
    for (const ChgColDef& d : kDefs)
        if (d.cmdNo == cmdNo) {
            VImgReplaceEach(
                manager, d.def, [cmdNo](VCImage* image) { return Accepts(cmdNo, image); },
                [cmdNo](VCImage* image) { return Convert(cmdNo, image); });
            break;
        }
    return nullptr;
}
