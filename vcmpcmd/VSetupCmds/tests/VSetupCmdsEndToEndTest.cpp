// End to end through the real program, in-process: the setup commands started from their command
// ids with their dialogs answered as the user would, and the placements clicked in the view. The
// paper settings change the scale with the texts and the calculation figures as one undo step; the
// grid reaches the view again after save and reopen; the eyedropper paints attributes as one undo
// job; parts files go round trip; handed-over records are placed one per click.

#include "AddPartsBuffData.h"
#include "MainFrm.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCMat.h"
#include "VCadAddParts.h"
#include "VCadAddPartsBuff.h"
#include "VCadCalcGrp.h"
#include "VCadDialog.h"
#include "VCadDoc.h"
#include "VCadPage.h"
#include "VCadParts.h"
#include "VCadTestProgram.h"
#include "VChooser.h"
#include "VCmdIds.h"
#include "VEdit.h"
#include "VGDist.h"
#include "VGdbRect.h"
#include "VGdbTbl.h"
#include "VGeom.h"
#include "VLine.h"
#include "VMessageBox.h"
#include "VPaper.h"
#include "VRecordDC.h"
#include "VRegistry.h"
#include "VSetupCmds.h"
#include "VString.h"
#include "VSysReg.h"
#include "VTestWindows.h"
#include "VTextCodec.h"
#include "plugin/VSurvCompTestCalc.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace vcadtest;

namespace {

template <typename T> T* Ctrl(QWidget* dlg, int id)
{
    auto* d = dynamic_cast<VCadDialog*>(dlg);
    return d ? dynamic_cast<T*>(d->GetDlgItem(id)) : nullptr;
}

void Type(QWidget* dlg, int id, const char* text)
{
    if (auto* e = Ctrl<QLineEdit>(dlg, id)) {
        e->setFocus();
        e->setText(QString::fromUtf8(text));
        Q_EMIT e->editingFinished();
    }
}

// The button by its text, pressed as the user does: the focus goes onto it first.
void Press(QWidget* dlg, const char* text, bool closes = true)
{
    QApplication::setActiveWindow(dlg);
    for (QPushButton* b : dlg->findChildren<QPushButton*>())
        if (b->text() == VToQString(text)) {
            b->setFocus();
            b->click();
            break;
        }
    // A dialog the press did not close fails the test instead of holding it up.
    if (closes && QApplication::activeModalWidget() == dlg) {
        ADD_FAILURE() << "the dialog stayed open after " << VToQString(text).toStdString();
        if (auto* d = dynamic_cast<QDialog*>(dlg)) d->reject();
    }
}

class SetupEndToEnd : public ProgramTest {
protected:
    SetupEndToEnd()
        : ProgramTest(PlugIns{{QStringLiteral(VSETUPCMDS_PLUGIN), QStringLiteral("VSetupCmds.so")},
                              {QStringLiteral(VSURVCOMP_TEST_PLUGIN), QStringLiteral("VSurvCompTestCalc.so")}})
    {}
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The calculation list the paper settings read names the test calculation's plug-in.
        QFile list(prog + "/VSURVCOMP.TXT");
        ASSERT_TRUE(list.open(QIODevice::Append));
        const CString line = "20299,試験計算,VSurvCompTestCalc.so,1,0\r\n";
        list.write(line.GetString(), line.GetLength());
    }

    bool Start(UINT id) { return StartFromMenu(static_cast<int>(id)); }
    VCadPage* Page() { return Man().GetCadPage(-1); }
    VCMat* CalcMat() { return VCadGetCalcMat(Page()->cdb.get()); }
    CString LastJob() { return Doc()->undo.GetJobTitle(Doc()->undo.GetUndoNum() - 1); }
    void Undo()
    {
        frame->OnMenuCommand(VCMD_EDIT_UNDO);
        Flush(view);
    }
    // A line in the current coordinate system from paper points.
    VCElm* AddLine(VPt a, VPt b, int color)
    {
        const VGMatrix pu = ~CalcMat()->GetVGMat();
        VMatrixPU(a, pu);
        VMatrixPU(b, pu);
        VCElm* e = VCElmClone(new VLine(a, b), &Page()->curAttr);
        e->GetElmAttr()->color = color;
        e->SetMatNo(Man().GetNowMatNo());
        Grp()->AddData(e);
        return e;
    }
    // The records below the top of the group, in child order.
    std::vector<VGdbRec*> Tops()
    {
        std::vector<VGdbRec*> out;
        for (VGdbRec* r = Grp()->TopData(); r; r = Grp()->NextData(r))
            if (r->IsOKRec()) out.push_back(r);
        return out;
    }
    VPt PaperOfUser(VPt p)
    {
        VMatrixUP(p, CalcMat()->GetVGMat());
        return p;
    }
    VCanvasEvent* RunById(UINT id, LPARAM l)
    {
        view->CmdRun(id, 0, l, 0);
        Flush(view);
        return Running();
    }
};

// The scale from 1000 to 500 with the paper A3: the texts of the coordinate system double, the
// calculation figure is rebuilt, the matrix and the paper change, all in one undo step that one
// undo takes back whole.
TEST_F(SetupEndToEnd, PaperSettingsRescaleAndUndoAsOneStep)
{
    VCMat* mat = CalcMat();
    ASSERT_NE(mat, nullptr);
    VGMatrix start = mat->GetVGMat();
    start.Init();
    start.Scale(1.0);
    mat->SetVGMat(start);
    Man().ResetData(5);
    auto* text = new VString;
    text->text = "基準点";
    text->prm.height = 2.0;
    text->prm.width = 2.0;
    VCElm* textRec = VCElmClone(text, &Page()->curAttr);
    textRec->SetMatNo(mat->MatNo());
    Grp()->AddData(textRec);
    VSurvCompTestCalc elm;
    ASSERT_TRUE(elm.Init(&Man(), nullptr));
    elm.pts = {{"A", 0, 0}, {"B", 10, 10}};
    VGdbRec* work = elm.StoreCalcWork(nullptr);
    ASSERT_NE(work, nullptr);
    VCadDeleteCalcWork(dynamic_cast<VCParts*>(work));
    ASSERT_EQ(dynamic_cast<VGdbTbl*>(work)->GetDataNum(), 0);
    const int jobs = Doc()->undo.GetUndoNum();

    bool shown = false;
    WhenModal([&](QWidget* dlg) {
        shown = true;
        EXPECT_TRUE(dlg->grab().save(VTestShotPath("SetPaperDlg")));
        if (auto* name = Ctrl<QComboBox>(dlg, 19000)) name->setEditText(QStringLiteral("A3"));
        Type(dlg, 19001, "500");
        Press(dlg, "OK");
    });
    ASSERT_TRUE(Start(VCMD_SETUP_PAPER));
    ASSERT_TRUE(shown);
    EXPECT_NEAR(mat->GetVGMat().GetScaleX(), 2.0, 1e-12);
    EXPECT_NEAR(static_cast<VString*>(textRec->GetVShape())->prm.height, 4.0, 1e-12);
    EXPECT_GT(dynamic_cast<VGdbTbl*>(work)->GetDataNum(), 0);
    EXPECT_EQ(Page()->paper->Name(), CString("A3"));
    EXPECT_EQ(Page()->paper->Dx(), 420.0);
    EXPECT_EQ(Doc()->undo.GetUndoNum(), jobs + 1);
    EXPECT_EQ(LastJob(), CString("用紙変更"));
    EXPECT_NEAR(view->UPMat().GetScaleX(), 2.0, 1e-12);
    EXPECT_EQ(Doc()->modified, 1);

    Undo();
    EXPECT_NEAR(mat->GetVGMat().GetScaleX(), 1.0, 1e-12);
    EXPECT_NEAR(static_cast<VString*>(Grp()->TopData() ? textRec->GetVShape() : nullptr)->prm.height, 2.0, 1e-12);
    EXPECT_EQ(Page()->paper->Name(), CString("A4"));
    EXPECT_EQ(Page()->paper->Dx(), 297.0);
    EXPECT_NEAR(view->UPMat().GetScaleX(), 1.0, 1e-12);
}

// Cancel changes nothing; without a coordinate system the command says so and ends.
TEST_F(SetupEndToEnd, PaperSettingsCancelKeepsEverything)
{
    const VGMatrix before = CalcMat()->GetVGMat();
    WhenModal([](QWidget* dlg) {
        Type(dlg, 19001, "250");
        Press(dlg, "キャンセル");
    });
    ASSERT_TRUE(Start(VCMD_SETUP_PAPER));
    EXPECT_EQ(CalcMat()->GetVGMat().GetScaleX(), before.GetScaleX());
    EXPECT_EQ(Running(), nullptr);
}

// The grid pitch and "常時表示" from the dialog reach the page and, after save and reopen, the view.
TEST_F(SetupEndToEnd, GridSettingsSurviveSaveAndReopen)
{
    bool shown = false;
    WhenModal([&](QWidget* dlg) {
        shown = true;
        EXPECT_TRUE(dlg->grab().save(VTestShotPath("SetGridDlg")));
        Type(dlg, 19005, "25");
        if (auto* always = Ctrl<QCheckBox>(dlg, 19011)) always->click();
        Press(dlg, "OK");
    });
    ASSERT_TRUE(Start(VCMD_SETUP_GRID));
    ASSERT_TRUE(shown);
    EXPECT_EQ(Page()->gridPrm.pitchX, 25.0);
    EXPECT_TRUE(Page()->gridPrm.flag2 & 0x02);
    EXPECT_EQ(Page()->gridPrm.lineMode, 1);
    EXPECT_EQ(Doc()->modified, 1);
    VCadGridColPrm stored;
    stored.axis.width = 0;
    EXPECT_EQ(VCadGridRead(CString("CADGRID"), &stored), 1);
    EXPECT_EQ(stored.axis.width, Page()->gridColPrm.axis.width);

    const CString path = Cp(home + "/grid.vcd");
    Doc()->path = path;
    ASSERT_EQ(frame->OnFileSave(), 1);
    auto old = VSetMessageBoxHandler([](const VMessageBoxRequest&) { return IDYES; });
    frame->OpenByExtension(path);
    VSetMessageBoxHandler(old);
    Flush(view);
    VCadPage* reopened = view->GetCurrentPage();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->gridPrm.pitchX, 25.0);
    EXPECT_TRUE(reopened->gridPrm.flag2 & 0x02);
}

// Every control of the grid dialog lies clear of the others, so each takes its own clicks: the
// third 指定ﾋﾟｯﾁ is switched on by a click on its box and its pitch, typed, reaches the page.
TEST_F(SetupEndToEnd, GridDialogControlsLieClearOfEachOther)
{
    bool shown = false;
    WhenModal([&](QWidget* dlg) {
        shown = true;
        std::vector<QWidget*> controls;
        for (QObject* o : dlg->children())
            if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow() && w->isVisibleTo(dlg) &&
                                                      !qobject_cast<QGroupBox*>(w))
                controls.push_back(w);
        for (size_t i = 0; i < controls.size(); ++i) {
            EXPECT_TRUE(dlg->rect().contains(controls[i]->geometry())) << VGetDlgCtrlID(controls[i]);
            for (size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
                    << VGetDlgCtrlID(controls[i]) << " and " << VGetDlgCtrlID(controls[j]);
        }
        auto* third = Ctrl<QCheckBox>(dlg, 19028);
        auto* pitch = Ctrl<QLineEdit>(dlg, 19029);
        ASSERT_TRUE(third && pitch);
        ASSERT_FALSE(third->isChecked());
        EXPECT_FALSE(pitch->isEnabled());
        // The click lands where the box is drawn, at its left end.
        QTest::mouseClick(third, Qt::LeftButton, {}, QPoint(6, third->height() / 2));
        EXPECT_TRUE(third->isChecked());
        EXPECT_TRUE(pitch->isEnabled());
        pitch->setFocus();
        pitch->selectAll();
        QTest::keyClicks(pitch, QStringLiteral("2.5"));
        QTest::keyClick(pitch, Qt::Key_Tab);
        Press(dlg, "OK");
    });
    ASSERT_TRUE(Start(VCMD_SETUP_GRID));
    ASSERT_TRUE(shown);
    EXPECT_EQ(Page()->gridColPrm.interval[2].on, 1);
    EXPECT_EQ(Page()->gridColPrm.interval[2].interval, 2.5);
}

// With a selection, the first selected figure's look becomes current at once; a pick takes the
// picked figure's look and paints it onto the other selected figures as one undo job "属性変更".
TEST_F(SetupEndToEnd, EyedropperPaintsTheSelection)
{
    VCElm* a = AddLine({40, 40}, {80, 40}, 3);
    VCElm* b = AddLine({40, 60}, {80, 60}, 4);
    VCElm* c = AddLine({40, 120}, {120, 120}, 5);
    Man().GetSelBuff()->Add(a, 0);
    Man().GetSelBuff()->Add(b, 0);
    const int jobs = Doc()->undo.GetUndoNum();
    ASSERT_TRUE(Start(VCMD_SETUP_SYRINGE));
    EXPECT_EQ(Man().GetEAttr(-1)->color, 3);
    // Empty paper: nothing happens and the command stays.
    Click(At({200, 250}));
    ASSERT_NE(Running(), nullptr);
    EXPECT_EQ(Doc()->undo.GetUndoNum(), jobs);
    Click(At({80, 120}));
    EXPECT_EQ(Man().GetEAttr(-1)->color, 5);
    EXPECT_EQ(a->GetElmAttr()->color, 5);
    EXPECT_EQ(b->GetElmAttr()->color, 5);
    EXPECT_EQ(c->GetElmAttr()->color, 5);
    EXPECT_EQ(Doc()->undo.GetUndoNum(), jobs + 1);
    EXPECT_EQ(LastJob(), CString("属性変更"));
    ASSERT_NE(Running(), nullptr);
    Click(At({80, 120}), Qt::RightButton);
    EXPECT_EQ(Running(), nullptr);
    Undo();
    EXPECT_EQ(a->GetElmAttr()->color, 3);
    EXPECT_EQ(b->GetElmAttr()->color, 4);
}

// The north arrow by its id: one click stores one parts element of four lines as "方位配置".
TEST_F(SetupEndToEnd, NorthArrowByItsId)
{
    ASSERT_TRUE(Start(VCMD_SETUP_HOUI));
    Move(At({150, 150}));
    EXPECT_TRUE(frame->grab().save(VTestShotPath("SetupEndToEnd_houiPreview")));
    Click(At({150, 150}));
    const std::vector<VGdbRec*> tops = Tops();
    ASSERT_EQ(tops.size(), 1u);
    EXPECT_EQ(tops[0]->GetID(), VGDBID_PARTSELM);
    EXPECT_EQ(dynamic_cast<VGdbTbl*>(tops[0])->GetDataNum(), 4);
    EXPECT_EQ(LastJob(), CString("方位配置"));
    EXPECT_EQ(Running(), nullptr);
}

// The paper bounds of a placed or source record, in paper coordinates.
std::vector<VPt> PaperEnds(VGdbRec* rec, const VGMatrix& up)
{
    std::vector<VPt> out;
    std::function<void(VGdbRec*)> walk = [&](VGdbRec* r) {
        if (auto* e = dynamic_cast<VCElm*>(r)) {
            if (auto* l = dynamic_cast<VLine*>(e->GetVShape())) {
                VPt s = l->start, t = l->end;
                VMatrixUP(s, up);
                VMatrixUP(t, up);
                out.push_back(s);
                out.push_back(t);
            }
            return;
        }
        if (auto* t = dynamic_cast<VGdbTbl*>(r))
            for (VGdbRec* c = t->TopData(); c; c = t->NextData(c)) walk(c);
    };
    walk(rec);
    return out;
}

// A selection saved as a parts file (its thumbnail a sound JPEG) places back by one point at the
// chosen scale and rotation and by two points stretched to their distance.
TEST_F(SetupEndToEnd, PartsGoRoundTrip)
{
    VCElm* l1 = AddLine({20, 30}, {40, 30}, 2);
    VCElm* l2 = AddLine({40, 30}, {40, 40}, 2);
    Man().GetSelBuff()->Add(l1, 0);
    Man().GetSelBuff()->Add(l2, 0);
    const QString file = home + "/part.vcp";
    auto oldFiles = VSetFileChooserHandler([&](const VFileChooserRequest&, CString* path) {
        *path = Cp(file);
        return 1;
    });
    WhenModal([](QWidget* dlg) {
        EXPECT_TRUE(dlg->grab().save(VTestShotPath("CreatePartsDlg")));
        Press(dlg, "OK");
    });
    ASSERT_TRUE(Start(VCMD_SETUP_CREATEPARTS));
    VSetFileChooserHandler(oldFiles);
    ASSERT_TRUE(QFile::exists(file));

    VCadParts parts;
    ASSERT_EQ(parts.Read(Cp(file)), 1);
    ASSERT_EQ(parts.GetPtNum(), 2);
    EXPECT_EQ(parts.GetDataNum(), 2);
    EXPECT_EQ(parts.BaseMatno(), Man().GetNowMatNo());
    // Reference points: the box's centre (30, 35) and the middle of its top (30, 40), in user
    // coordinates of the coordinate system.
    const VGMatrix up = CalcMat()->GetVGMat();
    VPt r0 = *parts.Pt(0), r1 = *parts.Pt(1);
    VMatrixUP(r0, up);
    VMatrixUP(r1, up);
    EXPECT_NEAR(r0.x, 30, 1e-6);
    EXPECT_NEAR(r0.y, 35, 1e-6);
    EXPECT_NEAR(r1.y, 40, 1e-6);

    // The thumbnail as an independent reader sees it.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const int soi = bytes.indexOf(QByteArray("\xFF\xD8\xFF", 3));
    const int eoi = bytes.indexOf(QByteArray("\xFF\xD9", 2), soi);
    ASSERT_GE(soi, 0);
    ASSERT_GT(eoi, soi);
    QFile jpg(home + "/thumb.jpg");
    ASSERT_TRUE(jpg.open(QIODevice::WriteOnly));
    jpg.write(bytes.mid(soi, eoi + 2 - soi));
    jpg.close();
    QProcess info;
    info.start(QStringLiteral("jpeginfo"), {QStringLiteral("-c"), jpg.fileName()});
    ASSERT_TRUE(info.waitForFinished(20000)) << "jpeginfo (package jpeginfo) is needed";
    const QByteArray said = info.readAllStandardOutput();
    EXPECT_EQ(info.exitCode(), 0) << said.toStdString();
    // The drawing's 100 x 100 dots inside the thumbnail's border of 10.
    EXPECT_TRUE(QString::fromLatin1(said).contains(QRegularExpression(QStringLiteral("110 x +110 .* OK"))))
        << said.toStdString();

    // One point, factor 1 and no turn, then factor 2 turned by 30°.
    CString path = Cp(file);
    auto* one = dynamic_cast<VCadAddPartsPt1*>(RunById(VCMD_SETUP_PARTS1, reinterpret_cast<LPARAM>(&path)));
    ASSERT_NE(one, nullptr);
    const size_t before = Tops().size();
    VPt at{200, 150};
    VPt atUser = at;
    VMatrixPU(atUser, ~up);
    one->OnMouseEvent(WM_LBUTTONDOWN, 0, at, atUser);
    one->Prm().xFactor = 2.0;
    one->Prm().angle = VDegToRad(30.0);
    one->OnMouseEvent(WM_LBUTTONDOWN, 0, at, atUser);
    std::vector<VGdbRec*> tops = Tops();
    ASSERT_EQ(tops.size(), before + 2);
    EXPECT_EQ(LastJob(), CString("パーツ１点配置"));
    const std::vector<VPt> src = PaperEnds(l1, up), src2 = PaperEnds(l2, up);
    std::vector<VPt> source = src;
    source.insert(source.end(), src2.begin(), src2.end());
    auto expectPlaced = [&](VGdbRec* placed, const std::function<VPt(const VPt&)>& map, const char* what) {
        const std::vector<VPt> got = PaperEnds(placed, up);
        ASSERT_EQ(got.size(), source.size()) << what;
        for (size_t i = 0; i < got.size(); ++i) {
            const VPt w = map(source[i]);
            EXPECT_NEAR(got[i].x, w.x, 1e-6) << what << i;
            EXPECT_NEAR(got[i].y, w.y, 1e-6) << what << i;
        }
    };
    expectPlaced(
        tops[before],
        [&](const VPt& p) {
            return VPt{p.x - 30 + 200, p.y - 35 + 150};
        },
        "one point");
    // The coordinate system swaps its axes (survey angles run clockwise on the paper), so a
    // rotation of 30° turns the copy clockwise.
    const double c = std::cos(VDegToRad(-30.0)), s = std::sin(VDegToRad(-30.0));
    expectPlaced(
        tops[before + 1],
        [&](const VPt& p) {
            const double dx = 2 * (p.x - 30), dy = 2 * (p.y - 35);
            return VPt{200 + dx * c - dy * s, 150 + dx * s + dy * c};
        },
        "one point scaled and turned");
    one->OnMouseEvent(WM_RBUTTONDOWN, 0, at, atUser);
    Flush(view);

    // Two points 10 mm apart on the paper, twice the reference length, along +x: the reference
    // direction (up the paper) is turned onto the clicked one and stretched by 2.
    auto* two = dynamic_cast<VCadAddPartsPt2*>(RunById(VCMD_SETUP_PARTS2, reinterpret_cast<LPARAM>(&path)));
    ASSERT_NE(two, nullptr);
    const VPt a{100, 200}, b{110, 200};
    two->OnMouseEvent(WM_LBUTTONDOWN, 0, a, a);
    two->OnMouseEvent(WM_LBUTTONDOWN, 0, b, b);
    tops = Tops();
    ASSERT_EQ(tops.size(), before + 3);
    EXPECT_EQ(LastJob(), CString("パーツ２点配置"));
    expectPlaced(
        tops.back(),
        [&](const VPt& p) {
            const double dx = 2 * (p.x - 30), dy = 2 * (p.y - 35);
            return VPt{100 + dy, 200 - dx};
        },
        "two points");
    two->OnMouseEvent(WM_RBUTTONDOWN, 0, a, a);
    Flush(view);
}

// Report records handed over below the base point: one click places each with the base at the
// click, the cursor jumps below it, and each placement is its own undo step titled by the block.
TEST_F(SetupEndToEnd, HandedOverRecordsPlaceOnePerClick)
{
    EXPECT_EQ(VSetupCmdsCreate(&Man(), VSETUPCMD_PARTSBUFF, 0), nullptr);
    AddPartsBuffData block;
    block.title = "帳票配置";
    for (int i = 0; i < 3; ++i) {
        VCParts* sheet = VCPartsClone();
        sheet->AddData(VCElmClone(new VLine(VPt{0, 0}, VPt{150, -200}), &Page()->curAttr));
        block.records.Add(sheet, 0);
    }
    auto* cmd = dynamic_cast<VCadAddPartsBuff*>(RunById(VCMD_SETUP_PARTSBUFF, reinterpret_cast<LPARAM>(&block)));
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(Man().GetMessageText(), CString("[帳票配置] 配置位置を入力してください。"));
    const int jobs = Doc()->undo.GetUndoNum();
    cmd->OnMouseEvent(WM_LBUTTONDOWN, 0, VPt{100, 300}, VPt{100, 300});
    EXPECT_NEAR(cmd->GetNextPt().x, 100, 1e-9);
    EXPECT_NEAR(cmd->GetNextPt().y, 100, 1e-9);
    cmd->Prm().xFactor = 2.0;
    cmd->OnMouseEvent(WM_LBUTTONDOWN, 0, VPt{100, 100}, VPt{100, 100});
    // The jump still goes by the record's depth before the scale.
    EXPECT_NEAR(cmd->GetNextPt().y, -100, 1e-9);
    const std::vector<VGdbRec*> tops = Tops();
    ASSERT_EQ(tops.size(), 2u);
    const VGMatrix up = CalcMat()->GetVGMat();
    const std::vector<VPt> first = PaperEnds(tops[0], up), second = PaperEnds(tops[1], up);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_NEAR(first[0].x, 100, 1e-6);
    EXPECT_NEAR(first[1].y, 100, 1e-6);
    EXPECT_NEAR(second[1].x, 400, 1e-6);
    EXPECT_NEAR(second[1].y, -300, 1e-6);
    EXPECT_EQ(tops[0]->MatNo(), Man().GetNowMatNo());
    EXPECT_EQ(Doc()->undo.GetUndoNum(), jobs + 2);
    EXPECT_EQ(LastJob(), CString("帳票配置"));
    // Ended early: the record not placed goes with the command.
    cmd->OnMouseEvent(WM_RBUTTONDOWN, 0, VPt{0, 0}, VPt{0, 0});
    Flush(view);
    EXPECT_EQ(Running(), nullptr);
    EXPECT_EQ(block.records.GetNum(), 0);
    Undo();
    EXPECT_EQ(Tops().size(), 1u);
}

// The mesh sheet over the paper from the dialog's "用紙領域": one parts record with its frames,
// marks and texts, as "メッシュ作成".
TEST_F(SetupEndToEnd, MeshOverThePaper)
{
    WhenModal([](QWidget* dlg) {
        EXPECT_TRUE(dlg->grab().save(VTestShotPath("AddMeshDlg")));
        Press(dlg, "用紙領域");
    });
    ASSERT_TRUE(Start(VCMD_SETUP_MESH));
    const std::vector<VGdbRec*> tops = Tops();
    ASSERT_EQ(tops.size(), 1u);
    EXPECT_EQ(tops[0]->GetTypeNo(), 322);
    EXPECT_EQ(LastJob(), CString("メッシュ作成"));
    EXPECT_GT(dynamic_cast<VGdbTbl*>(tops[0])->GetDataNum(), 8);
}

} // namespace

namespace {

// Over a rectangle: two corners clicked after "四角形領域"; the inner frame lies on them.
TEST_F(SetupEndToEnd, MeshOverARectangle)
{
    WhenModal([](QWidget* dlg) { Press(dlg, "四角形領域"); });
    ASSERT_TRUE(Start(VCMD_SETUP_MESH));
    auto* mesh = dynamic_cast<VCadOpsEvent*>(Running());
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(Man().GetMessageText(), CString("[メッシュ配置] 四角形領域の始点を指定してください。"));
    mesh->OnMouseEvent(WM_LBUTTONDOWN, 0, VPt{50, 40}, VPt{50, 40});
    EXPECT_EQ(Man().GetMessageText(), CString("[メッシュ配置] 四角形領域の終点を指定してください。"));
    mesh->OnMouseEvent(WM_LBUTTONDOWN, 0, VPt{250, 190}, VPt{250, 190});
    Flush(view);
    const std::vector<VGdbRec*> tops = Tops();
    ASSERT_EQ(tops.size(), 1u);
    const std::vector<VPt> ends = PaperEnds(tops[0], CalcMat()->GetVGMat());
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    // The inner frame's four edges come first.
    for (size_t i = 0; i < 8 && i < ends.size(); ++i) {
        minX = std::min(minX, ends[i].x);
        maxX = std::max(maxX, ends[i].x);
        minY = std::min(minY, ends[i].y);
        maxY = std::max(maxY, ends[i].y);
    }
    EXPECT_NEAR(minX, 50, 1e-6);
    EXPECT_NEAR(maxX, 250, 1e-6);
    EXPECT_NEAR(minY, 40, 1e-6);
    EXPECT_NEAR(maxY, 190, 1e-6);
    EXPECT_EQ(Running(), nullptr);
}

} // namespace

namespace {

// "自動縮尺" fits the drawing on the paper (here by its height, which still overflows after the
// width ratio), "自動中央" puts its centre on the paper's centre, each changing only its boxes;
// Enter in a box moves on and never closes the dialog.
TEST_F(SetupEndToEnd, PaperFitCentreAndEnter)
{
    VCMat* mat = CalcMat();
    VGMatrix start = mat->GetVGMat();
    start.Init();
    mat->SetVGMat(start);
    // 600 m east and 500 m north at 1 mm per metre: 600 x 500 mm on the paper.
    VCElm* e = VCElmClone(new VLine(VPt{0, 0}, VPt{500, 600}), &Page()->curAttr);
    e->SetMatNo(mat->MatNo());
    Grp()->AddData(e);
    double scale = 0, ox = -1, oy = -1, scaleAfterCentre = 0;
    bool openAfterEnter = false;
    WhenModal([&](QWidget* dlg) {
        auto* d = dynamic_cast<VCadDialog*>(dlg);
        Press(dlg, "自動縮尺", false);
        scale = dynamic_cast<VEdit*>(d->GetDlgItem(19001))->GetDouble();
        Press(dlg, "自動中央", false);
        ox = dynamic_cast<VEdit*>(d->GetDlgItem(19002))->GetDouble();
        oy = dynamic_cast<VEdit*>(d->GetDlgItem(19003))->GetDouble();
        scaleAfterCentre = dynamic_cast<VEdit*>(d->GetDlgItem(19001))->GetDouble();
        QWidget* box = d->GetDlgItem(19001);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        openAfterEnter = QApplication::activeModalWidget() == dlg;
        Press(dlg, "キャンセル");
    });
    ASSERT_TRUE(Start(VCMD_SETUP_PAPER));
    // The width ratio 297 / 600 still leaves 500 x 0.495 > 210, so the height ratio 210 / 500 holds.
    EXPECT_NEAR(scale, 1000.0 / (210.0 / 500.0), 1e-3);
    EXPECT_NEAR(scaleAfterCentre, scale, 1e-3);
    // Centred at that scale the drawing is 252 x 210 mm with its centre at (126, 105), moved onto
    // the paper's (148.5, 105): the paper's corner lies 22.5 mm west of the drawing's origin.
    const double k = 210.0 / 500.0;
    EXPECT_NEAR(ox, 0.0, 1e-2);
    EXPECT_NEAR(oy, -22.5 / k, 1e-2);
    EXPECT_TRUE(openAfterEnter);
    EXPECT_NEAR(mat->GetVGMat().GetScaleX(), 1.0, 1e-12);
}

} // namespace

namespace {

// "原点２点": a right click after the first point takes it back; two points then give the origin
// and the tilt (the direction angle in user coordinates), and the dialog comes back for OK. An
// unticked specified pitch is disabled and stored off; the entries not shown keep their values.
TEST_F(SetupEndToEnd, GridOriginAndTiltByTwoPoints)
{
    Page()->gridColPrm.interval[1].on = 1;
    Page()->gridColPrm.interval[1].interval = 7.5;
    Page()->gridColPrm.interval[4].interval = 33.0;
    Page()->gridColPrm.interval[4].on = 1;
    WhenModal([](QWidget* dlg) { Press(dlg, "原点２点"); });
    ASSERT_TRUE(Start(VCMD_SETUP_GRID));
    auto* grid = dynamic_cast<VCadOpsEvent*>(Running());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(Man().GetMessageText(), CString("[グリッド設定] 基準点を入力してください。"));
    const VPt u1{100, 200}, u2{150, 250}, stray{10, 10};
    grid->OnMouseEvent(WM_LBUTTONDOWN, 0, stray, stray);
    EXPECT_EQ(Man().GetMessageText(), CString("[グリッド設定] 方向を入力してください。"));
    grid->OnMouseEvent(WM_RBUTTONDOWN, 0, stray, stray);
    EXPECT_EQ(grid->GetPtNum(), 0);
    EXPECT_EQ(Man().GetMessageText(), CString("[グリッド設定] 基準点を入力してください。"));
    grid->OnMouseEvent(WM_LBUTTONDOWN, 0, u1, u1);
    bool disabled = false;
    WhenModal([&](QWidget* dlg) {
        auto* d = dynamic_cast<VCadDialog*>(dlg);
        if (auto* on = Ctrl<QCheckBox>(dlg, 19023)) on->click();
        disabled = !d->GetDlgItem(19024)->isEnabled() && !d->GetDlgItem(19025)->isEnabled();
        Press(dlg, "OK");
    });
    grid->OnMouseEvent(WM_LBUTTONDOWN, 0, u2, u2);
    Flush(view);
    EXPECT_TRUE(disabled);
    EXPECT_EQ(Page()->gridPrm.orgX, 100.0);
    EXPECT_EQ(Page()->gridPrm.orgY, 200.0);
    EXPECT_NEAR(Page()->gridPrm.angle, VGGetAngle(u1, u2), 1e-12);
    EXPECT_EQ(Page()->gridColPrm.interval[1].on, 0);
    EXPECT_EQ(Page()->gridColPrm.interval[1].interval, 7.5);
    EXPECT_EQ(Page()->gridColPrm.interval[4].interval, 33.0);
    EXPECT_EQ(Page()->gridColPrm.interval[4].on, 1);
    EXPECT_EQ(Running(), nullptr);
}

} // namespace

namespace {

// "位置合せ": the paper's corner follows the cursor and a click applies it as the new origin; with
// the scale and the angle unchanged only the matrix changes, in one undo step.
TEST_F(SetupEndToEnd, PaperPlacedWithTheCursor)
{
    VCMat* mat = CalcMat();
    VGMatrix start = mat->GetVGMat();
    start.Init();
    mat->SetVGMat(start);
    Man().ResetData(5);
    WhenModal([](QWidget* dlg) { Press(dlg, "位置合せ"); });
    ASSERT_TRUE(Start(VCMD_SETUP_PAPER));
    auto* paper = dynamic_cast<VCadOpsEvent*>(Running());
    ASSERT_NE(paper, nullptr);
    EXPECT_EQ(Man().GetMessageText(), CString("[用紙設定] 原点位置を入力してください。"));
    Move(At({60, 40}));
    EXPECT_TRUE(frame->grab().save(VTestShotPath("SetupEndToEnd_paperAlignment")));
    {
        // The paper's outline follows with its corner on the cursor: four blue NOT-XOR edges.
        VRecordDC rec(800, 800);
        paper->OnRubber(&rec, VPt{60, 40}, VPt{40, 60}, 0);
        const std::string calls = rec.Text();
        EXPECT_NE(calls.find("SetROP2(10)"), std::string::npos);
        const QPoint c = At({60, 40});
        EXPECT_NE(calls.find(QStringLiteral("MoveTo(%1,%2)").arg(c.x()).arg(c.y()).toStdString()), std::string::npos)
            << calls;
    }
    const int jobs = Doc()->undo.GetUndoNum();
    paper->OnMouseEvent(WM_LBUTTONDOWN, 0, VPt{60, 40}, VPt{40, 60});
    Flush(view);
    // The clicked paper point becomes the paper's corner.
    VPt corner{0, 0};
    VMatrixPU(corner, ~mat->GetVGMat());
    VPt clicked{60, 40};
    VMatrixPU(clicked, ~start);
    EXPECT_NEAR(corner.x, clicked.x, 1e-9);
    EXPECT_NEAR(corner.y, clicked.y, 1e-9);
    EXPECT_NEAR(mat->GetVGMat().GetScaleX(), 1.0, 1e-12);
    EXPECT_EQ(Doc()->undo.GetUndoNum(), jobs + 1);
    EXPECT_EQ(LastJob(), CString("用紙変更"));
    EXPECT_EQ(Running(), nullptr);
}

} // namespace
