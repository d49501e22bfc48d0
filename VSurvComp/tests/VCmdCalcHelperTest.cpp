#include "VCmdCalcHelper.h"

#include "VCElm.h"
#include "VCElmAttr.h"
#include "VCadRnd.h"
#include "VChooser.h"
#include "VGeom.h"
#include "VLine.h"
#include "VMessageBox.h"
#include "VSurvCompDocFixture.h"
#include "VSysReg.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

// Typed digits replace the lowest integer digits of the number above; decimals and sign follow
// what was typed.
TEST(VCmdCalcHelper, KetaKoteiCompletesFromTheNumberAbove)
{
    const struct {
        const char* typed;
        const char* previous;
        const char* expected;
    } rows[] = {
        {"6.1", "-123.45", "-126.1"},   {"987.4", "-123.45", "-987.4"}, {"+7", "-123.45", "127"},
        {"", "-123.45", "-123"},        {"1a2", "-123.45", "-112"},     {"6.1", "", "6.1"},
        {"12345", "-123.45", "-12345"}, {"-5", "120", "-125"},          {".5", "120", "120.5"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(VSurvCompCreateKetaKotei(r.typed, r.previous), CString(r.expected))
            << r.typed << " under " << r.previous;
    }
}

// The CSV chooser remembers the chosen path, leaves an empty file there, and reports a file it
// cannot create with its message, keeping the caller's path.
TEST(VCmdCalcHelper, CsvChooserRemembersAndChecksTheFile)
{
    QTemporaryDir dir;
    const CString good = (dir.path() + "/out.csv").toLocal8Bit().constData();
    CString offered = "unset";
    VSetFileChooserHandler([&](const VFileChooserRequest& r, CString* path) {
        offered = r.initialName;
        EXPECT_EQ(r.open, 0);
        EXPECT_EQ(r.filter, CString("csv (*.csv)|*.csv||"));
        *path = good;
        return 1;
    });
    CString path;
    ASSERT_EQ(VCmdCalcGetCSVFile(&path, nullptr), 1);
    EXPECT_TRUE(offered.IsEmpty());
    EXPECT_EQ(path, good);
    EXPECT_TRUE(QFile::exists(dir.path() + "/out.csv"));
    EXPECT_EQ(QFile(dir.path() + "/out.csv").size(), 0);

    CString next;
    ASSERT_EQ(VCmdCalcGetCSVFile(&next, nullptr), 1);
    EXPECT_EQ(offered, good); // starts from the remembered path

    // A folder that does not exist: message, 0, the caller's path untouched, the choice remembered.
    const CString bad = (dir.path() + "/missing/out.csv").toLocal8Bit().constData();
    VSetFileChooserHandler([&](const VFileChooserRequest&, CString* p) {
        *p = bad;
        return 1;
    });
    CString shown;
    VSetMessageBoxHandler([&](const VMessageBoxRequest& r) {
        shown = r.text;
        return IDOK;
    });
    CString keep = "keep.csv";
    EXPECT_EQ(VCmdCalcGetCSVFile(&keep, nullptr), 0);
    EXPECT_EQ(keep, CString("keep.csv"));
    EXPECT_EQ(shown, CString("CSVﾌｧｲﾙOPEN出来ません。他で使用しているか、又は書き込み権限がないか確認してください。"));
    CString stored;
    ASSERT_EQ(VSysGetUserReg("計算共通", "CSVFILE", "PATH", &stored), 1);
    EXPECT_EQ(stored, bad);

    VSetFileChooserHandler([](const VFileChooserRequest&, CString*) { return 0; });
    EXPECT_EQ(VCmdCalcGetCSVFile(&keep, nullptr), 0); // cancel
    EXPECT_EQ(keep, CString("keep.csv"));
    VSetFileChooserHandler(nullptr);
    VSetMessageBoxHandler(nullptr);
}

// Figure elements take the current attributes without face or arrows and the kind's numbers.
TEST(VCmdCalcHelper, FigureElementsTakeTheKindsNumbers)
{
    VCElmAttr attr;
    attr.dispNo = 9;
    attr.arrowS = 4;
    VCmdCalcGetVCElmAttr(nullptr, &attr, 0);
    EXPECT_EQ(attr.dispNo, 9);
    EXPECT_EQ(attr.arrowS, 4);
    VCmdCalcGetVCElmAttr(nullptr, &attr, 4);
    EXPECT_EQ(attr.dispNo, 1);
    EXPECT_EQ(attr.arrowS, 4); // without a manager only the display number changes

    VSurvCompDoc doc;
    VCElmAttr* now = doc.man.GetEAttr(-1);
    ASSERT_NE(now, nullptr);
    now->arrowS = 2;
    now->arrowE = 3;
    now->pen = 5;
    SetVCElmFaceFlag(now, 1);
    doc.man.SetNowLayerNo(7);
    std::unique_ptr<VCElm> rec(VCmdCalcCreateVCElm(&doc.man, new VLine(0, 0, 1, 1), 5, doc.matNo, nullptr, nullptr));
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->GetLayerNo(), 7);
    EXPECT_EQ(rec->GetTypeNo(), 103);
    EXPECT_EQ(rec->MatNo(), doc.matNo);
    const VCElmAttr* a = rec->GetElmAttr();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->dispNo, 3);
    EXPECT_EQ(a->pen, 5);
    EXPECT_EQ(a->arrowS, 0);
    EXPECT_EQ(a->arrowE, 0);
    EXPECT_TRUE(IsVCElmFaceNot(a->flags));

    int layer = 2;
    std::unique_ptr<VCElm> plain(VCmdCalcCreateVCElm(nullptr, new VLine(0, 0, 1, 0), 3, -1, nullptr, &layer));
    EXPECT_EQ(plain->GetLayerNo(), 2);
    EXPECT_EQ(plain->GetElmAttr()->dispNo, 1);
}

// A typed text reads by the open document's calculation rule; without a manager it reads as a
// new document would, so angles still come back in radians and a non-number or an overflow gives 0.
TEST(VCmdCalcHelper, TypedNumbersReadByTheDocumentOrANewDocumentsRule)
{
    VSurvCompDoc fresh;
    const struct {
        const char* text;
        VCmdCalcNum kind;
        double expected;
    } rows[] = {
        {"12.3456789", VCmdCalcNum::Dist, 12.3456789},
        {"-1234.5678", VCmdCalcNum::Coord, -1234.5678},
        {"3.25", VCmdCalcNum::Height, 3.25},
        {"0.1", VCmdCalcNum::Area, 0.1},
        {"90.3000", VCmdCalcNum::Angle, VDegToRad(90.5)},
        {"abc", VCmdCalcNum::Dist, 0.0},
        {"", VCmdCalcNum::Angle, 0.0},
        // Beyond a double: no calculation is handed an infinity.
        {"1e999", VCmdCalcNum::Dist, 0.0},
        {"-1e999", VCmdCalcNum::Coord, 0.0},
    };
    for (const auto& r : rows) {
        EXPECT_NEAR(VCmdCalcReadNum(nullptr, r.text, r.kind), r.expected, 1e-12) << r.text;
        EXPECT_EQ(VCmdCalcReadNum(nullptr, r.text, r.kind), VCmdCalcReadNum(&fresh.man, r.text, r.kind)) << r.text;
    }

    VSurvCompDoc coarse;
    coarse.doc.rnd.calc[VCADRND_DIST].SetRound(1, 5, 1);
    coarse.doc.rnd.calc[VCADRND_COORD].SetRound(0, 5, 1);
    EXPECT_DOUBLE_EQ(VCmdCalcReadNum(&coarse.man, "1.26", VCmdCalcNum::Dist), 1.3);
    EXPECT_DOUBLE_EQ(VCmdCalcReadNum(&coarse.man, "7.6", VCmdCalcNum::Coord), 8.0);
    EXPECT_DOUBLE_EQ(VCmdCalcReadNum(nullptr, "1.26", VCmdCalcNum::Dist), 1.26);
}

// A typed whole number reads its leading integer; what overflows stays at the range's end
// instead of wrapping round.
TEST(VCmdCalcHelper, TypedWholeNumbers)
{
    const struct {
        const char* text;
        std::int32_t expected;
    } rows[] = {
        {"12", 12},
        {"  7", 7},
        {"3.7", 3},
        {"-4", -4},
        {"+5", 5},
        {"", 0},
        {"abc", 0},
        {"9x", 9},
        {"99999999999", 2147483647},
        {"-99999999999", -2147483647},
    };
    for (const auto& r : rows) EXPECT_EQ(VCmdCalcReadInt(r.text), r.expected) << r.text;
}

// A new row's name steps as the open document says; without a document it never steps.
TEST(VCmdCalcHelper, PointNamesStepAsTheDocumentSays)
{
    EXPECT_EQ(VCmdCalcPtNameStep(nullptr), 0);
    VSurvCompDoc doc;
    VCmdCalcJkn* jkn = doc.man.GetCalcJkn();
    ASSERT_TRUE(jkn);
    for (const int step : {1, -1, 0}) {
        jkn->ptNameStep = step;
        EXPECT_EQ(VCmdCalcPtNameStep(&doc.man), step);
    }
}
