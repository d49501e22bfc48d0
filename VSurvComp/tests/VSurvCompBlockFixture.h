#pragma once
// Stored blocks held as fixtures: the "計算DATA" bytes each form of a calculation writes for an
// element with every stored field set, kept in a file of the test's data folder (one "name hex"
// line per form), so that reworking a writer or reader shows any byte it moves. With
// ALVANE_WRITE_BLOCK_FIXTURES set the file is written from the current writer instead.

#include "VSurvCompBlockBytes.h"
#include "VSurvCompElm.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace vblockfixture {

using Block = std::vector<unsigned char>;

inline std::string Hex(const Block& b)
{
    std::string s;
    char two[3];
    for (unsigned char c : b) {
        std::snprintf(two, sizeof two, "%02x", c);
        s += two;
    }
    return s;
}

// The block e writes.
inline Block Written(VSurvCompElm& e)
{
    std::unique_ptr<VCParts> rec(VCPartsClone());
    if (!e.SetVGdbRecCalcData(rec.get())) return {};
    return VSurvCompCalcBlock(rec.get());
}

// The block fresh writes after reading block (empty when the read fails).
inline Block ReadAndWritten(VSurvCompElm& fresh, const Block& block)
{
    const auto rec = VSurvCompBlockRec(block);
    if (!fresh.GetVGdbRecCalcData(rec.get())) return {};
    return Written(fresh);
}

// The block e writes, checked to be read back by a fresh element of its kind as the same bytes.
template <class E> Block RoundTrip(E& e)
{
    const Block written = Written(e);
    E back;
    EXPECT_FALSE(written.empty());
    EXPECT_EQ(ReadAndWritten(back, written), written);
    return written;
}

// Each named block against the fixture file at path.
inline void Check(const std::string& path, const std::vector<std::pair<std::string, Block>>& blocks)
{
    if (std::getenv("ALVANE_WRITE_BLOCK_FIXTURES")) {
        std::ofstream out(path, std::ios::binary);
        for (const auto& b : blocks) out << b.first << " " << Hex(b.second) << "\n";
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in.good()) << "no fixture " << path;
    std::map<std::string, std::string> kept;
    std::string name, hex;
    while (in >> name >> hex) kept[name] = hex;
    for (const auto& b : blocks) {
        ASSERT_TRUE(kept.count(b.first)) << "no block " << b.first << " in " << path;
        EXPECT_EQ(kept[b.first], Hex(b.second)) << "the stored block of " << b.first << " differs from " << path;
    }
}

} // namespace vblockfixture
