// The real program, in-process, on a drawing with a line, an arc and a circle: the two-point,
// parallel, radius, arc-length and interior-angle dimensions started from their command ids, their
// first dialogs answered and the points given with real mouse events in the view; each makes one
// parts record with its value, and the drawing keeps them through save and reopen.

#include "CDC.h"
#include "MainFrm.h"
#include "RBtnDlg.h"
#include "VArc.h"
#include "VCElmAttr.h"
#include "VCMat.h"
#include "VCadDoc.h"
#include "VCadDraw.h"
#include "VCadOpsEvent.h"
#include "VCadPage.h"
#include "VCadSaveAttr.h"
#include "VCadTestProgram.h"
#include "VCircle.h"
#include "VCmdIds.h"
#include "VDimPrmDlg.h"
#include "VGDist.h"
#include "VGdbAttr.h"
#include "VGdbTbl.h"
#include "VLine.h"
#include "VMatrix.h"
#include "VMessageBox.h"
#include "VRect.h"
#include "VString.h"
#include "VSysReg.h"
#include "VTestWindows.h"
#include "VTextCodec.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using namespace vcadtest;

namespace {

class DimEndToEnd : public ProgramTest {
protected:
    DimEndToEnd() : ProgramTest(QStringLiteral(VDIMCMDS_PLUGIN), QStringLiteral("VDimCmds.so")) {}

    void SetUp() override
    {
        ProgramTest::SetUp();
        if (HasFatalFailure()) return;
        centre = PaperOf(QPoint(view->viewport()->width() / 2, view->viewport()->height() / 2));
        unit = VGGetDist(PaperOf(QPoint(0, 0)), PaperOf(QPoint(100, 0))) / 100.0;
        // The fixture drawing, in the current coordinate system.
        const VCElmAttr attr = *Man().GetEAttr(-1);
        Add(VCElmClone(new VLine(User(P(-150, 80)), User(P(-30, 80))), &attr));
        Add(VCElmClone(
            new VArc(User(P(60, 60)), User(P(100 - 20 * std::sqrt(2.0), 60 + 20 * std::sqrt(2.0))), User(P(100, 100))),
            &attr));
        Add(VCElmClone(new VCircle(User(P(0, -80)), UserLength(40)), &attr));
        drawn = static_cast<int>(Records().size());
        Man().InvalidateEdit(VRect(P(-400, -400).x, P(-400, -400).y, P(400, 400).x, P(400, 400).y));
        Flush(view);
    }

    // A paper point this many pixels right of and above the view's centre.
    VPt P(double dx, double dy) const { return VPt{centre.x + dx * unit, centre.y + dy * unit}; }
    QPoint C(double dx, double dy) { return At(P(dx, dy)); }
    const VCMat* Mat() { return Man().GetMat(-1, -2); }
    VPt User(VPt paper)
    {
        if (const VCMat* m = Mat()) VMatrixPU(paper, ~m->GetVGMat());
        return paper;
    }
    double UserLength(double pixels) { return VGGetDist(User(P(0, 0)), User(P(pixels, 0))); }
    void Add(VCElm* e)
    {
        e->SetMatNo(Man().GetNowMatNo());
        Grp()->AddData(e);
    }
    std::vector<VGdbRec*> Records()
    {
        std::vector<VGdbRec*> out;
        for (VGdbRec* r = Grp()->TopData(); r; r = Grp()->NextData(r))
            if (r->IsOKRec()) out.push_back(r);
        return out;
    }
    static const VString* TextOf(const VGdbRec* rec)
    {
        const auto* parts = dynamic_cast<const VCParts*>(rec);
        for (VGdbRec* r = parts ? parts->TopData() : nullptr; r; r = parts->NextData(r))
            if (const auto* s = dynamic_cast<const VString*>(static_cast<const VCElm*>(r)->GetVShape())) return s;
        return nullptr;
    }
    static const VArc* ArcOf(const VGdbRec* rec)
    {
        const auto* parts = dynamic_cast<const VCParts*>(rec);
        for (VGdbRec* r = parts ? parts->TopData() : nullptr; r; r = parts->NextData(r))
            if (const auto* a = dynamic_cast<const VArc*>(static_cast<const VCElm*>(r)->GetVShape())) return a;
        return nullptr;
    }
    // Starts the command from its id with its first dialog answered by a mode button; the dialog
    // is kept as the screen shows it, figure and all.
    void Start(UINT id, int modeButton)
    {
        bool shown = false;
        VTestWhenShown<VDimPrmDlg>([&shown, modeButton](VDimPrmDlg* d) {
            shown = true;
            EXPECT_TRUE(QTest::qWaitForWindowExposed(d, kVTestWindowSystemWait)) << d->GetClassName();
            d->repaint();
            VTestFramedShot(d, (std::string("DimEndToEnd_") + d->GetClassName()).c_str());
            d->GetDlgButton(modeButton)->click();
        });
        ASSERT_TRUE(StartFromMenu(static_cast<int>(id)));
        ASSERT_TRUE(shown);
        ASSERT_NE(Running(), nullptr);
    }
    void Quit()
    {
        view->CmdQuit(-101);
        Flush(view);
    }
    double Number(const VGdbRec* rec)
    {
        const VString* s = TextOf(rec);
        return s ? std::atof(s->text.GetString()) : -1.0;
    }

    VPt centre;
    double unit = 1.0;
    int drawn = 0;
};

} // namespace

TEST_F(DimEndToEnd, FiveDimensionsMadeByMouseSurviveSaveAndReopen)
{
    const double pixel = UserLength(1);

    // Two points in empty paper: their distance.
    Start(VCMD_DIM_TWOPOINT, VDIMDLG_POINTS);
    Click(C(-150, 150));
    Move(C(-60, 130));
    Click(C(-60, 130));
    ASSERT_EQ(static_cast<int>(Records().size()), drawn + 1);
    EXPECT_NEAR(Number(Records().back()), UserLength(std::hypot(90, 20)), 3 * pixel);
    Quit();

    // The line picked: its own length, exactly as the manager writes distances.
    Start(VCMD_DIM_PARALLEL, VDIMDLG_ELEMENT);
    Click(C(-90, 80));
    Move(C(-90, 110));
    Click(C(-90, 110));
    ASSERT_EQ(static_cast<int>(Records().size()), drawn + 2);
    EXPECT_EQ(TextOf(Records().back())->text, Man().DRndText(UserLength(120), 0));
    Quit();

    // The circle picked, then placed: its radius.
    Start(VCMD_DIM_RADIUS, VDIMDLG_ELEMENT);
    Click(C(40, -80));
    Move(C(20, -60));
    Click(C(20, -60));
    ASSERT_EQ(static_cast<int>(Records().size()), drawn + 3);
    EXPECT_EQ(TextOf(Records().back())->text, Man().DRndText(UserLength(40), 0));
    Quit();

    // The arc picked, then placed outside it: its own length, the quarter circle of radius 40.
    Start(VCMD_DIM_ARC, VDIMDLG_ELEMENT);
    Click(C(100 - 20 * std::sqrt(2.0), 60 + 20 * std::sqrt(2.0)));
    Move(C(100 - 40, 60 + 40));
    Click(C(100 - 40, 60 + 40));
    ASSERT_EQ(static_cast<int>(Records().size()), drawn + 4);
    EXPECT_EQ(TextOf(Records().back())->text, Man().DRndText(UserLength(40) * M_PI / 2, 0));
    Quit();

    // Centre on the line's end, the start ray along it, the end ray turned up: the cursor turns
    // counter-clockwise on the paper and the dimension's arc sweeps that angle.
    Start(VCMD_DIM_INANGLE, VDIMDLG_POINTS);
    Click(C(-30, 20));
    Click(C(30, 20));
    for (int deg = 5; deg <= 60; deg += 5)
        Move(C(-30 + 60 * std::cos(deg * M_PI / 180), 20 + 60 * std::sin(deg * M_PI / 180)));
    Click(C(0, 20 + 30 * std::sqrt(3.0)));
    Move(C(-30 + 40 * std::cos(M_PI / 6), 20 + 40 * std::sin(M_PI / 6)));
    Click(C(-30 + 40 * std::cos(M_PI / 6), 20 + 40 * std::sin(M_PI / 6)));
    ASSERT_EQ(static_cast<int>(Records().size()), drawn + 5);
    const VArc* arc = ArcOf(Records().back());
    ASSERT_NE(arc, nullptr);
    VArc onPaper = *arc;
    if (const VCMat* m = Mat()) onPaper.MatrixUP(m->GetVGMat());
    EXPECT_NEAR(onPaper.GetInAngle(), M_PI / 3, 0.03);
    EXPECT_EQ(TextOf(Records().back())->text, Man().ARndText2(onPaper.GetInAngle(), 0));
    Quit();

    // One undo job each, titled as the command.
    VCadDoc* doc = Doc();
    const char* titles[] = {"２点間寸法", "平行寸法", "半径寸法", "弧長寸法", "内角寸法"};
    const int jobs = doc->undo.GetUndoNum();
    ASSERT_GE(jobs, 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(doc->undo.GetJobTitle(jobs - 5 + i), CString(titles[i]));

    EXPECT_TRUE(view->grab().save(VTestShotPath("DimEndToEnd_view")));

    std::vector<CString> texts;
    for (VGdbRec* r : Records())
        if (const VString* s = TextOf(r)) texts.push_back(s->text);
    ASSERT_EQ(texts.size(), 5u);
    const CString path = Cp(home + "/dims.vcd");
    doc->path = path;
    ASSERT_EQ(frame->OnFileSave(), 1);
    auto old = VSetMessageBoxHandler([](const VMessageBoxRequest&) { return IDYES; });
    frame->OpenByExtension(path);
    VSetMessageBoxHandler(old);
    Flush(view);
    std::vector<CString> reopened;
    for (VGdbRec* r : Records())
        if (const VString* s = TextOf(r)) reopened.push_back(s->text);
    EXPECT_EQ(reopened, texts);
    EXPECT_EQ(static_cast<int>(Records().size()), drawn + 5);
}

namespace {

// The program as a new installation starts it: the shipped attribute file in its folder and no
// dimension command run before.
class DimNewDrawing : public DimEndToEnd {
protected:
    void BeforeStart() override
    {
        ASSERT_TRUE(CopyAttrFile(ALVANE_BIN_DIR));
        // Attribute sets an earlier test in this process left behind.
        for (const char* set : {"Meas2Pt", "MeasInAng"}) VSysDelUserReg(VCadAttrSetApp(), "", set);
    }

    // The dimension line of a parts record: its line element that carries arrow heads.
    static const VCElm* ArrowedLine(const VGdbRec* rec)
    {
        const auto* parts = dynamic_cast<const VCParts*>(rec);
        for (VGdbRec* r = parts ? parts->TopData() : nullptr; r; r = parts->NextData(r)) {
            const auto* e = static_cast<const VCElm*>(r);
            if (dynamic_cast<const VLine*>(e->GetVShape()) && (e->ElmAttr()->arrowS || e->ElmAttr()->arrowE)) return e;
        }
        return nullptr;
    }
    // A point typed in the right-button window's "Edit点入力", which reaches the command as a click.
    void Typed(VPt paper)
    {
        auto* cmd = dynamic_cast<VCadOpsEvent*>(Running());
        ASSERT_NE(cmd, nullptr);
        cmd->ShowRButtonWnd(1);
        RBtnDlg* wnd = cmd->GetRButtonWnd();
        ASSERT_NE(wnd, nullptr);
        QPushButton* entry = wnd->GetBtn(6);
        ASSERT_NE(entry, nullptr);
        ASSERT_EQ(VFromQString(entry->text()), CString("Edit点入力"));
        const VPt u = User(paper);
        static std::string text;
        text = std::to_string(u.x) + "," + std::to_string(u.y);
        AnswerPointEntry(text.c_str());
        QTest::mouseClick(entry, Qt::LeftButton);
        Flush(view);
    }
    QImage Shown()
    {
        QApplication::processEvents();
        return view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

} // namespace

// A dimension in a new drawing has closed filled arrow heads at both ends of its line, 3 by 1 paper
// millimetres, and they are painted solid.
TEST_F(DimNewDrawing, DimensionsHaveFilledArrowHeads)
{
    Start(VCMD_DIM_TWOPOINT, VDIMDLG_POINTS);
    Click(C(-150, 150));
    Move(C(150, 150));
    Click(C(150, 150));
    Quit();
    ASSERT_EQ(static_cast<int>(Records().size()), drawn + 1);
    const VCElm* line = ArrowedLine(Records().back());
    ASSERT_NE(line, nullptr) << "the dimension line has no arrow heads";
    const VGdbAttr* tables = Man().GetAttr(-1);
    for (BYTE i : {line->ElmAttr()->arrowS, line->ElmAttr()->arrowE}) {
        const VCArrow* head = tables->GetArrow(i);
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(head->type, 6) << "a closed filled triangle";
        EXPECT_EQ(head->size1, 300);
        EXPECT_EQ(head->size2, 100);
    }
    EXPECT_DOUBLE_EQ(line->ElmAttr()->arrowScaleS, 1.0);

    // Painted by the page's renderer at 20 pixels a paper millimetre on white: 2 mm in from the
    // tip the head is solid across its width (a third of a millimetre each side), not only along
    // the line, and nothing lies beyond it.
    const VLine* shape = static_cast<const VLine*>(line->GetVShape());
    VPt tip = shape->start, tail = shape->end;
    if (const VCMat* m = Mat()) {
        VMatrixUP(tip, m->GetVGMat());
        VMatrixUP(tail, m->GetVGMat());
    }
    const double len = VGGetDist(tip, tail);
    const VPt u{(tail.x - tip.x) / len, (tail.y - tip.y) / len}, n{-u.y, u.x};
    constexpr double kScale = 20.0;
    VMatrix pc;
    pc.Init();
    pc.Move(-tip.x, -tip.y);
    pc.Scale(kScale, -kScale);
    pc.Move(100, 100);
    QImage img(200, 200, QImage::Format_RGB32);
    img.fill(Qt::white);
    VCadDraw* draw = Man().GetDraw(-1);
    ASSERT_NE(draw, nullptr);
    const COLORREF paper = draw->GetColor(VCD_COLID_PAPER);
    draw->SetColor(VCD_COLID_PAPER, RGB(255, 255, 255));
    {
        VPainterDC dc(&img);
        draw->Begin(&dc, pc);
        draw->Draw(Records().back());
        draw->End();
        dc.End();
    }
    draw->SetColor(VCD_COLID_PAPER, paper);
    img.save(VTestShotPath("DimNewDrawing_arrowHead"));
    auto inkAt = [&](double a, double b) {
        VPt p{tip.x + u.x * a + n.x * b, tip.y + u.y * a + n.y * b};
        p = p * pc;
        return qGray(img.pixel(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)))) < 128;
    };
    for (double across : {-0.22, -0.1, 0.0, 0.1, 0.22}) EXPECT_TRUE(inkAt(2.0, across)) << across << " mm across";
    for (double across : {-0.6, 0.6}) EXPECT_FALSE(inkAt(2.0, across)) << across << " mm across";
    EXPECT_FALSE(inkAt(-0.5, 0.0)) << "beyond the tip";
}

// The filled heads look the same on the screen as on paper: painted by the view itself on its
// black paper at 20 pixels a paper millimetre, the head is solid in the line's colour across its
// width, as the print's renderer on white paints it solid black, and nothing lies beyond it.
TEST_F(DimNewDrawing, ArrowHeadsAreFilledOnScreenAsOnPaper)
{
    Start(VCMD_DIM_TWOPOINT, VDIMDLG_POINTS);
    Click(C(-150, 150));
    Move(C(150, 150));
    Click(C(150, 150));
    Quit();
    ASSERT_EQ(static_cast<int>(Records().size()), drawn + 1);
    const VCElm* line = ArrowedLine(Records().back());
    ASSERT_NE(line, nullptr);
    const VLine* shape = static_cast<const VLine*>(line->GetVShape());
    VPt tip = shape->start, tail = shape->end;
    if (const VCMat* m = Mat()) {
        VMatrixUP(tip, m->GetVGMat());
        VMatrixUP(tail, m->GetVGMat());
    }
    const double len = VGGetDist(tip, tail);
    const VPt u{(tail.x - tip.x) / len, (tail.y - tip.y) / len}, n{-u.y, u.x};
    constexpr double kScale = 20.0;
    VMatrix pc;
    pc.Init();
    pc.Move(-tip.x, -tip.y);
    pc.Scale(kScale, -kScale);
    pc.Move(100, 100);
    const COLORREF screenPaper = view->GetPaperCol();
    const auto paint = [&](bool screen) {
        QImage img(200, 200, QImage::Format_RGB32);
        const COLORREF paper = screen ? screenPaper : RGB(255, 255, 255);
        img.fill(QColor(GetRValue(paper), GetGValue(paper), GetBValue(paper)));
        VPainterDC dc(&img);
        if (screen) {
            view->OnVCVDraw(&dc, pc);
        } else {
            // The print's renderer: a copy of the page's with white paper and the print flags.
            const VCadDraw& page = *Man().GetDraw(-1);
            VCadDraw draw = page;
            draw.SetVCadSw(page.GetVCadSw());
            draw.SetVGdbAttr(page.GetVGdbAttr());
            draw.SetColor(VCD_COLID_PAPER, RGB(255, 255, 255));
            draw.SetColor(VCD_COLID_BLACK, RGB(0, 0, 0));
            draw.SetFlag(0x31, 0);
            draw.Begin(&dc, pc);
            draw.Draw(Records().back());
            draw.End();
        }
        dc.End();
        img.save(VTestShotPath(screen ? "DimNewDrawing_arrowHeadScreen" : "DimNewDrawing_arrowHeadPaper"));
        return img;
    };
    for (const bool screen : {true, false}) {
        SCOPED_TRACE(screen ? "screen" : "paper");
        const QImage img = paint(screen);
        const auto at = [&](double a, double b) {
            VPt p{tip.x + u.x * a + n.x * b, tip.y + u.y * a + n.y * b};
            p = p * pc;
            return img.pixel(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))) & 0xFFFFFF;
        };
        const QRgb paperPixel = img.pixel(0, 199) & 0xFFFFFF;
        // The dimension line's own colour, well away from the head.
        const QRgb ink = at(4.5, 0.0);
        ASSERT_NE(ink, paperPixel) << "no dimension line";
        for (double across : {-0.22, -0.1, 0.1, 0.22}) EXPECT_EQ(at(2.0, across), ink) << across << " mm across";
        // Paper prints pens at their width: clear of the head by more than that.
        for (double across : {-1.2, 1.2}) EXPECT_EQ(at(2.0, across), paperPixel) << across << " mm across";
        EXPECT_EQ(at(-1.0, 0.0), paperPixel) << "beyond the tip";
    }
}

// Points typed through "Edit点入力" into the interior-angle dimension leave nothing of the rubber
// band behind: the view after the command is what a full redraw paints.
TEST_F(DimNewDrawing, InteriorAngleWithTypedPointsLeavesNoTrace)
{
    Start(VCMD_DIM_INANGLE, VDIMDLG_POINTS);
    Move(C(100, -100));
    Typed(P(-30, 20));
    Move(C(60, -40));
    Typed(P(30, 20));
    Move(C(40, 80));
    Typed(P(0, 20 + 30 * std::sqrt(3.0)));
    Move(C(-20, 60));
    Typed(P(-30 + 40 * std::cos(M_PI / 6), 20 + 40 * std::sin(M_PI / 6)));
    ASSERT_EQ(static_cast<int>(Records().size()), drawn + 1);
    Move(C(120, 40));
    Quit();
    const QImage after = Shown();
    QAction* redraw = MenuAction(frame, 32772);
    ASSERT_NE(redraw, nullptr);
    redraw->trigger();
    Flush(view);
    const QImage clean = Shown();
    int differ = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) differ += after.pixel(x, y) != clean.pixel(x, y);
    if (differ) {
        after.save(VTestShotPath("DimNewDrawing_inangle_trace"));
        clean.save(VTestShotPath("DimNewDrawing_inangle_clean"));
    }
    EXPECT_EQ(differ, 0) << "pixels left by the rubber band";
}
