// A text taken apart into one element per line or per character, placed where each stands.

#include "VFontCache.h"
#include "VGBuff.h"
#include "VGeom.h"
#include "VMatrix.h"
#include "VString.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

VPt MoveBy(const VPt& p, const double& dist, const double& angle)
{
    VPt r;
    VMove(p.x, p.y, dist, angle, &r.x, &r.y);
    return r;
}

double Angle(const VPt& a, const VPt& b) { return VGetAngle(a.x, a.y, b.x, b.y); }

double Dist(const VPt& a, const VPt& b) { return VGetDist(a.x, a.y, b.x, b.y); }

VPt Mid(const VPt& a, const VPt& b) { return VPtCopy((a.x + b.x) / 2, (a.y + b.y) / 2); }

// A turn by angle about the centre of the element's outline; nothing without an outline.
void TurnAboutCentre(VString* s, const double& angle)
{
    VPt pts[4];
    if (!s->Get4Pt(pts)) return;
    const VPt c = Mid(pts[0], pts[2]);
    VMatrix m;
    // Shifting the centre to the origin, turning there and shifting back leaves the centre where
    // it was.
    m.Move(-c.x, -c.y);
    m.Turn(angle);
    m.Move(c.x, c.y);
    s->Matrix(m);
}

// Points into the line's own buffer, so it is valid only while that text is neither changed nor
// destroyed.
struct Char {
    const char* p;
    int bytes;
};

// The characters of one line (a lead byte without its trail byte ends it).
std::vector<Char> Chars(const CString& line)
{
    std::vector<Char> out;
    const char* s = line.GetString();
    const int n = line.GetLength();
    // One allocation: a line has at most as many characters as bytes.
    out.reserve(static_cast<size_t>(n > 0 ? n : 0));
    for (int i = 0; i < n;) {
        if (!VStringIsHan(s[i])) {
            if (i + 1 >= n) break;
            out.push_back({s + i, 2});
            i += 2;
        } else {
            out.push_back({s + i, 1});
            i += 1;
        }
    }
    return out;
}

// The caller owns the result. The copy brings the template's parameters and font along; p1 and p2
// still have to be set.
VString* NewChar(const VString& tmpl, const Char& c)
{
    auto e = std::make_unique<VString>();
    *e = tmpl;
    e->text = CString(c.p, c.bytes);
    return e.release();
}

// The characters of a horizontal or oblique line L, placed along it from O to E as copies of C;
// first is where they start in out.
void DivideAcross(const VString& L, const VString& C, const std::vector<Char>& chars, VPro_PFont& pf, bool prop,
                  bool spread, const VPt& O, const VPt& E, int first, VGBuff* out)
{
    const int n = static_cast<int>(chars.size());
    const double w = L.prm.width;
    const bool zen = (L.prm.flag & VSTRF_ZEN) != 0;
    auto advance = [&](const Char& c) {
        // Fixed pitch: with width 10 a two-byte character advances 10 and a one-byte one 5, or 10
        // when VSTRF_ZEN is set.
        if (!prop) return c.bytes == 2 ? w : (zen ? w : w / 2);
        CString ch(c.p, c.bytes);
        // The byte is widened before measuring, so the advance is that of the full-width form.
        if (zen && c.bytes == 1) {
            VString z;
            z.text = ch;
            z.ConvHanToZen();
            ch = z.text;
        }
        return pf.GetDx(&ch, w);
    };
    double F = L.prm.charSpace;
    if (spread) {
        if (!prop && n >= 2) {
            int single = 0, dbl = 0;
            for (const Char& c : chars) (c.bytes == 2 ? dbl : single)++;
            const double singleAdvance = zen ? w : w / 2;
            // Spreading replaces charSpace by the gap that makes the last character end at E.
            // Three one-byte characters of advance 5 over a distance of 35 leave (35 - 15) / 2 =
            // 10 for each gap. The test for two characters keeps the divisor above zero.
            F = (Dist(O, E) - (single * singleAdvance + dbl * w)) / (n - 1);
        } else if (prop && L.GetStrLength(0) >= 2) {
            F = (Dist(O, E) - pf.GetDx(&L.text, w)) / (n - 1);
        }
    }
    VPt A = O;
    for (const Char& c : chars) {
        VString* e = NewChar(C, c);
        e->p1 = A;
        e->p2 = MoveBy(A, advance(c), Angle(A, E));
        out->Add(e);
        // The next start is this end plus the gap: from 0 with advance 10 and F 2, the second
        // character begins at 12.
        A = MoveBy(e->p2, F, Angle(e->p1, e->p2));
    }
    if (L.prm.style == VSTRSTYLE_OBLIQUE) {
        // Elements before first belong to whatever out held earlier and must keep their direction.
        for (int k = first; k < out->GetNum(); ++k) {
            auto* e = static_cast<VString*>(out->Get(k));
            const double a = Angle(e->p1, e->p2);
            // The character was laid along the slope; turning it back by that angle about its own
            // centre levels it without moving it off the line.
            if (!VIsZero(a)) TurnAboutCentre(e, -a);
        }
    }
}

// The characters of a vertical line L, placed down it from O to E as copies of C.
void DivideDown(const VString& L, const VString& C, const std::vector<Char>& chars, VPro_PFont& pf, bool prop,
                bool spread, const VPt& O, const VPt& E, VGBuff* out)
{
    const int n = static_cast<int>(chars.size());

    const double Ht = L.prm.height;
    const double Wd = L.prm.width;
    const VStrFont* font = L.GetFont();
    const int vf = (font && (font->flags & VSTRFONT_VERT)) ? 1 : 0;
    // A vertical face overrides the upright flag, so half-width characters then take the branch
    // that lays them along the column.
    const int U = vf ? 0 : ((L.prm.flag & VSTRF_UPRIGHT) ? 1 : 0);
    auto hanClass = [&](size_t k) {
        // The class depends on the following byte too, because a katakana and its voicing mark
        // form a pair; the last character sees '\0'.
        const char next = k + 1 < chars.size() ? chars[k + 1].p[0] : '\0';
        return VStringHanClass(chars[k].p[0], next);
    };
    double F = L.prm.charSpace;
    if (spread && n >= 2) {
        if (!prop) {
            int half = 0, full = 0;
            for (size_t k = 0; k < chars.size(); ++k) {
                // A half-width character set upright fills a whole cell, one lying along the
                // column half a cell. With Ht 10, one full and two half cells take 20, so a
                // distance of 50 leaves two gaps of 15.
                if (chars[k].bytes == 2 || (U && hanClass(k) == 1))
                    ++full;
                else
                    ++half;
            }
            F = (Dist(O, E) - (half * Ht / 2 + full * Ht)) / (n - 1);
        } else if (L.GetStrLength(0) >= 2) {
            const double len = pf.GetDy(&L.text, Wd, Ht, (L.prm.flag & VSTRF_UPRIGHT) ? 1 : 0, vf, vf);
            F = (Dist(O, E) - len) / (L.GetStrLength(0) - 1);
        }
    }
    auto measured = [&](const Char& c, const double& size) {
        CString ch(c.p, c.bytes);
        return pf.GetDx(&ch, size);
    };
    VPt S = O;
    for (size_t k = 0; k < chars.size(); ++k) {
        const Char& c = chars[k];
        const double d = Angle(S, E);
        // d runs down the column and r across it. Points set along d lay a character on its side,
        // points set along r stand it upright. S is the start of the current cell and Q its end.
        const double r = d + VGetPi(0.5);
        VPt Q;
        VString* e = NewChar(C, c);
        std::unique_ptr<VString> pair;
        if (c.bytes == 1) {
            const int cls = hanClass(k);
            if (U == 0 || cls == 0) {
                const double h = prop ? measured(c, Ht) : Ht / 2;
                Q = MoveBy(S, h, d);
                e->p1 = S;
                e->p2 = Q;
                // Lying along the column, the character's height spans the column's width and its
                // width runs down the column, hence the swap.
                e->prm.height = Wd;
                e->prm.width = Ht;
            } else if (cls == 1) {
                Q = MoveBy(S, Ht, d);
                const double m = prop ? measured(c, Wd) : Wd / 2;
                // Centres the character in the cell: with Wd 10 and m 5 it stands from 2.5 to 7.5.
                // One wider than the cell gives a negative t and starts at the edge instead.
                double t = (Wd - m) / 2;
                if (!(t > 0)) t = 0;
                e->p1 = MoveBy(Q, t, r);
                e->p2 = MoveBy(Q, t + m, r);
                e->prm.height = Ht;
                e->prm.width = Wd;
            } else {
                // A katakana and its voicing mark side by side across one cell.
                Q = MoveBy(S, Ht, d);
                e->p1 = Q;
                e->p2 = MoveBy(Q, Wd / 2, r);
                e->prm.height = Ht;
                e->prm.width = Wd;
                if (k + 1 < chars.size()) {
                    pair.reset(NewChar(C, chars[k + 1]));
                    pair->p1 = MoveBy(Q, Wd / 2, r);
                    pair->p2 = MoveBy(Q, Wd, r);
                    pair->prm.height = Ht;
                    pair->prm.width = Wd;
                    // The mark is already placed in this cell, so the loop must not give it
                    // another one.
                    ++k;
                }
            }
        } else {
            const int cls = VStringZenClass(c.p[0], c.p[1]);
            Q = MoveBy(S, Ht, d);
            if (vf || cls == 1) {
                e->p1 = S;
                e->p2 = Q;
                e->prm.height = Wd;
                e->prm.width = prop ? 0.85 * Ht : Ht;
            } else {
                double t2 = 0, m2 = Wd;
                if (prop) {
                    const double m = measured(c, Wd);
                    m2 = m;
                    t2 = (Wd - m) / 2 > 0 ? (Wd - 0.85 * m) / 2 : 0.0;
                }
                // Class 2 stands on the cell's starting edge at S, the rest on its far edge at Q,
                // one Ht further down the column.
                if (cls == 2) {
                    e->p1 = MoveBy(S, t2, r);
                    e->p2 = MoveBy(S, t2 + m2, r);
                } else {
                    e->p1 = MoveBy(Q, t2, r);
                    e->p2 = MoveBy(Q, t2 + Wd, r);
                }
                e->prm.height = Ht;
                e->prm.width = prop ? 0.85 * Wd : Wd;
            }
        }
        out->Add(e);
        // Added after its base character, so out keeps the reading order.
        if (pair) out->Add(pair.release());
        S = MoveBy(Q, F, Angle(S, Q));
    }
}

} // namespace

int VString::GetVString(int i, VString* out) const
{
    if (!out) return 0;
    VString self;
    const VString* srcp = this;
    // When out is this element, the text is replaced below before the outline is measured, so the
    // source has to be a separate copy.
    if (out == this) {
        self = *this;
        srcp = &self;
    } else {
        *out = *this;
    }
    const VString& src = *srcp;
    // Another element passed as out already holds the whole text here, so after a return of 0 its
    // content is not a line.
    if (i < 0) return 0;
    const char* at = src.text.IsEmpty() ? nullptr : src.text.GetString();
    for (int k = 0; k < i && at; ++k) at = VStringNextRec(at, &src);
    if (!at) return 0;
    VStringGetRec(at, &out->text, &src);
    VPt pts[4];
    if (!src.Get4Pt(pts)) return 0;
    const VPt c3 = pts[3], c2 = pts[2];
    const double h = src.prm.style == VSTRSTYLE_VERT ? src.prm.width : src.prm.height;
    const double a = h + i * (src.prm.lineSpace + h);
    // Three quarters of a turn from the direction c3 to c2 points from that edge across the block,
    // towards the side of the base line.
    const double b = Angle(c3, c2) + VGetPi(1.5);
    out->p1 = MoveBy(c3, a, b);
    out->p2 = MoveBy(c2, a, b);
    out->prm.baseGap = 0.0;
    out->prm.shift = 0.0;
    // The line's points now span the whole block, so its place between them comes from haitiw.
    // Spreading is not an alignment, so in that case hAlign stays.
    out->prm.hAlign = src.prm.haitiw != VSTRHAITIW_SPREAD ? src.prm.haitiw : src.prm.hAlign;
    out->prm.haitiw = src.prm.haitiw;
    out->prm.vAlign = 1;
    // p1 and p2 are now the ends of a base line, no longer opposite corners.
    out->prm.flag = static_cast<BYTE>(out->prm.flag & ~VSTRF_BOX);
    if (src.prm.flag & VSTRF_READABLE) {
        out->prm.flag = static_cast<BYTE>(out->prm.flag & ~VSTRF_READABLE);
        const double d = Angle(out->p1, out->p2);
        // The upper bound is included and the lower is not: a horizontal line at half a pi stays,
        // one at 1.5 pi is turned. The flag was dropped above because the turn now lies in the
        // points themselves.
        const bool upsideDown =
            src.prm.style == VSTRSTYLE_VERT ? (d > 0 && d <= VGetPi()) : (d > VGetPi(0.5) && d <= VGetPi(1.5));
        if (upsideDown) TurnAboutCentre(out, VGetPi());
    }
    return 1;
}

int VString::DivRecGStr(VGBuff* out) const
{
    if (!out) return 0;
    const int lines = GetRecCnt();
    int added = 0;
    for (int i = 0; i < lines; ++i) {
        VString tmp;
        // A line that cannot be measured is skipped, and the others are still delivered.
        if (!GetVString(i, &tmp)) continue;
        auto e = std::make_unique<VString>();
        *e = tmp;
        out->Add(e.release());
        ++added;
    }
    return added ? 1 : 0;
}

int VString::DivOneGStr(VGBuff* out) const
{
    if (!out) return 0;
    // The lines DivRecGStr gives, each taken apart as it is made: a text drawn character by
    // character passes here on every paint of a new view.
    const int lines = GetRecCnt();
    int added = 0;
    // One element serves all lines, since GetVString refills it and DivideLine puts only copies
    // into out.
    VString line;
    for (int i = 0; i < lines; ++i) {
        if (!GetVString(i, &line)) continue;
        line.DivideLine(out);
        // Counts the lines obtained, not the characters they gave.
        ++added;
    }
    return added ? 1 : 0;
}

// Sets the characters of this line element into out.
void VString::DivideLine(VGBuff* out) const
{
    const VString& L = *this;
    VPt pts[4];
    if (!Get4Pt(pts)) return;
    VString C;
    C = L;
    // Every character gets its direction from its own p1 and p2, so the template is horizontal
    // even for a vertical line.
    C.prm.style = VSTRSTYLE_HORZ;
    C.prm.vAlign = 1;
    // NewChar copies the template for each character; emptied, it does not carry the whole line's
    // text along.
    C.text.Empty();
    const VPt O = pts[0], E = pts[1];
    VPro_PFont pf;
    const bool prop = L.SetUpProportional(&pf) != 0;
    const std::vector<Char> chars = Chars(L.text);
    const bool spread = L.prm.haitiw == VSTRHAITIW_SPREAD;
    const int first = out->GetNum();

    // A line of any other style adds nothing to out.
    if (L.prm.style == VSTRSTYLE_HORZ || L.prm.style == VSTRSTYLE_OBLIQUE)
        DivideAcross(L, C, chars, pf, prop, spread, O, E, first, out);
    else if (L.prm.style == VSTRSTYLE_VERT)
        DivideDown(L, C, chars, pf, prop, spread, O, E, out);
}
