#pragma once
// A tree drawn on screen and as printed, into images of 160 by 120 pixels at 0.4 a millimetre:
// what the tests compare and what the fuzz targets draw whatever a reader accepted into.

#include "CDC.h"
#include "VCadDraw.h"
#include "VMatrix.h"

#include <QImage>

#include <vector>

// The screen's picture first, the print's second; draw keeps the flags it had.
inline std::vector<QImage> VCadTreePictures(VCadDraw& draw, const VGdbRec* root)
{
    std::vector<QImage> out;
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
        out.push_back(img);
    }
    draw.SetFlag(keep, 0);
    return out;
}
