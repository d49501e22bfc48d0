#include "VCadDocRect.h"

#include "VCBuff.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCEx.h"
#include "VCadDraw.h"
#include "VCadPage.h"
#include "VCadSw.h"
#include "VGInside.h"
#include "VGdbTbl.h"
#include "VMatrix.h"
#include "VPaper.h"
#include "VRect.h"
#include "VShape.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <mutex>
#include <optional>

namespace {

// The type number of a survey point record.
constexpr int kSurveyPointType = 100;

// A matrix's scales, as the labels grow by them: worked out once for a walk, not once a point.
struct LabelScale {
    double x = 0.0, y = 0.0;
    explicit LabelScale(const VMatrix& m) : x(m.GetScaleX()), y(m.GetScaleY()) {}
    // What a label of so many characters adds above and to the right of its point's box.
    double Height() const { return y * 10.0; }
    double Width(int length) const { return x * 10.0 * 0.3 * length; }
    void Grow(VRect* r, int length) const
    {
        r->Sort();
        r->y2 += Height();
        r->x2 += Width(length);
    }
};

std::optional<LabelScale> ScaleOf(const VMatrix* m)
{
    return m ? std::optional<LabelScale>(LabelScale(*m)) : std::nullopt;
}

// Through a matrix, the box of a survey point's element grows for the point's name label.
void GrowForLabel(const VGdbRec* rec, VRect* r, const LabelScale* m)
{
    const VGdbTbl* parent = rec->GetParent(-1);
    if (m && parent && parent->TypeNo() == kSurveyPointType && !parent->GetName().IsEmpty())
        m->Grow(r, parent->GetName().GetLength());
}

int ElmRect(const VGdbRec* rec, VRect* out, const LabelScale* m)
{
    VRect r;
    if (!rec->GetRect().Get(&r)) return 0;
    if (m) GrowForLabel(rec, &r, m);
    *out = r;
    return 1;
}

int IsText(const VGdbRec* rec)
{
    const auto* elm = dynamic_cast<const VCElm*>(rec);
    return elm && elm->GetVShape() && elm->GetVShape()->GetID() == VShapeIDString ? 1 : 0;
}

int TreeRect(const VGdbRec* rec, VRect* out, const LabelScale* m, bool noText)
{
    if (!rec) return 0;
    if (IsVCElmGrp(rec)) {
        if (noText && IsText(rec)) return 0;
        return ElmRect(rec, out, m);
    }
    if (!IsVCTblGrp(rec)) return 0;
    const auto* tbl = static_cast<const VGdbTbl*>(rec);
    int found = 0;
    for (const VGdbRec* c = tbl->TopData(); c; c = tbl->NextData(c)) {
        VRect r;
        if (!c->IsOKRec() || !TreeRect(c, &r, m, noText)) continue;
        if (found)
            *out |= r;
        else
            *out = r;
        found = 1;
    }
    return found;
}

int ListRect(const VCBuff* list, VRect* out, const LabelScale* m, bool noText)
{
    if (!list) return 0;
    int found = 0;
    for (int i = 0; i < list->GetNum(); ++i) {
        VRect r;
        if (!TreeRect(list->Get(i), &r, m, noText)) continue;
        if (found)
            *out |= r;
        else
            *out = r;
        found = 1;
    }
    return found;
}

// Drawn as far as the record's own state goes: not a calculation type without a figure, not
// flagged 1.
int DrawnKind(const VGdbRec* rec) { return !VCadDocIsCalcDrawNoData(rec->GetTypeNo(0)) && !(rec->GetFlag(0) & 1); }

int DrawnOK(const VGdbRec* rec) { return rec->IsOKRec() && DrawnKind(rec); }

// DrawnKind of a table's child, given the type the child takes from the records above where it
// has none of its own (inherited): a walk asks that once a table.
bool ChildDrawnKind(const VGdbRec* c, int inherited)
{
    const int own = c->TypeNo();
    return !VCadDocIsCalcDrawNoData(own != -1 ? own : inherited) && !(c->GetFlag(0) & 1);
}

// A union of element boxes in thousandths, turned into paper units once: the conversion keeps the
// order of values, so the union is the same as of the boxes in paper units.
struct IntBox {
    VGdbCoord left = VGdbRect::kEmpty, bottom = 0, right = 0, top = 0;
    void Add(const VGdbRect& b)
    {
        if (left == VGdbRect::kEmpty) {
            left = std::min(b.left, b.right), right = std::max(b.left, b.right);
            bottom = std::min(b.bottom, b.top), top = std::max(b.bottom, b.top);
        } else {
            left = std::min({left, b.left, b.right}), right = std::max({right, b.left, b.right});
            bottom = std::min({bottom, b.bottom, b.top}), top = std::max({top, b.bottom, b.top});
        }
    }
    // Into a box already found.
    void UniteInto(VRect* out) const
    {
        if (left != VGdbRect::kEmpty)
            *out |= VRect(VGdbRectLtoD(left), VGdbRectLtoD(bottom), VGdbRectLtoD(right), VGdbRectLtoD(top));
    }
};

// A subtree whose drawn extent the caller already has: the walk takes it instead of entering.
struct Known {
    const VGdbRec* rec;
    const VRect* rect;
};

// checked: the caller has asked DrawnOK and VIsDrawOK of rec already, as a group's walk does of
// each child; a page of many elements is asked once an element. A record found live (it and every
// record above it not deleted) makes a child live when the child is not deleted itself, so that
// the walk does not ask the records above again for each child.
int DrawnRect(const VGdbRec* rec, VRect* out, const VGMatrix* up, const VMatrix* paper, VCadSw* sw, int mode,
              bool device, const Known* known = nullptr, bool checked = false)
{
    if (!rec) return 0;
    if (IsVCElmGrp(rec)) {
        if (!checked) {
            if (!DrawnOK(rec)) return 0;
            if (device && sw && !VIsDrawOK(rec, sw, mode)) return 0;
        }
        return device ? VCExGetRectP(rec, up, paper, out) : ElmRect(rec, out, nullptr);
    }
    if (!IsVCTblGrp(rec)) return 0;
    // No child of a record that is deleted, or lies below one, is drawn.
    if (!checked && !rec->IsOKRec()) return 0;
    const auto* tbl = static_cast<const VGdbTbl*>(rec);
    // A child without a type of its own has the table's: the walk asks the records above once.
    const int inherited = tbl->GetTypeNo(0);
    int found = 0;
    // Past the first, the boxes of element children are united in thousandths.
    IntBox elms;
    VRect r;
    for (const VGdbRec* c = tbl->TopData(); c; c = tbl->NextData(c)) {
        if (!c->IsOwnOKRec()) continue;
        if (!ChildDrawnKind(c, inherited)) continue;
        if (device && sw && !VIsDrawOK(c, sw, mode)) continue;
        if (known && c == known->rec) {
            if (!known->rect) continue;
            r = *known->rect;
        } else if (!device && found && IsVCElmID(c->GetID())) {
            const VGdbRect& b = c->GetRect();
            if (b.IsDataOk()) elms.Add(b);
            continue;
        } else if (!DrawnRect(c, &r, up, paper, sw, mode, device, known, true)) {
            continue;
        }
        if (found)
            *out |= r;
        else
            *out = r;
        found = 1;
    }
    elms.UniteInto(out);
    return found;
}

// TreeRect and the drawn extent of DrawnRect in one walk, each united in the order of its own walk.
// live: rec and every record above it are not deleted, so that a child's own state tells whether it
// is; checked: the caller has found rec drawn, as a table's walk does of each child it enters.
void BothRect(const VGdbRec* rec, const LabelScale* m, bool wantBox, bool wantDrawn, VRect* box, int* hasBox,
              VRect* drawn, int* hasDrawn, bool live, bool checked)
{
    *hasBox = *hasDrawn = 0;
    if (!rec) return;
    if (IsVCElmGrp(rec)) {
        if (wantDrawn && !checked && !DrawnOK(rec)) wantDrawn = false;
        if (!wantBox && !wantDrawn) return;
        // The drawn extent is the element's own box; the view's may grow by a point's label.
        VRect own;
        if (!ElmRect(rec, &own, nullptr)) return;
        if (wantDrawn) *drawn = own, *hasDrawn = 1;
        if (wantBox) {
            *box = own;
            if (m) GrowForLabel(rec, box, m);
            *hasBox = 1;
        }
        return;
    }
    if (!IsVCTblGrp(rec)) return;
    const auto* tbl = static_cast<const VGdbTbl*>(rec);
    // Without a label to grow for, an element's box and drawn extent are its own box: past the
    // first of each, those of element children are united in thousandths, as DrawnRect does.
    IntBox ib, id;
    // A child without a type of its own has the table's: the walk asks the records above once.
    const int inherited = wantDrawn ? tbl->GetTypeNo(0) : -1;
    for (const VGdbRec* c = tbl->TopData(); c; c = tbl->NextData(c)) {
        // Below a live record a child is live when it is not deleted itself: the walk asks each
        // record once rather than every record above it again.
        const bool ok = (wantBox || wantDrawn) && live && c->IsOwnOKRec();
        const bool b = wantBox && ok;
        const bool d = wantDrawn && ok && ChildDrawnKind(c, inherited);
        if (!b && !d) continue;
        if (!m && (!b || *hasBox) && (!d || *hasDrawn) && IsVCElmID(c->GetID())) {
            const VGdbRect& elm = c->GetRect();
            if (!elm.IsDataOk()) continue;
            if (b) ib.Add(elm);
            if (d) id.Add(elm);
            continue;
        }
        VRect rb, rd;
        int fb = 0, fd = 0;
        BothRect(c, m, b, d, &rb, &fb, &rd, &fd, true, d);
        if (fb) {
            if (*hasBox)
                *box |= rb;
            else
                *box = rb;
            *hasBox = 1;
        }
        if (fd) {
            if (*hasDrawn)
                *drawn |= rd;
            else
                *drawn = rd;
            *hasDrawn = 1;
        }
    }
    ib.UniteInto(box);
    id.UniteInto(drawn);
}

} // namespace

int VCadDocGetRect(const VGdbRec* rec, VRect* out, const VGdbAttr*, const VMatrix* m)
{
    if (!out) return 0;
    const std::optional<LabelScale> scale = ScaleOf(m);
    return TreeRect(rec, out, scale ? &*scale : nullptr, false);
}

int VCadDocGetRect(const VCBuff* list, VRect* out, const VGdbAttr*, const VMatrix* m)
{
    if (!out) return 0;
    const std::optional<LabelScale> scale = ScaleOf(m);
    return ListRect(list, out, scale ? &*scale : nullptr, false);
}

int VCadDocGetRectNOStr(const VGdbRec* rec, VRect* out, const VGdbAttr*, const VMatrix* m)
{
    if (!out) return 0;
    const std::optional<LabelScale> scale = ScaleOf(m);
    return TreeRect(rec, out, scale ? &*scale : nullptr, true);
}

int VCadDocGetRectNOStr(const VCBuff* list, VRect* out, const VGdbAttr*, const VMatrix* m)
{
    if (!out) return 0;
    const std::optional<LabelScale> scale = ScaleOf(m);
    return ListRect(list, out, scale ? &*scale : nullptr, true);
}

int VCadDocGetRectAndDrawn(const VGdbRec* rec, const VMatrix* m, VRect* box, int* hasBox, VRect* drawn, int* hasDrawn)
{
    int fb = 0, fd = 0;
    VRect rb, rd;
    const std::optional<LabelScale> scale = ScaleOf(m);
    BothRect(rec, scale ? &*scale : nullptr, box != nullptr, drawn != nullptr, &rb, &fb, &rd, &fd,
             rec && rec->IsOKRec(), false);
    if (fb && box) *box = rb;
    if (fd && drawn) *drawn = rd;
    if (hasBox) *hasBox = fb;
    if (hasDrawn) *hasDrawn = fd;
    return fb || fd ? 1 : 0;
}

namespace {

// The length of the name label a survey point's element takes under tbl, -1 for none.
int LabelLength(const VGdbTbl* tbl)
{
    return tbl && tbl->TypeNo() == kSurveyPointType && !tbl->GetName().IsEmpty() ? tbl->GetName().GetLength() : -1;
}

// Name lengths the walk keeps apart; a longer one sends a matrix's extent back to the two walks.
constexpr int kLengthsKept = 4096;
// Below every side a box holds: no label of that length was met.
constexpr VGdbCoord kNoRight = std::numeric_limits<VGdbCoord>::min();

} // namespace

void VCadDocRectWalk::Sides::Add(VGdbCoord l, VGdbCoord b, VGdbCoord r, VGdbCoord t)
{
    const VGdbCoord lo = std::min(l, r), hi = std::max(l, r), blo = std::min(b, t), bhi = std::max(b, t);
    if (Empty()) {
        left = lo, right = hi, bottom = blo, top = bhi;
    } else {
        left = std::min(left, lo), right = std::max(right, hi);
        bottom = std::min(bottom, blo), top = std::max(top, bhi);
    }
}

VCadDocRectWalk::VCadDocRectWalk(const VGdbRec* rec, bool drawn) : m_rec(rec), m_withDrawn(drawn)
{
    if (!rec) return;
    // The walk's start counts for the drawn extent as DrawnRect takes it: an element by its own
    // state, a table whatever its type.
    if (IsVCElmGrp(rec))
        Elm(rec, LabelLength(rec->GetParent(-1)), drawn && DrawnOK(rec));
    else if (IsVCTblGrp(rec))
        Table(static_cast<const VGdbTbl*>(rec), rec->IsOKRec() != 0, drawn);
}

// A child is taken when it and every record above it are not deleted: below a live table that is
// its own state alone. It is drawn, below a drawn table, unless its type (or, without one, the
// table's) has no figure or it is flagged 1.
void VCadDocRectWalk::Table(const VGdbTbl* tbl, bool live, bool drawn)
{
    if (!live) return;
    const int label = LabelLength(tbl);
    const int inherited = drawn ? tbl->GetTypeNo(0) : -1;
    for (const VGdbRec* c = tbl->TopData(); c; c = tbl->NextData(c)) {
        if (!c->IsOwnOKRec()) continue;
        const bool d = drawn && ChildDrawnKind(c, inherited);
        if (IsVCElmGrp(c))
            Elm(c, label, d);
        else if (IsVCTblGrp(c))
            Table(static_cast<const VGdbTbl*>(c), true, d);
    }
}

void VCadDocRectWalk::Elm(const VGdbRec* e, int label, bool drawn)
{
    const VGdbRect& b = e->GetRect();
    if (!b.IsDataOk()) return;
    if (drawn) {
        if (m_drawnFound++ == 0) b.Get(&m_drawnFirst);
        m_drawnFound = std::min(m_drawnFound, 2);
        m_drawn.Add(b.left, b.bottom, b.right, b.top);
    }
    if (m_found++ == 0) {
        b.Get(&m_first);
        m_firstLabel = label;
    }
    m_found = std::min(m_found, 2);
    m_all.Add(b.left, b.bottom, b.right, b.top);
    if (label < 0) {
        m_plain.Add(b.left, b.bottom, b.right, b.top);
        return;
    }
    m_labelled.Add(b.left, b.bottom, b.right, b.top);
    if (label >= kLengthsKept) {
        m_longName = true;
        return;
    }
    if (m_rightByLength.size() <= static_cast<size_t>(label)) m_rightByLength.resize(label + 1, kNoRight);
    VGdbCoord& right = m_rightByLength[static_cast<size_t>(label)];
    right = std::max({right, b.left, b.right});
}

int VCadDocRectWalk::GetDrawn(VRect* out) const
{
    if (!out || m_drawnFound == 0) return 0;
    const auto d = [](VGdbCoord v) { return VGdbRectLtoD(v); };
    *out = m_drawnFound == 1 ? m_drawnFirst : VRect(d(m_drawn.left), d(m_drawn.bottom), d(m_drawn.right), d(m_drawn.top));
    return 1;
}

namespace {

// The walk Kept made last and the change number it holds for.
struct KeptWalk {
    std::mutex lock;
    std::shared_ptr<const VCadDocRectWalk> walk;
    unsigned long long at = 0;
};

KeptWalk& TheKeptWalk()
{
    static KeptWalk kept;
    return kept;
}

} // namespace

std::shared_ptr<const VCadDocRectWalk> VCadDocRectWalk::Kept(const VGdbRec* rec, bool drawn)
{
    KeptWalk& kept = TheKeptWalk();
    {
        const std::lock_guard<std::mutex> hold(kept.lock);
        const VCadDocRectWalk* w = kept.walk.get();
        if (w && w->m_rec == rec && (w->m_withDrawn || !drawn) && kept.at == VGdbGetChangeNo()) return kept.walk;
    }
    const unsigned long long at = VGdbGetChangeNo();
    auto walk = std::make_shared<const VCadDocRectWalk>(rec, drawn);
    const std::lock_guard<std::mutex> hold(kept.lock);
    kept.walk = walk;
    kept.at = at;
    return walk;
}

void VCadDocRectWalk::KeepAsOfNow(const std::shared_ptr<const VCadDocRectWalk>& walk)
{
    KeptWalk& kept = TheKeptWalk();
    const std::lock_guard<std::mutex> hold(kept.lock);
    kept.walk = walk;
    kept.at = VGdbGetChangeNo();
}

int VCadDocRectWalk::Get(VRect* out, const VMatrix* m) const
{
    if (!out || m_found == 0) return 0;
    const std::optional<LabelScale> scale = ScaleOf(m);
    if (m_found == 1) {
        VRect r = m_first;
        if (scale && m_firstLabel >= 0) scale->Grow(&r, m_firstLabel);
        *out = r;
        return 1;
    }
    const auto d = [](VGdbCoord v) { return VGdbRectLtoD(v); };
    if (!scale || m_labelled.Empty()) {
        *out = VRect(d(m_all.left), d(m_all.bottom), d(m_all.right), d(m_all.top));
        return 1;
    }
    // A label grows a sorted box rightward and upward only while the scales are finite and not
    // negative; the sums keep the order of the sides they grow, so the farthest grown side is
    // the farthest side grown.
    if (m_longName || !(scale->x >= 0 && scale->y >= 0 && std::isfinite(scale->x) && std::isfinite(scale->y)))
        return VCadDocGetRect(m_rec, out, nullptr, m);
    double left = d(m_labelled.left), bottom = d(m_labelled.bottom);
    double top = d(m_labelled.top) + scale->Height();
    double right = -HUGE_VAL;
    for (size_t len = 0; len < m_rightByLength.size(); ++len)
        if (m_rightByLength[len] != kNoRight)
            right = std::max(right, d(m_rightByLength[len]) + scale->Width(static_cast<int>(len)));
    if (!m_plain.Empty()) {
        left = std::min(left, d(m_plain.left)), bottom = std::min(bottom, d(m_plain.bottom));
        right = std::max(right, d(m_plain.right)), top = std::max(top, d(m_plain.top));
    }
    *out = VRect(left, bottom, right, top);
    return 1;
}

int VCadDocIsCalcDrawNoData(int type)
{
    return type == 201 || (type >= 213 && type <= 216) || (type >= 253 && type <= 256) ? 1 : 0;
}

int VCadDocGetCalcDrawDataRect(const VGdbRec* rec, VRect* out, const VGdbAttr*)
{
    return out ? DrawnRect(rec, out, nullptr, nullptr, nullptr, 0, false) : 0;
}

int VCadDocGetRectPDraw(const VGdbRec* rec, const VGMatrix* up, const VMatrix* paper, VRect* out, const VGdbAttr*,
                        VCadSw* sw, int mode)
{
    return out ? DrawnRect(rec, out, up, paper, sw, mode, true) : 0;
}

VCadDispArea VCadDocGetDispArea(VCadPage* page, VRect* area)
{
    return VCadDocGetDispArea(page, area, nullptr, nullptr);
}

VCadDispArea VCadDocGetDispArea(VCadPage* page, VRect* area, const VGdbRec* known, const VRect* knownDrawn)
{
    if (!page || !page->paper || !area) return VCadDispArea::None;
    const VRect outline = page->paper->GetOutRect(VPAPERRECTMODE_ALL);
    VRect ext;
    const Known k{known, knownDrawn};
    const int found =
        page->cdb && DrawnRect(page->cdb.get(), &ext, nullptr, nullptr, nullptr, 0, false, known ? &k : nullptr);
    if (found) ext.InflateRect(10, 10, 10, 10);
    if (!found || VGAreaIn(&ext, &outline)) {
        page->flags = static_cast<std::int16_t>(page->flags & ~VCADPAGE_FLAG_DISPAREA);
        return VCadDispArea::Paper;
    }
    *area = outline | ext;
    area->InflateRect(10, 10, 10, 10);
    page->flags = static_cast<std::int16_t>(page->flags | VCADPAGE_FLAG_DISPAREA);
    page->dispArea = *area;
    return VCadDispArea::Area;
}
