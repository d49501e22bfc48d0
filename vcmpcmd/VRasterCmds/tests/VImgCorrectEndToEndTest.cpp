// The corrections through the real program: the four-point correction by its command id with four
// clicks on the image and four in the drawing, checked in its list and undone; the trapezoid and
// lens corrections through their dialogs with the preview in the image's place; the automatic lens
// correction of a batch that reports the image it could not correct.

#include "VRasterEndToEnd.h"

#include "VCBuff.h"
#include "VCadOpsImageChg4.h"
#include "VCadOpsImageChg4Hosei.h"
#include "VCadOpsImageHosei.h"
#include "VCadOpsImageHoseiCamera.h"
#include "VChooser.h"
#include "VEdit.h"
#include "VImgBridge.h"
#include "VImgCalib.h"
#include "VImgCmd.h"
#include "VRect.h"
#include "VRectAng.h"
#include "VSysReg.h"
#include "VTestWindows.h"
#include "XYListDlg.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QScrollBar>

using namespace vrastertest;

namespace {

cv::Mat Pixels(VCImage* image) { return VImgToMat(image, 0, 0); }

VPt PixelOf(VCImage* image, const VPt& paper)
{
    VMatrix m;
    image->GetPToImageMat(nullptr, &m);
    return paper * m;
}

void PressOk(QWidget* dlg)
{
    QWidget* ok = static_cast<VCadDialog*>(dlg)->GetDlgItem(IDOK);
    QApplication::setActiveWindow(dlg->window());
    ok->setFocus();
    static_cast<QAbstractButton*>(ok)->click();
}

QScrollBar* BarOf(VCadDialog* dlg, int id) { return dynamic_cast<QScrollBar*>(dlg->GetDlgItem(id)); }

void Type(VCadDialog* dlg, int id, const char* text)
{
    auto* e = dynamic_cast<VEdit*>(dlg->GetDlgItem(id));
    ASSERT_TRUE(e);
    e->setText(text);
    Q_EMIT e->editingFinished();
}

// The corrections start on a placed image picked with the mouse.
class CorrectEndToEnd : public RasterEndToEnd {
protected:
    // A w x h bar image placed; its box in box.
    VCImage* PlaceBar(int w, int h, VRect* box)
    {
        const QString png = dir.filePath(QString("bar%1x%2.png").arg(w).arg(h));
        if (!Bar(w, h).save(png, "PNG")) return nullptr;
        VCImage* image = Place(png);
        if (!image || !image->GetRect().Get(box)) return nullptr;
        return image;
    }
    // The command started by its id and the image clicked at its centre.
    VCanvasEvent* StartOn(UINT id, const VRect& box)
    {
        if (!Start(id)) return nullptr;
        Click(At(VPt{(box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2}));
        return Running();
    }
};

} // namespace

// Four sources inside the image and four targets stretching it to twice its width: the list shows
// the pairs, OK replaces the image in one undo step by a bitmap about twice as wide whose pixel at
// every target is the stretched pixel of its source; undo brings the image back in its place.
TEST_F(CorrectEndToEnd, FourPointCorrectionByItsCommandIdThenUndo)
{
    VRect box;
    VCImage* original = PlaceBar(120, 60, &box);
    ASSERT_TRUE(original);
    const int jobs = Doc()->undo.GetUndoNum();
    const int darkBefore = Dark(static_cast<VImageBitmap*>(original->GetBitmap())->image);
    auto* cmd = dynamic_cast<VCadOpsImageChg4*>(StartOn(VCMD_IMAGE_CHG4, box));
    ASSERT_TRUE(cmd);
    ASSERT_EQ(1u, cmd->GetImages().size());
    EXPECT_EQ(CString("[画像４点補正]  移動元1点目を入力してください。 (左ｸﾘｯｸ:点入力、右ｸﾘｯｸ::戻る)"),
              Man().GetMessageText());

    const double w = box.x2 - box.x1, h = box.y2 - box.y1;
    const double fx[4] = {0.2, 0.8, 0.8, 0.2}, fy[4] = {0.25, 0.25, 0.75, 0.75};
    VPt src[4], dst[4], srcPixel[4];
    for (int i = 0; i < 4; ++i) {
        // The paper points the clicks give, as the view rounds them to its pixels.
        src[i] = PaperOf(At(VPt{box.x1 + fx[i] * w, box.y1 + fy[i] * h}));
        dst[i] = PaperOf(At(VPt{box.x1 + 2 * (src[i].x - box.x1), src[i].y}));
        srcPixel[i] = PixelOf(original, src[i]);
    }
    bool listed = false;
    OnNextModal([&](QWidget* dlg) {
        auto* list = dynamic_cast<XYListDlg*>(dlg);
        if (!list) return false;
        listed = true;
        EXPECT_EQ(VToQString(CString("４点補正")), dlg->windowTitle());
        EXPECT_EQ(4, list->GetGrid()->GetCnt());
        EXPECT_TRUE(dlg->grab().save(VTestShotPath("XYListDlg")));
        PressOk(dlg);
        return true;
    });
    for (int i = 0; i < 4; ++i) {
        Click(At(src[i]));
        if (i == 0) {
            EXPECT_EQ(CString("[画像４点補正]  移動先1点目を入力してください。 (左ｸﾘｯｸ:点入力、右ｸﾘｯｸ::戻る)"),
                      Man().GetMessageText());
        }
        Click(At(dst[i]));
        if (i < 3) {
            EXPECT_EQ(i + 1, cmd->GetArrowNum());
        }
        if (i == 2) {
            EXPECT_TRUE(frame->grab().save(VTestShotPath("FourPointArrows")));
        }
    }
    ASSERT_TRUE(listed);
    EXPECT_TRUE(boxes.empty());
    ASSERT_EQ(1u, Images().size());
    VCImage* corrected = Images()[0];
    ASSERT_NE(original, corrected);
    EXPECT_EQ(jobs + 1, Doc()->undo.GetUndoNum());
    EXPECT_EQ(CString("４点補正"), LastJob());
    EXPECT_NEAR(240, static_cast<int>(corrected->GetWidth()), 4);
    EXPECT_NEAR(60, static_cast<int>(corrected->GetHeight()), 3);
    // Each target shows its source: the stretch doubles the source's distance from the image's
    // left edge, and the first pair is placed exactly.
    const VPt first = PixelOf(corrected, dst[0]);
    for (int i = 0; i < 4; ++i) {
        const VPt p = PixelOf(corrected, dst[i]);
        EXPECT_NEAR(2 * (srcPixel[i].x - srcPixel[0].x), p.x - first.x, 1.0) << i;
        EXPECT_NEAR(srcPixel[i].y - srcPixel[0].y, p.y - first.y, 1.0) << i;
    }
    EXPECT_NEAR(2 * srcPixel[0].x, first.x, 1.5);
    EXPECT_NEAR(srcPixel[0].y, first.y, 1.0);
    // The bar across the middle is twice as long.
    EXPECT_NEAR(2 * darkBefore, Dark(static_cast<VImageBitmap*>(corrected->GetBitmap())->image), 60);
    // The command waits for the next image; right button ends it.
    EXPECT_TRUE(cmd->GetImages().empty());
    EXPECT_EQ(CString("[画像４点補正] 画像を指定してください。"), Man().GetMessageText());
    Click(At(VPt{box.x1 - 50, box.y1 - 50}), Qt::RightButton);
    frame->OnMenuCommand(VCMD_EDIT_UNDO);
    ASSERT_EQ(1u, Images().size());
    EXPECT_EQ(original, Images()[0]);
    // Neither hidden nor marked: it shows as it did.
    EXPECT_EQ(0u, original->GetFlag() & 0x400001u);
}

// 戻る after a pair drops its arrow and target; after a source only that point; with none it gives
// the image up. Cancel in the list leaves the image as it was.
TEST_F(CorrectEndToEnd, FourPointBackStepsAndCancel)
{
    VRect box;
    VCImage* original = PlaceBar(120, 60, &box);
    ASSERT_TRUE(original);
    const VPt c{(box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2};
    auto* cmd = dynamic_cast<VCadOpsImageChg4*>(StartOn(VCMD_IMAGE_CHG4, box));
    ASSERT_TRUE(cmd);
    Click(At(VPt{c.x - 5, c.y}));
    Click(At(VPt{c.x - 8, c.y + 3}));
    Click(At(VPt{c.x + 5, c.y}));
    EXPECT_EQ(1, cmd->GetArrowNum());
    EXPECT_EQ(3, cmd->GetPtNum());
    cmd->ButtonMouseMoveRun(VIMGCMD_ID_BACK);
    EXPECT_EQ(2, cmd->GetPtNum());
    EXPECT_EQ(1, cmd->GetArrowNum());
    cmd->ButtonMouseMoveRun(VIMGCMD_ID_BACK);
    EXPECT_EQ(1, cmd->GetPtNum());
    EXPECT_EQ(0, cmd->GetArrowNum());
    cmd->ButtonMouseMoveRun(VIMGCMD_ID_BACK);
    cmd->ButtonMouseMoveRun(VIMGCMD_ID_BACK);
    EXPECT_TRUE(cmd->GetImages().empty());
    // Picked again; the four pairs given, a target typed over in the list, and the list cancelled.
    Click(At(c));
    bool edited = false;
    OnNextModal([&](QWidget* dlg) {
        auto* list = dynamic_cast<XYListDlg*>(dlg);
        if (!list) return false;
        HosXYList* grid = list->GetGrid();
        grid->SetCurPos(0, 3);
        QApplication::clipboard()->setText("70.25");
        grid->Paste();
        // What the row copies back shows the typed value in the block, rounded as coordinates are.
        QApplication::clipboard()->clear();
        grid->SetSelect(0, -1);
        grid->Copy();
        EXPECT_TRUE(QApplication::clipboard()->text().contains(VToQString(Man().ZRndText(70.25, 0))))
            << QApplication::clipboard()->text().toStdString();
        edited = true;
        for (QPushButton* b : dlg->findChildren<QPushButton*>())
            if (b->text() == VToQString("キャンセル")) b->click();
        return true;
    });
    const double d[8][2] = {{-5, 0}, {-6, 1}, {5, 0}, {6, 1}, {5, 3}, {7, 4}, {-5, 3}, {-6, 4}};
    for (const auto& p : d) Click(At(VPt{c.x + p[0], c.y + p[1]}));
    EXPECT_TRUE(edited);
    ASSERT_EQ(1u, Images().size());
    EXPECT_EQ(original, Images()[0]);
    EXPECT_TRUE(cmd->GetImages().empty());
    EXPECT_EQ(0, cmd->GetPtNum());
}

// The trapezoid dialog: offsets of 0 show the image as the JPEG step gives it, 100 and -100 on the
// upper corners pull the upper edge in and leave its corners white, 800 typed is taken as 500, and
// OK replaces the image in one undo step.
TEST_F(CorrectEndToEnd, TrapezoidThroughItsDialog)
{
    VRect box;
    VCImage* original = PlaceBar(400, 200, &box);
    ASSERT_TRUE(original);
    auto* cmd = dynamic_cast<VCadOpsImageChg4Hosei*>(StartOn(VCMD_IMAGE_CHG4HOSEI, box));
    ASSERT_TRUE(cmd);
    Chg4HoseiDlg* dlg = cmd->GetDlg();
    ASSERT_TRUE(dlg);
    ASSERT_TRUE(cmd->GetWorkCopy());
    EXPECT_TRUE(dlg->isVisible());
    for (int id : kChg4HoseiBars) BarOf(dlg, id)->setValue(500);
    Flush(view);
    EXPECT_EQ(0, cv::norm(VImgToMat(original, 0, 1), Pixels(cmd->GetWorkCopy()), cv::NORM_INF));

    Type(dlg, kChg4HoseiBoxes[0], "800");
    EXPECT_EQ(500, cmd->GetData().Chg4HoseiX1);
    EXPECT_EQ(1000, BarOf(dlg, kChg4HoseiBars[0])->value());
    BarOf(dlg, kChg4HoseiBars[0])->setValue(600);
    BarOf(dlg, kChg4HoseiBars[2])->setValue(410);
    BarOf(dlg, kChg4HoseiBars[2])->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(100, cmd->GetData().Chg4HoseiX1);
    EXPECT_EQ(-100, cmd->GetData().Chg4HoseiX2);
    Flush(view);
    const cv::Mat preview = Pixels(cmd->GetWorkCopy());
    EXPECT_EQ(cv::Vec3b(255, 255, 255), preview.at<cv::Vec3b>(2, 50));
    EXPECT_EQ(cv::Vec3b(255, 255, 255), preview.at<cv::Vec3b>(2, 350));
    EXPECT_TRUE(dlg->grab().save(VTestShotPath("Chg4HoseiDlg")));
    EXPECT_TRUE(frame->grab().save(VTestShotPath("TrapezoidPreview")));
    PressOk(dlg);
    Flush(view);
    EXPECT_TRUE(boxes.empty());
    ASSERT_EQ(1u, Images().size());
    EXPECT_NE(original, Images()[0]);
    EXPECT_EQ(CString("台形歪み補正"), LastJob());
    EXPECT_EQ(0, cv::norm(preview, Pixels(Images()[0]), cv::NORM_INF));
    EXPECT_FALSE(dlg->isVisible());
    // The image keeps its size and place.
    VRect after;
    ASSERT_TRUE(Images()[0]->GetRect().Get(&after));
    EXPECT_NEAR(box.x1, after.x1, 1e-9);
    EXPECT_NEAR(box.y2, after.y2, 1e-9);
    frame->OnMenuCommand(VCMD_EDIT_UNDO);
    ASSERT_EQ(1u, Images().size());
    EXPECT_EQ(original, Images()[0]);
}

// The lens dialog: a bar step keeps a typed fraction, 初期化 answered Cancel changes nothing, all
// values 0 give the image back up to the JPEG step, and OK commits.
TEST_F(CorrectEndToEnd, LensCorrectionThroughItsDialog)
{
    VRect box;
    VCImage* original = PlaceBar(200, 120, &box);
    ASSERT_TRUE(original);
    auto* cmd = dynamic_cast<VCadOpsImageHosei*>(StartOn(VCMD_IMAGE_HOSEI, box));
    ASSERT_TRUE(cmd);
    HHoseiDlg* dlg = cmd->GetDlg();
    ASSERT_TRUE(dlg);
    Type(dlg, HHOSEIDLG_DIST_EDIT, "12.5");
    BarOf(dlg, HHOSEIDLG_DIST_BAR)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_DOUBLE_EQ(13.5, cmd->GetPrm().hHosei);
    Type(dlg, HHOSEIDLG_ROTATE_EDIT, "-12.5");
    BarOf(dlg, HHOSEIDLG_ROTATE_BAR)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_DOUBLE_EQ(-11.5, cmd->GetPrm().rotate);
    Type(dlg, HHOSEIDLG_SCALE_EDIT, "250");
    EXPECT_DOUBLE_EQ(100, cmd->GetPrm().scale);
    answer = [](const VMessageBoxRequest& r) {
        EXPECT_EQ(CString("台形歪み補正"), r.caption);
        return IDCANCEL;
    };
    static_cast<QAbstractButton*>(dlg->GetDlgItem(HHOSEIDLG_RESET))->click();
    EXPECT_DOUBLE_EQ(13.5, cmd->GetPrm().hHosei);
    answer = nullptr;
    static_cast<QAbstractButton*>(dlg->GetDlgItem(HHOSEIDLG_RESET))->click();
    EXPECT_EQ(0.0, cmd->GetPrm().hHosei);
    EXPECT_EQ(0.0, cmd->GetPrm().scale);
    EXPECT_EQ(0.0, cmd->GetPrm().rotate);
    Flush(view);
    EXPECT_LE(cv::norm(VImgToMat(original, 0, 1), Pixels(cmd->GetWorkCopy()), cv::NORM_INF), 1);
    EXPECT_TRUE(dlg->grab().save(VTestShotPath("HHoseiDlg")));
    PressOk(dlg);
    Flush(view);
    ASSERT_EQ(1u, Images().size());
    EXPECT_NE(original, Images()[0]);
    EXPECT_EQ(CString("画像レンズ歪補正"), LastJob());
    EXPECT_EQ(2u, boxes.size()); // the two questions of 初期化
}

// The automatic correction of three selected images, one of them without pixels: one undo job,
// the two corrected, the third reported and kept; a missing calibration file stops a single run.
TEST_F(CorrectEndToEnd, AutomaticLensBatchReportsTheImageItCannotCorrect)
{
    const QString png = dir.filePath("bar.png");
    ASSERT_TRUE(Bar(200, 120).save(png, "PNG"));
    VImgCalib calib;
    calib.camera = (cv::Mat_<float>(3, 3) << 300, 0, 100, 0, 300, 60, 0, 0, 1);
    calib.rotation = cv::Mat::zeros(1, 3, CV_32F);
    calib.translation = cv::Mat::zeros(1, 3, CV_32F);
    calib.distortion = (cv::Mat_<float>(1, 4) << -0.3f, 0, 0, 0);
    const QString xml = dir.filePath("camera.xml");
    ASSERT_EQ(1, VImgWriteCalibFile(VFromQString(xml), calib));
    VSysSetUserReg("VCAD", "VCadOpsImageHoseiC", "FilePath", VFromQString(xml));
    VCImage* a = Place(png);
    VCImage* b = Place(png);
    ASSERT_TRUE(a && b);
    std::vector<std::unique_ptr<VCImage>> bare;
    VCElmAttr attr;
    bare.emplace_back(VCImageClone(new VRectAng(0, 0, 10, 10, 0), &attr));
    VCImage* empty = VImgAddImages(&Man(), "画像配置", &bare).at(0);
    const int jobs = Doc()->undo.GetUndoNum();
    const cv::Mat before = VImgToMat(a, 0, 1);
    for (VCImage* r : {a, empty, b}) Man().GetSelBuff()->Add(r);
    AnswerModal("OK");
    ASSERT_TRUE(StartFromMenu(VCMD_IMAGE_HOSEICAMERA));
    Flush(view);
    EXPECT_EQ(nullptr, Running());
    EXPECT_EQ(jobs + 1, Doc()->undo.GetUndoNum());
    EXPECT_EQ(CString("画像レンズ歪補正"), LastJob());
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(CString("画像レンズ歪補正に失敗しました。確認お願いします。"), boxes[0]);
    const std::vector<VCImage*> now = Images();
    ASSERT_EQ(3u, now.size());
    for (VCImage* r : now) EXPECT_TRUE(r != a && r != b && r != empty);
    // The corrected ones differ from their source where the lens bends the bar.
    EXPECT_GT(cv::norm(before, Pixels(now[0]), cv::NORM_INF), 50);
    frame->OnMenuCommand(VCMD_EDIT_UNDO);
    EXPECT_EQ((std::vector<VCImage*>{a, b, empty}), Images());

    // One image: with no file found the preview keeps the image; a file chosen with
    // 補正ファイル選択 is named on its button and the preview follows it at once.
    QFile::remove(xml);
    boxes.clear();
    Man().GetSelBuff()->Add(a);
    ASSERT_TRUE(StartFromMenu(VCMD_IMAGE_HOSEICAMERA));
    auto* cmd = dynamic_cast<VCadOpsImageHoseiCamera*>(Running());
    ASSERT_TRUE(cmd);
    ASSERT_TRUE(cmd->GetDlg());
    EXPECT_TRUE(cmd->GetDlg()->GetDlgItem(IDOK)->isEnabled());
    EXPECT_EQ(0, cv::norm(Pixels(a), Pixels(cmd->GetWorkCopy()), cv::NORM_INF));
    const QString other = dir.filePath("other.xml");
    ASSERT_EQ(1, VImgWriteCalibFile(VFromQString(other), calib));
    VSetFileChooserHandler([&](const VFileChooserRequest& r, CString* path) {
        EXPECT_EQ(CString("xml"), r.defExt);
        *path = VFromQString(other);
        return 1;
    });
    static_cast<QAbstractButton*>(cmd->GetDlg()->GetDlgItem(HHOSEICDLG_SELECT))->click();
    Flush(view);
    EXPECT_EQ(QString("other.xml"),
              static_cast<QAbstractButton*>(cmd->GetDlg()->GetDlgItem(HHOSEICDLG_SELECT))->text());
    EXPECT_EQ(VFromQString(other), cmd->GetPrm().filePath);
    EXPECT_GT(cv::norm(before, Pixels(cmd->GetWorkCopy()), cv::NORM_INF), 50);
    // The file gone again: OK says so and changes nothing.
    QFile::remove(other);
    EXPECT_TRUE(cmd->GetDlg()->grab().save(VTestShotPath("HHoseiCDlg")));
    PressOk(cmd->GetDlg());
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(CString("画像レンズ歪補正ができません。補正ファイルが存在しませ。"), boxes[0]);
    EXPECT_EQ(a, Images()[0]);
}
