// A step of pixel work that the allocator or the image library stops is told, never thrown on:
// memory running out is named, any other refusal is the plain failure; and a result is held to
// what one image may take, at that size and not a row past it.

#include "VImgPixelRun.h"

#include "VImageBitmap.h"
#include "VMessageBox.h"

#include <opencv2/core.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <vector>

TEST(VImgPixelRun, WhatStopsTheWorkIsToldAndNothingEscapes)
{
    std::vector<CString> told;
    const VMessageBoxHandler old = VSetMessageBoxHandler([&told](const VMessageBoxRequest& r) {
        told.push_back(r.text);
        EXPECT_EQ(CString("画像雑音除去"), r.caption);
        return IDOK;
    });
    const struct Row {
        const char* name;
        std::function<void()> work;
        int ran;
        const char* text;
    } rows[] = {
        {"through", [] {}, 1, nullptr},
        {"allocation", [] { throw std::bad_alloc(); }, 0, "画像雑音除去に失敗しました。\nメモリーが不足しています。"},
        // As the library's allocator reports a failure.
        {"library's memory", [] { CV_Error(cv::Error::StsNoMem, "Failed to allocate"); }, 0,
         "画像雑音除去に失敗しました。\nメモリーが不足しています。"},
        {"library's refusal", [] { CV_Error(cv::Error::StsBadArg, "refused"); }, 0, "画像雑音除去に失敗しました。"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        told.clear();
        EXPECT_EQ(r.ran, VImgRunPixels(nullptr, "画像雑音除去", "画像雑音除去", r.work));
        if (r.text) {
            ASSERT_EQ(1u, told.size());
            EXPECT_EQ(CString(r.text), told[0]);
        } else {
            EXPECT_TRUE(told.empty());
        }
    }
    VSetMessageBoxHandler(old);
}

TEST(VImgPixelRun, AResultIsHeldToWhatOneImageMayTake)
{
    std::vector<CString> told;
    const VMessageBoxHandler old = VSetMessageBoxHandler([&told](const VMessageBoxRequest& r) {
        told.push_back(r.text);
        return IDOK;
    });
    const struct Row {
        double w, h;
        int bits, fits;
    } rows[] = {
        {32768, 32768, 8, 1},                         // 1024 MB exactly
        {32768, 32769, 8, 0},                         // a row more
        {16384, 21845, 24, 1},                        // 24-bit rows of 49,152 bytes
        {16384, 21846, 24, 0}, {262144, 32768, 1, 1}, // 1-bit rows of 32,768 bytes
        {262145, 32768, 1, 0},                        // padded to one more word a row
        {1e12, 1, 24, 0},                             // sides past any integer
        {0, 100, 24, 1},                              // nothing to hold is not this check's to refuse
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.w << " x " << r.h << " x " << r.bits);
        told.clear();
        EXPECT_EQ(r.fits, VImgResultFits(nullptr, "画像カラー化", "画像カラー化", r.w, r.h, r.bits));
        ASSERT_EQ(r.fits ? 0u : 1u, told.size());
        if (!r.fits) {
            EXPECT_EQ(0, told[0].Find("画像カラー化の結果の画像 (")) << told[0].GetString();
            CString limit;
            limit.Format("%lld MB を超える", static_cast<long long>(kVImagePerImageBytes / (1024 * 1024)));
            EXPECT_GE(told[0].Find(limit), 0) << told[0].GetString();
        }
    }
    VSetMessageBoxHandler(old);
}
