#include "VFuzzDraw.h"

#include "CDC.h"
#include "VCCdb.h"
#include "VCadDoc.h"
#include "VCadDraw.h"
#include "VCadPage.h"
#include "VMatrix.h"

#include <QImage>

#include <cstdio>
#include <cstdlib>

namespace vfuzz {

void DrawTree(VCadDraw& draw, const VGdbRec* root)
{
    if (!root) return;
    const WORD keep = draw.GetFlag();
    for (WORD flags : {WORD(0), VCDRAW_FLAG_PRINT}) {
        QImage img(160, 120, QImage::Format_RGB32);
        img.fill(Qt::white);
        VPainterDC dc(&img);
        VMatrix pc;
        pc.Scale(0.4, -0.4);
        pc.Move(0, 120);
        draw.SetFlag(flags, 0);
        draw.Begin(&dc, pc);
        draw.Draw(root);
        draw.End();
        dc.End();
    }
    draw.SetFlag(keep, 0);
}

void DrawDoc(VCadDoc& doc)
{
    for (int i = 0; i < doc.GetPageNum(); ++i) {
        VCadPage* p = doc.GetPage(i);
        if (p && p->draw && p->cdb) DrawTree(*p->draw, p->cdb.get());
    }
}

void Disagree(const char* what)
{
    std::fprintf(stderr, "vfuzz: %s\n", what);
    std::abort();
}

} // namespace vfuzz
