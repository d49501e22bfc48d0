/*
 * Turns the parts of a figure into records, either in an element's existing work group or in a new
 * group for print. Both ways choose the figure conditions, let the caller build the parts against
 * them and pass each part to one painter, which finds the item's style, makes the record and adds
 * it to the group. Only print obeys the item switches, may exchange the axes and writes angles in
 * the printed form. Print also has a last pass, after all parts are drawn, that moves angle texts
 * off the point names.
 */
#include "VCalcFigDraw.h"

#include "VCElm.h"
#include "VCadCalcGrp.h"
#include "VCircle.h"
#include "VCmdCalcHelper.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VCmdCalcPrintJkn.h"
#include "VDocMgr.h"
#include "VGMatrix.h"
#include "VGdbTbl.h"
#include "VLine.h"
#include "VString.h"
#include "VSurvCompElm.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {

// What an item draws with: its attribute (with the display number of its kind), layer, text size
// and record type.
struct VCalcFigStyle {
    VCElmAttr attr;
    int layer = 0;
    double size = 0.0;
    int typeNo = 0;
};

VCalcFigStyle VCalcFigStyleOf(const VCmdCalcPrintElmJkn& j, int item)
{
    VCalcFigStyle s;
    // Point names and the default case keep 2; the other cases put their own number here for the
    // attribute call at the end.
    UINT kind = 2;
    auto text = [&s](const VCmdCalcPrintElmJknText& g, int typeNo) {
        s.attr = g.attr;
        s.layer = g.layer;
        s.size = g.size;
        s.typeNo = typeNo;
    };
    switch (item) {
    case VCMDCALCPRINT_LINE1: s.attr = j.line1.attr, s.layer = j.line1.layer, s.typeNo = 107, kind = 3; break;
    case VCMDCALCPRINT_LINE2: s.attr = j.line2.attr, s.layer = j.line2.layer, s.typeNo = 107, kind = 4; break;
    case VCMDCALCPRINT_PTNAME:
        text(j.pt, 101);
        // Names stand on the marks' layer.
        s.layer = j.plot.layer;
        break;
    case VCMDCALCPRINT_COORD:
    case VCMDCALCPRINT_HEIGHT:
        s.attr = j.coord.attr, s.layer = j.coord.layer, s.size = j.coord.size, s.typeNo = 108, kind = 11;
        break;
    case VCMDCALCPRINT_DIST: text(j.dist, 103), kind = 5; break;
    case VCMDCALCPRINT_DIRANG: text(j.dirAng, 104), kind = 6; break;
    case VCMDCALCPRINT_INNANG: text(j.innAng, 105), kind = 7; break;
    case VCMDCALCPRINT_AREA: text(j.area, 106), kind = 8; break;
    // Type 0 means the item has none, so the record keeps the type it was made with.
    case VCMDCALCPRINT_OTHER: text(j.other, 0), kind = 9; break;
    default:
        s.attr = j.plot.attr, s.layer = j.plot.layer, s.size = j.plot.size, s.typeNo = VCMDCALCPRINT_PLOT_TYPE;
        break;
    }
    // Must come after the switch, because it works on the attribute the case has just copied.
    VCmdCalcGetVCElmAttr(nullptr, &s.attr, kind);
    return s;
}

CString VCalcFigFixed(const double& v, const char* form)
{
    CString s;
    s.Format(form, v);
    return s;
}

CString VCalcFigTextOf(const VCalcFigPart& p, VDocMgr* mgr, bool print)
{
    switch (p.value) {
    // Without a document a length gets three decimals, so 12.3456 reads 12.346, and an angle is
    // written as the bare stored number with six.
    case VCALCFIG_DIST: return mgr ? mgr->DRndText(p.number, 0) : VCalcFigFixed(p.number, "%.3f");
    case VCALCFIG_DIR:
    case VCALCFIG_ANGLE:
        if (!mgr) return VCalcFigFixed(p.number, "%.6f");
        return print ? mgr->ARndText2(p.number, 0) : mgr->ARndText(p.number, 0);
    default: return p.text;
    }
}

// One drawing of the parts: where the records go and how.
struct VCalcFigPainter {
    VCParts* out;
    // Held by reference, so the conditions must outlive the painter. The initializer of mark reads
    // them, so this member must stay declared before it.
    const VCmdCalcPrintElmJkn& jkn;
    VDocMgr* mgr;
    int matNo;
    bool print;
    bool exchange;
    double halfMark;
    // What every point record is drawn with, found once: a figure may hold a million points.
    VCalcFigStyle mark = VCalcFigStyleOf(jkn, VCMDCALCPRINT_PLOT);

    // The printed texts that stand at a point (the angles), to be moved clear of the names.
    std::vector<VCElm*>* atPoint = nullptr;

    // Exchanged for paper, north 100 and east 20 become x 20 and y 100, so north points up the
    // sheet.
    VPt At(const VPt& p) const { return exchange ? VPt{p.y, p.x} : p; }
    // The switches count in print alone; on the drawing every item is on.
    bool On(int item) const { return !print || VCmdIsCalcPrintElmJknSw(&jkn, item) != 0; }

    // Takes over rec: the group owns it on true, and it is already deleted on false, so a caller
    // may keep the pointer only after true. The row number is set before the record is added, and
    // not at all in print.
    bool Put(VGdbRec* rec, int tag) const
    {
        if (!rec) return false;
        if (!print && tag != VCALCFIG_NOTAG) VSurvCompElmSetNo(rec, tag);
        if (out->AddData(rec)) return true;
        delete rec;
        return false;
    }

    VCElm* Element(VShape* shape, const VCalcFigStyle& st, int typeNo) const
    {
        VCElm* elm = VCElmClone(shape, &st.attr);
        if (!elm) return nullptr;
        elm->SetLayerNo(st.layer);
        elm->SetMatNo(matNo);
        // A part's 0 falls back on the item's type, 107 for a line. VCALCFIG_NOTYPE is -1, which
        // is not 0 and so wins here, then fails the test below, leaving the type unset.
        const int type = typeNo ? typeNo : st.typeNo;
        if (type > 0) elm->SetTypeNo(type);
        return elm;
    }

    void Point(const VCalcFigPart& p) const
    {
        const VPt a = At(p.p1);
        if (print) {
            // The gap keeps the name half a unit outside the mark: a mark of size 2 gives 1 + 0.5
            // = 1.5.
            VCalcFigPrintPoint(out, jkn, a, p.printName ? p.text : CString(), halfMark + 0.5, matNo, p.printMark);
            return;
        }
        const double* h = p.hasHeight ? &p.height : nullptr;
        if (p.tag == VCALCFIG_NOTAG)
            Put(VCadCreateZahyo(0, p.text, matNo, &a, h, &mark.attr, &mark.layer), p.tag);
        else
            Put(VCadCreateZahyo(0, p.text, matNo, &a, h, &mark.attr, &mark.layer, p.tag), VCALCFIG_NOTAG);
    }

    VShape* ShapeOf(const VCalcFigPart& p) const
    {
        // Lines given by their ends are exchanged exactly; every other shape through the matrix.
        if (p.kind == VCALCFIG_LINE && !p.shape) return new VLine(At(p.p1), At(p.p2));
        // The part's shape is shared and const and may be drawn again, so a copy is changed and
        // handed out. The circle takes its centre as stated, not through At, because the matrix
        // below exchanges it; doing both would undo the exchange. A part of another kind without a
        // shape gives null and draws nothing.
        VShape* s = p.shape ? p.shape->Clone() : p.kind == VCALCFIG_CIRCLE ? new VCircle(p.p1, p.radius) : nullptr;
        if (s && exchange) {
            VGMatrix swap;
            swap.swapXY = 1;
            s->MatrixUP(swap);
        }
        return s;
    }

    void Draw(const VCalcFigPart& p) const
    {
        // Points leave before the switch test: in print the mark and the name are switched
        // separately, further down.
        if (p.kind == VCALCFIG_POINT) {
            Point(p);
            return;
        }
        if (!On(p.switchItem ? p.switchItem : p.item)) return;
        VCalcFigStyle st = VCalcFigStyleOf(jkn, p.item);
        // Only attribute and layer are borrowed; text size and record type stay with the part's
        // own item.
        if (p.attrItem) {
            const VCalcFigStyle from = VCalcFigStyleOf(jkn, p.attrItem);
            st.attr = from.attr;
            st.layer = from.layer;
        }
        // Added after the borrowing, which would otherwise overwrite the flags.
        st.attr.flags |= p.attrFlags;
        if (p.kind == VCALCFIG_SEGTEXT || p.kind == VCALCFIG_TEXT) {
            // The text's own size wins, then that of sizeItem, then the item's. An observed angle
            // has no size of its own and so takes the direction texts' size.
            const double size = p.textSize > 0.0 ? p.textSize
                                : p.sizeItem     ? VCalcFigStyleOf(jkn, p.sizeItem).size
                                                 : st.size;
            VCalcFigPlace place = p.place;
            const bool standing = print && place.clearPoint;
            // In print a text clears the mark rather than its own size.
            if (standing) place.shift += halfMark, place.clearPoint = false;
            VCElm* rec = VCalcFigTextRec(VCalcFigTextOf(p, mgr, print), At(p.p1), At(p.p2), size, place, st.attr,
                                         st.layer, matNo, p.typeNo ? p.typeNo : st.typeNo);
            if (Put(rec, p.tag) && standing && atPoint) atPoint->push_back(rec);
            return;
        }
        if (VShape* s = ShapeOf(p)) Put(Element(s, st, p.typeNo), p.tag);
    }
};

using VCalcFigBox = std::array<VPt, 4>;

bool VCalcFigBoxOf(const VCElm* rec, VCalcFigBox* box)
{
    const VShape* s = rec ? rec->GetVShape() : nullptr;
    // The ID is tested before the cast, and a text that yields no corners counts as having no box.
    return s && s->GetID() == VShapeIDString && static_cast<const VString*>(s)->Get4Pt(box->data());
}

// Two convex quadrilaterals overlap unless an edge of one separates them.
bool VCalcFigBoxesOverlap(const VCalcFigBox& a, const VCalcFigBox& b)
{
    for (const VCalcFigBox* poly : {&a, &b})
        for (int i = 0; i < 4; ++i) {
            const VPt p = (*poly)[i], q = (*poly)[(i + 1) % 4];
            // The edge's normal is not scaled to length 1, which does no harm as the two ranges
            // are only compared with each other.
            const double nx = -(q.y - p.y), ny = q.x - p.x;
            double amin = 1e300, amax = -1e300, bmin = 1e300, bmax = -1e300;
            for (const VPt& v : a)
                amin = std::min(amin, nx * v.x + ny * v.y), amax = std::max(amax, nx * v.x + ny * v.y);
            for (const VPt& v : b)
                bmin = std::min(bmin, nx * v.x + ny * v.y), bmax = std::max(bmax, nx * v.x + ny * v.y);
            // Touching is not overlapping: ranges 0 to 2 and 2 to 5 are separated. An edge of no
            // length projects everything to 0, so a box with two equal neighbouring corners
            // overlaps nothing.
            if (amax <= bmin || bmax <= amin) return false;
        }
    return true;
}

// A text standing at a point goes further along its line, half its height at a time, while it
// covers a point's name: the name keeps its place, which every figure shares.
void VCalcFigClearOfNames(VCParts* out, const std::vector<VCElm*>& standing, int nameType)
{
    // Collected once, since the names do not move while the texts do.
    std::vector<VCalcFigBox> names;
    for (VGdbRec* r = out->TopData(); r; r = out->NextData(r)) {
        VCalcFigBox b;
        if (r->GetID() == VGDBID_ELM && r->TypeNo() == nameType && VCalcFigBoxOf(static_cast<VCElm*>(r), &b))
            names.push_back(b);
    }
    if (names.empty()) return;
    for (VCElm* rec : standing) {
        // The cast relies on the list holding only records made by VCalcFigTextRec, whose shape is
        // a VString.
        auto* s = static_cast<VString*>(rec->GetVShape());
        // Forty steps of half a height limit the move to 20 heights: a text 3 high goes 1.5 at a
        // time and at most 60. If it still covers a name then, it stays there.
        for (int step = 0; step < 40; ++step) {
            VCalcFigBox b;
            if (!VCalcFigBoxOf(rec, &b)) break;
            bool covers = false;
            for (const VCalcFigBox& n : names) covers = covers || VCalcFigBoxesOverlap(b, n);
            if (!covers) break;
            s->prm.shift += s->prm.height * 0.5;
        }
        rec->InitRect(1);
    }
}

} // namespace

VCElm* VCalcFigTextRec(const CString& text, const VPt& a, const VPt& b, const double& size, const VCalcFigPlace& place,
                       const VCElmAttr& attr, int layer, int matNo, int typeNo)
{
    auto s = std::make_unique<VString>();
    s->text = text;
    s->p1 = a;
    s->p2 = b;
    s->prm.height = size;
    s->prm.width = size;
    s->prm.baseGap = place.gap;
    s->prm.shift = place.clearPoint ? place.shift + size : place.shift;
    // A mode of -1 leaves the position the text was constructed with. The flags are assigned after
    // this call, so those of place are the ones that remain.
    if (place.mode >= 0) VGSetVStrPosMode(place.mode, &s->prm);
    s->prm.flag = place.flags;
    if (place.sou) s->prm.sou = place.sou;
    VCElm* elm = VCElmClone(s.release(), &attr);
    if (!elm) return nullptr;
    elm->SetLayerNo(layer);
    elm->SetMatNo(matNo);
    if (typeNo > 0) elm->SetTypeNo(typeNo);
    return elm;
}

void VCalcFigPrintPoint(VCParts* out, const VCmdCalcPrintElmJkn& jkn, const VPt& q, const CString& name,
                        const double& nameGap, int matNo, bool mark)
{
    if (!out) return;
    auto put = [out](VGdbRec* rec) {
        // A record the group refuses still belongs to this function and is deleted.
        if (rec && !out->AddData(rec)) delete rec;
    };
    if (mark && VCmdIsCalcPrintElmJknSw(&jkn, VCMDCALCPRINT_PLOT)) {
        const VCalcFigStyle st = VCalcFigStyleOf(jkn, VCMDCALCPRINT_PLOT);
        if (VGdbRec* m = VCmdCalcPrintCreatePlot(jkn.plot.kind, jkn.plot.size, st.attr, q.x, q.y)) {
            m->SetTypeNo(VCMDCALCPRINT_PLOT_TYPE);
            m->SetLayerNo(st.layer);
            m->SetMatNo(matNo);
            put(m);
        }
    }
    // The name does not depend on the mark: either can be printed without the other, and an empty
    // name prints none.
    if (!name.IsEmpty() && VCmdIsCalcPrintElmJknSw(&jkn, VCMDCALCPRINT_PTNAME)) {
        const VCalcFigStyle st = VCalcFigStyleOf(jkn, VCMDCALCPRINT_PTNAME);
        put(VCalcFigTextRec(name, q, q, st.size, {-1, nameGap, 0.0, 0, false}, st.attr, st.layer, matNo, st.typeNo));
    }
}

int VCalcFigSetWorkStreamed(VSurvCompElm* elm, VGdbRec* rec, const VCalcFigStream& build)
{
    auto* work = dynamic_cast<VCParts*>(rec);
    // Tested before the old work is deleted, so a failing call leaves the record untouched.
    if (!work || !elm) return 0;
    VCadDeleteCalcWork(work);
    VDocMgr* mgr = elm->GetDocMgr();
    // Lives as long as the function because jkn, and through it the painter, may refer to it.
    VCmdCalcPrintElmJkn defaults;
    VCmdCalcPrintElmJknInit(&defaults);
    const VCmdCalcPrintElmJkn* doc = mgr ? mgr->GetCalcPrintElmJkn(elm->GetID()) : nullptr;
    const VCmdCalcPrintElmJkn& jkn = doc ? *doc : defaults;
    const VCalcFigPainter paint{work, jkn, mgr, elm->GetMatNo(), false, false, jkn.plot.size / 2.0};
    VCalcFig fig;
    const std::function<void()> flush = [&fig, &paint] {
        for (const VCalcFigPart& p : fig.parts) paint.Draw(p);
        // Emptying the list keeps only one batch in memory, but it also ends every part reference
        // the builder still holds.
        fig.parts.clear();
    };
    build(fig, jkn, flush);
    // Draws what was added after the builder's last flush; with nothing left it does nothing.
    flush();
    return 1;
}

int VCalcFigSetWorkInBatches(VSurvCompElm* elm, VGdbRec* rec, const VCalcFigBatch& next)
{
    return VCalcFigSetWorkStreamed(
        elm, rec, [&next](VCalcFig& fig, const VCmdCalcPrintElmJkn& jkn, const std::function<void()>& flush) {
            for (bool more = true; more;) {
                fig.parts.clear();
                // The parts of the call that returns false are drawn too; false only means that no
                // further call follows.
                more = next(fig, jkn);
                flush();
            }
        });
}

int VCalcFigSetWork(VSurvCompElm* elm, VGdbRec* rec, const VCalcFigBuild& build)
{
    return VCalcFigSetWorkInBatches(elm, rec, [&build](VCalcFig& fig, const VCmdCalcPrintElmJkn& jkn) {
        build(fig, jkn);
        // One batch holds the whole figure.
        return false;
    });
}

VGdbRec* VCalcFigCreatePrint(VSurvCompElm* elm, VCmdCalcPrintElmJkn* given, BYTE mode, const VCalcFigBuild& build)
{
    if (!elm) return nullptr;
    std::unique_ptr<VCParts> out(VCadCreateCalcWork(elm->GetID()));
    if (!out) return nullptr;
    VDocMgr* mgr = elm->GetDocMgr();
    VCmdCalcPrintElmJkn defaults;
    VCmdCalcPrintElmJknInit(&defaults);
    const VCmdCalcPrintElmJkn* doc = mgr ? mgr->GetCalcPrintElmJkn(elm->GetID()) : nullptr;
    // Conditions given by the caller come before the document's, and the defaults serve when there
    // are neither.
    const VCmdCalcPrintElmJkn& jkn = given ? *given : doc ? *doc : defaults;
    VCalcFig fig;
    build(fig, jkn);
    // Names and angle texts stand off the marks by half the document's mark size, whatever
    // conditions the figure is printed with.
    const double halfMark = (doc ? doc->plot.size : jkn.plot.size) / 2.0;
    std::vector<VCElm*> standing;
    // Bit 0 of mode keeps the survey axes: mode 0 exchanges x and y, mode 1 does not.
    VCalcFigPainter paint{out.get(), jkn, mgr, elm->GetMatNo(), true, !(mode & 0x01), halfMark};
    paint.atPoint = &standing;
    for (const VCalcFigPart& p : fig.parts) paint.Draw(p);
    // Needs every part drawn first, as a name may come later in the figure than the angle text
    // that covers it. The listed records belong to out, which still holds them here.
    VCalcFigClearOfNames(out.get(), standing, VCalcFigStyleOf(jkn, VCMDCALCPRINT_PTNAME).typeNo);
    return out.release();
}

int VCalcFigSetWork(VSurvCompElm* elm, VGdbRec* rec, const VCalcFig& fig)
{
    // Copies the part list, while the shapes stay shared between both figures.
    return VCalcFigSetWork(elm, rec, [&fig](VCalcFig& out, const VCmdCalcPrintElmJkn&) { out = fig; });
}

VGdbRec* VCalcFigCreatePrint(VSurvCompElm* elm, VCmdCalcPrintElmJkn* jkn, BYTE mode, const VCalcFig& fig)
{
    return VCalcFigCreatePrint(elm, jkn, mode, [&fig](VCalcFig& out, const VCmdCalcPrintElmJkn&) { out = fig; });
}

int VCalcFigSetSketch(VSurvCompElm* elm, VGdbRec* rec, const VCalcFig& fig)
{
    if (!VCalcFigSetWork(elm, rec, fig)) return 0;
    // rec cannot be null here, since the call above returns 0 for null; the flag is set only on a
    // work that was drawn.
    rec->SetFlag(1, 1);
    return 1;
}
