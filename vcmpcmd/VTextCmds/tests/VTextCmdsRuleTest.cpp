// The text rules without a window: the conversion rule, the numbers read out of texts and the
// calculator's running value, and where a red-ink annotation lands against its source text.

#include "VCCdb.h"
#include "VCElm.h"
#include "VCadOpsCalcText.h"
#include "VCadOpsSyugaki.h"
#include "VCadStrChgPrm.h"
#include "VCadStrSyugakiPrm.h"
#include "VCoveRound.h"
#include "VGBounds.h"
#include "VGdbTbl.h"
#include "VGeom.h"
#include "VPoly.h"
#include "VString.h"
#include "VTextOutline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

TEST(VTextRules, ConversionRule)
{
    struct Row {
        const char* front;
        const char* search;
        const char* replace;
        const char* end;
        const char* text;
        const char* result; // null: unchanged
    } rows[] = {
        {"A", "-", "+", "B", "1-2-3", "A1+2+3B"},
        // The search goes on after each replacement, never into it.
        {"", "a", "aa", "", "aba", "aabaa"},
        {"", "", "", "", "abc", nullptr},
        {"", "x", "y", "", "abc", nullptr},
        {"(", "", "", ")", "abc", "(abc)"},
        {"", "b", "", "", "abcb", "ac"},
        // The trail byte of "ソ" (83 5C) is a backslash byte: a search for "\\" never splits it.
        {"", "\\", "/", "", "ソ\\", "ソ/"},
        {"", "測", "側", "", "測点測", "側点側"},
    };
    for (const Row& r : rows) {
        const VCadStrChgPrm rule{r.front, r.search, r.replace, r.end};
        CString t = r.text;
        EXPECT_EQ(rule.Apply(&t), r.result != nullptr) << r.text;
        EXPECT_EQ(t, CString(r.result ? r.result : r.text)) << r.text;
    }
}

TEST(VTextRules, NumbersReadFromTheFirstLine)
{
    struct Row {
        const char* text;
        const char* number;
        const char* dms;
    } rows[] = {
        {"X=12.50m", "12.50", "12.50"}, {"１２．５", "12.5", "12.5"}, {"5°30′", "530", "5.30"},
        {"-5-3", "-5-3", "-5.3"},       {"5.3.1", "5.3.1", "5.31"},   {"ー１２", "-12", "-12"},
        {"12.5\r\n99", "12.5", "12.5"}, {"30°15′", "3015", "30.15"},  {"名前", "", ""},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(VCadOpsCalcReadNumber(r.text), CString(r.number)) << r.text;
        EXPECT_EQ(VCadOpsCalcReadDms(r.text), CString(r.dms)) << r.text;
    }
}

TEST(VTextRules, RunningValueOfTheCalculator)
{
    CString v;
    CString error;
    ASSERT_TRUE(VCadOpsCalcApply(VCALCSTR_MODE_NUMBER, &v, "12.5", VCALCSTR_OP_ADD, &error));
    ASSERT_TRUE(VCadOpsCalcApply(VCALCSTR_MODE_NUMBER, &v, "2.5", VCALCSTR_OP_ADD, &error));
    ASSERT_TRUE(VCadOpsCalcApply(VCALCSTR_MODE_NUMBER, &v, "3", VCALCSTR_OP_MUL, &error));
    EXPECT_EQ(v, CString("45"));
    // A division by zero is refused and the running value stays.
    EXPECT_FALSE(VCadOpsCalcApply(VCALCSTR_MODE_NUMBER, &v, "0", VCALCSTR_OP_DIV, &error));
    EXPECT_EQ(v, CString("45"));
    EXPECT_FALSE(error.IsEmpty());
    ASSERT_TRUE(VCadOpsCalcApply(VCALCSTR_MODE_NUMBER, &v, "4", VCALCSTR_OP_DIV, &error));
    EXPECT_EQ(v, CString("11.25"));
    // A cancelled operation on an empty value writes the text of 0.
    CString empty;
    ASSERT_TRUE(VCadOpsCalcApply(VCALCSTR_MODE_NUMBER, &empty, "7", 0, &error));
    EXPECT_EQ(empty, CString("0"));

    CString a;
    ASSERT_TRUE(VCadOpsCalcApply(VCALCSTR_MODE_DMS, &a, VCadOpsCalcReadDms("30°15′"), VCALCSTR_OP_ADD, &error));
    ASSERT_TRUE(VCadOpsCalcApply(VCALCSTR_MODE_DMS, &a, VCadOpsCalcReadDms("45°50′"), VCALCSTR_OP_ADD, &error));
    EXPECT_EQ(a, CString("76.05"));
    double rad = 0.0;
    VCoveRoundTextToAngle(a, 10, rad);
    EXPECT_NEAR(rad, (76.0 + 5.0 / 60.0) * VGetPi() / 180.0, 1e-12);
}

// A group with one text record whose placement is given.
struct OneText {
    std::unique_ptr<VCCdb> root = std::make_unique<VCCdb>();
    VCGrp* grp = nullptr;
    VCElm* rec = nullptr;
    OneText(VPt p1, VPt p2, BYTE flag = 0)
    {
        grp = VCGrpClone();
        root->AddData(grp);
        auto* s = new VString;
        s->text = "測点";
        s->prm.height = 2.0;
        s->prm.width = 2.0;
        s->prm.flag = flag;
        s->p1 = p1;
        s->p2 = p2;
        VCElmAttr attr;
        rec = VCElmClone(s, &attr);
        grp->AddData(rec);
    }
    const VString& Src() const { return *static_cast<const VString*>(rec->GetVShape()); }
};

TEST(VTextRules, RedInkSitsAboveRightOrLeftOfTheSource)
{
    for (int pos : {VSYUGAKI_ABOVE, VSYUGAKI_RIGHT, VSYUGAKI_LEFT}) {
        OneText t(VPt{10, 10}, VPt{10, 10});
        const VTextCorners o = VTextOutline(t.Src(), nullptr);
        VCadStrSyugakiPrm prm;
        prm.text = "訂正";
        prm.front = "(";
        prm.end = ")";
        prm.pos = pos;
        prm.dist = 0.2;
        prm.color = 5;
        prm.layer = 3;
        prm.strike = 0;
        VGdbRec* a = VCadOpsSyugaki::Annotate(t.rec, prm);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->GetParent(-1), t.grp);
        const auto* e = static_cast<VCElm*>(a);
        const auto* s = static_cast<const VString*>(e->GetVShape());
        EXPECT_EQ(s->text, CString("(訂正)"));
        EXPECT_EQ(e->GetElmAttr()->color, 5);
        EXPECT_EQ(e->GetElmAttr()->textColor, 5);
        EXPECT_EQ(a->LayerNo(), 3);
        EXPECT_EQ(t.Src().prm.sou, VSTRSOU_NONE) << "without strike-through the source stays";
        switch (pos) {
        case VSYUGAKI_ABOVE:
            // The top edge, 0.2 higher, centred on it.
            EXPECT_NEAR(s->p1.x, o[3].x, 1e-9);
            EXPECT_NEAR(s->p1.y, o[3].y + 0.2, 1e-9);
            EXPECT_NEAR(s->p2.x, o[2].x, 1e-9);
            EXPECT_EQ(VGGetVStrPosMode(&s->prm), 1);
            break;
        case VSYUGAKI_RIGHT:
            EXPECT_NEAR(s->p1.x, o[1].x + 0.2, 1e-9);
            EXPECT_NEAR(s->p2.x, o[1].x + 2.2, 1e-9);
            EXPECT_NEAR(s->p1.y, o[1].y, 1e-9);
            EXPECT_EQ(VGGetVStrPosMode(&s->prm), 0);
            break;
        default:
            EXPECT_NEAR(s->p2.x, o[0].x - 0.2, 1e-9);
            EXPECT_NEAR(s->p1.x, o[0].x - 2.2, 1e-9);
            EXPECT_EQ(VGGetVStrPosMode(&s->prm), 2);
            break;
        }
    }
}

TEST(VTextRules, UpsideDownReadableTextIsAnnotatedOnItsVisibleTop)
{
    // Written toward 180° with the keep-upright bit: the outline's corners come as 2, 3, 0, 1.
    OneText t(VPt{20, 10}, VPt{10, 10}, VSTRF_READABLE);
    VString s(t.Src());
    const VPoly raw = VShapeToVPoly(&s);
    const VTextCorners o = VTextOutline(t.Src(), nullptr);
    EXPECT_NEAR(o[0].x, raw.Pt(2)->x, 1e-9);
    EXPECT_NEAR(o[0].y, raw.Pt(2)->y, 1e-9);
    EXPECT_NEAR(o[3].x, raw.Pt(1)->x, 1e-9);
    VCadStrSyugakiPrm prm;
    prm.text = "訂正";
    prm.pos = VSYUGAKI_ABOVE;
    prm.dist = 0.0;
    prm.strike = 1;
    VGdbRec* a = VCadOpsSyugaki::Annotate(t.rec, prm);
    ASSERT_NE(a, nullptr);
    const auto* ann = static_cast<const VString*>(static_cast<VCElm*>(a)->GetVShape());
    EXPECT_LT(ann->p1.x, ann->p2.x) << "the annotation reads left to right";
    EXPECT_NEAR(ann->p1.y, std::max(raw.Pt(0)->y, raw.Pt(2)->y), 1e-9) << "on the visible top edge";
    EXPECT_FALSE(ann->prm.flag & VSTRF_READABLE);
    EXPECT_EQ(t.Src().prm.sou, VSTRSOU_MIDDLE) << "struck through";
}

} // namespace
