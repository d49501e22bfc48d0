#pragma once
// For the targets whose readers need widgets: the application with them, made once.

#include "VFuzzTarget.h"

#include <QApplication>

namespace vfuzz {

// As InitApp, with a widget application in place of the plain one (made first, so that it is the
// application InitApp finds).
inline void InitWidgetApp()
{
    static int argc = 1;
    static char arg0[] = "alvane-fuzz";
    static char* argv[] = {arg0, nullptr};
    InitEnv();
    // Never destroyed: at exit Qt's own globals may already be gone.
    static QApplication* app = QCoreApplication::instance() ? nullptr : new QApplication(argc, argv);
    (void)app;
    InitApp();
}

} // namespace vfuzz
