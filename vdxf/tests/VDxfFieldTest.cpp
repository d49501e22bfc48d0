// The field tables that records read and write through: rows written in their order under
// their conditions, pairs taken by code whatever their order, and the codes no row takes left
// alone.

#include "VDxfTestUtil.h"

#include "VDxfField.h"

#include <gtest/gtest.h>

#include <string>

namespace fieldtest {

struct Toy {
    DWORD Handle = 0;
    VDxfEnti Enti;
    double X = 0.0;
    int Flags = 0;
    int Weight = -1;
    CString Name;
    CString Text;
    DWORD Owner = 0;
    double Width = 0.0;
    double Bulge = 0.0;
    std::vector<double> Knots;
    int Kept = 0;
};

const VDxfFields<Toy>& ToyFields()
{
    using F = VDxfField<Toy>;
    static const VDxfFields<Toy> fields{
        F::Handle(5, &Toy::Handle).Never(),
        F::Fixed(100, "AcDbToy"),
        F::Enti(&Toy::Enti),
        F::Real(10, &Toy::X),
        F::Int(70, &Toy::Flags).Unless(0),
        F::LineWeight(371, &Toy::Weight),
        F::Name(2, &Toy::Name).NotEmpty(),
        F::AppendText(1, &Toy::Text),
        F::AppendText(3, &Toy::Text).Never(),
        F::Handle(340, &Toy::Owner),
        F::Real(40, &Toy::Width).NonZero(),
        F::Real(42, &Toy::Bulge).Significant(),
        F::Fixed(280, [](const Toy& t) { return t.Flags & 1 ? "odd" : "even"; }).If([](const Toy& t) {
            return t.X >= 0;
        }),
        F::Count(72, "ノット", [](const Toy& t) { return static_cast<int>(t.Knots.size()); }),
        F::Custom(
            {41}, [](Toy& t, VDxfPairReader& r) { t.Knots.push_back(r.Real()); },
            [](CFile* f, const Toy& t) {
                for (double k : t.Knots) VDxfWriteReal(f, 41, k);
            }),
        // A second row of a code already taken is written but does not read.
        F::Int(10, &Toy::Kept),
    };
    return fields;
}

std::string Written(const Toy& t)
{
    CMemFile f;
    ToyFields().Write(&f, t);
    std::string s;
    for (const auto& p : VDxfPairsOf(std::string(f.Bytes().begin(), f.Bytes().end())))
        s += p.first + "=" + p.second + " ";
    return s;
}

unsigned ReadToy(Toy& t, const std::string& text)
{
    std::string buf = text;
    buf.push_back('\0');
    return ToyFields().Read(t, buf.data(), static_cast<unsigned>(text.size()), 0);
}

} // namespace fieldtest

using namespace fieldtest;

// A new record writes its rows in order: the unconditional ones and the defaults that are set.
TEST(VDxfField, RowsAreWrittenInTheirOrderUnderTheirConditions)
{
    Toy t;
    EXPECT_EQ(Written(t), "100=AcDbToy 62=256 10=0.0 371=-1 1= 340=0 280=even 72=0 10=0 ");
    t.Enti.Layer = "L";
    t.X = -1;
    t.Flags = 3;
    t.Weight = 33;
    t.Name = "N";
    t.Text = "T";
    t.Width = 1e-9;
    t.Bulge = 1e-9;
    t.Knots = {0.5, 1};
    t.Kept = 4;
    EXPECT_EQ(Written(t),
              "100=AcDbToy 8=L 62=256 10=-1.0 70=3 371=35 2=N 1=T 340=0 40=0.000000001 72=2 41=0.5 41=1.0 10=4 ");
    t.X = 0;
    t.Bulge = -2e-8;
    EXPECT_NE(Written(t).find(" 40=0.000000001 42=-0.00000002 280=odd 72=2 "), std::string::npos) << Written(t);
}

// Pairs go to their rows in any order; repeats replace (or append to) what came before, codes no
// row takes, negative and beyond the largest code, change nothing, and the attributes take theirs.
TEST(VDxfField, PairsAreTakenByCode)
{
    Toy t;
    const std::string text = "340\r\n1F\r\n10\r\n2.5\r\n1\r\nab\r\n3\r\ncd\r\n1\r\nef\r\n70\r\n7\r\n70\r\n9\r\n"
                             "8\r\nLAYER\r\n62\r\n3\r\n999\r\nx\r\n5000\r\n1\r\n07\r\n5\r\n41\r\n1\r\n41\r\n2\r\n"
                             "72\r\n2\r\n5\r\nA0\r\n280\r\nodd\r\n0\r\nEOF\r\n";
    const unsigned end = ReadToy(t, text);
    EXPECT_EQ(text.substr(end), "EOF\r\n");
    EXPECT_EQ(t.Owner, 0x1Fu);
    EXPECT_EQ(t.Handle, 0xA0u);
    EXPECT_DOUBLE_EQ(t.X, 2.5);
    EXPECT_EQ(t.Kept, 0) << "the first row of a code reads it";
    EXPECT_EQ(t.Text, "abcdef");
    EXPECT_EQ(t.Flags, 9);
    EXPECT_EQ(t.Enti.Layer, "LAYER");
    EXPECT_EQ(t.Enti.Color, 3);
    EXPECT_EQ(t.Knots, (std::vector<double>{1, 2}));
}

// A count beyond what the rest of the text can hold ends the read as failed, with the reason.
TEST(VDxfField, ACountBeyondTheTextFails)
{
    Toy t;
    EXPECT_EQ(ReadToy(t, "72\r\n99999\r\n10\r\n1\r\n"), 0u);
    unsigned at = 0;
    CString reason;
    ASSERT_TRUE(VDxfTakeReadFailure(&at, &reason));
    EXPECT_EQ(reason, "ノットの数が不正です (99999)。");
    EXPECT_DOUBLE_EQ(t.X, 0.0);
}

// The pair of a code outside a reader goes to the plain rows and the attributes only.
TEST(VDxfField, LonePairsReachPlainRowsOnly)
{
    Toy t;
    VDxfSpan v;
    v.ptr = "4";
    v.len = 1;
    EXPECT_TRUE(ToyFields().Take(t, 70, v));
    EXPECT_TRUE(ToyFields().Take(t, 62, v));
    EXPECT_FALSE(ToyFields().Take(t, 41, v));
    EXPECT_FALSE(ToyFields().Take(t, 72, v));
    EXPECT_FALSE(ToyFields().Take(t, 280, v));
    EXPECT_FALSE(ToyFields().Take(t, -1, v));
    EXPECT_EQ(t.Flags, 4);
    EXPECT_EQ(t.Enti.Color, 4);
    EXPECT_TRUE(t.Knots.empty());
}

namespace fieldtest {

struct Flagged {
    int Flags = 0;
    int Kind = 0;
};

} // namespace fieldtest

// A flags row keeps the low byte of what it reads and writes the whole value; a row written
// only leaves its code to whatever reads it elsewhere.
TEST(VDxfField, FlagsKeepTheLowByteAndUnreadRowsOnlyWrite)
{
    using F = VDxfField<Flagged>;
    const VDxfFields<Flagged> fields{F::Byte(73, &Flagged::Flags), F::Int(72, &Flagged::Kind).Unread()};
    Flagged f;
    const std::string text = "73\r\n257\r\n72\r\n4\r\n0\r\nEOF\r\n";
    std::string buf = text;
    buf.push_back('\0');
    fields.Read(f, buf.data(), static_cast<unsigned>(text.size()), 0);
    EXPECT_EQ(f.Flags, 1);
    EXPECT_EQ(f.Kind, 0);
    VDxfSpan v;
    v.ptr = "4";
    v.len = 1;
    EXPECT_FALSE(fields.Take(f, 72, v));
    f.Flags = 300;
    f.Kind = 2;
    CMemFile out;
    fields.Write(&out, f);
    EXPECT_EQ(std::string(out.Bytes().begin(), out.Bytes().end()), "73\r\n300\r\n72\r\n2\r\n");
}
