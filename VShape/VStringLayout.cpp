// Lines, extents and the outline of a text element.

#include "VFontCache.h"
#include "VGeom.h"
#include "VString.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

bool IsBreak(char c) { return c == '\r' || c == '\n'; }

// Past a break at p: one byte, and one more when it is the other byte of a CR LF or LF CR pair.
const char* SkipBreak(const char* p)
{
    const char first = *p++;
    if (IsBreak(*p) && *p != first) ++p;
    return p;
}

bool Wraps(const VString* s) { return (s->prm.flag & VSTRF_BOX) && (s->prm.flag & VSTRF_WRAP); }

bool IsVertical(const VStringPrm& prm) { return prm.style == VSTRSTYLE_VERT; }

// Finds where the line that begins at `at` ends (*end: the first byte not part of it) and where
// the next one begins (null when this is the last line).
// Characters of the first line of text, without wrapping.
struct LineCount {
    int chars = 0;
    int single = 0;
    int dbl = 0;
};

// Eight bytes at once are all printable ASCII (0x20 to 0x7F): none ends a line or starts a
// double-byte character. A byte below 0x20 borrows in the subtraction and sets its top bit.
bool AllPrintable(const char* p)
{
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return (((w - 0x2020202020202020ull) | w) & 0x8080808080808080ull) == 0;
}

// ScanLine without wrapping, counting the line's characters on the way (n may be null). Every
// measure of a text starts here, so it makes no copy of the text and calls nothing per byte.
// stop: the end of the text when known, so that runs of plain characters are counted eight
// bytes at a time without reading past it.
const char* ScanPlainLine(const char* at, const char** end, LineCount* n, const char* stop = nullptr)
{
    const char* p = at;
    int single = 0, dbl = 0;
    const char* next = nullptr;
    for (;;) {
        while (stop && stop - p >= 8 && AllPrintable(p)) {
            single += 8;
            p += 8;
        }
        const char c = *p;
        if (c == '\0') break;
        if (IsBreak(c)) {
            const char* after = SkipBreak(p);
            next = *after ? after : nullptr;
            break;
        }
        if (!VIsLeadByte(static_cast<unsigned char>(c))) {
            ++single;
            ++p;
            continue;
        }
        const char t = p[1];
        if (t == '\0') break;
        if (IsBreak(t)) {
            const char* after = SkipBreak(p + 1);
            next = *after ? after : nullptr;
            break;
        }
        ++dbl;
        p += 2;
    }
    *end = p;
    if (n) {
        n->single = single;
        n->dbl = dbl;
        n->chars = single + dbl;
    }
    return next;
}

const char* ScanLine(const char* at, const VString* s, const char** end)
{
    const bool wrap = s && Wraps(s);
    if (!wrap) return ScanPlainLine(at, end, nullptr);
    const char* p = at;
    VString work;
    work.VStringCopy(*s, 1);
    work.text.Empty();
    work.prm.flag = static_cast<BYTE>(work.prm.flag & ~VSTRF_WRAP);
    const double limit = IsVertical(s->prm) ? std::fabs(s->p2.y - s->p1.y) : std::fabs(s->p2.x - s->p1.x);
    int count = 0;
    for (;;) {
        const char c = *p;
        if (c == '\0') {
            *end = p;
            return nullptr;
        }
        if (IsBreak(c)) {
            *end = p;
            const char* next = SkipBreak(p);
            return *next ? next : nullptr;
        }
        int bytes = 1;
        if (!VStringIsHan(c)) {
            const char t = p[1];
            if (t == '\0') {
                *end = p;
                return nullptr;
            }
            if (IsBreak(t)) {
                *end = p;
                const char* next = SkipBreak(p + 1);
                return *next ? next : nullptr;
            }
            bytes = 2;
        }
        work.text += CString(p, bytes);
        if (count > 0 && work.GetDx(-1) > limit) {
            *end = p;
            return p;
        }
        ++count;
        p += bytes;
    }
}

LineCount CountFirstLine(const CString& text)
{
    LineCount n;
    const char* end = nullptr;
    ScanPlainLine(text.GetString(), &end, &n, text.GetString() + text.GetLength());
    return n;
}

// The start of line i, null when there is none.
const char* LineStart(const VString* s, int i)
{
    if (i < 0 || s->text.IsEmpty()) return nullptr;
    const char* at = s->text.GetString();
    for (int k = 0; k < i && at; ++k) at = VStringNextRec(at, s);
    return at;
}

VPt MoveBy(const VPt& p, const double& dist, const double& angle)
{
    // Most texts have no gap or shift: a step of nothing lands where it starts, to the bit.
    if (dist == 0 && std::isfinite(angle)) return p;
    VPt r;
    VMove(p.x, p.y, dist, angle, &r.x, &r.y);
    return r;
}

// MoveBy at the angle a turned by k half turns. The turn is worked out only for a step taken: an
// angle is finite turned or not, so a step of nothing stays where it starts as MoveBy has it.
VPt MoveTurned(const VPt& p, const double& dist, const double& a, const double& k)
{
    if (dist == 0 && std::isfinite(a)) return p;
    return MoveBy(p, dist, a + VGetPi(k));
}

} // namespace

const char* VStringNextRec(const char* at, const VString* s)
{
    if (!at) return nullptr;
    const char* end = nullptr;
    return ScanLine(at, s, &end);
}

void VStringGetRec(const char* at, CString* out, const VString* s)
{
    if (!out) return;
    out->Empty();
    if (!at) return;
    const char* end = nullptr;
    ScanLine(at, s, &end);
    *out = CString(at, static_cast<int>(end - at));
}

int VString::GetRecCnt() const
{
    if (text.IsEmpty()) return 0;
    int n = 1;
    for (const char* at = VStringNextRec(text.GetString(), this); at; at = VStringNextRec(at, this)) ++n;
    return n;
}

int VString::GetLength(int i) const
{
    CString line;
    return GetCString(i, &line) ? line.GetLength() : 0;
}

int VString::GetStrLength(int i) const
{
    CString line;
    if (!GetCString(i, &line)) return 0;
    return CountFirstLine(line).chars;
}

int VString::GetCString(int i, CString* out) const
{
    const char* at = LineStart(this, i);
    if (!at || !out) return 0;
    VStringGetRec(at, out, this);
    return 1;
}

int VString::SetUpProportional(VPro_PFont* pf) const
{
    const VStrFont* font = GetFont();
    if (!font || !(font->flags & VSTRFONT_PROP)) return 0;
    return pf->SetFace(font);
}

namespace {

int SetUpProportionalOf(const VString& s, VPro_PFont* pf)
{
    const VStrFont* font = s.GetFont();
    if (!font || !(font->flags & VSTRFONT_PROP)) return 0;
    return pf->SetFace(font);
}

// FirstLineWidthOf for a proportional face or vertical writing, which read the line itself. Kept
// out of line so that the plain measure does not pay for its frame.
[[gnu::noinline]] double MeasuredFirstLineWidth(const VString& s, const LineCount& n)
{
    const CString& text = s.text;
    const VStringPrm& prm = s.prm;
    const bool vertical = IsVertical(prm);
    double w = 0;
    CString line;
    VStringGetRec(text.GetString(), &line, nullptr);
    VPro_PFont pf;
    if (!vertical) {
        if (SetUpProportionalOf(s, &pf))
            w = pf.GetDx(&line, prm.width);
        else if (prm.flag & VSTRF_ZEN)
            w = n.chars * prm.width;
        else
            w = n.dbl * prm.width + n.single * prm.width * 0.5;
    } else {
        const VStrFont* font = s.GetFont();
        const bool fontUpright = font && (font->flags & VSTRFONT_UPRIGHT);
        const bool atFace = font && !font->face.IsEmpty() && font->face[0] == '@';
        if (prm.flag & VSTRF_ZEN) {
            w = n.chars * prm.height;
        } else if (SetUpProportionalOf(s, &pf)) {
            w = pf.GetDy(&line, prm.width, prm.height, (prm.flag & VSTRF_UPRIGHT) ? 1 : 0, fontUpright ? 1 : 0,
                         atFace ? 1 : 0);
        } else {
            const bool upright = fontUpright ? !atFace : (prm.flag & VSTRF_UPRIGHT) != 0;
            int full = n.dbl;
            int half = 0;
            const char* c = line.GetString();
            for (int i = 0; i < line.GetLength();) {
                if (!VStringIsHan(c[i])) {
                    i += 2;
                    continue;
                }
                if (upright && (fontUpright || VStringHanClass(c[i], c[i + 1]) == 1))
                    ++full;
                else
                    ++half;
                i += 1;
            }
            w = full * prm.height + half * prm.height * 0.5;
        }
    }
    if (n.chars > 1) w += (n.chars - 1) * prm.charSpace;
    return w;
}

// The width of the first line of s, whose characters are counted in n, were its points p1 and p2.
double FirstLineWidthOf(const VString& s, const LineCount& n, const VPt& p1, const VPt& p2)
{
    const VStringPrm& prm = s.prm;
    if (n.chars == 0) return 0.0;
    const bool vertical = IsVertical(prm);
    if (prm.haitiw == VSTRHAITIW_SPREAD && n.chars >= 2) {
        if (prm.flag & VSTRF_BOX) return vertical ? std::fabs(p2.y - p1.y) : std::fabs(p2.x - p1.x);
        return VGetDist(p1.x, p1.y, p2.x, p2.y);
    }
    const VStrFont* face = s.GetFont();
    // The plain horizontal measure needs only the counts: no copy of the line, no font set up.
    if (vertical || (face && (face->flags & VSTRFONT_PROP))) return MeasuredFirstLineWidth(s, n);
    double w = (prm.flag & VSTRF_ZEN) ? n.chars * prm.width : n.dbl * prm.width + n.single * prm.width * 0.5;
    if (n.chars > 1) w += (n.chars - 1) * prm.charSpace;
    return w;
}

} // namespace

double VString::FirstLineWidth() const { return FirstLineWidthOf(*this, CountFirstLine(text), p1, p2); }

double VString::GetDx(int i) const
{
    const int lines = GetRecCnt();
    if (lines == 0) return 0.0;
    if (lines > 1 || (prm.flag & VSTRF_BOX)) {
        if (i == -1) {
            double w = 0;
            for (int j = 0; j < lines; ++j) w = std::max(w, GetDx(j));
            return w;
        }
        VString line;
        line.VStringCopy(*this, 1);
        if (!GetCString(i, &line.text)) line.text.Empty();
        if (prm.flag & VSTRF_ZEN) line.ConvHanToZen();
        return line.FirstLineWidth();
    }
    if (prm.flag & VSTRF_ZEN) {
        VString zen;
        zen.VStringCopy(*this, 1);
        zen.ConvHanToZen();
        return zen.FirstLineWidth();
    }
    return FirstLineWidth();
}

double VString::GetDy(int i) const
{
    const double h = IsVertical(prm) ? prm.width : prm.height;
    if (i != -1) return h;
    const int lines = GetRecCnt();
    if (lines == 0) return 0.0;
    return lines * h + (lines - 1) * prm.lineSpace;
}

namespace {

// Get4Pt of s were its points p1 and p2. A text of more than one plain line is measured through
// s's own members, which read its own points: with plainOnly it is left, and the result is -1.
int OutlineAt(const VString& s, const VPt& p1, const VPt& p2, VPt* pts, bool plainOnly)
{
    const CString& text = s.text;
    const VStringPrm& prm = s.prm;
    if (!pts || text.IsEmpty()) return 0;
    // A single plain line, the usual text, is counted and measured in one scan of its bytes.
    int lines = 0;
    bool plainLine = false;
    double W = 0;
    if (!(prm.flag & (VSTRF_BOX | VSTRF_ZEN))) {
        LineCount n;
        const char* end = nullptr;
        plainLine = ScanPlainLine(text.GetString(), &end, &n, text.GetString() + text.GetLength()) == nullptr;
        if (plainLine) {
            lines = 1;
            W = FirstLineWidthOf(s, n, p1, p2);
        }
    }
    if (!plainLine) {
        if (plainOnly) return -1;
        lines = s.GetRecCnt();
        W = s.GetDx(-1);
    }
    const double H =
        plainLine ? lines * (IsVertical(prm) ? prm.width : prm.height) + (lines - 1) * prm.lineSpace : s.GetDy(-1);
    const bool spread = prm.haitiw == VSTRHAITIW_SPREAD;
    // VIsZero's own test against the one tolerance, read once for the whole outline.
    const double zero = VGetZero();
    const auto isZero = [zero](double v) { return zero > std::fabs(v); };
    if (isZero(W) && !spread) return 0;
    if (isZero(H)) return 0;
    if (!std::isfinite(W) || !std::isfinite(H)) return 0;
    const bool vertical = IsVertical(prm);
    const bool hOk = spread || (prm.hAlign >= 0 && prm.hAlign <= 2);
    const bool vOk = prm.vAlign >= 0 && prm.vAlign <= 2;
    VPt S;
    double a = 0;
    if (prm.flag & VSTRF_BOX) {
        const double x1 = std::min(p1.x, p2.x), x2 = std::max(p1.x, p2.x);
        const double y1 = std::min(p1.y, p2.y), y2 = std::max(p1.y, p2.y);
        // Across the box the text is W long in horizontal writing, H wide in vertical writing.
        const double across = vertical ? H : W;
        const double along = vertical ? W : H;
        a = vertical ? VGetPi(1.5) : 0.0;
        if (hOk && vOk) {
            if (spread || prm.hAlign == 2)
                S.x = (x1 + x2) / 2 - across / 2;
            else if (prm.hAlign == 0)
                S.x = x1;
            else
                S.x = x2 - across;
            if (!vertical) {
                S.y = prm.vAlign == 0 ? y2 - along : prm.vAlign == 1 ? y1 : (y1 + y2) / 2 - along / 2;
            } else {
                // The column runs down from S, so it covers S.y - W .. S.y.
                S.y = prm.vAlign == 0 ? y2 : prm.vAlign == 1 ? y1 + along : (y1 + y2) / 2 + along / 2;
            }
        }
    } else {
        VPt P = p1, Q = p2;
        const bool same = isZero(P.x - Q.x) && isZero(P.y - Q.y);
        if (same) {
            if (vertical)
                Q.y -= 0.001;
            else
                Q.x += 0.001;
        }
        // A text along the x axis, nearly every one, has the angle atan2 gives it exactly: no turn.
        a = P.y == Q.y && Q.x > P.x ? 0.0 : VGetAngle(P.x, P.y, Q.x, Q.y);
        const double down = prm.vAlign == 0 ? H : prm.vAlign == 2 ? H / 2 : 0.0;
        const bool gap = (prm.vAlign == 0 || prm.vAlign == 1) && prm.baseGap != 0;
        // With no gap, shift or drop every step below stays where it starts, to the bit.
        if (gap || prm.shift != 0 || down != 0 || !std::isfinite(a)) {
            if (prm.vAlign == 1) {
                P = MoveTurned(P, prm.baseGap, a, 0.5);
                Q = MoveTurned(Q, prm.baseGap, a, 0.5);
            } else if (prm.vAlign == 0) {
                P = MoveTurned(P, prm.baseGap, a, 1.5);
                Q = MoveTurned(Q, prm.baseGap, a, 1.5);
            }
            P = MoveBy(P, prm.shift, a);
            Q = MoveBy(Q, prm.shift, a);
            P = MoveTurned(P, down, a, 1.5);
            Q = MoveTurned(Q, down, a, 1.5);
        }
        if (hOk && vOk) {
            if (spread || prm.hAlign == 2) {
                const VPt mid = (P + Q) / 2.0;
                S = MoveBy(mid, -(same ? W / 2 - 0.0005 : W / 2), a);
            } else if (prm.hAlign == 0) {
                S = P;
            } else {
                S = MoveBy(Q, -(same ? W - 0.001 : W), a);
            }
        }
    }
    pts[0] = S;
    if (isZero(a)) {
        // The sums of S and (W, 0), (W, H) and (0, H), the zeros added as well.
        pts[1] = VPt{S.x + W, S.y + 0.0};
        pts[2] = VPt{S.x + W, S.y + H};
        pts[3] = VPt{S.x + 0.0, S.y + H};
    } else {
        pts[1] = MoveBy(pts[0], W, a);
        pts[2] = MoveBy(pts[1], H, VGetAngle(pts[0].x, pts[0].y, pts[1].x, pts[1].y) + VGetPi(0.5));
        pts[3] = MoveBy(pts[2], W, VGetAngle(pts[1].x, pts[1].y, pts[2].x, pts[2].y) + VGetPi(0.5));
    }
    return 1;
}

} // namespace

int VString::Get4Pt(VPt* pts) const { return OutlineAt(*this, p1, p2, pts, false); }

int VStringGet4PtAt(const VString& s, const VPt& p1, const VPt& p2, VPt* pts)
{
    return OutlineAt(s, p1, p2, pts, true);
}

void VString::SetLensizeToOnesize(const double& length)
{
    const double s = prm.charSpace;
    VString unit;
    unit.VStringCopy(*this, 1);
    unit.prm.height = 1.0;
    unit.prm.width = 1.0;
    unit.prm.charSpace = 0.0;
    VPt pts[4];
    if (!unit.Get4Pt(pts)) return;
    const double D = VGetDist(pts[0].x, pts[0].y, pts[1].x, pts[1].y);
    if (VIsZero(D)) return;
    const int n = GetStrLength(0);
    const double size = (length - (n - 1) * s) / D;
    if (!std::isfinite(size)) return;
    if (IsVertical(prm))
        prm.height = size;
    else
        prm.width = size;
}
