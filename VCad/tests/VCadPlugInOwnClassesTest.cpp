// A plug-in the program loads calls its own classes, also where one of the program's libraries has
// a class of the same name (the mode dialogs of the image plug-in and of the command library).

#ifdef VCAD_RASTER_PLUGIN

#include "MainFrm.h"
#include "VCadTestProgram.h"
#include "VCmdIds.h"
#include "VTextCodec.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace vcadtest;

namespace {

class VCadPlugInOwnClasses : public ProgramTest {
protected:
    VCadPlugInOwnClasses() : ProgramTest(QStringLiteral(VCAD_RASTER_PLUGIN), QStringLiteral("VRasterCmds.so")) {}
};

} // namespace

TEST_F(VCadPlugInOwnClasses, ImageOutputShowsThePlugInsModeDialog)
{
    QStringList texts;
    auto* timer = new QTimer;
    timer->setInterval(5);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, &texts] {
        QWidget* dlg = QApplication::activeModalWidget();
        QPushButton* cancel = nullptr;
        for (QPushButton* b : dlg ? dlg->findChildren<QPushButton*>() : QList<QPushButton*>()) {
            texts << b->text();
            if (b->text() == VToQString("キャンセル")) cancel = b;
        }
        if (cancel) cancel->click();
        if (cancel || ++*tries > 2000) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
    QAction* item = MenuAction(frame, VCMD_IMAGE_OUTPUT);
    ASSERT_TRUE(item);
    item->trigger();
    Flush(view);
    for (const char* t : {"用紙領域", "四角形領域", "画像指定"}) EXPECT_TRUE(texts.contains(VToQString(t))) << t;
    EXPECT_EQ(nullptr, Running()) << "cancelling the mode ends the command";
}

#endif
