// The main of every test program: a Qt application without a screen, numbers in the C locale,
// settings in a temporary folder, and message boxes answered with their default button.

#include "VMessageBox.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <clocale>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QTemporaryDir home;
    setenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit().constData(), 1);
    setenv("ALVANE_MACHINE_CONFIG", (home.path() + "/machine").toLocal8Bit().constData(), 1);
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    VSetMessageBoxHandler([](const VMessageBoxRequest& r) { return VMessageBoxDefaultAnswer(r.type); });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
