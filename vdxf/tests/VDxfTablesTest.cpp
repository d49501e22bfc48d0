/*
 * Builds line type, layer and style records in code or from short DXF text, then compares the code
 * and value pairs they write. Most checks look only at the end of the output, so the pairs written
 * before it need not be listed. The table test also follows handles from a table into its records.
 */
#include "VDxfTables.h"
#include "VDxfTestUtil.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
// p must hold at least n pairs, or the start iterator would fall before the beginning.
VPairs Tail(const VPairs& p, size_t n) { return VPairs(p.end() - static_cast<long>(n), p.end()); }
}

TEST(VDxfTables, LineTypeDashes)
{
    VDxfLType dot;
    dot.DashCount = 1;
    // A lone dash of 5.0 is written as two elements, a 0.0 and a gap of -5.0, so 73 becomes 2.
    dot.Dashes[0] = 5.0;
    const VPairs d = VDxfPairsOf(VDxfBytesOf(dot));
    EXPECT_EQ(Tail(d, 6),
              (VPairs{{"73", "2"}, {"40", "5.0"}, {"49", "0.0"}, {"74", "0"}, {"49", "-5.0"}, {"74", "0"}}));
    VDxfLType dash;
    dash.DashCount = 2;
    // Both lengths are given as positive; the second is written negative, as a gap. With no
    // TotalLength set, group 40 is their sum, 15.0.
    dash.Dashes[0] = 10.0;
    dash.Dashes[1] = 5.0;
    EXPECT_EQ(Tail(VDxfPairsOf(VDxfBytesOf(dash)), 6),
              (VPairs{{"73", "2"}, {"40", "15.0"}, {"49", "10.0"}, {"74", "0"}, {"49", "-5.0"}, {"74", "0"}}));
    dash.TotalLength = 20.0;
    // A TotalLength that is set replaces the sum. Five pairs from the end is the 40 pair.
    EXPECT_EQ(Tail(VDxfPairsOf(VDxfBytesOf(dash)), 5)[0], (std::pair<std::string, std::string>{"40", "20.0"}));
    // A count beyond the ten dashes held writes only those ten.
    VDxfLType many;
    many.DashCount = 25;
    for (double& x : many.Dashes) x = 1.0;
    const VPairs m = VDxfPairsOf(VDxfBytesOf(many));
    int dashes = 0;
    for (const auto& p : m) dashes += p.first == "49";
    EXPECT_EQ(dashes, 10);
    for (const auto& p : m) {
        if (p.first == "73") {
            EXPECT_EQ(p.second, "10");
        }
    }
}

TEST(VDxfTables, LineTypeReadKeepsTenDashes)
{
    std::string text = "2\r\nDOT\r\n73\r\n12\r\n";
    // The dashes run from 1 to 12, so a 10.0 in the last slot shows that 11 and 12 were dropped
    // and did not overwrite it.
    for (int i = 0; i < 12; ++i) text += "49\r\n" + std::to_string(i + 1) + "\r\n74\r\n0\r\n";
    VDxfLType lt;
    VDxfReadInto(lt, text);
    EXPECT_EQ(lt.DashCount, 10);
    EXPECT_DOUBLE_EQ(lt.Dashes[9], 10.0);
    // A second read into the same record fills from slot 0 again, and a negative count becomes 0.
    VDxfReadInto(lt, "49\r\n7\r\n73\r\n-4\r\n");
    EXPECT_DOUBLE_EQ(lt.Dashes[0], 7.0);
    EXPECT_EQ(lt.DashCount, 0);
}

TEST(VDxfTables, TablesWriteCountsAndOwners)
{
    VDxfLTypeTbl lt;
    EXPECT_EQ(VDxfPairsOf(VDxfBytesOf(lt))[4], (std::pair<std::string, std::string>{"70", "0"}));
    lt.Handle = 5;
    auto* a = new VDxfLType;
    a->Handle = 0x14;
    lt.AddData(a);
    // With three records in the line type table group 70 is 1, and the empty table above gives 0.
    lt.AddData(new VDxfLType);
    lt.AddData(new VDxfLType);
    const VPairs p = VDxfPairsOf(VDxfBytesOf(lt));
    EXPECT_EQ(VPairs(p.begin(), p.begin() + 5),
              (VPairs{{"0", "TABLE"}, {"2", "LTYPE"}, {"5", "5"}, {"100", "AcDbSymbolTable"}, {"70", "1"}}));
    // Handles are written in hexadecimal, and 330 carries the handle of the owning table.
    EXPECT_EQ(VPairs(p.begin() + 5, p.begin() + 8), (VPairs{{"0", "LTYPE"}, {"5", "14"}, {"330", "5"}}));
    EXPECT_EQ(p.back(), (std::pair<std::string, std::string>{"0", "ENDTAB"}));
    // A record in no table has no 330 pair, so its 100 comes third.
    VDxfLType free;
    EXPECT_EQ(VDxfPairsOf(VDxfBytesOf(free))[2], (std::pair<std::string, std::string>{"100", "AcDbSymbolTableRecord"}));

    VDxfLayerTbl layers;
    // The 70 value read here does not set Count, which stays 0 until a record is added.
    VDxfReadInto(layers, "5\r\n2\r\n70\r\n5\r\n0\r\nLAYER\r\n");
    EXPECT_EQ(layers.Handle, 2u);
    EXPECT_EQ(layers.Count, 0);
    auto* layer = new VDxfLayer;
    layers.AddData(layer);
    VDxfReadInto(*layer, "2\r\n境界\r\n62\r\n-3\r\n6\r\nDASHED\r\n370\r\n-3\r\n390\r\nF\r\n");
    EXPECT_EQ(layer->Color, -3);
    EXPECT_EQ(Tail(VDxfPairsOf(VDxfBytesOf(*layer)), 4),
              (VPairs{{"62", "-3"}, {"6", "DASHED"}, {"370", "-3"}, {"390", "F"}}));
    EXPECT_EQ(VDxfPairsOf(VDxfBytesOf(layers))[4].second, "1");
    std::unique_ptr<VDxfRec> copy(layers.Clone());
    // The clone keeps the handle but none of the records.
    EXPECT_EQ(static_cast<VDxfTbl*>(copy.get())->Count, 0);
    EXPECT_EQ(copy->Handle, 2u);
}

TEST(VDxfTables, StyleAlwaysWrites42)
{
    VDxfStyle s;
    // The 9 read for group 42 is not written back; 2.5 is.
    VDxfReadInto(s, "2\r\nStandard\r\n42\r\n9\r\n3\r\ntxt\r\n4\r\nbig\r\n71\r\n4\r\n");
    EXPECT_EQ(
        Tail(VDxfPairsOf(VDxfBytesOf(s)), 7),
        (VPairs{{"40", "0.0"}, {"41", "1.0"}, {"50", "0.0"}, {"71", "4"}, {"42", "2.5"}, {"3", "txt"}, {"4", "big"}}));
    s.UserIndex = 3;
    VDxfStyle c(s);
    // Copying resets UserIndex to -1 while the name is kept.
    EXPECT_EQ(c.UserIndex, -1);
    EXPECT_EQ(c.Name, "Standard");
}
