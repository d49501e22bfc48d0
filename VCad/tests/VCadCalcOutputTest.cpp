// The 3D viewer command and the calc-work pane's 図化 and 帳票 in the real program: the viewer gets
// the next free hand-over file with the calculations' and point clouds' lines (or, with nothing to
// show and the user's OK, the marker alone); figure creation rebuilds the selected figures as one
// undo step clear of the others; report layout hands its pages to the placement command in turn.

#include "AddPartsBuffData.h"
#include "MainFrmPanes.h"
#include "VCImage.h"
#include "VCMat.h"
#include "VCad3DLaunch.h"
#include "VCadCalcGrp.h"
#include "VCadCalcList.h"
#include "VCadCalcWork.h"
#include "VCadPage.h"
#include "VCadTestProgram.h"
#include "VCadZahyo.h"
#include "VCmdCalcPrintJkn.h"
#include "VCmdIds.h"
#include "VSurvCompElmEntry.h"
#include "VSurvCompWork.h"
#include "VSys3DHandOver.h"
#include "plugin/VSurvCompTestCalc.h"

#include <QAbstractButton>
#include <QDockWidget>

using namespace vcadtest;

namespace {

// The test calculation under a type that draws a figure, with the scale of its coordinates to the
// paper and the mark size its figure was built with.
constexpr unsigned int kFigureType = 202;
struct FigureCalc : VSurvCompTestCalc {
    VCMat mat;
    int scaled = 0;
    double* seen = nullptr;
    unsigned int GetID() override { return kFigureType; }
    VCMat* GetMat() override { return scaled ? &mat : nullptr; }
    VGdbRec* CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn* jkn, BYTE mode) override
    {
        if (jkn && seen) *seen = jkn->plot.size;
        return VSurvCompTestCalc::CreateVGdbRecPrintElm(jkn, mode);
    }
};

class CalcOutputTest : public ProgramTest {
protected:
    CalcOutputTest()
        : ProgramTest(PlugIns{{QStringLiteral(VCAD_3D_PLUGIN), QStringLiteral("VCad3DTestCalc.so")},
                              {QStringLiteral(VSURVCOMP_TEST_PLUGIN), QStringLiteral("VSurvCompTestCalc.so")},
#ifdef VSETUPCMDS_PLUGIN
                              {QStringLiteral(VSETUPCMDS_PLUGIN), QStringLiteral("VSetupCmds.so")},
                              {QStringLiteral(VSETUPCMDS_CORE), QStringLiteral("libVSetupCmdsCore.so")}
#endif
          })
    {}
    void BeforeStart() override
    {
        QFile list(prog + "/VCADCMN.TXT");
        ASSERT_TRUE(list.open(QIODevice::Append));
        const CString lines = "20250,3D試験,VCad3DTestCalc.so,1,0\r\n20299,試験計算,VSurvCompTestCalc.so,1,0\r\n";
        list.write(lines.GetString(), lines.GetLength());
    }
    void SetUp() override
    {
        ProgramTest::SetUp();
        old = VCadSetDetachedRunner([this](const QString& program, const QStringList& args) {
            started.push_back(QStringList{program} + args);
            return true;
        });
    }
    // Figure calculations come back through their element as the plug-in would make it.
    void UseFigureCalc(int scaled, double* seen)
    {
        oldMaker = VCadCalcListSetElmMaker([scaled, seen](VDocMgr* man, VGdbRec* rec, VCadOpsList*) -> VSurvCompElm* {
            auto e = std::make_unique<FigureCalc>();
            e->scaled = scaled;
            VGMatrix m;
            m.Scale(2.0);
            e->mat.SetVGMat(m);
            e->seen = seen;
            if (!e->Init(man, nullptr) || !e->GetVGdbRecCalcData(rec)) return nullptr;
            return e.release();
        });
        makerSet = true;
    }
    void TearDown() override
    {
        if (makerSet) VCadCalcListSetElmMaker(oldMaker);
        VCadSetDetachedRunner(old);
        ProgramTest::TearDown();
    }

    VCadPage* Page() { return Man().GetCadPage(-1); }
    VGdbRec* AddWork(unsigned int type, const char* name, bool hidden = false)
    {
        VCParts* work = VCadCreateCalcWork(type);
        work->SetName(name);
        if (hidden) work->SetFlag(kCalcWorkHidden, 1);
        VCadGetCalcBlk(VCadGetCalcGrp(Page()->cdb.get()))->AddData(work);
        frame->GetCalcWork()->SetData(work);
        return work;
    }
    template <typename Elm = VSurvCompTestCalc>
    VGdbRec* AddTestCalc(const char* name, std::vector<VSurvCompTestCalc::Pt> pts)
    {
        Elm elm;
        EXPECT_TRUE(elm.Init(&Man(), nullptr));
        elm.name = name;
        elm.pts = std::move(pts);
        return elm.StoreCalcWork(nullptr);
    }
    VCImage* AddImage(const CString& link)
    {
        auto* image = new VCImage;
        image->SetLink(link);
        Grp()->AddData(image);
        return image;
    }
    static QByteArray Read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    CalcListDlg* List()
    {
        frame->GetPane(301)->show();
        QApplication::processEvents();
        CalcListDlg* dlg = frame->GetPaneParts()->GetCalcListDlg();
        dlg->ResetCalcWorkList();
        return dlg;
    }
    void Select(CalcListDlg* dlg, std::initializer_list<int> rows)
    {
        dlg->GetList()->ResetSelect(-1, -1);
        for (int r : rows) dlg->GetList()->SetSelect(r, -1);
    }
    // The pane's button as the user clicks it (the docked pane need not be on the screen).
    static void Button(CalcListDlg* dlg, int id)
    {
        auto* b = qobject_cast<QAbstractButton*>(VGetDlgItem(dlg, id));
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isEnabled());
        b->click();
    }
    std::vector<CString> Texts() const
    {
        std::vector<CString> out;
        for (const VMessageBoxRequest& b : boxes) out.push_back(b.text);
        return out;
    }

    std::vector<QStringList> started;
    VCadDetachedRunner old;
    VCadCalcElmMaker oldMaker;
    bool makerSet = false;
};

// Two older hand-over files stay as they are; the new one is number 003 and holds the shown
// calculations' groups (the one reporting 0 after a written one still lets the viewer start) and
// the point clouds, found at their link or beside the drawing; CSV in capitals counts, JPEG not.
TEST_F(CalcOutputTest, ViewerGetsTheNextFreeFileWithCalculationsAndPointClouds)
{
    Write(local + "/alvane3d.001", "one");
    Write(local + "/alvane3d.002", "two");
    AddWork(250, "A");
    AddWork(250, "空");
    AddWork(250, "隠", true);
    const QString clouds = root.filePath("clouds");
    const QString site = root.filePath("site");
    QDir().mkpath(clouds);
    QDir().mkpath(site);
    Write(clouds + "/scan.CSV", "1,2,3\n");
    Write(clouds + "/photo.jpg", "JPEG");
    Write(site + "/moved.txt", "1 2 3\n");
    VCImage* scan = AddImage(Cp(clouds + "/scan.CSV"));
    const BYTE flag = 3;
    const double minH = -5.5, maxH = 20.25;
    const int count = 7;
    scan->SetUserData("i_flag", &flag, 1);
    scan->SetUserData("i_minh", &minH, 8);
    scan->SetUserData("i_maxh", &maxH, 8);
    scan->SetUserData("i_count", &count, 4);
    AddImage(Cp(clouds + "/photo.jpg"));
    AddImage("C:\\old\\place\\moved.txt");
    AddImage(Cp(clouds + "/gone.txt"));
    Doc()->path = Cp(site + "/site.vcd");

    QAction* item = MenuAction(frame, 33057);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();

    const QString file = local + "/alvane3d.003";
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], (QStringList{Q(VCad3DViewerPath()), QString::fromLatin1(kVSys3DMarker), file}));
    EXPECT_EQ(started[0][0], prog + "/Alvane3D");
    const QByteArray expected = "GS,A\r\nGE\r\n"
                                "GS,scan.CSV\r\nPF," +
                                QFile::encodeName(clouds) +
                                "/scan.CSV,3,-5.500000,20.250000,7\r\nGE\r\n"
                                "GS,moved.txt\r\nPF," +
                                QFile::encodeName(site) + "/moved.txt,0,-1000.000000,1000.000000,0\r\nGE\r\n";
    EXPECT_EQ(Read(file), expected);
    EXPECT_EQ(Read(local + "/alvane3d.001"), "one");
    EXPECT_EQ(Read(local + "/alvane3d.002"), "two");
    EXPECT_TRUE(boxes.empty());
}

// Nothing to show, though three points of 座標管理 carry heights: the question comes and says
// where the viewer's data come from, since the point table is none of them; OK starts the viewer
// with the marker alone, Cancel starts nothing; no hand-over file is left behind either way.
TEST_F(CalcOutputTest, NothingToShowAsksAndStartsTheViewerWithoutAFile)
{
    AddWork(250, "空");
    {
        VCadZahyo table;
        table.Init(Page()->cdb.get());
        const int layer = 0;
        for (int i = 0; i < 3; ++i) {
            const VPt at{10.0 * i, 5.0 * i};
            const double h = 12.5 + i;
            CString name;
            name.Format("H%d", i + 1);
            table.GetZahyoBlk()->AddData(VCadCreateZahyo(static_cast<unsigned int>(i + 1), name, table.GetZahyoMatNo(),
                                                         &at, &h, Man().GetEAttr(-1), &layer));
        }
    }
    for (int reply : {IDOK, IDCANCEL}) {
        started.clear();
        boxes.clear();
        answer = reply;
        frame->OnMenuCommand(33057);
        ASSERT_EQ(boxes.size(), 1u);
        const std::string text = boxes[0].text.GetString();
        EXPECT_EQ(text.rfind("表示するデータが存在しません。\n", 0), 0u) << text;
        for (const char* said : {"３次元トラバース", "点群", "座標管理の点は表示されません"})
            EXPECT_NE(text.find(CString(said).GetString()), std::string::npos) << said;
        EXPECT_EQ(text.substr(text.size() - std::string(CString("3Dビュアーを起動しますか？").GetString()).size()),
                  CString("3Dビュアーを起動しますか？").GetString());
        EXPECT_EQ(boxes[0].caption, "ALVANECAD");
        if (reply == IDOK) {
            ASSERT_EQ(started.size(), 1u);
            EXPECT_EQ(started[0], (QStringList{Q(VCad3DViewerPath()), QString::fromLatin1(kVSys3DMarker)}));
        } else {
            EXPECT_TRUE(started.empty());
        }
        EXPECT_TRUE(QDir(local).entryList({"alvane3d.*"}, QDir::Files).isEmpty());
    }
}

// Two selected calculations get new figures in one undo step "図化作成" that one undo takes back,
// bringing their earlier figures back; what the figure of a calculation left out already draws
// (the same marks and line) is not drawn twice.
TEST_F(CalcOutputTest, FigureCreationIsOneUndoStepClearOfTheOtherFigures)
{
    UseFigureCalc(0, nullptr);
    VGdbRec* a = AddTestCalc<FigureCalc>("一", {{"P1", 0, 0}, {"P2", 10, 10}});
    VGdbRec* b = AddTestCalc<FigureCalc>("二", {{"Q1", 50, 50}, {"Q2", 60, 60}});
    VGdbRec* c = AddTestCalc<FigureCalc>("三", {{"R1", 0, 0}, {"R2", 10, 10}});
    CalcListDlg* dlg = List();
    Select(dlg, {2});
    Button(dlg, 1006);
    VCBuff third;
    ASSERT_TRUE(VSurvCompElmCreateZumenGet(c, &third));
    // Figures from an earlier run of the first two, to be replaced.
    Select(dlg, {0, 1});
    Button(dlg, 1006);
    VCBuff before;
    ASSERT_TRUE(VSurvCompElmCreateZumenGet(a, &before));
    ASSERT_TRUE(VSurvCompElmCreateZumenGet(b, &before));
    ASSERT_EQ(before.GetNum(), 2);
    const int undoBefore = Doc()->undo.GetUndoNum();

    boxes.clear();
    Select(dlg, {0, 1});
    ASSERT_EQ(VCadCalcListSelectedRows(dlg), (std::vector<int>{0, 1}));
    Button(dlg, 1006);
    EXPECT_EQ(Texts(), std::vector<CString>{"図化作成してよろしいですか。"});
    EXPECT_EQ(Doc()->undo.GetUndoNum(), undoBefore + 1);
    EXPECT_EQ(Doc()->undo.GetJobTitle(Doc()->undo.GetUndoNum() - 1), "図化作成");
    VCBuff fa, fb;
    ASSERT_TRUE(VSurvCompElmCreateZumenGet(a, &fa));
    ASSERT_TRUE(VSurvCompElmCreateZumenGet(b, &fb));
    EXPECT_FALSE(before.Get(0)->IsOKRec());
    EXPECT_FALSE(before.Get(1)->IsOKRec());
    auto children = [](VGdbRec* r) {
        auto* t = static_cast<VGdbTbl*>(r);
        int n = 0;
        for (VGdbRec* k = t->TopData(); k; k = t->NextData(k)) n += k->IsOKRec() ? 1 : 0;
        return n;
    };
    // The first shares its marks and line with the third, which stays; the second shares nothing.
    EXPECT_LT(children(fa.Get(0)), children(fb.Get(0)));
    EXPECT_EQ(children(fa.Get(0)), 2);
    EXPECT_EQ(children(fb.Get(0)), 5);

    frame->OnMenuCommand(VCMD_EDIT_UNDO);
    EXPECT_TRUE(before.Get(0)->IsOKRec());
    EXPECT_TRUE(before.Get(1)->IsOKRec());
    EXPECT_FALSE(fa.Get(0)->IsOKRec());
    EXPECT_FALSE(fb.Get(0)->IsOKRec());
}

// Hidden calculations and types without a figure: refused before anything is asked.
TEST_F(CalcOutputTest, FigureCreationWithoutVisibleFigureIsRefused)
{
    AddWork(kFigureType, "隠", true);
    AddWork(251, "図なし"); // ヘロン法 has no figure
    CalcListDlg* dlg = List();
    const int undoBefore = Doc()->undo.GetUndoNum();
    Select(dlg, {0, 1});
    Button(dlg, 1006);
    EXPECT_EQ(Texts(), std::vector<CString>{"図化作成できるデータがありません。"});
    EXPECT_EQ(Doc()->undo.GetUndoNum(), undoBefore);
}

// A calculation whose coordinates reach the paper at twice their size gets half the mark size in
// the conditions its figure is built with; the document's conditions stay as they were.
TEST_F(CalcOutputTest, MarkSizeFollowsTheCalculationScaleInACopyOnly)
{
    double seen = 0.0;
    UseFigureCalc(1, &seen);
    AddTestCalc<FigureCalc>("一", {{"P1", 0, 0}, {"P2", 10, 10}});
    VCmdCalcPrintElmJkn* own = Man().GetCalcPrintElmJkn(kFigureType);
    ASSERT_NE(own, nullptr);
    const double size = own->plot.size;
    CalcListDlg* dlg = List();
    Select(dlg, {0});
    Button(dlg, 1006);
    EXPECT_DOUBLE_EQ(seen, size / 2);
    EXPECT_DOUBLE_EQ(Man().GetCalcPrintElmJkn(kFigureType)->plot.size, size);
}

#ifdef VSETUPCMDS_PLUGIN
// Four report layouts use the blocks 0, 1, 2 and 0, each handed to the placement command, which
// places a page per click; the blocks of the ended placements hold nothing any more.
TEST_F(CalcOutputTest, ReportLayoutsGoToThePlacementInTurn)
{
    AddTestCalc("一", {{"P1", 0, 0}, {"P2", 10, 10}});
    CalcListDlg* dlg = List();
    Select(dlg, {0});
    for (int k = 0; k < 4; ++k) {
        const int block = k % 3;
        EXPECT_EQ(dlg->GetPrintBlockIdx(), block);
        boxes.clear();
        Button(dlg, 1010);
        Flush(view);
        EXPECT_EQ(Texts(), std::vector<CString>{"帳票配置してよろしいですか。"});
        AddPartsBuffData* data = dlg->GetPrintBlock(block);
        EXPECT_EQ(data->title, "帳票配置");
        ASSERT_GT(data->records.GetNum(), 0);
        ASSERT_NE(Running(), nullptr);
        for (int other = 0; other < 3; ++other)
            if (other != block) {
                EXPECT_EQ(dlg->GetPrintBlock(other)->records.GetNum(), 0) << other;
            }
    }
    // One click places the first page of the running block into the drawing.
    const int children = Grp()->GetDataNum();
    Click(QPoint(300, 300));
    EXPECT_EQ(Grp()->GetDataNum(), children + 1);
    EXPECT_EQ(dlg->GetPrintBlock(0)->records.Get(0), nullptr);
}
#endif

// Nothing laid out (no element could be made): said so, and no placement starts.
TEST_F(CalcOutputTest, ReportLayoutWithoutPagesIsReported)
{
    AddWork(250, "3D only");
    CalcListDlg* dlg = List();
    Select(dlg, {0});
    Button(dlg, 1010);
    EXPECT_EQ(Texts(), (std::vector<CString>{"帳票配置してよろしいですか。", "帳票配置できるデータがありません。"}));
    EXPECT_EQ(Running(), nullptr);
    EXPECT_EQ(dlg->GetPrintBlockIdx(), 0);
}

} // namespace
