// The renderer's work with a device: one drawing's Begin and End, its area and data number, and
// the selection of pens, brushes, fonts and text colours from the record attributes, with caches
// so that a drawing object is made only when its parameters change.

#include "VCadDraw.h"

#include "CDC.h"
#include "VBezier.h"
#include "VCBuff.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCMat.h"
#include "VCadDrawInternal.h"
#include "VCadSw.h"
#include "VGDist.h"
#include "VGMenseki.h"
#include "VGdbAttr.h"
#include "VInputWatch.h"
#include "VPoly.h"
#include "VRect.h"
#include "VSpline.h"
#include "VString.h"

#include <climits>
#include <cstdlib>

namespace {

// The face substituted for an empty one or one that cannot be made.
const char* const kDefaultFace = "ＭＳ ゴシック";

// Guards the GetLayer calls: without attribute tables, or with a layer number outside the table,
// the callers fall back to the record's own values.
bool HasLayerEntry(const VGdbAttr* attr, int layer) { return attr && layer >= 0 && layer < attr->GetLayerNum(); }

// SetAttrMode and Read accept any number, so one outside the three rows is read as row 0 here.
int Row(const VCadDrawData& d) { return d.attrMode >= 0 && d.attrMode < 3 ? d.attrMode : 0; }

// The colour of the first highlight state in the flags, or -1.
int HiliteColor(DWORD flags)
{
    // Tested from the highest state down: a record with both HILITE2 and HILITE5 gets the colour
    // of HILITE5.
    if (flags & VCDRAW_REC_HILITE6) return VCD_COLID_HILITE6;
    if (flags & VCDRAW_REC_HILITE5) return VCD_COLID_HILITE5;
    if (flags & VCDRAW_REC_HILITE4) return VCD_COLID_HILITE4;
    if (flags & VCDRAW_REC_HILITE3) return VCD_COLID_HILITE3;
    if (flags & VCDRAW_REC_HILITE2) return VCD_COLID_HILITE2;
    if (flags & VCDRAW_REC_HILITE1) return VCD_COLID_HILITE1;
    return -1;
}

const VShape* ShapeOf(const VGdbRec* rec)
{
    const VCElm* e = VCadDrawAsElm(rec);
    return e ? e->GetVShape() : nullptr;
}

// Closed shapes drawn without outline: the attribute asks for it and the record has a face.
bool OutlineSuppressed(const VCElmAttr* a, const VGdbRec* rec)
{
    if (!(a->flags & VCELMATTR_FRAME)) return false;
    const int id = rec->GetID();
    // Images and OLE records count as having a face whatever their attribute says; other records
    // need a face that is not switched off. Without this a faceless shape would lose its outline
    // and show nothing.
    if (!(id == VGDBID_IMAGE || id == VGDBID_OLE || !IsVCElmFaceNot(a->flags))) return false;
    return IsClosedShape(ShapeOf(rec)) != 0;
}

} // namespace

// ---------------------------------------------------------------- shared rules

COLORREF VCadDrawComplement(COLORREF c) { return RGB(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c)); }

// In reverse mode a colour equal to the paper's would vanish on it, so it is turned into its
// complement: white on white paper becomes black. Other colours pass unchanged.
COLORREF VCadDrawPaperReverse(const VCadDraw& draw, COLORREF c)
{
    if (draw.IsColorPaperReverseMode() && c == draw.GetColor(VCD_COLID_PAPER)) return VCadDrawComplement(c);
    return c;
}

// Shifts each channel by three times the distance from 50 and holds it within 0 to 255. At 60
// percent a channel of 200 drops by 30 to 170; at 40 percent it rises by 30 to 230.
COLORREF VCadDrawAdjustColorPercent(const VCadDraw& draw, COLORREF c)
{
    const int p = draw.GetColorPercent();
    if (p == 50 || !draw.IsFlag(VCDRAW_FLAG_PRINT)) return c;
    const auto step = [p](int v) {
        if (p > 50) {
            const int d = 3 * (p - 50);
            return v - d < 0 ? 0 : v - d;
        }
        const int d = 150 - 3 * p;
        return v + d > 255 ? 255 : v + d;
    };
    return RGB(step(GetRValue(c)), step(GetGValue(c)), step(GetBValue(c)));
}

// A missing attribute table or colour entry gives black, so callers need no check of their own.
COLORREF VCadDrawTableColor(const VCadDraw& draw, int index)
{
    const VGdbAttr* attr = draw.GetVGdbAttr();
    const VCColor* c = attr ? attr->GetColor(index) : nullptr;
    return c ? c->color : RGB(0, 0, 0);
}

// The shape's own face rule: closed outlines and framed texts.
int IsClosedShape(const VShape* shape) { return VGIsVShapeFace(shape); }

int IsVCadDrawFillable(const VGdbRec* rec)
{
    return rec && rec->GetID() == VGDBID_ELM && IsClosedShape(ShapeOf(rec)) ? 1 : 0;
}

// Null when rec is null or no element. An OLE record is checked at run time and may also give
// null; the others are cast on the word of IsVCElmGrp.
const VCElm* VCadDrawAsElm(const VGdbRec* rec)
{
    if (!rec || !IsVCElmGrp(rec)) return nullptr;
    if (rec->GetID() == VGDBID_OLE) return dynamic_cast<const VCElm*>(rec);
    return static_cast<const VCElm*>(rec);
}

// Null means no matrix applies: no root, a negative matrix number, or no entry for it. The result
// points into the root's matrix and is not a copy.
const VGMatrix* VCadDrawUserMat(const VCCdb* root, const VGdbRec* rec)
{
    if (!root || !rec) return nullptr;
    const int no = rec->MatNo();
    if (no < 0) return nullptr;
    const VCMat* m = root->GetVCMat(no);
    return m ? &m->GetVGMat() : nullptr;
}

// Outside the two overlap checks the answer is null, so normal drawing skips looking up the
// record's root.
const VCCdb* VCadDrawOverlapRoot(const VCadDraw& draw, const VGdbRec* rec)
{
    const VCD_DRAW_MODE m = VCadDrawPriv(draw).drawMode;
    if (!rec || (m != VCD_DRAW_ELMOVERLAP && m != VCD_DRAW_STROVERLAP)) return nullptr;
    return rec->GetCdb();
}

// The layer's pen replaces the record's own when the current row asks for it, the record has a
// layer and the table has that layer. Failing one of these the record's pen stands, or 0 without
// an attribute.
int VCadDrawPenNo(const VCadDraw& draw, const VCElmAttr* a, const VGdbRec* rec)
{
    const VCadDrawData& d = VCadDrawPriv(draw);
    int pen = a ? a->pen : 0;
    if (d.penSrc[Row(d)] == 1 && rec && rec->IsLayerNoOk()) {
        const int layer = rec->GetLayerNo(draw.GetLayerIsTopMode());
        if (HasLayerEntry(d.attr, layer)) pen = d.attr->GetLayer(layer)->pen;
    }
    return pen;
}

// ---------------------------------------------------------------- one drawing

void VCadDraw::Begin(CDC* dc, const VMatrix& paperToDevice)
{
    VCadDrawData& d = *m_d;
    d.dc = dc;
    d.wdc = nullptr;
    d.pc = paperToDevice;
    d.area.Init();
    d.dataNo = -1;
    // The cached pens and brushes survive from one drawing to the next, but this device has none
    // of them selected. The stale marks make the first SetPen, SetBrush and SetFont select again
    // even when the parameters match.
    d.penStale = d.brushStale = d.fontStale = true;
    VCadDrawClearPenMemo(d);
    d.cancelled = 0;
    if (!dc) return;
    // Saved before anything is selected, so that End can give the caller's device its own objects
    // and modes back.
    d.savedDC = dc->SaveDC();
    d.rop2 = R2_COPYPEN;
    dc->SetROP2(d.rop2);
    dc->SetBkMode(TRANSPARENT);
    dc->SelectStockObject(NULL_BRUSH);
}

void VCadDraw::Begin(CDC* memory, CDC* window, const CRect& bitmap, const VMatrix& paperToDevice)
{
    // The other Begin clears the window link, so the window and bitmap are set after it.
    Begin(memory, paperToDevice);
    VCadDrawData& d = *m_d;
    d.wdc = window;
    d.bmpRect = bitmap;
    d.inputStamp = window ? VInputWatch::Begin(window->GetWindow()) : 0;
}

void VCadDraw::End()
{
    // Restoring the device also takes the renderer's pen, brush and font out of it, while they
    // stay cached. The cancelled mark is left for the caller to ask after the drawing; the next
    // Begin clears it. A second End finds no device and restores nothing.
    VCadDrawData& d = *m_d;
    if (d.dc) {
        d.dc->RestoreDC(d.savedDC);
        d.dc = nullptr;
    }
    d.wdc = nullptr;
    d.noCancel = 0;
}

CDC* VCadDraw::GetDC() const { return m_d->dc; }
CDC* VCadDraw::GetWDC() const { return m_d->wdc; }
const CRect& VCadDraw::GetBmpRect() const { return m_d->bmpRect; }
const VMatrix& VCadDraw::GetPCMat() const { return m_d->pc; }

void VCadDraw::SetArea(const VGdbRect& area) { m_d->area = area; }
void VCadDraw::SetArea(const VRect& area) { m_d->area.Set(area); }

int VCadDraw::IsOKArea(const VGdbRect* box) const { return box && m_d->area.IsOK(*box) ? 1 : 0; }

int VCadDraw::IsOKArea(const VRect* box) const
{
    if (!box) return 0;
    VGdbRect b;
    b.Set(*box);
    return IsOKArea(&b);
}

int VCadDraw::IsOKArea(const VGdbRec* rec) const
{
    if (!rec) return 0;
    const VGdbRect box = rec->GetRect();
    return IsOKArea(&box);
}

// -1, which Begin sets, stands for all data.
void VCadDraw::SetDataNo(int no) { m_d->dataNo = no; }
int VCadDraw::GetDataNo() const { return m_d->dataNo; }
int VCadDraw::IsDataAll() const { return m_d->dataNo == -1 ? 1 : 0; }
// Stays set until End. Begin leaves it alone, so it can be set before the drawing starts.
void VCadDraw::NoCanDraw() { m_d->noCancel = 1; }
int VCadDraw::IsNoCanDraw() const { return m_d->noCancel; }
// Marks this drawing as cancelled; the mark lasts until the next Begin.
void VCadDraw::CanDraw() { m_d->cancelled = 1; }
int VCadDraw::IsCanDraw() const { return m_d->cancelled; }

void VCadDraw::Draw(const VGdbRec* rec)
{
    if (m_d->dorder == VCD_DORDER_DISP)
        DrawD(rec);
    else if (m_d->dorder == VCD_DORDER_LIST)
        DrawL(rec);
}

void VCadDraw::Draw(const VCBuff* list)
{
    // A list has no path for the list order, so it draws nothing in that mode.
    if (m_d->dorder == VCD_DORDER_DISP) DrawD(list);
}

void VCadDraw::DrawL(const VGdbRec*) {}

// For code that has selected an object of its own on the device: the next SetPen then selects
// again although its parameters are unchanged. No cached pen is deleted.
void VCadDraw::ClearStockPen() { m_d->penStale = true; }
void VCadDraw::ClearStockBrush() { m_d->brushStale = true; }
void VCadDraw::ClearStockFont() { m_d->fontStale = true; }

// ---------------------------------------------------------------- attribute selection

void VCadDrawClearPenMemo(VCadDrawData& d) { d.penMemo.fill(VCadDrawData::PenMemo{}); }

void VCadDrawSwSnapshot(VCadDrawData& d, int take)
{
    // Until the tables have been looked through, grey counts as possible, so each record is
    // checked with VIsDrawGray.
    d.swNoGray = false;
    d.swOffKinds = ~0u;
    if (!take || !d.sw) return;
    d.swOffKinds = VCadSwDrawOffKinds(d.sw);
    bool gray = false;
    for (int k = 0; k < VCADSWID_NUM && !gray; ++k) {
        const VBufferByte* t = d.sw->GetTable(static_cast<VCADSWID>(k));
        const int n = t ? t->GetNum() : 0;
        // Get(-1) is the default every cell beyond the table reads.
        gray = t && (t->Get(-1) & VCADSW_BIT_GRAY) != 0;
        // One grey cell in one table settles the answer, so both loops stop there.
        for (int i = 0; i < n && !gray; ++i) gray = (t->Get(i) & VCADSW_BIT_GRAY) != 0;
    }
    d.swNoGray = !gray;
}

// True when neither the layer, the switches nor a display mode can alter a record's pen. Without a
// switch table nothing can be grey, so swNoGray matters just when there is one.
bool VCadDrawPlainPens(const VCadDrawData& d)
{
    if (d.passDepth <= 0 || (d.sw && !d.swNoGray)) return false;
    if (d.drawMode != VCD_DRAW_NORMAL) return false;
    if (d.colorMode == VCD_COLOR_BLACK || d.colorMode == VCD_COLOR_GRAY) return false;
    // Source 1 depends on the record's layer and rules the memo out. Colour source 2 depends on
    // the pen number alone, which is part of what the memo is looked up by.
    return d.colSrc[Row(d)] != 1 && d.penSrc[Row(d)] != 1;
}

namespace {

// True when, inside a pass whose switches hold no grey cell and no grey default, VIsDrawGray
// would answer 0 for this record.
bool KnownNotGray(const VCadDrawData& d, const VCElmAttr* a, const VGdbRec* rec)
{
    // Tied to a running pass because the snapshot of the switches describes that pass; outside it
    // the caller has to ask VIsDrawGray.
    return d.passDepth > 0 && d.swNoGray && a && rec;
}

// Within a pass the tables, colours, modes and matrix stay as they are, so an attribute set with
// no layer rule, no grey, no highlight, no overlap check and an outline always drawn picks the
// same pen every time: it is worked out once per pen and colour number. Null for any other set.
VCadDrawData::PenMemo* PlainPenMemo(VCadDrawData& d, const VCElmAttr* a, DWORD flags)
{
    if (!VCadDrawPlainPens(d)) return nullptr;
    // Grey and highlighted records take their colour from their flags, and with the frame bit the
    // outline depends on the record's shape, so none of these fit a memo by pen and colour.
    if ((flags & (VCDRAW_REC_GRAY | VCDRAW_REC_HILITES)) || (a->flags & VCELMATTR_FRAME)) return nullptr;
    // The slot may hold another attribute set or be empty: the caller compares the key before
    // using it and may overwrite it.
    return &d.PenMemoOf(*a);
}

std::uint32_t PenMemoKey(const VCElmAttr* a) { return VCadDrawData::PenMemoKey(*a); }

// Selecting the object the device holds already would change nothing.
void SelectNullBrush(VCadDrawData& d)
{
    static CGdiObject* const null = VGetStockObject(NULL_BRUSH);
    if (d.dc->GetCurrentBrush() != null) d.dc->SelectObject(null);
}

} // namespace

int VCadDraw::SetElmAttr(const VCElmAttr* a, DWORD flags, const VCElm* rec, const VCCdb* root)
{
    // Selects the pen, then the brush, then the mix mode for one element. 0 means that a link, the
    // device, the attribute or the record was missing and nothing was selected.
    VCadDrawData& d = *m_d;
    // The overlap result is kept in the data because the colour choice further down reads it.
    if (d.drawMode == VCD_DRAW_ELMOVERLAP) d.lastElmOverlap = IsElmOverlap(rec, root, this);
    if (!d.attr || !d.dc || !a || !rec) return 0;
    bool gray = false, forced = false;
    VCadDrawData::PenMemo* memo = PlainPenMemo(d, a, flags);
    // On a hit the colour and width rules are skipped. gray and forced stay false, which suits the
    // fill below, as a memo is not given to grey or highlighted records.
    if (memo && memo->key == PenMemoKey(a)) {
        SetPen(memo->color, memo->width, d.endCap);
    } else {
        const int pen = VCadDrawPenNo(*this, a, rec);
        // A record's layer and type are worked out through its parents, so only when a rule asks.
        int layer = 0;
        bool haveLayer = false;
        const auto layerNo = [&] {
            if (!haveLayer) layer = rec->GetLayerNo(GetLayerIsTopMode());
            haveLayer = true;
            return layer;
        };
        gray = d.sw && !KnownNotGray(d, a, rec) && VIsDrawGray(d.sw, layerNo(), rec->GetTypeNo(0), pen, a, rec);

        COLORREF c = 0;
        bool outline = true, reverse = true;
        // The order of these branches is the order of precedence: black or grey output, the
        // record's grey flag, highlight, grey by switch or text check, element check, no outline,
        // and last the normal colour sources. Moving one changes which wins for a record that
        // meets several.
        if (d.colorMode == VCD_COLOR_BLACK || d.colorMode == VCD_COLOR_GRAY || (flags & VCDRAW_REC_GRAY)) {
            if (d.colorMode == VCD_COLOR_BLACK) {
                c = d.colors[VCD_COLID_BLACK];
            } else if (d.colorMode == VCD_COLOR_GRAY) {
                c = d.colors[VCD_COLID_GRAY];
            } else {
                c = d.colors[VCD_COLID_GRAY];
                // A forced colour is a state shown to the user: it escapes the paper reversal and
                // keeps an outline the attribute would leave out.
                forced = true;
            }
            if (!forced && OutlineSuppressed(a, rec)) {
                outline = false;
                // The null pen is selected below without SetPen, so the cache must not take its
                // last pen as still selected.
                d.penStale = true;
            }
            reverse = !forced;
        } else if (!(d.flags & (VCDRAW_FLAG_PRINT | VCDRAW_FLAG_NOHILITE)) && HiliteColor(flags) >= 0) {
            c = d.colors[HiliteColor(flags)];
            forced = true;
            reverse = false;
        } else if (gray || d.drawMode == VCD_DRAW_STROVERLAP) {
            c = d.colors[VCD_COLID_GRAY];
        } else if (d.drawMode == VCD_DRAW_ELMOVERLAP) {
            c = d.colors[d.lastElmOverlap ? VCD_COLID_OVERLAP : VCD_COLID_GRAY];
        } else if (OutlineSuppressed(a, rec)) {
            outline = false;
            d.penStale = true;
        } else {
            const int src = d.colSrc[Row(d)];
            // The call to layerNo() in this condition also fills layer, which the next line uses
            // directly.
            if (src == 1 && rec->IsLayerNoOk() && HasLayerEntry(d.attr, layerNo())) {
                c = VCadDrawTableColor(*this, d.attr->GetLayer(layer)->color);
            } else if (src == 2) {
                const VCPen* p = d.attr->GetPen(pen);
                c = p ? p->color : RGB(0, 0, 0);
            } else {
                c = VCadDrawTableColor(*this, a->color);
            }
        }
        if (reverse) c = VCadDrawPaperReverse(*this, c);
        c = VCadDrawAdjustColorPercent(*this, c);

        if (!outline) {
            d.dc->SelectStockObject(NULL_PEN);
        } else {
            const VCPen* p = d.attr->GetPen(pen);
            const double pw = p ? p->width : 0.0;
            int w = 0;
            // A width of 0.25 becomes 25 for print output without the image flag, and 1 at a
            // device scale of 4 with the width flag otherwise. Without the width flag the table
            // value itself is converted, and a 0 gives way to the dot size.
            if (d.flags & VCDRAW_FLAG_PENWIDTH) {
                if ((d.flags & VCDRAW_FLAG_PRINT) && !(d.flags & VCDRAW_FLAG_IMAGE))
                    w = static_cast<int>(VGDClampDevice(pw * 100));
                else
                    w = static_cast<int>(VGDClampDevice(d.pc.GetScaleX() * pw));
            } else {
                w = VGDtoI(pw);
                if (w == 0) w = d.penDotSize;
            }
            if (w < 0) w = 0;
            SetPen(c, w, d.endCap);
            // Kept for the next record with the same pen and colour number. A memo exists just for
            // sets whose outline is drawn, so there is a pen to remember.
            if (memo) *memo = VCadDrawData::PenMemo{PenMemoKey(a), c, w};
        }
    }

    // rec is an element already: its shape is asked directly, not through the record's class.
    if (IsVCElmFaceNot(a->flags) || rec->GetID() != VGDBID_ELM || !IsClosedShape(rec->GetVShape())) {
        // An open shape, one without a face and a record of another type get no fill. The null
        // brush goes in past SetBrush, hence the stale mark.
        d.brushStale = true;
        SelectNullBrush(d);
    } else {
        // Just a face of type 1 brings a hatch style; 0 makes SetBrush create a solid brush.
        BYTE hatch = 0;
        if (const VCElmFace* face = rec->GetElmFace())
            if (face->type == 1) hatch = face->style;
        const bool paper = IsVCElmFacePaper(a->flags) != 0;
        bool brush = true;
        COLORREF f = 0;
        if (d.colorMode == VCD_COLOR_BLACK) {
            // A face in the paper colour stays so in black output too, so it goes on covering what
            // lies beneath it.
            f = paper ? d.colors[VCD_COLID_PAPER] : d.colors[VCD_COLID_BLACK];
        } else if (gray) {
            f = d.colors[VCD_COLID_GRAY];
        } else if (d.drawMode == VCD_DRAW_STROVERLAP || d.drawMode == VCD_DRAW_ELMOVERLAP) {
            // In the overlap checks faces stay empty, leaving the outlines and texts under them
            // visible.
            brush = false;
        } else if (paper) {
            f = d.colors[VCD_COLID_PAPER];
        } else {
            f = VCadDrawTableColor(*this, a->faceColor);
        }
        // A face meant to be paper must keep that colour, so the reversal applies just to one
        // whose own colour happens to equal it.
        if (!forced && IsColorPaperReverseMode() && !paper && f == d.colors[VCD_COLID_PAPER]) f = VCadDrawComplement(f);
        f = VCadDrawAdjustColorPercent(*this, f);
        if (!brush) {
            d.brushStale = true;
            SelectNullBrush(d);
        } else {
            SetBrush(hatch, f);
        }
    }
    // Most records change neither the brush nor the mix mode of the one before.
    if (d.dc->GetROP2() != d.rop2) d.dc->SetROP2(d.rop2);
    return 1;
}

int VCadDrawLinePen(VCadDraw& draw, const VCElmAttr* a, DWORD flags, const VCElm* rec)
{
    // A short way for records without a face to fill. On a miss SetElmAttr does the full work and
    // may fill the memo, so the next record with the same pen and colour number comes through here
    // without it. The attribute must not be null.
    VCadDrawData& d = VCadDrawPriv(draw);
    const VCadDrawData::PenMemo* memo = d.dc ? PlainPenMemo(d, a, flags) : nullptr;
    if (!memo || memo->key != PenMemoKey(a)) return draw.SetElmAttr(a, flags, rec, nullptr);
    // What SetElmAttr leaves for an open shape: the memo's pen, no brush, the drawing's mix mode.
    draw.SetPen(memo->color, memo->width, d.endCap);
    d.brushStale = true;
    SelectNullBrush(d);
    if (d.dc->GetROP2() != d.rop2) d.dc->SetROP2(d.rop2);
    return 1;
}

int VCadDraw::SetStrAttr(const VCElmAttr* a, int height, int width, DWORD flags, const VCElm* rec, const VCCdb* root)
{
    // Chooses the text colour by the same kind of precedence as SetElmAttr, then the font. 1 also
    // covers a text too small for a font, for which the device keeps its former font and colour.
    VCadDrawData& d = *m_d;
    if (d.drawMode == VCD_DRAW_STROVERLAP) d.lastStrOverlap = IsStrOverlap(rec, this, root);
    if (!d.attr || !d.dc || !a || !rec) return 0;
    // A text too small to set a font for gets no text colour either: none of it is drawn as text.
    if (!(d.flags & VCDRAW_FLAG_PRINT) && height <= d.strBoxSize) return 1;
    const int pen = VCadDrawPenNo(*this, a, rec);
    const int layer = rec->GetLayerNo(GetLayerIsTopMode());

    COLORREF c = 0;
    bool forced = false;
    // Black and grey output come before the record's own grey flag, so with them the colour is not
    // forced and the paper reversal still applies.
    if (d.colorMode == VCD_COLOR_BLACK) {
        c = d.colors[VCD_COLID_BLACK];
    } else if (d.colorMode == VCD_COLOR_GRAY) {
        c = d.colors[VCD_COLID_GRAY];
    } else if (flags & VCDRAW_REC_GRAY) {
        c = d.colors[VCD_COLID_GRAY];
        forced = true;
    } else if (!(d.flags & (VCDRAW_FLAG_PRINT | VCDRAW_FLAG_NOHILITE)) && HiliteColor(flags) >= 0) {
        c = d.colors[HiliteColor(flags)];
        forced = true;
    } else if (d.sw && !KnownNotGray(d, a, rec) && VIsDrawGray(d.sw, layer, rec->GetTypeNo(0), pen, a, rec)) {
        c = d.colors[VCD_COLID_GRAY];
    } else if (d.drawMode == VCD_DRAW_STROVERLAP) {
        // In the text check an overlapping text stands out in the overlap colour against the grey
        // of the others.
        c = d.colors[d.lastStrOverlap ? VCD_COLID_OVERLAP : VCD_COLID_GRAY];
    } else if (d.drawMode == VCD_DRAW_ELMOVERLAP) {
        c = d.colors[VCD_COLID_GRAY];
    } else {
        const int src = d.colSrc[Row(d)];
        if (src == 1 && rec->IsLayerNoOk() && HasLayerEntry(d.attr, layer)) {
            c = VCadDrawTableColor(*this, d.attr->GetLayer(layer)->color);
        } else if (src == 2) {
            const VCPen* p = d.attr->GetPen(pen);
            c = p ? p->color : RGB(0, 0, 0);
        } else {
            c = VCadDrawTableColor(*this, a->textColor);
        }
    }
    if (!forced) c = VCadDrawPaperReverse(*this, c);

    // Without a font entry the flags are 0 and the face is empty, which SetFont replaces by the
    // default face.
    const VCFont* entry = d.attr->GetFont(a->font);
    d.curFontFlags = entry ? entry->font.flags : 0;
    SetFont(entry ? entry->font.face : CString(), (a->flags & VCELMATTR_ITALIC) ? 1 : 0,
            (a->flags & VCELMATTR_BOLD) ? 1 : 0, height, width);
    d.dc->SetTextColor(c);
    return 1;
}

// ---------------------------------------------------------------- cached objects

namespace {
// Pens and brushes kept per drawing; past this many the oldest one not selected now goes.
constexpr size_t kKeptGdi = 32;

} // namespace

void VCadDraw::SetPen(COLORREF color, int width, int endCap)
{
    // Tries the pen selected now, then the kept ones, and makes a new one last. The width and cap
    // are part of the match along with the colour.
    VCadDrawData& d = *m_d;
    if (!d.penStale && d.pen && d.penWidth == width && d.penColor == color && d.penCap == endCap) return;
    CPen* pen = nullptr;
    for (const auto& e : d.pens)
        if (e.color == color && e.width == width && e.cap == endCap) pen = e.pen.get();
    if (!pen) {
        // New pens are added at the end, so the search from the front finds the oldest. The
        // selected pen is passed over because the device still uses it: if it is the first of 32,
        // the second goes.
        if (d.pens.size() >= kKeptGdi)
            for (auto it = d.pens.begin(); it != d.pens.end(); ++it)
                if (it->pen.get() != d.pen) {
                    d.pens.erase(it);
                    break;
                }
        auto made = std::make_unique<CPen>();
        LOGBRUSH lb;
        lb.lbStyle = BS_SOLID;
        lb.lbColor = color;
        // Should the extended pen fail, a plain one takes its place. It is kept under the
        // requested cap all the same, so the failure is not repeated for the next record.
        if (!made->CreateExtPen(PS_GEOMETRIC | (endCap & PS_ENDCAP_MASK), width, &lb))
            made->CreatePen(PS_SOLID, width, color);
        pen = made.get();
        // The list owns the pen on the heap, so the raw pointer stays good when the list grows.
        d.pens.push_back(VCadDrawData::CachedPen{color, width, endCap, std::move(made)});
    }
    d.penWidth = width;
    d.penColor = color;
    d.penCap = endCap;
    if (d.dc) d.dc->SelectObject(pen);
    d.pen = pen;
    d.penStale = false;
}

void VCadDraw::SetBrush(BYTE kind, COLORREF color)
{
    // Works as SetPen does, with the hatch kind and colour as the match and the same limit on kept
    // brushes.
    VCadDrawData& d = *m_d;
    if (!d.brushStale && d.brush && d.brushColor == color && d.brushKind == kind) return;
    CBrush* brush = nullptr;
    for (const auto& e : d.brushes)
        if (e.color == color && e.kind == kind) brush = e.brush.get();
    if (!brush) {
        if (d.brushes.size() >= kKeptGdi)
            for (auto it = d.brushes.begin(); it != d.brushes.end(); ++it)
                if (it->brush.get() != d.brush) {
                    d.brushes.erase(it);
                    break;
                }
        auto made = std::make_unique<CBrush>();
        switch (kind) {
        case 1: made->CreateHatchBrush(HS_BDIAGONAL, color); break;
        case 2: made->CreateHatchBrush(HS_CROSS, color); break;
        case 3: made->CreateHatchBrush(HS_DIAGCROSS, color); break;
        case 4: made->CreateHatchBrush(HS_FDIAGONAL, color); break;
        case 5: made->CreateHatchBrush(HS_HORIZONTAL, color); break;
        case 6: made->CreateHatchBrush(HS_VERTICAL, color); break;
        // Kind 0, and a number without a hatch of its own, gives a solid brush.
        default: made->CreateSolidBrush(color); break;
        }
        brush = made.get();
        d.brushes.push_back(VCadDrawData::CachedBrush{color, kind, std::move(made)});
    }
    d.brushColor = color;
    d.brushKind = kind;
    if (d.dc) d.dc->SelectObject(brush);
    d.brush = brush;
    d.brushStale = false;
}

void VCadDraw::SetFont(const CString& face, BYTE italic, BYTE bold, int height, int width)
{
    VCadDrawData& d = *m_d;
    // INT_MIN has no positive int; callers clamp long before, this keeps the abs defined.
    height = height == INT_MIN ? INT_MAX : std::abs(height);
    width = width == INT_MIN ? INT_MAX : std::abs(width);
    // The face compared is the one asked for, not the one finally used. A face that had to be
    // substituted is therefore not tried again while the request stays the same.
    if (!d.fontStale && d.font && d.fontH == height && d.fontW == width && d.fontItalic == italic &&
        d.fontBold == bold && d.fontFace == face)
        return;
    d.fontFace = face;
    d.fontItalic = italic;
    d.fontBold = bold;
    d.fontH = height;
    d.fontW = width;
    CString use = face.IsEmpty() ? CString(kDefaultFace) : face;
    int w = 0;
    // Equal height and width leave 0, which lets the system choose the face's natural width.
    // Otherwise half the width is passed, 20 giving 10, and at least 1, since 0 would again mean
    // the natural width.
    if (height != width) {
        w = width / 2;
        if (w < 1) w = 1;
    }
    auto font = std::make_unique<CFont>();
    const auto make = [&](const CString& name) {
        return font->CreateFont(height, w, 0, 0, bold ? FW_BOLD : FW_DONTCARE, italic, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0,
                                0, name);
    };
    if (!make(use)) {
        use = kDefaultFace;
        make(use);
    }
    // The face really used, which is the default one after a substitution; GetCurFontFace reports
    // it.
    d.curFontFace = use;
    // The new font is selected before the old one is replaced, because the assignment below
    // deletes the old font, which must no longer be in the device by then.
    if (d.dc) d.dc->SelectObject(font.get());
    d.font = std::move(font);
    d.fontStale = false;
}
