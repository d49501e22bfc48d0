// The attribute file the program ships: a new drawing's colours are the DXF colour index at the
// same numbers, its line styles carry the DXF line types the import looks up and the export
// writes, and its pens stand at the standard line weights.

#include "VDxfCmdsTestUtil.h"
#include "VDxfLineTypeName.h"
#include "VDxfWriteConv.h"

#include "VCCdb.h"
#include "VDxfColorIdx.h"
#include "VDxfLine.h"
#include "VDxfTables.h"
#include "VLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace dxftest;

namespace {

// The file as the build puts it into the program folder.
int ReadShipped(VGdbAttr* attr)
{
    // The path is joined at compile time from the build's output folder, so the test reads the
    // built copy and doesn't depend on the working directory.
    return attr->ReadT(Cp(QStringLiteral(ALVANE_BIN_DIR) + QStringLiteral(u"/図形属性.vea")));
}

// Index of the first line style whose name yields dxfName, or -1 when none does. Matching goes
// through VDxfLineTypeOfStyle, so a style named 破線/DASHED is found as DASHED.
int StyleOf(const VGdbAttr& attr, const char* dxfName)
{
    for (int i = 0; i < attr.GetLineNum(); ++i)
        if (VDxfLineTypeOfStyle(attr.GetLine(i)->name) == CString(dxfName)) return i;
    return -1;
}

} // namespace

TEST(VDxfDefaultAttr, ShippedFileHoldsThePaletteLineTypesPensAndFonts)
{
    VGdbAttr attr;
    ASSERT_EQ(ReadShipped(&attr), 1) << "図形属性.vea is missing from " ALVANE_BIN_DIR;
    const VDxfColorIdx palette;
    // The counts must agree before the loop, which indexes both lists by the palette's count.
    ASSERT_EQ(attr.GetColorNum(), palette.GetCnt());
    for (int i = 0; i < palette.GetCnt(); ++i)
        EXPECT_EQ(attr.GetColor(i)->color, palette.GetColor(i)) << "colour " << i;

    // num is the count of lengths the style holds, so a solid line has 0. The X2 and 2 variants
    // keep the count of their base type and differ only in size.
    const struct {
        const char* name;
        int num;
    } kinds[] = {
        {"CONTINUOUS", 0}, {"DASHED", 1},    {"HIDDEN", 1},    {"CENTER", 4},   {"PHANTOM", 6},
        {"DOT", 2},        {"DASHDOT", 4},   {"DASHEDX2", 1},  {"DASHED2", 1},  {"CENTERX2", 4},
        {"CENTER2", 4},    {"PHANTOMX2", 6}, {"PHANTOM2", 6},  {"HIDDENX2", 1}, {"HIDDEN2", 1},
        {"DOTX2", 2},      {"DOT2", 2},      {"DASHDOTX2", 4}, {"DASHDOT2", 4},
    };
    for (const auto& k : kinds) {
        const int i = StyleOf(attr, k.name);
        // Stops the test on a missing style, since -1 would otherwise go to GetLine as an index.
        ASSERT_GE(i, 0) << k.name;
        EXPECT_EQ(attr.GetLine(i)->num, k.num) << k.name;
        for (int j = 0; j < k.num; ++j) EXPECT_GT(attr.GetLine(i)->size[j], 0.0) << k.name << " length " << j;
    }
    EXPECT_EQ(StyleOf(attr, "CONTINUOUS"), 0) << "new elements draw solid";
    // Multiplying or dividing by two is exact in binary floating point, so these compare without a
    // tolerance.
    EXPECT_EQ(attr.GetLine(StyleOf(attr, "DASHEDX2"))->size[0], 2 * attr.GetLine(StyleOf(attr, "DASHED"))->size[0]);
    EXPECT_EQ(attr.GetLine(StyleOf(attr, "CENTER2"))->size[0], attr.GetLine(StyleOf(attr, "CENTER"))->size[0] / 2);

    std::vector<int> weights;
    // Widths become whole hundredths, 1.58 giving 158. The added 0.5 rounds to nearest, so a
    // product that falls just under a whole number isn't cut to the one below.
    for (int i = 0; i < attr.GetPenNum(); ++i) weights.push_back(static_cast<int>(attr.GetPen(i)->width * 100 + 0.5));
    // The order of pens in the file is free. Comparing the sorted lists still catches a missing,
    // extra or doubled weight.
    std::sort(weights.begin(), weights.end());
    const std::vector<int> standard{5,  9,  13, 15, 18,  20,  25,  30,  35,  40,  50, 53,
                                    60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
    EXPECT_EQ(weights, standard);

    ASSERT_GE(attr.GetFontNum(), 4);
    bool vertical = false;
    for (int i = 0; i < attr.GetFontNum(); ++i) {
        EXPECT_FALSE(attr.GetFont(i)->font.face.IsEmpty()) << "font " << i;
        // One font with the vertical flag is enough, whatever its place in the list.
        vertical = vertical || (attr.GetFont(i)->font.flags & VSTRFONT_VERT);
    }
    EXPECT_TRUE(vertical) << "a vertical face for vertical texts";
    EXPECT_GE(attr.GetArrowNum(), 4);
    EXPECT_EQ(attr.GetArrow(0)->type, 0) << "no arrow head unless asked";
    EXPECT_EQ(attr.GetLayerNameToIdx("0"), 0) << "DXF layer 0 lands on the first layer";
}

// Each DXF line type finds the style named for it, also where the dash count alone would pick
// another (HIDDEN and DASHED both have one length; DASHDOT and CENTER both four).
TEST(VDxfDefaultAttr, ImportFindsTheStyleNamedForTheLineTypeAndExportWritesItsName)
{
    Imported im;
    // Read into the attributes of im itself, so the indexes the converter returns and those
    // StyleOf finds refer to the same list.
    ASSERT_EQ(ReadShipped(&im.attr), 1);
    // The lower-case hidden must find HIDDEN. BORDER goes to CENTER although its six dashes would
    // fit PHANTOM, while MYLINE, a name with no style of its own, goes by its six dashes to
    // PHANTOM.
    const struct {
        const char* ltype;
        // Counts dashes and gaps as the DXF record does, so DASHED has 2 here but only one length
        // in its style.
        int dashes;
        const char* style;
    } rows[] = {
        {"DASHED", 2, "DASHED"}, {"HIDDEN", 2, "HIDDEN"},   {"hidden", 2, "HIDDEN"},
        {"CENTER", 4, "CENTER"}, {"DASHDOT", 4, "DASHDOT"}, {"PHANTOMX2", 6, "PHANTOMX2"},
        {"DOT2", 2, "DOT2"},     {"BORDER", 6, "CENTER"},   {"MYLINE", 6, "PHANTOM"},
    };
    VDxfObject doc;
    for (const auto& r : rows) {
        auto* lt = new VDxfLType;
        lt->Name = r.ltype;
        lt->DashCount = r.dashes;
        ASSERT_EQ(doc.LTypeTbl.AddData(lt), 1);
    }
    for (const auto& r : rows)
        EXPECT_EQ(im.conv.LineStyleFromLType(r.ltype, doc), StyleOf(im.attr, r.style)) << r.ltype;

    VCCdb root;
    VCGrp* grp = VCGrpClone();
    root.AddData(grp);
    for (const char* name : {"DASHED", "CENTER", "DASHED"}) {
        VCElmAttr a;
        a.line = static_cast<BYTE>(StyleOf(im.attr, name));
        a.color = 1;
        grp->AddData(VCElmClone(new VLine(0, 0, 100, 0), &a));
    }
    VDxfObject out;
    VDxfWriteConv conv(&im.attr, nullptr, &out, nullptr);
    ASSERT_EQ(conv.CreateDxfTables(VRect(0, 0, 420, 297), &root), 1);
    ASSERT_EQ(conv.ConvertRecords(), 1);
    std::vector<std::string> written;
    for (VDxfRec* r = out.LTypeTbl.TopData(); r; r = out.LTypeTbl.NextData(r))
        written.push_back(static_cast<VDxfLType*>(r)->Name.GetString());
    // Four entries that no line here uses come first, then the used types in order of first use.
    // DASHED appears once though two lines have it.
    EXPECT_EQ(written, (std::vector<std::string>{"BYBLOCK", "BYLAYER", "no_name", "Solidline", "DASHED", "CENTER"}));
    std::vector<std::string> lines;
    for (VDxfRec* r = out.TopData(); r; r = out.NextData(r))
        if (r->GetID() == VDXF_LINE) lines.push_back(static_cast<VDxfLine*>(r)->Enti.LType.GetString());
    // Every line record carries its own type name, in drawing order.
    EXPECT_EQ(lines, (std::vector<std::string>{"DASHED", "CENTER", "DASHED"}));
}

// The part after the last slash counts only if it is a plain ASCII word: a/b/ACAD_ISO02W100 gives
// ACAD_ISO02W100. No slash, nothing after it, Japanese text or a space inside gives an empty name.
TEST(VDxfDefaultAttr, OnlyAPlainWordAfterTheLastSlashNamesALineType)
{
    const struct {
        const char* name;
        const char* dxf;
    } rows[] = {
        {"破線/DASHED", "DASHED"},
        {"破線×0.5/DASHED2", "DASHED2"},
        {"a/b/ACAD_ISO02W100", "ACAD_ISO02W100"},
        {"破線", ""},
        {"破線/", ""},
        {"線/破線", ""},
        {"破線/DASH ED", ""},
    };
    for (const auto& r : rows) EXPECT_EQ(VDxfLineTypeOfStyle(r.name), CString(r.dxf)) << r.name;
}
