/*
 * Checks name patterns, number ranges, divided lists and the stepping of a number at a name's end.
 * Each parser takes its text through SetData, whose result the tests read before they match names
 * or numbers with IsWCOk. The special characters are shared settings, not part of a pattern
 * object, so the one test that changes them holds a guard that puts the defaults back; the other
 * tests count on '#', '*', '~' and ','. Case tables trace their input so that a failure shows
 * which row it came from.
 */
#include "VWildCard.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
// Restores the default characters whatever a test changed.
struct DefaultChars {
    // Runs at the end of the test's scope, also when a failed ASSERT returns early, so later tests
    // in the same process still find the defaults.
    ~DefaultChars()
    {
        VWCSetOneStr('#');
        VWCSetStr('*');
        VWCSetRange('~');
        VWCSetDivi(',');
    }
};
} // namespace

// A star takes any run of bytes, even none, while '#' takes exactly one: "*B#D*" fits "ABCD" with
// C under the '#', but not "ABD", where nothing is left between B and D.
TEST(VWildCardTest, NamePatternsMatchAsTheExamplesSay)
{
    struct Case {
        const char* pattern;
        const char* name;
        int match;
    };
    const Case
        cases
            [] =
                {
                    {"*", "P1", 1},      {"*", "", 1},       {"***", "ABC", 1}, {"A*", "A", 1},
                    {"A*", "ABC", 1},    {"A*", "BA", 0},    {"*Z", "XYZ", 1},  {"*Z", "ZX", 0},
                    {"A*Z", "AZ", 1},    {"A*Z", "ABCZ", 1}, {"A*Z", "A", 0},   {"A*Z", "Z", 0},
                    {"*B*", "ABC", 1},   {"*B*", "B", 1},    {"*B*", "ACD", 0}, {"P#", "P1", 1},
                    {"P#", "PX", 1},     {"P#", "P12", 0},   {"P1", "P1", 1},   {"P1", "P10", 0},
                    {"*#B*", "AB", 1},   {"*#B*", "BA", 0},  {"*#*", "X", 1},   {"*B#D*", "ABCD", 1},
                    {"*B#D*", "ABD", 0}, {"##", "AB", 1},    {"A*", "", 0},     {"*測*", "新測点", 1},
                    {"測#", "測点", 0}, // a one-character wildcard stands for one byte
                };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " / " + c.name);
        VWildCardStr w;
        EXPECT_EQ(w.SetData(c.pattern), 1);
        EXPECT_EQ(w.IsOK(), 1);
        EXPECT_EQ(w.IsWCOk(c.name), c.match);
    }
}

// A star between letters cannot be combined with another star elsewhere. A refused pattern matches
// nothing, not even "ab", yet GetData still gives the text back as it was set.
TEST(VWildCardTest, InvalidNamePatterns)
{
    for (const char* p : {"", "*a*b*", "a*b*", "*a*b"}) {
        SCOPED_TRACE(p);
        VWildCardStr w;
        EXPECT_EQ(w.SetData(p), 0);
        EXPECT_EQ(w.IsOK(), 0);
        EXPECT_EQ(w.IsWCOk("ab"), 0);
        EXPECT_EQ(w.GetData(), CString(p));
    }
}

// Matching goes by value and walking by text: "P001~010" accepts "P1" as well as "P010", but the
// names it gives out keep three digits.
TEST(VWildCardTest, RangesMatchAndWalkTheirNames)
{
    VWildCardNo r;
    ASSERT_EQ(r.SetData("P001~010"), 1);
    EXPECT_EQ(r.GetTopStr(), CString("P"));
    EXPECT_EQ(r.GetStartNo(), 1);
    EXPECT_EQ(r.GetEndNo(), 10);
    EXPECT_EQ(r.GetCnt(), 10);
    std::vector<CString> names;
    ASSERT_EQ(r.DoTop(), 1);
    // DoTop already stands on the first name, so the text is read before DoNext; a plain while
    // loop would lose "P001".
    do {
        CString t;
        ASSERT_EQ(r.GetText(t), 1);
        names.push_back(t);
    } while (r.DoNext());
    ASSERT_EQ(names.size(), 10u);
    EXPECT_EQ(names.front(), CString("P001"));
    EXPECT_EQ(names.back(), CString("P010"));
    struct Case {
        const char* name;
        int match;
    };
    for (const Case& c : {Case{"P1", 1}, Case{"P010", 1}, Case{"P5", 1}, Case{"Q5", 0}, Case{"P11", 0}, Case{"P", 0},
                          Case{"P5A", 0}, Case{"", 0}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(r.IsWCOk(c.name), c.match);
    }
    // A plain number is compared without the prefix, and both ends belong to the range: 0 is
    // outside 1 to 10, 10 is inside.
    EXPECT_EQ(r.IsWCOk(0), 0);
    EXPECT_EQ(r.IsWCOk(10), 1);

    // A falling range walks downwards, but its count and its matching are those of the rising one.
    VWildCardNo down;
    ASSERT_EQ(down.SetData("10~1"), 1);
    EXPECT_EQ(down.GetCnt(), 10);
    down.DoTop();
    CString t;
    std::vector<int> walk;
    do walk.push_back(down.GetNo());
    while (down.DoNext());
    EXPECT_EQ(walk, std::vector<int>({10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(down.IsWCOk(3), 1);

    // Blanks around the text are dropped, and letters after the end number become a suffix that
    // each name must carry.
    VWildCardNo sfx;
    ASSERT_EQ(sfx.SetData(" A1~3B "), 1);
    EXPECT_EQ(sfx.GetTopStr(), CString("A"));
    EXPECT_EQ(sfx.GetLastStr(), CString("B"));
    EXPECT_EQ(sfx.IsWCOk("A2B"), 1);
    EXPECT_EQ(sfx.IsWCOk("A2"), 0);
    sfx.DoTop();
    sfx.GetText(t);
    EXPECT_EQ(t, CString("A1B"));

    // The end may repeat the prefix, as a range is often typed.
    VWildCardNo again;
    ASSERT_EQ(again.SetData("P1~P3"), 1);
    EXPECT_EQ(again.GetTopStr(), CString("P"));
    EXPECT_EQ(again.GetEndNo(), 3);
    EXPECT_TRUE(again.GetLastStr().IsEmpty());
    EXPECT_EQ(again.IsWCOk("P2"), 1);
}

// A range needs two different ends. After a refusal the walk cannot start, the count is 0 and
// nothing matches, but the same object can be set again.
TEST(VWildCardTest, EqualEndsAreNoRange)
{
    VWildCardNo r;
    EXPECT_EQ(r.SetData("5~5"), 0);
    EXPECT_EQ(r.IsOK(), 0);
    EXPECT_EQ(r.DoTop(), 0);
    CString t;
    EXPECT_EQ(r.GetText(t), 0);
    EXPECT_EQ(r.GetCnt(), 0);
    EXPECT_EQ(r.IsWCOk("5"), 0);
    EXPECT_EQ(r.SetData("P5"), 0);
    EXPECT_EQ(r.GetData(), CString("P5"));
    // An overlong number never wraps into the range.
    ASSERT_EQ(r.SetData("1~9"), 1);
    // 4294967297 is 2^32 + 1; cut to 32 bits it would be 1 and fall inside 1~9.
    EXPECT_EQ(r.IsWCOk("4294967297"), 0);
}

// A divider at the end adds no item, so "A,B," holds two, while one at the start gives an empty
// first item. An index outside the list gives a null pointer.
TEST(VWildCardTest, ListsSplitAtTheDivider)
{
    VWildCard a;
    EXPECT_EQ(a.SetData("A,B,"), 1);
    EXPECT_EQ(a.GetWCradCnt(), 2);
    VWildCard b;
    b.SetData(",A");
    ASSERT_EQ(b.GetWCradCnt(), 2);
    EXPECT_TRUE(b.GetData(0).IsEmpty());
    EXPECT_EQ(b.GetData(1), CString("A"));
    EXPECT_EQ(b.GetWCrad(2), nullptr);
    EXPECT_EQ(b.GetNoWCrad(-1), nullptr);
    VWildCard empty;
    EXPECT_EQ(empty.SetData(""), 0);
    EXPECT_EQ(empty.IsOK(), 0);
    EXPECT_EQ(empty.IsWCOk("A"), 0);

    VWildCard w;
    // Item 0 is a range and the others are strings; IsStrData also gives 1 for index 9, which does
    // not exist.
    ASSERT_EQ(w.SetData("P1~5,K*,12"), 1);
    EXPECT_EQ(w.IsOK(), 1);
    EXPECT_EQ(w.IsStrData(0), 0);
    EXPECT_EQ(w.IsStrData(1), 1);
    EXPECT_EQ(w.IsStrData(9), 1);
    EXPECT_EQ(w.GetData(), CString("P1~5,K*,12"));
    EXPECT_EQ(w.IsWCOk("P3"), 1);
    EXPECT_EQ(w.IsWCOk("K9"), 1);
    EXPECT_EQ(w.IsWCOk("12"), 1);
    EXPECT_EQ(w.IsWCOk("P7"), 0);
    // Numbers: a range item by value, any other item on the number's text.
    EXPECT_EQ(w.IsWCOk(4), 1);
    EXPECT_EQ(w.IsWCOk(12), 1);
    EXPECT_EQ(w.IsWCOk(13), 0);
}

TEST(VWildCardTest, TheCharactersCanBeChanged)
{
    DefaultChars restore;
    EXPECT_EQ(VWCIsStringEX("P1"), 0);
    for (const char* t : {"P#", "P*", "1~2", "A,B"}) EXPECT_EQ(VWCIsStringEX(t), 1) << t;
    // The second byte of a double-byte character is no wildcard ('ソ' is 83 5C, '～' is 81 60).
    VWCSetRange('\x5C');
    EXPECT_EQ(VWCIsStringEX("ソ"), 0);
    // With '-' in force '~' is an ordinary character, so "1~5" no longer holds a range.
    VWCSetRange('-');
    VWildCardNo r;
    EXPECT_EQ(r.SetData("1-5"), 1);
    EXPECT_EQ(r.SetData("1~5"), 0);
    VWCSetStr('%');
    VWildCardStr s;
    ASSERT_EQ(s.SetData("A%"), 1);
    EXPECT_EQ(s.IsWCOk("AB"), 1);
    // A pattern parsed earlier is matched with the characters in force now.
    VWCSetOneStr('?');
    VWildCardStr q;
    ASSERT_EQ(q.SetData("P?"), 1);
    EXPECT_EQ(q.IsWCOk("P1"), 1);
    // '?' is now a plain letter to the pattern set above, so "P?" fits only itself.
    VWCSetOneStr('#');
    EXPECT_EQ(q.IsWCOk("P1"), 0);
    EXPECT_EQ(q.IsWCOk("P?"), 1);
}

// Leading zeros are not kept: 0099 plus 1 gives "P100". A result of 0 is allowed, one below it is
// refused, and a refusal leaves the name untouched.
TEST(VWildCardTest, NumbersEndingANameCanBeStepped)
{
    struct Case {
        const char* name;
        int add;
        int result;
        const char* after;
    };
    const Case cases[] = {
        {"P0099", 1, 1, "P100"}, {"P3", -4, 0, "P3"}, {"P3A", 1, 0, "P3A"},
        {"", 1, 0, ""},          {"7", -7, 1, "0"},   {"測点12", 3, 1, "測点15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CString name(c.name);
        EXPECT_EQ(VWCStrNoPlus(&name, c.add), c.result);
        EXPECT_EQ(name, CString(c.after));
    }
}
