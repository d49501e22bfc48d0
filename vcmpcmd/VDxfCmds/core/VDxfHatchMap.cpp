/*
 * Turns a hatch kind into DXF pattern definition lines and recognises the kind again from such
 * lines. HatchPatternFromKind picks a small function from a table by kind, and that function
 * appends VDxfHPtrn records through Add and AddDashes. HatchKindFromPattern reads such records
 * into a flat list and compares line count, angles, dash counts and spacings. The order in which
 * the writing functions add their lines, and how many dashes they give them, is therefore what the
 * reader relies on: a change on one side needs the same change on the other. The scale functions
 * work from the spacing of the first line and stretch a whole pattern by one factor.
 */
#include "VDxfHatchMap.h"

#include "VDxfHatch.h"
#include "VDxfHatchPath.h"
#include "VGeom.h"

#include <cmath>
#include <initializer_list>
#include <vector>

namespace {

// The spacings are products of 0.3, so a spacing read back from a file may differ from the
// table's in the last bits; comparisons allow for that.
constexpr double kSlack = 1e-6;

// In doubles 0.3 * 12 comes out a hair below the literal 3.6, so without the slack a pattern
// written at the widest spacing would miss the 3.6 test when read back.
bool AtLeast(double v, double limit) { return v >= limit - kSlack; }
bool AtMost(double v, double limit) { return v <= limit + kSlack; }

// One pattern line laid out flat for matching. rec points into the hatch's own list, so a Line
// must not outlive the hatch it was read from.
struct Line {
    double angle;
    int dashes;
    double offX, offY;
    const VDxfHPtrn* rec;
};

bool At(const Line& l, double a) { return VIsZero(l.angle - a) != 0; }

// The distance between neighbouring lines measured along the x axis, or along y for lines at
// 0 degrees: the kinds' own offsets lie on those axes, and other writers turn the offset with
// the line, which is the same family of lines.
double Spacing(double angle, double offX, double offY)
{
    // The offset is projected on the line's normal, which drops any part that runs along the line.
    // At 45 degrees the offsets (3.6, 0) and (1.8, -1.8) both give 2.546 across, and dividing by
    // sin 45 gives 3.6 for both.
    const double a = VDegToRad(angle), sn = std::sin(a);
    const double across = std::fabs(-offX * sn + offY * std::cos(a));
    // A line at 0 degrees never cuts the x axis at intervals, and its sine would be a division by
    // zero, so the distance across is the answer itself.
    return std::fabs(sn) < 1e-9 ? across : across / std::fabs(sn);
}

double Spacing(const Line& l) { return Spacing(l.angle, l.offX, l.offY); }

// The diagonal of a 3.6 square, about 5.091: the length a 45 degree line runs while it crosses one
// cell of the widest spacing.
double D() { return std::sqrt(2.0 * 3.6 * 3.6); }

bool Near(double a, double b) { return std::fabs(a - b) < 1e-6; }

// Takes the widest table spacing that still fits into s: 1.0 holds 0.9 (k = 3) and gives kind 15.
// Anything above 3.6 stops at k = 12 and gives 6, and a spacing below 0.3 falls out of the loop to
// 6 as well.
int DashedDiagonal(double s)
{
    // Kinds 6 (3.6) to 17 (0.3): one kind per 0.3 of spacing.
    for (int k = 12; k >= 1; --k)
        if (AtLeast(s, VDxfHatchSpacing(k))) return 18 - k;
    return 6;
}

// The range is half open and is cut off at the end of the list, so a short list can pass; callers
// test the number of lines first.
bool AllAt(const std::vector<Line>& ls, size_t from, size_t to, double a)
{
    for (size_t i = from; i < to && i < ls.size(); ++i)
        if (!At(ls[i], a)) return false;
    return true;
}

bool FurtherAtZeroWith(const std::vector<Line>& ls, size_t from, int dashes)
{
    for (size_t i = from; i < ls.size(); ++i)
        if (!At(ls[i], 0.0) || ls[i].dashes != dashes) return false;
    return true;
}

} // namespace

double VDxfHatchSpacing(int i) { return 0.3 * i; }

double HatchPatternSpacing(const VDxfHatch& hatch)
{
    for (VDxfRec* r = hatch.PatternDefs.TopData(); r; r = hatch.PatternDefs.NextData(r))
        if (r->GetID() == VDXF_HPTRN) {
            const auto* p = static_cast<const VDxfHPtrn*>(r);
            return Spacing(p->Angle, p->OffsetX, p->OffsetY);
        }
    return 0.0;
}

double HatchPatternScaleOfKind(const VDxfHatch& hatch, int kind)
{
    // The kind's lines are written into a throwaway hatch so that both spacings are measured by
    // the same function. A file's 45 degree lines at 7.2 against kind 3 at 3.6 give the factor 2.
    VDxfHatch own;
    HatchPatternFromKind(own, kind);
    // Only a family of lines at the kind's own angle is the kind at another spacing.
    const auto first = [](const VDxfHatch& h) -> const VDxfHPtrn* {
        for (VDxfRec* r = h.PatternDefs.TopData(); r; r = h.PatternDefs.NextData(r))
            if (r->GetID() == VDXF_HPTRN) return static_cast<const VDxfHPtrn*>(r);
        return nullptr;
    };
    const VDxfHPtrn *a = first(hatch), *b = first(own);
    // A line has no direction, so angles are compared modulo 180: 225 degrees counts as 45.
    if (!a || !b || std::fabs(std::remainder(a->Angle - b->Angle, 180.0)) > 1e-6) return 1.0;
    const double f = HatchPatternSpacing(hatch) / HatchPatternSpacing(own);
    // A pattern without a usable spacing makes the quotient zero, infinite or no number; 1 then
    // leaves the kind's lines at their own size.
    return std::isfinite(f) && f > 0 ? f : 1.0;
}

// Every length of a line takes the factor and its angle stays, so the pattern keeps its shape.
// PatternScale is multiplied too, to stay in step with the lines.
void HatchPatternScale(VDxfHatch& hatch, const double& factor)
{
    for (VDxfRec* r = hatch.PatternDefs.TopData(); r; r = hatch.PatternDefs.NextData(r)) {
        if (r->GetID() != VDXF_HPTRN) continue;
        auto* p = static_cast<VDxfHPtrn*>(r);
        p->BaseX *= factor;
        p->BaseY *= factor;
        p->OffsetX *= factor;
        p->OffsetY *= factor;
        for (double& d : p->DArray) d *= factor;
    }
    hatch.PatternScale *= factor;
}

// The tests run from top to bottom and the first that fits wins. Many kinds share a line count and
// angles and differ just in dash counts or in which line comes first, so the order of the records
// in the hatch matters.
int HatchKindFromPattern(const VDxfHatch& hatch)
{
    std::vector<Line> ls;
    for (VDxfRec* r = hatch.PatternDefs.TopData(); r; r = hatch.PatternDefs.NextData(r)) {
        if (r->GetID() != VDXF_HPTRN) continue;
        const auto* p = static_cast<const VDxfHPtrn*>(r);
        ls.push_back({p->Angle, p->DCnt(), p->OffsetX, p->OffsetY, p});
    }
    const size_t n = ls.size();
    if (n == 0) return 3;
    const Line& a = ls[0];
    if (n == 1 && a.dashes == 0) {
        if (At(a, 0)) {
            const double t = std::fabs(a.offY);
            return AtLeast(t, 3.6) ? 0 : AtMost(t, 1.2) ? 27 : 25;
        }
        if (At(a, 90)) {
            const double t = std::fabs(a.offX);
            return AtLeast(t, 3.6) ? 1 : AtMost(t, 1.2) ? 26 : 24;
        }
        const double s = Spacing(a);
        if (At(a, 135)) return AtLeast(s, 3.6) ? 2 : AtMost(s, 1.2) ? 20 : 18;
        if (At(a, 45)) return AtLeast(s, 3.6) ? 3 : AtMost(s, 1.2) ? 21 : 19;
    }
    // Two lines: undashed pairs are accepted in either order, while the dashed diagonals below
    // need 135 degrees first, as DashedCross writes them.
    if (n == 2) {
        const Line& b = ls[1];
        const bool zeroNinety = (At(a, 0) && At(b, 90)) || (At(a, 90) && At(b, 0));
        const bool diagonals = (At(a, 135) && At(b, 45)) || (At(a, 45) && At(b, 135));
        const bool plain = a.dashes == 0 && b.dashes == 0;
        if (plain && zeroNinety) return AtLeast(Spacing(a), 3.6) ? 4 : 48;
        if (!plain && a.dashes == 2 && b.dashes == 2 && zeroNinety) return 43;
        if (plain && diagonals) return AtLeast(Spacing(a), 3.6) ? 5 : 49;
        if (!plain && At(a, 135) && At(b, 45)) {
            for (int c : {10, 20}) {
                // Beyond the count, the dash length itself must fit: about 0.509 for ten dashes
                // and 0.255 for twenty. The lengths are absolute, so the same pattern at another
                // scale does not match here.
                if (a.dashes == c && b.dashes == c && Near(b.rec->D(0), D() / c) && Near(b.rec->D(1), -D() / c))
                    return c == 10 ? 44 : 51;
            }
        }
    }
    if (n == 3 && a.dashes == 0) {
        if (AllAt(ls, 0, 3, 135)) return 22;
        if (AllAt(ls, 0, 3, 45)) return 23;
    }
    // Three dashes on both lines is the mark of what DotDiagonals writes; the spacing then tells
    // its twelve kinds apart.
    if (n == 2 && At(a, 45) && At(ls[1], 135) && a.dashes == 3 && ls[1].dashes == 3) return DashedDiagonal(Spacing(a));
    if (n == 3 && a.dashes == 0) {
        if (AllAt(ls, 0, 3, 90)) return 28;
        if (AllAt(ls, 0, 3, 0)) return 29;
    }
    if (n == 1 && a.dashes == 2) {
        if (At(a, 135)) return 30;
        if (At(a, 45)) return 31;
    }
    if (n == 2 && a.dashes == 2 && ls[1].dashes == 2) {
        if (AllAt(ls, 0, 2, 0)) return 32;
        if (AllAt(ls, 0, 2, 90)) return 33;
    }
    // One undashed line followed by two dashed ones: the slanted set is Herringbone's, the upright
    // set is Bricks'.
    if (n == 3 && a.dashes == 0 && ls[1].dashes == 2 && ls[2].dashes == 2) {
        if (At(a, 45) && At(ls[1], 135) && At(ls[2], 135)) return 38;
        if (At(a, 0) && At(ls[1], 90) && At(ls[2], 90)) return 39;
    }
    // The same two angles serve several kinds, and the dash counts 2 and 2, 2 and 4, or 4 and 4
    // separate them.
    if (n == 2 && At(a, 45) && At(ls[1], 135)) {
        if (a.dashes == 2 && ls[1].dashes == 2) return 36;
        if (a.dashes == 2 && ls[1].dashes == 4) return 37;
        if (a.dashes == 4 && ls[1].dashes == 4) return 42;
    }
    // Parquet writes two undashed lines and then a pair for each inner step: 2 + 2 * 4 = 10 lines
    // for kind 46, 2 + 2 * 7 = 16 for kind 50. Checker also has ten lines, but its third one
    // slants, so it fails here and reaches the next test.
    if ((n == 10 || n == 16) && At(a, 0) && At(ls[1], 90) && FurtherAtZeroWith(ls, 2, 2)) return n == 10 ? 46 : 50;
    if (n == 10 && At(a, 0) && At(ls[1], 90) && At(ls[2], 135) && a.dashes == 4 && ls[1].dashes == 4 &&
        ls[2].dashes == 2 && FurtherAtZeroWith(ls, 3, 4))
        return 41;
    if (n == 8 && AllAt(ls, 0, 4, 45) && AllAt(ls, 4, 8, 135)) return 40;
    if (n == 10 && At(a, 135) && AllAt(ls, 1, 10, 45)) return 52;
    // Diamonds has sixteen or eighteen lines, all at 0 degrees. Kind 50 has sixteen as well, but
    // was told by its second line at 90 degrees.
    if (n == 16 && FurtherAtZeroWith(ls, 0, 4)) return 47;
    if (n == 18 && FurtherAtZeroWith(ls, 0, 4)) return 35;
    if (n == 2 && At(a, 45) && At(ls[1], 135) && a.dashes == 6 && ls[1].dashes == 6) return 34;
    if (n == 6 && AllAt(ls, 0, 2, 45) && AllAt(ls, 2, 6, 135)) return 45;
    return 3;
}

namespace {

// In dashes a positive length is drawn and a negative one is a gap, as DXF has it; an empty list
// is an unbroken line. The hatch owns the record once AddData takes it, and a refused one is
// deleted here.
void AddDashes(VDxfHatch& h, double angle, double bx, double by, double ox, double oy,
               const std::vector<double>& dashes)
{
    auto* p = new VDxfHPtrn;
    p->Angle = angle;
    p->BaseX = bx;
    p->BaseY = by;
    p->OffsetX = ox;
    p->OffsetY = oy;
    for (double d : dashes) p->AddD(d);
    if (!h.PatternDefs.AddData(p)) delete p;
}

void Add(VDxfHatch& h, double angle, double bx, double by, double ox, double oy,
         std::initializer_list<double> dashes = {})
{
    AddDashes(h, angle, bx, by, ox, oy, std::vector<double>(dashes));
}

double Sq2(double s) { return std::sqrt(2.0 * s * s); }

} // namespace

namespace {

// The spacings the kinds' line families are drawn at.
struct KindSizes {
    // In figures these are 3.6, 2.1, 1.2 and 2.4.
    double S12 = VDxfHatchSpacing(12), S7 = VDxfHatchSpacing(7), S4 = VDxfHatchSpacing(4);
    double S8 = VDxfHatchSpacing(8);
    double d = D();
    // Of three kinds that share a family, the first at S12, the second at S7, the third at S4.
    double By3(int k, int a, int b) const { return k == a ? S12 : k == b ? S7 : S4; }
};

using KindLines = void (*)(VDxfHatch& h, int kind, const KindSizes& z);

// Through By3, kinds 0, 25 and 27 get 3.6, 2.1 and 1.2, which fall into the three bands
// HatchKindFromPattern tests. The next three functions keep to the same scheme.
void Horizontal(VDxfHatch& h, int kind, const KindSizes& z) { Add(h, 0, 0, 0, 0, z.By3(kind, 0, 25)); }
void Vertical(VDxfHatch& h, int kind, const KindSizes& z) { Add(h, 90, 0, 0, z.By3(kind, 1, 24), 0); }
void Falling(VDxfHatch& h, int kind, const KindSizes& z) { Add(h, 135, 0, 0, z.By3(kind, 2, 18), 0); }
void Rising(VDxfHatch& h, int kind, const KindSizes& z) { Add(h, 45, 0, 0, z.By3(kind, 3, 19), 0); }

void Grid(VDxfHatch& h, int kind, const KindSizes& z)
{
    const double s = kind == 4 ? z.S12 : z.S7;
    Add(h, 0, 0, 0, 0, s);
    Add(h, 90, 0, 0, s, 0);
}

void CrossHatch(VDxfHatch& h, int kind, const KindSizes& z)
{
    const double s = kind == 5 ? z.S12 : z.S7;
    Add(h, 135, 0, 0, s, 0);
    Add(h, 45, 0, 0, s, 0);
}

void TripleLines(VDxfHatch& h, int kind, const KindSizes& z)
{
    const double a = kind == 22 ? 135 : kind == 23 ? 45 : 90;
    for (double bx : {0.0, 0.1, -0.1}) Add(h, a, bx, 0, z.S12, 0);
}

void TripleHorizontal(VDxfHatch& h, int, const KindSizes& z)
{
    for (double by : {0.0, 0.1, -0.1}) Add(h, 0, 0, by, 0, z.S12);
}

void DashedSlant(VDxfHatch& h, int kind, const KindSizes& z)
{
    const double p = Sq2(z.S4) / 2;
    Add(h, kind == 30 ? 135 : 45, 0, 0, z.S4, 0, {p, -p});
}

void BrickHorizontal(VDxfHatch& h, int, const KindSizes& z)
{
    // The second row starts half a spacing higher with gap and dash swapped, so its dashes lie
    // over the gaps of the first.
    Add(h, 0, 0, 0, 0, z.S7, {z.S7 / 2, -z.S7 / 2});
    Add(h, 0, 0, z.S7 / 2, 0, z.S7, {-z.S7 / 2, z.S7 / 2});
}

void BrickVertical(VDxfHatch& h, int, const KindSizes& z)
{
    Add(h, 90, 0, 0, z.S7, 0, {z.S7 / 2, -z.S7 / 2});
    Add(h, 90, z.S7 / 2, 0, z.S7, 0, {-z.S7 / 2, z.S7 / 2});
}

void DottedCross(VDxfHatch& h, int, const KindSizes& z)
{
    // Six pieces of q add up to the diagonal of a 1.2 cell, so the dashes start afresh at the same
    // place in every cell.
    const double q = Sq2(z.S4) / 6;
    Add(h, 45, 0, 0, z.S4, 0, {q, -q, q, -q, q, -q});
    Add(h, 135, 0, 0, z.S4, 0, {q, -q, q, -q, q, -q});
}

void Diamonds(VDxfHatch& h, int kind, const KindSizes& z)
{
    const double S = kind == 35 ? z.S7 : z.S12, g = S / 10;
    struct Jkm {
        int j;
        double k, m;
    };
    // For each row, gap k, dash m and gap k again add up to one S: 0.35 + 0.3 + 0.35 = 1. The
    // dashes widen towards row 4 and narrow again, which draws the diamond.
    const Jkm rows[] = {{0, 0.35, 0.3}, {1, 0.3, 0.4},  {2, 0.15, 0.7}, {3, 0.1, 0.8}, {4, 0.05, 0.9},
                        {5, 0.1, 0.8},  {6, 0.15, 0.7}, {7, 0.3, 0.4},  {8, 0.35, 0.3}};
    for (int c = 0; c <= 1; ++c)
        for (const Jkm& r : rows) {
            // Leaving out this row gives kind 47 eight rows in each of two columns, 16 lines
            // against the 18 of kind 35; the reader tells them apart by that count.
            if (r.j == 7 && kind != 35) continue;
            // The closing gap of S makes the dashes repeat every 2 * S, and the second column is
            // moved by S both ways, so diamonds and empty cells alternate.
            Add(h, 0, c * S, c * S + r.j * g, 0, 2 * S, {-r.k * S, r.m * S, -r.k * S, -S});
        }
}

void Lattice(VDxfHatch& h, int kind, const KindSizes& z)
{
    const double r = Sq2(z.S4);
    Add(h, 45, 0, 0, z.S8, 0, {r, -r});
    // Kind 37 breaks the dash of the second family into thirds, r/3 drawn, r/3 open, r/3 drawn,
    // then a gap of r. The whole stays 2 * r long, in step with the first family.
    if (kind == 36)
        Add(h, 135, 0, 0, z.S8, 0, {r, -r});
    else
        Add(h, 135, 0, 0, z.S8, 0, {r / 3, -(r - 2 * r / 3), r / 3, -r});
}

void Herringbone(VDxfHatch& h, int, const KindSizes& z)
{
    const double k = z.d / 2;
    Add(h, 45, 0, 0, -k, k);
    // Both dashed lines repeat over the same offset; the second is moved by (-k, -k) and has dash
    // and gap swapped.
    Add(h, 135, 0, 0, 2 * k, 2 * k, {z.S12, -z.S12});
    Add(h, 135, -k, -k, 2 * k, 2 * k, {-z.S12, z.S12});
}

void Bricks(VDxfHatch& h, int, const KindSizes& z)
{
    Add(h, 0, 0, 0, 0, z.S12);
    Add(h, 90, 0, 0, 2 * z.S12, 0, {z.S12, -z.S12});
    Add(h, 90, z.S12, 0, -2 * z.S12, 0, {-z.S12, z.S12});
}

void Weave(VDxfHatch& h, int, const KindSizes& z)
{
    // The four lines of each direction lie 2.4 apart and repeat every 9.6 across. Each dash list
    // also adds up to 9.6 (7.2 + 2.4, or four times 2.4), which keeps the over and under of the
    // strands in step; a changed length has to keep that sum.
    const double m = Sq2(z.S8) / 2, L = 2 * z.S12, s = z.S8;
    Add(h, 45, 0, 0, -4 * m, 4 * m, {L, -s});
    Add(h, 45, -m, m, -4 * m, 4 * m, {-s, 2 * s, -s});
    Add(h, 45, -2 * m, 2 * m, -4 * m, 4 * m, {s, -s, 2 * s});
    Add(h, 45, -3 * m, 3 * m, -4 * m, 4 * m, {s, -2 * s, s});
    Add(h, 135, 0, 0, 4 * m, 4 * m, {2 * s, -s, s});
    Add(h, 135, -m, -m, 4 * m, 4 * m, {2 * s, -s, s});
    Add(h, 135, -2 * m, -2 * m, 4 * m, 4 * m, {-s, L});
    Add(h, 135, -3 * m, -3 * m, 4 * m, 4 * m, {-s, L});
}

void Checker(VDxfHatch& h, int, const KindSizes& z)
{
    const double s = z.S12;
    Add(h, 0, 0, 0, 0, s, {-s, s, -s, s});
    Add(h, 90, 0, 0, s, 0, {-s, s, -s, s});
    // Slanted lines at an eighth of the cell, dashed by the cell's diagonal, fill one set of
    // squares; the seven horizontal lines below fill with the same step.
    Add(h, 135, 0, 0, s / 8, 0, {z.d, -z.d});
    for (int j = 1; j <= 7; ++j) Add(h, 0, 0, s / 8 * j + s, 0, 2 * s, {-s, s, -s, s});
}

void Zigzag(VDxfHatch& h, int, const KindSizes& z)
{
    const double d = z.d, q = d / 4;
    // Both lists hold a quarter, a half, a quarter and a whole of the diagonal, 2 * d in all; the
    // second starts with the long gap instead of ending with it.
    Add(h, 45, 0, 0, z.S12, 0, {q, -(d - 2 * q), q, -d});
    Add(h, 135, z.S12, 0, z.S12, 0, {-d, q, -(d - 2 * q), q});
}

void DottedGrid(VDxfHatch& h, int, const KindSizes& z)
{
    Add(h, 0, 0, 0, 0, z.S12, {z.S12 / 10, -z.S12 / 10});
    Add(h, 90, 0, 0, z.S12, 0, {z.S12 / 10, -z.S12 / 10});
}

void DashedCross(VDxfHatch& h, int kind, const KindSizes& z)
{
    // Five pairs give the ten dashes the reader expects of kind 44, ten pairs the twenty of kind
    // 51. Either way the list adds up to one diagonal d.
    const int c = kind == 44 ? 5 : 10;
    const double t = z.d / (2 * c);
    std::vector<double> dashes;
    for (int i = 0; i < c; ++i) {
        dashes.push_back(t);
        dashes.push_back(-t);
    }
    AddDashes(h, 135, 0, 0, z.S12, 0, dashes);
    AddDashes(h, 45, 0, 0, z.S12, 0, dashes);
}

void Basket(VDxfHatch& h, int, const KindSizes& z)
{
    const double d = z.d;
    // w is the strip's half width a measured along x and y. The lengths d + 2 * a and d - 2 * a
    // still add up to 2 * d, the same period as the plain d, -d lines.
    const double a = d / 10, w = a * std::cos(VGetPi(0.25)), s = z.S12, L = 2 * z.S12;
    Add(h, 45, -w, -w, -L, L, {d + 2 * a, -(d - 2 * a)});
    Add(h, 45, w - s, w + s, -L, L, {-(d - 2 * a), d + 2 * a});
    Add(h, 135, -w, -w, L, L, {d, -d});
    Add(h, 135, w + s, w + s, L, L, {d, -d});
    Add(h, 135, w, w, L, L, {-d, d});
    Add(h, 135, s - w, s - w, L, L, {-d, d});
}

void Parquet(VDxfHatch& h, int kind, const KindSizes& z)
{
    const double S = kind == 46 ? z.S7 : z.S12;
    const int c = kind == 46 ? 5 : 8;
    const double u = S / c;
    Add(h, 0, 0, 0, 0, S);
    Add(h, 90, 0, 0, S, 0);
    // Each step adds a line in the lower cell and one in the cell above with dash and gap swapped,
    // so ruled and empty cells alternate like a chessboard.
    for (int j = 1; j <= c - 1; ++j) {
        Add(h, 0, 0, j * u, 0, 2 * S, {S, -S});
        Add(h, 0, 0, j * u + S, 0, 2 * S, {-S, S});
    }
}

void Scales(VDxfHatch& h, int, const KindSizes& z)
{
    const double d = z.d;
    const double s = z.S12, v = s / 5, L = 2 * z.S12;
    Add(h, 135, 0, 0, s, s);
    Add(h, 45, 0, 0, -s, s);
    for (int j = 1; j <= 4; ++j) {
        Add(h, 45, -j * v, j * v, -L, L, {d, -d});
        Add(h, 45, -(j * v + s), j * v + s, -L, L, {-d, d});
    }
}

// Kinds 6 (3.6) to 17 (0.3): crossed diagonals of dots.
void DotDiagonals(VDxfHatch& h, int kind, const KindSizes&)
{
    // Kind 15 gets spacing 0.9 and e of about 1.273. The pieces 0.1, gap and 0.1 add up to e, so
    // the last dash of one period and the first of the next join into one stroke of 0.2.
    const double s = VDxfHatchSpacing(18 - kind), e = Sq2(s);
    Add(h, 45, 0, 0, s, 0, {0.1, -(e - 0.2), 0.1});
    Add(h, 135, 0, 0, s, 0, {0.1, -(e - 0.2), 0.1});
}

// Any other kind: the plain diagonal.
void Fallback(VDxfHatch& h, int, const KindSizes& z) { Add(h, 45, 0, 0, -z.S12, z.S12); }

// The line families of each kind, by kind.
const KindLines kKindLines[] = {
    Horizontal,   Vertical,     Falling,         Rising,        Grid,         CrossHatch,       // 0 - 5
    DotDiagonals, DotDiagonals, DotDiagonals,    DotDiagonals,  DotDiagonals, DotDiagonals,     // 6 - 11
    DotDiagonals, DotDiagonals, DotDiagonals,    DotDiagonals,  DotDiagonals, DotDiagonals,     // 12 - 17
    Falling,      Rising,       Falling,         Rising,        TripleLines,  TripleLines,      // 18 - 23
    Vertical,     Horizontal,   Vertical,        Horizontal,    TripleLines,  TripleHorizontal, // 24 - 29
    DashedSlant,  DashedSlant,  BrickHorizontal, BrickVertical, DottedCross,  Diamonds,         // 30 - 35
    Lattice,      Lattice,      Herringbone,     Bricks,        Weave,        Checker,          // 36 - 41
    Zigzag,       DottedGrid,   DashedCross,     Basket,        Parquet,      Diamonds,         // 42 - 47
    Grid,         CrossHatch,   Parquet,         DashedCross,   Scales,                         // 48 - 52
};

} // namespace

CString HatchPatternFromKind(VDxfHatch& h, int kind)
{
    // The table is indexed by the kind itself, so its order must not change. A kind outside it
    // draws the Fallback line, which HatchKindFromPattern reads as kind 3.
    const int kinds = static_cast<int>(sizeof kKindLines / sizeof kKindLines[0]);
    const KindLines lines = kind >= 0 && kind < kinds ? kKindLines[kind] : Fallback;
    lines(h, kind, KindSizes());
    CString name;
    name.Format("HATCH%d", kind + 1);
    return name;
}
