#pragma once
// The sides the image library's codecs and warps take, and the run of a command's pixel work so
// that whatever the library refuses, or memory that runs out, comes back as a cause to tell
// instead of ending the program.

#include <opencv2/core.hpp>

#include <new>

// The JPEG codec takes no side longer than this; past it the pixels go on without their JPEG step.
constexpr int kVImgJpegSide = 65500;
// GIF keeps its sides in 16 bits.
constexpr int kVImgGifSide = 65535;
// The library's warps and remaps take only sides shorter than this (their coordinates are 16-bit):
// longer ones are worked a tile at a time.
constexpr int kVImgWarpSide = 32767;

enum class VImgFault {
    None,
    // An allocation failed.
    Memory,
    // The image library refused the work.
    Refused,
};

// Runs work (a step of pixel work that throws what the library and the allocator throw) and gives
// what stopped it.
template <typename Work> VImgFault VImgRun(Work&& work)
{
    try {
        work();
    } catch (const std::bad_alloc&) {
        return VImgFault::Memory;
    } catch (const cv::Exception& e) {
        return e.code == cv::Error::StsNoMem ? VImgFault::Memory : VImgFault::Refused;
    }
    return VImgFault::None;
}
