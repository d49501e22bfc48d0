/*
 * Draws the entries of four small text-style lists and lets the user choose one from a popup.
 * During static initialisation the pictogram painter is registered for one run of bitmap ids, and
 * DrawSample later fetches a picture by adding the entry value to its list's first id. The public
 * drawing functions bind each list's first id, titles and length to DrawSample, the menu classes
 * call them for each cell, and the pickers run such a menu through Pick. One number therefore
 * serves as title index, picture offset and cell index, so titles and pictures must keep the same
 * order.
 */
#include "VCAttrStrSel.h"

#include "VCAttrDraw.h"
#include "VCadUiApp.h"
#include "VDrawText.h"
#include "VResource.h"
#include "VSetInstance.h"

#include <QImage>
#include <QPainter>

namespace {

// The ids are split among the lists without gaps: 4600 to 4602 direction, 4603 to 4611 anchor,
// 4612 to 4615 arrangement, 4616 to 4621 decoration. A longer list shifts the ones after it, here,
// in Draw and in the first ids passed to DrawSample.
constexpr UINT kFirstBitmap = 4600;
constexpr UINT kLastBitmap = 4621;
constexpr int kStyleNum = 3, kPosNum = 9, kHaitiNum = 4, kSouNum = 6;

const char* const kStyleTitles[kStyleNum] = {"横書き", "縦書き", "斜書き"};
const char* const kPosTitles[kPosNum] = {"左下配置", "中下配置", "右下配置", "右中配置", "右上配置",
                                         "中上配置", "左上配置", "左中配置", "中中配置"};
const char* const kHaitiTitles[kHaitiNum] = {"前詰め(複数行)", "後詰め(複数行)", "中央(複数行)", "均等"};
const char* const kSouTitles[kSouNum] = {"装飾なし", "四角", "円", "下線", "中線", "上線"};

const QColor kBox(255, 0, 255);
const QColor kDeco(0, 0, 255);
const QColor kMarker(0, 128, 0);
const QColor kHandle(128, 128, 128);

// The pictograms: 16 x 15, 24-bit, on white.
QImage Draw(UINT id)
{
    if (id < kFirstBitmap || id > kLastBitmap) return QImage();
    QImage image(16, 15, QImage::Format_RGB888);
    image.fill(Qt::white);
    QPainter p(&image);
    auto box = [&](int x, int y, int w, int h) { p.fillRect(x, y, w, h, kBox); };
    const int n = static_cast<int>(id - kFirstBitmap);
    if (n <= 2) { // writing direction: three character boxes
        for (int i = 0; i < 3; ++i) {
            // The slanted entry climbs to the right: its boxes stand at (1,10), (6,6) and (11,2).
            if (n == 0)
                box(1 + i * 5, 5, 4, 4);
            else if (n == 1)
                box(6, 1 + i * 5, 4, 4);
            else
                box(1 + i * 5, 10 - i * 4, 4, 4);
        }
    } else if (n <= 11) { // anchor: a text box, grey handles, the green marker at the named point
        box(3, 4, 10, 7);
        // The points run in the order of kPosTitles, from the lower left along the bottom, up the
        // right side, back along the top and down the left, with the centre last. Id 4607 gives n
        // = 7 and so pts[4], the upper right corner.
        const QPoint pts[9] = {{2, 11}, {7, 11}, {13, 11}, {13, 7}, {13, 3}, {7, 3}, {2, 3}, {2, 7}, {7, 7}};
        for (const QPoint& q : pts) p.fillRect(q.x(), q.y(), 2, 2, kHandle);
        const QPoint& m = pts[n - 3];
        // Painted after the handles and one pixel larger on each side, so it covers the handle at
        // the same point.
        p.fillRect(m.x() - 1, m.y() - 1, 4, 4, kMarker);
    } else if (n <= 15) { // arrangement: three lines
        const int len[3] = {12, 8, 10};
        for (int i = 0; i < 3; ++i) {
            const int y = 2 + i * 4;
            if (n == 15) {
                // The even arrangement shows four separate blocks per line, at x = 1, 5, 9 and 13.
                for (int j = 0; j < 4; ++j) box(1 + j * 4, y, 2, 2);
            } else {
                // The 8-pixel line starts at 1 for the first arrangement, at 15 - 8 = 7 for the
                // second and at (16 - 8) / 2 = 4 when centred.
                const int x = n == 12 ? 1 : n == 13 ? 15 - len[i] : (16 - len[i]) / 2;
                box(x, y, len[i], 2);
            }
        }
    } else { // decoration around a box
        const int d = n - 16;
        // The entry without decoration is a plain white picture, not a null one, so DrawSample
        // still paints its square.
        if (d == 0) return image;
        box(5, 5, 6, 5);
        p.setPen(kDeco);
        switch (d) {
        case 1: p.drawRect(2, 2, 11, 10); break;
        case 2: p.drawEllipse(1, 0, 13, 14); break;
        case 3: p.drawLine(2, 12, 13, 12); break;
        case 4: p.drawLine(2, 7, 13, 7); break;
        default: p.drawLine(2, 2, 13, 2); break;
        }
    }
    return image;
}

struct Registration {
    // DrawSample selects this same instance before it loads a picture; the two must stay equal for
    // the lookup to find Draw.
    Registration() { VRegisterBitmaps(VCadUiGetInstance(), kFirstBitmap, kLastBitmap, &Draw); }
} const g_registration;

CString Title(const char* const* titles, int num, int value)
{
    return value >= 0 && value < num ? CString(titles[value]) : CString();
}

// Picture in the square at the left, title after it.
void DrawSample(CDC* dc, const CRect& rect, UINT firstId, const char* const* titles, int num, int value, CFont* font)
{
    // The range test also keeps the lists apart: value 3 in the direction list would otherwise
    // load 4603, the first anchor picture.
    if (!dc || value < 0 || value >= num) return;
    // Declared outside the if so that the font lives until RestoreDC has taken it out of the
    // device context.
    CFont own;
    if (!font) {
        VCAttrMakeFont(&own, rect.Height() - 2);
        font = &own;
    }
    {
        VSetInstance module(VCadUiGetInstance());
        const QImage image = VLoadBitmap(firstId + static_cast<UINT>(value));
        const int side = rect.bottom - rect.top;
        if (!image.isNull()) {
            // Natural size, centred in the square.
            const int x = rect.left + (side - image.width()) / 2;
            // In a square 20 pixels high the picture is moved by 2 both ways. In one 12 high the
            // horizontal offset is -2, so the picture sticks out at the left.
            const int y = rect.top + (side - image.height()) / 2;
            dc->DrawImage(x, y, image.width(), image.height(), image, 0, 0, image.width(), image.height(), 0);
        }
    }
    const int saved = dc->SaveDC();
    dc->SetROP2(R2_COPYPEN);
    dc->SetBkMode(TRANSPARENT);
    dc->SelectObject(font);
    dc->SetTextColor(RGB(0, 0, 0));
    CRect text = rect;
    // The title starts two pixels after the square: a rectangle with left 10 and height 20 puts it
    // at 32.
    text.left = rect.left + (rect.bottom - rect.top) + 2;
    VDrawText(dc, CString(titles[value]), text, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    dc->RestoreDC(saved);
}

// Works on an int copy because the lists use both enums and int, and writes back only after a
// choice, so a cancelled popup leaves *value as it was. Zero sizes become 50 wide and 16 high.
template <typename T>
int Pick(VPopupMenu& menu, T* value, int count, const CRect& anchor, CWnd* parent, int cellHeight, int cellWidth)
{
    if (!value) return 0;
    int sel = static_cast<int>(*value);
    if (!menu.DoModal(&sel, 1, count, cellWidth ? cellWidth : 50, cellHeight ? cellHeight : 16, count, 1, anchor,
                      parent))
        return 0;
    *value = static_cast<T>(sel);
    return 1;
}

// Makes a font two pixels lower than the cell and keeps it alive through the call, so DrawSample
// needs none of its own.
template <typename Draw> void DrawCell(CDC& dc, const CRect& rect, int item, Draw draw)
{
    CFont font;
    VCAttrMakeFont(&font, rect.Height() - 2);
    draw(&dc, rect, item, &font);
}

} // namespace

CString VCAttrVStrStyleTitle(int value) { return Title(kStyleTitles, kStyleNum, value); }
CString VCAttrVStrPosModeTitle(int value) { return Title(kPosTitles, kPosNum, value); }
CString VCAttrVStrHaitiWTitle(int value) { return Title(kHaitiTitles, kHaitiNum, value); }
CString VCAttrVStrSouTitle(int value) { return Title(kSouTitles, kSouNum, value); }

void VCAttrDrawVStrStyle(CDC* dc, const CRect& rect, VSTRSTYLE value, CFont* font)
{
    DrawSample(dc, rect, 4600, kStyleTitles, kStyleNum, value, font);
}

void VCAttrDrawVStrPosMode(CDC* dc, const CRect& rect, int value, CFont* font)
{
    DrawSample(dc, rect, 4603, kPosTitles, kPosNum, value, font);
}

void VCAttrDrawVStrHaitiW(CDC* dc, const CRect& rect, VSTRHAITIW value, CFont* font)
{
    DrawSample(dc, rect, 4612, kHaitiTitles, kHaitiNum, value, font);
}

// The last entry, 5, gives 4616 + 5 = 4621, which is kLastBitmap.
void VCAttrDrawVStrSou(CDC* dc, const CRect& rect, VSTRSOU value, CFont* font)
{
    DrawSample(dc, rect, 4616, kSouTitles, kSouNum, value, font);
}

// The cell index is used directly as the entry value, as in the three menus below.
void hstrStyleVPopupMenu::DrawData(CDC& dc, const CRect& rect, int item)
{
    DrawCell(dc, rect, item,
             [](CDC* d, const CRect& r, int i, CFont* f) { VCAttrDrawVStrStyle(d, r, static_cast<VSTRSTYLE>(i), f); });
}

void hstrPosModeVPopupMenu::DrawData(CDC& dc, const CRect& rect, int item)
{
    DrawCell(dc, rect, item, [](CDC* d, const CRect& r, int i, CFont* f) { VCAttrDrawVStrPosMode(d, r, i, f); });
}

void hstrHaitiWVPopupMenu::DrawData(CDC& dc, const CRect& rect, int item)
{
    DrawCell(dc, rect, item, [](CDC* d, const CRect& r, int i, CFont* f) {
        VCAttrDrawVStrHaitiW(d, r, static_cast<VSTRHAITIW>(i), f);
    });
}

void hstrSouVPopupMenu::DrawData(CDC& dc, const CRect& rect, int item)
{
    DrawCell(dc, rect, item,
             [](CDC* d, const CRect& r, int i, CFont* f) { VCAttrDrawVStrSou(d, r, static_cast<VSTRSOU>(i), f); });
}

int VCAttrSelVStrStyle(VSTRSTYLE* value, const CRect& anchor, CWnd* parent, int cellHeight, int cellWidth)
{
    hstrStyleVPopupMenu menu;
    return Pick(menu, value, kStyleNum, anchor, parent, cellHeight, cellWidth);
}

int VCAttrSelVStrPosMode(int* value, const CRect& anchor, CWnd* parent, int cellHeight, int cellWidth)
{
    hstrPosModeVPopupMenu menu;
    return Pick(menu, value, kPosNum, anchor, parent, cellHeight, cellWidth);
}

int VCAttrSelVStrHaitiW(VSTRHAITIW* value, const CRect& anchor, CWnd* parent, int cellHeight, int cellWidth)
{
    hstrHaitiWVPopupMenu menu;
    return Pick(menu, value, kHaitiNum, anchor, parent, cellHeight, cellWidth);
}

int VCAttrSelVStrSou(VSTRSOU* value, const CRect& anchor, CWnd* parent, int cellHeight, int cellWidth)
{
    hstrSouVPopupMenu menu;
    return Pick(menu, value, kSouNum, anchor, parent, cellHeight, cellWidth);
}
