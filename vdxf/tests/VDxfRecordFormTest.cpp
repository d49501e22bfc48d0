// Every record kind read from seeded random pairs (its own codes, other kinds' codes, repeats,
// unknown codes, extrusions, damaged values) and written again, compared with what the library
// gave when these fixtures were made: the fields read, the value Read returned and the exact
// bytes written stay as they were. A whole document is checked the same way.
//
// A mismatch leaves the new text beside the test program as <fixture>.actual, for a diff.

#include "VDxfSample.h"
#include "VDxfTestUtil.h"

#include "VDxfFace.h"
#include "VDxfWriteContext.h"
#include "VDxfXLine.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Named apart from the other tests that share a unity source.
namespace recform {

// Bytes of a text as printable ASCII: other bytes as \xNN.
std::string Shown(const char* p, size_t n)
{
    // Backslash and double quote are escaped along with the unprintable bytes, so an escape can't
    // be confused with literal text and a quoted value can't end early. The byte 0x91 becomes \x91
    // and a backslash becomes \x5C. Line breaks are escaped too, and the copy test relies on that:
    // a newline in a dump comes only from ChildrenOf.
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        // The cast keeps bytes from 0x80 up positive; as a signed char they would be negative and
        // print as more than two hex digits.
        const unsigned char c = static_cast<unsigned char>(p[i]);
        if (c < 0x20 || c >= 0x7F || c == '\\' || c == '"') {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Field dumps written by hand from the headers, one printer per kind: the oracle of the reads.
class Dump {
public:
    Dump& operator()(const char* name, double v)
    {
        // Seventeen significant digits tell any two different doubles apart, so a change in the
        // last bit shows: 0.1 prints as 0.10000000000000001.
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.17g", v);
        return Put(name, buf);
    }
    Dump& operator()(const char* name, int v) { return Put(name, std::to_string(v)); }
    // The h marks an unsigned value, so a field that changes between int and DWORD alters the dump
    // even when its number stays the same. The digits are decimal: 0x2B prints as h43.
    Dump& operator()(const char* name, DWORD v) { return Put(name, "h" + std::to_string(v)); }
    Dump& operator()(const char* name, const CString& v)
    {
        return Put(name, "\"" + Shown(v.GetString(), static_cast<size_t>(v.GetLength())) + "\"");
    }
    Dump& operator()(const char* name, const std::vector<double>& v)
    {
        std::string s = "[";
        for (size_t i = 0; i < v.size(); ++i) {
            char buf[40];
            std::snprintf(buf, sizeof buf, "%s%.17g", i ? "," : "", v[i]);
            s += buf;
        }
        return Put(name, s + "]");
    }
    template <size_t N> Dump& operator()(const char* name, const double (&v)[N])
    {
        // Fixed arrays, such as the corner coordinates of a face, go through the vector overload,
        // so both kinds of array print alike, as in [0,1,0,0].
        return (*this)(name, std::vector<double>(v, v + N));
    }
    Dump& operator()(const VDxfEnti& e)
    {
        return (*this)("ps", e.PaperSpace)("layer", e.Layer)("ltype", e.LType)("color", e.Color)("lts", e.LTypeScale)(
            "lw", e.LineWeight);
    }
    // Moves the text out, which ends the use of this Dump. Kinds with contained records take it
    // first and append those records to the returned string.
    std::string Take() { return std::move(m_text); }

private:
    Dump& Put(const char* name, const std::string& v)
    {
        if (!m_text.empty()) m_text += ' ';
        m_text += name;
        m_text += '=';
        m_text += v;
        return *this;
    }
    std::string m_text;
};

// Declared ahead because DumpOf and ChildrenOf call each other: a block's dump holds its entities,
// and a polyline among them holds its vertices.
std::string DumpOf(const VDxfRec& rec);

std::string ChildrenOf(const VDxfTbl& tbl)
{
    // An empty container still gives " { }", so it can be told from a kind that has none. Each
    // contained record starts on a new line with two spaces, at any depth.
    // CopiesHoldTheSourceFields depends on both marks: it cuts a dump at " {" and takes a newline
    // as proof of contained records.
    std::string s = " {";
    for (VDxfRec* r = tbl.TopData(); r; r = tbl.NextData(r)) s += "\n  " + DumpOf(*r);
    return s + " }";
}

void DumpText(Dump& d, const VDxfText& t)
{
    // Text, attribute definitions and attributes share these fields, and the callers pass the
    // derived record straight in. They add the tag, prompt and flags themselves afterwards.
    d(t.Enti)("x", t.X)("y", t.Y)("z", t.Z)("thick", t.Thickness)("h", t.Height)("text", t.Text)("rot", t.Rotation)(
        "wf", t.WidthFactor)("obl", t.Oblique)("style", t.StyleName)("gen", t.Generation)("ha", t.HAlign)(
        "ax", t.AlignX)("ay", t.AlignY)("az", t.AlignZ)("va", t.VAlign);
}

std::string DumpOf(const VDxfRec& rec)
{
    Dump d;
    d("id", static_cast<int>(rec.GetID()))("handle", rec.Handle);
    // The id picks the class to cast to, and static_cast checks nothing at run time, so a case
    // must name a class that fits the record returning that id. A kind without a case still prints
    // its id and handle through the default.
    switch (rec.GetID()) {
    case VDXF_LINE: {
        const auto& r = static_cast<const VDxfLine&>(rec);
        d(r.Enti)("sx", r.StartX)("sy", r.StartY)("sz", r.StartZ)("ex", r.EndX)("ey", r.EndY)("ez", r.EndZ);
        break;
    }
    case VDXF_ARC: {
        const auto& r = static_cast<const VDxfArc&>(rec);
        d(r.Enti)("x", r.X)("y", r.Y)("z", r.Z)("r", r.Radius)("sa", r.StartAngle)("ea", r.EndAngle);
        break;
    }
    case VDXF_CIRCLE: {
        const auto& r = static_cast<const VDxfCircle&>(rec);
        d(r.Enti)("x", r.X)("y", r.Y)("z", r.Z)("r", r.Radius);
        break;
    }
    case VDXF_POINT: {
        const auto& r = static_cast<const VDxfPoint&>(rec);
        d(r.Enti)("x", r.X)("y", r.Y)("z", r.Z)("thick", r.Thickness)("angle", r.Angle);
        break;
    }
    case VDXF_TEXT: DumpText(d, static_cast<const VDxfText&>(rec)); break;
    case VDXF_ATTDEF: {
        const auto& r = static_cast<const VDxfAttDef&>(rec);
        DumpText(d, r);
        d("tag", r.Tag)("prompt", r.Prompt)("flags", r.Flags);
        break;
    }
    case VDXF_ATTRIB: {
        const auto& r = static_cast<const VDxfAttrib&>(rec);
        DumpText(d, r);
        d("tag", r.Tag)("flags", r.Flags);
        break;
    }
    case VDXF_MTEXT: {
        const auto& r = static_cast<const VDxfMText&>(rec);
        d(r.Enti)("x", r.X)("y", r.Y)("z", r.Z)("h", r.Height)("w", r.Width)("att", r.Attachment)(
            "dir", r.DrawDirection)("text", r.Text)("style", r.StyleName)("axx", r.AxisX)("axy", r.AxisY)(
            "axz", r.AxisZ)("rot", r.Rotation)("ls", r.LineSpacing);
        break;
    }
    case VDXF_ELLIPSE: {
        const auto& r = static_cast<const VDxfEllipse&>(rec);
        d(r.Enti)("x", r.X)("y", r.Y)("z", r.Z)("mx", r.MajorX)("my", r.MajorY)("mz", r.MajorZ)("ratio", r.Ratio)(
            "sp", r.StartParam)("ep", r.EndParam);
        break;
    }
    case VDXF_SOLID: {
        const auto& r = static_cast<const VDxfSolid&>(rec);
        d(r.Enti)("x", r.X)("y", r.Y)("z", r.Z)("thick", r.Thickness);
        break;
    }
    case VDXF_3DFACE: {
        const auto& r = static_cast<const VDxf3DFace&>(rec);
        d(r.Enti)("x", r.X)("y", r.Y)("z", r.Z)("edges", r.EdgeFlags);
        break;
    }
    case VDXF_XLINE:
    case VDXF_RAY: {
        // Both ids are read through VDxfXLine, since a ray has the same point and direction
        // fields; the id printed in front tells the two apart.
        const auto& r = static_cast<const VDxfXLine&>(rec);
        d(r.Enti)("x", r.X)("y", r.Y)("z", r.Z)("dx", r.DirX)("dy", r.DirY)("dz", r.DirZ);
        break;
    }
    case VDXF_POLYLINE: {
        const auto& r = static_cast<const VDxfPoly&>(rec);
        d(r.Enti)("ex", r.ElevationX)("ey", r.ElevationY)("ez", r.ElevationZ)("thick", r.Thickness)("sw", r.StartWidth)(
            "ew", r.EndWidth)("flags", r.Flags)("curve", r.CurveType)("seqend", r.SeqEndHandle)("nx", r.ExtrusionX)(
            "ny", r.ExtrusionY)("nz", r.ExtrusionZ);
        // A polyline is itself the container of its vertices, so it is passed on whole; an insert
        // keeps its attributes in the member Attribs instead.
        return d.Take() + ChildrenOf(r);
    }
    case VDXF_VERTEX: {
        const auto& r = static_cast<const VDxfVertex&>(rec);
        d(r.Enti)("x", r.X)("y", r.Y)("z", r.Z)("bulge", r.Bulge);
        break;
    }
    case VDXF_LWPOLYLINE: {
        const auto& r = static_cast<const VDxfLWPoly&>(rec);
        d(r.Enti)("flags",
                  r.Flags)("cw", r.ConstantWidth)("vw", r.VertexWidth)("xs", r.XArray)("ys", r.YArray)("fs", r.FArray);
        break;
    }
    case VDXF_SPLINE: {
        const auto& r = static_cast<const VDxfSpline&>(rec);
        d(r.Enti)("nx", r.NormalX)("ny", r.NormalY)("nz", r.NormalZ)("flags",
                                                                     r.Flags)("deg", r.Degree)("ktol", r.KnotTolerance)(
            "ctol", r.ControlTolerance)("ftol", r.FitTolerance)("knots", r.KnotArray)("xs", r.XArray)("ys", r.YArray)(
            "zs", r.ZArray)("ws", r.WArray)("fxs", r.FXArray)("fys", r.FYArray)("fzs", r.FZArray);
        break;
    }
    case VDXF_INSERT: {
        const auto& r = static_cast<const VDxfInsert&>(rec);
        d(r.Enti)("block", r.BlockName)("x", r.X)("y", r.Y)("z", r.Z)("sx", r.ScaleX)("sy", r.ScaleY)("sz", r.ScaleZ)(
            "rot", r.Rotation)("cols", r.ColCount)("rows", r.RowCount)("cs", r.ColSpacing)("rs", r.RowSpacing)(
            "follow", r.AttribsFollow)("seqend", r.SeqEndHandle);
        return d.Take() + ChildrenOf(r.Attribs);
    }
    case VDXF_DIMENSION: {
        const auto& r = static_cast<const VDxfDim&>(rec);
        d(r.Enti)("block", r.BlockName)("type", r.DimType)("style", r.StyleName)("px", r.PtX)("py", r.PtY)("pz", r.PtZ)(
            "att", r.Attachment)("text", r.Text)("obl", r.Oblique)("trot", r.TextRotation)("ll", r.LeaderLength)(
            "rot", r.Rotation)("hdir", r.HorizDirection);
        break;
    }
    case VDXF_LEADER: {
        const auto& r = static_cast<const VDxfLeader&>(rec);
        d(r.Enti)("style", r.StyleName)("arrow", r.ArrowFlag)("path", r.PathType)("annot", r.AnnotHandle)(
            "xs", r.XArray)("ys", r.YArray)("zs", r.ZArray);
        break;
    }
    case VDXF_HATCH: {
        const auto& r = static_cast<const VDxfHatch&>(rec);
        d(r.Enti)("ex", r.ElevationX)("ey", r.ElevationY)("ez", r.ElevationZ)("nx", r.ExtrusionX)("ny", r.ExtrusionY)(
            "nz", r.ExtrusionZ)("pattern", r.PatternName)("solid", r.SolidFill)("assoc", r.Associative)("style",
                                                                                                        r.HatchStyle)(
            "ptype", r.PatternType)("pangle", r.PatternAngle)("pscale", r.PatternScale)("double", r.DoublePattern);
        // Three containers are printed one after the other, empty ones included, so the position
        // of a group tells which it is: polyline paths, then edges, then pattern lines.
        return d.Take() + ChildrenOf(r.PolyPaths) + ChildrenOf(r.Edges) + ChildrenOf(r.PatternDefs);
    }
    case VDXF_HPOLY: {
        const auto& r = static_cast<const VDxfHPoly&>(rec);
        d("bulge", r.HasBulge)("closed", r.Closed)("xs", r.XArray)("ys", r.YArray)("fs", r.FArray);
        break;
    }
    case VDXF_HLINE: {
        const auto& r = static_cast<const VDxfHLine&>(rec);
        d("sx", r.StartX)("sy", r.StartY)("ex", r.EndX)("ey", r.EndY)("path", r.PathNo);
        break;
    }
    case VDXF_HARC: {
        const auto& r = static_cast<const VDxfHArc&>(rec);
        d("x", r.X)("y", r.Y)("r", r.Radius)("sa", r.StartAngle)("ea", r.EndAngle)("ccw", r.CounterClockwise)("path",
                                                                                                              r.PathNo);
        break;
    }
    case VDXF_HELLIPSE: {
        const auto& r = static_cast<const VDxfHEllipse&>(rec);
        d("x", r.X)("y", r.Y)("mx", r.MajorX)("my", r.MajorY)("ratio", r.Ratio)("sa", r.StartAngle)("ea", r.EndAngle)(
            "ccw", r.CounterClockwise)("path", r.PathNo);
        break;
    }
    case VDXF_HSPLINE: {
        const auto& r = static_cast<const VDxfHSpline&>(rec);
        d("deg", r.Degree)("rational", r.Rational)("periodic", r.Periodic)("knots", r.KnotArray)("xs", r.XArray)(
            "ys", r.YArray)("ws", r.WArray)("path", r.PathNo);
        break;
    }
    case VDXF_HPTRN: {
        const auto& r = static_cast<const VDxfHPtrn&>(rec);
        d("angle", r.Angle)("bx", r.BaseX)("by", r.BaseY)("ox", r.OffsetX)("oy", r.OffsetY)("dashes", r.DArray);
        break;
    }
    case VDXF_IMAGEDEF: {
        const auto& r = static_cast<const VDxfImageInfo&>(rec);
        d("file", r.FileName)("su", r.SizeU)("sv", r.SizeV)("pu", r.PixelSizeU)("pv", r.PixelSizeV)("loaded", r.Loaded)(
            "units", r.Units);
        break;
    }
    case VDXF_IMAGE: {
        const auto& r = static_cast<const VDxfImage&>(rec);
        d(r.Enti)("cx", r.CoordX)("cy", r.CoordY)("cz", r.CoordZ)("su", r.SizeU)("sv", r.SizeV)("def", r.DefHandle)(
            "display", r.Display)("clipping", r.Clipping)("bright", r.Brightness)("contrast", r.Contrast)(
            "fade", r.Fade)("cliptype", r.ClipType)("xs", r.XArray)("ys", r.YArray);
        break;
    }
    case VDXF_LTYPE: {
        const auto& r = static_cast<const VDxfLType&>(rec);
        d("name", r.Name)("desc", r.Description)("flags", r.Flags)("count", r.DashCount)("total", r.TotalLength)(
            "dashes", r.Dashes);
        break;
    }
    case VDXF_LAYER: {
        const auto& r = static_cast<const VDxfLayer&>(rec);
        d("name", r.Name)("flags", r.Flags)("color", r.Color)("ltype", r.LType)("lw", r.LineWeight);
        break;
    }
    case VDXF_STYLE: {
        const auto& r = static_cast<const VDxfStyle&>(rec);
        d("name", r.Name)("flags", r.Flags)("h", r.Height)("wf", r.WidthFactor)("obl", r.Oblique)("gen", r.Generation)(
            "font", r.FontFile)("bigfont", r.BigFontFile);
        break;
    }
    case VDXF_BLOCK: {
        const auto& r = static_cast<const VDxfBlock&>(rec);
        d("layer", r.Layer)("name", r.Name)("flags", r.Flags)("bx", r.BaseX)("by", r.BaseY)("bz", r.BaseZ)(
            "second", r.SecondName)("xref", r.XrefPath);
        return d.Take() + ChildrenOf(r);
    }
    case VDXF_DICTIONARY: {
        const auto& r = static_cast<const VDxfDic&>(rec);
        std::string names;
        // Names are escaped here and again when the joined string is printed as a CString, so the
        // byte 0x91 first becomes \x91 and then \x5Cx91. Dropping either step would change the
        // fixtures.
        for (const CString& n : r.NameArray) names += Shown(n.GetString(), static_cast<size_t>(n.GetLength())) + ";";
        std::string handles;
        for (DWORD h : r.HandleArray) handles += std::to_string(h) + ";";
        d("owner", r.OwnerHandle)("names", CString(names.c_str()))("handles", CString(handles.c_str()));
        break;
    }
    case VDXF_GROUP: {
        const auto& r = static_cast<const VDxfGroup&>(rec);
        // Handles are joined in stored order as decimal numbers with a semicolon after each, so
        // 0x30 reads 48; and an empty list gives an empty quoted string.
        std::string handles;
        for (DWORD h : r.HandleArray) handles += std::to_string(h) + ";";
        d("unnamed", r.Unnamed)("selectable", r.Selectable)("desc", r.Description)("owner", r.OwnerHandle)(
            "handles", CString(handles.c_str()));
        break;
    }
    case VDXF_HEADER: {
        const auto& r = static_cast<const VDxfHeader&>(rec);
        d("comment", r.Comment)("version", r.Version)("lts", r.LtScale)("limminx", r.LimMinX)("limminy", r.LimMinY)(
            "limmaxx", r.LimMaxX)("limmaxy", r.LimMaxY)("extminx", r.ExtMinX)("extminy", r.ExtMinY)(
            "extmaxx", r.ExtMaxX)("extmaxy", r.ExtMaxY);
        break;
    }
    case VDXF_LTYPETBL:
    case VDXF_LAYERTBL:
    case VDXF_STYLETBL:
    case VDXF_BLOCKTBL: return d.Take() + ChildrenOf(static_cast<const VDxfTbl&>(rec));
    default: break;
    }
    return d.Take();
}

// One kind of record for the seeded tests. make returns a fresh record at each call, so no case
// starts with fields left by the one before. codes is drawn from evenly, so a code listed twice
// comes up twice as often.
struct Kind {
    const char* name;
    std::function<std::unique_ptr<VDxfRec>()> make;
    // The codes the kind's reader takes, besides the shared noise below.
    std::vector<int> codes;
};

template <class T> std::function<std::unique_ptr<VDxfRec>()> Maker()
{
    return [] { return std::unique_ptr<VDxfRec>(new T); };
}

const std::vector<int> kEnti = {6, 8, 48, 62, 67, 370};

// The shared entity codes go behind the kind's own. Records that are not drawn entities, such as
// LTYPE or HEADER, do without this and list their codes alone.
std::vector<int> With(std::vector<int> own, const std::vector<int>& more)
{
    own.insert(own.end(), more.begin(), more.end());
    return own;
}

// The order of the kinds, and the order and number of codes in each, are part of the fixture. One
// generator runs through all of them and Next takes a remainder by the list's length, so a code
// added to LINE changes the cases of LINE and can shift those of the kinds after it. A kind
// appended at the end leaves the earlier cases as they were.
const std::vector<Kind>& Kinds()
{
    static const std::vector<Kind> kinds = {
        {"LINE", Maker<VDxfLine>(), With({10, 20, 30, 11, 21, 31}, kEnti)},
        {"ARC", Maker<VDxfArc>(), With({10, 20, 30, 40, 50, 51}, kEnti)},
        {"CIRCLE", Maker<VDxfCircle>(), With({10, 20, 30, 40}, kEnti)},
        {"POINT", Maker<VDxfPoint>(), With({10, 20, 30, 39, 50}, kEnti)},
        {"TEXT", Maker<VDxfText>(), With({1, 7, 10, 20, 30, 11, 21, 31, 39, 40, 41, 50, 51, 71, 72, 73, 74}, kEnti)},
        {"ATTDEF", Maker<VDxfAttDef>(), With({1, 2, 3, 7, 10, 20, 30, 11, 21, 31, 40, 41, 50, 70, 72, 73, 74}, kEnti)},
        {"ATTRIB", Maker<VDxfAttrib>(), With({1, 2, 3, 7, 10, 20, 30, 11, 21, 31, 40, 50, 70, 71, 72, 73, 74}, kEnti)},
        {"MTEXT", Maker<VDxfMText>(), With({1, 3, 7, 10, 20, 30, 11, 21, 31, 40, 41, 44, 50, 71, 72}, kEnti)},
        {"ELLIPSE", Maker<VDxfEllipse>(), With({10, 20, 30, 11, 21, 31, 40, 41, 42}, kEnti)},
        {"SOLID", Maker<VDxfSolid>(), With({10, 11, 12, 13, 20, 21, 22, 23, 30, 31, 32, 33, 39}, kEnti)},
        {"3DFACE", Maker<VDxf3DFace>(), With({10, 11, 12, 13, 20, 21, 22, 23, 30, 31, 32, 33, 70}, kEnti)},
        {"XLINE", Maker<VDxfXLine>(), With({10, 20, 30, 11, 21, 31}, kEnti)},
        {"RAY", Maker<VDxfRay>(), With({10, 20, 30, 11, 21, 31}, kEnti)},
        {"POLYLINE", Maker<VDxfPoly>(), With({10, 20, 30, 39, 40, 41, 66, 70, 75}, kEnti)},
        {"VERTEX", Maker<VDxfVertex>(), With({10, 20, 30, 42, 70}, kEnti)},
        {"LWPOLYLINE", Maker<VDxfLWPoly>(), With({10, 20, 10, 20, 38, 40, 41, 42, 43, 70, 90}, kEnti)},
        {"SPLINE", Maker<VDxfSpline>(),
         With({10, 20, 30, 10, 20, 30, 11, 21, 31, 40, 40, 41, 42, 43, 44, 70, 71, 72, 73, 74}, kEnti)},
        {"INSERT", Maker<VDxfInsert>(), With({2, 10, 20, 30, 41, 42, 43, 44, 45, 50, 66, 70, 71}, kEnti)},
        {"DIMENSION", Maker<VDxfDim>(),
         With({1, 2, 3, 10, 11, 13, 16, 20, 21, 24, 26, 30, 36, 40, 50, 51, 52, 53, 70, 71}, kEnti)},
        {"LEADER", Maker<VDxfLeader>(), With({3, 10, 20, 30, 10, 20, 30, 71, 72, 76, 340}, kEnti)},
        {"HATCH", Maker<VDxfHatch>(),
         With({2,  10, 20, 30, 11, 21, 40, 41, 42, 43, 44, 45, 46, 49, 50, 51, 52, 53,
               70, 71, 72, 72, 73, 74, 75, 76, 77, 78, 91, 92, 93, 94, 95, 96, 97, 98},
              kEnti)},
        {"IMAGEDEF", Maker<VDxfImageInfo>(), {1, 10, 20, 11, 21, 90, 280, 281}},
        {"IMAGE", Maker<VDxfImage>(),
         With({10, 11, 12, 20, 21, 22, 30, 31, 32, 13, 23, 14, 24, 15, 14, 24, 70, 71, 91, 280, 281, 282, 283, 340},
              kEnti)},
        {"LTYPE", Maker<VDxfLType>(), {2, 3, 40, 49, 49, 49, 70, 72, 73, 74}},
        {"LAYER", Maker<VDxfLayer>(), {2, 6, 62, 70, 370, 390}},
        {"STYLE", Maker<VDxfStyle>(), {2, 3, 4, 40, 41, 42, 50, 70, 71}},
        {"BLOCK", Maker<VDxfBlock>(), {1, 2, 3, 8, 10, 20, 30, 70}},
        {"DICTIONARY", Maker<VDxfDic>(), {3, 3, 350, 350, 281, 330}},
        {"GROUP", Maker<VDxfGroup>(), {70, 71, 300, 340, 340, 330}},
        {"HEADER", Maker<VDxfHeader>(), {9, 9, 1, 10, 20, 40, 70}},
        {"LTYPETBL", Maker<VDxfLTypeTbl>(), {2, 70}},
        {"LAYERTBL", Maker<VDxfLayerTbl>(), {2, 70}},
        {"STYLETBL", Maker<VDxfStyleTbl>(), {2, 70}},
    };
    return kinds;
}

// Codes any record may meet: its handle, owners, markers, XDATA, extrusions, comments.
const int kNoise[] = {5, 5, 330, 100, 102, 210, 220, 230, 230, 999, 1001, 1000, 1040, 1071, 0x7FFF, 7, 2};

// Picked by index, so the order and number of entries matter as much as the texts: one more entry
// changes the remainder for all draws. Some numbers go past the usual range: 99999999999 needs
// more than 32 bits, and -2147483649 is one below the smallest 32-bit int. A value is drawn
// without regard to its code, so text also reaches number fields and numbers reach text fields.
const char* const kValues[] = {
    "0",
    "1",
    "2",
    "3",
    "-1",
    "7",
    "8",
    "16",
    "256",
    " 42",
    "+5",
    "1.5",
    "-0.25",
    "12.125",
    "1e3",
    "2.5E-2",
    "-1.0",
    "1A",
    "FF",
    "0x2B",
    "abc",
    "",
    "  spaced ",
    "99999999999",
    "nan",
    "-2147483649",
    "6.283185307179586",
    "\x91\xAA\x93\x5F",
    "\\P{\\fArial|b1;x}%%c\\S1^2;",
    "\\U+6E2C",
    "$LIMMIN",
    "$EXTMAX",
    "$ACADVER",
    "$LTSCALE",
};

// A fixed generator, so the cases never change with the library.
struct Lcg {
    // The whole state. Unsigned arithmetic wraps at 64 bits by definition, so the sequence is the
    // same on every platform. It moves on once per call, even for Next(1), so adding, dropping or
    // reordering a single call changes what is drawn later.
    std::uint64_t s;
    unsigned Next(unsigned n)
    {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        // The low bits of such a generator repeat after short periods, so they are dropped: the
        // shift by 33 leaves 31 bits, and the remainder gives 0 to n - 1. n must not be 0.
        return static_cast<unsigned>((s >> 33) % n);
    }
};

std::string RandomPairs(const Kind& kind, Lcg& g)
{
    std::string text;
    // From 0 to 31 pairs, so a record with nothing of its own to read can come up too.
    const unsigned pairs = g.Next(32);
    for (unsigned i = 0; i < pairs; ++i) {
        int code;
        // One draw in four takes a noise code. The choice, the code and the value are separate
        // draws in this order, and the value is drawn even when one of the later lines replaces
        // it.
        if (g.Next(4) == 0)
            code = kNoise[g.Next(std::size(kNoise))];
        else
            code = kind.codes[g.Next(static_cast<unsigned>(kind.codes.size()))];
        std::string value = kValues[g.Next(std::size(kValues))];
        // Extrusions point mostly up or down, so that object planes are met.
        if (code == 230 && g.Next(2)) value = g.Next(2) ? "-1.0" : "1.0";
        // The draw stands behind the code test, so only 210 and 220 use one up here. For 230 the
        // line above takes one draw or two: half of the values stay random, a quarter become -1.0
        // and a quarter 1.0.
        if ((code == 210 || code == 220) && g.Next(2)) value = "0.0";
        text += std::to_string(code) + "\r\n" + value + "\r\n";
    }
    return text;
}

// One pair a line, "code=value", for the written bytes.
std::string WrittenLine(const std::string& bytes)
{
    std::string s;
    // Serves the pairs read as well as those written, so the two lines of a case can be compared
    // by eye. The pairs (70, 1) and (0, EOF) give 70=1|0=EOF.
    for (const auto& p : VDxfPairsOf(bytes)) {
        if (!s.empty()) s += '|';
        s += Shown(p.first.data(), p.first.size()) + "=" + Shown(p.second.data(), p.second.size());
    }
    return s;
}

std::string ReadFixture(const char* name)
{
    QFile f(QString(ALVANE_TEST_DATA "/") + name);
    if (!f.open(QIODevice::ReadOnly)) return std::string();
    const QByteArray all = f.readAll();
    return std::string(all.constData(), static_cast<size_t>(all.size()));
}

// Compares with the fixture line by line and names the first line that differs.
void ExpectFixture(const char* name, const std::string& actual)
{
    const std::string expected = ReadFixture(name);
    if (expected == actual) return;
    const std::string out = std::string(name) + ".actual";
    if (FILE* f = std::fopen(out.c_str(), "wb")) {
        std::fwrite(actual.data(), 1, actual.size(), f);
        std::fclose(f);
    }
    // Walks the common start of both texts and counts its newlines. It stops at the first
    // differing byte, or at the end of the shorter text when one is the beginning of the other.
    size_t at = 0, line = 1;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) {
        if (expected[at] == '\n') ++line;
        ++at;
    }
    auto lineAt = [](const std::string& s, size_t pos) {
        // The search begins one byte before pos, so a difference that falls on a newline belongs
        // to the line it ends. If the second lines are cd and cx after a first line ab, the walk
        // stops at 4, the newline is found at 2 and the line starts at 3. On a last line without a
        // newline the length comes out huge, and substr stops at the end of the text.
        const size_t b = s.rfind('\n', pos == 0 ? 0 : pos - 1);
        const size_t start = b == std::string::npos || pos == 0 ? 0 : b + 1;
        return s.substr(start, s.find('\n', start) - start);
    };
    // A non-fatal failure, so a test with several fixtures goes on to compare the next one.
    ADD_FAILURE() << name << " differs from line " << line << " (new text in " << out
                  << ")\n  was: " << lineAt(expected, at) << "\n  now: " << lineAt(actual, at);
}

// Reads the text into rec and gives the lines of the fixture: where the read ended (and failed),
// the pairs read, the fields they gave and the pairs written again.
std::string ReadAndWritten(const std::string& label, VDxfRec& rec, const std::string& text)
{
    std::string buf = text;
    // The null byte stands past the length handed to Read, which is the size of the text alone.
    buf.push_back('\0');
    const unsigned end = rec.Read(buf.data(), static_cast<unsigned>(text.size()), 0);
    // Asked right after the read, before the record is dumped and written, so the answer belongs
    // to this read. The offset goes into the fixture but the reason does not, so its wording can
    // change without a new fixture.
    unsigned failAt = 0;
    CString reason;
    const bool failed = VDxfTakeReadFailure(&failAt, &reason);
    return label + " end=" + std::to_string(end) + (failed ? " failed@" + std::to_string(failAt) : std::string()) +
           "\n  read: " + WrittenLine(text) + "\n  got: " + DumpOf(rec) +
           "\n  wrote: " + WrittenLine(VDxfBytesOf(rec)) + "\n";
}

// The sample document with the kinds it lacks: attributes, a face, endless lines and objects.
void FillEveryKind(VDxfObject& doc)
{
    // Handles are taken from doc.NextHandle along the way, so the order of the statements below is
    // part of every_kind.dxf: moving one that takes a handle renumbers others.
    VDxfFillSample(doc);
    doc.Header.Comment = "every kind";
    // VDxfFillSample has to supply a block of this name, because part is dereferenced as soon as
    // the loop ends. If several blocks had the name, the last would be taken.
    VDxfBlock* part = nullptr;
    for (VDxfRec* r = doc.BlockTbl.TopData(); r; r = doc.BlockTbl.NextData(r))
        if (static_cast<VDxfBlock*>(r)->Name == "杭") part = static_cast<VDxfBlock*>(r);
    auto* def = VDxfAddEntity<VDxfAttDef>(doc, *part);
    def->Tag = "NO";
    def->Prompt = "番号";
    def->Height = 1.5;
    def->VAlign = 2;
    def->Generation = 4;
    auto* ins = VDxfAddEntity<VDxfInsert>(doc, doc);
    ins->BlockName = "杭";
    ins->X = 5;
    ins->ScaleY = -1;
    // The flag, the end handle and the attribute belong together. The attribute goes into
    // ins->Attribs and not into the document, so it is dumped inside the insert.
    ins->AttribsFollow = 1;
    ins->SeqEndHandle = doc.NextHandle++;
    auto* at = VDxfAddNew<VDxfAttrib>(doc, ins->Attribs);
    at->Tag = "NO";
    at->Text = "12";
    at->Enti.Layer = "文字";
    at->StyleName = "";
    at->HAlign = 1;
    at->VAlign = 3;
    auto* face = VDxfAddEntity<VDxf3DFace>(doc, doc);
    face->X[1] = 1;
    face->Y[2] = 1;
    face->Z[3] = 2;
    face->EdgeFlags = 5;
    auto* xl = VDxfAddEntity<VDxfXLine>(doc, doc);
    xl->X = 3;
    xl->DirY = 1;
    auto* ray = VDxfAddEntity<VDxfRay>(doc, doc);
    // A direction of unit length: 0.36 + 0.64 = 1.
    ray->DirX = 0.6;
    ray->DirY = 0.8;
    auto* text = VDxfAddEntity<VDxfText>(doc, doc);
    text->Enti.PaperSpace = 1;
    text->Enti.LType = "DASHED";
    text->Enti.LTypeScale = 0.5;
    text->Enti.LineWeight = 33;
    text->Enti.Color = 3;
    // The text holds a line break, in a format where a line break ends a value, so the fixtures
    // show how writing and reading treat it.
    text->Text = "上下\r\n反転";
    text->Generation = 6;
    text->VAlign = 1;
    auto* poly3 = VDxfAddEntity<VDxfPoly>(doc, doc);
    poly3->Flags = 8;
    poly3->StartWidth = 0.5;
    poly3->EndWidth = 0.25;
    for (int k = 0; k < 2; ++k) {
        // The two vertices differ in height, Z 0 and 2, so a height kept per vertex shows in the
        // fixtures.
        auto* v = VDxfAddNew<VDxfVertex>(doc, *poly3);
        v->X = k;
        v->Z = k * 2.0;
        v->Bulge = 1.0;
    }
    auto* dic = new VDxfDic;
    // The qualified name reaches the base record's field, the one DumpOf prints as the handle.
    // AddData then makes the table the owner, so nothing here deletes dic.
    dic->VDxfRec::Handle = doc.NextHandle++;
    doc.DicTbl.AddData(dic);
    dic->OwnerHandle = 0xC;
    // Names and handles are kept in separate lists, so one entry takes a call of each.
    dic->AddName("ACAD_GROUP");
    dic->AddHandle(0xD);
    auto* grp = new VDxfGroup;
    grp->VDxfRec::Handle = doc.NextHandle++;
    doc.GroupTbl.AddData(grp);
    grp->Description = "組";
    grp->AddHandle(0x30);
    auto* info = VDxfAddNew<VDxfImageInfo>(doc, doc.ImageInfoTbl);
    info->FileName = "写真.jpg";
    info->SizeU = 640;
    info->PixelSizeU = 0.5;
}

std::string DocumentDump(const VDxfObject& doc)
{
    std::string s;
    // The header and these four tables go through DumpOf, which prints a table's contents as well.
    // The casts give the braced list the single element type a range-for needs.
    for (const VDxfRec* r : {static_cast<const VDxfRec*>(&doc.Header), static_cast<const VDxfRec*>(&doc.LTypeTbl),
                             static_cast<const VDxfRec*>(&doc.LayerTbl), static_cast<const VDxfRec*>(&doc.StyleTbl),
                             static_cast<const VDxfRec*>(&doc.BlockTbl)})
        s += DumpOf(*r) + "\n";
    // Only the contents are walked here. The document needs this, because DumpOf has no case for
    // its id and would print just the id and handle.
    for (const VDxfTbl* t : {static_cast<const VDxfTbl*>(&doc.DicTbl), static_cast<const VDxfTbl*>(&doc.GroupTbl),
                             static_cast<const VDxfTbl*>(&doc.ImageInfoTbl), static_cast<const VDxfTbl*>(&doc)})
        for (VDxfRec* r = t->TopData(); r; r = t->NextData(r)) s += DumpOf(*r) + "\n";
    return s;
}

} // namespace recform

using namespace recform;

// Seeded pairs of every kind read and written; the reads, results and bytes match the fixture.
TEST(VDxfRecordForm, RandomPairsReadAndWriteAsBefore)
{
    std::string all;
    // Declared outside the loops, so its state carries over from kind to kind and each case
    // depends on all draws before it. Another seed would need another fixture.
    Lcg g{20261229};
    for (const Kind& kind : Kinds()) {
        // The first entry of a kind writes a record that has read nothing, so changed defaults can
        // be told from changes in reading.
        all += std::string(kind.name) + " new\n  wrote: " + WrittenLine(VDxfBytesOf(*kind.make())) + "\n";
        for (int i = 0; i < 7; ++i) {
            // The end pair follows the random ones, so even a case of 0 pairs has text to read,
            // and the text closes with the group code 0 that starts a new item in DXF.
            const std::string text = RandomPairs(kind, g) + "0\r\nEOF\r\n";
            std::unique_ptr<VDxfRec> rec = kind.make();
            all += ReadAndWritten(std::string(kind.name) + "#" + std::to_string(i), *rec, text);
        }
    }
    ExpectFixture("record_forms.txt", all);
}

// A document of every kind writes the same file, and reads back to the same records.
TEST(VDxfRecordForm, EveryKindDocumentAsBefore)
{
    VDxfObject doc;
    FillEveryKind(doc);
    const std::string written = VDxfWriteText(doc);
    // Compared before the text is read back: a change in the writer shows here, while one in the
    // reader alone leaves this fixture matching and shows in the second.
    ExpectFixture("every_kind.dxf", written);
    VDxfObject back;
    // Ends the test on failure, since the dump of a half-read document would only add a long,
    // useless difference.
    ASSERT_EQ(VDxfReadText(back, written), 1);
    ExpectFixture("every_kind_read.txt", DocumentDump(back));
}

namespace recform {

// The arrays beside a point count, cut or filled to it, as a copy holds them.
void SquareInTest(VDxfRec& rec)
{
    // Random pairs leave the arrays at different lengths, and a clone levels them, so the source
    // has to be levelled before the two are compared. The X array gives the count: beside 3 xs, ys
    // of [5] become [5,0,0], and five ys lose the last two.
    auto square = [](size_t n, std::vector<double>& a) { a.resize(n, 0.0); };
    switch (rec.GetID()) {
    case VDXF_LWPOLYLINE: {
        auto& r = static_cast<VDxfLWPoly&>(rec);
        square(r.XArray.size(), r.YArray);
        square(r.XArray.size(), r.FArray);
        break;
    }
    case VDXF_LEADER: {
        auto& r = static_cast<VDxfLeader&>(rec);
        square(r.XArray.size(), r.YArray);
        square(r.XArray.size(), r.ZArray);
        break;
    }
    case VDXF_IMAGE: {
        auto& r = static_cast<VDxfImage&>(rec);
        square(r.XArray.size(), r.YArray);
        break;
    }
    case VDXF_SPLINE: {
        auto& r = static_cast<VDxfSpline&>(rec);
        // A spline has two separate counts: the control points and their weights follow XArray,
        // the fit points follow FXArray. KnotArray has a length of its own and stays as read.
        for (auto* a : {&r.YArray, &r.ZArray, &r.WArray}) square(r.XArray.size(), *a);
        square(r.FXArray.size(), r.FYArray);
        square(r.FXArray.size(), r.FZArray);
        break;
    }
    default: break;
    }
}

} // namespace recform

// A copy of every kind holds its source's fields, point lists squared to their counts, and
// neither the source's contents nor its user data; it writes the same bytes.
TEST(VDxfRecordForm, CopiesHoldTheSourceFields)
{
    Lcg g{77};
    int tag = 0;
    for (const Kind& kind : Kinds()) {
        for (int i = 0; i < 5; ++i) {
            const std::string text = RandomPairs(kind, g) + "0\r\nEOF\r\n";
            std::unique_ptr<VDxfRec> rec = kind.make();
            std::string buf = text;
            buf.push_back('\0');
            // Neither the returned offset nor a failure is checked: a record left partly filled by
            // damaged pairs has to copy just as well as a whole one.
            rec->Read(buf.data(), static_cast<unsigned>(text.size()), 0);
            unsigned at = 0;
            CString reason;
            VDxfTakeReadFailure(&at, &reason);
            SquareInTest(*rec);
            // Both values differ from those of a new record, so a clone that took them over would
            // fail the checks for -1 and null below.
            rec->UserIndex = 3;
            rec->UserData = &tag;
            std::unique_ptr<VDxfRec> clone(rec->Clone());
            ASSERT_TRUE(clone) << kind.name;
            EXPECT_EQ(clone->GetID(), rec->GetID());
            EXPECT_EQ(clone->UserIndex, -1) << kind.name;
            EXPECT_EQ(clone->UserData, nullptr) << kind.name;
            const std::string dump = DumpOf(*rec);
            // Cuts off the contained records, which a copy does not take. For a kind without
            // containers find gives npos and substr keeps the whole dump. No entry of kValues has
            // a space followed by an opening brace, so the cut can't fall inside a field.
            const std::string own = dump.substr(0, dump.find(" {"));
            const std::string copied = DumpOf(*clone);
            EXPECT_EQ(copied.substr(0, copied.find(" {")), own) << kind.name << " #" << i;
            EXPECT_EQ(copied.find('\n'), std::string::npos) << kind.name << ": a copy holds no contained records";
            // The bytes can match only when the source has no contained records; otherwise it
            // writes them too, and its copy does not.
            if (dump.find('\n') == std::string::npos) {
                EXPECT_EQ(VDxfBytesOf(*clone), VDxfBytesOf(*rec)) << kind.name;
            }
        }
    }
}

namespace recform {

using Pair = std::pair<int, std::string>;

std::string Num(Lcg& g, int lo, int hi)
{
    // Both ends are included: Num(g, 1, 7) takes a remainder by 7, which is 0 to 6, and adds 1. hi
    // must not be below lo, since hi = lo - 1 would make the divisor 0.
    return std::to_string(lo + static_cast<int>(g.Next(static_cast<unsigned>(hi - lo + 1))));
}
std::string Real(Lcg& g)
{
    // The hundredths are drawn before the whole part, as when the fixtures were made; the two
    // draws as operands of one + would come in whichever order the compiler picks.
    const std::string hundredths = Num(g, 0, 99);
    const int whole = static_cast<int>(g.Next(2001)) - 1000;
    // The whole part runs from -1000 to 1000. The other number goes behind the point without
    // padding, so a draw of 7 beside -3 gives -3.7.
    return std::to_string(whole) + "." + hundredths;
}

// A well-formed hatch: its head, polyline and edge paths with every kind of edge, pattern lines
// and seed points, in the order files give them.
std::vector<Pair> HatchPairs(Lcg& g)
{
    // The elements of a braced list are evaluated from left to right, so Num draws the color
    // before Real draws the elevation, whatever the compiler.
    std::vector<Pair> p = {{5, "2A"},          {330, "1F"}, {100, "AcDbEntity"}, {8, "網"},    {62, Num(g, 1, 7)},
                           {100, "AcDbHatch"}, {10, "0.0"}, {20, "0.0"},         {30, Real(g)}};
    // Of four equal draws, 0 and 1 give a plane facing up, 2 one facing down, and 3 a tilted one
    // whose normal (0.6, 0, 0.8) has length 1.
    const unsigned plane = g.Next(4);
    p.push_back({210, plane == 3 ? "0.6" : "0.0"});
    p.push_back({220, "0.0"});
    p.push_back({230, plane == 3 ? "0.8" : plane == 2 ? "-1.0" : "1.0"});
    const bool solid = g.Next(3) == 0;
    p.push_back({2, solid ? "SOLID" : "ANSI31"});
    p.push_back({70, solid ? "1" : "0"});
    p.push_back({71, Num(g, 0, 1)});
    const int paths = 1 + static_cast<int>(g.Next(3));
    // Counts stand ahead of what they count and match it throughout this function: 91 for the
    // paths, 93 for the vertices or edges of a path, 78 for pattern lines, 79 for dashes and 98
    // for seed points. Only Damage puts them out of step later.
    p.push_back({91, std::to_string(paths)});
    for (int k = 0; k < paths; ++k) {
        if (g.Next(2) == 0) {
            const bool bulge = g.Next(2) == 0;
            // 7 and 2 both contain the bit of value 2, which the 1 and 5 of an edge path lack.
            p.push_back({92, g.Next(2) ? "7" : "2"});
            // In a polyline path 72 tells whether a 42 follows each point; in an edge path the
            // same code opens an edge and gives its type. A reader can tell the two apart only by
            // the kind of path it is in.
            p.push_back({72, bulge ? "1" : "0"});
            p.push_back({73, Num(g, 0, 1)});
            const int n = 2 + static_cast<int>(g.Next(3));
            p.push_back({93, std::to_string(n)});
            for (int i = 0; i < n; ++i) {
                p.push_back({10, Real(g)});
                p.push_back({20, Real(g)});
                if (bulge) p.push_back({42, g.Next(2) ? "0.0" : "0.5"});
            }
        } else {
            p.push_back({92, g.Next(2) ? "1" : "5"});
            const int n = 1 + static_cast<int>(g.Next(4));
            p.push_back({93, std::to_string(n)});
            for (int i = 0; i < n; ++i) {
                const int type = 1 + static_cast<int>(g.Next(4));
                p.push_back({72, std::to_string(type)});
                if (type == 4) {
                    p.push_back({94, "3"});
                    p.push_back({73, Num(g, 0, 1)});
                    p.push_back({74, Num(g, 0, 1)});
                    // Four to six knots. With 5 of them, 96 says 5 - 4 + 1 = 2 and the second loop
                    // writes two points. The knot values j / 2 are cut to whole numbers, here 0,
                    // 0, 1, 1, 2, so they never decrease.
                    const int knots = 4 + static_cast<int>(g.Next(3));
                    p.push_back({95, std::to_string(knots)});
                    p.push_back({96, std::to_string(knots - 4 + 1)});
                    for (int j = 0; j < knots; ++j) p.push_back({40, std::to_string(j / 2)});
                    for (int j = 0; j < knots - 3; ++j) {
                        p.push_back({10, Real(g)});
                        p.push_back({20, Real(g)});
                    }
                    continue;
                }
                p.push_back({10, Real(g)});
                p.push_back({20, Real(g)});
                // Types 1 and 3 have a second point, type 2 has none. Type 1 is complete after it,
                // while types 2 and 3 go on with 40, two angles and a flag; 40 is 1 to 20 for type
                // 2 and 0.5 for type 3.
                if (type != 2) {
                    p.push_back({11, Real(g)});
                    p.push_back({21, Real(g)});
                }
                if (type == 1) continue;
                p.push_back({40, type == 3 ? "0.5" : Num(g, 1, 20)});
                p.push_back({50, Num(g, 0, 359)});
                p.push_back({51, Num(g, 0, 359)});
                p.push_back({73, Num(g, 0, 1)});
            }
        }
        // Each path closes with one source handle, announced by the count in 97.
        p.push_back({97, "1"});
        p.push_back({330, "3C"});
    }
    p.push_back({75, Num(g, 0, 2)});
    p.push_back({76, "1"});
    // The pattern pairs are written or left out as a group, so a solid hatch has no 78 at all
    // instead of a count of 0. A line without dashes does keep its 79 with 0, and no 49 follows.
    if (!solid) {
        p.push_back({52, Num(g, 0, 90)});
        p.push_back({41, "2.5"});
        p.push_back({77, "0"});
        const int lines = 1 + static_cast<int>(g.Next(3));
        p.push_back({78, std::to_string(lines)});
        for (int i = 0; i < lines; ++i) {
            p.push_back({53, Num(g, 0, 180)});
            p.push_back({43, Real(g)});
            p.push_back({44, Real(g)});
            p.push_back({45, Real(g)});
            p.push_back({46, Real(g)});
            const int dashes = static_cast<int>(g.Next(3));
            p.push_back({79, std::to_string(dashes)});
            for (int j = 0; j < dashes; ++j) p.push_back({49, Real(g)});
        }
    }
    p.push_back({47, "0.1"});
    const int seeds = static_cast<int>(g.Next(3));
    // Seed points use 10 and 20 again, like the elevation and the boundary points, so only their
    // place after 98 marks them as seeds.
    p.push_back({98, std::to_string(seeds)});
    for (int i = 0; i < seeds; ++i) {
        p.push_back({10, Real(g)});
        p.push_back({20, Real(g)});
    }
    if (g.Next(2)) p.insert(p.end(), {{1001, "ACAD"}, {1070, "3"}});
    return p;
}

// A header of the variables the program keeps and others it passes over, in any order.
std::vector<Pair> HeaderPairs(Lcg& g)
{
    static const char* const kVersions[] = {"AC1009", "AC1012", "AC1015", "AC1018", "AC1021",
                                            "AC1032", "AC10",   "R12",    ""};
    // Each inner list holds a name under code 9 and the values belonging to it, so the shuffle can
    // move variables without parting them. The lower-case $ltscale shows whether case matters: if
    // it were matched and came after $LTSCALE, the dump would give lts as 9.
    std::vector<std::vector<Pair>> vars = {
        {{9, "$ACADVER"}, {1, kVersions[g.Next(std::size(kVersions))]}},
        {{9, "$DWGCODEPAGE"}, {3, "ANSI_1252"}},
        {{9, "$HANDSEED"}, {5, "FFFF"}},
        {{9, "$LTSCALE"}, {40, Real(g)}},
        {{9, "$LIMMIN"}, {10, Real(g)}, {20, Real(g)}},
        {{9, "$LIMMAX"}, {10, Real(g)}, {20, Real(g)}},
        {{9, "$EXTMIN"}, {10, Real(g)}, {20, Real(g)}, {30, Real(g)}},
        {{9, "$EXTMAX"}, {10, Real(g)}, {20, Real(g)}, {30, Real(g)}},
        {{9, "$PDMODE"}, {70, "34"}},
        {{9, "$PDSIZE"}, {40, Real(g)}},
        {{9, "$INSBASE"}, {10, Real(g)}, {20, Real(g)}, {30, Real(g)}},
        {{9, "$CLAYER"}, {8, "0"}},
        {{9, "$TEXTSIZE"}, {40, Real(g)}},
        {{9, "$ANGDIR"}, {70, "1"}},
        {{9, "$LUNITS"}, {70, "2"}},
        {{9, "$ltscale"}, {40, "9.0"}},
    };
    // Works from the back: the entry at i - 1 changes places with one drawn from 0 to i - 1,
    // possibly itself. std::shuffle would not serve here, since standard libraries differ in how
    // they draw and the fixture would fit only one of them.
    for (size_t i = vars.size(); i > 1; --i) std::swap(vars[i - 1], vars[g.Next(static_cast<unsigned>(i))]);
    std::vector<Pair> p;
    for (const auto& v : vars) p.insert(p.end(), v.begin(), v.end());
    return p;
}

// Damage of the kinds files show: a pair lost, doubled, moved one place, or given another value.
void Damage(std::vector<Pair>& p, Lcg& g)
{
    const unsigned n = 1 + g.Next(3);
    // The size is tested again in each round because a loss shortens the list; the list is never
    // cut below 2 pairs.
    for (unsigned k = 0; k < n && p.size() > 2; ++k) {
        // The last pair is left out of the draw, so p[at + 1] exists for the swap: with 5 pairs,
        // at runs from 0 to 3.
        const size_t at = g.Next(static_cast<unsigned>(p.size() - 1));
        switch (g.Next(4)) {
        case 0: p.erase(p.begin() + static_cast<std::ptrdiff_t>(at)); break;
        case 1: p.insert(p.begin() + static_cast<std::ptrdiff_t>(at), p[at]); break;
        case 2: std::swap(p[at], p[at + 1]); break;
        default: p[at].second = kValues[g.Next(std::size(kValues))]; break;
        }
    }
}

std::string PairText(const std::vector<Pair>& p)
{
    std::string text;
    for (const auto& [code, value] : p) text += std::to_string(code) + "\r\n" + value + "\r\n";
    // The end pair is added after any damage, so it is always whole.
    return text + "0\r\nEOF\r\n";
}

} // namespace recform

// Hatches with every kind of boundary and pattern lines, and headers of many variables, whole
// and damaged, read and written as when the fixture was made; headers written in a document's
// write as well, where the handle seed joins them.
TEST(VDxfRecordForm, HatchesAndHeadersAsBefore)
{
    std::string all;
    Lcg g{1229};
    for (int i = 0; i < 120; ++i) {
        // Every third case is a header and every second one is damaged, which gives 80 hatches and
        // 40 headers, half of each damaged: case 2 is a whole header, case 5 a damaged one.
        const bool header = i % 3 == 2;
        std::vector<Pair> pairs = header ? HeaderPairs(g) : HatchPairs(g);
        if (i % 2) Damage(pairs, g);
        const std::string text = PairText(pairs);
        std::unique_ptr<VDxfRec> rec(header ? static_cast<VDxfRec*>(new VDxfHeader) : new VDxfHatch);
        all += ReadAndWritten(std::string(header ? "HEADER" : "HATCH") + "#" + std::to_string(i), *rec, text);
        if (header) {
            // The context is declared before the scope and so outlives it. The scope needs a name,
            // because a temporary would end before the write on the next line. ReadAndWritten has
            // already written the header without a context, so both forms stand in the fixture.
            VDxfWriteContext ctx;
            ctx.HandSeed = 0x1F4;
            const VDxfWriteScope scope(ctx);
            all += "  in a document: " + WrittenLine(VDxfBytesOf(*rec)) + "\n";
        }
    }
    ExpectFixture("hatch_header_forms.txt", all);
}
