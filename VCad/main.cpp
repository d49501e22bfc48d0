// AlvaneCAD: the main program.

#include "VCadApp.h"

#include <QApplication>
#include <clocale>

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    // Number texts are read and written in the C locale whatever the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    int rc = 0;
    {
        CVCadApp app;
        if (!app.InitInstance(QApplication::arguments())) return 0;
        rc = QApplication::exec();
        app.ExitInstance();
    }
    return rc;
}
