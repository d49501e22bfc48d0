/*
 * Turns the command number into a direction once, then gives VImgReplaceEach a callback that
 * loads, mirrors and repacks each image at its own depth.
 */
#include "VImageFlip.h"

#include "VCImage.h"
#include "VImageBitmap.h"
#include "VImgBridge.h"
#include "VImgReplace.h"

#include <opencv2/core.hpp>

VCadOpsEvent* VImageFlip(VDocMgr* manager, UINT cmdNo)
{
    if (cmdNo != VIMAGEFLIP_LR && cmdNo != VIMAGEFLIP_UD) return nullptr;
    const bool lr = cmdNo == VIMAGEFLIP_LR;
    const VImgEachDef def{lr ? "画像左右反転" : "画像上下反転",
                          lr ? "画像の左右反転をします。よろしいですか。" : "画像の上下反転をします。よろしいですか。",
                          "画像を選択してから実行してください。", "画像変転", 0};
    VImgReplaceEach(
        manager, def, [](VCImage*) { return true; },
        [lr](VCImage* image) -> std::unique_ptr<VImageBitmap> {
            const cv::Mat loaded = VImgToMat(image, 0, 1);
            if (loaded.empty()) return nullptr;
            cv::Mat flipped;
            // Code 1 reverses each row, so pixels 1 2 3 become 3 2 1; code 0 reverses the order of
            // the rows.
            cv::flip(loaded, flipped, lr ? 1 : 0);
            return VImgColourToBitmap(flipped, image->GetBitsPixel());
        });
    return nullptr;
}
