// A file whose counts or codes no drawing could hold is refused with the reason and the line,
// and nothing of it is kept.

#include "VDxfTestUtil.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Entities(const std::string& body)
{
    return "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nLINE\r\n8\r\n0\r\n10\r\n0\r\n20\r\n0\r\n11\r\n1\r\n21\r\n1\r\n" +
           body + "0\r\nENDSEC\r\n0\r\nEOF\r\n";
}

} // namespace

TEST(VDxfBadCount, ImpossibleCountsAndCodesAreRefusedWithTheirReason)
{
    // For a count, the line is that of the value: in the first row body's sixth line, 17 + 5 = 22.
    // The bad group code is refused at its own line, 17.
    const struct {
        const char* what;
        std::string file;
        const char* reason;
        unsigned line;
    } rows[] = {
        {"LWPOLYLINE vertices", Entities("0\r\nLWPOLYLINE\r\n8\r\n0\r\n90\r\n2147483647\r\n10\r\n0\r\n20\r\n0\r\n"),
         "頂点の数が不正です", 22},
        {"HATCH paths", Entities("0\r\nHATCH\r\n8\r\n0\r\n2\r\nSOLID\r\n70\r\n1\r\n91\r\n2147483647\r\n"),
         "境界の数が不正です", 26},
        {"HATCH edges", Entities("0\r\nHATCH\r\n8\r\n0\r\n91\r\n1\r\n92\r\n1\r\n93\r\n2147483647\r\n"),
         "境界の辺の数が不正です", 26},
        {"SPLINE knots", Entities("0\r\nSPLINE\r\n8\r\n0\r\n71\r\n3\r\n72\r\n2147483647\r\n73\r\n4\r\n"),
         "ノットの数が不正です", 24},
        {"SPLINE control points", Entities("0\r\nSPLINE\r\n8\r\n0\r\n71\r\n3\r\n72\r\n8\r\n73\r\n2147483647\r\n"),
         "制御点の数が不正です", 26},
        {"negative count", Entities("0\r\nLWPOLYLINE\r\n8\r\n0\r\n90\r\n-5\r\n"), "頂点の数が不正です", 22},
        {"group code 2^31", Entities("2147483648\r\n1\r\n"), "グループコードが不正です", 17},
    };
    for (const auto& r : rows) {
        VDxfObject doc;
        // Each row reads into a new document, so no error text or line carries over from the row
        // before.
        EXPECT_EQ(VDxfReadText(doc, r.file), 0) << r.what;
        EXPECT_NE(doc.ErrorText.str().find(r.reason), std::string::npos) << r.what << ": " << doc.ErrorText.GetString();
        EXPECT_EQ(doc.ErrorLine, r.line) << r.what;
    }
    // Counts that the file then holds read as before.
    VDxfObject fine;
    EXPECT_EQ(
        VDxfReadText(fine,
                     Entities("0\r\nLWPOLYLINE\r\n8\r\n0\r\n90\r\n2\r\n10\r\n0\r\n20\r\n0\r\n10\r\n1\r\n20\r\n0\r\n")),
        1);
    // The two are the LINE that Entities adds and the polyline, whose count of 2 matches its
    // vertices.
    EXPECT_EQ(fine.Count, 2);
}
