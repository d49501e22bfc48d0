// The point-cloud commands through the real frame and file dialog: open, add, save with a height
// filter, and what they refuse.

#include "CAlvane3DApp.h"
#include "CAlvane3DView.h"
#include "CMainFrame.h"
#include "V3DTestFiles.h"
#include "VCmdIds.h"
#include "VSysReg.h"
#include "ViewTestUtil.h"
#include "XYZColData.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using v3dview::AnswerFileDialog;

namespace {

struct CloudFixture : ::testing::Test {
    v3dtest::Folder dir;
    CAlvane3DApp app;
    CMainFrame* frame = nullptr;
    CAlvane3DView* view = nullptr;
    void SetUp() override
    {
        ASSERT_TRUE(app.InitInstance({QStringLiteral("Alvane3D")}));
        frame = app.GetMainFrame();
        view = frame->GetView();
    }
    int Clouds() const
    {
        int n = 0;
        for (int i = 0; i < view->Scene().m_Root.GetCount(); ++i)
            if (auto* g = dynamic_cast<V3DGrp*>(view->Scene().m_Root.GetElm(i)))
                for (int k = 0; k < g->GetCount(); ++k) n += g->GetElm(k)->GetType() == 4;
        return n;
    }
    const XYZColData& Cloud(int i) const
    {
        auto* g = dynamic_cast<V3DGrp*>(view->Scene().m_Root.GetElm(i));
        return static_cast<V3DPoints*>(g->GetElm(0))->Data();
    }
};

// Ticks a filter box and types its height, as the user does.
void Filter(CFileOpen3PTDlg* dlg, int checkId, int editId, const char* height)
{
    auto* check = qobject_cast<QCheckBox*>(dlg->GetDlgItem(checkId));
    check->click();
    auto* edit = qobject_cast<QLineEdit*>(dlg->GetDlgItem(editId));
    EXPECT_TRUE(edit->isEnabled());
    edit->setText(QString::fromLatin1(height));
    Q_EMIT edit->editingFinished();
}

} // namespace

TEST_F(CloudFixture, OpenAddAndSaveWithHeightFilters)
{
    const CString a = dir.Write("a.txt", v3dtest::CrLf({"0,0,5", "10,0,15", "0,20,25,1,2,3,4"}));
    const CString b = dir.Write("b.CSV", v3dtest::CrLf({"100,100,1,0,255,0,0"}));
    v3dview::Boxes boxes;
    int shown = 0;
    AnswerFileDialog(
        VToQString(a),
        [](CFileOpen3PTDlg* d) {
            v3dview::Keep(d->grab().toImage(), "alvane3d_open_dialog.png");
            Filter(d, 32771, 32774, "20.000");
        },
        &shown);
    frame->OnCommand(VCMD_FILE_OPEN);
    ASSERT_EQ(Clouds(), 1);
    EXPECT_EQ(Cloud(0).GetCount(), 2); // 25 is at or above 20
    EXPECT_DOUBLE_EQ(view->Scene().m_Max[0], 10);
    // The filter is kept for the next dialog of the same mode.
    double maxh = 0;
    EXPECT_EQ(VSysGetUserReg("ALVANECAD", "Read3PtCol", "m_i_maxh", &maxh, 8), 1);
    EXPECT_DOUBLE_EQ(maxh, 20);

    AnswerFileDialog(VToQString(b), nullptr, &shown);
    frame->OnCommand(VCMD_3D_ADD_READ); // capitals in the extension are accepted
    ASSERT_EQ(Clouds(), 2);
    EXPECT_EQ(Cloud(1).GetCount(), 1);
    EXPECT_DOUBLE_EQ(view->Scene().m_Max[0], 100);
    EXPECT_EQ(view->Nav().m_Zoom, 10);

    const CString out = dir.Path("out.txt");
    AnswerFileDialog(
        VToQString(out),
        [](CFileOpen3PTDlg* d) {
            // The save mode has its own texts and values; the read filter is not carried over.
            EXPECT_EQ(qobject_cast<QCheckBox*>(d->GetDlgItem(32772))->text(), VToQString("標高以下を出力しない"));
            EXPECT_FALSE(qobject_cast<QCheckBox*>(d->GetDlgItem(32771))->isChecked());
            Filter(d, 32772, 32775, "1.000");
        },
        &shown);
    frame->OnCommand(VCMD_3D_SAVE_POINTS);
    EXPECT_EQ(shown, 3);
    ASSERT_FALSE(boxes.texts.empty());
    EXPECT_EQ(boxes.texts.back(), std::string("ファイル出力が終了しました。|カラー点郡ファイル出力"));
    EXPECT_EQ(v3dtest::ReadAll(out), "0.000,0.000,5.000,0,0,0,0\r\n10.000,0.000,15.000,0,0,0,0\r\n");

    // Opening replaces all clouds.
    AnswerFileDialog(VToQString(out), nullptr, &shown);
    frame->OnCommand(VCMD_FILE_OPEN);
    ASSERT_EQ(Clouds(), 1);
    EXPECT_EQ(Cloud(0).GetCount(), 2);
    v3dview::Keep(frame->grab().toImage(), "alvane3d_cloud.png");
}

TEST_F(CloudFixture, RefusesWhatItCannotTake)
{
    v3dview::Boxes boxes;
    int shown = 0;
    // Nothing to save: a message and no dialog.
    frame->OnCommand(VCMD_3D_SAVE_POINTS);
    EXPECT_EQ(shown, 0);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], std::string("ファイル出力できる点群データがありません。|カラー点郡ファイル出力"));

    AnswerFileDialog(VToQString(dir.Write("pts.xyz", "1,2,3\n")), nullptr, &shown);
    frame->OnCommand(VCMD_FILE_OPEN);
    EXPECT_EQ(boxes.texts.back(), std::string("未対応の拡張子のファイルです。|開く"));
    AnswerFileDialog(VToQString(dir.Write("empty.txt", "\r\n")), nullptr, &shown);
    frame->OnCommand(VCMD_3D_ADD_READ);
    EXPECT_EQ(boxes.texts.back(), std::string("ファイル読み込みに失敗しました。|カラー点郡読み込み"));
    EXPECT_EQ(Clouds(), 0);
    // Cancelled: nothing happens.
    AnswerFileDialog(QString(), nullptr, &shown);
    frame->OnCommand(VCMD_FILE_OPEN);
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(boxes.texts.size(), 3u);
}

// Stopping the output leaves the file that was there, not the lines written so far.
TEST_F(CloudFixture, StoppedOutputKeepsTheOldFile)
{
    std::string pts;
    for (int i = 0; i < 200000; ++i) pts += std::to_string(i) + ",1,2\n";
    int shown = 0;
    AnswerFileDialog(VToQString(dir.Write("big.txt", pts)), nullptr, &shown);
    frame->OnCommand(VCMD_FILE_OPEN);
    ASSERT_EQ(Cloud(0).GetCount(), 200000);

    const CString out = dir.Write("keep.txt", "old\r\n");
    v3dview::Boxes boxes;
    boxes.answer = IDOK; // confirms the stop
    AnswerFileDialog(
        VToQString(out), [](CFileOpen3PTDlg* d) { d->setOption(QFileDialog::DontConfirmOverwrite, true); }, &shown);
    // Presses the progress window's stop button once it is up.
    auto* press = new QTimer;
    press->setInterval(0);
    QObject::connect(press, &QTimer::timeout, [press] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == VToQString("カラー点郡ファイル出力"))
                for (QPushButton* b : w->findChildren<QPushButton*>())
                    if (b->isEnabled()) {
                        press->stop();
                        press->deleteLater();
                        b->click();
                        return;
                    }
    });
    press->start();
    frame->OnCommand(VCMD_3D_SAVE_POINTS);
    ASSERT_FALSE(boxes.texts.empty());
    EXPECT_EQ(boxes.texts.back(), std::string("ファイル出力がキャンセルされました。|カラー点郡ファイル出力"));
    EXPECT_EQ(v3dtest::ReadAll(out), "old\r\n");
}
