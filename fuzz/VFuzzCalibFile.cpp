// Camera calibration files as the lens correction reads them: the camera and distortion taken from
// the file storage, refused unless both are there, of their sizes and finite; what reads undistorts
// a small image and is written again to read back the same values.

#include "VFuzzTarget.h"
#include "VImgCalib.h"
#include "VImgCorrect.h"

#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vfuzz::InitApp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vfuzz::InitApp();
    const std::string text(reinterpret_cast<const char*>(data), size);
    cv::Mat camera, dist;
    if (!VImgReadCalibText(text, &camera, &dist)) return 0;
    if (camera.rows != 3 || camera.cols != 3 || dist.rows != 1) __builtin_trap();
    cv::Mat img(24, 32, CV_8UC3, cv::Scalar(10, 200, 90));
    VImgUndistortWhite(img, camera, dist);
    if (dist.cols == 4) {
        VImgCalib c;
        camera.convertTo(c.camera, CV_32F);
        dist.convertTo(c.distortion, CV_32F);
        c.rotation = cv::Mat::zeros(1, 3, CV_32F);
        c.translation = cv::Mat::zeros(1, 3, CV_32F);
        cv::Mat k2, d2;
        // Values beyond single precision come back as infinity, which the reader refuses.
        if (cv::checkRange(c.camera) && cv::checkRange(c.distortion) && !VImgReadCalibText(VImgCalibText(c), &k2, &d2))
            __builtin_trap();
    }
    // The same bytes as a file the command chose.
    VImgReadCalibFile(vfuzz::InputFile(data, size, "calib.xml"), &camera, &dist);
    return 0;
}
