// What an import followed by an export must keep, entity kind by kind, checked against values
// worked out here: the half of an elliptic arc, where aligned and mirrored texts hang, the lines
// of an MTEXT, the curve of a spline given by control points, a hatch's spacing, the attributes
// and layer "0" of a block, and the line weight and line type names of the layer.

#include "VDxfCmdsTestUtil.h"
#include "VDxfTestUtil.h"
#include "VDxfWriteConv.h"

#include "VBezier.h"
#include "VCCdb.h"
#include "VDxfBlock.h"
#include "VDxfEllipse.h"
#include "VDxfHatch.h"
#include "VDxfHatchPath.h"
#include "VDxfInsert.h"
#include "VDxfLine.h"
#include "VDxfSpline.h"
#include "VDxfTables.h"
#include "VDxfText.h"
#include "VEllipse.h"
#include "VGBounds.h"
#include "VGeom.h"
#include "VLine.h"
#include "VMatrix.h"
#include "VPoly.h"
#include "VPtBuff.h"
#include "VRect.h"
#include "VSpline.h"
#include "VString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace dxftest;

namespace {

constexpr double kPi = 3.14159265358979323846;

// The imported records exported again into a document of their own.
struct Exported {
    VDxfObject doc;
    explicit Exported(Imported& im)
    {
        VCCdb root;
        VGdbRec* grp = im.grp.release();
        root.AddData(grp);
        VDxfWriteConv conv(&im.attr, nullptr, &doc, nullptr);
        EXPECT_EQ(conv.CreateDxfTables(VRect(0, 0, 420, 297), &root), 1);
        EXPECT_EQ(conv.ConvertRecords(), 1);
    }
    template <class T> std::vector<const T*> All(VDxfID id) const
    {
        std::vector<const T*> out;
        for (VDxfRec* r = doc.TopData(); r; r = doc.NextData(r))
            if (r->GetID() == id) out.push_back(static_cast<const T*>(r));
        return out;
    }
};

double Wrap(double a)
{
    a = std::fmod(a, 2 * kPi);
    return a < 0 ? a + 2 * kPi : a;
}

// The point of a B-spline by the Cox-de Boor recursion of its basis functions, with its weights
// when it has them.
VPt BSplinePoint(const std::vector<VPt>& cp, const std::vector<double>& U, int p, double u,
                 const std::vector<double>& w = {})
{
    const int n = static_cast<int>(cp.size());
    std::vector<double> N(U.size() - 1, 0.0);
    const double last = U[static_cast<size_t>(n)];
    for (size_t i = 0; i + 1 < U.size(); ++i)
        N[i] = (u >= U[i] && u < U[i + 1]) || (u == last && U[i] < last && U[i + 1] == last) ? 1.0 : 0.0;
    for (int k = 1; k <= p; ++k)
        for (size_t i = 0; i + k + 1 < U.size(); ++i) {
            double v = 0;
            if (U[i + k] > U[i]) v += (u - U[i]) / (U[i + k] - U[i]) * N[i];
            if (U[i + k + 1] > U[i + 1]) v += (U[i + k + 1] - u) / (U[i + k + 1] - U[i + 1]) * N[i + 1];
            N[i] = v;
        }
    VPt s{0, 0};
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const double wi = w.empty() ? 1.0 : w[static_cast<size_t>(i)];
        s = s + cp[static_cast<size_t>(i)] * (N[static_cast<size_t>(i)] * wi);
        sum += N[static_cast<size_t>(i)] * wi;
    }
    return s * (1.0 / sum);
}

// The largest distance from the samples to the polyline.
double FarthestFrom(const std::vector<VPt>& samples, const std::vector<VPt>& line)
{
    double worst = 0;
    for (const VPt& q : samples) {
        double best = 1e300;
        for (size_t i = 0; i + 1 < line.size(); ++i) {
            const VPt a = line[i], b = line[i + 1];
            const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
            double t = l2 > 0 ? ((q.x - a.x) * dx + (q.y - a.y) * dy) / l2 : 0;
            t = std::max(0.0, std::min(1.0, t));
            best = std::min(best, std::hypot(a.x + t * dx - q.x, a.y + t * dy - q.y));
        }
        worst = std::max(worst, best);
    }
    return worst;
}

} // namespace

// An arc of an ellipse keeps its half, tilted or not, through the import and the export.
TEST(VDxfComesBack, EllipseArcsKeepTheirHalf)
{
    const struct {
        double tilt, u0, u1;
    } cases[] = {{0, 0, kPi}, {0, kPi, 2 * kPi}, {30, 0, kPi}, {30, 0.3, 2.0}, {-70, 4.0, 1.0}};
    for (const auto& c : cases) {
        VDxfObject doc;
        auto* e = Add(doc, new VDxfEllipse);
        e->X = 100, e->Y = 50;
        const double t = c.tilt * kPi / 180;
        e->MajorX = 20 * std::cos(t), e->MajorY = 20 * std::sin(t);
        e->Ratio = 0.5;
        e->StartParam = c.u0, e->EndParam = c.u1;
        Imported im;
        im.Run(doc);
        const auto elms = im.Elms();
        ASSERT_EQ(elms.size(), 1u);
        ASSERT_EQ(elms[0]->GetVShape()->GetID(), VShapeIDEllipseArc);
        const auto* arc = static_cast<const VEllipseArc*>(elms[0]->GetVShape());
        const auto at = [&](double u) {
            return VPt{100 + 20 * std::cos(u) * std::cos(t) - 10 * std::sin(u) * std::sin(t),
                       50 + 20 * std::cos(u) * std::sin(t) + 10 * std::sin(u) * std::cos(t)};
        };
        EXPECT_LT(VGetDist(arc->GetStart().x, arc->GetStart().y, at(c.u0).x, at(c.u0).y), 1e-6)
            << c.tilt << " " << c.u0;
        EXPECT_LT(VGetDist(arc->GetEnd().x, arc->GetEnd().y, at(c.u1).x, at(c.u1).y), 1e-6) << c.tilt << " " << c.u1;
        // The counter-clockwise half: the middle parameter lies on the drawn arc.
        VPtBuff pts;
        arc->GetPolyPitch(&pts, 0.1);
        std::vector<VPt> line;
        for (int i = 0; i < pts.GetNum(); ++i) line.push_back(*pts.Get(i));
        const double mid = c.u1 > c.u0 ? (c.u0 + c.u1) / 2 : (c.u0 + c.u1 + 2 * kPi) / 2;
        EXPECT_LT(FarthestFrom({at(mid)}, line), 0.01) << c.tilt << " " << c.u0;

        Exported out(im);
        const auto back = out.All<VDxfEllipse>(VDXF_ELLIPSE);
        ASSERT_EQ(back.size(), 1u);
        EXPECT_NEAR(std::remainder(back[0]->StartParam - c.u0, 2 * kPi), 0, 1e-9) << c.tilt << " " << c.u0;
        EXPECT_NEAR(std::remainder(back[0]->EndParam - c.u1, 2 * kPi), 0, 1e-9) << c.tilt << " " << c.u1;
    }
}

// A TEXT aligned other than left on its base line hangs on group 11 even where group 10 is the
// same point; a backward or upside-down one covers the place its mirrored glyphs would. The
// export writes the same alignment, point and flags back.
TEST(VDxfComesBack, AlignedAndMirroredTextsStayWhereTheyHang)
{
    struct Case {
        int h, v, gen;
        double rot;
        // The anchor as a fraction of the drawn box along and across the writing direction.
        double fx, fy;
    };
    const Case cases[] = {{1, 0, 0, 0, 0.5, 0},  {2, 0, 0, 30, 1, 0},    {4, 0, 0, 0, 0.5, 0.5}, {0, 2, 0, 0, 0, 0.5},
                          {1, 3, 0, 45, 0.5, 1}, {0, 3, 0, 0, 0, 1},     {0, 0, 2, 330, 1, 0},   {0, 0, 4, 0, 0, 1},
                          {2, 0, 2, 0, 0, 0},    {1, 2, 6, 10, 0.5, 0.5}};
    for (const Case& c : cases) {
        VDxfObject doc;
        auto* t = Add(doc, new VDxfText);
        t->Text = "境界杭 No.5";
        t->Height = 2.5;
        t->X = t->AlignX = 50;
        t->Y = t->AlignY = 60;
        t->HAlign = c.h, t->VAlign = c.v, t->Generation = c.gen, t->Rotation = c.rot;
        Imported im;
        im.Run(doc);
        const auto elms = im.Elms();
        ASSERT_EQ(elms.size(), 1u);
        const auto* s = static_cast<const VString*>(elms[0]->GetVShape());
        VPt q[4];
        ASSERT_TRUE(s->Get4Pt(q));
        const VPt anchor = q[0] + (q[1] - q[0]) * c.fx + (q[3] - q[0]) * c.fy;
        const std::string what = std::to_string(c.h) + "/" + std::to_string(c.v) + " gen " + std::to_string(c.gen);
        EXPECT_NEAR(anchor.x, 50, 1e-9) << what;
        EXPECT_NEAR(anchor.y, 60, 1e-9) << what;
        EXPECT_NEAR(Wrap(VGetAngle(q[0].x, q[0].y, q[1].x, q[1].y)), Wrap(c.rot * kPi / 180), 1e-9) << what;

        Exported out(im);
        const auto back = out.All<VDxfText>(VDXF_TEXT);
        ASSERT_EQ(back.size(), 1u);
        const VDxfText& b = *back[0];
        EXPECT_EQ(b.HAlign, c.h == 4 ? 1 : c.h) << what;
        EXPECT_EQ(b.VAlign, c.h == 4 ? 2 : c.v) << what;
        EXPECT_EQ(b.Generation, c.gen) << what;
        const bool left = b.HAlign == 0 && b.VAlign == 0;
        EXPECT_NEAR(left ? b.X : b.AlignX, 50, 1e-9) << what;
        EXPECT_NEAR(left ? b.Y : b.AlignY, 60, 1e-9) << what;
        EXPECT_NEAR(std::remainder(b.Rotation - c.rot, 360.0), 0, 1e-9) << what;
    }
}

// The lines of an MTEXT lie 5/3 of the height apart times its spacing factor, and those of a
// centred one are centred on its point, as other programs lay them out.
TEST(VDxfComesBack, MTextLinesAreSpacedByTheirHeightAndFactor)
{
    for (const double factor : {1.0, 1.5}) {
        VDxfObject doc;
        auto* m = Add(doc, new VDxfMText);
        m->Text = "一行目\n二行目のほう\n三";
        m->Height = 2.5;
        m->X = 10, m->Y = 100;
        m->Width = 40;
        m->Attachment = 2;
        m->LineSpacing = factor;
        Imported im;
        im.Run(doc);
        Exported out(im);
        const auto lines = out.All<VDxfText>(VDXF_TEXT);
        ASSERT_EQ(lines.size(), 3u);
        for (size_t i = 0; i < lines.size(); ++i) {
            // Top centre attachment: the first base line one height below the point.
            const double base = 100 - 2.5 - i * 2.5 * 5.0 / 3.0 * factor;
            EXPECT_EQ(lines[i]->HAlign, 1) << i;
            EXPECT_NEAR(lines[i]->AlignX, 10, 1e-9) << factor << " line " << i;
            EXPECT_NEAR(lines[i]->AlignY, base, 1e-9) << factor << " line " << i;
        }
    }
}

// A SPLINE of control points is the curve its degree, knots and weights make of them: the
// drawing's Bezier curve of one cubic piece a knot span, exactly for a polynomial spline and near
// it for a rational or a fifth-degree one, and the export writes the file's own spline again,
// degree, knots, weights and control points.
TEST(VDxfComesBack, ControlPointSplinesKeepTheirCurve)
{
    const struct Case {
        int degree;
        std::vector<VPt> cp;
        std::vector<double> knots, weights;
        bool exact;
    } cases[] = {
        {3, {{0, 0}, {10, 30}, {30, -20}, {50, 40}, {70, 0}, {90, 25}}, {0, 0, 0, 0, 1, 2, 3, 3, 3, 3}, {}, true},
        {2, {{0, 0}, {10, 30}, {30, -20}, {50, 40}, {70, 0}}, {0, 0, 0, 1, 2, 3, 3, 3}, {}, true},
        {1, {{0, 0}, {10, 30}, {30, -20}}, {0, 0, 1, 2, 2}, {}, true},
        // Unclamped: the curve runs over the knots from the degree's to the points' count.
        {3, {{0, 0}, {10, 30}, {30, -20}, {50, 40}, {70, 0}, {90, 25}}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {}, true},
        // A quarter circle of radius 100 as programs write one: a rational quadratic.
        {2, {{100, 0}, {100, 100}, {0, 100}}, {0, 0, 0, 1, 1, 1}, {1, std::sqrt(0.5), 1}, false},
        {5,
         {{0, 0}, {10, 30}, {30, -20}, {50, 40}, {70, 0}, {90, 25}, {110, -5}},
         {0, 0, 0, 0, 0, 0, 1, 2, 2, 2, 2, 2, 2},
         {},
         false},
    };
    for (const Case& c : cases) {
        VDxfObject doc;
        auto* s = Add(doc, new VDxfSpline);
        s->Degree = c.degree;
        for (double k : c.knots) s->AddNot(k);
        for (size_t i = 0; i < c.cp.size(); ++i) {
            s->AddX(c.cp[i].x), s->AddY(c.cp[i].y), s->AddZ(0);
            if (!c.weights.empty()) s->SetW(static_cast<int>(i), c.weights[i]);
        }
        const int n = static_cast<int>(c.cp.size());
        const double u0 = c.knots[static_cast<size_t>(c.degree)], u1 = c.knots[static_cast<size_t>(n)];
        std::vector<VPt> truth;
        for (int i = 0; i <= 600; ++i)
            truth.push_back(
                BSplinePoint(c.cp, c.knots, c.degree, std::min(u0 + (u1 - u0) * i / 600, u1 - 1e-12), c.weights));
        Imported im;
        im.Run(doc);
        const auto elms = im.Elms();
        ASSERT_EQ(elms.size(), 1u);
        ASSERT_EQ(elms[0]->GetVShape()->GetID(), VShapeIDBezier) << c.degree;
        // The drawing's curve: the cubic pieces of its points, each from the Bernstein form.
        const auto* bz = static_cast<const VBezier*>(elms[0]->GetVShape());
        ASSERT_EQ((bz->GetPtNum() - 1) % 3, 0);
        std::vector<VPt> curve;
        for (int k = 0; k + 3 < bz->GetPtNum(); k += 3)
            for (int j = 0; j <= 400; ++j) {
                const double t = j / 400.0, v = 1 - t;
                curve.push_back(*bz->Pt(k) * (v * v * v) + *bz->Pt(k + 1) * (3 * t * v * v) +
                                *bz->Pt(k + 2) * (3 * t * t * v) + *bz->Pt(k + 3) * (t * t * t));
            }
        // Sampled curves meet within their chords; a polynomial spline's pieces are its spans, point
        // for point.
        const double near = (c.exact ? 0.0 : VDxfReadConv::kCurveTolerance) + 0.002;
        EXPECT_LT(FarthestFrom(truth, curve), near) << c.degree << ": the drawing's curve is the file's";
        EXPECT_LT(FarthestFrom(curve, truth), near) << c.degree;
        if (c.exact) {
            ASSERT_EQ(bz->GetPtNum(), 3 * (n - c.degree) + 1);
            for (int k = 0; k < n - c.degree; ++k) {
                const double a = c.knots[static_cast<size_t>(c.degree + k)],
                             b = c.knots[static_cast<size_t>(c.degree + k + 1)];
                for (double t : {0.1, 0.5, 0.9}) {
                    const double v = 1 - t;
                    const VPt on = *bz->Pt(3 * k) * (v * v * v) + *bz->Pt(3 * k + 1) * (3 * t * v * v) +
                                   *bz->Pt(3 * k + 2) * (3 * t * t * v) + *bz->Pt(3 * k + 3) * (t * t * t);
                    const VPt want = BSplinePoint(c.cp, c.knots, c.degree, a + (b - a) * t);
                    EXPECT_NEAR(on.x, want.x, 1e-9) << c.degree << " span " << k;
                    EXPECT_NEAR(on.y, want.y, 1e-9) << c.degree << " span " << k;
                }
            }
        }
        const int spans = n - c.degree;

        Exported out(im);
        const auto back = out.All<VDxfSpline>(VDXF_SPLINE);
        ASSERT_EQ(back.size(), 1u);
        const VDxfSpline& b = *back[0];
        ASSERT_EQ(b.NotCnt(), b.PtCnt() + b.Degree + 1);
        EXPECT_EQ(b.Degree, c.degree);
        EXPECT_EQ(b.PtCnt(), n) << c.degree << ": the file's own points, " << spans << " spans";
        std::vector<VPt> bcp;
        std::vector<double> bw;
        for (int i = 0; i < b.PtCnt(); ++i) {
            bcp.push_back({b.X(i), b.Y(i)});
            bw.push_back(c.weights.empty() ? 1.0 : b.W(i));
        }
        std::vector<VPt> written;
        const double w0 = b.Not(b.Degree), w1 = b.Not(b.PtCnt());
        for (int i = 0; i <= 3000; ++i)
            written.push_back(
                BSplinePoint(bcp, b.KnotArray, b.Degree, std::min(w0 + (w1 - w0) * i / 3000, w1 - 1e-12), bw));
        EXPECT_LT(FarthestFrom(truth, written), 0.002) << c.degree << ": the written curve is the file's";
        EXPECT_LT(FarthestFrom(written, truth), 0.002) << c.degree;
    }
}

// The file's weighted spline goes out again while the drawing's curve follows it: moved, turned,
// scaled, stretched or mirrored since, the spline so moved; edited, the cubic pieces it now is.
TEST(VDxfComesBack, AKeptSplineGoesOutWhileTheCurveFollowsIt)
{
    const std::vector<VPt> cp = {{0, 0}, {15, 30}, {30, -10}, {45, 25}, {60, 0}, {75, 40}, {90, 10}};
    const std::vector<double> w = {1, 3, 0.5, 2, 1, 4, 1};
    VMatrix moved, turned, stretched, mirrored;
    moved.Move(100, -50);
    turned.Turn(0.5), turned.Scale(2.5);
    stretched.Scale(2, 0.5);
    mirrored.MirrorX(10), mirrored.Turn(-1);
    const struct {
        const char* what;
        VMatrix m;
        bool edited;
    } cases[] = {{"as read", VMatrix(), false},   {"moved", moved, false},       {"turned and scaled", turned, false},
                 {"stretched", stretched, false}, {"mirrored", mirrored, false}, {"edited", VMatrix(), true}};
    for (const auto& c : cases) {
        VDxfObject doc;
        auto* s = Add(doc, new VDxfSpline);
        for (double k : {0, 0, 0, 0, 1, 2, 3, 4, 4, 4, 4}) s->AddNot(k);
        for (size_t i = 0; i < cp.size(); ++i) {
            s->AddX(cp[i].x), s->AddY(cp[i].y), s->AddZ(0);
            s->SetW(static_cast<int>(i), w[i]);
        }
        Imported im;
        im.Run(doc);
        const auto elms = im.Elms();
        ASSERT_EQ(elms.size(), 1u);
        auto* curve = static_cast<VBezier*>(elms[0]->GetVShape());
        curve->Matrix(c.m);
        if (c.edited) curve->SetPt(4, curve->Pt(4)->x + 0.5, curve->Pt(4)->y, 1);
        const int pieces = curve->GetPtNum();
        Exported out(im);
        const auto back = out.All<VDxfSpline>(VDXF_SPLINE);
        ASSERT_EQ(back.size(), 1u);
        const VDxfSpline& b = *back[0];
        if (c.edited) {
            EXPECT_EQ(b.PtCnt(), pieces) << c.what;
            continue;
        }
        ASSERT_EQ(b.PtCnt(), 7) << c.what;
        EXPECT_EQ(b.KnotArray, s->KnotArray) << c.what;
        for (int i = 0; i < 7; ++i) {
            VPt want = cp[static_cast<size_t>(i)];
            c.m.ConvXY(&want.x, &want.y);
            EXPECT_NEAR(b.X(i), want.x, 1e-9) << c.what << " point " << i;
            EXPECT_NEAR(b.Y(i), want.y, 1e-9) << c.what << " point " << i;
            EXPECT_DOUBLE_EQ(b.W(i), w[static_cast<size_t>(i)]) << c.what;
        }
    }
}

// ANSI31 at two scales: the kind the import picks and the lines the export writes have the
// file's own spacing and angle, as its offset turned with the line gives them, and the pattern
// keeps its name, until the drawing gives the face another kind.
TEST(VDxfComesBack, HatchPatternsKeepTheirSpacingAndName)
{
    for (const double scale : {0.5, 1.0, -1.0}) {
        const bool changed = scale < 0;
        VDxfObject doc;
        auto* h = Add(doc, new VDxfHatch);
        h->SolidFill = 0;
        h->PatternName = "ANSI31";
        h->PatternScale = scale;
        auto* line = Add(h->PatternDefs, new VDxfHPtrn);
        line->Angle = 45;
        line->OffsetX = -2.2450640303 * std::fabs(scale);
        line->OffsetY = 2.2450640303 * std::fabs(scale);
        auto* path = Add(h->PolyPaths, new VDxfHPoly);
        for (const VPt& p : {VPt{0, 0}, VPt{40, 0}, VPt{40, 40}, VPt{0, 40}}) path->AddX(p.x), path->AddY(p.y);
        Imported im;
        im.Run(doc);
        const auto elms = im.Elms();
        ASSERT_EQ(elms.size(), 1u);
        VCElmFace* face = elms[0]->GetElmFace();
        ASSERT_NE(face, nullptr);
        if (changed) face->hatch = 5;
        Exported out(im);
        const auto back = out.All<VDxfHatch>(VDXF_HATCH);
        ASSERT_EQ(back.size(), 1u);
        if (changed) {
            EXPECT_EQ(back[0]->PatternName, CString("HATCH6")) << "the drawing's own kind, under its own name";
            continue;
        }
        EXPECT_EQ(back[0]->PatternName, CString("ANSI31")) << scale;
        const VDxfHPtrn* first = nullptr;
        for (VDxfRec* r = back[0]->PatternDefs.TopData(); r && !first; r = back[0]->PatternDefs.NextData(r))
            if (r->GetID() == VDXF_HPTRN) first = static_cast<const VDxfHPtrn*>(r);
        ASSERT_NE(first, nullptr);
        EXPECT_NEAR(std::remainder(first->Angle - 45, 180.0), 0, 1e-9) << scale;
        const double a = first->Angle * kPi / 180;
        const double spacing = std::fabs(-first->OffsetX * std::sin(a) + first->OffsetY * std::cos(a));
        EXPECT_NEAR(spacing, 3.175 * scale, 1e-6) << scale;
    }
}

// An MTEXT its colour codes colour all of shows in that colour and goes out in it; one of several
// colours keeps its entity's.
TEST(VDxfComesBack, AnMTextColouredByItsCodesKeepsTheColour)
{
    const struct {
        const char* text;
        int colour;
    } cases[] = {{"{\\C1;赤い行}", 1}, {"\\C3;緑\\P二行目", 3}, {"{\\c255;青}", 5}, {"{\\C1;赤}と{\\C3;緑}", 4},
                 {"{\\C1;赤} 黒", 4},  {"{\\C1; }黒", 4},       {"\\C256;層", 4}};
    for (const auto& c : cases) {
        VDxfObject doc;
        auto* m = Add(doc, new VDxfMText);
        CString t(c.text);
        VDxfReadInto(*m, "1\r\n" + t.str() + "\r\n");
        m->Enti.Color = 4;
        m->Height = 2.5;
        Imported im;
        im.Run(doc);
        const auto elms = im.Elms();
        ASSERT_EQ(elms.size(), 1u) << c.text;
        EXPECT_EQ(elms[0]->GetElmAttr()->textColor, c.colour) << VCp932ToUtf8(t);
        Exported out(im);
        const auto back = out.All<VDxfText>(VDXF_TEXT);
        ASSERT_FALSE(back.empty());
        EXPECT_EQ(back[0]->Enti.Color, c.colour) << VCp932ToUtf8(t);
    }
}

// A block's entities on layer "0" take the insert's layer and what "by layer" means there, "by
// block" ones the insert's colour; the visible attributes become texts where they stand, on the insert's layer, the invisible none.
TEST(VDxfComesBack, InsertsKeepVisibleAttributesAndTheirLayer)
{
    VDxfObject doc;
    auto* layer = Add(doc.LayerTbl, new VDxfLayer);
    layer->Name = "測点";
    layer->Color = 3;
    auto* blk = Add(doc.BlockTbl, new VDxfBlock);
    blk->Name = "杭";
    auto* l = Add(*blk, new VDxfLine);
    l->Enti.Layer = "0";
    l->StartX = -1, l->EndX = 1;
    auto* own = Add(*blk, new VDxfLine);
    own->Enti.Layer = "0";
    own->Enti.Color = 1;
    own->StartY = -1, own->EndY = 1;
    auto* byBlock = Add(*blk, new VDxfLine);
    byBlock->Enti.Layer = "0";
    byBlock->Enti.Color = 0;
    byBlock->StartX = byBlock->StartY = 1, byBlock->EndX = byBlock->EndY = 2;
    auto* ins = Add(doc, new VDxfInsert);
    ins->Enti.Layer = "測点";
    ins->Enti.Color = 5;
    ins->BlockName = "杭";
    ins->X = 100, ins->Y = 200;
    ins->AttribsFollow = 1;
    const struct {
        const char* text;
        int flags;
    } attribs[] = {{"BP.1", 0}, {"No.5 境界杭", 0}, {"見えない", 1}};
    for (size_t i = 0; i < 3; ++i) {
        auto* a = Add(ins->Attribs, new VDxfAttrib);
        a->Enti.Layer = "0";
        a->Text = attribs[i].text;
        a->Flags = attribs[i].flags;
        a->Height = 2;
        a->HAlign = 1;
        a->X = a->AlignX = 102;
        a->Y = a->AlignY = 200 - 3.0 * i;
    }
    Imported im;
    im.Run(doc);
    std::vector<CString> texts;
    int lines = 0;
    for (const VCElm* e : im.Elms()) {
        const CString layerName = im.attr.GetLayer(e->GetLayerNo(0))->name;
        const VShape* s = e->GetVShape();
        if (s->GetID() == VShapeIDLine) {
            ++lines;
            EXPECT_EQ(layerName, CString("測点"));
            const VLine* line = static_cast<const VLine*>(s);
            const bool vertical = std::fabs(line->start.x - line->end.x) < 1e-9;
            const bool diagonal = std::fabs(line->start.y - line->end.y) > 1e-9 && !vertical;
            EXPECT_EQ(e->GetElmAttr()->color, diagonal   ? 5
                                              : vertical ? 1
                                                         : 3)
                << "by layer is the insert's layer, by block the insert's colour, own colours stay";
            EXPECT_FALSE(e->IsUserData("DXFFROMINSERT")) << "no mark of the block reaches the drawing";
        } else if (s->GetID() == VShapeIDString) {
            const auto* t = static_cast<const VString*>(s);
            texts.push_back(t->text);
            EXPECT_EQ(layerName, CString("測点"));
            VPt q[4];
            ASSERT_TRUE(t->Get4Pt(q));
            EXPECT_NEAR((q[0].x + q[1].x) / 2, 102, 1e-9) << t->text.GetString();
        }
    }
    EXPECT_EQ(lines, 3);
    EXPECT_EQ(texts, (std::vector<CString>{CString("BP.1"), CString("No.5 境界杭")}));
}

// The layer's own pen goes out as "by layer", any other as its width; solid and dashed styles
// that carry their DXF names go out under them.
TEST(VDxfComesBack, LineWeightsAndLineTypeNamesFollowTheLayer)
{
    Imported im;
    VGdbAttr& attr = im.attr;
    VCPen thin, thick;
    thin.width = 0.18, thick.width = 0.5;
    const int pThin = attr.AddPen(thin), pThick = attr.AddPen(thick);
    VCLine solid, dashed;
    solid.name = "実線/CONTINUOUS";
    dashed.name = "破線/DASHED";
    dashed.num = 1;
    dashed.size[0] = 2;
    const int sSolid = attr.AddLine(solid), sDashed = attr.AddLine(dashed);
    VCLayer layer;
    layer.name = "境界";
    layer.pen = static_cast<BYTE>(pThin);
    layer.line = static_cast<BYTE>(sSolid);
    const int lay = attr.AddLayer(layer);
    for (int pen : {pThin, pThick}) {
        VCElmAttr a;
        a.pen = static_cast<BYTE>(pen);
        a.line = static_cast<BYTE>(pen == pThin ? sSolid : sDashed);
        VCElm* e = VCElmClone(new VLine(0, pen, 10, pen), &a);
        e->SetLayerNo(lay);
        im.grp->AddData(e);
    }
    Exported out(im);
    const auto lines = out.All<VDxfLine>(VDXF_LINE);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->Enti.LineWeight, -1);
    EXPECT_EQ(lines[0]->Enti.LType, CString("CONTINUOUS"));
    EXPECT_EQ(lines[1]->Enti.LineWeight, 50);
    EXPECT_EQ(lines[1]->Enti.LType, CString("DASHED"));
    bool layerSolid = false;
    for (VDxfRec* r = out.doc.LayerTbl.TopData(); r; r = out.doc.LayerTbl.NextData(r))
        if (static_cast<VDxfLayer*>(r)->Name == CString("境界"))
            layerSolid = static_cast<VDxfLayer*>(r)->LType == CString("CONTINUOUS");
    EXPECT_TRUE(layerSolid);
}
