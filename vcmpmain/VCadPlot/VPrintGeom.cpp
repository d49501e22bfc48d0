/*
 * Works out where print output lands on the paper and builds the records that go there. Drawing
 * pages need just a matrix; a calculation figure is moved to the origin, then copied into a scaled
 * block beside its frame and title parts; a report is laid out in the room its sheet leaves,
 * checked for width, and each page is then placed. Paper coordinates are millimetres with y
 * upward, and VPrintJobMatrix turns them into the printer's 0.01 mm units. No state is kept here,
 * but some functions change the records or the element passed in.
 */
#include "VPrintGeom.h"

#include "VArc.h"
#include "VCBuff.h"
#include "VCElm.h"
#include "VCEx.h"
#include "VCalcListScale.h"
#include "VCmdCalcPrintJkn.h"
#include "VCmdCalcPrintOut.h"
#include "VDocMgr.h"
#include "VGdbRec.h"
#include "VGdbRect.h"
#include "VGdbTbl.h"
#include "VLine.h"
#include "VPt.h"
#include "VString.h"
#include "VSurvCompElm.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Bits of a table record's flag word 0, read by VPrintTransformRecord: the first keeps the table's
// contents at their size, the second keeps them from turning, while their place still follows the
// matrix.
constexpr DWORD kKeepSize = 0x200;
constexpr DWORD kKeepTurn = 0x400;

VMatrix Identity()
{
    VMatrix m;
    m.Init();
    return m;
}

void AddLine(VGdbTbl* parts, const VMatrix* m, double x1, double y1, double x2, double y2, const VCElmAttr& a)
{
    auto line = std::make_unique<VLine>(x1, y1, x2, y2);
    if (m) line->Matrix(*m);
    if (VCElm* e = VCElmClone(line.release(), &a)) parts->AddData(e);
}

void AddText(VGdbTbl* parts, const CString& text, double x1, double x2, double y, double rh, const VCElmAttr& a)
{
    auto s = std::make_unique<VString>();
    s->text = text;
    s->p1 = VPt{x1, y};
    s->p2 = VPt{x2, y};
    // Sizes follow the row height: a row of 5 gives characters of 3 and a baseGap of 1.
    s->prm.height = s->prm.width = 0.6 * rh;
    s->prm.baseGap = 0.2 * rh;
    s->prm.hAlign = 2;
    if (VCElm* e = VCElmClone(s.release(), &a)) parts->AddData(e);
}

// Puts a text in one of the paper's corners, with dx and dy measured inward from it. On a sheet of
// 210 x 297 with dx 10 and dy 5, pos 1 gives the point (200, 292). Both ends of the string get
// that point, so the position mode alone decides how the text lies around it.
void AddOverlayText(const CString& text, double size, int pos, double dx, double dy, double W, double H,
                    const VCElmAttr& attr, VCBuff* out)
{
    auto s = std::make_unique<VString>();
    s->text = text;
    s->prm.height = s->prm.width = size;
    VPt p{0.0, 0.0};
    switch (pos) {
    case 0:
        p = VPt{dx, H - dy};
        VGSetVStrPosMode(6, &s->prm);
        break;
    case 1:
        p = VPt{W - dx, H - dy};
        VGSetVStrPosMode(4, &s->prm);
        break;
    case 2:
        p = VPt{dx, dy};
        VGSetVStrPosMode(0, &s->prm);
        break;
    case 3:
        p = VPt{W - dx, dy};
        VGSetVStrPosMode(2, &s->prm);
        break;
    default: break; // another corner leaves the text at the paper's origin, anchored as it comes
    }
    s->p1 = s->p2 = p;
    if (VCElm* e = VCElmClone(s.release(), &attr)) out->Add(e, 0);
}

} // namespace

int VPrintGetPageMatrix(const VPrintPageRec& rec, const VRect& P, VMatrix* m, VRect* range)
{
    // The origin values are the drawing origin's distance from the range's lower-left corner:
    // originX 10 and width 50 give x from -10 to 40.
    const VRect r(-rec.originX, -rec.originY, -rec.originX + rec.width, -rec.originY + rec.height);
    if (range) *range = r;
    VPt a{r.x1, r.y1};
    VPt b{rec.outX, rec.outY};
    // Centring joins the middles of range and P; otherwise the range's lower-left corner goes to
    // (outX, outY).
    if (rec.centre) {
        a = r.GetCenter();
        b = P.GetCenter();
    }
    VMatrix t = Identity();
    // The steps apply in call order: a goes to zero, the scale acts there, and b is added last, so
    // a lands exactly on b.
    t.Move(-a.x, -a.y);
    if (rec.autoScale) {
        // The range is taken at full size, metres to millimetres, and only ever reduced. For 50 x
        // 40 on a P of 200 x 280, the height limits w to 50000 * 280 / 40000 = 350, then the width
        // limits it to 200, giving a scale of 4, or 1:250. A zero width falls back to 1.
        double w = rec.width * 1000.0;
        const double h = rec.height * 1000.0;
        if (h > P.GetDy()) w = w * (P.GetDy() / h);
        if (w > P.GetDx()) w = P.GetDx();
        t.Scale(rec.width > 0 ? w / rec.width : 1.0);
    } else {
        t.Scale(rec.scaleX, rec.scaleY);
    }
    t.Move(b.x, b.y);
    if (m) *m = t;
    return 1;
}

// Takes paper millimetres to 0.01 mm units counted from the printable area's corner, with y
// downward. For a P starting at (5, 5) and h100 28700, the point (15, 25) becomes (1000, 2000)
// and, mirrored about half the height, (1000, 26700).
VMatrix VPrintJobMatrix(const VRect& P, double h100)
{
    VMatrix m = Identity();
    m.Move(-P.GetLeft(), -P.GetBottom());
    m.Scale(100.0);
    m.MirrorY(h100 * 0.5);
    return m;
}

// ---- the calculation figure

VRect VPrintNormalizeFigure(VCBuff* recs)
{
    // This size stands only when no record has a rectangle; the first one found replaces it, so it
    // never widens a real figure.
    VRect bounds(0, 0, 10, 10);
    bool first = true;
    const VMatrix id = Identity();
    for (int i = 0; recs && i < recs->GetNum(); ++i) {
        VRect box;
        if (!VCExGetRectP(recs->Get(i), nullptr, &id, &box)) continue;
        box.Sort();
        if (first)
            bounds = box;
        else
            bounds |= box;
        first = false;
    }
    bounds.Sort();
    VMatrix shift = Identity();
    // The records themselves are moved. Bounds from (3, 4) to (23, 19) put the lower-left corner
    // at zero and return 20 x 15.
    shift.Move(-bounds.x1, -bounds.y1);
    for (int i = 0; recs && i < recs->GetNum(); ++i) VPrintTransformRecord(recs->Get(i), shift);
    return VRect(0, 0, bounds.GetDx(), bounds.GetDy());
}

// Changes the record in place and goes down through nested tables. Not every shape simply takes
// the matrix: some keep their size on paper whatever the figure's scale.
void VPrintTransformRecord(VGdbRec* rec, const VMatrix& m)
{
    if (!rec) return;
    if (auto* elm = dynamic_cast<VCElm*>(rec)) {
        rec->InitRect(1);
        VShape* shape = elm->GetVShape();
        if (!shape) return;
        if (auto* s = dynamic_cast<VString*>(shape)) {
            // Only the anchor points move; the character size in prm stays, so a text of 3 is
            // still 3 in a figure scaled by 4.
            s->p1 *= m;
            s->p2 *= m;
        } else if (auto* a = dynamic_cast<VArcAng*>(shape)) {
            // The angle arc moves and turns with the figure but gets its old radius back.
            const double r = a->radius;
            a->Matrix(m);
            a->radius = r;
        } else {
            shape->Matrix(m);
        }
        return;
    }
    auto* tbl = dynamic_cast<VGdbTbl*>(rec);
    if (!tbl) return;
    VMatrix child = m;
    const DWORD flag = rec->GetFlag(0);
    // The matrix is rebuilt around the table's centre without the part to be kept. A probe 2 long
    // in x shows what m does: if it comes out 20 long at 90 degrees, the scale is 10 and the turn
    // 90 degrees. That holds for an even scale without mirroring, as VPrintBuildFigureBlock
    // passes. A table with no rectangle takes m unchanged.
    if (flag & (kKeepSize | kKeepTurn)) {
        VRect box;
        const VMatrix id = Identity();
        if (VCExGetRectP(rec, nullptr, &id, &box)) {
            const VPt p = box.GetCenter();
            const VPt q{p.x + 2.0, p.y};
            const VPt p2 = p * m, q2 = q * m;
            child = Identity();
            child.Move(-p.x, -p.y);
            if (!(flag & kKeepSize)) child.Scale(std::hypot(q2.x - p2.x, q2.y - p2.y) / 2.0);
            if (!(flag & kKeepTurn)) child.Turn(std::atan2(q2.y - p2.y, q2.x - p2.x));
            child.Move(p2.x, p2.y);
        }
    }
    // The box above has to be measured before the children move. Nested tables receive the rebuilt
    // matrix and may drop a part of it in turn.
    rec->InitRect(1);
    for (int i = 0; i < tbl->GetDataNum(); ++i) VPrintTransformRecord(tbl->GetData(i), child);
}

// Works on copies, so prm.recs can be used again for the next preview or print; the caller owns
// the returned block. The figure is scaled and turned about the centre of bounds, then shifted by
// prm.x and prm.y.
VGdbRec* VPrintBuildFigureBlock(const VCadPlotCalcPrm& prm, const VRect& bounds)
{
    const VPt c = bounds.GetCenter();
    VMatrix m = Identity();
    m.Move(-c.x, -c.y);
    // A scale of 250 gives 4 mm on paper for each metre; zero or less leaves the size alone.
    m.Scale(prm.scale > 0 ? 1000.0 / prm.scale : 1.0);
    m.Turn(-prm.rotation);
    m.Move(c.x + prm.x, c.y + prm.y);
    std::unique_ptr<VCBlk> block(VCBlkClone());
    for (int i = 0; i < prm.recs.GetNum(); ++i)
        if (VGdbRec* copy = VCExCopy(prm.recs.Get(i))) {
            // The block owns a copy only once it has accepted it.
            if (!block->AddData(copy)) delete copy;
        }
    VPrintTransformRecord(block.get(), m);
    return block.release();
}

// The caller owns the result and must expect null when neither the frame nor the arrow is switched
// on.
VGdbRec* VPrintBuildFrameParts(const VCadPlotCalcPrm& prm, double W, double H)
{
    std::unique_ptr<VCParts> parts(VCPartsClone());
    const double L = prm.ZwkSize[0], B = prm.ZwkSize[1], R = prm.ZwkSize[2], T = prm.ZwkSize[3];
    const double C1 = prm.ZwkSize[4], C2 = prm.ZwkSize[5], RH = prm.ZwkSize[6];
    // The title box sits in the frame's lower-right corner. With W 420, R 10, C1 20 and C2 60, its
    // columns start at 330 and 350 and end at 410.
    const double X0 = W - R - (C1 + C2), X1 = W - R - C2, X2 = W - R;
    if (prm.IsZwkSw) {
        const VCElmAttr& f = prm.LEAattr;
        AddLine(parts.get(), nullptr, L, B, X2, B, f);
        AddLine(parts.get(), nullptr, X2, B, X2, H - T, f);
        AddLine(parts.get(), nullptr, X2, H - T, L, H - T, f);
        AddLine(parts.get(), nullptr, L, H - T, L, B, f);
        // The pens differ by line: the box's left and top edges, the column divider and the row
        // dividers. Its right and bottom edges are the frame's own lines.
        VCElmAttr p0 = f, p1 = f, p2 = f;
        p0.pen = prm.Pen[0];
        p1.pen = prm.Pen[1];
        p2.pen = prm.Pen[2];
        AddLine(parts.get(), nullptr, X0, B, X0, B + 3 * RH, p0);
        AddLine(parts.get(), nullptr, X1, B, X1, B + 3 * RH, p1);
        AddLine(parts.get(), nullptr, X0, B + 3 * RH, X2, B + 3 * RH, p0);
        AddLine(parts.get(), nullptr, X0, B + 2 * RH, X2, B + 2 * RH, p2);
        AddLine(parts.get(), nullptr, X0, B + RH, X2, B + RH, p2);
        const struct {
            const char* label;
            const CString* value;
            double y;
        } rows[3] = {
            {"名　称", &prm.title, B + 2 * RH}, {"縮　尺", &prm.scaleText, B + RH}, {"年月日", &prm.dateText, B}};
        for (const auto& r : rows) {
            AddText(parts.get(), r.label, X0, X0 + C1, r.y, RH, prm.SEAattr);
            if (!r.value->IsEmpty()) AddText(parts.get(), *r.value, X1, X2, r.y, RH, prm.SEAattr);
        }
    }
    if (prm.IsHouiSw) {
        const double w = prm.HouiSize[0], h = prm.HouiSize[1], r = prm.HouiSize[2], t = prm.HouiSize[3];
        VMatrix m = Identity();
        // Scaling comes before the turn, so unequal w and h do not skew the arrow. It turns by the
        // same angle as the figure, and its centre is counted inward from the frame's top-right
        // corner.
        m.Scale(w / 5.0, h / 20.0);
        m.Turn(-prm.rotation);
        m.Move(W - r - R - w / 2.0, H - t - T - h / 2.0);
        const VCElmAttr& a = prm.HEAattr;
        AddLine(parts.get(), &m, 0, -10, 0, 15, a);
        AddLine(parts.get(), &m, 0, 15, -2.5, 5, a);
        AddLine(parts.get(), &m, -2.5, 5, 2.5, 2, a);
        AddLine(parts.get(), &m, -2.5, -5, 2.5, -5, a);
    }
    if (parts->GetDataNum() == 0) return nullptr;
    return parts.release();
}

// ---- the report

int VPrintGetPagePlacement(VGdbRec* page, const VRect& printable, double paperH, const VCadPlotListPlace& place,
                           BYTE centre, VMatrix* m, VRect* box)
{
    // A missing page, or one with no rectangle, is treated as filling the printable area.
    VRect e = printable;
    if (page) {
        VRect r;
        if (page->GetRect().Get(&r)) e = r;
    }
    e.Sort();
    // A layout has its top-left corner at zero and runs downward. With paperH 297 and Pos0y 10
    // that corner lands at y 287. The matrix only moves, since the scale is already in the layout.
    VPt t{place.Pos0x, paperH - place.Pos0y};
    VPt a{0.0, 0.0};
    if (centre) {
        a = e.GetCenter();
        t = printable.GetCenter();
    }
    VMatrix out = Identity();
    out.Move(-a.x, -a.y);
    out.Move(t.x, t.y);
    if (m) *m = out;
    if (box) *box = e;
    return 1;
}

CString VPrintPageText(const VCadPlotListJkn& jkn, int n, int count)
{
    CString text = jkn.PGMStr;
    CString num;
    // The added numbers let a report continue another's count: page 2 of 10 with both set to 3
    // prints 5 and 13.
    num.Format("%d", n + jkn.PGPlus);
    text += num;
    if (jkn.Flag & VCADPLOT_LIST_TOTAL) {
        num.Format("%d", count + jkn.AllPGPlus);
        text += jkn.PGNStr;
        text += num;
    }
    text += jkn.PGUStr;
    return text;
}

void VPrintBuildOverlay(const VCadPlotListJkn& jkn, int n, int count, double W, double H, VCBuff* out)
{
    if (!out) return;
    if (jkn.Flag & VCADPLOT_LIST_PAGE)
        AddOverlayText(VPrintPageText(jkn, n, count), jkn.LEStrSize, jkn.PGPos, jkn.PGDx, jkn.PGDy, W, H, jkn.LEAattr,
                       out);
    if ((jkn.Flag & VCADPLOT_LIST_DATE) && !jkn.DTStr.IsEmpty())
        AddOverlayText(jkn.DTStr, jkn.SEStrSize, jkn.DTPos, jkn.DTDx, jkn.DTDy, W, H, jkn.SEAattr, out);
}

VRect VPrintReportRoom(double paperW, double paperH, const VCadPlotListPlace& place, BYTE centre)
{
    // The page's top-left corner goes to (Pos0x, Pos0y) of the sheet, so a layout as wide as the
    // sheet would run off its right edge by Pos0x.
    const double w = centre ? paperW : paperW - place.Pos0x;
    const double h = centre ? paperH : paperH - place.Pos0y;
    // The height is negative because the layout runs down from zero: 210 x 297 with offsets 15 and
    // 10 gives (0, 0, 195, -287). At least 1 is kept when an offset exceeds the sheet.
    return VRect(0, 0, std::max(w, 1.0), -std::max(h, 1.0));
}

int VPrintReportFits(VSurvCompElm* elm, const VCBuff& pages, const VRect& room, BYTE autoScale)
{
    // Automatic scaling chooses its own width to suit the room, so there is nothing to test.
    if (!elm || autoScale) return 1;
    VDocMgr* man = elm->GetDocMgr();
    const VCmdCalcPrintListJkn* c = man ? man->GetCalcPrintListJkn() : nullptr;
    if (!c) return 1;
    // What was laid out, not the widths asked for: a sheet may lay itself out smaller to fit.
    // A hundredth of a millimetre spare for the rounding of the column widths.
    const double right = std::fabs(room.x2 - room.x1) - c->marginRight + 0.01;
    for (int i = 0; i < pages.GetNum(); ++i) {
        VRect box;
        if (!pages.Get(i)->GetRect().Get(&box)) continue;
        box.Sort();
        if (box.x2 > right) return 0;
    }
    return 1;
}

int VPrintReportCut(const VCBuff& pages, const VRect& printable, double paperH, const VCadPlotListPlace& place,
                    BYTE centre)
{
    VRect area = printable;
    area.Sort();
    for (int i = 0; i < pages.GetNum(); ++i) {
        VMatrix m;
        VRect box;
        VGdbRec* page = pages.Get(i);
        if (!page || !page->GetRect().Get(&box)) continue;
        VPrintGetPagePlacement(page, printable, paperH, place, centre, &m, &box);
        // Only the right edge is tested, after placement. A page 192 wide at Pos0x 15 ends at 207,
        // so a printable area ending at 205 cuts it.
        double x = box.x2, y = box.y2;
        m.ConvXY(&x, &y);
        // A hundredth of a millimetre spare for the rounding of the column widths.
        if (x > area.x2 + 0.01) return 1;
    }
    return 0;
}

int VPrintLayoutReport(VSurvCompElm* elm, const VRect& room, BYTE autoScale, const VCadPlotListPlace& place,
                       VCBuff* out)
{
    if (!elm || !out) return 0;
    VDocMgr* man = elm->GetDocMgr();
    VCmdCalcPrintListJkn* c = man ? man->GetCalcPrintListJkn() : nullptr;
    if (!c) return 0;
    // The forms and their column sizes are set up first, because Fit and the scale below work on
    // the element as it then stands.
    elm->InitListForm(nullptr);
    elm->HeightToListFormColSize(c, c->rowHeight);
    // A room 195 wide with margins of 10 and 5 leaves 180 for the columns.
    double avail = std::fabs(room.x2 - room.x1) - c->marginLeft - c->marginRight;
    const double sx = autoScale ? VCalcListScale::Fit(*elm, avail) : place.Sclx;
    const double sy = autoScale ? sx : place.Scly;
    // With no form the title keeps its size.
    const VCalcListScale scale(elm, c, sx, elm->GetListFormNum() > 0 ? sy : 1.0);
    // The mode call takes addresses passed as integers; they point to locals and are valid only
    // until this function returns.
    double userX = place.Sclx, userY = place.Scly;
    if (autoScale)
        elm->GetVGdbRecPrintListFormMode(52, c, -1, -1, -1, reinterpret_cast<std::uint64_t>(&avail), 0);
    else
        elm->GetVGdbRecPrintListFormMode(51, c, -1, -1, -1, reinterpret_cast<std::uint64_t>(&userX),
                                         reinterpret_cast<std::int64_t>(&userY));
    elm->CreateVGdbRecPrintList(room, out, c);
    return 1;
}
