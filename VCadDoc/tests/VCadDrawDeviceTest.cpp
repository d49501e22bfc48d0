#include "VCadDrawTestUtil.h"
#include "VLine.h"
#include "VRecordDC.h"
#include "VRect.h"
#include "VString.h"

#include <gtest/gtest.h>

using namespace rendertest;

namespace {

const VDCCall* Last(const VRecordDC& dc, const char* name)
{
    const VDCCall* found = nullptr;
    for (const VDCCall& c : dc.Calls())
        if (c.name == name) found = &c;
    return found;
}

struct Device {
    Page pg;
    VRecordDC dc{400, 300};

    Device() { pg.draw.Begin(&dc, VMatrix()); }
    ~Device() { pg.draw.End(); }

    // The outline colour and width the selection chose (-1 for the null pen).
    std::pair<long, int> Pen()
    {
        const VDCCall* c = Last(dc, "SelectPen");
        if (!c) return {-2, -2};
        if (c->args[0] == PS_NULL) return {-1, -1};
        return {static_cast<long>(c->args[2]), static_cast<int>(c->args[1])};
    }
    long BrushColor()
    {
        const VDCCall* c = Last(dc, "SelectBrush");
        if (!c || c->args[0] == BS_NULL) return -1;
        return static_cast<long>(c->args[1]);
    }
};

} // namespace

// Begin saves the device state once per call; End restores the last save only.
TEST(VCadDrawDevice, BeginSavesAndEndRestores)
{
    Page pg;
    VRecordDC dc(100, 100);
    const VCElmAttr a = Page::Attr();
    EXPECT_EQ(pg.draw.SetElmAttr(&a, 0, nullptr, nullptr), 0);
    pg.draw.Begin(&dc, VMatrix());
    pg.draw.Begin(&dc, VMatrix());
    EXPECT_EQ(dc.Count("SaveDC"), 2);
    EXPECT_EQ(pg.draw.GetDataNo(), -1);
    pg.draw.SetDataNo(3);
    pg.draw.NoCanDraw();
    pg.draw.End();
    EXPECT_EQ(dc.Count("RestoreDC"), 1);
    EXPECT_EQ(Last(dc, "RestoreDC")->args[0], 2);
    EXPECT_EQ(pg.draw.GetDC(), nullptr);
    EXPECT_EQ(pg.draw.IsNoCanDraw(), 0);
    pg.draw.Begin(&dc, VMatrix());
    EXPECT_EQ(pg.draw.GetDataNo(), -1);
    pg.draw.End();
}

// Grey record state outlines in grey in every draw mode, without paper reverse; its face keeps
// its own colour.
TEST(VCadDrawDevice, GreyStateIsNeverReversed)
{
    Device t;
    t.pg.draw.SetColor(VCD_COLID_GRAY, RGB(255, 255, 255));
    t.pg.draw.SetColorPaperReverseMode(1);
    VCElmAttr a = Page::Attr(1);
    a.faceColor = 4;
    SetVCElmFaceFlag(&a, 2);
    VCElm* r = t.pg.Add(new VRect(0, 0, 10, 10), a);
    for (VCD_DRAW_MODE m : {VCD_DRAW_NORMAL, VCD_DRAW_STROVERLAP, VCD_DRAW_ELMOVERLAP}) {
        t.pg.draw.SetDrawMode(m);
        ASSERT_EQ(t.pg.draw.SetElmAttr(&a, VCDRAW_REC_GRAY, r, t.pg.root.get()), 1);
        EXPECT_EQ(t.Pen().first, static_cast<long>(RGB(255, 255, 255))) << m;
    }
    t.pg.draw.SetDrawMode(VCD_DRAW_NORMAL);
    t.pg.draw.SetElmAttr(&a, VCDRAW_REC_GRAY, r, t.pg.root.get());
    EXPECT_EQ(t.BrushColor(), static_cast<long>(RGB(255, 255, 255)));
}

// Paper reverse turns a white line black on white paper; highlight colours are never reversed.
TEST(VCadDrawDevice, PaperReverseAndHighlights)
{
    Device t;
    t.pg.draw.SetColorPaperReverseMode(1);
    VCElm* r = t.pg.Add(new VLine(0, 0, 10, 0), 4);
    t.pg.draw.SetElmAttr(r->GetElmAttr(), 0, r, t.pg.root.get());
    EXPECT_EQ(t.Pen().first, 0);
    t.pg.draw.SetColor(VCD_COLID_HILITE1, RGB(255, 255, 255));
    t.pg.draw.SetElmAttr(r->GetElmAttr(), VCDRAW_REC_HILITE1, r, t.pg.root.get());
    EXPECT_EQ(t.Pen().first, static_cast<long>(RGB(255, 255, 255)));
    // The first highlight state in order 0x2000000 ... 0x100000 wins; print-like output ignores them.
    t.pg.draw.SetElmAttr(r->GetElmAttr(), VCDRAW_REC_HILITE1 | VCDRAW_REC_HILITE6, r, t.pg.root.get());
    EXPECT_EQ(t.Pen().first, 0xFFFF00);
    t.pg.draw.SetFlag(VCDRAW_FLAG_NOHILITE, 1);
    t.pg.draw.SetElmAttr(r->GetElmAttr(), VCDRAW_REC_HILITE6, r, t.pg.root.get());
    EXPECT_EQ(t.Pen().first, 0);
}

// The colour percentage moves every channel in print-like output only.
TEST(VCadDrawDevice, ColourPercentage)
{
    Device t;
    t.pg.draw.SetColorMode(VCD_COLOR_GRAY);
    VCElm* r = t.pg.Add(new VLine(0, 0, 10, 0));
    struct Case {
        BYTE percent;
        WORD flags;
        int channel;
    };
    for (const Case& c : {Case{75, VCDRAW_FLAG_PRINT, 53}, Case{40, VCDRAW_FLAG_PRINT, 158}, Case{75, 0, 128},
                          Case{100, VCDRAW_FLAG_PRINT, 0}, Case{1, VCDRAW_FLAG_PRINT, 255}}) {
        t.pg.draw.SetColorPercent(c.percent);
        t.pg.draw.SetFlag(c.flags, 0);
        t.pg.draw.SetElmAttr(r->GetElmAttr(), 0, r, t.pg.root.get());
        EXPECT_EQ(t.Pen().first, static_cast<long>(RGB(c.channel, c.channel, c.channel))) << int(c.percent);
    }
}

// Pen widths: rounded pen-table widths with the dot size for 0, or scaled ones with 0x0010.
TEST(VCadDrawDevice, PenWidths)
{
    Device t;
    t.pg.draw.SetPenDotSize(3);
    struct Case {
        BYTE pen;
        WORD flags;
        int width;
    };
    for (const Case& c : {Case{1, 0, 3}, Case{2, 0, 1}, Case{3, 0, 3}, Case{1, VCDRAW_FLAG_PENWIDTH, 0},
                          Case{1, VCDRAW_FLAG_PENWIDTH | VCDRAW_FLAG_PRINT, 40},
                          Case{1, VCDRAW_FLAG_PENWIDTH | VCDRAW_FLAG_PRINT | VCDRAW_FLAG_IMAGE, 0}}) {
        VCElmAttr a = Page::Attr();
        a.pen = c.pen;
        VCElm* r = t.pg.Add(new VLine(0, 0, 10, 0), a);
        t.pg.draw.SetFlag(c.flags, 0);
        t.pg.draw.SetElmAttr(&a, 0, r, t.pg.root.get());
        EXPECT_EQ(t.Pen().second, c.width) << int(c.pen) << " " << c.flags;
    }
    // Same colour, width and cap: no new pen.
    const int before = t.dc.Count("SelectPen");
    VCElm* r = t.pg.Add(new VLine(0, 0, 10, 0));
    t.pg.draw.SetFlag(0, 0);
    t.pg.draw.SetElmAttr(r->GetElmAttr(), 0, r, t.pg.root.get());
    t.pg.draw.SetElmAttr(r->GetElmAttr(), 0, r, t.pg.root.get());
    EXPECT_EQ(t.dc.Count("SelectPen"), before + 1);
}

// A closed shape with the no-outline bit and a face has no outline unless highlighted.
TEST(VCadDrawDevice, NoOutlineUnlessHighlighted)
{
    Device t;
    VCElmAttr a = Page::Attr(1);
    a.flags = VCELMATTR_FRAME; // face on, no outline
    a.faceColor = 3;
    VCElm* r = t.pg.Add(new VRect(0, 0, 10, 10), a);
    t.pg.draw.SetElmAttr(&a, 0, r, t.pg.root.get());
    EXPECT_EQ(t.Pen().first, -1);
    EXPECT_EQ(t.BrushColor(), static_cast<long>(kColors[3]));
    t.pg.draw.SetElmAttr(&a, VCDRAW_REC_HILITE1, r, t.pg.root.get());
    EXPECT_EQ(t.Pen().first, static_cast<long>(t.pg.draw.GetColor(VCD_COLID_HILITE1)));
    // An open line never suppresses its outline and never gets a brush.
    VCElm* l = t.pg.Add(new VLine(0, 0, 5, 5), a);
    t.pg.draw.SetElmAttr(&a, 0, l, t.pg.root.get());
    EXPECT_EQ(t.Pen().first, static_cast<long>(kColors[1]));
    EXPECT_EQ(t.BrushColor(), -1);
}

// Hatch kinds 1 to 6 of face type 1 are platform hatches; any other kind is solid.
TEST(VCadDrawDevice, HatchBrushKinds)
{
    Device t;
    for (BYTE kind : {1, 4, 6, 7}) {
        VCElmAttr a = Page::Attr();
        a.flags = 0;
        a.faceColor = 2;
        VCElm* r = t.pg.Add(new VRect(0, 0, 10, 10), a);
        VCElmFace f;
        f.type = 1;
        f.style = kind;
        r->SetElmFace(VCElmFaceClone(&f));
        t.pg.draw.SetElmAttr(&a, 0, r, t.pg.root.get());
        const VDCCall* c = Last(t.dc, "SelectBrush");
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->args[0], kind == 7 ? BS_SOLID : BS_HATCHED) << int(kind);
    }
}

// Small texts on the screen get no font; print-like output always does. Equal requests make one font.
TEST(VCadDrawDevice, TextFontSelection)
{
    Device t;
    VCElm* r = t.pg.Add(new VString, 2);
    EXPECT_EQ(t.pg.draw.SetStrAttr(r->GetElmAttr(), 2, 2, 0, r, t.pg.root.get()), 1);
    EXPECT_EQ(t.dc.Count("SelectFont"), 0);
    t.pg.draw.SetFlag(VCDRAW_FLAG_PRINT, 0);
    EXPECT_EQ(t.pg.draw.SetStrAttr(r->GetElmAttr(), 2, 2, 0, r, t.pg.root.get()), 1);
    EXPECT_EQ(t.dc.Count("SelectFont"), 1);
    t.pg.draw.SetFlag(0, 0);
    t.pg.draw.SetStrAttr(r->GetElmAttr(), 20, 10, 0, r, t.pg.root.get());
    t.pg.draw.SetStrAttr(r->GetElmAttr(), 20, 10, 0, r, t.pg.root.get());
    EXPECT_EQ(t.dc.Count("SelectFont"), 2);
    const VDCCall* f = Last(t.dc, "SelectFont");
    EXPECT_EQ(f->args[0], 20);
    EXPECT_EQ(f->args[1], 5); // width 10 / 2
    EXPECT_EQ(f->args[5], SHIFTJIS_CHARSET);
    EXPECT_EQ(f->text, CString("ＭＳ ゴシック")); // the default table's empty face
    EXPECT_EQ(Last(t.dc, "SetTextColor")->args[0], static_cast<double>(kColors[2]));
}
