// The main of the view tests: a Qt application on a real (virtual) X display, since the view
// needs OpenGL; settings in a temporary folder, message boxes answered with their default button.

#include "CAlvane3DView.h"
#include "VMessageBox.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <clocale>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QTemporaryDir home;
    setenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit().constData(), 1);
    setenv("ALVANE_MACHINE_CONFIG", (home.path() + "/machine").toLocal8Bit().constData(), 1);
    QStandardPaths::setTestModeEnabled(true);
    CAlvane3DView::SetDefaultFormat();
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    VSetMessageBoxHandler([](const VMessageBoxRequest& r) { return VMessageBoxDefaultAnswer(r.type); });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
