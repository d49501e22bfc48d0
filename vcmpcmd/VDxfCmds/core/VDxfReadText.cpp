// The read conversion's texts: TEXT, ATTRIB and MTEXT placed as the file aligns them.

#include "VDxfReadConv.h"

#include "VDxfColour.h"
#include "VDxfKept.h"

#include "VCElm.h"
#include "VDxfObject.h"
#include "VDxfText.h"
#include "VGDist.h"
#include "VGdbTbl.h"
#include "VGeom.h"
#include "VMatrix.h"
#include "VRound.h"
#include "VString.h"

#include <algorithm>
#include <cmath>

namespace {

bool Same(const VPt& a, const VPt& b) { return VIsZero(a.x - b.x) && VIsZero(a.y - b.y); }

double RoundHeight(const double& h)
{
    // The texts of a file mostly share a few heights: the last one rounded is kept.
    thread_local double lastIn = 0, lastOut = 0;
    thread_local bool known = false;
    if (known && h == lastIn && std::signbit(h) == std::signbit(lastIn)) return lastOut;
    lastOut = VRound(2, 5, 1).Round(h);
    lastIn = h;
    known = true;
    return lastOut;
}

// Both points of the text turned by a about c.
void Rotate(VString* s, const double& a, const VPt& c)
{
    VMatrix m;
    m.Move(-c.x, -c.y);
    m.Turn(a);
    m.Move(c.x, c.y);
    s->p1 = s->p1 * m;
    s->p2 = s->p2 * m;
}

} // namespace

void VDxfReadConv::ConvertText(VGdbTbl* target, const VDxfRec& rec, int matNo, const VGMatrix* sheet,
                               const VDxfObject& doc, VCElmAttr attr, int layerNo)
{
    const auto& t = static_cast<const VDxfText&>(rec);
    const int vertical = FindTextStyle(t.StyleName, doc, &attr, nullptr);
    auto* s = new VString;
    s->text = t.Text;
    s->prm.style = vertical ? VSTRSTYLE_VERT : VSTRSTYLE_HORZ;
    const double h = RoundHeight(t.Height);
    s->prm.height = s->prm.width = h;
    if (!VIsZero(t.WidthFactor)) s->prm.width = h * t.WidthFactor;
    const double len = s->prm.width * 0.5 * s->text.GetLength();
    // Seen from the front, a backward text runs the other way from its point and an upside-down
    // one hangs below its base line. The drawing shows them unmirrored in the same place and
    // keeps the flags for the export.
    const bool backward = (t.Generation & 2) != 0, upsideDown = (t.Generation & 4) != 0;
    const bool spread = t.HAlign == 3 || t.HAlign == 5;
    if (!spread && (t.HAlign != 0 || t.VAlign != 0 || backward || upsideDown)) {
        // Any other alignment than left on the base line: the second point is the one the text
        // hangs on, whatever the first says (many writers leave both the same).
        const VPt at = (t.HAlign != 0 || t.VAlign != 0) ? VPt{t.AlignX, t.AlignY} : VPt{t.X, t.Y};
        int hAlign = t.HAlign == 1 || t.HAlign == 4 ? 2 : t.HAlign == 2 ? 1 : 0;
        if (backward && hAlign != 2) hAlign = hAlign == 0 ? 1 : 0;
        // Base line and bottom stand on the point, middle centres on it, top hangs from it.
        int vAlign = t.HAlign == 4 || t.VAlign == 2 ? 2 : t.VAlign == 3 ? 0 : 1;
        if (upsideDown && vAlign != 2) vAlign = vAlign == 1 ? 0 : 1;
        if (vertical) vAlign = 2;
        s->prm.hAlign = hAlign;
        s->prm.vAlign = vAlign;
        // p1 -> p2 is the base line as long as the text, placed so that the anchor is the point.
        const double from = hAlign == 2 ? -len / 2 : hAlign == 1 ? -len : 0.0;
        const VPt u = vertical ? VPt{0.0, -1.0} : VPt{1.0, 0.0};
        s->p1 = {at.x + u.x * from, at.y + u.y * from};
        s->p2 = {s->p1.x + u.x * len, s->p1.y + u.y * len};
        if (!VIsZero(t.Rotation)) Rotate(s, VDegToRad(t.Rotation), at);
    } else if (spread && !vertical && !Same(VPt{t.X, t.Y}, VPt{t.AlignX, t.AlignY})) {
        // An aligned or fitted text runs from its first point to its second, whatever its
        // rotation says (writers need not set it).
        s->p1 = {t.X, t.Y};
        s->p2 = {t.AlignX, t.AlignY};
        s->prm.hAlign = 0;
        s->prm.haitiw = VSTRHAITIW_SPREAD;
    } else {
        s->p1 = {t.X, t.Y};
        // Without a justification the second alignment point is not part of the text (other
        // writers leave it out, and it reads as the origin).
        s->p2 = (t.HAlign == 0 && t.VAlign == 0) ? s->p1 : VPt{t.AlignX, t.AlignY};
        if (!Same(s->p1, s->p2)) {
            double a = -VGGetAngle(s->p1, s->p2);
            if (vertical) a -= VGetPi(0.5);
            Rotate(s, a, s->p1);
        }
        const VPt p1 = s->p1;
        if (!vertical) {
            s->prm.hAlign = 0;
            if (VIsZero(p1.x - s->p2.x) || t.HAlign == 0)
                s->p2.x = p1.x + len;
            else
                s->prm.haitiw = VSTRHAITIW_SPREAD;
        } else {
            s->prm.vAlign = 2;
            if (VIsZero(p1.y - s->p2.y) || t.HAlign == 0)
                s->p2.y = p1.y - len;
            else
                s->prm.haitiw = VSTRHAITIW_SPREAD;
        }
        if (!VIsZero(t.Rotation)) Rotate(s, VDegToRad(t.Rotation), s->p1);
    }
    if (!VIsZero(t.Oblique)) attr.flags |= VCELMATTR_ITALIC;
    const double z = t.Z;
    VCElm* elm = AddElement(target, s, attr, matNo, layerNo, sheet, nullptr, &z, nullptr);
    // A text just made holds no flags to take away: only a backward or upside-down one is asked.
    if (elm && (t.Generation & 6)) VDxfSetTextGeneration(elm, t.Generation);
}

void VDxfReadConv::ConvertMText(VGdbTbl* target, const VDxfRec& rec, int matNo, const VGMatrix* sheet,
                                const VDxfObject& doc, VCElmAttr attr, int layerNo)
{
    const auto& t = static_cast<const VDxfMText&>(rec);
    if (IsLinkedColumn(t, doc)) return;
    // A text its codes colour all of shows in that colour, and goes out in it.
    if (t.CodeColour.Color >= 0)
        attr.color = attr.textColor = VDxfDrawingColour(t.CodeColour.Color, -1);
    else if (t.CodeColour.TrueColor >= 0)
        attr.color = attr.textColor = VDxfNearestColour(t.CodeColour.TrueColor);
    const int vertical = FindTextStyle(t.StyleName, doc, &attr, nullptr);
    auto* s = new VString;
    s->text = t.Text;
    s->prm.style = vertical ? VSTRSTYLE_VERT : VSTRSTYLE_HORZ;
    s->prm.height = s->prm.width = RoundHeight(t.Height);
    // Base lines lie 5/3 of the height apart, times the file's spacing factor, as other programs
    // lay them out; lines of a centred or right-attached text line up as their attachment says.
    const double factor = t.LineSpacing > 0 ? t.LineSpacing : 1.0;
    s->prm.lineSpace = s->prm.height * (5.0 / 3.0 * factor - 1.0);
    if (t.Attachment >= 1 && t.Attachment <= 9) {
        static const int arrange[3] = {VSTRHAITIW_START, VSTRHAITIW_CENTER, VSTRHAITIW_END};
        s->prm.haitiw = arrange[(t.Attachment - 1) % 3];
    }
    const VPt at{t.X, t.Y};
    if (vertical) {
        const double d = s->GetDy(-1);
        s->p1 = {at.x + d, at.y};
        s->p2 = {at.x + d, at.y - t.Width};
        s->prm.vAlign = 0;
    } else {
        // The reference width lies around the point as the attachment says: a centred text has
        // half of it to each side, a right-attached one all of it to the left.
        const int column = t.Attachment >= 1 && t.Attachment <= 9 ? (t.Attachment - 1) % 3 : 0;
        const double from = column == 1 ? -t.Width / 2 : column == 2 ? -t.Width : 0.0;
        s->p1 = {at.x + from, at.y};
        s->p2 = {at.x + from + t.Width, at.y};
    }
    static const int anchors[10] = {-1, 6, 5, 4, 7, 8, 3, 0, 1, 2};
    if (t.Attachment >= 1 && t.Attachment <= 9) VGSetVStrPosMode(anchors[t.Attachment], &s->prm);
    auto nudge = [&] {
        if (Same(s->p1, s->p2)) s->p2.x += 0.001;
    };
    if (VIsZero(t.AxisX) && VIsZero(t.AxisY + 1.0) && VIsZero(t.AxisZ)) {
        Rotate(s, VDegToRad(270.0), at);
    } else {
        const double a = (VIsZero(t.AxisX) && VIsZero(t.AxisY)) ? 0.0 : VGetAngle(0, 0, t.AxisX, t.AxisY);
        if (!VIsZero(a)) {
            nudge();
            Rotate(s, a, at);
        }
    }
    if (!VIsZero(t.Rotation)) {
        nudge();
        Rotate(s, VDegToRad(t.Rotation), at);
    }
    const double z = t.Z;
    AddElement(target, s, attr, matNo, layerNo, sheet, nullptr, &z, nullptr);
}

bool VDxfReadConv::IsLinkedColumn(const VDxfMText& text, const VDxfObject& doc)
{
    if (m_linkedOf != &doc) {
        m_linkedOf = &doc;
        m_linked.clear();
        const auto take = [this](const VDxfTbl& list) {
            for (VDxfRec* r = list.TopData(); r; r = list.NextData(r))
                if (r->GetID() == VDXF_MTEXT)
                    for (DWORD h : static_cast<const VDxfMText*>(r)->ColumnHandles) m_linked.push_back(h);
        };
        take(doc);
        for (VDxfRec* b = doc.BlockTbl.TopData(); b; b = doc.BlockTbl.NextData(b))
            if (b->GetID() == VDXF_BLOCK) take(*static_cast<const VDxfBlock*>(b));
        std::sort(m_linked.begin(), m_linked.end());
    }
    // The first column names the others; the others show no text of their own.
    return text.Handle != 0 && std::binary_search(m_linked.begin(), m_linked.end(), text.Handle);
}
