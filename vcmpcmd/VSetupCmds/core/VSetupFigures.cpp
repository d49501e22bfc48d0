/*
 * Computes the shapes of the north arrow, the scale bar and the mesh sheet from their parameter
 * blocks and returns them to the caller. The mesh is the large part: VCadMeshBuild checks the
 * parameters, adds the frames, works out where the grid starts and how many steps it has, then
 * lets the Add functions fill the sheet through a shared MeshLayout. Grid positions are found in
 * user coordinates, clipping and millimetre sizes are handled on the paper, and results go back to
 * user coordinates. Without a matrix the two systems are the same.
 */
#include "VSetupFigures.h"

#include "VCadMeshPrm.h"
#include "VGBounds.h"
#include "VGBuff.h"
#include "VGCut.h"
#include "VGDist.h"
#include "VGInside.h"
#include "VGMove.h"
#include "VGeom.h"
#include "VMatrix.h"
#include "VPoint.h"
#include "VPoly.h"
#include "VPt.h"
#include "VRound.h"
#include "VString.h"
#include "VStringPrm.h"

#include <cmath>

// ---------------------------------------------------------------- north arrow

std::vector<VLine> VCadHouiLines(const AddHouiDlgPrm& prm, const double& angle, const VPt& point)
{
    // The head's closing line ends beside the shaft on purpose: that is the symbol as drawn.
    const VLine figure[4] = {VLine(0, -10, 0, 15), VLine(0, 15, -2.5, 5), VLine(-2.5, 5, 2.5, 2),
                             VLine(-2.5, -5, 2.5, -5)};
    // The figure is 5 wide, so a width of 10 doubles it across. Scaling comes before the turn so
    // that width and height follow the arrow's own axes, and the move comes last so that the
    // figure's origin lands on the point.
    VMatrix s;
    s.Scale(prm.width / 5.0, prm.height / 20.0);
    s.Turn(angle);
    s.Move(point.x, point.y);
    std::vector<VLine> out;
    for (VLine l : figure) {
        l *= s;
        out.push_back(l);
    }
    return out;
}

int VCadHouiPrmOk(const AddHouiDlgPrm& prm)
{
    return std::isfinite(prm.width) && std::isfinite(prm.height) && prm.width > 0.0 && prm.height > 0.0 ? 1 : 0;
}

// ---------------------------------------------------------------- scale bar

CString VCadScalePrmError(const AddScaleDlgPrm& prm)
{
    const double v[4] = {prm.length, prm.pitch, prm.tick, prm.text};
    for (double d : v)
        if (!std::isfinite(d) || d <= 0.0) return "スケール、ピッチ、ひげと文字は0より大きい値を入力してください。";
    // Needs the loop above, which has already ruled out a zero pitch. The limit also bounds the
    // number of ticks VCadScaleShapes creates.
    if (prm.length / prm.pitch > VSETUP_MAX_MARKS)
        return "ピッチに対してスケールが長すぎます。ピッチを確認してください。";
    return CString();
}

std::vector<std::unique_ptr<VShape>> VCadScaleShapes(const AddScaleDlgPrm& prm, const double& scale)
{
    std::vector<std::unique_ptr<VShape>> out;
    // Bad parameters give an empty list; the caller gets the reason from VCadScalePrmError.
    if (!VCadScalePrmError(prm).IsEmpty()) return out;
    const double len = prm.length * scale;
    const double pitch = prm.pitch * scale;
    auto text = [&](const CString& s, double x) {
        auto t = std::make_unique<VString>();
        t->text = s;
        t->prm.height = prm.text;
        t->prm.width = prm.text;
        // The gap is the tick height plus 0.1, which keeps the text clear of the end ticks. The
        // two points below only give the text its place and direction along the bar.
        t->prm.baseGap = prm.tick + 0.1;
        VGSetVStrPosMode(1, &t->prm);
        t->p1 = VPt{x, 0.0};
        t->p2 = VPt{x + 1.0, 0.0};
        return t;
    };
    out.push_back(std::make_unique<VLine>(0.0, 0.0, len, 0.0));
    out.push_back(std::make_unique<VLine>(0.0, 0.0, 0.0, prm.tick));
    out.push_back(text("0", 0.0));
    out.push_back(std::make_unique<VLine>(len, 0.0, len, prm.tick));
    CString label;
    label.Format("%dm", static_cast<int>(prm.length));
    out.push_back(text(label, len));
    long g = static_cast<long>(prm.length / prm.pitch);
    // Drops the inner tick that would fall on the end tick. Length 100 and pitch 20 give 5, and 5
    // pitches reach the end, so 4 remain at 20, 40, 60 and 80. Length 90 gives 4 and keeps them
    // all.
    if (VIsZero(g * pitch - len)) --g;
    for (long i = 1; i <= g; ++i) out.push_back(std::make_unique<VLine>(i * pitch, 0.0, i * pitch, prm.tick * 0.5));
    return out;
}

// ---------------------------------------------------------------- mesh sheet

namespace {

// A null matrix means user and paper coordinates coincide, and the point passes through unchanged;
// ToUser does the same.
VPt ToPaper(VPt p, const VGMatrix* t)
{
    if (t) VMatrixUP(p, *t);
    return p;
}
VPt ToUser(VPt p, const VGMatrix* tInv)
{
    if (tInv) VMatrixPU(p, *tInv);
    return p;
}

bool Same(const VPt& a, const VPt& b) { return VIsZero(a.x - b.x) && VIsZero(a.y - b.y); }

// A remainder that follows the divisor's grid downwards, so that negative coordinates (common in
// plane rectangular systems) start their grid at or before the frame just as positive ones do.
double FloorRem(const double& v, const double& d) { return v - std::floor(v / d) * d; }

// The line from the start outward (away from the end) or from the end outward, length long; a
// negative length turns it inward.
VLine ExtendLine(const VLine& l, int fromStart, const double& length)
{
    // The direction runs from the far end to the near one, so it points out of the line. For (0,0)
    // to (10,0) from the start, length 2 gives (0,0) to (-2,0) and length -2 gives (0,0) to (2,0).
    // The result begins at the chosen end either way.
    const VPt from = fromStart ? l.start : l.end;
    const VPt to = fromStart ? l.end : l.start;
    const double d = VGGetDist(from, to);
    if (d <= 0.0) return VLine(from, from);
    const VPt u{(from.x - to.x) / d, (from.y - to.y) / d};
    return VLine(from, VPt{from.x + u.x * length, from.y + u.y * length});
}

// The first piece that is a real line; when all are degenerate, the last line piece.
bool FirstLine(const VGBuff& pieces, VLine* out)
{
    bool any = false;
    for (int i = 0; i < pieces.GetNum(); ++i) {
        const VShape* s = pieces.Get(i);
        if (!s || s->GetID() != VShapeIDLine) continue;
        const VLine& l = *static_cast<const VLine*>(s);
        *out = l;
        any = true;
        if (!Same(l.start, l.end)) return true;
    }
    return any;
}

// Finds the part of a grid line that carries coordinates on the inner frame. A line that neither
// lies inside nor is cut may still run along an edge or touch a corner, so those cases follow the
// cut. Callers must drop a result whose ends coincide.
VLine ClipToFrame(const VRect& frame, const VPoly& poly, const VLine& line)
{
    VGBuff pieces;
    const VSHAPECUTRES res = VGCut(&line, frame, VSHAPECUT_KEEPIN, 0, &pieces);
    if (res == VSHAPECUTRES_IN) return line;
    VLine out;
    if (res == VSHAPECUTRES_CUT && FirstLine(pieces, &out)) return out;
    const int n = poly.GetPtNum();
    for (int i = 0; i < n; ++i) {
        const VPt& a = *poly.Pt(i);
        const VPt& b = *poly.Pt((i + 1) % n);
        // Both ends lie on the straight line through this edge, so the grid line runs along it and
        // the edge itself is the answer.
        if (VIsZero(VGetDistStraight(a.x, a.y, b.x, b.y, line.start.x, line.start.y)) &&
            VIsZero(VGetDistStraight(a.x, a.y, b.x, b.y, line.end.x, line.end.y)))
            return VLine(a, b);
    }
    const double ang = VGGetAngle(line.start, line.end);
    if (!VIsZero(ang)) {
        for (int i = 0; i < n; ++i) {
            const VPt& v = *poly.Pt(i);
            if (VIsZero(VGGetDist(&line, v.x, v.y))) {
                VPt e;
                // A turned frame may meet the line in a single corner. A point would have no
                // direction, so a very short line along the grid line's angle is returned, from
                // which a tick can still be extended.
                VGMove(v, 0.0001, ang, &e);
                return VLine(v, e);
            }
        }
    }
    return VLine();
}

VLine TickToOuterFrame(const VRect& outer, const VLine& clipped, int fromStart)
{
    // Width plus height exceeds the diagonal, so a ray from inside the outer frame must leave it.
    // An outer frame of 240 by 140 gives 380 against a diagonal of about 278.
    const double l = outer.GetDx() + outer.GetDy();
    const VLine ray = ExtendLine(clipped, fromStart, l);
    VGBuff pieces;
    const VSHAPECUTRES res = VGCut(&ray, outer, VSHAPECUT_KEEPIN, 0, &pieces);
    if (res == VSHAPECUTRES_IN) return clipped;
    VLine out;
    // AddCoordinates looks up the frame side from the tick's start, so the returned line has to
    // begin on the inner frame.
    if (res == VSHAPECUTRES_CUT && FirstLine(pieces, &out)) return out;
    return ray;
}

// 1 left, 2 top, 3 right, 4 bottom, 0 none; a corner counts as left or top first.
int GetFrameSide(const VRect& r, const VPt& p)
{
    const VLine edges[4] = {VLine(r.GetLeft(), r.GetBottom(), r.GetLeft(), r.GetTop()),
                            VLine(r.GetLeft(), r.GetTop(), r.GetRight(), r.GetTop()),
                            VLine(r.GetRight(), r.GetBottom(), r.GetRight(), r.GetTop()),
                            VLine(r.GetLeft(), r.GetBottom(), r.GetRight(), r.GetBottom())};
    for (int i = 0; i < 4; ++i)
        if (VIsZero(VGGetDist(&edges[i], p.x, p.y))) return i + 1;
    return 0;
}

// Builds the label for one tick in paper coordinates: along the tick when it joins the two frames,
// otherwise just beyond the whisker's tip. The text direction is reversed for ticks pointing left,
// so that the label does not stand on its head.
std::unique_ptr<VString> MakeCoordText(const VCadMeshPrm& prm, const VLine& tick, const CString& text)
{
    auto s = std::make_unique<VString>();
    s->prm.height = prm.Zahyo_StrS;
    s->prm.width = prm.Zahyo_StrS;
    s->text = text;
    const double rad = VGGetAngle(tick.start, tick.end);
    const double a = VRadToDeg(VGetAngle2Pi(rad));
    // The two types differ only for upright ticks. At 90 degrees type A turns the text and type B
    // does not; at 270 degrees it is the other way round.
    const bool turned = prm.Zahyo_HType == 1 ? (a > 90.0 && a <= 270.0) : (a >= 90.0 && a < 270.0);
    if (prm.Zahyo_LType == 0) {
        s->prm.baseGap = 0.1;
        // A tick pointing left, at 180 degrees, has its ends swapped here, so the text still runs
        // from left to right.
        s->p1 = turned ? tick.end : tick.start;
        s->p2 = turned ? tick.start : tick.end;
        VGSetVStrPosMode(1, &s->prm);
        return s;
    }
    // A second point 0.1 past the tip gives the text a direction even though it starts at the tip.
    // The turned case swaps the two points and the sign of the shift together.
    const VPt ahead{tick.end.x + 0.1 * std::cos(rad), tick.end.y + 0.1 * std::sin(rad)};
    if (!turned) {
        s->prm.shift = 0.1;
        s->p1 = tick.end;
        s->p2 = ahead;
        VGSetVStrPosMode(7, &s->prm);
    } else {
        s->prm.shift = -0.1;
        s->p2 = tick.end;
        s->p1 = ahead;
        VGSetVStrPosMode(3, &s->prm);
    }
    return s;
}

void Add(std::vector<VCadMeshItem>* list, std::unique_ptr<VShape> s, int layer)
{
    list->push_back(VCadMeshItem{std::move(s), layer});
}

// Frame edges of a closed polygon, in user coordinates.
void AddEdges(std::vector<VCadMeshItem>* list, const VPoly& poly, const VGMatrix* tInv, int layer)
{
    const int n = poly.GetPtNum();
    // The remainder makes the last edge return to the first point.
    for (int i = 0; i < n; ++i)
        Add(list, std::make_unique<VLine>(ToUser(*poly.Pt(i), tInv), ToUser(*poly.Pt((i + 1) % n), tInv)), layer);
}

CString CheckPrm(const VCadMeshPrm& p)
{
    // Finiteness is tested first because comparisons with NaN are false and would let it through
    // the range tests below. Zero spacings are allowed and mean no grid that way.
    const double v[] = {p.Waku_D, p.TBHG_Dx, p.TBHG_Dy, p.TBHG_TonboS, p.Zahyo_HigeS, p.Zahyo_StrS, p.Zahyo_Scale};
    for (double d : v)
        if (!std::isfinite(d)) return "メッシュのパラメータに数値でない値があります。パラメータを確認してください。";
    if (p.TBHG_Dx < 0.0 || p.TBHG_Dy < 0.0 || p.TBHG_DxBNum < 0 || p.TBHG_DyBNum < 0)
        return "間隔と分割数には0以上の値を入力してください。";
    if (p.Zahyo_Scale <= 0.0) return "縮尺には0より大きい値を入力してください。";
    if (p.Zahyo_Keta < 0 || p.Zahyo_Keta > 4) return "桁数は0から4で指定してください。";
    return CString();
}

const char* const kTooMany = "メッシュのマークや線が多すぎます（100000を超えます）。間隔と分割数を確認してください。";

} // namespace

CString VCadMeshValueText(const VCadMeshPrm& prm, const CString& prefix, const double& value)
{
    CString num;
    // Divides before rounding: a coordinate of 1500 with a scale of 1000 is shown as 1.5 at one
    // decimal. The scale must not be zero, which CheckPrm ensures for a sheet being built.
    VRound(static_cast<BYTE>(prm.Zahyo_Keta), 5, 1).ToText(value / prm.Zahyo_Scale, &num);
    return prefix + num + prm.Zahyo_BStr;
}

namespace {

// One mesh sheet being built: the parameters, the inner frame on the paper and in user
// coordinates, and where the marks start and how many there are each way.
struct MeshLayout {
    // The members are filled by position in VCadMeshBuild, so their order matters. The references
    // and matrix pointers lead to that function's locals and arguments, and the layout must not
    // outlive the call.
    const VCadMeshPrm& prm;
    VCadMeshSheet& sheet;
    VRect r;              // the inner frame on the paper
    const VGMatrix* t;    // user to paper, or null
    const VGMatrix* tInv; // paper to user, or null
    double theta;
    const VPoly& innerP;
    VRect outerR;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    double dx = 0, dy = 0;
    double x0 = 0, y0 = 0;
    long nx = 0, ny = 0;
    // Distance between divisions, left at 0 when an axis has none; AddRegisterMarks then steps by
    // dx or dy instead.
    double sx = 0.0, sy = 0.0;
};

// Register marks: index arithmetic keeps the base marks exact where repeated sums would drift.
void AddRegisterMarks(const MeshLayout& m, double cols, double rows)
{
    const VCadMeshPrm& prm = m.prm;
    const VRect& r = m.r;
    const double half = prm.TBHG_TonboS / 2.0;
    const double stepX = prm.TBHG_DxBNum ? m.sx : m.dx;
    const double stepY = prm.TBHG_DyBNum ? m.sy : m.dy;
    const long divX = prm.TBHG_DxBNum ? prm.TBHG_DxBNum : 1;
    const long divY = prm.TBHG_DyBNum ? prm.TBHG_DyBNum : 1;
    for (long row = 0; row < static_cast<long>(rows); ++row) {
        // With divisions the count starts at -1, one division before the first base position, so
        // marks ahead of it are tried too.
        const long iy = row - (prm.TBHG_DyBNum ? 1 : 0);
        const double y = m.y0 + iy * stepY;
        for (long col = 0; col < static_cast<long>(cols); ++col) {
            const long ix = col - (prm.TBHG_DxBNum ? 1 : 0);
            const double x = m.x0 + ix * stepX;
            const VPt p = ToPaper(VPt{x, y}, m.t);
            // A mark exactly on the inner frame is skipped; the next test drops those outside it,
            // which a turned frame produces in its corners.
            if (p.x == r.GetLeft() || p.x == r.GetRight() || p.y == r.GetBottom() || p.y == r.GetTop()) continue;
            if (!VGAreaIn(&p, &r)) continue;
            // With 5 divisions, ix 0, 5 and 10 give 0 and are base columns, while ix -1 gives 4
            // and is not. A mark takes the Layer_Tonbo1 layer only when both its column and its
            // row are base ones.
            const bool baseX = !prm.TBHG_DxBNum || ((ix % divX) + divX) % divX == 0;
            const bool baseY = !prm.TBHG_DyBNum || ((iy % divY) + divY) % divY == 0;
            const int layer = baseX && baseY ? prm.Layer_Tonbo1 : prm.Layer_Tonbo2;
            if (VIsZero(prm.TBHG_TonboS)) {
                Add(&m.sheet.marks, std::make_unique<VPoint>(ToUser(p, m.tInv)), layer);
                continue;
            }
            // Two crossing arms, turned by the matrix angle. They are measured on the paper and
            // converted afterwards, so a TonboS of 2 reaches 1 mm to each side of the point
            // whatever the drawing scale.
            for (double a : {m.theta, m.theta + VGetPi(0.5)}) {
                const VPt d{half * std::cos(a), half * std::sin(a)};
                Add(&m.sheet.marks,
                    std::make_unique<VLine>(ToUser(VPt{p.x - d.x, p.y - d.y}, m.tInv),
                                            ToUser(VPt{p.x + d.x, p.y + d.y}, m.tInv)),
                    layer);
            }
        }
    }
}

// Grid lines, cut to the inner frame.
void AddGridLines(const MeshLayout& m)
{
    const VCadMeshPrm& prm = m.prm;
    auto gridLine = [&](VPt a, VPt b, int layer) {
        const VLine l(ToPaper(a, m.t), ToPaper(b, m.t));
        VGBuff pieces;
        // The lines span the frame's extent in user coordinates, which is larger than the frame
        // when it is turned, so each must be cut. One that misses the frame adds nothing.
        const VSHAPECUTRES res = VGCut(&l, m.r, VSHAPECUT_KEEPIN, 0, &pieces);
        if (res == VSHAPECUTRES_IN) {
            Add(&m.sheet.marks, std::make_unique<VLine>(ToUser(l.start, m.tInv), ToUser(l.end, m.tInv)), layer);
        } else if (res == VSHAPECUTRES_CUT) {
            for (int i = 0; i < pieces.GetNum(); ++i) {
                // The sheet needs its own copy because the buffer of pieces ends with this call.
                std::unique_ptr<VShape> s(pieces.Get(i)->Clone());
                if (m.tInv) s->MatrixPU(*m.tInv);
                Add(&m.sheet.marks, std::move(s), layer);
            }
        }
    };
    for (long i = 0; i < m.nx; ++i) {
        const double x = m.x0 + i * m.dx;
        gridLine(VPt{x, m.minY}, VPt{x, m.maxY}, prm.Layer_Tonbo1);
        // Starts at 1 because position 0 is the base line just drawn.
        for (long j = 1; j < prm.TBHG_DxBNum; ++j)
            gridLine(VPt{x + j * m.sx, m.minY}, VPt{x + j * m.sx, m.maxY}, prm.Layer_Tonbo2);
    }
    for (long i = 0; i < m.ny; ++i) {
        const double y = m.y0 + i * m.dy;
        gridLine(VPt{m.minX, y}, VPt{m.maxX, y}, prm.Layer_Tonbo1);
        for (long j = 1; j < prm.TBHG_DyBNum; ++j)
            gridLine(VPt{m.minX, y + j * m.sy}, VPt{m.maxX, y + j * m.sy}, prm.Layer_Tonbo2);
    }
}

// Coordinate ticks and texts along the frame.
void AddCoordinates(const MeshLayout& m)
{
    const VCadMeshPrm& prm = m.prm;
    const VRect& r = m.r;
    const double w = VIsZero(prm.Zahyo_HigeS) ? 0.01 : prm.Zahyo_HigeS;
    auto along = [&](VPt a, VPt b, double value, const CString& prefix) {
        const VLine clipped = ClipToFrame(r, m.innerP, VLine(ToPaper(a, m.t), ToPaper(b, m.t)));
        if (Same(clipped.start, clipped.end)) return;
        // Each grid line meets the frame at two ends, and either may get a tick and a text.
        for (int fromStart : {1, 0}) {
            const VLine tick = prm.Zahyo_LType == 0 ? TickToOuterFrame(m.outerR, clipped, fromStart)
                                                    : ExtendLine(clipped, fromStart, prm.Zahyo_LType == 1 ? w : -w);
            const int side = GetFrameSide(r, tick.start);
            // Sides 1 to 4 test the bits 0x10, 0x20, 0x40 and 0x80. The default 0xF3 therefore
            // labels all four sides, with ticks and texts.
            if (side == 0 || !(prm.Zahyo_Flag & (0x10 << (side - 1)))) continue;
            if ((prm.Zahyo_Flag & 0x01) && (prm.Zahyo_LType == 0 || !VIsZero(prm.Zahyo_HigeS)))
                Add(&m.sheet.ticks, std::make_unique<VLine>(ToUser(tick.start, m.tInv), ToUser(tick.end, m.tInv)),
                    prm.Layer_Tonbo1);
            if (prm.Zahyo_Flag & 0x02) {
                std::unique_ptr<VShape> s = MakeCoordText(prm, tick, VCadMeshValueText(prm, prefix, value));
                // The text was laid out in paper millimetres, so it is converted like the ticks.
                if (m.tInv) s->MatrixPU(*m.tInv);
                Add(&m.sheet.texts, std::move(s), prm.Layer_Other);
            }
        }
    };
    for (long i = 0; i < m.nx; ++i) {
        const double x = m.x0 + i * m.dx;
        along(VPt{x, m.minY}, VPt{x, m.maxY}, x, prm.Zahyo_DxTStr);
    }
    for (long i = 0; i < m.ny; ++i) {
        const double y = m.y0 + i * m.dy;
        along(VPt{m.minX, y}, VPt{m.maxX, y}, y, prm.Zahyo_DyTStr);
    }
}

} // namespace

// Builds the whole sheet or returns one with the error set. The order matters: the parameters are
// checked before any division by them, and the mark counts are checked before any mark is created.
VCadMeshSheet VCadMeshBuild(const VCadMeshPrm& prm, const VRect& area, const VGMatrix* toPaper)
{
    VCadMeshSheet sheet;
    sheet.error = CheckPrm(prm);
    if (!sheet.error.IsEmpty()) return sheet;

    VRect r = area;
    r.Sort();
    const VGMatrix* t = toPaper;
    VGMatrix inv;
    if (t) inv = ~*t;
    const VGMatrix* tInv = t ? &inv : nullptr;
    const double theta = t ? t->GetAngle() : 0.0;

    VRect outerR(r.GetLeft() - prm.Waku_D, r.GetBottom() - prm.Waku_D, r.GetRight() + prm.Waku_D,
                 r.GetTop() + prm.Waku_D);
    // Waku_D may be negative, which moves the outer frame inward. With a width of 30 and -20 the
    // sides would cross, so the rectangle is sorted again.
    outerR.Sort();
    const VPoly innerP = VShapeToVPoly(&r);
    const VPoly outerP = VShapeToVPoly(&outerR);
    if (prm.Waku_Flag & 0x01) AddEdges(&sheet.frames, innerP, tInv, prm.Layer_InWaku);
    if (prm.Waku_Flag & 0x02) AddEdges(&sheet.frames, outerP, tInv, prm.Layer_OutWaku);

    MeshLayout m{prm, sheet, r, t, tInv, theta, innerP, outerR};
    // The inner frame's extent in user coordinates.
    for (int i = 0; i < innerP.GetPtNum(); ++i) {
        // All corners are needed, since a turned frame can reach its extremes at any of them.
        const VPt u = ToUser(*innerP.Pt(i), tInv);
        if (i == 0 || u.x < m.minX) m.minX = u.x;
        if (i == 0 || u.y < m.minY) m.minY = u.y;
        if (i == 0 || u.x > m.maxX) m.maxX = u.x;
        if (i == 0 || u.y > m.maxY) m.maxY = u.y;
    }
    m.dx = prm.TBHG_Dx;
    m.dy = prm.TBHG_Dy;
    const double dx = m.dx, dy = m.dy;
    const bool fromCorner = (prm.Zahyo_Flag & 0x04) != 0;
    m.x0 = m.minX;
    m.y0 = m.minY;
    if (fromCorner) {
        const VPt c = ToUser(VPt{r.GetLeft(), r.GetBottom()}, tInv);
        // Shifts the start so that a grid position falls on the frame's lower left corner. With a
        // minimum of 20, a corner at 130 and a spacing of 50, the remainder of 110 is 10 and the
        // start becomes 30, giving 30, 80 and 130.
        if (!VIsZero(dx)) m.x0 += FloorRem(c.x - m.x0, dx);
        if (!VIsZero(dy)) m.y0 += FloorRem(c.y - m.y0, dy);
    }
    // Sets one axis' start, number of base positions and division step; false means too many. A
    // zero spacing leaves the number at 0, so no grid lines or coordinates are made for that axis.
    auto count = [&](double spacing, int divisions, double* start, double max, long* n, double* sub) -> bool {
        if (VIsZero(spacing)) return true;
        if (!fromCorner) {
            // Moves the start back onto a multiple of the spacing. A minimum of 120 with 50 starts
            // at 100, and -30 has the remainder 20 and starts at -50. A remainder almost equal to
            // the spacing is rounding just below a multiple, and subtracting it would start a
            // whole step too early.
            const double rem = FloorRem(*start, spacing);
            if (!VIsZero(rem) && !VIsZero(rem - spacing)) *start -= rem;
        }
        const double span = (max - *start) / spacing;
        // Written as a negated comparison so that NaN is refused too, before the cast to long.
        if (!(span < VSETUP_MAX_MARKS)) return false;
        *n = static_cast<long>(span);
        // A part step counts as one more. From 100 to 330 by 50 the span is 4.6, so 4 becomes 5
        // and the last position is 300.
        if (!VIsZero(std::fmod(max - *start, spacing))) *n += 1;
        if (divisions != 0) *sub = spacing / divisions;
        return true;
    };
    if (!count(dx, prm.TBHG_DxBNum, &m.x0, m.maxX, &m.nx, &m.sx) ||
        !count(dy, prm.TBHG_DyBNum, &m.y0, m.maxY, &m.ny, &m.sy)) {
        sheet.frames.clear();
        sheet.error = kTooMany;
        return sheet;
    }
    const long divX = prm.TBHG_DxBNum ? prm.TBHG_DxBNum : 1;
    const long divY = prm.TBHG_DyBNum ? prm.TBHG_DyBNum : 1;
    // Doubles keep the product of steps and divisions from overflowing before it is compared with
    // the limit. Five steps of 5 divisions make 26 columns.
    const double cols = static_cast<double>(m.nx) * divX + 1.0;
    const double rows = static_cast<double>(m.ny) * divY + 1.0;
    // Register marks fill a table, so columns and rows multiply; grid lines run once per column or
    // row, so they add up.
    const bool tooMany = (prm.TBHG_Type == 1 && cols * rows > VSETUP_MAX_MARKS) ||
                         (prm.TBHG_Type == 2 && cols + rows > VSETUP_MAX_MARKS);
    if (tooMany) {
        // The frames were added earlier and are removed, so an error does not come with a partial
        // sheet.
        sheet.frames.clear();
        sheet.error = kTooMany;
        return sheet;
    }

    if (prm.TBHG_Type == 1) AddRegisterMarks(m, cols, rows);
    if (prm.TBHG_Type == 2) AddGridLines(m);
    // Either ticks or texts are enough to walk the frame; AddCoordinates then tests each bit by
    // itself.
    if (prm.Zahyo_Flag & 0x03) AddCoordinates(m);
    if (sheet.Empty()) sheet.error = "データが作成されません。パラメータを確認してください。";
    return sheet;
}
