// The gradient gauge of the face bar in the real program, driven by keys and the mouse as a user
// drives it: its position is the gauge byte of the page's gradient face record, each move is one
// undo step on the selected gradient faces, a move to the value the record holds does nothing,
// the lock bit leaves the selection alone, the bars' refreshes bring it back to the record, and
// the drawing shows a weaker gradient at a lower gauge.

#include "VCadGradGauge.h"
#include "CDC.h"
#include "VCadAttrFixture.h"
#include "VCadDraw.h"
#include "VCadOpsAttr.h"
#include "VCanvasEvent.h"

#include <QGuiApplication>
#include <QStyle>
#include <QStyleOptionSlider>

using namespace vcadattrtest;

namespace {

// A running command that hears the attribute codes.
class CodeListener : public VCanvasEvent {
public:
    explicit CodeListener(std::vector<UINT>* heard) : m_heard(heard) {}
    void OnCmdMessage(UINT code, WPARAM, LPARAM) override
    {
        if (code >= 1000 && code < 2000) m_heard->push_back(code);
    }

private:
    std::vector<UINT>* m_heard;
};

class VCadGradGaugeTest : public VCadAttrTest {
protected:
    void SetUp() override
    {
        VCadAttrTest::SetUp();
        gauge = frame->GetAttrParts()->GetGradGauge();
        ASSERT_NE(gauge, nullptr);
    }
    void TearDown() override
    {
        if (view) {
            view->CmdQuit(-101);
            QApplication::processEvents();
        }
        VCadAttrTest::TearDown();
    }
    void Listen()
    {
        view->CmdRun(new CodeListener(&heard), 0);
        QApplication::processEvents();
        ASSERT_EQ(view->GetCmdEventNum(), 1);
    }
    // A selected closed rectangle with the page's gradient face, or with its hatching.
    VCElm* AddSelectedFace(bool gradient)
    {
        VCElm* rec = AddSelectedLine(1);
        rec->SetElmFace(VCElmFaceClone(gradient ? &Page()->curFace : &Page()->curHatch));
        return rec;
    }
    void Key(Qt::Key key)
    {
        gauge->setFocus();
        QTest::keyClick(gauge, key);
    }
    QPoint HandleCentre() const
    {
        QStyleOptionSlider opt;
        opt.initFrom(gauge);
        opt.orientation = Qt::Horizontal;
        opt.minimum = gauge->minimum();
        opt.maximum = gauge->maximum();
        opt.sliderPosition = gauge->sliderPosition();
        opt.sliderValue = gauge->value();
        return gauge->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, gauge).center();
    }
    int Undos() const { return Doc()->undo.GetUndoNum(); }

    VCadGradGauge* gauge = nullptr;
    std::vector<UINT> heard;
};

} // namespace

// The gauge stands on the face bar at full strength for a new drawing: 1 to 100, pages of 25.
TEST_F(VCadGradGaugeTest, StandsOnTheFaceBarAtTheNewDrawingsFullGauge)
{
    QToolBar* faces = frame->GetToolBar(508);
    ASSERT_NE(faces, nullptr);
    EXPECT_TRUE(faces->isAncestorOf(gauge));
    EXPECT_EQ(gauge->minimum(), 1);
    EXPECT_EQ(gauge->maximum(), 100);
    EXPECT_EQ(gauge->pageStep(), 25);
    EXPECT_EQ(gauge->value(), 100);
    EXPECT_EQ(Page()->curFace.scale, 100);
    EXPECT_EQ(gauge->toolTip(), VToQString(CString("グラデーションケージ")));
    // On a window as wide as a large screen's first size the whole bar is in sight.
    frame->resize(1580, 900);
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame->width() == 1580 && gauge->isVisible(); }, 5000));
    const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    faces->grab().save(VTestShotPath(x11 ? "AlvaneCAD_facebar_gauge_xcb" : "AlvaneCAD_facebar_gauge"));
}

// Each key, click and drag is one move: the record's gauge byte follows, the running command hears
// 1133 once, the selected gradient face takes it in one undo step and a hatched one keeps its own
// byte; undo gives the face its byte back. A move to the byte the record holds changes nothing.
TEST_F(VCadGradGaugeTest, EachMoveIsOneUndoStepOnTheSelectedGradientFaces)
{
    VCElm* grad = AddSelectedFace(true);
    VCElm* hatch = AddSelectedFace(false);
    Listen();
    struct Move {
        std::function<void()> act;
        int value;
    };
    const Move moves[] = {
        {[&] { Key(Qt::Key_PageDown); }, 75},
        {[&] { Key(Qt::Key_Left); }, 74},
        {[&] { Key(Qt::Key_Home); }, 1},
        {[&] { Key(Qt::Key_End); }, 100},
        // A click on the groove left of the handle pages down.
        {[&] { QTest::mouseClick(gauge, Qt::LeftButton, Qt::NoModifier, QPoint(HandleCentre().x() - 30, 8)); }, 75},
        // A drag is one move when the handle is let go, not one for every position passed.
        {[&] {
             const QPoint from = HandleCentre();
             QTest::mousePress(gauge, Qt::LeftButton, Qt::NoModifier, from);
             for (int dx = 5; dx <= 40; dx += 5) QTest::mouseMove(gauge, from - QPoint(dx, 0));
             QTest::mouseRelease(gauge, Qt::LeftButton, Qt::NoModifier, from - QPoint(40, 0));
         },
         -1},
    };
    int last = 100;
    for (const Move& m : moves) {
        heard.clear();
        const int before = Undos();
        m.act();
        const int now = gauge->value();
        if (m.value > 0) {
            EXPECT_EQ(now, m.value);
        }
        ASSERT_NE(now, last);
        EXPECT_EQ(Page()->curFace.scale, now);
        EXPECT_EQ(grad->GetElmFace()->scale, now);
        EXPECT_EQ(hatch->GetElmFace()->scale, 0);
        EXPECT_EQ(heard, std::vector<UINT>{1133}) << now;
        EXPECT_EQ(Undos(), before + 1) << now;
        last = now;
    }
    frame->OnEditUndo(0);
    EXPECT_EQ(grad->GetElmFace()->scale, 75);

    // The ends hold: a key past them moves nothing.
    Key(Qt::Key_Home);
    heard.clear();
    int before = Undos();
    Key(Qt::Key_Left);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(gauge->value(), 1);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(Undos(), before);

    // The record already holds what the gauge is moved to: no code, no step, the face untouched.
    Page()->curFace.scale = 26;
    heard.clear();
    before = Undos();
    const int faceBefore = grad->GetElmFace()->scale;
    Key(Qt::Key_PageUp);
    EXPECT_EQ(gauge->value(), 26);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(Undos(), before);
    EXPECT_EQ(grad->GetElmFace()->scale, faceBefore);
}

// While a command owns the selection (lock bit 2) a move still sets the record and is heard, but
// the selected face keeps its gauge and no undo step is made.
TEST_F(VCadGradGaugeTest, LockBitLeavesTheSelectionAlone)
{
    VCElm* grad = AddSelectedFace(true);
    Listen();
    view->m_docMgr.SetLock(VDOCMGR_LOCK_ATTR, VDOCMGR_LOCK_ADD);
    const int before = Undos();
    Key(Qt::Key_PageDown);
    EXPECT_EQ(Page()->curFace.scale, 75);
    EXPECT_EQ(heard, std::vector<UINT>{1133});
    EXPECT_EQ(grad->GetElmFace()->scale, 100);
    EXPECT_EQ(Undos(), before);
    view->m_docMgr.SetLock(VDOCMGR_LOCK_ATTR, VDOCMGR_LOCK_REMOVE);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(grad->GetElmFace()->scale, 50);
    EXPECT_EQ(Undos(), before + 1);
}

// The gauge shows the record after every refresh of the face bars: the full refresh, a face
// refresh of the frame's services and an element's attributes taken as the current ones.
TEST_F(VCadGradGaugeTest, RefreshesBringTheGaugeToTheRecord)
{
    Page()->curFace.scale = 30;
    frame->GetAttrParts()->UpdateAttrBars();
    EXPECT_EQ(gauge->value(), 30);
    Page()->curFace.scale = 45;
    view->m_docMgr.ResetData(8);
    EXPECT_EQ(gauge->value(), 45);

    VCElm* rec = AddSelectedFace(true);
    VCElmFace face = *rec->GetElmFace();
    face.scale = 60;
    rec->SetElmFace(VCElmFaceClone(&face));
    VCadOpsSetElmAttr(&view->m_docMgr, rec);
    EXPECT_EQ(Page()->curFace.scale, 60);
    EXPECT_EQ(gauge->value(), 60);
    // Taking the value shown tells nobody and changes nothing.
    EXPECT_EQ(Doc()->undo.GetUndoNum(), 0);
}

// An edged gradient (type 9) is sampled on the bar controls at no more than half the gauge, in the
// pane's cells at the gauge itself; other types at the gauge everywhere.
TEST_F(VCadGradGaugeTest, EdgedGradientSamplesOnTheBarStopAtHalfTheGauge)
{
    auto* grad = dynamic_cast<AttrGradDlg*>(ShowPane(319));
    ASSERT_NE(grad, nullptr);
    const auto ctrlPicture = [&](BYTE style, BYTE gaugeValue) {
        Page()->curFace.style = style;
        Page()->curFace.scale = gaugeValue;
        VCadAttrCtrl* c = Ctrl(VCADATTR_GRAD1);
        QImage img(c->size(), QImage::Format_RGB32);
        img.fill(Qt::white);
        VPainterDC dc(&img);
        c->DrawCtrl(&dc, CRect(0, 0, c->width(), c->height()));
        return img;
    };
    const auto cellPicture = [&](BYTE gaugeValue) {
        Page()->curFace.style = 9;
        Page()->curFace.scale = gaugeValue;
        QImage img(60, 40, QImage::Format_RGB32);
        img.fill(Qt::white);
        VPainterDC dc(&img);
        grad->GetTypeList()->DrawData(dc, CRect(0, 0, 60, 40), 6);
        return img;
    };
    EXPECT_TRUE(ctrlPicture(9, 80) == ctrlPicture(9, 50));
    EXPECT_FALSE(ctrlPicture(9, 50) == ctrlPicture(9, 30));
    EXPECT_FALSE(ctrlPicture(1, 80) == ctrlPicture(1, 50));
    EXPECT_FALSE(cellPicture(80) == cellPicture(50));
}

// What the drawing shows: a gradient face drawn at a gauge of 50 reaches only half way to its
// second colour, at 100 all the way.
TEST_F(VCadGradGaugeTest, TheDrawingShowsTheGaugeMoved)
{
    VCElm* rec = AddSelectedFace(true);
    VCElmAttr attr = *rec->ElmAttr();
    attr.faceColor = 3; // blue
    SetVCElmFaceFlag(&attr, 2);
    rec->SetElmAttr(VCElmAttrClone(&attr));
    VCElmFace face = *rec->GetElmFace();
    face.type = 11;
    face.style = 1;
    face.hatch = 1;
    face.color = 7; // white
    rec->SetElmFace(VCElmFaceClone(&face));
    const auto bottomRed = [&] {
        view->UpdataDrawDataBmp(1);
        view->UpdateView();
        QApplication::processEvents();
        const QImage img = view->viewport()->grab().toImage();
        // Just inside the rectangle's lower edge, half way across.
        const VPt at = VPt{55, 12} * view->PCMat();
        return qRed(img.pixel(static_cast<int>(at.x), static_cast<int>(at.y)));
    };
    const int full = bottomRed();
    Key(Qt::Key_PageDown);
    Key(Qt::Key_PageDown);
    ASSERT_EQ(rec->GetElmFace()->scale, 50);
    const int half = bottomRed();
    EXPECT_GT(full, 200);
    EXPECT_NEAR(half, 127, 30);
    const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    frame->grab().save(VTestShotPath(x11 ? "AlvaneCAD_gauge50_xcb" : "AlvaneCAD_gauge50"));
}
