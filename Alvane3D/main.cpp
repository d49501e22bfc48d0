// Alvane3D: the 3D viewer that the main program starts with its 3D data file.

#include "CAlvane3DApp.h"
#include "CAlvane3DView.h"
#include "VSysReg.h"

#include <QApplication>
#include <clocale>

int main(int argc, char** argv)
{
    CAlvane3DView::SetDefaultFormat();
    QApplication qapp(argc, argv);
    // Number texts are read and written in the C locale whatever the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    CAlvane3DApp app;
    if (!app.InitInstance(QApplication::arguments())) return 0;
    const int rc = QApplication::exec();
    // Settings another program's lock kept out are written now, or told of.
    VSysRegEndClose();
    return rc;
}
