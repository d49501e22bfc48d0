// 座標系面積情報インポート through the real program: a CSV and a text fixture in Shift-JIS, parted
// by commas, blanks, tabs and line ends, into the remarks of the stored coordinate-method areas;
// a name no area bears, a file that cannot be opened and a damaged record named in the summary
// while the rest is imported; the remarks survive saving and reopening.

#include "AreaCmd.h"
#include "MainFrm.h"
#include "MenZData.h"
#include "MenZRData.h"
#include "VCCdb.h"
#include "VCadApp.h"
#include "VCadCalcGrp.h"
#include "VCadDoc.h"
#include "VCadPage.h"
#include "VCadTestFolders.h"
#include "VCadTestProgram.h"
#include "VCadView.h"
#include "VCmdIds.h"
#include "VFilesChooser.h"
#include "VSurvCompWork.h"
#include "VSysReg.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vcadtest;

namespace {

const QString kData = QStringLiteral(VAREACALC_TEST_DATA);

class RemarkImportEndToEnd : public ProgramTest {
protected:
    RemarkImportEndToEnd() : ProgramTest(QStringLiteral(VAREACALC_PLUGIN), QStringLiteral("VAreaCalc.so")) {}
    void TearDown() override
    {
        VSetFilesChooserHandler(nullptr);
        ProgramTest::TearDown();
    }
    // A stored area of a square, with its name and remark, in the calc-work list.
    template <class Elm> VGdbRec* StoreArea(const char* name, const char* remark)
    {
        Elm e;
        EXPECT_EQ(e.Init(&Man(), nullptr), 1);
        e.Name = name;
        e.Info = remark;
        const double xy[][2] = {{0, 0}, {10, 0}, {10, 10}};
        for (const auto& p : xy) {
            MenZRRec* r = e.AddRec();
            r->PtName = name;
            r->X = p[0];
            r->Y = p[1];
            r->Flag = MENZREC_POINT;
        }
        e.ReCalcMen();
        return e.StoreCalcWork(nullptr);
    }
    // The remark a stored area holds now.
    template <class Elm> CString Remark(VGdbRec* rec)
    {
        Elm e;
        EXPECT_EQ(e.Init(&Man(), nullptr), 1);
        EXPECT_EQ(e.GetVGdbRecCalcData(rec), 1);
        return e.Info;
    }
    // The import as the user starts it, the file dialog answered with these files.
    void Import(const std::vector<QString>& files)
    {
        VSetFilesChooserHandler([files](const VFileChooserRequest& request, std::vector<CString>* paths) {
            EXPECT_NE(request.filter.Find("csv (*.csv)"), -1);
            for (const QString& f : files) paths->push_back(Cp(f));
            return 1;
        });
        ASSERT_TRUE(StartFromMenu(static_cast<int>(VCMD_AREA_INFO_IMPORT)));
        EXPECT_EQ(view->GetCmdEventNum(), 0);
    }
    VGdbRec* Work(int i) { return const_cast<VGdbRec*>(frame->GetCalcWork()->GetRec(i)); }
};

} // namespace

TEST_F(RemarkImportEndToEnd, FixturesIntoTheirAreasWithTroublesNamed)
{
    // Nothing to import into yet: said so with what to store first, and no file dialog.
    Import({});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString("登録できるデータがありません。情報は確定した座標法面積計算に登録します。"
                                     "先に座標法面積計算または座標法面積計算(R)を確定して下さい。"));
    EXPECT_TRUE(boxes[0].type & MB_ICONERROR);
    boxes.clear();

    VGdbRec* a12 = StoreArea<MenZData>("A12", "旧");
    VGdbRec* twin = StoreArea<MenZData>("A12", "そのまま");
    VGdbRec* r7 = StoreArea<MenZRData>("R7", "");
    VGdbRec* b3 = StoreArea<MenZData>("B3", "元");
    ASSERT_TRUE(a12 && twin && r7 && b3);
    // B3's stored data damaged: cut short.
    const BYTE* block = b3->GetUserDataPtr(VCALC_KEY_DATA);
    ASSERT_NE(block, nullptr);
    const std::vector<BYTE> head(block, block + 6);
    b3->SetUserData(VCALC_KEY_DATA, head.data(), 6);
    Doc()->modified = 0;

    QTemporaryDir dir;
    const QString missing = dir.filePath("nothere.csv");
    Import({kData + "/remarks.csv", missing, kData + "/remarks.txt"});
    ASSERT_EQ(boxes.size(), 1u);
    const CString& said = boxes[0].text;
    EXPECT_TRUE(boxes[0].type & MB_ICONERROR);
    EXPECT_EQ(boxes[0].caption, CString("座標系面積情報インポート"));
    EXPECT_NE(said.Find("\"ZZ9\"は、存在していません。"), -1) << said.GetString();
    EXPECT_NE(said.Find(CString("\"") + Cp(missing) + "\"の読み込みに失敗しました。"), -1);
    EXPECT_NE(said.Find("\"B3\""), -1);
    // A name whose second byte is a blank or a backslash in another code page stays whole.
    EXPECT_NE(said.Find("\"表示\"は、存在していません。"), -1);
    EXPECT_EQ(said.Find("正常"), -1);
    boxes.clear();
    EXPECT_EQ(Doc()->modified, 1);

    EXPECT_EQ(Remark<MenZData>(a12), CString("第1区画\r\n宅地"));
    EXPECT_EQ(Remark<MenZData>(twin), CString("そのまま"));
    // The CSV's empty fields vanish; the text file's line replaces it.
    EXPECT_EQ(Remark<MenZRData>(r7), CString("道路\r\n敷地"));
    // The damaged record is left as it was.
    const BYTE* still = b3->GetUserDataPtr(VCALC_KEY_DATA);
    ASSERT_NE(still, nullptr);
    EXPECT_TRUE(std::equal(head.begin(), head.end(), still));
    CString folder;
    ASSERT_EQ(VSysGetUserReg("CmdMenZ", CString(), "folder", &folder), 1);
    EXPECT_EQ(folder, Cp(kData + "/"));

    // Saved and opened again, the remarks are there.
    frame->GetCadData()->path = Cp(dir.filePath("remarks.vcd"));
    ASSERT_EQ(frame->OnFileSave(), 1);
    frame->OpenByExtension(Cp(dir.filePath("remarks.vcd")));
    Flush(view);
    ASSERT_EQ(frame->GetCalcWork()->GetNum(), 4);
    EXPECT_EQ(Remark<MenZData>(Work(0)), CString("第1区画\r\n宅地"));
    EXPECT_EQ(Remark<MenZRData>(Work(2)), CString("道路\r\n敷地"));

    // Every line found: the plain success.
    QFile good(dir.filePath("good.txt"));
    ASSERT_TRUE(good.open(QIODevice::WriteOnly));
    good.write("R7\tX\r\n");
    good.close();
    Import({dir.filePath("good.txt")});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString("正常に登録されました。"));
    EXPECT_EQ(Remark<MenZRData>(Work(2)), CString("X"));
    boxes.clear();

    // Thirty unknown names of ten bytes: lines while the summary is shorter than 300 bytes, then
    // the mark that more were left out.
    QFile many(dir.filePath("many.csv"));
    ASSERT_TRUE(many.open(QIODevice::WriteOnly));
    for (int i = 0; i < 30; ++i) many.write(QString("NAME%1,x\n").arg(i, 6, 10, QChar('0')).toLatin1());
    many.close();
    Import({dir.filePath("many.csv")});
    ASSERT_EQ(boxes.size(), 1u);
    const std::string text = boxes[0].text.GetString();
    const std::string tail = "\r\n...........";
    ASSERT_GT(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    const size_t body = text.size() - tail.size();
    EXPECT_GE(body, 300u);
    EXPECT_LT(body, 300u + 40u);
    EXPECT_EQ(text.find("NAME000029"), std::string::npos);
}
