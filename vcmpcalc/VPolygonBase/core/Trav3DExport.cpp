#include "TravData.h"
#include "TravFigure.h"

#include "V3DFileSave.h"
#include "VCmdCalcPrintJkn.h"
#include "VDocMgr.h"
#include "VGdbAttr.h"

#include <cmath>

namespace {

struct Ink {
    BYTE r = 0, g = 0, b = 0;
};

// The attribute table's colour of an item, as the viewer takes it (red, green, blue bytes).
Ink InkOf(const VGdbAttr* table, const VCElmAttr& attr)
{
    Ink ink;
    const VCColor* c = table ? table->GetColor(attr.color) : nullptr;
    if (!c) return ink;
    ink.r = static_cast<BYTE>(c->color & 0xFF);
    ink.g = static_cast<BYTE>((c->color >> 8) & 0xFF);
    ink.b = static_cast<BYTE>((c->color >> 16) & 0xFF);
    return ink;
}

// Sizes and widths in the viewer's whole units; never 0, which it would not draw.
BYTE AtLeastOne(const double& v)
{
    const int n = static_cast<int>(v);
    return static_cast<BYTE>(n <= 0 ? 1 : n > 255 ? 255 : n);
}

BYTE WidthOf(const VGdbAttr* table, const VCElmAttr& attr)
{
    const VCPen* pen = table ? table->GetPen(attr.pen) : nullptr;
    return AtLeastOne(pen ? pen->width * 10.0 : 0.0);
}

struct Writer {
    V3DFileSave* out;
    Ink point, name, leg, sight;
    BYTE size = 1, legWidth = 1, sightWidth = 1;

    // Every line the viewer would miss is a failed export, not a group quietly cut short.
    bool ok = true;

    void Point(const CString& label, const double& x, const double& y, const double& z)
    {
        ok = out->AddPt(" ", x, y, z, point.r, point.g, point.b, size) == 1 && ok;
        if (!label.IsEmpty()) ok = out->AddStr(label, x, y, z, x, y, z, name.r, name.g, name.b, 15) == 1 && ok;
    }
    void Line(bool isLeg, const double& x1, const double& y1, const double& z1, const double& x2, const double& y2,
              const double& z2)
    {
        const Ink& i = isLeg ? leg : sight;
        ok = out->AddLine(x1, y1, z1, x2, y2, z2, i.r, i.g, i.b, isLeg ? legWidth : sightWidth) == 1 && ok;
    }
};

// The open traverse and the radial survey: the station, its backsight and orientation line at the
// station's height, then every computed sight from the station in force (the open traverse moves
// on to each row that is not a side shot).
void Export3DSights(Writer& w, const VTravDesc& d, const TravPtRec* known, const std::vector<TravObsRec>& rows,
                    const double& markSize)
{
    const TravPtRec& back = known[0];
    const TravPtRec& st = known[1];
    w.Point(st.name, st.x, st.y, st.height);
    if (VTravHasXY(back)) w.Point(back.name, back.x, back.y, st.height);
    const double len = VTravOrientLength(back, st, rows, markSize);
    w.Line(false, st.x, st.y, st.height, st.x + len * std::cos(back.angle), st.y + len * std::sin(back.angle),
           st.height);
    double sx = st.x, sy = st.y, sz = st.height;
    for (const TravObsRec& r : rows) {
        if (!VTravIsCalc(r)) continue;
        w.Point(r.name, r.x, r.y, r.height);
        w.Line(true, sx, sy, sz, r.x, r.y, r.height);
        if (d.sideShots && !(r.flags & TRAVOBS_SIDE)) {
            sx = r.x;
            sy = r.y;
            sz = r.height;
        }
    }
}

// A free station: Ａ点, Ｂ点 and the station as given or located, all at the station's height, its
// lines to the references, and the sights from it once it is located.
void Export3DFree(Writer& w, const TravPtRec* known, const std::vector<TravObsRec>& rows)
{
    const TravPtRec& st = known[2];
    const bool located = (st.flags & TRAVPT_GIVEN) != 0;
    for (int k = 0; k < 3; ++k)
        if (known[k].flags & TRAVPT_GIVEN) w.Point(known[k].name, known[k].x, known[k].y, st.height);
    if (!located) return;
    for (int k = 0; k < 2; ++k)
        if (known[k].flags & TRAVPT_GIVEN) w.Line(false, st.x, st.y, st.height, known[k].x, known[k].y, st.height);
    for (const TravObsRec& r : rows) {
        if (!VTravIsCalc(r)) continue;
        w.Point(r.name, r.x, r.y, r.height);
        w.Line(true, st.x, st.y, st.height, r.x, r.y, r.height);
    }
}

} // namespace

int VTravData::CreateV3DFileSave(V3DFileSave* out)
{
    const VTravDesc& d = Desc();
    if (!out || !d.threeD) return 0;
    VDocMgr* mgr = GetDocMgr();
    VCmdCalcPrintElmJkn defaults;
    VCmdCalcPrintElmJknInit(&defaults);
    const VCmdCalcPrintElmJkn& jkn = mgr ? *mgr->GetCalcPrintElmJkn(GetID()) : defaults;
    const VGdbAttr* table = mgr ? mgr->GetAttr(-1) : nullptr;

    Writer w{out, {}, {}, {}, {}};
    w.point = InkOf(table, jkn.plot.attr);
    w.name = InkOf(table, jkn.pt.attr);
    w.leg = InkOf(table, jkn.line1.attr);
    w.sight = InkOf(table, jkn.line2.attr);
    w.size = AtLeastOne(jkn.plot.size * 5.0);
    w.legWidth = WidthOf(table, jkn.line1.attr);
    w.sightWidth = WidthOf(table, jkn.line2.attr);

    w.ok = out->GrpStart(name) == 1;
    const std::vector<TravObsRec> rows = CopyRows();
    if (!d.closes) {
        if (d.freeStation)
            Export3DFree(w, known, rows);
        else
            Export3DSights(w, d, known, rows, jkn.plot.size);
        w.ok = out->GrpEnd() == 1 && w.ok;
        return w.ok ? 1 : 0;
    }
    const int n = static_cast<int>(rows.size());
    const auto calc = VTravIsCalc;

    // The loop shows its base point and backsight; the connecting traverse only its stations,
    // its last line closing back to the start.
    int last = -1;
    if (d.loop) {
        const TravPtRec& base = known[1];
        const TravPtRec& back = known[0];
        w.Point(base.name, base.x, base.y, base.height);
        const double len = VTravOrientLength(back, base, rows, jkn.plot.size);
        const double bx = base.x + len * std::cos(back.angle);
        const double by = base.y + len * std::sin(back.angle);
        w.Point(back.name, bx, by, base.height);
        w.Line(false, base.x, base.y, base.height, bx, by, base.height);
    } else {
        last = 0;
        for (int i = 0; i < n; ++i)
            if (calc(rows[i])) last = i;
    }
    if (n > 0) {
        int p = 0;
        double sx = rows[0].x, sy = rows[0].y, sz = rows[0].height;
        for (int i = 1; i <= n; ++i) {
            const int c = i % n;
            if (!calc(rows[c])) continue;
            if (calc(rows[p])) {
                w.Point(rows[p].name, rows[p].x, rows[p].y, rows[p].height);
                const bool closing = p == last;
                w.Line(!closing, sx, sy, sz, rows[c].x, rows[c].y, rows[c].height);
                if (closing) break;
                sx = rows[c].x;
                sy = rows[c].y;
                sz = rows[c].height;
            }
            p = c;
        }
    }
    w.ok = out->GrpEnd() == 1 && w.ok;
    return w.ok ? 1 : 0;
}
