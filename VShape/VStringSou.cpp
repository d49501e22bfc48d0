// The decoration shapes drawn with a text: box, circle, underline, middle line and overline.

#include "VCircle.h"
#include "VGBuff.h"
#include "VGeom.h"
#include "VLine.h"
#include "VPoly.h"
#include "VString.h"

#include <memory>

namespace {

VPt Mid(const VPt& a, const VPt& b) { return VPtCopy((a.x + b.x) / 2, (a.y + b.y) / 2); }

// The segment a -> b moved by d to its left.
void MoveLeft(const VPt& a, const VPt& b, const double& d, VPt* oa, VPt* ob)
{
    VMove(a.x, a.y, b.x, b.y, d, VGetPi(0.5), &oa->x, &oa->y, &ob->x, &ob->y);
}

// The closed outline offset by d to the left of every edge, neighbouring edges joined where
// their lines cross; for the counter-clockwise outline a negative d grows it by -d on every side.
void OffsetClosed(const VPt* in, int n, const double& d, VPt* out)
{
    std::unique_ptr<VPt[]> a(new VPt[static_cast<size_t>(n)]);
    std::unique_ptr<VPt[]> b(new VPt[static_cast<size_t>(n)]);
    for (int i = 0; i < n; ++i)
        MoveLeft(in[i], in[(i + 1) % n], d, &a[static_cast<size_t>(i)], &b[static_cast<size_t>(i)]);
    for (int i = 0; i < n; ++i) {
        const VPt& pa = a[static_cast<size_t>((i + n - 1) % n)];
        const VPt& pb = b[static_cast<size_t>((i + n - 1) % n)];
        const VPt& qa = a[static_cast<size_t>(i)];
        const VPt& qb = b[static_cast<size_t>(i)];
        // Edges in one line (a degenerate outline) meet at the moved corner itself.
        if (!VGetCrossSS(pa.x, pa.y, pb.x, pb.y, qa.x, qa.y, qb.x, qb.y, &out[i].x, &out[i].y)) out[i] = qa;
    }
}

} // namespace

int VString::GetSou(VGBuff* out) const
{
    if (!out || prm.sou == VSTRSOU_NONE) return 0;
    VPt pts[4];
    if (!Get4Pt(pts)) return 0;
    const double gap = prm.souGap;
    switch (prm.sou) {
    case VSTRSOU_BOX: {
        VPt corners[4] = {pts[0], pts[1], pts[2], pts[3]};
        if (!VIsZero(gap)) OffsetClosed(pts, 4, -gap, corners);
        auto poly = std::make_unique<VPoly>();
        for (const VPt& c : corners) poly->AddPt(c);
        poly->closed = 1;
        out->Add(poly.release());
        break;
    }
    case VSTRSOU_CIRCLE: {
        double r = VGetDist(pts[0].x, pts[0].y, pts[2].x, pts[2].y) / 2;
        if (!VIsZero(gap)) r += gap;
        out->Add(new VCircle(Mid(pts[0], pts[2]), r));
        break;
    }
    case VSTRSOU_UNDER: {
        auto line = std::make_unique<VLine>(pts[0], pts[1]);
        if (!VIsZero(gap)) MoveLeft(pts[0], pts[1], gap, &line->start, &line->end);
        out->Add(line.release());
        break;
    }
    case VSTRSOU_MIDDLE: out->Add(new VLine(Mid(pts[0], pts[3]), Mid(pts[1], pts[2]))); break;
    case VSTRSOU_OVER: {
        auto line = std::make_unique<VLine>(pts[3], pts[2]);
        if (!VIsZero(gap)) MoveLeft(pts[3], pts[2], -gap, &line->start, &line->end);
        out->Add(line.release());
        break;
    }
    default: break;
    }
    return 1;
}
