// The rulers along the view's left and top edges, painted in the host frame and labelled in user
// coordinates of the ruler matrix, and the inverting marks of the cursor position on them.

#include "VCanvas.h"

#include "CFrameWnd.h"
#include "VCanvasState.h"
#include "VCanvasWnd.h"
#include "VGDist.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Tick spacing in tenths of a user unit: step is 1, 2 or 5 times base, base is a power of ten, and
// index tells which of the three factors was taken.
struct RulerStep {
    long long step;
    long long base;
    int index;
};

// Takes the smallest step whose ticks lie at least 4 pixels apart, where s is pixels per user
// unit. For s = 3, step 10 gives 3 pixels and step 20 gives 6, so the result is {20, 10, 1}, a
// tick every 2 units.
RulerStep ChooseStep(double s)
{
    static const int kM[3] = {1, 2, 5};
    long long base = 1;
    for (int k = 0; k <= 3; ++k, base *= 10) {
        for (int i = 0; i < 3; ++i) {
            const long long step = kM[i] * base;
            if (static_cast<double>(step) * s * 0.1 >= 4.0) return {step, base, i};
        }
    }
    // Scales below 0.008 pixels per unit end here, with a tick every 5000 units.
    return {50000, 10000, 2};
}

// Truncating division toward zero, as the labels and ticks are computed.
long long CutToStep(long long v, long long step) { return (v / step) * step; }

// A user coordinate in whole units, halves away from zero, in 64 bits: a drawing past the int range
// (a plan in millimetres read as metres) labels its rulers as it lies. Beyond 10^15 units, where
// doubles no longer count single units, the value stops.
long long WholeUnits(double v)
{
    // PaintRuler multiplies the result by ten, and 10^16 still fits easily in 64 bits.
    constexpr double kMost = 1e15;
    // clamp would let a NaN through, and converting one to an integer is undefined.
    if (std::isnan(v)) return 0;
    v = std::clamp(v, -kMost, kMost);
    return static_cast<long long>(v > 0 ? v + 0.5 : v - 0.5);
}

} // namespace

int VCanvas::IsRuler() const { return d->rulerShown ? 1 : 0; }

void VCanvas::ShowRuler(int show)
{
    d->rulerShown = show ? 1 : 0;
    // The host lays out the view again, since the rulers' strips are taken from or given back to
    // it.
    if (d->host) d->host->ResizeView();
}

void VCanvas::InvalidateRuler()
{
    if (d->rulerShown && d->host) d->host->InvalidateRuler();
}

int VCanvas::GetRulerSizeLeft() const { return d->rulerW; }
void VCanvas::SetRulerSizeLeft(int size) { d->rulerW = size; }
int VCanvas::GetRulerSizeUp() const { return d->rulerH; }
void VCanvas::SetRulerSizeUp(int size) { d->rulerH = size; }

void VCanvas::SetRulerMat(const VGMatrix* m)
{
    if (m)
        d->rulerMat = *m;
    else
        d->rulerMat.Init();
}

const VGMatrix& VCanvas::GetRulerMat() const { return d->rulerMat; }

// Inverts the marks for rulerMark on both rulers, so a second call with the same mark removes
// them. A mark outside the view's window draws nothing.
void VCanvas::DrawRulerPos(CDC& dc)
{
    const CPoint p = PaperToClient(d->rulerMark);
    const QPoint screen = viewport()->mapToGlobal(QPoint(p.x, p.y));
    const QRect window(mapToGlobal(QPoint(0, 0)), size());
    if (!window.contains(screen)) return;
    // The DC belongs to the frame, so the view's origin is converted to frame coordinates. Without
    // a frame the widget's own position is used.
    QPoint origin = geometry().topLeft();
    if (d->host && d->host->GetVFrmWnd()) origin = d->host->GetVFrmWnd()->mapFromGlobal(mapToGlobal(QPoint(0, 0)));
    const int vx = origin.x(), vy = origin.y(), L = d->rulerW, U = d->rulerH;
    RubberRulerPos(dc, d->rulerMark, CPoint(vx - L + 2, vy + p.y + 1), CPoint(vx - 3, vy + p.y + 1),
                   CPoint(vx + p.x + 1, vy - U + 2), CPoint(vx + p.x + 1, vy - 3));
}

void VCanvas::MoveRulerMarks()
{
    if (!d->rulerShown || !d->host || !d->host->GetVFrmWnd()) return;
    std::unique_ptr<CDC> dc = d->host->GetVFrmWnd()->GetDC();
    // The old marks are erased while rulerMark still holds their point; only then is it replaced
    // and drawn anew.
    DrawRulerPos(*dc);
    d->rulerMark = d->rubPaper;
    DrawRulerPos(*dc);
}

void VCanvas::RubberRulerPos(CDC& dc, const VPt&, const CPoint& a, const CPoint& b, const CPoint& c, const CPoint& dd)
{
    const int saved = dc.SaveDC();
    dc.SetROP2(R2_NOTXORPEN);
    CPen pen(PS_SOLID, 1, 0x0000FF);
    dc.SelectObject(&pen);
    // The offsets of 2 undo the inset of the points passed in. With the view at x 100 and a ruler
    // 20 wide, the line runs from 99 towards 80 and, as LineTo omits its end, stops at 81.
    dc.MoveTo(b.x + 2, b.y);
    dc.LineTo(a.x - 2, a.y);
    dc.MoveTo(dd.x, dd.y + 2);
    dc.LineTo(c.x, c.y - 2);
    dc.RestoreDC(saved);
}

void VCanvas::PaintRuler(CDC& dc, const VGMatrix& r, const VMatrix& m, const CRect& outer, const CRect& client,
                         const CRect& left, const CRect& top)
{
    const int saved = dc.SaveDC();
    dc.SetROP2(R2_COPYPEN);
    const COLORREF col = GetRulerCol();
    dc.FillSolidRect(&left, col);
    dc.FillSolidRect(&top, col);
    CPen pen(PS_SOLID, 1, col != 0 ? 0xFF0000 : 0x0000FF);
    dc.SelectObject(&pen);
    dc.MoveTo(outer.left, outer.bottom);
    dc.LineTo(outer.left, outer.top);
    dc.LineTo(outer.right, outer.top);
    const COLORREF text = col == 0 ? 0xFFFFFF : 0x000000;
    const bool swap = r.swapXY != 0;
    const double sv = std::fabs((swap ? r.GetScaleY() : r.GetScaleX()) * m.GetScaleY());
    const double sh = std::fabs((swap ? r.GetScaleX() : r.GetScaleY()) * m.GetScaleX());
    const VMatrix toPaper = ~m;
    const VGMatrix toUser = ~r;
    // Takes a client pixel back through paper to user coordinates, the reverse of the way each
    // tick is placed below.
    const auto user = [&](int x, int y) {
        VPt p = VPtCopy(x, y) * toPaper;
        VMatrixPU(p, toUser);
        return p;
    };

    // One ruler between two user points; the axis is the user coordinate that runs along it.
    const auto drawRuler = [&](const VPt& p1, const VPt& p2, const RulerStep& st, bool vertical, int a, int b) {
        const bool axisX = vertical ? swap : !swap;
        const auto axisOf = [axisX](const VPt& p) { return axisX ? p.x : p.y; };
        // Positions are counted in tenths of a unit as integers, so adding steps in the loop
        // gathers no rounding error.
        long long lo = WholeUnits(axisOf(p1)) * 10;
        long long hi = WholeUnits(axisOf(p2)) * 10;
        // User coordinates may fall along the ruler, while the loop needs to count upward.
        if (lo > hi) std::swap(lo, hi);
        // Puts both ends on multiples of the step, so ticks keep their user positions while the
        // view scrolls. With step 20, 37 becomes 20 and -37 becomes -20.
        lo = CutToStep(lo, st.step);
        hi = CutToStep(hi, st.step);
        CFont font;
        // The angle is in tenths of a degree: 900 turns the vertical ruler's labels to read
        // upward.
        const int esc = vertical ? 900 : 0;
        font.CreateFont(10, 0, esc, esc, 700, 0, 0, 0, 0, 2, 0, 2, 0x22, "ＭＳ ゴシック");
        const int fontSaved = dc.SaveDC();
        dc.SelectObject(&font);
        dc.SetTextColor(text);
        dc.SetBkMode(TRANSPARENT);
        // The mapped start point supplies the coordinate across the ruler, which is the same for
        // each tick.
        VPt d0 = p1;
        VMatrixUP(d0, r);
        d0 *= m;
        const int d0x = VGDtoI(d0.x), d0y = VGDtoI(d0.y);
        // Ticks are at least 4 pixels apart, so a ruler never needs more than a screen's worth.
        int guard = 0;
        for (long long v = lo; v <= hi && guard < 100000; v += st.step, ++guard) {
            VPt q = p1;
            (axisX ? q.x : q.y) = static_cast<double>(v) * 0.1;
            VMatrixUP(q, r);
            q *= m;
            int x = VGDtoI(q.x), y = VGDtoI(q.y);
            if (vertical) {
                // A tick before the view's edge would land in the corner or beyond the ruler, so
                // it is skipped.
                if (y < 0) continue;
                x = d0x;
            } else {
                if (x < 0) continue;
                y = d0y;
            }
            x += a;
            y += b;
            const long long rem = v % (10 * st.base);
            const int len = rem == 0 ? 6 : rem == 5 ? 5 : 3;
            // Labels come every 20, 25 or 10 ticks for the factors 1, 2 and 5. With {20, 10, 1}, v
            // must be a multiple of 500, so there is a label every 50 units, or 150 pixels at 3
            // pixels per unit.
            const bool label = st.index == 0 ? v % (20 * st.base) == 0 : v % (50 * st.base) == 0;
            char buf[32] = {};
            int n = 0;
            if (label) n = std::snprintf(buf, sizeof buf, "%lld", v / 10);
            if (vertical) {
                dc.MoveTo(a - 2, y + 1);
                dc.LineTo(a - len, y + 1);
                if (label) {
                    // The text starts 3 pixels per character before the tick, 12 for a label of
                    // four digits, so it lies around the tick. On this ruler it runs upward, so
                    // the start is shifted down.
                    dc.TextOut(a - len - 13, y + 3 * n + 1, buf, n);
                    // A 3 by 3 box at the tick's outer end marks the labelled ticks.
                    dc.Rectangle(a - len - 2, y, a - len + 1, y + 3);
                }
            } else {
                dc.MoveTo(x + 1, b - 2);
                dc.LineTo(x + 1, b - len);
                if (label) {
                    dc.TextOut(x + 1 - 3 * n, b - len - 13, buf, n);
                    dc.Rectangle(x, b - len - 2, x + 3, b - len + 1);
                }
            }
        }
        dc.RestoreDC(fontSaved);
    };

    const int L = d->rulerW, U = d->rulerH;
    // The offsets passed last turn client pixels into positions in the host frame. Across the
    // ruler they give its inner edge, from which ticks grow outward; along it they skip the other
    // ruler's strip.
    drawRuler(user(client.left, client.bottom), user(client.left, client.top), ChooseStep(sv), true, outer.left + L - 1,
              outer.top + U);
    drawRuler(user(client.left, client.top), user(client.right, client.top), ChooseStep(sh), false, outer.left + L,
              outer.top + U - 1);
    dc.RestoreDC(saved);
}
