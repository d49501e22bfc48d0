// Image paint through the real program, in-process: an image is placed, the paint command started
// by its command id, shapes are clicked into the image with the dialog's settings, and OK, quitting
// and キャンセル decide what the drawing keeps, as one undo step or not at all.

#include "VCadOpsImagePaint.h"
#include "MainFrm.h"
#include "VCImage.h"
#include "VCMat.h"
#include "VCadDoc.h"
#include "VCadTestProgram.h"
#include "VCadView.h"
#include "VChooser.h"
#include "VCmdIds.h"
#include "VDocMgr.h"
#include "VImageBitmap.h"
#include "VImgCmd.h"
#include "VMessageBox.h"
#include "VRasterEndToEnd.h"
#include "VRectAng.h"
#include "VSysReg.h"
#include "VTextCodec.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace vcadtest;

namespace {

constexpr int kW = 100;
constexpr int kH = 80;
const QRgb kRed = qRgb(255, 0, 0);

class PaintEndToEnd : public vrastertest::RasterEndToEnd {
protected:
    void SetUp() override
    {
        RasterEndToEnd::SetUp();
        VSetColorChooserHandler([](COLORREF, COLORREF* chosen) {
            *chosen = RGB(255, 0, 0);
            return 1;
        });
    }
    void TearDown() override
    {
        VSetColorChooserHandler(nullptr);
        RasterEndToEnd::TearDown();
    }

    // A white image of kW x kH pixels at the view's upper left, clear of the windows over its right
    // side, three screen pixels to one image pixel.
    VCImage* Place()
    {
        QImage img(kW, kH, QImage::Format_RGB888);
        img.fill(Qt::white);
        original = img;
        const VPt a = PaperOf(QPoint(40, 40)), b = PaperOf(QPoint(40 + 3 * kW, 40 + 3 * kH));
        auto shape = std::make_unique<VRectAng>(VPt{std::min(a.x, b.x), std::min(a.y, b.y)},
                                                VPt{std::max(a.x, b.x), std::max(a.y, b.y)}, 0.0);
        if (VCMat* mat = Man().GetMat(-1, -2)) shape->MatrixPU(~mat->GetVGMat());
        VCElmAttr attr;
        std::unique_ptr<VCImage> rec(VCImageClone(shape.release(), &attr));
        delete static_cast<VImageBitmap*>(rec->AttachBitmap(new VImageBitmap(img)));
        rec->SetMatNo(Man().GetNowMatNo());
        std::vector<std::unique_ptr<VCImage>> list;
        list.push_back(std::move(rec));
        const std::vector<VCImage*> stored = VImgAddImages(&Man(), "画像配置", &list);
        Flush(view);
        return stored.empty() ? nullptr : stored.front();
    }
    // The screen point over the centre of an image pixel.
    QPoint Pixel(VCImage* image, int x, int y)
    {
        VMatrix toPixel;
        image->GetPToImageMat(nullptr, &toPixel);
        return At(VPt{x + 0.5, y + 0.5} * ~toPixel);
    }
    VCadOpsImagePaint* StartPaint()
    {
        QAction* item = MenuAction(frame, VCMD_IMAGE_PAINT);
        if (!item) return nullptr;
        item->trigger();
        Flush(view);
        return dynamic_cast<VCadOpsImagePaint*>(Running());
    }
    static QImage Pixels(VCImage* image) { return static_cast<VImageBitmap*>(image->GetBitmap())->image; }
    static bool IsRed(const QImage& img, int x, int y)
    {
        const QColor c = img.pixelColor(x, y);
        return c.red() > 200 && c.green() < 60 && c.blue() < 60;
    }
    static bool IsWhite(const QImage& img, int x, int y) { return qGray(img.pixel(x, y)) > 230; }
    CString Prompt() { return Man().GetMessageText(); }
    void Mode(VCadOpsImagePaint* paint, int mode)
    {
        Press(paint->GetDlg(), PAINTDLG_MODE0 + mode);
        ASSERT_EQ(mode, paint->GetPrm().mode);
        QApplication::setActiveWindow(frame);
    }
    // Picks the image; the dialog is then moved off the image, as a user drags it aside, and the
    // right-button window closed, so that the clicks reach the view.
    void Pick(VCadOpsImagePaint* paint, VCImage* image)
    {
        Click(Pixel(image, 50, 40));
        ASSERT_EQ(image, paint->GetHeld());
        ASSERT_TRUE(paint->GetDlg());
        paint->GetDlg()->move(frame->geometry().right() + 20, 0);
        paint->ShowRButtonWnd(0);
        QApplication::setActiveWindow(frame);
    }
    // The fill switch as the user leaves it; the settings of an earlier run come back.
    void Fill(VCadOpsImagePaint* paint, bool on)
    {
        auto* box = dynamic_cast<QAbstractButton*>(paint->GetDlg()->GetDlgItem(PAINTDLG_FILL));
        ASSERT_TRUE(box);
        if (box->isChecked() != on) Press(paint->GetDlg(), PAINTDLG_FILL);
        ASSERT_EQ(on, (paint->GetPrm().option & PAINTDLG_OPT_FILL) != 0);
        QApplication::setActiveWindow(frame);
    }
    void Clicks(VCImage* image, std::initializer_list<std::pair<int, int>> pixels)
    {
        for (const auto& [x, y] : pixels) Click(Pixel(image, x, y));
    }

    QImage original;
};

} // namespace

TEST_F(PaintEndToEnd, RectangleAndConcavePolygonCommitOnOKAsOneUndoStep)
{
    VCImage* image = Place();
    ASSERT_TRUE(image);
    const int jobs = Doc()->undo.GetUndoNum();
    VCadOpsImagePaint* paint = StartPaint();
    ASSERT_TRUE(paint);
    EXPECT_EQ(CString("[画像ペイント] 画像を指定してください。"), Prompt());
    Pick(paint, image);
    ASSERT_TRUE(paint->GetWorkCopy());
    ASSERT_TRUE(paint->GetDlg());
    EXPECT_TRUE(paint->GetDlg()->isVisible());
    EXPECT_EQ(0, paint->IsPainted());

    // Red, filled, width 3 from the dialog.
    Press(paint->GetDlg(), PAINTDLG_COLOUR);
    EXPECT_EQ(RGB(255, 0, 0), paint->GetDlg()->GetColor());
    Fill(paint, true);
    auto* dot = dynamic_cast<QComboBox*>(paint->GetDlg()->GetDlgItem(PAINTDLG_DOT));
    ASSERT_TRUE(dot);
    EXPECT_EQ(10, dot->count());
    dot->setCurrentIndex(2);
    EXPECT_EQ(3, paint->GetPrm().dot);

    Mode(paint, VIMGPAINT_RECT);
    EXPECT_EQ(CString("[画像ペイント(四角形)] 始点を入力してください。"), Prompt());
    Click(Pixel(image, 10, 10));
    EXPECT_EQ(CString("[画像ペイント(四角形)] 終点を入力してください。"), Prompt());
    Click(Pixel(image, 30, 25));
    EXPECT_EQ(1, paint->IsPainted());
    const QImage afterRect = Pixels(paint->GetWorkCopy());
    EXPECT_TRUE(IsRed(afterRect, 20, 18));
    EXPECT_TRUE(IsWhite(afterRect, 5, 5));
    EXPECT_TRUE(IsWhite(afterRect, 40, 18));

    // A U-shaped polygon, finished by the right button: the notch between its arms stays white.
    Mode(paint, VIMGPAINT_POLYGON);
    Clicks(image, {{50, 10}, {90, 10}, {90, 70}, {80, 70}, {80, 30}, {60, 30}, {60, 70}, {50, 70}});
    EXPECT_EQ(
        CString("[画像ペイント(多角形)] 9点目を入力してください。 (左ｸﾘｯｸ:点入力、右ｸﾘｯｸ:登録、SHEFT+右ｸﾘｯｸ:戻る)"),
        Prompt());
    Click(Pixel(image, 70, 50), Qt::RightButton);
    const QImage painted = Pixels(paint->GetWorkCopy());
    EXPECT_TRUE(IsWhite(painted, 70, 50)) << "the notch";
    EXPECT_TRUE(IsRed(painted, 55, 50));
    EXPECT_TRUE(IsRed(painted, 85, 50));
    EXPECT_TRUE(IsRed(painted, 70, 20));
    EXPECT_TRUE(IsRed(painted, 20, 18)) << "the rectangle stays";
    // Nothing is stored before OK.
    EXPECT_EQ(jobs, Doc()->undo.GetUndoNum());

    const QString shots = QStringLiteral(ALVANE_BIN_DIR "/../tests/screenshots");
    QDir().mkpath(shots);
    EXPECT_TRUE(paint->GetDlg()->grab().save(shots + "/PaintDlg.png"));

    Press(paint->GetDlg(), IDOK);
    Flush(view);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(jobs + 1, Doc()->undo.GetUndoNum());
    EXPECT_EQ(CString("画像ペイント"), LastJob());
    ASSERT_EQ(1u, Images().size());
    VCImage* result = Images()[0];
    EXPECT_NE(image, result);
    EXPECT_TRUE(IsRed(Pixels(result), 85, 50));
    EXPECT_TRUE(IsWhite(Pixels(result), 70, 50));
    EXPECT_EQ(nullptr, paint->GetHeld());
    EXPECT_FALSE(paint->GetDlg()->isVisible());
    EXPECT_EQ(CString("[画像ペイント] 画像を指定してください。"), Prompt());

    view->CmdQuit(view->GetCmdEventNum() - 1);
    Flush(view);
    EXPECT_EQ(jobs + 1, Doc()->undo.GetUndoNum());
    frame->OnMenuCommand(VCMD_EDIT_UNDO);
    ASSERT_EQ(1u, Images().size());
    EXPECT_EQ(image, Images()[0]);
    EXPECT_EQ(original, Pixels(Images()[0]));
}

TEST_F(PaintEndToEnd, CancelDiscardsAndQuittingCommitsWhatWasPainted)
{
    VCImage* image = Place();
    ASSERT_TRUE(image);
    const int jobs = Doc()->undo.GetUndoNum();
    VCadOpsImagePaint* paint = StartPaint();
    ASSERT_TRUE(paint);
    Pick(paint, image);
    Press(paint->GetDlg(), PAINTDLG_COLOUR);
    Mode(paint, VIMGPAINT_LINE);
    Clicks(image, {{10, 40}, {90, 40}});
    EXPECT_EQ(1, paint->IsPainted());
    EXPECT_TRUE(IsRed(Pixels(paint->GetWorkCopy()), 50, 40));

    // キャンセル: the image is shown again unchanged and nothing is stored.
    Press(paint->GetDlg(), IDCANCEL);
    Flush(view);
    EXPECT_EQ(nullptr, paint->GetHeld());
    EXPECT_EQ(nullptr, paint->GetWorkCopy());
    EXPECT_FALSE(paint->GetDlg()->isVisible());
    ASSERT_EQ(1u, Images().size());
    EXPECT_EQ(image, Images()[0]);
    EXPECT_EQ(original, Pixels(image));
    EXPECT_EQ(jobs, Doc()->undo.GetUndoNum());

    // Picked again, a switch of mode drops the entered point; one rectangle, then quit.
    Pick(paint, image);
    EXPECT_TRUE(paint->GetDlg()->isVisible());
    Click(Pixel(image, 5, 5));
    EXPECT_EQ(1, paint->GetPtNum());
    Mode(paint, VIMGPAINT_RECT);
    EXPECT_EQ(CString("[画像ペイント(四角形)] 始点を入力してください。"), Prompt());
    Fill(paint, false);
    Clicks(image, {{60, 20}, {90, 60}});
    EXPECT_FALSE(IsRed(Pixels(paint->GetWorkCopy()), 75, 40)) << "an outline, not filled";
    EXPECT_TRUE(IsRed(Pixels(paint->GetWorkCopy()), 61, 40));
    view->CmdQuit(view->GetCmdEventNum() - 1);
    Flush(view);
    EXPECT_EQ(nullptr, Running());
    EXPECT_EQ(jobs + 1, Doc()->undo.GetUndoNum());
    EXPECT_EQ(CString("画像ペイント"), LastJob());
    ASSERT_EQ(1u, Images().size());
    EXPECT_NE(image, Images()[0]);
    EXPECT_TRUE(IsRed(Pixels(Images()[0]), 61, 40));
    EXPECT_TRUE(IsWhite(Pixels(Images()[0]), 50, 40)) << "the cancelled line is gone";
    EXPECT_TRUE(boxes.empty());
}

// Settings come back from the last run; a stored mode no button offers leaves every mode button
// clear and makes clicks and the right-button items do nothing until a mode is chosen. Stepping
// back past the image commits.
TEST_F(PaintEndToEnd, StoredSettingsAndAModeOutsideTheButtons)
{
    VCImage* image = Place();
    ASSERT_TRUE(image);
    const int mode = 7, dot = 4;
    const BYTE fill = PAINTDLG_OPT_FILL, none = 0, blue = 200;
    ASSERT_TRUE(VSysSetUserReg("VCAD", "VCadOpsImagePaint", "Mode", &mode, sizeof mode));
    ASSERT_TRUE(VSysSetUserReg("VCAD", "VCadOpsImagePaint", "Dot", &dot, sizeof dot));
    ASSERT_TRUE(VSysSetUserReg("VCAD", "VCadOpsImagePaint", "Flag", &fill, 1));
    ASSERT_TRUE(VSysSetUserReg("VCAD", "VCadOpsImagePaint", "R", &none, 1));
    ASSERT_TRUE(VSysSetUserReg("VCAD", "VCadOpsImagePaint", "G", &none, 1));
    ASSERT_TRUE(VSysSetUserReg("VCAD", "VCadOpsImagePaint", "B", &blue, 1));
    VCadOpsImagePaint* paint = StartPaint();
    ASSERT_TRUE(paint);
    Pick(paint, image);
    PaintDlg* dlg = paint->GetDlg();
    for (int i = 0; i < PAINTDLG_MODE_COUNT; ++i)
        EXPECT_FALSE(dynamic_cast<QAbstractButton*>(dlg->GetDlgItem(PAINTDLG_MODE0 + i))->isChecked()) << i;
    EXPECT_TRUE(dynamic_cast<QAbstractButton*>(dlg->GetDlgItem(PAINTDLG_FILL))->isChecked());
    EXPECT_EQ(3, dynamic_cast<QComboBox*>(dlg->GetDlgItem(PAINTDLG_DOT))->currentIndex());
    EXPECT_EQ(RGB(0, 0, 200), dlg->GetColor());
    Click(Pixel(image, 20, 20));
    EXPECT_EQ(0, paint->GetPtNum());
    EXPECT_EQ(0, paint->IsPainted());
    for (int item : {2, 4, 5}) EXPECT_EQ(0u, paint->GetRButtonMouseMoveCmdID(item)) << item;
    Mode(paint, VIMGPAINT_POINT);
    EXPECT_EQ(VIMGCMD_ID_BACK, paint->GetRButtonMouseMoveCmdID(4));
    // A point of width 4 is a filled square of 4 x 4 pixels in the stored colour.
    Click(Pixel(image, 20, 20));
    ASSERT_EQ(1, paint->IsPainted());
    const QImage img = Pixels(paint->GetWorkCopy());
    int blueish = 0;
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 30; ++x) blueish += qBlue(img.pixel(x, y)) > 150 && qRed(img.pixel(x, y)) < 60;
    EXPECT_EQ(16, blueish);

    // The right button with no point entered steps back past the image, which stores the painting.
    const int jobs = Doc()->undo.GetUndoNum();
    Click(Pixel(image, 60, 60), Qt::RightButton);
    EXPECT_EQ(nullptr, paint->GetHeld());
    EXPECT_EQ(jobs + 1, Doc()->undo.GetUndoNum());
    EXPECT_EQ(CString("画像ペイント"), LastJob());
    ASSERT_EQ(1u, Images().size());
    EXPECT_NE(image, Images()[0]);
    EXPECT_EQ(paint, Running()) << "the command waits for the next image";
}
