#pragma once
// Pixels carried between the image records' bitmaps (QImage inside a VImageBitmap) and the image
// library's matrices (8-bit, 3 channels in blue-green-red order, or 1 channel). Nothing goes
// through a file: where pixels have to pass a JPEG encoding on their way to the filters they are
// encoded and decoded in memory, and a picture with a side past the codec's goes on without it.
// Memory that runs out throws, for the command to tell.

#include "CString.h"

#include <opencv2/core.hpp>

#include <memory>

class VCImage;
class VImageBitmap;

// 1 when saved with the encoder the extension names (BMP for any other or none), else 0.
int VImgSaveBitmap(const CString& path, VImageBitmap* bitmap);
// The record's bitmap to the path; a bitmap the encoder refuses is tried once more through a TIFF
// copy of itself.
int VImgSaveImage(const CString& path, VCImage* image);
// A file as one channel of 0 and 255: grey above 64 is 255. Empty when the file does not load.
// The image file at path as OpenCV reads it with flags; empty when it cannot be read, also when
// the reader refuses it by throwing (a header that declares more pixels than it takes).
cv::Mat VImgReadFile(const CString& path, int flags);
cv::Mat VImgLoadBinary(const CString& path);

// The record's pixels as the filters see them: 3 channels (or 1 with grey set), after a JPEG
// encoding and decoding when jpeg is set and the codec takes the picture's sides. Empty without
// pixels.
cv::Mat VImgToMat(VCImage* image, int grey, int jpeg);
// A binary matrix (0 and 255) of the record, grey above 64 being 255, as VImgLoadBinary makes it.
cv::Mat VImgToBinary(VCImage* image, int jpeg);

// A new 24-bit bitmap of the size, uninitialised, and in rows a header over its pixel rows (red,
// green, blue); null when the size is not positive or memory runs out.
std::unique_ptr<VImageBitmap> VImgNewBitmap24(int width, int height, cv::Mat* rows);
// New bitmaps of the matrix; null when the matrix is empty or of the wrong channel count.
std::unique_ptr<VImageBitmap> VImgIplToBitmap24(const cv::Mat& img);
// A bit is set (white) where all three channels are above 128.
std::unique_ptr<VImageBitmap> VImgIplToBitmap1(const cv::Mat& img);
std::unique_ptr<VImageBitmap> VImgIplGrayToBitmap1(const cv::Mat& img);
// An indexed bitmap whose palette entry i is grey i.
std::unique_ptr<VImageBitmap> VImgIplGrayToBitmap8(const cv::Mat& img);
// The depth of the record the result replaces: 1 and 8 as they say, any other 24. Takes one or
// three channels whatever the depth.
std::unique_ptr<VImageBitmap> VImgIplToBitmap(const cv::Mat& img, int bitsPixel);

// The source's resolution to the target when either value differs; with both 1 bit per pixel the
// palette too, and then 1, else 0.
int VImgCopyDpiPalette(VCImage* source, VCImage* target);
