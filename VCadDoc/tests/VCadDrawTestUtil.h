#pragma once
// Pages for the renderer's tests: a root with groups, attribute tables whose entries are easy to
// tell apart, a switch table and a renderer linked to both, and rendering into an image.

#include "CDC.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCElmAttr.h"
#include "VCadDraw.h"
#include "VCadSw.h"
#include "VGdbAttr.h"
#include "VGdbTbl.h"
#include "VMatrix.h"
#include "VShape.h"

#include <QImage>

#include <memory>

namespace rendertest {

// Colour entries: 0 black, 1 red, 2 green, 3 blue, 4 white, 5 yellow, 6 cyan, 7 magenta.
constexpr COLORREF kColors[8] = {RGB(0, 0, 0),       RGB(255, 0, 0),   RGB(0, 160, 0),   RGB(0, 0, 255),
                                 RGB(255, 255, 255), RGB(255, 220, 0), RGB(0, 200, 200), RGB(200, 0, 200)};

struct Page {
    std::unique_ptr<VCCdb> root = std::make_unique<VCCdb>();
    VCGrp* grp = nullptr;
    VGdbAttr attr;
    VCadSw sw;
    VCadDraw draw;

    Page()
    {
        grp = VCGrpClone();
        root->AddData(grp);
        attr.ClearColor();
        for (COLORREF c : kColors) attr.AddColor(VCColor{CString("c"), c});
        attr.ClearPen();
        // Pens: 0 thin 0.1, 1 width 0.4, 2 width 0.6, 3 width 3.0 in colour 5.
        attr.AddPen(VCPen{CString("p0"), 0.1, RGB(10, 10, 10)});
        attr.AddPen(VCPen{CString("p1"), 0.4, RGB(20, 20, 20)});
        attr.AddPen(VCPen{CString("p2"), 0.6, RGB(30, 30, 30)});
        attr.AddPen(VCPen{CString("p3"), 3.0, RGB(40, 40, 40)});
        attr.ClearLine();
        attr.AddLine(VCLine{CString("solid"), 0, {}, 0});
        VCLine dash{CString("dash"), 4, {}, 0};
        dash.size[0] = 2;
        dash.size[1] = 1;
        dash.size[2] = 0.2;
        dash.size[3] = 1;
        attr.AddLine(dash);
        attr.ClearLayer();
        attr.AddLayer(VCLayer{CString("L0"), 0, 0, 0});
        attr.AddLayer(VCLayer{CString("L1"), 3, 3, 1});
        attr.ClearFont();
        attr.AddFont(VCFont{CString("f0"), VStrFont(CString(), 0)});
        attr.AddFont(VCFont{CString("f1"), VStrFont(CString("ＭＳ 明朝"), 0)});
        draw.SetVGdbAttr(&attr);
        draw.SetVCadSw(&sw);
    }

    static VCElmAttr Attr(BYTE color = 0, BYTE dispNo = 0)
    {
        VCElmAttr a;
        a.color = color;
        a.textColor = color;
        a.dispNo = dispNo;
        return a;
    }

    VCElm* Add(VShape* shape, const VCElmAttr& a, VGdbTbl* into = nullptr)
    {
        VCElm* e = VCElmClone(shape, &a);
        (into ? into : grp)->AddData(e);
        return e;
    }
    VCElm* Add(VShape* shape, BYTE color = 0, BYTE dispNo = 0) { return Add(shape, Attr(color, dispNo)); }
};

// Paper millimetres to pixels: scale s, y up, origin at the lower left of a w x h image.
inline VMatrix PaperToImage(double s, int h)
{
    VMatrix m;
    m.Scale(s, -s);
    m.Move(0, h);
    return m;
}

inline QImage RenderImage(VCadDraw& draw, const VGdbRec* rec, const VMatrix& pc, int w, int h,
                          COLORREF paper = RGB(255, 255, 255))
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(GetRValue(paper), GetGValue(paper), GetBValue(paper)));
    VPainterDC dc(&img);
    draw.Begin(&dc, pc);
    draw.Draw(rec);
    draw.End();
    dc.End();
    return img;
}

inline COLORREF Pixel(const QImage& img, int x, int y)
{
    const QRgb p = img.pixel(x, y);
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

} // namespace rendertest
