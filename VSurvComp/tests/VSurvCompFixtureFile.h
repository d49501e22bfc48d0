#pragma once
// A test's output held as a text fixture in its data folder: compared byte for byte, or written
// from the current code when the named environment variable is set.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

inline void VSurvCompCheckFixture(const std::string& path, const std::string& text,
                                  const char* writeVar = "ALVANE_WRITE_BLOCK_FIXTURES")
{
    if (std::getenv(writeVar)) {
        std::ofstream(path, std::ios::binary) << text;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in.good()) << "no fixture " << path;
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, text) << "the output differs from " << path;
}
