/*
 * Draws the records once onto a recording device, then walks the recorded calls and writes each
 * one it knows as an enhanced-metafile record. Drawing ends before writing starts, so the second
 * pass depends only on the list of calls and their order. Numbers pass through a clamping
 * conversion and texts become UTF-16. The state carried from call to call is the pen, brush and
 * font handle in use; a call whose name has no branch leaves nothing in the result.
 */
#include "VCExMetaWrite.h"

#include "VCBuff.h"
#include "VCExEmfWriter.h"
#include "VCadDraw.h"
#include "VGDist.h"
#include "VMatrix.h"
#include "VRecordDC.h"
#include "VRect.h"
#include "VTextCodec.h"

#include <QString>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

// Clamps before the cast, since casting a double outside the int range is undefined. The fraction
// is cut towards zero, so 2.9 gives 2 and -2.9 gives -2.
std::int32_t I(double v) { return static_cast<std::int32_t>(std::max<double>(INT_MIN, std::min<double>(INT_MAX, v))); }

std::u16string Utf16(const CString& text) { return VToQString(text).toStdU16String(); }

} // namespace

QByteArray VCExRecordsToMeta(VCadDraw* draw, const VCBuff* recs, const CString& description)
{
    VRect box;
    if (!draw || !recs || !recs->GetRect(&box)) return QByteArray();
    box.Sort();
    VMatrix m;
    // Moves first, then scales, so the shift is in drawing units. With a box of x 10 to 60 and y
    // 20 to 50, (10, 50) becomes (0, 0) and (60, 20) becomes (5000, -3000).
    m.Move(-box.x1, -box.y2);
    m.Scale(100.0);
    VRecordDC dc(1920, 1080);
    // The flags and paper colour belong to the caller's drawer. They are kept here and set again
    // after End, so a return added in between would leave the drawer changed.
    const WORD oldFlags = draw->GetFlag();
    const COLORREF oldPaper = draw->GetColor(VCD_COLID_PAPER);
    draw->SetFlag(0x44, 1);
    draw->SetColor(VCD_COLID_PAPER, 0xFFFFFF);
    draw->Begin(&dc, m);
    for (int i = 0; i < recs->GetNum(); ++i)
        if (const VGdbRec* r = recs->Get(i)) draw->Draw(r);
    draw->End();
    draw->SetFlag(oldFlags, 0);
    draw->SetColor(VCD_COLID_PAPER, oldPaper);

    const std::int32_t fw = VGDtoI(box.GetDx() * 100.0), fh = VGDtoI(box.GetDy() * 100.0);
    // Y runs upwards in the recorded calls, so the bounds reach from -fh to 0, while the frame is
    // given as a plain size from 0 to fh.
    VCExEmfWriter e({0, -fh, fw, 0}, {0, 0, fw, fh}, Utf16(description));
    e.Rec(17, {3}); // MM_HIMETRIC

    // Pens at handles 1 and 2, brushes at 3 and 4, fonts at 5 and 6, each created, selected and
    // the one before it deleted.
    int pen = 1, brush = 3, font = 5;
    // Alternates between two handles. The pen slot starts at 1, so the first pen gets handle 2,
    // the next 1, then 2 again.
    auto swap = [](const int* slot, int first) { return *slot == first ? first + 1 : first; };
    bool havePen = false, haveBrush = false, haveFont = false;
    for (const VDCCall& c : dc.Calls()) {
        if (c.dc != 0) continue;
        const auto& a = c.args;
        // An argument the call does not have reads as 0, so short calls never index past the end.
        auto arg = [&](std::size_t i) { return i < a.size() ? I(a[i]) : 0; };
        std::vector<POINT> pts = c.points;
        if (c.name == "SelectPen") {
            const int h = swap(&pen, 1);
            e.Rec(38, {h, arg(0), arg(1), 0, arg(2)});
            e.Rec(37, {h});
            // The old pen goes only after the new one is selected, so the handle deleted is never
            // the one in use. The first selection has nothing to delete.
            if (havePen) e.Rec(40, {pen});
            pen = h, havePen = true;
        } else if (c.name == "SelectBrush") {
            const int h = swap(&brush, 3);
            e.Rec(39, {h, arg(0), arg(1), arg(2)});
            e.Rec(37, {h});
            if (haveBrush) e.Rec(40, {brush});
            brush = h, haveBrush = true;
        } else if (c.name == "SelectFont") {
            const int h = swap(&font, 5);
            e.Begin(82);
            e.I32(h);
            // arg(2) is written twice because the font structure holds escapement and orientation
            // as separate fields.
            for (std::int32_t v : {arg(0), arg(1), arg(2), arg(2), arg(3)}) e.I32(v); // height to weight
            const BYTE flags[4] = {static_cast<BYTE>(arg(4) ? 1 : 0), 0, 0, static_cast<BYTE>(arg(5))};
            e.Raw(flags, 4);
            e.I32(0);
            std::u16string face = Utf16(c.text);
            // The face field has a fixed size of 32 UTF-16 units, the 64 bytes written next, so a
            // shorter name is filled up with zeros.
            face.resize(32, u'\0');
            e.Raw(face.data(), 64);
            for (int i = 0; i < 64 + 32; ++i) e.U16(0); // full name and style
            e.End();
            e.Rec(37, {h});
            if (haveFont) e.Rec(40, {font});
            font = h, haveFont = true;
        } else if (c.name == "MoveTo") {
            e.Rec(27, {arg(0), arg(1)});
        } else if (c.name == "LineTo") {
            e.Rec(54, {arg(0), arg(1)});
        } else if (c.name == "Polyline" || c.name == "Polygon" || c.name == "PolylineTo") {
            e.Begin(c.name == "Polyline" ? 4 : c.name == "Polygon" ? 3 : 6);
            e.Bounds(pts);
            e.I32(static_cast<std::int32_t>(pts.size()));
            for (const POINT& p : pts) e.I32(p.x), e.I32(p.y);
            e.End();
        } else if (c.name == "Arc" && a.size() >= 8) {
            e.Rec(45, {arg(0), arg(1), arg(2), arg(3), arg(4), arg(5), arg(6), arg(7)});
        } else if (c.name == "Ellipse" && a.size() >= 4) {
            e.Rec(42, {arg(0), arg(1), arg(2), arg(3)});
        } else if (c.name == "Rectangle" && a.size() >= 4) {
            e.Rec(43, {arg(0), arg(1), arg(2), arg(3)});
        } else if (c.name == "SetTextColor") {
            e.Rec(24, {arg(0)});
        } else if (c.name == "SetTextAlign") {
            e.Rec(22, {arg(0)});
        } else if (c.name == "SetBkMode") {
            e.Rec(18, {arg(0)});
        } else if (c.name == "SetArcDirection") {
            e.Rec(57, {arg(0)});
        } else if (c.name == "TextOut" && a.size() >= 2) {
            const std::u16string text = Utf16(c.text);
            if (text.empty()) continue;
            e.Begin(84);
            for (std::int32_t v : {arg(0), arg(1), arg(0), arg(1)}) e.I32(v);
            e.I32(1);
            e.F32(0), e.F32(0);
            e.I32(arg(0)), e.I32(arg(1));
            e.I32(static_cast<std::int32_t>(text.size()));
            // Offset of the string from the start of the record: 36 bytes up to the scales, then
            // 40 for the reference point, count, offset, options, rectangle and spacing offset. A
            // field added before the text must change this number.
            e.I32(76);
            e.I32(0);
            for (std::int32_t v : {0, 0, -1, -1}) e.I32(v);
            e.I32(0);
            e.Raw(text.data(), text.size() * 2);
            e.End();
        } else if (c.name == "BeginPath") {
            e.Rec(59, {});
        } else if (c.name == "EndPath") {
            e.Rec(60, {});
        } else if (c.name == "CloseFigure") {
            e.Rec(61, {});
        } else if (c.name == "FillPath" || c.name == "StrokeAndFillPath" || c.name == "StrokePath") {
            e.Rec(c.name == "FillPath" ? 62 : c.name == "StrokeAndFillPath" ? 63 : 64, {0, 0, 0, 0});
        } else if (c.name == "SaveDC") {
            e.Rec(33, {});
        } else if (c.name == "RestoreDC") {
            // -1 means the state saved last, which keeps nested saves and restores paired.
            e.Rec(34, {-1});
        }
    }
    return e.Finish();
}
