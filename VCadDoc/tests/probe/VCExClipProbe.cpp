// A second program for the clipboard test. "copy" puts two lines on the clipboard, says "ready"
// and keeps serving the clipboard until its input closes; "paste" reads the clipboard and prints
// each record's shape and layer, one line each.

#include "VCBuff.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCExClipBord.h"
#include "VCadDraw.h"
#include "VGdbAttr.h"
#include "VGdbTbl.h"
#include "VLine.h"

#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <unistd.h>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "copy") == 0) {
        VCCdb root;
        VCGrp* grp = VCGrpClone();
        root.AddData(grp);
        VCElmAttr attr;
        VCElm* a = VCElmClone(new VLine(VPt{1, 2}, VPt{30, 4}), &attr);
        VCElm* b = VCElmClone(new VLine(VPt{-5, 0}, VPt{0, 8}), &attr);
        a->SetLayerNo(2);
        grp->AddData(a);
        grp->AddData(b);
        VCBuff sel;
        sel.Add(a);
        sel.Add(b);
        VGdbAttr tables;
        VCadDraw draw;
        draw.SetVGdbAttr(&tables);
        if (!VCExSetClipBordMeta(&draw, &sel)) return 1;
        std::printf("ready\n");
        std::fflush(stdout);
        QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(&input, &QSocketNotifier::activated, [&] {
            char c;
            if (read(STDIN_FILENO, &c, 1) <= 0) app.quit();
        });
        QTimer::singleShot(60000, &app, &QCoreApplication::quit);
        return app.exec();
    }
    VCBuff out;
    if (!VCExGetClipBord(nullptr, 0, &out)) return 1;
    for (int i = 0; i < out.GetNum(); ++i) {
        const auto* e = dynamic_cast<const VCElm*>(out.Get(i));
        const auto* l = e ? dynamic_cast<const VLine*>(e->GetVShape()) : nullptr;
        if (l) std::printf("line %g %g %g %g layer %d\n", l->start.x, l->start.y, l->end.x, l->end.y, e->LayerNo());
    }
    out.Clear(1);
    return 0;
}
