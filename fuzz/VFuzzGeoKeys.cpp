// Georeferenced TIFF files as the image commands read them: the decode into an image record, the
// coordinate system from its GeoKeys, its pixel size, its placement (a raster in degrees
// resampled onto the plane), and the binary load of the filters; and the GeoKey walk on raw
// directories and parameters.

#include "VCImage.h"
#include "VCImageTag.h"
#include "VFuzzTarget.h"
#include "VGMatrix.h"
#include "VImageBitmap.h"
#include "VImgBridge.h"
#include "VImgGeoKeys.h"
#include "VImgGeoPixel.h"
#include "VImgGeoPlane.h"
#include "VRectAng.h"

#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vfuzz::InitApp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vfuzz::InitApp();
    // The first bytes as a key directory, the rest as parameters.
    const std::size_t half = size / 2;
    std::vector<unsigned> dir;
    for (std::size_t i = 0; i + 1 < half; i += 2) dir.push_back(data[i] | (data[i + 1] << 8));
    std::vector<double> doubles;
    for (std::size_t i = half; i + 8 <= size; i += 8) {
        double d = 0;
        std::memcpy(&d, data + i, 8);
        doubles.push_back(d);
    }
    BYTE zone = 0;
    VCalcKeiPrm prm;
    VImgParseGeoKeys(dir, doubles, &zone, &prm);

    const CString path = vfuzz::InputFile(data, size, "geo.tif");
    VImageDecodeBudget budget(64LL * 1024 * 1024);
    VCElmAttr attr;
    std::unique_ptr<VCImage> rec(VCImageClone(new VRectAng(0, 0, 100, 100, 0), &attr));
    if (rec->ReadImage(path)) {
        BYTE z = 1;
        VCalcKeiPrm p;
        VImgReadGeoKeys(rec.get(), &z, &p);
        VImgKeiText(z, p);
        double across = 0, down = 0;
        if (VImgReadPixelSize(rec.get(), &across, &down)) VImgPixelSizeFits(across, down, false, nullptr, nullptr);
        VGMatrix g;
        if (VCImageGetGeoTiffPos(rec.get(), &g)) {
            // A raster in degrees resampled onto zone IX as the read does, within a small limit.
            const VImgGeoModel model = VImgReadGeoModel(rec.get());
            VCalcKeiPrm plane;
            VCalcGetKeiPrm(9, &plane);
            if (model.IsGeographic()) VImgGeographicToPlane(rec.get(), plane, model.geographic, &g, 16LL * 1024 * 1024);
        }
        VImgToBinary(rec.get(), 1);
    }
    VImgLoadBinary(path);
    return 0;
}
