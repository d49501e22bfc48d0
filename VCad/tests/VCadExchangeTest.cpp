// The exchange commands through the real program: the import dialogs, SIMA and point-file imports,
// SIMA and KML output and the map position of an image.

#include "VCadExchange.h"
#include "VCadTestProgram.h"

#include "CFile.h"
#include "CStringArray.h"
#include "MainFrmPanes.h"
#include "MenZData.h"
#include "SDistData.h"
#include "SIMAPutDlg.h"
#include "VCElm.h"
#include "VCImage.h"
#include "VCImageTag.h"
#include "VCZWorkData.h"
#include "VCadCalcGrp.h"
#include "VCadCalcWork.h"
#include "VCadDoc.h"
#include "VCadDocRect.h"
#include "VCadPage.h"
#include "VCadSIMA.h"
#include "VCadSettingDlg.h"
#include "VCadZahyo.h"
#include "VCalcKeiPrm.h"
#include "VChooser.h"
#include "VCmdIds.h"
#include "VFullDisk.h"
#include "VMessageBox.h"
#include "VPoint.h"
#include "VSJISUTF8.h"
#include "VString.h"
#include "VSurvCompWork.h"
#include "VSysReg.h"
#include "VTestTool.h"
#include "VTestWindows.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace vcadtest;

namespace {

// A SIMA file as another program writes one: two parcels sharing the vertex "K3" that is no point
// of the drawing yet, "P1" that the second test makes a point beforehand, and a line.
const char kSima[] = "G00,01,site,\r\n"
                     "Z00,座標ﾃﾞｰﾀ,\r\n"
                     "A00,\r\n"
                     "A01,1,P1,0.000,0.000,,\r\n"
                     "A01,2,P2,10.000,0.000,,\r\n"
                     "A01,3,K3,10.000,10.000,,\r\n"
                     "A01,4,K4,20.000,10.000,,\r\n"
                     "A99,\r\n"
                     "Z00,画地,\r\n"
                     "D00,1,lot1,1,\r\n"
                     "B01,1,P1,\r\n"
                     "B01,2,P2,\r\n"
                     "B01,3,K3,\r\n"
                     "D99,\r\n"
                     "D00,2,lot2,1,\r\n"
                     "B01,2,P2,\r\n"
                     "B01,4,K4,\r\n"
                     "B01,3,K3,\r\n"
                     "D99,\r\n"
                     "F00,1,1,road,\r\n"
                     "B01,1,P1,\r\n"
                     "B01,4,K4,\r\n"
                     "F99,\r\n"
                     "A99,END\r\n";

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray Sjis(const char* utf8)
{
    CString s;
    VUTF8ToShiftJIS(CString(utf8), &s);
    return QByteArray(s.GetString(), s.GetLength());
}

// A SIMA reader of our own: coordinate rows by name, and each parcel's vertex names in order.
struct SimaRead {
    std::map<std::string, std::pair<double, double>> points;
    std::vector<std::pair<std::string, std::vector<std::string>>> parcels;
    explicit SimaRead(const QByteArray& bytes)
    {
        for (const QByteArray& raw : bytes.split('\n')) {
            const QList<QByteArray> f = raw.trimmed().split(',');
            if (f.isEmpty()) continue;
            if (f[0] == "A01" && f.size() >= 5)
                points[f[2].toStdString()] = {f[3].toDouble(), f[4].toDouble()};
            else if (f[0] == "D00" && f.size() >= 3)
                parcels.push_back({f[2].toStdString(), {}});
            else if (f[0] == "B01" && f.size() >= 3 && !parcels.empty())
                parcels.back().second.push_back(f[2].toStdString());
        }
    }
};

class VCadExchangeTest : public ProgramTest {
protected:
    VCadExchangeTest() : ProgramTest(PlugIns{{QStringLiteral(VCAD_TEST_PLUGIN), QStringLiteral("VCadTestCmd.so")}}) {}

    void BeforeStart() override
    {
        // The commands the exchange items start, bound to the test plug-in.
        WriteBytes(prog + "/VCADCMN.TXT", "20030,Image,VCadTestCmd.so,30,0\r\n20104,Dxf,VCadTestCmd.so,104,0\r\n"
                                          "20105,DxfOut,VCadTestCmd.so,105,0\r\n20024,Map,VCadTestCmd.so,24,0\r\n");
    }
    void SetUp() override
    {
        ProgramTest::SetUp();
        VSetMessageBoxHandler([this](const VMessageBoxRequest& r) {
            boxes.push_back(r);
            return IDOK;
        });
        VSetFileChooserHandler([this](const VFileChooserRequest& r, CString* path) {
            requests.push_back(r);
            if (r.filterIndex) {
                shownIndex = *r.filterIndex;
                *r.filterIndex = chooseIndex;
            }
            if (answer.isEmpty()) return 0;
            *path = Cp(answer);
            return 1;
        });
        VCadFrameSetUrlOpener([this](const QUrl& url) {
            opened.push_back(url);
            return desktopOpens;
        });
    }
    void TearDown() override
    {
        VSetMessageBoxHandler(nullptr);
        VSetFileChooserHandler(nullptr);
        VCadFrameSetUrlOpener(nullptr);
        ProgramTest::TearDown();
    }

    std::unique_ptr<VCadZahyo> Table()
    {
        auto t = std::make_unique<VCadZahyo>();
        t->Init(Man().GetCadPage(-1)->cdb.get());
        return t;
    }
    std::vector<unsigned int> WorkTypes()
    {
        std::vector<unsigned int> out;
        VSurvCompWork* w = frame->GetCalcWork();
        for (int i = 0; i < w->GetNum(); ++i) out.push_back(static_cast<unsigned int>(w->GetRec(i)->GetTypeNo()));
        return out;
    }
    const VGdbRec* SelectedWork() { return Man().GetSelCalcWork(); }
    // The live drawing elements of the calculation group, where imports put their shapes.
    size_t CalcShapes()
    {
        VCGrp* g = VCadGetCalcGrp(Man().GetCadPage(-1)->cdb.get());
        size_t n = 0;
        for (VGdbRec* r = g ? g->TopData() : nullptr; r; r = g->NextData(r))
            if (r->IsOKRec() && IsVCElmGrp(r)) ++n;
        return n;
    }
    CString Folder(int n)
    {
        CString name, folder;
        name.Format("folder%d", n);
        VSysGetUserReg("ALVANECAD", "VFRAME", name, &folder);
        return folder;
    }

    std::vector<VMessageBoxRequest> boxes;
    std::vector<VFileChooserRequest> requests;
    std::vector<QUrl> opened;
    // Whether the desktop has a program for what is opened.
    bool desktopOpens = true;
    QString answer;
    int shownIndex = -1;
    int chooseIndex = 0;
};

} // namespace

TEST(VCadExchange, GpsDegreesAndMapQuery)
{
    const struct {
        std::vector<const char*> texts;
        int ok;
        double degrees;
    } cases[] = {
        {{"35/1", "39/1", "2580/100"}, 1, 35 + 39 / 60.0 + 25.8 / 3600},
        {{"35/1", "3930/100", "0/1"}, 1, 35 + 39 / 60.0},
        {{"139", "45", "123"}, 1, 139 + 45 / 60.0 + 12.3 / 3600},
        {{"35/0", "0/7", "36/1"}, 1, 36 / 3600.0},
        {{"35/1", "39/1"}, 0, 0},
    };
    for (const auto& c : cases) {
        CStringArray values;
        for (const char* t : c.texts) values.Add(t);
        double d = -1;
        EXPECT_EQ(VCadGpsDegrees(values, &d), c.ok) << c.texts[0];
        if (c.ok) {
            EXPECT_NEAR(d, c.degrees, 1e-12) << c.texts[0];
        }
    }
    EXPECT_STREQ(VCadMapQuery('E', 139.7, 'N', 35.6).GetString(), "maps?q=E139.700000%2CN35.600000");
}

// Each import dialog opens in its kind's folder and stores the chosen one; SIMA gets its extension
// forced, the image dialog keeps its filter, a DXF under すべて starts the DXF import, and every
// imported file joins the recent list.
TEST_F(VCadExchangeTest, ImportDialogsKeepFolderFilterAndExtension)
{
    QDir(root.path()).mkpath("sima");
    QDir(root.path()).mkpath("cad");
    WriteBytes(root.filePath("sima/site.sim"), Sjis(kSima));
    answer = root.filePath("sima/site.txt");
    ASSERT_TRUE(frame->IsCommandEnabled(33005));
    frame->OnMenuCommand(33005);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_STREQ(requests[0].filter.GetString(), "sima (*.sim)|*.sim||");
    EXPECT_EQ(Folder(2), Cp(root.filePath("sima")));
    EXPECT_EQ(frame->GetCalcWork()->GetNum(), 1);
    ASSERT_FALSE(frame->GetRecentFiles().empty());
    EXPECT_EQ(frame->GetRecentFiles().front(), Cp(root.filePath("sima/site.sim")));

    VSysSetUserReg("ALVANECAD", "VFRAME", "ImageFIdx", static_cast<DWORD>(3));
    chooseIndex = 7;
    answer = root.filePath("cad/plan.dxf");
    WriteBytes(answer, "0\nEOF\n");
    frame->OnMenuCommand(33007);
    Flush(view);
    EXPECT_EQ(shownIndex, 3);
    DWORD stored = 0;
    VSysGetUserReg("ALVANECAD", "VFRAME", "ImageFIdx", &stored);
    EXPECT_EQ(stored, 7u);
    EXPECT_EQ(Folder(3), Cp(root.filePath("cad")));
    ASSERT_NE(Running(), nullptr);
    EXPECT_EQ(view->m_lastCmdId, 20104u);
    EXPECT_EQ(frame->GetHandOverPath(), Cp(answer));
    // While it runs, the running command decides about the SIMA items; the image import is off.
    EXPECT_FALSE(frame->IsCommandEnabled(33005));
    EXPECT_FALSE(frame->IsCommandEnabled(33007));
    EXPECT_TRUE(frame->IsCommandEnabled(33033));
    view->CmdQuit(-101);
    Flush(view);

    // Cancelling changes no stored value.
    answer.clear();
    requests.clear();
    frame->OnMenuCommand(33030);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_STREQ(requests[0].filter.GetString(), "vbl (*.vbl)|*.vbl|qlf (*.qlf)|*.qlf||");
    EXPECT_TRUE(Folder(5).IsEmpty());
}

// A list reaching far beyond the sheet: the display area is the one a walk of the page gives, the
// list is the calc-work cursor's row and highlighted, the previous cursor row no longer is, and the
// list's extent the cursor asks for afterwards is found by walking it again.
TEST_F(VCadExchangeTest, SimaImportHandsItsExtentsOn)
{
    const QString path = root.filePath("far.sim");
    WriteBytes(path, "G00,01,far,\r\nA00,\r\nA01,1,P1,0.000,0.000,,\r\nA01,2,P2,-9000.000,12000.000,3.5,\r\n"
                     "A01,3,P3,4000.000,-7000.000,,\r\nA99,\r\n");
    frame->GetCadJkn()->flag2 = 0;
    CalcListDlg* list = frame->GetPaneParts()->GetCalcListDlg();
    ASSERT_NE(list, nullptr);
    VCadPage* page = Man().GetCadPage(-1);
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(frame->ImportSimaFile(Cp(path)), 1);
        Flush(view);
        const std::int16_t flags = page->flags;
        const VRect shown = page->dispArea;
        VRect walked;
        ASSERT_EQ(VCadDocGetDispArea(page, &walked), VCadDispArea::Area);
        EXPECT_TRUE(flags & VCADPAGE_FLAG_DISPAREA);
        EXPECT_EQ(std::memcmp(&shown.x1, &walked.x1, 4 * sizeof(double)), 0) << round;

        VSurvCompWork* work = frame->GetCalcWork();
        ASSERT_EQ(work->GetNum(), round + 1);
        VGdbRec* rec = const_cast<VGdbRec*>(work->GetRec(round));
        EXPECT_EQ(list->GetSelCalcWork(), rec);
        EXPECT_TRUE(rec->GetFlag(0) & (kCalcWorkHiBlack | kCalcWorkHiPaper));
        if (round) {
            EXPECT_FALSE(work->GetRec(0)->GetFlag(0) & (kCalcWorkHiBlack | kCalcWorkHiPaper));
        }
        VRect asked, want;
        ASSERT_EQ(list->RecRect(rec, &asked), 1);
        ASSERT_EQ(VCadDocGetRect(rec, &want, nullptr, &view->CPMat()), 1);
        EXPECT_EQ(std::memcmp(&asked.x1, &want.x1, 4 * sizeof(double)), 0);
        EXPECT_LT(want.x1, -6000.0);
        // The walk the preview fits the list by, kept from the import past the rows' marks, gives
        // the extents a walk of the list now gives.
        const auto kept = VCadDocRectWalk::Kept(rec);
        const VCadDocRectWalk fresh(rec);
        for (const VMatrix* m : {static_cast<const VMatrix*>(nullptr), &view->CPMat()}) {
            VRect a(1, 2, 3, 4), b(1, 2, 3, 4);
            ASSERT_EQ(kept->Get(&a, m), fresh.Get(&b, m)) << round;
            EXPECT_EQ(std::memcmp(&a.x1, &b.x1, 4 * sizeof(double)), 0) << round;
        }
    }
    // A known extent is given only for its record under the matrix it was taken with.
    VGdbRec* rec = const_cast<VGdbRec*>(frame->GetCalcWork()->GetRec(0));
    const VRect told(1, 2, 3, 4);
    VMatrix m = view->CPMat();
    list->KnowRect(rec, &told, &m);
    VRect r;
    ASSERT_EQ(list->RecRect(rec, &r), 1);
    EXPECT_EQ(r.x2, 3.0);
    m.Move(1, 0);
    list->KnowRect(rec, &told, &m);
    ASSERT_EQ(list->RecRect(rec, &r), 1);
    EXPECT_LT(r.x1, -6000.0);
    list->KnowRect(rec, nullptr, &view->CPMat());
    EXPECT_EQ(list->RecRect(rec, &r), 0);
    list->KnowRect(nullptr, nullptr, nullptr);
    EXPECT_EQ(list->RecRect(rec, &r), 1);
}

// Parcels become area records only when asked; a vertex named like a point moves it, a new name
// shared by two parcels makes one point; undo takes the drawing elements, not the records.
TEST_F(VCadExchangeTest, SimaImportWithParcels)
{
    const QString path = root.filePath("site.sim");
    WriteBytes(path, Sjis(kSima));
    frame->GetCadJkn()->flag2 = 0;
    ASSERT_EQ(frame->ImportSimaFile(Cp(path)), 1);
    EXPECT_EQ(WorkTypes(), (std::vector<unsigned int>{257}));
    EXPECT_EQ(Table()->GetLastPtNo(), 0u);

    // A point P1 stands elsewhere before the second import.
    {
        auto table = Table();
        VCadZahyo& t = *table;
        const int layer = 0;
        const VPt at{-5, -5};
        VCPartsElm* p = VCadCreateZahyo(1, CString("P1"), t.GetZahyoMatNo(), &at, nullptr, Man().GetEAttr(-1), &layer);
        t.GetZahyoBlk()->AddData(p);
    }
    const size_t shapesBefore = CalcShapes();
    frame->GetCadJkn()->flag2 = 0x01;
    ASSERT_EQ(frame->ImportSimaFile(Cp(path)), 1);
    EXPECT_EQ(WorkTypes(), (std::vector<unsigned int>{257, 257, 252, 252}));
    auto table = Table();
    VCadZahyo& t = *table;
    const int p1 = t.NameToIdx("P1");
    ASSERT_GE(p1, 0);
    EXPECT_DOUBLE_EQ(t.GetPt(p1)->pt.x, 0.0);
    EXPECT_DOUBLE_EQ(t.GetPt(p1)->pt.y, 0.0);
    const int k3 = t.NameToIdx("K3");
    ASSERT_GE(k3, 0);
    EXPECT_DOUBLE_EQ(t.GetPt(k3)->pt.x, 10.0);
    int k3count = 0;
    for (int i = 0; i < static_cast<int>(t.GetLastPtNo()); ++i)
        if (t.GetRec(i) && t.GetName(i) == CString("K3")) ++k3count;
    EXPECT_EQ(k3count, 1);
    ASSERT_GE(t.NameToIdx("K4"), 0);
    // The cursor of the calc-work list is on the coordinate list.
    EXPECT_EQ(frame->GetCalcWork()->GetRec(1), SelectedWork());

    ASSERT_GT(CalcShapes(), shapesBefore);
    frame->OnMenuCommand(VCMD_EDIT_UNDO);
    EXPECT_EQ(CalcShapes(), shapesBefore);
    EXPECT_EQ(WorkTypes().size(), 4u);
}

// A parcel whose corners came in the wrong order crosses itself: it is registered with its rows and
// no area, and the import says which sides cross, as the area command does, instead of a silent 0.
// A long irregular parcel (a river's two banks, 1,600 corners) gets the area a shoelace over its
// own rows gives, and the same parcel with two corners exchanged is told of as well.
TEST_F(VCadExchangeTest, SimaParcelsThatCrossAreToldAndLongOnesGetTheirArea)
{
    frame->GetCadJkn()->flag2 = 0x01;
    const auto lastArea = [this]() {
        VSurvCompWork* w = frame->GetCalcWork();
        MenZData e;
        const VGdbRec* rec = w->GetNum() ? w->GetRec(w->GetNum() - 1) : nullptr;
        EXPECT_TRUE(rec && rec->GetTypeNo() == 252 && e.GetVGdbRecCalcData(rec));
        return std::make_pair(e.Menseki, e.GetRecNum());
    };
    const auto crossingNotes = [this]() {
        std::vector<CString> notes;
        for (const VMessageBoxRequest& b : boxes)
            if (b.caption == CString("SIMA読み込み") && b.text.Find("交差") >= 0) notes.push_back(b.text);
        return notes;
    };

    const QString bowtie = QStringLiteral(ALVANE_TEST_DATA "/sima/bowtie.sim");
    ASSERT_EQ(frame->ImportSimaFile(Cp(bowtie)), 1);
    EXPECT_EQ(WorkTypes(), (std::vector<unsigned int>{257, 252}));
    std::vector<CString> notes = crossingNotes();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_GE(notes[0].Find("区画「蝶形」: 辺 A-B と辺 C-D が交差しています。"), 0) << notes[0];
    EXPECT_GE(notes[0].Find("面積 0 のまま登録しました"), 0) << notes[0];
    EXPECT_EQ(lastArea(), std::make_pair(0.0, 4));
    EXPECT_GE(Table()->NameToIdx("D"), 0);

    const QByteArray river = ReadBytes(QStringLiteral(ALVANE_TEST_DATA "/sima/river.sim"));
    ASSERT_FALSE(river.isEmpty());
    std::vector<std::pair<double, double>> corners;
    {
        const SimaRead read(river);
        ASSERT_EQ(read.parcels.size(), 1u);
        for (const std::string& name : read.parcels[0].second) corners.push_back(read.points.at(name));
    }
    ASSERT_EQ(corners.size(), 1600u);
    // The shoelace with east across and north up: positive counter-clockwise on the map.
    double twice = 0;
    for (size_t i = 0; i < corners.size(); ++i) {
        const auto& [x0, y0] = corners[i];
        const auto& [x1, y1] = corners[(i + 1) % corners.size()];
        twice += y0 * x1 - y1 * x0;
    }
    boxes.clear();
    const QString riverPath = root.filePath("river.sim");
    WriteBytes(riverPath, river);
    ASSERT_EQ(frame->ImportSimaFile(Cp(riverPath)), 1);
    EXPECT_TRUE(crossingNotes().empty());
    const auto [area, rows] = lastArea();
    EXPECT_EQ(rows, 1600);
    EXPECT_NEAR(area, twice / 2, 1e-6 * std::fabs(twice));
    EXPECT_GT(std::fabs(area), 1e5);
    auto table = Table();
    for (const auto& [name, at] : SimaRead(river).points) {
        const int i = table->NameToIdx(CString(name.c_str()));
        ASSERT_GE(i, 0) << name;
        ASSERT_TRUE(table->GetPt(i));
        EXPECT_DOUBLE_EQ(table->GetPt(i)->pt.x, at.first) << name;
    }

    // Corners 400 and 1201 exchanged: the banks' sides at them cross.
    QByteArray swapped = river;
    swapped.replace("B01,400,R400,", "B01,0,TMP,").replace("B01,1201,R1201,", "B01,400,R400,");
    swapped.replace("B01,0,TMP,", "B01,1201,R1201,");
    ASSERT_NE(swapped, river);
    boxes.clear();
    WriteBytes(riverPath, swapped);
    ASSERT_EQ(frame->ImportSimaFile(Cp(riverPath)), 1);
    notes = crossingNotes();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_GE(notes[0].Find("区画「河川敷」: 辺 "), 0) << notes[0];
    EXPECT_EQ(lastArea(), std::make_pair(0.0, 1600));
}

// Two BLXYDATA blocks give two records and their lines one undo job; a BLDISTDATA block lands in
// the document's plane system.
// A parcel's vertex takes the number and height of the first row of its name that stands where
// it does, not merely the first row of its name.
TEST_F(VCadExchangeTest, SimaParcelVertexTakesTheRowOfItsNameAndPlace)
{
    const char kTwice[] = "G00,01,site,\r\n"
                          "A00,\r\n"
                          "A01,5,K1,0.000,0.000,1.500,\r\n"
                          "A01,7,K1,10.000,0.000,2.500,\r\n"
                          "A01,8,K2,10.000,10.000,,\r\n"
                          "A01,9,K3,0.000,10.000,3.000,\r\n"
                          "A01,11,K1,10.000,0.000,4.000,\r\n"
                          "A99,\r\n"
                          "D00,1,lot,1,\r\n"
                          "B01,7,K1,\r\n"
                          "B01,8,K2,\r\n"
                          "B01,9,K3,\r\n"
                          "D99,\r\n"
                          "A99,END\r\n";
    const QString path = root.filePath("twice.sim");
    WriteBytes(path, QByteArray(kTwice));
    frame->GetCadJkn()->flag2 = 0x01;
    ASSERT_EQ(frame->ImportSimaFile(Cp(path)), 1);
    auto table = Table();
    VCadZahyo& t = *table;
    const struct {
        const char* name;
        int no;
        double x, y;
    } want[] = {{"K1", 7, 10, 0}, {"K2", 8, 10, 10}, {"K3", 9, 0, 10}};
    for (const auto& w : want) {
        const int i = t.NameToIdx(w.name);
        ASSERT_GE(i, 0) << w.name;
        EXPECT_EQ(i + 1, w.no) << w.name;
        ASSERT_TRUE(t.GetPt(i)) << w.name;
        EXPECT_DOUBLE_EQ(t.GetPt(i)->pt.x, w.x) << w.name;
        EXPECT_DOUBLE_EQ(t.GetPt(i)->pt.y, w.y) << w.name;
    }
    ASSERT_TRUE(t.GetH(t.NameToIdx("K1")));
    EXPECT_DOUBLE_EQ(*t.GetH(t.NameToIdx("K1")), 2.5);
    EXPECT_FALSE(t.GetH(t.NameToIdx("K2")));
    ASSERT_TRUE(t.GetH(t.NameToIdx("K3")));
    EXPECT_DOUBLE_EQ(*t.GetH(t.NameToIdx("K3")), 3.0);
}

TEST_F(VCadExchangeTest, PointFileImport)
{
    const QByteArray blxy = "BLXYDATA\n$KEI,9\n$E,35.6,139.7,0,0,0,0,\n$E,35.61,139.71,1000,900,0,0,\nBLXYDATAEND\n";
    const QByteArray dist = "BLDISTDATA\n$E,35.6,139.7,0,0,0,0,A\n$E,35.601,139.702,0,0,0,0,B\nBLDISTDATAEND\n";
    const QString path = root.filePath("field.vbl");
    WriteBytes(path, blxy + blxy + dist);

    std::vector<std::pair<double, double>> firstRows;
    for (int zone : {9, 2}) {
        Doc()->keiNo = static_cast<BYTE>(zone);
        ASSERT_EQ(VCalcGetKeiPrm(static_cast<BYTE>(zone), &Doc()->keiPrm), 1);
        const size_t before = CalcShapes();
        const int works = frame->GetCalcWork()->GetNum();
        ASSERT_EQ(frame->ReadPointFile(Cp(path)), 1);
        ASSERT_EQ(frame->GetCalcWork()->GetNum(), works + 3);
        EXPECT_EQ(WorkTypes()[works], 217u);
        EXPECT_EQ(WorkTypes()[works + 1], 217u);
        EXPECT_EQ(WorkTypes()[works + 2], 268u);
        EXPECT_EQ(SelectedWork(), frame->GetCalcWork()->GetRec(works + 2));
        EXPECT_EQ(CalcShapes(), before + 2);

        SDistData d;
        ASSERT_TRUE(d.Init(&Man(), nullptr));
        ASSERT_TRUE(d.GetVGdbRecCalcData(frame->GetCalcWork()->GetRec(works + 2)));
        ASSERT_GE(d.GetRecNum(), 2);
        double x = 0, y = 0;
        VCalcBLtoXY(Doc()->keiPrm, 35.6 * M_PI / 180, 139.7 * M_PI / 180, &x, &y, nullptr, nullptr);
        EXPECT_NEAR(d.Rec(0)->X, x, 1e-6);
        EXPECT_NEAR(d.Rec(0)->Y, y, 1e-6);
        firstRows.push_back({d.Rec(0)->X, d.Rec(0)->Y});

        // Both polylines of the file go in one step.
        frame->OnMenuCommand(VCMD_EDIT_UNDO);
        EXPECT_EQ(CalcShapes(), before);
        EXPECT_EQ(frame->GetCalcWork()->GetNum(), works + 3);
    }
    EXPECT_GT(std::abs(firstRows[0].first - firstRows[1].first) + std::abs(firstRows[0].second - firstRows[1].second),
              1000.0);

    boxes.clear();
    WriteBytes(root.filePath("empty.vbl"), "");
    EXPECT_EQ(frame->ReadPointFile(Cp(root.filePath("empty.vbl"))), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, CString("VBL/QLF読み込み"));
}

// SIMA output writes the points and the shown parcels and reads back into the same; the chosen
// output takes the dialog's choice and leaves the point table out when asked.
TEST_F(VCadExchangeTest, SimaOutputReadsBack)
{
    const QString in = root.filePath("site.sim");
    WriteBytes(in, Sjis(kSima));
    frame->GetCadJkn()->flag2 = 0x01;
    ASSERT_EQ(frame->ImportSimaFile(Cp(in)), 1);
    // The second parcel is hidden in the calc-work list.
    VGdbRec* lot2 = const_cast<VGdbRec*>(frame->GetCalcWork()->GetRec(2));
    lot2->SetFlag(0x01, 0);
    ASSERT_TRUE(frame->GetCalcWork()->GetRec(2)->GetFlag() & 0x01);

    frame->GetCadJkn()->flag2 = 0x02;
    answer = root.filePath("out.txt");
    frame->OnMenuCommand(33006);
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(QFile::exists(answer));
    const SimaRead all(ReadBytes(root.filePath("out.sim")));
    ASSERT_EQ(all.points.size(), 4u);
    EXPECT_DOUBLE_EQ(all.points.at("P2").first, 10.0);
    EXPECT_DOUBLE_EQ(all.points.at("K4").first, 20.0);
    ASSERT_EQ(all.parcels.size(), 1u);
    EXPECT_EQ(all.parcels[0].first, "lot1");
    EXPECT_EQ(all.parcels[0].second, (std::vector<std::string>{"P1", "P2", "K3"}));

    // Read back into a new drawing: the same points and parcel.
    frame->CreateNewDocument();
    frame->GetCadJkn()->flag2 = 0x01;
    ASSERT_EQ(frame->ImportSimaFile(Cp(root.filePath("out.sim"))), 1);
    EXPECT_EQ(WorkTypes(), (std::vector<unsigned int>{257, 252}));
    MenZData back;
    ASSERT_TRUE(back.Init(&Man(), nullptr));
    ASSERT_TRUE(back.GetVGdbRecCalcData(frame->GetCalcWork()->GetRec(1)));
    EXPECT_EQ(back.Name, CString("lot1"));
    back.ReCalcMen();
    EXPECT_NEAR(std::abs(back.Menseki), 50.0, 1e-9);

    // The chosen output: the shown parcel preselected, both taken, no points.
    VSysSetUserReg("ALVANECAD", "VCWSIMASelElmDlgPrm", "IsZahyoSW", static_cast<DWORD>(1));
    frame->CreateNewDocument();
    ASSERT_EQ(frame->ImportSimaFile(Cp(in)), 1);
    const_cast<VGdbRec*>(frame->GetCalcWork()->GetRec(2))->SetFlag(0x01, 0);
    {
        // A point of the table that no parcel uses: only the point switch writes it.
        auto table = Table();
        const int layer = 0;
        const VPt at{30, 30};
        table->GetZahyoBlk()->AddData(
            VCadCreateZahyo(9, CString("Q9"), table->GetZahyoMatNo(), &at, nullptr, Man().GetEAttr(-1), &layer));
    }
    frame->GetCadJkn()->flag2 = 0;
    answer = root.filePath("chosen.sim");
    std::vector<int> preset;
    VTestWhenShown<SIMAPutDlg>([&](SIMAPutDlg* d) {
        for (int i = 0; i < d->m_pPrm->choice.GetNum(); ++i) preset.push_back(d->m_pPrm->choice.Get(i));
        QTest::mouseClick(VGetDlgItemAs<QAbstractButton>(d, 4103), Qt::LeftButton);
        QTest::mouseClick(VGetDlgItemAs<QAbstractButton>(d, 4104), Qt::LeftButton);
        VGetDlgItemAs<QAbstractButton>(d, 4130)->setChecked(false);
        QWidget* ok = VGetDlgItem(d, 1);
        ok->setFocus();
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    frame->OnMenuCommand(33074);
    EXPECT_EQ(preset, (std::vector<int>{1, 0}));
    const SimaRead chosen(ReadBytes(answer));
    EXPECT_EQ(chosen.parcels.size(), 2u);
    // The parcels' corners still come with their coordinates; the table's own point does not.
    EXPECT_EQ(chosen.points.count("Q9"), 0u);
    EXPECT_EQ(chosen.points.count("K4"), 1u);
    DWORD sw = 1;
    VSysGetUserReg("ALVANECAD", "VCWSIMASelElmDlgPrm", "IsZahyoSW", &sw);
    EXPECT_EQ(sw, 0u);
}

// A SIMA file with heights, Japanese names and a parcel, read and written again. With the parcel
// switches every point comes back with its number, name and height and the parcel with its
// corners; its figure's label is its area. With the default switches the points stay in the
// coordinate list, whose writer keeps them, and 「SIMA出力」 says it has no point instead of
// writing an empty file.
TEST_F(VCadExchangeTest, SimaWrittenAgainKeepsHeightsNamesNumbersAndParcels)
{
    const char kHeights[] = u8"G00,01,現場,\r\n"
                            "A00,\r\n"
                            "A01,1,BP.1,100.000,200.000,12.345,\r\n"
                            "A01,2,No.5 境界杭,110.000,200.000,12.500,\r\n"
                            "A01,3,境界3,110.000,210.000,,\r\n"
                            "A01,4,K4,100.000,210.000,13.000,\r\n"
                            "A99,\r\n"
                            "Z00,画地,\r\n"
                            "D00,1,区画Ａ,1,\r\n"
                            "B01,1,BP.1,\r\n"
                            "B01,2,No.5 境界杭,\r\n"
                            "B01,3,境界3,\r\n"
                            "B01,4,K4,\r\n"
                            "D99,\r\n";
    // A reader of the subset this program writes: every coordinate row (number, name, X, Y,
    // height or none) and every parcel with its corners' numbers.
    struct Row {
        int no;
        double x, y;
        bool hasH;
        double h;
    };
    struct Read {
        std::map<std::string, Row> rows;
        std::vector<std::pair<std::string, std::vector<int>>> parcels;
        explicit Read(const QByteArray& bytes)
        {
            for (const QByteArray& raw : bytes.split('\n')) {
                QByteArray line = raw;
                while (line.endsWith('\r')) line.chop(1);
                const QList<QByteArray> f = line.split(',');
                const auto field = [&f](int i) { return i < f.size() ? f[i].trimmed() : QByteArray(); };
                if (field(0) == "A01") {
                    rows[field(2).toStdString()] = {field(1).toInt(), field(3).toDouble(), field(4).toDouble(),
                                                    !field(5).isEmpty(), field(5).toDouble()};
                } else if (field(0) == "D00") {
                    parcels.push_back({field(2).toStdString(), {}});
                } else if (field(0) == "B01" && !parcels.empty()) {
                    parcels.back().second.push_back(field(1).toInt());
                }
            }
        }
    };
    const QString in = root.filePath("heights.sim");
    WriteBytes(in, Sjis(kHeights));
    const struct {
        const char* name;
        int no;
        double x, y;
        bool hasH;
        double h;
    } want[] = {{u8"BP.1", 1, 100, 200, true, 12.345},
                {u8"No.5 境界杭", 2, 110, 200, true, 12.5},
                {u8"境界3", 3, 110, 210, false, 0},
                {u8"K4", 4, 100, 210, true, 13.0}};
    const auto expectAll = [&](const Read& r, const char* what) {
        ASSERT_EQ(r.rows.size(), 4u) << what;
        for (const auto& w : want) {
            const std::string name = Sjis(w.name).toStdString();
            ASSERT_EQ(r.rows.count(name), 1u) << what << ": " << w.name;
            const Row& row = r.rows.at(name);
            EXPECT_EQ(row.no, w.no) << what << ": " << w.name;
            EXPECT_DOUBLE_EQ(row.x, w.x) << what << ": " << w.name;
            EXPECT_DOUBLE_EQ(row.y, w.y) << what << ": " << w.name;
            EXPECT_EQ(row.hasH, w.hasH) << what << ": " << w.name;
            if (w.hasH) {
                EXPECT_DOUBLE_EQ(row.h, w.h) << what << ": " << w.name;
            }
        }
    };

    // The parcel switches: read as an area calculation, written as a parcel.
    frame->GetCadJkn()->flag2 = 0x01 | 0x02;
    ASSERT_EQ(frame->ImportSimaFile(Cp(in)), 1);
    ASSERT_EQ(WorkTypes(), (std::vector<unsigned int>{257, 252}));
    std::vector<CString> labels;
    const std::function<void(const VGdbRec*)> walk = [&](const VGdbRec* r) {
        if (!r) return;
        if (r->GetID() == VGDBID_ELM) {
            const VShape* s = static_cast<const VCElm*>(r)->GetVShape();
            if (s && s->GetID() == VShapeIDString) labels.push_back(static_cast<const VString*>(s)->text);
        }
        if (VGdbIsTblID(r->GetID()))
            for (VGdbRec* c = static_cast<const VGdbTbl*>(r)->TopData(); c;
                 c = static_cast<const VGdbTbl*>(r)->NextData(c))
                walk(c);
    };
    walk(frame->GetCalcWork()->GetRec(1));
    const CString area = Man().MRndText(100.0) + "㎡";
    EXPECT_NE(std::find(labels.begin(), labels.end(), area), labels.end())
        << "the parcel of 100 m2 is labelled " << area.GetString();
    answer = root.filePath("again.sim");
    frame->OnMenuCommand(33006);
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].text.GetString());
    const Read parcels(ReadBytes(answer));
    expectAll(parcels, "with parcels");
    ASSERT_EQ(parcels.parcels.size(), 1u);
    EXPECT_EQ(parcels.parcels[0].first, Sjis(u8"区画Ａ").toStdString());
    EXPECT_EQ(parcels.parcels[0].second, (std::vector<int>{1, 2, 3, 4}));

    // The default switches: the points are the coordinate list's, and the drawing has none.
    frame->CreateNewDocument();
    frame->GetCadJkn()->flag2 = 0;
    ASSERT_EQ(frame->ImportSimaFile(Cp(in)), 1);
    ASSERT_EQ(WorkTypes(), (std::vector<unsigned int>{257}));
    boxes.clear();
    answer = root.filePath("empty.sim");
    frame->OnMenuCommand(33006);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, CString("SIMA保存"));
    EXPECT_EQ(boxes[0].text, CString("座標管理に出力する点がありません。"));
    EXPECT_FALSE(QFile::exists(answer)) << "no empty file";
    VCZWorkData list;
    ASSERT_TRUE(list.Init(&Man(), nullptr));
    ASSERT_TRUE(list.GetVGdbRecCalcData(frame->GetCalcWork()->GetRec(0)));
    const QString back = root.filePath("list.sim");
    {
        CFile f;
        ASSERT_TRUE(f.Open(Cp(back).GetString(), CFile::modeCreate | CFile::modeWrite));
        VRound xy = Doc()->rnd.disp[VCADRND_COORD], h = Doc()->rnd.disp[VCADRND_HEIGHT];
        ASSERT_EQ(VCadWriteSIMA(&f, &list, &xy, &h), 1);
        f.Close();
    }
    expectAll(Read(ReadBytes(back)), "from the coordinate list");
}

// 「SIMA出力」 onto a disk with no space left names the cause as the drawing's save does, and the
// file there stays as it was with nothing left beside it.
TEST_F(VCadExchangeTest, SimaOutputOntoAFullDiskSaysSoAndKeepsTheOldFile)
{
    const QString in = root.filePath("site.sim");
    WriteBytes(in, Sjis(kSima));
    frame->GetCadJkn()->flag2 = 0x01;
    ASSERT_EQ(frame->ImportSimaFile(Cp(in)), 1);
    frame->GetCadJkn()->flag2 = 0x02;
    const QString folder = root.filePath("full");
    ASSERT_TRUE(QDir().mkpath(folder));
    answer = folder + "/out.sim";
    const QByteArray before("G00,01,old,\r\n");
    WriteBytes(answer, before);
    boxes.clear();
    {
        VFullDisk full(folder);
        frame->OnMenuCommand(33006);
        EXPECT_GT(full.Refused(), 0);
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, CString("SIMA保存"));
    EXPECT_EQ(boxes[0].text, CString("ディスクに十分な空き領域がありません。"));
    EXPECT_EQ(ReadBytes(answer), before);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("out.sim")});
}

// The drawing as KML in a file of its own, opened by the desktop and read by independent readers.
TEST_F(VCadExchangeTest, KmlOutput)
{
    const QString in = root.filePath("site.sim");
    WriteBytes(in, Sjis(kSima));
    ASSERT_EQ(frame->ImportSimaFile(Cp(in)), 1);
    Doc()->keiNo = 9;
    VCalcGetKeiPrm(9, &Doc()->keiPrm);
    ASSERT_TRUE(frame->IsCommandEnabled(33031));
    frame->OnMenuCommand(33031);
    frame->OnMenuCommand(33031);
    EXPECT_TRUE(boxes.empty());
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_NE(opened[0], opened[1]);
    const QString kml = opened[0].toLocalFile();
    EXPECT_TRUE(QFileInfo(kml).fileName().endsWith(".kml"));
    EXPECT_TRUE(ReadBytes(kml).contains("<Placemark>")) << ReadBytes(kml).left(400).toStdString();
    QByteArray out;
    EXPECT_TRUE(VTestTool("xmllint", {"--noout", kml}, &out));
    ASSERT_TRUE(VTestTool("ogrinfo", {"-ro", "-al", "-so", kml}, &out)) << out.toStdString();
    EXPECT_TRUE(out.contains("Feature Count")) << out.toStdString();

    // With no program for KML the file is still there, and the user is told where it is.
    desktopOpens = false;
    frame->OnMenuCommand(33031);
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_TRUE(QFileInfo::exists(opened[2].toLocalFile()));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, CString("GoogleEart表示"));
    EXPECT_NE(boxes[0].text.Find("KMLファイルを開くプログラムが見つかりません。"), -1);
    EXPECT_NE(boxes[0].text.Find(Cp(opened[2].toLocalFile())), -1);
    for (const QUrl& u : opened) QFile::remove(u.toLocalFile());
}

// The map of an image's GPS position opens only at a configured web address; otherwise it says so.
TEST_F(VCadExchangeTest, ImageMapPosition)
{
    auto image = std::make_unique<VCImage>();
    ASSERT_TRUE(image->NewImage(4, 4, 0));
    ASSERT_NE(image->GetBitmap(), nullptr);
    {
        // Latitude 35°36', longitude 139°42' as a camera writes them, on the image's own bitmap.
        VCImageTag tag;
        tag.SetBitmap(image->GetBitmap());
        tag.AddDataText(1, 2, "N");
        tag.AddDataText(3, 2, "E");
        std::vector<std::uint32_t> lat{35, 1, 36, 1, 0, 1}, lon{139, 1, 42, 1, 0, 1};
        tag.AddDataPtr(2, 5, lat.data(), 24);
        tag.AddDataPtr(4, 5, lon.data(), 24);
        CStringArray check;
        unsigned type = 0;
        ASSERT_EQ(tag.GetData(2, &type, &check), 1);
        ASSERT_EQ(check.GetSize(), 3);
    }
    VCImage* placed = image.get();
    Grp()->AddData(image.release());
    Man().GetSelBuff()->Add(placed);
    frame->OnSelectionChanged();

    // Without a setting of its own the item opens the web map it names.
    frame->OnMenuCommand(33027);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toString().toStdString(), "https://www.google.com/maps?q=E139.700000%2CN35.600000");
    opened.clear();

    VSysSetUserReg("ALVANECAD", "VFRAME", kVCadMapAddressKey, CString("file:///etc/"));
    frame->OnMenuCommand(33027);
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(boxes.size(), 1u);

    VSysSetUserReg("ALVANECAD", "VFRAME", kVCadMapAddressKey, CString("https://map.example/"));
    frame->OnMenuCommand(33027);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toString().toStdString(), "https://map.example/maps?q=E139.700000%2CN35.600000");
}

// A new geodetic system goes into the drawing and the next new drawing without marking the
// drawing changed.
TEST_F(VCadExchangeTest, GeodeticSystemLeavesModifiedFlag)
{
    Doc()->modified = 0;
    VTestWhenShown<SetZKeiDlg>([](SetZKeiDlg* d) {
        VGetDlgItemAs<QComboBox>(d, 6010)->setCurrentIndex(3);
        QWidget* ok = VGetDlgItem(d, IDOK);
        ok->setFocus();
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    frame->OnMenuCommand(33032);
    EXPECT_EQ(Doc()->keiNo, 3);
    EXPECT_EQ(Doc()->modified, 0);
    frame->CreateNewDocument();
    EXPECT_EQ(Doc()->keiNo, 3);
}
