// Image files as image records take them: the TIFF fields with the EXIF, GPS and GeoTIFF ones,
// the JPEG tags, the georeferencing test, and the decode under a drawing's budget.

#include "VCImageTag.h"
#include "VFuzzTarget.h"
#include "VImageBitmap.h"
#include "VTextCodec.h"

#include "CStringArray.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vfuzz::InitApp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vfuzz::InitApp();
    const CString path = vfuzz::InputFile(data, size, "image.tif");
    const QString native = VToQString(path);
    std::vector<VImageProp> props;
    VImageReadTags(native, &props);
    VCImageIsGeoTiff(path);
    VCImageTag tag;
    if (tag.Read(path) == 1) {
        const unsigned n = tag.GetDataCnt();
        std::vector<unsigned> ids(n ? n : 1);
        tag.GetDataIdAll(n, ids.data());
        for (unsigned i = 0; i < n && i < 64; ++i) {
            unsigned type = 0;
            CStringArray values;
            tag.GetData(ids[i], &type, &values);
            CString text;
            tag.GetDataText(ids[i], &text);
        }
    }
    VImageDecodeBudget budget(64LL * 1024 * 1024);
    VImageBitmap bmp;
    VImageBitmapDecode(&bmp, native);
    return 0;
}
