/*
 * Turns a tree of drawing records into KML text held in four strings: header, styles, placemarks
 * and trailer. Init must run first, as it fills the fixed parts and stores the tables, renderer
 * and matrix that the later steps use. CreateKML then walks the tree, drops hidden records, sorts
 * elements by display number and hands each to a writer for its shape. Each writer converts its
 * points to longitude and latitude before it appends anything, so a failed conversion leaves no
 * half-finished placemark. Text and Write join the four parts in document order.
 */
#include "VGdbOutputKML.h"

#include "CFile.h"
#include "VCBuff.h"
#include "VCElm.h"
#include "VCMat.h"
#include "VCadDraw.h"
#include "VCadSw.h"
#include "VFileIO.h"
#include "VGBounds.h"
#include "VGMatrix.h"
#include "VGdbAttr.h"
#include "VGdbRect.h"
#include "VGdbTbl.h"
#include "VGeom.h"
#include "VPoint.h"
#include "VPoly.h"
#include "VRect.h"
#include "VSaveFile.h"
#include "VShape.h"
#include "VString.h"
#include "VTextCodec.h"

#include <QFile>

#include <cstdio>
#include <vector>

namespace {

// The KML 2.2 standard's namespace, Google's extension namespace and its public icon server.
const char* const kKmlNs = "http://www.opengis.net/kml/2.2";
const char* const kGxNs = "http://www.google.com/kml/ext/2.2";
const char* const kIconHost = "http://maps.google.com";

void Line(std::string* s, int indent, const std::string& text)
{
    s->append(static_cast<std::size_t>(indent), ' ');
    s->append(text);
    s->append("\r\n");
}

// The id must match the styleUrl that the placemark writers put out, otherwise the viewer finds no
// style for the pin.
std::string Style(const char* id, const char* icon, const char* scale)
{
    std::string s;
    Line(&s, 8, std::string("<Style id=\"") + id + "\">");
    Line(&s, 12, "<IconStyle>");
    Line(&s, 16, std::string("<Icon><href>") + kIconHost + icon + "</href></Icon>");
    Line(&s, 16, std::string("<scale>") + scale + "</scale>");
    Line(&s, 16, "<hotSpot x=\"0.5\" y=\"1.0\" xunits=\"fraction\" yunits=\"fraction\"/>");
    Line(&s, 12, "</IconStyle>");
    Line(&s, 8, "</Style>");
    return s;
}

// Conversion comes before escaping because VKmlEscape works on UTF-8.
std::string Name(const CString& text) { return VKmlEscape(VCp932ToUtf8(text)); }

} // namespace

// The pointers are borrowed, so the tables, renderer and matrix must outlive the export. The same
// holds for the elements in written: createKMLPlot reads their shapes and parents again when it
// looks for duplicates.
struct VGdbOutputKML::Priv {
    const VGdbAttr* attr = nullptr;
    VCadDraw* draw = nullptr;
    const VGMatrix* matrix = nullptr;
    std::vector<const VCElm*> written;
};

std::string VKmlEscape(const std::string& utf8)
{
    std::string out;
    out.reserve(utf8.size());
    // Going byte by byte is enough for UTF-8, since the bytes of a multi-byte character are all
    // 0x80 or higher and cannot be mistaken for markup. A<B becomes A&lt;B.
    for (char c : utf8) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default:
            // Control characters other than tab and line ends are not allowed in XML 1.0.
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') break;
            out += c;
        }
    }
    return out;
}

VGdbOutputKML::VGdbOutputKML() : m_p(std::make_unique<Priv>()) {}

// The private block sits in a unique_ptr, so members are copied by hand. A new data member has to
// be added here and in the assignment below.
VGdbOutputKML::VGdbOutputKML(const VGdbOutputKML& other)
    : m_KeiPrm(other.m_KeiPrm), m_header(other.m_header), m_styles(other.m_styles), m_placemarks(other.m_placemarks),
      m_trailer(other.m_trailer), m_reserved(other.m_reserved), m_p(std::make_unique<Priv>(*other.m_p))
{}

VGdbOutputKML& VGdbOutputKML::operator=(const VGdbOutputKML& other)
{
    if (this == &other) return *this;
    m_KeiPrm = other.m_KeiPrm;
    m_header = other.m_header;
    m_styles = other.m_styles;
    m_placemarks = other.m_placemarks;
    m_trailer = other.m_trailer;
    m_reserved = other.m_reserved;
    *m_p = *other.m_p;
    return *this;
}

// Defined here because unique_ptr needs the complete Priv to delete it, and the header just
// declares that type.
VGdbOutputKML::~VGdbOutputKML() = default;

// Starts a new document text but leaves the written list, so a point exported before this call
// still counts as a duplicate afterwards.
void VGdbOutputKML::Init(const VGdbAttr* attr, VCadDraw* draw, const VGMatrix* matrix, CWnd*)
{
    m_p->attr = attr;
    m_p->draw = draw;
    m_p->matrix = matrix;
    m_header.clear();
    Line(&m_header, 0, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    Line(&m_header, 0, std::string("<kml xmlns=\"") + kKmlNs + "\" xmlns:gx=\"" + kGxNs + "\">");
    Line(&m_header, 4, "<Document>");
    m_styles = Style("PlotR_Style", "/mapfiles/kml/shapes/placemark_square.png", "1.0") +
               Style("PlotC_Style", "/mapfiles/kml/shapes/placemark_circle.png", "1.0") +
               Style("Plot0_Style", "/mapfiles/kml/paddle/T.png", "0.1");
    m_trailer.clear();
    Line(&m_trailer, 4, "</Document>");
    Line(&m_trailer, 0, "</kml>");
    m_placemarks.clear();
}

// Works in two passes: the walk writes elements of display number 0 at once and collects the
// others, then the lists follow in rising order. Elements met as 2, 0, 1 come out as 0, 1, 2;
// within one number the tree order stays.
int VGdbOutputKML::CreateKML(const VGdbRec* root)
{
    // Without attribute tables there are no lists, and every element is written during the walk.
    const int n = m_p->attr ? m_p->attr->GetDispNoNum() : 0;
    std::vector<std::vector<const VGdbRec*>> lists(static_cast<std::size_t>(n > 0 ? n : 0));
    if (root) createKMLRec(root, -1, &lists);
    for (int k = 1; k < n; ++k)
        for (const VGdbRec* r : lists[static_cast<std::size_t>(k)]) createKMLElm(r);
    return 1;
}

// Depth-first walk; a record that is filtered out takes its whole subtree with it. The value d is
// passed down unchanged, and the -1 from CreateKML stands for no particular display number.
int VGdbOutputKML::createKMLRec(const VGdbRec* rec, int d, void* listsArg)
{
    // The header hides the list type behind void*, so this cast must name exactly the type that
    // CreateKML builds.
    auto& lists = *static_cast<std::vector<std::vector<const VGdbRec*>>*>(listsArg);
    if (rec->GetID() != 1) {
        if (!rec->IsOKRec()) return 1;
        const DWORD f = rec->GetFlag(0);
        // Either bit of 0x11 hides the record unless 0x1000 is set as well: 0x01 is skipped,
        // 0x1001 goes on.
        if ((f & 0x11) && !(f & 0x1000)) return 1;
        // With no renderer or no switches the visibility question is not asked and the record
        // counts as visible.
        VCadSw* sw = m_p->draw ? m_p->draw->GetVCadSw() : nullptr;
        if (sw && !VIsDrawOK(rec, sw, 0)) return 1;
    }
    if (IsVCElmGrp(rec)) {
        const VCElmAttr* a = static_cast<const VCElm*>(rec)->ElmAttr();
        const int k = a ? a->dispNo : 0;
        // Display numbers without a list of their own are written at once.
        if (k == d || (d == -1 && k == 0) || k >= static_cast<int>(lists.size()))
            createKMLElm(rec);
        else
            lists[static_cast<std::size_t>(k)].push_back(rec);
        return 1;
    }
    if (IsVCTblGrp(rec)) {
        // Such a table becomes a single mark at the centre of its box and its children are not
        // visited. The centre passes through the export matrix alone, unlike the points in
        // ToExport. An empty box gives no mark.
        if (rec->GetID() == 7 && rec->GetTypeNo(0) == 102) {
            VRect box;
            if (rec->GetRect().Get(&box)) {
                VPt c = box.GetCenter();
                if (m_p->matrix) VMatrixPU(c, *m_p->matrix);
                createKMLMark(c, 1);
            }
            return 1;
        }
        const auto* tbl = static_cast<const VGdbTbl*>(rec);
        for (const VGdbRec* c = tbl->TopData(); c; c = tbl->NextData(c)) createKMLRec(c, d, listsArg);
    }
    return 1;
}

// The order matters: the record's own matrix takes the point to paper, and the export matrix
// expects paper coordinates. A missing matrix skips its step.
VPt VGdbOutputKML::ToExport(const VGdbRec* rec, const VPt& user) const
{
    VPt p = user;
    if (const VCMat* mat = rec->GetMat()) VMatrixUP(p, mat->GetVGMat());
    if (m_p->matrix) VMatrixPU(p, *m_p->matrix);
    return p;
}

bool VGdbOutputKML::Coord(const VPt& p, std::string* out) const
{
    double b = 0, l = 0;
    if (!VCalcXYtoBL(m_KeiPrm, p.x, p.y, &b, &l, nullptr, nullptr)) return false;
    char s[96];
    // KML wants longitude before latitude, in degrees, while the conversion gives radians with
    // latitude first. Latitude 35 and longitude 135 give "135.000000,35.000000,0.".
    std::snprintf(s, sizeof s, "%f,%f,0.", VRadToDeg(l), VRadToDeg(b));
    *out = s;
    return true;
}

// Chooses the writer by shape and ignores its result, so an element that is refused or cannot be
// converted does not stop the export. Shapes outside the three branches produce nothing.
int VGdbOutputKML::createKMLElm(const VGdbRec* rec)
{
    const auto* elm = static_cast<const VCElm*>(rec);
    const VShape* shape = elm->GetVShape();
    if (!shape) return 1;
    const int id = shape->GetID();
    if (id == VShapeIDPoint) {
        createKMLPlot(elm, ToExport(rec, static_cast<const VPoint*>(shape)->pt));
    } else if ((id >= VShapeIDLine && id <= VShapeIDEllipseArc) || id == VShapeIDClothoid) {
        VPoly poly;
        if (!VShapeToVPoly(shape, &poly)) return 1;
        for (int i = 0; i < poly.GetPtNum(); ++i) poly.SetPt(i, ToExport(rec, *poly.Pt(i)));
        bool arcs = false;
        for (int i = 0; i < poly.GetPtNum() && !arcs; ++i) arcs = poly.IsArc(i) != 0;
        // The line writer joins vertices with straight segments, so arcs must be broken up first.
        // This happens after the move to export coordinates, which makes 0.1 a value in those
        // units.
        if (arcs) poly.ArcToLine(0.1);
        createKMLPolyline(elm, poly);
    } else if (id == VShapeIDString) {
        VPoly poly;
        // A text is pinned at the first point of its outline; without one there is no place for
        // it.
        if (!VShapeToVPoly(shape, &poly) || poly.GetPtNum() == 0) return 1;
        createKMLText(elm, ToExport(rec, *poly.Pt(0)), static_cast<const VString*>(shape)->text);
    }
    return 1;
}

// Writes a point whose parent table has type 100, once for each pair of name and position. Returns
// 0 when the point is skipped.
int VGdbOutputKML::createKMLPlot(const VCElm* elm, const VPt& p)
{
    const VGdbTbl* parent = elm->GetParent(-1);
    if (!parent || parent->TypeNo() != 100) return 0;
    const CString& name = parent->GetName();
    for (const VCElm* w : m_p->written) {
        const VGdbTbl* wp = w->GetParent(-1);
        const VShape* ws = w->GetVShape();
        // The list also holds texts, which the shape test passes over. Points with the same name
        // at different places are both kept.
        if (!wp || !ws || ws->GetID() != VShapeIDPoint || wp->GetName() != name) continue;
        if (VPoint(ToExport(w, static_cast<const VPoint*>(ws)->pt)) == VPoint(p)) return 0;
    }
    std::string c;
    // Must come before the element is listed; otherwise a point that failed to convert would
    // suppress a later one that could be written.
    if (!Coord(p, &c)) return 0;
    m_p->written.push_back(elm);
    Line(&m_placemarks, 8, "<Placemark>");
    Line(&m_placemarks, 12, "<name>" + Name(name) + "</name>");
    Line(&m_placemarks, 12, "<styleUrl>#PlotC_Style</styleUrl>");
    Line(&m_placemarks, 12, "<Point><coordinates>" + c + "</coordinates></Point> ");
    Line(&m_placemarks, 8, "</Placemark>");
    return 1;
}

int VGdbOutputKML::createKMLMark(const VPt& p, int kind)
{
    std::string c;
    if (!Coord(p, &c)) return 0;
    Line(&m_placemarks, 8, "<Placemark>");
    Line(&m_placemarks, 12, kind == 2 ? "<styleUrl>#PlotR_Style</styleUrl>" : "<styleUrl>#PlotC_Style</styleUrl>");
    Line(&m_placemarks, 12, "<Point><coordinates>" + c + "</coordinates></Point> ");
    Line(&m_placemarks, 8, "</Placemark>");
    return 1;
}

// Uses the style with the icon scaled to 0.1, so mainly the label shows. Equal texts at one place
// are all written, as there is no duplicate test here.
int VGdbOutputKML::createKMLText(const VCElm* elm, const VPt& p, const CString& text)
{
    std::string c;
    if (!Coord(p, &c)) return 0;
    m_p->written.push_back(elm);
    Line(&m_placemarks, 8, "<Placemark>");
    Line(&m_placemarks, 12, "<name>" + Name(text) + "</name>");
    Line(&m_placemarks, 12, "<styleUrl>#Plot0_Style</styleUrl>");
    Line(&m_placemarks, 12, "<Point><coordinates>" + c + "</coordinates></Point> ");
    Line(&m_placemarks, 8, "</Placemark>");
    return 1;
}

int VGdbOutputKML::createKMLPolyline(const VCElm* elm, const VPoly& poly)
{
    const int n = poly.GetPtNum();
    if (n < 2) return 0;
    std::string coords;
    // The loop runs one step past the last vertex so that a closed shape returns to its start. A
    // closed triangle gives vertices 0, 1, 2, 0; an open one leaves at i = 3.
    for (int i = 0; i <= n; ++i) {
        if (i == n && !poly.closed) break;
        std::string c;
        // One vertex that cannot be converted drops the whole line. The coordinates are gathered
        // apart for this reason, and m_placemarks is still untouched here.
        if (!Coord(*poly.Pt(i % n), &c)) return 0;
        Line(&coords, 20, c);
    }
    Line(&m_placemarks, 8, "<Placemark>");
    Line(&m_placemarks, 12, "<Style>");
    Line(&m_placemarks, 16, "<LineStyle>");
    Line(&m_placemarks, 20, "<color>" + getColor(elm) + "</color>");
    Line(&m_placemarks, 20, "<width>" + getWidth(elm) + "</width>");
    Line(&m_placemarks, 16, "</LineStyle>");
    Line(&m_placemarks, 12, "</Style>");
    Line(&m_placemarks, 12, "<LineString>");
    Line(&m_placemarks, 16, "<coordinates>");
    m_placemarks += coords;
    Line(&m_placemarks, 16, "</coordinates>");
    Line(&m_placemarks, 12, "</LineString>");
    Line(&m_placemarks, 8, "</Placemark>");
    return 1;
}

int VGdbOutputKML::createKMLPolygon(const VCElm*, const VPoly&) { return 1; }

std::string VGdbOutputKML::getColor(const VCElm* elm) const
{
    const VGdbAttr* attr = m_p->attr;
    if (!attr || attr->GetColorNum() == 0) return "#ff000000";
    const VCElmAttr* a = elm->ElmAttr();
    const int i = a && a->color < attr->GetColorNum() ? a->color : 0;
    const VCColor* col = attr->GetColor(i);
    const DWORD c = col ? col->color : 0;
    char s[16];
    // KML reads colours as alpha, blue, green, red, so bits 16 to 23 serve as blue and the lowest
    // byte as red. A stored 0x0000FF gives #ff0000ff, fully opaque.
    std::snprintf(s, sizeof s, "#ff%02x%02x%02x", static_cast<unsigned>((c >> 16) & 0xFF),
                  static_cast<unsigned>((c >> 8) & 0xFF), static_cast<unsigned>(c & 0xFF));
    return s;
}

std::string VGdbOutputKML::getWidth(const VCElm* elm) const
{
    const VGdbAttr* attr = m_p->attr;
    if (!attr || attr->GetPenNum() == 0) return "2";
    const VCElmAttr* a = elm->ElmAttr();
    // An element without an attribute, or with a pen number past the table, falls back to pen 0.
    const int i = a && a->pen < attr->GetPenNum() ? a->pen : 0;
    const VCPen* pen = attr->GetPen(i);
    // The product is cut to a whole number and then held between 2 and 5: width 2 gives 1.8, then
    // 1, then 2; width 4 gives 3; width 10 gives 9, then 5.
    int n = static_cast<int>((pen ? pen->width : 0.0) * 0.9);
    if (n <= 1) n = 2;
    if (n > 5) n = 5;
    return std::to_string(n);
}

std::string VGdbOutputKML::Text() const { return m_header + m_styles + m_placemarks + m_trailer; }

int VGdbOutputKML::Write(CFile* f) const
{
    if (!f) return 0;
    // Empty parts are skipped, so before Init this writes nothing and still returns 1.
    for (const std::string* s : {&m_header, &m_styles, &m_placemarks, &m_trailer})
        if (!s->empty() && !VFileWrite(f, s->data(), static_cast<UINT>(s->size()))) return 0;
    return 1;
}

int VGdbOutputKML::Write(const CString& path) const
{
    // Put in place whole, so a failed export keeps the old file and names its cause.
    const std::string s = Text();
    return VSaveFileBytes(path, s.data(), s.size());
}
