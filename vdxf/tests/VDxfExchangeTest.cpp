// Files as other programs write them, made afresh by ezdxf and GDAL, read as those programs
// read them; and what we write from built and from read documents accepted by ezdxf's audit
// without an error or a fix, and by GDAL. The tests skip when the tools are not installed.

#include "VDxfFace.h"
#include "VDxfHatchPath.h"
#include "VDxfSample.h"
#include "VDxfTestUtil.h"
#include "VDxfTools.h"
#include "VDxfXLine.h"

#include "VTextCodec.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cmath>
#include <vector>

namespace {

// Checks our DXF reading and writing against ezdxf and GDAL, run as subprocesses. Made runs a
// script once, which leaves DXF files in a temporary folder and prints as JSON what ezdxf reads in
// them; the tests share that result. For reading, our records and the JSON entities are walked
// side by side and handed in pairs to Compare. For writing, a document is built or read, WriteTo
// saves it, and ezdxf or ogrinfo judges the file. A test must check for its tools before it calls
// Made, because a failing script is reported as a test failure.
constexpr double kTol = 1e-9;
// Turns degrees into radians for std::cos and std::sin. Arcs, inserts and hatch edges hold degrees
// here, while the ellipse entity holds its parameters in radians and does without this factor.
constexpr double kDeg = 3.14159265358979323846 / 180.0;

struct P3 {
    double x, y, z;
};

P3 Pt(const QJsonValue& v)
{
    const QJsonArray a = v.toArray();
    return {a[0].toDouble(), a[1].toDouble(), a[2].toDouble()};
}

// A macro and not a function, so that a failure is reported at the line of the caller. The
// arguments are evaluated three times and must have no side effects. A P3 built in place needs
// parentheses around it, since the preprocessor would split the commas inside its braces into
// further arguments.
#define EXPECT_PT(p, q)                                                                                                \
    do {                                                                                                               \
        EXPECT_NEAR((p).x, (q).x, kTol);                                                                               \
        EXPECT_NEAR((p).y, (q).y, kTol);                                                                               \
        EXPECT_NEAR((p).z, (q).z, kTol);                                                                               \
    } while (0)

// Brings expected text into the same CString form as the fields of the records, so that the two
// can be compared directly.
CString Cp932(const QJsonValue& v) { return VFromQString(v.toString()); }

// ezdxf writes the diameter code as Ø, which code page 932 lacks; the drawing shows phi.
CString TextOf(const QJsonValue& v)
{
    QString s = v.toString();
    s.replace(QChar(0x00D8), QChar(0x03C6));
    return VFromQString(s);
}

// Gives the first block whose name matches exactly, or null when there is none, so callers assert
// before using it. The pointer leads into doc's own table and must not outlive doc.
const VDxfBlock* BlockNamed(const VDxfObject& doc, const CString& name)
{
    for (VDxfRec* r = doc.BlockTbl.TopData(); r; r = doc.BlockTbl.NextData(r))
        if (static_cast<VDxfBlock*>(r)->Name == name) return static_cast<VDxfBlock*>(r);
    return nullptr;
}

// Where a point of the block lands under an insert as we hold it: scaled, turned, moved.
P3 Placed(const VDxfInsert& ins, double x, double y)
{
    const double c = std::cos(ins.Rotation * kDeg), s = std::sin(ins.Rotation * kDeg);
    // Scaling has to come before turning, or unequal scales would stretch along the wrong axes.
    // With scales 3 and 1, a turn of 90 degrees and an insert at (10, 5), the point (2, 0) becomes
    // (6, 0), then (0, 6), and lands at (10, 11).
    const double sx = x * ins.ScaleX, sy = y * ins.ScaleY;
    return {ins.X + c * sx - s * sy, ins.Y + s * sx + c * sy, ins.Z};
}

// Gives the DXF name of a record kind, as ezdxf spells it. A kind not listed gives "?", which
// stops Compare at its first assertion, so a new kind in the fixtures needs a line here as well as
// a case there.
const char* TypeName(VDxfID id)
{
    switch (id) {
    case VDXF_LINE: return "LINE";
    case VDXF_ARC: return "ARC";
    case VDXF_CIRCLE: return "CIRCLE";
    case VDXF_LWPOLYLINE: return "LWPOLYLINE";
    case VDXF_POLYLINE: return "POLYLINE";
    case VDXF_TEXT: return "TEXT";
    case VDXF_MTEXT: return "MTEXT";
    case VDXF_INSERT: return "INSERT";
    case VDXF_ELLIPSE: return "ELLIPSE";
    case VDXF_POINT: return "POINT";
    case VDXF_3DFACE: return "3DFACE";
    case VDXF_HATCH: return "HATCH";
    case VDXF_XLINE: return "XLINE";
    case VDXF_RAY: return "RAY";
    default: return "?";
    }
}

// Enti is reached through the concrete record type, hence a cast for every kind. Kinds not listed
// answer 256, the DXF value for by layer, without looking at the record, so Compare accepts them
// when ezdxf reports 256 as well.
int ColorOf(const VDxfRec* r)
{
    switch (r->GetID()) {
    case VDXF_LINE: return static_cast<const VDxfLine*>(r)->Enti.Color;
    case VDXF_ARC: return static_cast<const VDxfArc*>(r)->Enti.Color;
    case VDXF_CIRCLE: return static_cast<const VDxfCircle*>(r)->Enti.Color;
    case VDXF_TEXT: return static_cast<const VDxfText*>(r)->Enti.Color;
    case VDXF_MTEXT: return static_cast<const VDxfMText*>(r)->Enti.Color;
    case VDXF_INSERT: return static_cast<const VDxfInsert*>(r)->Enti.Color;
    case VDXF_HATCH: return static_cast<const VDxfHatch*>(r)->Enti.Color;
    default: return 256;
    }
}

// One entity of ours against what ezdxf read of it.
void Compare(const VDxfObject& doc, const VDxfRec* r, const QJsonObject& e)
{
    const QString type = e["type"].toString();
    // The switch below casts by our own id but reads keys that belong to ezdxf's type, so the two
    // must agree before anything else is compared. A failed ASSERT leaves this call alone; the
    // caller goes on to the next entity.
    ASSERT_EQ(type.toStdString(), TypeName(r->GetID()));
    EXPECT_EQ(ColorOf(r), e["color"].toInt()) << type.toStdString();
    switch (r->GetID()) {
    case VDXF_LINE: {
        const auto* l = static_cast<const VDxfLine*>(r);
        EXPECT_EQ(l->Enti.Layer, Cp932(e["layer"]));
        EXPECT_PT((P3{l->StartX, l->StartY, l->StartZ}), Pt(e["start"]));
        EXPECT_PT((P3{l->EndX, l->EndY, l->EndZ}), Pt(e["end"]));
        break;
    }
    case VDXF_ARC: {
        const auto* a = static_cast<const VDxfArc*>(r);
        EXPECT_EQ(a->Enti.Layer, Cp932(e["layer"]));
        EXPECT_PT((P3{a->X, a->Y, a->Z}), Pt(e["center"]));
        // The JSON gives the ends as points, so ours are worked out from centre, radius and angle:
        // a radius of 2 about the origin with a start angle of 90 gives (0, 2).
        const P3 s{a->X + a->Radius * std::cos(a->StartAngle * kDeg), a->Y + a->Radius * std::sin(a->StartAngle * kDeg),
                   a->Z};
        const P3 t{a->X + a->Radius * std::cos(a->EndAngle * kDeg), a->Y + a->Radius * std::sin(a->EndAngle * kDeg),
                   a->Z};
        // ezdxf names the ends in the turn of the object plane; on the drawing the arc runs
        // counter-clockwise, so a mirrored arc starts where ezdxf ends it.
        const bool mirrored = std::hypot(s.x - Pt(e["start"]).x, s.y - Pt(e["start"]).y) > 1e-6;
        // Both ends are swapped together, so an arc with one right end and one wrong end still
        // fails. The threshold of 1e-6 is wider than kTol on purpose of the check: a start that is
        // off by 1e-7 counts as not mirrored and then fails here, instead of being compared with
        // the other end.
        EXPECT_PT(s, Pt(e[mirrored ? "end" : "start"]));
        EXPECT_PT(t, Pt(e[mirrored ? "start" : "end"]));
        break;
    }
    case VDXF_CIRCLE: {
        const auto* c = static_cast<const VDxfCircle*>(r);
        EXPECT_PT((P3{c->X, c->Y, c->Z}), Pt(e["center"]));
        EXPECT_NEAR(c->Radius, e["radius"].toDouble(), kTol);
        break;
    }
    case VDXF_LWPOLYLINE: {
        // F holds the bulge of the span that starts at a vertex: the tangent of a quarter of the
        // arc's angle, negative when it runs clockwise. The -0.5 checked below is an arc of about
        // 106 degrees. It is written here and not taken from the JSON, so every LWPOLYLINE among
        // the fixtures has to start with such a span.
        const auto* p = static_cast<const VDxfLWPoly*>(r);
        const QJsonArray pts = e["points"].toArray();
        ASSERT_EQ(p->PtCnt(), pts.size());
        for (int i = 0; i < p->PtCnt(); ++i) {
            EXPECT_NEAR(p->X(i), Pt(pts[i]).x, kTol);
            EXPECT_NEAR(p->Y(i), Pt(pts[i]).y, kTol);
        }
        // The bulge turns with the plane: the first span still bulges to the same side.
        EXPECT_NEAR(p->F(0), -0.5, kTol);
        break;
    }
    case VDXF_POLYLINE: {
        const auto* p = static_cast<const VDxfPoly*>(r);
        const QJsonArray pts = e["points"].toArray();
        // The vertices are records in the polyline's own list. Equal counts are asserted first,
        // because the loop walks our list to its end and indexes the JSON array alongside it.
        ASSERT_EQ(p->Count, pts.size());
        int i = 0;
        for (VDxfRec* v = p->TopData(); v; v = p->NextData(v), ++i) {
            const auto* vx = static_cast<const VDxfVertex*>(v);
            EXPECT_PT((P3{vx->X, vx->Y, vx->Z}), Pt(pts[i]));
        }
        break;
    }
    case VDXF_TEXT: {
        const auto* t = static_cast<const VDxfText*>(r);
        EXPECT_EQ(t->Enti.Layer, Cp932(e["layer"]));
        EXPECT_PT((P3{t->X, t->Y, t->Z}), Pt(e["insert"]));
        EXPECT_EQ(t->Text, TextOf(e["text"]));
        break;
    }
    case VDXF_MTEXT: {
        const auto* t = static_cast<const VDxfMText*>(r);
        EXPECT_PT((P3{t->X, t->Y, t->Z}), Pt(e["insert"]));
        EXPECT_EQ(t->Text, TextOf(e["text"]));
        break;
    }
    case VDXF_INSERT: {
        const auto* ins = static_cast<const VDxfInsert*>(r);
        EXPECT_PT((P3{ins->X, ins->Y, ins->Z}), Pt(e["insert"]));
        const QJsonArray lines = e["lines"].toArray();
        // The insert holds the name of its block and not a pointer, so the block is looked up in
        // the same document. Its lines are in block coordinates, while the JSON holds them as they
        // lie in the drawing; Placed bridges the two.
        const VDxfBlock* block = BlockNamed(doc, ins->BlockName);
        ASSERT_NE(block, nullptr);
        int k = 0;
        for (VDxfRec* b = block->TopData(); b; b = block->NextData(b)) {
            // Other records of the block, such as attribute definitions, have no entry in the JSON
            // list. That is why k counts lines and not records.
            if (b->GetID() != VDXF_LINE) continue;
            // Stops before reading past the JSON list when we hold too many lines; the check of k
            // after the loop catches too few.
            ASSERT_LT(k, lines.size());
            const auto* l = static_cast<const VDxfLine*>(b);
            const QJsonArray se = lines[k++].toArray();
            EXPECT_PT(Placed(*ins, l->StartX, l->StartY), Pt(se[0]));
            EXPECT_PT(Placed(*ins, l->EndX, l->EndY), Pt(se[1]));
        }
        EXPECT_EQ(k, lines.size());
        const QJsonArray attribs = e["attribs"].toArray();
        // Attributes hang on the insert itself. Their points are compared without Placed, since
        // they already lie in drawing coordinates, unlike the contents of the block.
        ASSERT_EQ(ins->Attribs.Count, attribs.size());
        int i = 0;
        for (VDxfRec* a = ins->Attribs.TopData(); a; a = ins->Attribs.NextData(a), ++i) {
            const auto* at = static_cast<const VDxfAttrib*>(a);
            // An expected attribute is an array of tag, text and point, in that order.
            const QJsonArray want = attribs[i].toArray();
            EXPECT_EQ(at->Tag, Cp932(want[0]));
            EXPECT_EQ(at->Text, Cp932(want[1]));
            EXPECT_PT((P3{at->X, at->Y, at->Z}), Pt(want[2]));
        }
        break;
    }
    case VDXF_ELLIPSE: {
        const auto* el = static_cast<const VDxfEllipse*>(r);
        // The minor axis of a world-plane ellipse is the major one turned a right angle.
        auto at = [&](double t) {
            // With a major axis of (4, 0) and a ratio of 0.5, parameter 0 gives (4, 0) and a
            // quarter turn gives (0, 2).
            return P3{el->X + el->MajorX * std::cos(t) - el->Ratio * el->MajorY * std::sin(t),
                      el->Y + el->MajorY * std::cos(t) + el->Ratio * el->MajorX * std::sin(t), el->Z};
        };
        const P3 s = at(el->StartParam);
        // The ends are matched as for arcs: if our start is not ezdxf's start, the pair is
        // compared crosswise.
        const bool mirrored = std::hypot(s.x - Pt(e["start"]).x, s.y - Pt(e["start"]).y) > 1e-6;
        EXPECT_PT(s, Pt(e[mirrored ? "end" : "start"]));
        EXPECT_PT(at(el->EndParam), Pt(e[mirrored ? "start" : "end"]));
        break;
    }
    case VDXF_POINT: {
        const auto* p = static_cast<const VDxfPoint*>(r);
        EXPECT_PT((P3{p->X, p->Y, p->Z}), Pt(e["location"]));
        break;
    }
    case VDXF_HATCH: {
        // Read into world coordinates: the boundary lies where ezdxf's object plane puts it.
        const auto* h = static_cast<const VDxfHatch*>(r);
        // The coordinates below are already world ones. An extrusion still pointing down would
        // make whoever applies it mirror them a second time.
        EXPECT_DOUBLE_EQ(h->ExtrusionZ, 1.0);
        const QJsonArray paths = e["paths"].toArray();
        // The hatch of the fixtures has a polyline path first and a path of edges second. We hold
        // the two sorts in separate lists, PolyPaths and Edges, so their place in the JSON array
        // decides which list they are compared with.
        ASSERT_EQ(paths.size(), 2);
        const QJsonArray poly = paths[0].toObject()["poly"].toArray();
        const auto* hp = static_cast<const VDxfHPoly*>(h->PolyPaths.TopData());
        ASSERT_NE(hp, nullptr);
        ASSERT_EQ(hp->PtCnt(), poly.size());
        for (int i = 0; i < hp->PtCnt(); ++i) {
            EXPECT_NEAR(hp->X(i), Pt(poly[i]).x, kTol);
            EXPECT_NEAR(hp->Y(i), Pt(poly[i]).y, kTol);
        }
        // The bulge belongs to the second vertex here, and its negative sign shows that the arc
        // keeps its side once the path is in world coordinates.
        EXPECT_NEAR(hp->F(1), -0.5, kTol);
        const QJsonArray edges = paths[1].toObject()["edges"].toArray();
        // Edges is compared in order, with k as the index into the JSON, so the counts have to
        // match before the loop starts.
        ASSERT_EQ(h->Edges.Count, edges.size());
        int k = 0;
        for (VDxfRec* ed = h->Edges.TopData(); ed; ed = h->Edges.NextData(ed), ++k) {
            const QJsonObject want = edges[k].toObject();
            if (ed->GetID() == VDXF_HLINE) {
                const auto* l = static_cast<const VDxfHLine*>(ed);
                const QJsonArray se = want["line"].toArray();
                EXPECT_NEAR(l->StartX, Pt(se[0]).x, kTol);
                EXPECT_NEAR(l->EndX, Pt(se[1]).x, kTol);
                EXPECT_NEAR(l->EndY, Pt(se[1]).y, kTol);
            } else if (ed->GetID() == VDXF_HARC) {
                // DXF keeps a clockwise edge by the complements of its angles.
                const auto* a = static_cast<const VDxfHArc*>(ed);
                // A clockwise edge stored with angles 30 and 120 really runs between 240 and 330
                // degrees. Start and end change places as well, so that s stays below t when the
                // stored start is below the stored end.
                const double s = a->CounterClockwise ? a->StartAngle : 360.0 - a->EndAngle;
                const double t = a->CounterClockwise ? a->EndAngle : 360.0 - a->StartAngle;
                auto at = [&](double deg) {
                    return P3{a->X + a->Radius * std::cos(deg * kDeg), a->Y + a->Radius * std::sin(deg * kDeg), 0.0};
                };
                EXPECT_PT((P3{a->X, a->Y, 0.0}), Pt(want["center"]));
                // The two arcs of a circle between the same ends can be told apart only by a point
                // between them, so the middle is compared too. The mean of s and t is that middle
                // only while s is below t: 350 and 10 would give 180, on the far side.
                EXPECT_PT(at((s + t) / 2), Pt(want["mid"]));
                const QJsonArray ends = want["ends"].toArray();
                const P3 first = at(s), last = at(t);
                // The direction of the edge is left open: the ends may match in either order, but
                // both must match.
                const bool swapped = std::hypot(first.x - Pt(ends[0]).x, first.y - Pt(ends[0]).y) > 1e-6;
                EXPECT_PT(first, Pt(ends[swapped ? 1 : 0]));
                EXPECT_PT(last, Pt(ends[swapped ? 0 : 1]));
            } else if (ed->GetID() == VDXF_HELLIPSE) {
                // The angles are taken from the major axis, in degrees, and kept by their
                // complements when clockwise; a point lies at the parameter of its angle.
                const auto* el = static_cast<const VDxfHEllipse*>(ed);
                const double s = el->CounterClockwise ? el->StartAngle : 360.0 - el->EndAngle;
                const double t = el->CounterClockwise ? el->EndAngle : 360.0 - el->StartAngle;
                auto at = [&](double deg) {
                    // Turns an angle seen from the centre into the ellipse parameter. With a ratio
                    // of 0.5, 45 degrees becomes about 63.4; on half axes 4 and 2 that gives about
                    // (1.79, 1.79), which does lie at 45 degrees. atan2 keeps the quadrant, which
                    // a plain arctangent would lose.
                    const double p = std::atan2(std::sin(deg * kDeg) / el->Ratio, std::cos(deg * kDeg));
                    const double c = std::cos(p), n = std::sin(p);
                    return P3{el->X + el->MajorX * c - el->Ratio * el->MajorY * n,
                              el->Y + el->MajorY * c + el->Ratio * el->MajorX * n, 0.0};
                };
                // The JSON gives the two ends first and the point between them last, at index 2.
                const QJsonArray pts = want["ellipse"].toArray();
                EXPECT_PT(at((s + t) / 2), Pt(pts[2]));
                const P3 first = at(s);
                const bool swapped = std::hypot(first.x - Pt(pts[0]).x, first.y - Pt(pts[0]).y) > 1e-6;
                EXPECT_PT(first, Pt(pts[swapped ? 1 : 0]));
                EXPECT_PT(at(t), Pt(pts[swapped ? 0 : 1]));
            } else {
                // An edge of a kind without a comparison is reported and not passed over, so it
                // can't slip through untested.
                ADD_FAILURE() << "edge kind " << ed->GetID();
            }
        }
        break;
    }
    case VDXF_3DFACE: {
        const auto* f = static_cast<const VDxf3DFace*>(r);
        const QJsonArray pts = e["points"].toArray();
        for (int k = 0; k < 4; ++k) EXPECT_PT((P3{f->X[k], f->Y[k], f->Z[k]}), Pt(pts[k]));
        break;
    }
    case VDXF_XLINE:
    case VDXF_RAY: {
        // Both kinds share one record type and differ by id. The direction is compared with
        // ezdxf's unit vector, so it must be held at length 1.
        const auto* x = static_cast<const VDxfXLine*>(r);
        EXPECT_PT((P3{x->X, x->Y, x->Z}), Pt(e["start"]));
        EXPECT_PT((P3{x->DirX, x->DirY, x->DirZ}), Pt(e["unit"]));
        break;
    }
    // Kinds that TypeName doesn't know have already failed the first assertion, and those it knows
    // have a case above.
    default: break;
    }
}

// The folder is deleted along with this object, so the DXF files last as long as it does. expect
// is keyed by file name, and ok stays false until the script has ended well and printed a JSON
// object that is not empty.
struct Fixtures {
    QTemporaryDir dir;
    QJsonObject expect;
    bool ok = false;
};

// Makes the fixtures once for the tests of this file.
const Fixtures& Made()
{
    static Fixtures f;
    // Kept apart from ok so that a failing script is run once and reported once, in the test that
    // came first. Later callers get ok as false and decide for themselves whether to stop.
    static bool tried = false;
    if (!tried) {
        tried = true;
        const VDxfToolRun r = VDxfRunTool(VDxfPython(), {ALVANE_TEST_DATA "/make_exchange_fixtures.py", f.dir.path()});
        if (r.code == 0) {
            // Output that is not JSON parses to an empty object, which leaves ok false without
            // adding a failure here.
            f.expect = QJsonDocument::fromJson(r.out.toUtf8()).object();
            f.ok = !f.expect.isEmpty();
        } else {
            ADD_FAILURE() << r.err.toStdString();
        }
    }
    return f;
}

// What ezdxf's audit says of a file: the lines of errors and of fixes.
QString AuditOf(const QString& path)
{
    const VDxfToolRun r = VDxfRunTool(VDxfPython(), {"-c",
                                                     "import sys, ezdxf\n"
                                                     "doc = ezdxf.readfile(sys.argv[1])\n"
                                                     "a = doc.audit()\n"
                                                     "for e in a.errors: print('error', e.message)\n"
                                                     "for f in a.fixes: print('fix', f.message)\n",
                                                     path});
    // Callers take an empty result as a pass, so a file that ezdxf cannot load has to give some
    // text back.
    if (r.code != 0) return "failed to load: " + r.err;
    return r.out.trimmed();
}

QString WriteTo(const QTemporaryDir& dir, const VDxfObject& doc, const char* name)
{
    const QString path = dir.filePath(name);
    // An EXPECT, because ASSERT cannot be used in a function that returns a value. The path is
    // returned even when the write failed, and the tool run on it afterwards will then complain as
    // well.
    EXPECT_EQ(doc.Write(VFromQString(path), nullptr), 1) << name;
    return path;
}

} // namespace

// Reads every file named in the JSON and compares layers and entities in file order. Order
// matters: the n-th record of ours is held against the n-th entry of ezdxf, so a dropped or moved
// entity fails.
TEST(VDxfExchange, EzdxfFilesReadAsEzdxfReadsThem)
{
    if (!VDxfHaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed (apt-get install python3-ezdxf)";
    const Fixtures& f = Made();
    ASSERT_TRUE(f.ok);
    for (const QString& name : f.expect.keys()) {
        // Adds the file name to failures raised inside Compare, which does not know which file it
        // is working on.
        SCOPED_TRACE(name.toStdString());
        VDxfObject doc;
        ASSERT_EQ(doc.Read(VFromQString(f.dir.filePath(name)), nullptr), 1) << doc.ErrorText.str();
        const QJsonObject file = f.expect[name].toObject();
        const QJsonArray layers = file["layers"].toArray();
        ASSERT_EQ(doc.LayerTbl.Count, layers.size());
        int i = 0;
        for (VDxfRec* r = doc.LayerTbl.TopData(); r; r = doc.LayerTbl.NextData(r), ++i) {
            const auto* layer = static_cast<const VDxfLayer*>(r);
            EXPECT_EQ(layer->Name, Cp932(layers[i].toArray()[0]));
            EXPECT_EQ(layer->Color, layers[i].toArray()[1].toInt());
        }
        const QJsonArray entities = file["entities"].toArray();
        // Without equal counts one missing entity would shift the pairs and make every later
        // comparison fail for the wrong reason.
        ASSERT_EQ(doc.Count, entities.size());
        i = 0;
        for (VDxfRec* r = doc.TopData(); r; r = doc.NextData(r), ++i) Compare(doc, r, entities[i].toObject());
    }
}

TEST(VDxfExchange, AttributeDefinitionsStayInTheirBlock)
{
    if (!VDxfHaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed (apt-get install python3-ezdxf)";
    const Fixtures& f = Made();
    ASSERT_TRUE(f.ok);
    VDxfObject doc;
    ASSERT_EQ(doc.Read(VFromQString(f.dir.filePath("attribs.dxf")), nullptr), 1);
    const VDxfBlock* block = BlockNamed(doc, "測点記号");
    ASSERT_NE(block, nullptr);
    const VDxfAttDef* def = nullptr;
    // The definition is looked for among the records of the block itself, the place from which a
    // later insert takes its tags and prompts.
    for (VDxfRec* r = block->TopData(); r; r = block->NextData(r))
        if (r->GetID() == VDXF_ATTDEF) def = static_cast<const VDxfAttDef*>(r);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->Tag, "点名");
    EXPECT_EQ(def->Prompt, "点名は");
    EXPECT_DOUBLE_EQ(def->X, 1.5);
}

// GDAL writes its texts as \U+ escapes in a code page 1252 file; they read as the characters.
TEST(VDxfExchange, GdalFileReadsWithItsEscapedTexts)
{
    const QString ogr2ogr = VDxfGdalTool("ogr2ogr");
    if (ogr2ogr.isEmpty()) GTEST_SKIP() << "GDAL's ogr2ogr is not installed (apt-get install gdal-bin)";
    QTemporaryDir dir;
    QFile in(dir.filePath("in.geojson"));
    ASSERT_TRUE(in.open(QIODevice::WriteOnly));
    // The u8 prefix makes the bytes UTF-8, as GeoJSON requires, whatever character set the
    // compiler uses for plain literals.
    in.write(u8R"J({"type":"FeatureCollection","features":[
{"type":"Feature","properties":{"Layer":"L1"},"geometry":{"type":"LineString","coordinates":[[0,0],[10.5,20.25],[30,5]]}},
{"type":"Feature","properties":{"Layer":"L2","OGR_STYLE":"LABEL(t:\"測点 No.1\")"},"geometry":{"type":"Point","coordinates":[1.5,2.5]}}]})J");
    // QFile buffers what is written, so the file must be closed before ogr2ogr opens it.
    in.close();
    const QString path = dir.filePath("gdal.dxf");
    // ogr2ogr takes the destination before the source.
    const VDxfToolRun r = VDxfRunTool(ogr2ogr, {"-f", "DXF", path, in.fileName()});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    VDxfObject doc;
    ASSERT_EQ(doc.Read(VFromQString(path), nullptr), 1) << doc.ErrorText.str();
    const VDxfMText* text = nullptr;
    const VDxfLWPoly* line = nullptr;
    // The line string comes back as an LWPOLYLINE and the labelled point as an MTEXT. They are
    // found by kind, so their order in the file does not matter.
    for (VDxfRec* e = doc.TopData(); e; e = doc.NextData(e)) {
        if (e->GetID() == VDXF_MTEXT) text = static_cast<const VDxfMText*>(e);
        if (e->GetID() == VDXF_LWPOLYLINE) line = static_cast<const VDxfLWPoly*>(e);
    }
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text, "測点 No.1");
    EXPECT_DOUBLE_EQ(text->X, 1.5);
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->PtCnt(), 3);
    EXPECT_DOUBLE_EQ(line->Y(1), 20.25);
    EXPECT_EQ(text->Enti.Layer, "L2");
}

// Built and read documents, R12 and R2000 inputs, write files ezdxf loads without an error or
// a fix, with unique handles, owners, block records and a handle seed.
TEST(VDxfExchange, EzdxfAuditFindsNothingToFix)
{
    if (!VDxfHaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed (apt-get install python3-ezdxf)";
    QTemporaryDir dir;
    std::vector<QString> written;
    {
        VDxfObject built;
        VDxfFillSample(built, false, true);
        written.push_back(WriteTo(dir, built, "built.dxf"));
    }
    std::vector<QString> inputs = {ALVANE_TEST_DATA "/ezdxf_r12.dxf", ALVANE_TEST_DATA "/ezdxf_r2000.dxf"};
    const Fixtures& f = Made();
    // The fresh fixtures are an addition here: without them the test goes on with the two
    // committed files.
    if (f.ok)
        for (const char* n : {"r2018.dxf", "mirrored.dxf", "attribs.dxf", "texts.dxf"})
            inputs.push_back(f.dir.filePath(n));
    int k = 0;
    for (const QString& in : inputs) {
        VDxfObject doc;
        ASSERT_EQ(doc.Read(VFromQString(in), nullptr), 1) << in.toStdString();
        // k goes up between the two writes, so the names run rewritten0, again1, rewritten1,
        // again2 and no file overwrites another.
        written.push_back(WriteTo(dir, doc, ("rewritten" + std::to_string(k++) + ".dxf").c_str()));
        // A second write of the same document stays as clean.
        written.push_back(WriteTo(dir, doc, ("again" + std::to_string(k) + ".dxf").c_str()));
    }
    // The audits come last, so one bad file does not keep the others from being judged.
    for (const QString& path : written) EXPECT_EQ(AuditOf(path).toStdString(), "") << path.toStdString();
}

// A round trip keeps what the colours say: by layer stays by layer, set colours stay set.
TEST(VDxfExchange, RoundTripKeepsLayerColours)
{
    if (!VDxfHaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed (apt-get install python3-ezdxf)";
    const Fixtures& f = Made();
    ASSERT_TRUE(f.ok);
    VDxfObject doc;
    ASSERT_EQ(doc.Read(VFromQString(f.dir.filePath("r2018.dxf")), nullptr), 1);
    QTemporaryDir dir;
    const QString path = WriteTo(dir, doc, "back.dxf");
    // The script prints two lines, the entities and then the layers, as name and colour pairs. It
    // reads the written file, so both our reader and our writer must keep the colours.
    const VDxfToolRun r =
        VDxfRunTool(VDxfPython(), {"-c",
                                   "import sys, ezdxf\n"
                                   "doc = ezdxf.readfile(sys.argv[1])\n"
                                   "print(' '.join('%s:%d' % (e.dxf.layer, e.dxf.color) for e in doc.modelspace()))\n"
                                   "print(' '.join('%s:%d' % (l.dxf.name, l.dxf.color) for l in doc.layers))\n",
                                   path});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList lines = r.out.split('\n');
    EXPECT_EQ(lines[0], QString::fromUtf8(u8"境界線:256 測点:256 測点:256 境界線:5"));
    // Looks for a part of the line, because ezdxf may list further layers around these two.
    EXPECT_TRUE(lines[1].contains(QString::fromUtf8(u8"測点:3 境界線:1"))) << lines[1].toStdString();
}

// GDAL reads what we write from an R2018 file with the right geometry and Japanese names.
TEST(VDxfExchange, OgrinfoReadsWhatWeWriteFromAReadFile)
{
    const QString ogrinfo = VDxfGdalTool("ogrinfo");
    if (ogrinfo.isEmpty() || !VDxfHaveEzdxf()) GTEST_SKIP() << "needs GDAL's ogrinfo and python3-ezdxf";
    const Fixtures& f = Made();
    ASSERT_TRUE(f.ok);
    QTemporaryDir dir;
    for (const char* name : {"r2018.dxf", "mirrored.dxf"}) {
        VDxfObject doc;
        ASSERT_EQ(doc.Read(VFromQString(f.dir.filePath(name)), nullptr), 1);
        const QString path = WriteTo(dir, doc, name);
        const VDxfToolRun r = VDxfRunTool(ogrinfo, {"-al", "-q", path});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        // GDAL can print an error and still end with code 0, so the error text is checked besides
        // the code.
        EXPECT_FALSE(r.err.contains("ERROR")) << r.err.toStdString();
        const std::string out = r.out.toStdString();
        const std::vector<const char*> expect =
            std::string(name) == "r2018.dxf"
                ? std::vector<const char*>{u8"Layer (String) = 境界線", u8"Text (String) = 測点 No.1",
                                           u8"Text (String) = 一行目\n二行目", "LINESTRING Z (0 0 0,10.5 20.25 0)"}
                : std::vector<const char*>{u8"Layer (String) = 鏡", u8"Text (String) = 鏡文字", "POINT Z (8 9 1)",
                                           "POINT Z (-12 3 0)", "LINESTRING Z (-2 2 0,-6 3 0,-4 7 0)"};
        for (const char* e : expect) EXPECT_NE(out.find(e), std::string::npos) << name << ": " << e << "\n" << out;
    }
}

// The committed R12 and R2000 files of ezdxf, read and written again, list in GDAL with their
// Japanese names and geometry.
TEST(VDxfExchange, OgrinfoReadsWhatWeWriteFromR12AndR2000Files)
{
    const QString ogrinfo = VDxfGdalTool("ogrinfo");
    if (ogrinfo.isEmpty()) GTEST_SKIP() << "GDAL's ogrinfo is not installed (apt-get install gdal-bin)";
    QTemporaryDir dir;
    for (const char* name : {"ezdxf_r12.dxf", "ezdxf_r2000.dxf"}) {
        VDxfObject doc;
        ASSERT_EQ(doc.Read(CString(ALVANE_TEST_DATA "/") + name, nullptr), 1) << name;
        const QString path = WriteTo(dir, doc, name);
        const VDxfToolRun r = VDxfRunTool(ogrinfo, {"-al", "-q", path});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        // GDAL cannot draw a spline of fit points alone and says so for ezdxf's own file too.
        const VDxfToolRun input = VDxfRunTool(ogrinfo, {"-al", "-q", QString(ALVANE_TEST_DATA "/") + name});
        EXPECT_EQ(r.err.count("ERROR"), input.err.count("ERROR")) << r.err.toStdString();
        const std::string out = r.out.toStdString();
        // The last entry is just the end of a line string, so the end point and its height are
        // checked but not the start.
        for (const char* e : {u8"Layer (String) = 境界", u8"Text (String) = 測点 No.1", "110.5 70.25 0)"})
            EXPECT_NE(out.find(e), std::string::npos) << name << ": " << e;
    }
}
