/*
 * Maps an image command number to the code that carries it out, in one switch behind a single
 * guard on the document manager and the number's range. Interactive tools are allocated here and
 * handed back as events, while some numbers go to functions in other modules that either build the
 * event themselves or finish the job at once. The switch keeps no state, so each call stands
 * alone.
 */
#include "VRasterCmds.h"

#include "CString.h"
#include "VCadOpsAddImage1.h"
#include "VCadOpsImageAutoPos2.h"
#include "VCadOpsImageChgPrm.h"
#include "VCadOpsImageClip.h"
#include "VCadOpsImageFilters.h"
#include "VCadOpsImageOut.h"
#include "VCadOpsImagePaint.h"
#include "VCadOpsImageRasVec.h"
#include "VCadOpsImageSize.h"
#include "VCadOpsImageThinning.h"
#include "VImageChgCol.h"
#include "VImageFlip.h"
#include "VImageGeoTiffRead.h"
#include "VImageGousei.h"
#include "VImagePointCloudToImage.h"
#include "VImageTrackingRead.h"
#include "VImgCorrectCmds.h"

#include <new>

// Null has several meanings the caller can't tell apart: a rejected argument, a failed allocation,
// or a command that has already run. path reaches only the place, output and GeoTIFF cases; the
// others ignore it.
VCadOpsEvent* VRasterCmdsCreate(VDocMgr* manager, UINT cmdNo, const CString* path)
{
    // VRASTERCMD_LAST equals the highest number, 28, so a new command 29 would be turned away here
    // until that constant is raised too.
    if (!manager || cmdNo < 1 || cmdNo > VRASTERCMD_LAST) return nullptr;
    switch (cmdNo) {
    // With nothrow, running out of memory gives null instead of an exception passing out through
    // the extern "C" entry; exceptions thrown by a constructor still get through.
    case VRASTERCMD_PLACE: return new (std::nothrow) VCadOpsAddImage1(manager, path);
    case VRASTERCMD_CHGPRM: return new (std::nothrow) VCadOpsImageChgPrm(manager);
    case VRASTERCMD_OUTPUT: return new (std::nothrow) VCadOpsImageOut(manager, path);
    case VRASTERCMD_DILATE: return new (std::nothrow) VCadOpsImageDilate(manager);
    case VRASTERCMD_ERODE: return new (std::nothrow) VCadOpsImageErode(manager);
    case VRASTERCMD_NOISE: return new (std::nothrow) VCadOpsImageNoizu(manager);
    case VRASTERCMD_RASVEC: return new (std::nothrow) VCadOpsImageRasVec(manager);
    case VRASTERCMD_THINNING: return new (std::nothrow) VCadOpsImageThinning(manager);
    case VRASTERCMD_PAINT: return new (std::nothrow) VCadOpsImagePaint(manager);
    // Nothing is left to hand back after the call, so null here doesn't say whether the read
    // succeeded.
    case VRASTERCMD_GEOTIFF_READ: VImageGeoTiffRead(manager, path); return nullptr;
    case VRASTERCMD_POINTCLOUD: VImagePointCloudToImage(manager); return nullptr;
    case VRASTERCMD_CHG4:
    case VRASTERCMD_CHG4HOSEI:
    case VRASTERCMD_HOSEI:
    case VRASTERCMD_HOSEICAMERA: return VImgCorrectCmdCreate(manager, cmdNo);
    case VRASTERCMD_GOUSEI: return VImageGousei(manager);
    case VRASTERCMD_GOUSEI2: return VImageGousei2(manager);
    case VRASTERCMD_CUT: return new (std::nothrow) VCadOpsImageCut(manager);
    case VRASTERCMD_CLIP: return new (std::nothrow) VCadOpsImageClip(manager);
    case VRASTERCMD_SIZE: return new (std::nothrow) VCadOpsImageSize(manager);
    // These four share one function, which needs cmdNo to tell them apart.
    case VRASTERCMD_BINARY:
    case VRASTERCMD_GREY:
    case VRASTERCMD_COLOUR:
    case VRASTERCMD_INVERT: return VImageChgCol(manager, cmdNo);
    case VRASTERCMD_FLIPLR:
    case VRASTERCMD_FLIPUD: return VImageFlip(manager, cmdNo);
    case VRASTERCMD_TRACKING: return VImageTrackingRead(manager);
    case VRASTERCMD_AUTOPOS2: return new (std::nothrow) VCadOpsImageAutoPos2(manager);
    default: return nullptr;
    }
}
