// Button-drag gestures of mouse set 0: the sector a drag points into, the figure drawn around the
// press point while the buttons are held, the hint popup and the command a completed gesture runs.
// The running command defines each button group; where it defines none, the view's own apply.

#include "VCanvas.h"

#include "VCanvasCmd.h"
#include "VCanvasEvent.h"
#include "VCanvasState.h"
#include "VGDist.h"
#include "VPoly.h"
#include "VShapeDraw.h"

#include <cmath>

namespace {

constexpr int kGroupBoth = 1;
constexpr int kGroupLeft = 2;
constexpr int kGroupRight = 3;
constexpr double kPi = 3.14159265358979323846;

// The five operations of a group, asked of the event when given, else of the view.
UINT CountOf(VCanvasEvent* e, VCanvas* v, int g)
{
    switch (g) {
    case kGroupBoth: return e ? e->GetLRButtonMouseMoveMode() : v->GetLRButtonMouseMoveMode();
    case kGroupLeft: return e ? e->GetLButtonMouseMoveMode() : v->GetLButtonMouseMoveMode();
    case kGroupRight: return e ? e->GetRButtonMouseMoveMode() : v->GetRButtonMouseMoveMode();
    default: return 0;
    }
}

int ShapeOf(VCanvasEvent* e, VCanvas* v, int g, int i)
{
    switch (g) {
    case kGroupBoth: return e ? e->GetLRButtonMouseMoveMode(i) : v->GetLRButtonMouseMoveMode(i);
    case kGroupLeft: return e ? e->GetLButtonMouseMoveMode(i) : v->GetLButtonMouseMoveMode(i);
    case kGroupRight: return e ? e->GetRButtonMouseMoveMode(i) : v->GetRButtonMouseMoveMode(i);
    default: return 0;
    }
}

UINT CmdOf(VCanvasEvent* e, VCanvas* v, int g, int i)
{
    switch (g) {
    case kGroupBoth: return e ? e->GetLRButtonMouseMoveCmdID(i) : v->GetLRButtonMouseMoveCmdID(i);
    case kGroupLeft: return e ? e->GetLButtonMouseMoveCmdID(i) : v->GetLButtonMouseMoveCmdID(i);
    case kGroupRight: return e ? e->GetRButtonMouseMoveCmdID(i) : v->GetRButtonMouseMoveCmdID(i);
    default: return 0;
    }
}

CString TitleOf(VCanvasEvent* e, VCanvas* v, int g, int i)
{
    switch (g) {
    case kGroupBoth: return e ? e->GetLRButtonMouseMoveCmdTitle(i) : v->GetLRButtonMouseMoveCmdTitle(i);
    case kGroupLeft: return e ? e->GetLButtonMouseMoveCmdTitle(i) : v->GetLButtonMouseMoveCmdTitle(i);
    case kGroupRight: return e ? e->GetRButtonMouseMoveCmdTitle(i) : v->GetRButtonMouseMoveCmdTitle(i);
    default: return CString();
    }
}

void RubberOf(VCanvasEvent* e, VCanvas* v, int g, int i, CDC* dc, const VPt& a, const VPt& b)
{
    switch (g) {
    case kGroupBoth: e ? e->LRButtonMouseMoveRubber(i, dc, a, b) : v->LRButtonMouseMoveRubber(i, dc, a, b); break;
    case kGroupLeft: e ? e->LButtonMouseMoveRubber(i, dc, a, b) : v->LButtonMouseMoveRubber(i, dc, a, b); break;
    case kGroupRight: e ? e->RButtonMouseMoveRubber(i, dc, a, b) : v->RButtonMouseMoveRubber(i, dc, a, b); break;
    default: break;
    }
}

// The ring sector between two screen angles and the radii 10 and 50 about the press point.
void AddRingSector(VPoly* poly, double x, double y, double a0, double a1)
{
    const double am = (a0 + a1) / 2.0;
    const auto at = [x, y](double r, double a) { return VPtCopy(x + r * std::cos(a), y + r * std::sin(a)); };
    poly->closed = 1;
    poly->AddPt(at(10, a0));
    poly->AddPt(at(10, a1));
    poly->AddPt(at(50, a1));
    poly->AddPt(at(50, a0));
    poly->SetHalf(0, at(10, am));
    poly->SetHalf(2, at(50, am));
}

} // namespace

int VCanvas::GetButtonMouseMoveCmdType() const
{
    const BYTE g = d->gestureButtons;
    if ((g & 3) == 3) return kGroupBoth;
    if (g & 1) return kGroupLeft;
    if (g & 2) return kGroupRight;
    return 0;
}

int VCanvas::GetGroupDefinerMode(int group)
{
    VCanvasEvent* top = GetNowVCanvasEvent();
    if (top && CountOf(top, this, group)) return static_cast<int>(CountOf(top, this, group));
    return static_cast<int>(CountOf(nullptr, this, group));
}

int VCanvas::GetButtonMouseMoveCmdMode()
{
    const int g = GetButtonMouseMoveCmdType();
    return g ? GetGroupDefinerMode(g) : 0;
}

int VCanvas::GetButtonMouseMoveCmdMode(const CPoint& point)
{
    const int n = GetButtonMouseMoveCmdMode();
    const double dx = point.x - d->pressPt.x, dy = point.y - d->pressPt.y;
    const double dist = std::sqrt(dx * dx + dy * dy);
    if (n == 1) {
        const int g = GetButtonMouseMoveCmdType();
        VCanvasEvent* top = GetNowVCanvasEvent();
        VCanvasEvent* definer = top && CountOf(top, this, g) ? top : nullptr;
        return CmdOf(definer, this, g, 1) != 0 && dist > 10.0 ? 1 : 0;
    }
    if (n != 2 && n != 4 && n != 8) return 0;
    if (dist <= 10.0) return 0;
    double a = std::atan2(dy, dx);
    if (a < 0) a += 2.0 * kPi;
    if (a >= 2.0 * kPi) a -= 2.0 * kPi;
    const double q = kPi / 2.0;
    if (n == 2) return (a < q || (a >= kPi && a < 3 * q)) ? 1 : 2;
    if (n == 4) {
        if (a >= kPi && a < 3 * q) return 1;
        if (a >= 3 * q) return 2;
        if (a >= q) return 3;
        return 4;
    }
    const int eighth = std::min(3, static_cast<int>(std::floor(std::fmod(a, kPi) / (kPi / 4.0))));
    return a >= kPi ? 1 + eighth : 5 + eighth;
}

void VCanvas::OperateDraw(CDC& dc, const CPoint& point)
{
    if (!d->buttonsDown) return;
    const int a = GetButtonMouseMoveCmdMode(point);
    if (a == 0) return;
    const int n = GetButtonMouseMoveCmdMode();
    const int index = a - 1;
    const int g = GetButtonMouseMoveCmdType();
    VCanvasEvent* top = GetNowVCanvasEvent();
    VCanvasEvent* definer = top && CountOf(top, this, g) ? top : nullptr;
    const int shape = ShapeOf(definer, this, g, index);

    const int x = d->pressPt.x, y = d->pressPt.y;
    const int saved = dc.SaveDC();
    dc.SetROP2(R2_NOTXORPEN);
    const int sector = d->gestureSector;
    if ((n == 2 || n == 4 || n == 8) && sector >= 1) {
        const double q = kPi / 2.0;
        std::vector<std::pair<double, double>> ranges;
        if (n == 4) {
            static const double kStart[4] = {kPi, 3 * kPi / 2, kPi / 2, 0};
            if (sector <= 4) ranges.push_back({kStart[sector - 1], kStart[sector - 1] + q});
        } else if (n == 8) {
            if (sector <= 8) {
                const double a0 = sector <= 4 ? kPi + (sector - 1) * kPi / 4 : (sector - 5) * kPi / 4;
                ranges.push_back({a0, a0 + kPi / 4});
            }
        } else if (sector == 1) {
            ranges.push_back({0, q});
            ranges.push_back({kPi, 3 * q});
        } else if (sector == 2) {
            ranges.push_back({q, kPi});
            ranges.push_back({3 * q, 2 * kPi});
        }
        CPen green(PS_SOLID, 1, RGB(0, 255, 0));
        CBrush fill(RGB(0, 255, 200));
        dc.SelectObject(&green);
        dc.SelectObject(&fill);
        for (const auto& r : ranges) {
            VPoly poly;
            AddRingSector(&poly, x, y, r.first, r.second);
            VShapeDraw(&poly, &dc, nullptr, nullptr);
        }
        CPen blue(PS_SOLID, 1, RGB(0, 0, 255));
        dc.SelectObject(&blue);
        dc.SelectStockObject(NULL_BRUSH);
        dc.Ellipse(x - 10, y - 10, x + 10, y + 10);
        dc.Ellipse(x - 51, y - 51, x + 51, y + 51);
    }
    dc.SelectStockObject(NULL_BRUSH);
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    switch (shape) {
    case 1:
        dc.SelectObject(&red);
        dc.Rectangle(std::min(x, static_cast<int>(point.x)), std::min(y, static_cast<int>(point.y)),
                     std::max(x, static_cast<int>(point.x)), std::max(y, static_cast<int>(point.y)));
        break;
    case 2: {
        dc.SelectObject(&red);
        const int r = VGDtoI(std::hypot(point.x - x, point.y - y));
        dc.Ellipse(x - r, y - r, x + r, y + r);
        break;
    }
    case 3:
        dc.SelectObject(&red);
        dc.MoveTo(x, y);
        dc.LineTo(point.x, point.y);
        break;
    case 4: VCanvasCmd::DrawZoomPreview(this, dc, ClientToPaper(d->pressPt), ClientToPaper(point)); break;
    default: break;
    }
    dc.RestoreDC(saved);

    RubberOf(definer, this, g, index, &dc, ClientToPaper(d->pressPt), ClientToPaper(point));
    const CString title = TitleOf(definer, this, g, index);
    if (d->titleCapture) d->hintText = title;
}

void VCanvas::TrackGesture(const CPoint& point)
{
    std::unique_ptr<CDC> dc = GetDC();
    OperateDraw(*dc, d->gesturePt);
    const double dx = point.x - d->gesturePt.x, dy = point.y - d->gesturePt.y;
    if (std::sqrt(dx * dx + dy * dy) >= 5.0) d->gesturePt = point;
    d->gestureSector = GetButtonMouseMoveCmdMode(point);
    d->hintText.Empty();
    d->titleCapture = true;
    OperateDraw(*dc, d->gesturePt);
    d->titleCapture = false;
    dc.reset();
    if (!d->hintText.IsEmpty()) {
        if (d->hint) d->hint->Show(d->hintText);
    } else if (d->hint) {
        d->hint->hide();
    }
}

void VCanvas::ButtonMouseMoveOperate(int index)
{
    const int g = GetButtonMouseMoveCmdType();
    VCanvasEvent* top = GetNowVCanvasEvent();
    if (top && CountOf(top, this, g)) {
        const UINT id = CmdOf(top, this, g, index);
        if (id) top->ButtonMouseMoveRun(id);
        return;
    }
    const UINT id = CmdOf(nullptr, this, g, index);
    if (id) ButtonMouseMoveRun(id);
}
