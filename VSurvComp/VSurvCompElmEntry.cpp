/*
 * Rebuilds, draws, prints and places stored calc works through the VSurvCompElm interface, so that
 * no single calculation type is named here. Items are found by walking the live children of a work
 * and comparing the item number they carry. A placed figure and its work are members of one pack
 * of type VCALC_TYPE_FIGURE; placing again follows that pack to the earlier figure, deletes it and
 * links the new one. Placing has a fixed order: build, remove the old figure, set layers and
 * attributes, leave out what is already shown, add to the table, measure, link.
 */
#include "VSurvCompElmEntry.h"

#include "CDC.h"
#include "CWnd.h"
#include "VArc.h"
#include "VCBuff.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCEx.h"
#include "VCPack.h"
#include "VCadCalcGrp.h"
#include "VCadData.h"
#include "VCadDraw.h"
#include "VCanvas.h"
#include "VCircle.h"
#include "VCmdCalcPrintJkn.h"
#include "VCmdCalcPrintOut.h"
#include "VDocMgr.h"
#include "VGdbTbl.h"
#include "VLine.h"
#include "VPoint.h"
#include "VRect.h"
#include "VShapeKinds.h"
#include "VString.h"
#include "VSurvCompCalcEntry.h"
#include "VSurvCompElm.h"
#include "VTextCodec.h"

#include <QCursor>
#include <QMenu>
#include <QWidget>

#include <ctime>
#include <memory>
#include <vector>

// The plug-in hands the new element back through prm, whose address travels as the LPARAM. The
// element is owned here until its data has been read, so one whose record cannot be read is
// deleted and never reaches the caller.
VSurvCompElm* VSurvCompElmGet(VDocMgr* manager, VGdbRec* work, VCadOpsList* commands)
{
    if (!work || !commands) return nullptr;
    const UINT id = static_cast<UINT>(work->GetTypeNo(0)) + VCALC_CMDID_BASE;
    VSurvCompEntryElmPrm prm;
    if (!VSurvCompCallCalcEntry(manager, commands, id, VSURVCOMP_ENTRY_CREATEELM, reinterpret_cast<LPARAM>(&prm)))
        return nullptr;
    std::unique_ptr<VSurvCompElm> elm(prm.elm);
    if (!elm || !elm->GetVGdbRecCalcData(work)) return nullptr;
    return elm.release();
}

// ---- drawing

namespace {

// Calls visit for the live children of work that carry item, until visit gives false. A work that
// is no container has no children, so nothing is visited.
template <typename Visit> void ForItemChildren(VGdbRec* work, int item, Visit visit)
{
    auto* tbl = dynamic_cast<VGdbTbl*>(work);
    if (!tbl) return;
    for (VGdbRec* c = tbl->TopData(); c; c = tbl->NextData(c))
        if (c->IsOKRec() && VSurvCompElmGetNo(c) == item && !visit(c)) return;
}

} // namespace

void VSurvCompElmDraw(VDocMgr* manager, VGdbRec* work, int item)
{
    VCanvas* view = manager ? manager->GetView() : nullptr;
    if (!view) return;
    std::unique_ptr<CDC> dc = view->GetDC();
    if (!dc) return;
    VSurvCompElmDraw(manager, dc.get(), view->PCMat(), work, item);
}

// Here item -1 draws the work itself as one record, whereas VSurvCompElmDrawGet takes -1 as the
// tag of untagged children. Begin and End enclose one record at a time, so several children of an
// item are drawn in separate passes.
void VSurvCompElmDraw(VDocMgr* manager, CDC* dc, const VMatrix& paperToDevice, VGdbRec* work, int item)
{
    VCadDraw* draw = manager ? manager->GetDraw(-1) : nullptr;
    if (!draw || !dc || !work) return;
    auto drawOne = [&](const VGdbRec* rec) {
        draw->Begin(dc, paperToDevice);
        draw->Draw(rec);
        draw->End();
        return true;
    };
    if (item == -1)
        drawOne(work);
    else
        ForItemChildren(work, item, drawOne);
}

VGdbRec* VSurvCompElmDrawGet(VGdbRec* work, int item)
{
    VGdbRec* found = nullptr;
    // Giving false ends the walk at the first match; the record stays owned by the work.
    ForItemChildren(work, item, [&](VGdbRec* c) {
        found = c;
        return false;
    });
    return found;
}

int VSurvCompElmDrawGet(VGdbRec* work, int item, VCBuff* out)
{
    int any = 0;
    ForItemChildren(work, item, [&](VGdbRec* c) {
        // With out null the function still answers whether the item has a live child.
        if (out) out->Add(c, 0);
        any = 1;
        return true;
    });
    return any;
}

// ---- the print button

void VSurvCompElmPrint(VDocMgr* manager, VGdbRec* work, VSurvCompElm* elm, const CString& calcName,
                       const CString& title, int kind, CWnd* button)
{
    if (!elm) return;
    // Kinds below VSURVCOMP_PRINT_FIG are settled by the menu, after which kind is one of the two
    // direct kinds. A kind below -2 adds no entry and ends without a menu.
    if (kind < VSURVCOMP_PRINT_FIG) {
        QWidget* at = button ? button->GetWidget() : nullptr;
        QMenu menu(at ? at->parentWidget() : nullptr);
        QAction* fig = nullptr;
        QAction* list = nullptr;
        if (kind == VSURVCOMP_PRINT_MENU || kind == VSURVCOMP_PRINT_MENU_FIG)
            fig = menu.addAction(VToQString("図形印刷"));
        if (kind == VSURVCOMP_PRINT_MENU || kind == VSURVCOMP_PRINT_MENU_LIST)
            list = menu.addAction(VToQString("帳票印刷"));
        if (!fig && !list) return;
        // The menu opens at the lower left corner of the button, or at the mouse pointer when
        // there is no button.
        const QPoint pos = at ? at->mapToGlobal(QPoint(0, at->height())) : QCursor::pos();
        QAction* chosen = menu.exec(pos);
        if (!chosen) return;
        // fig is null in a menu that has the report entry alone; chosen is not null here, so the
        // comparison then gives the report print.
        kind = chosen == fig ? VSURVCOMP_PRINT_FIG : VSURVCOMP_PRINT_LIST;
    }
    CWnd* parent = manager ? manager->GetView() : nullptr;
    if (kind == VSURVCOMP_PRINT_FIG) {
        // The figure is made for this print and owned here, while prm.recs holds a plain pointer
        // to it. It therefore has to live until VCmdCalcPrintOut returns. An empty figure opens no
        // print.
        std::unique_ptr<VGdbRec> figure(elm->CreateVGdbRecPrintElm(nullptr, 0));
        auto* tbl = dynamic_cast<VGdbTbl*>(figure.get());
        if (!tbl || tbl->GetDataNum() == 0) return;
        VCmdCalcPrintOutPrm prm;
        prm.title = title.IsEmpty() ? calcName : title;
        prm.recs.Add(figure.get(), 0);
        // A stored work is printed with its own update time, an unstored calculation with the
        // present time.
        prm.time = work ? VCDataGetUpTime(work) : static_cast<std::int64_t>(std::time(nullptr));
        VCmdCalcPrintOut(manager, calcName, &prm, parent);
    } else if (kind == VSURVCOMP_PRINT_LIST) {
        // Tells the element that a report print is about to start; the -1 values stand for no form
        // and no rows, and the answer is not used.
        elm->GetVGdbRecPrintListFormMode(VSURVCOMP_LISTMODE_PRINTNOTE,
                                         manager ? manager->GetCalcPrintListJkn() : nullptr, -1, -1, -1, 0, 0);
        VCmdCalcPrintListOut(calcName, elm, parent);
    }
}

// ---- the calc figure placed in the drawing

namespace {

// Visits rec first and then its live descendants. The next child is looked up after the visit of
// the present one, so visit must not delete records; RemoveDone collects them and deletes after
// the walk.
template <typename Visit> void ForTree(VGdbRec* rec, Visit visit)
{
    visit(rec);
    if (auto* tbl = dynamic_cast<VGdbTbl*>(rec))
        for (VGdbRec* c = tbl->TopData(); c; c = tbl->NextData(c))
            if (c->IsOKRec()) ForTree(c, visit);
}

// The first live figure pack the work belongs to.
VCPack* FigurePack(const VGdbRec* work)
{
    for (int i = 0; i < work->GetPackNum(); ++i) {
        VCPack* pack = work->GetPack(i);
        if (pack && pack->IsOKRec() && pack->GetTypeNo(0) == VCALC_TYPE_FIGURE) return pack;
    }
    return nullptr;
}

// The pack also has the work as a member, so the type check picks the figures out of it.
void FigureMembers(const VCPack* pack, VCBuff* out)
{
    for (int i = 0; i < pack->GetDataNum(); ++i) {
        VGdbRec* r = pack->GetData(i);
        if (r && r->IsOKRec() && r->GetTypeNo(0) == VCALC_TYPE_FIGURE) out->Add(r, 0);
    }
}

// The layer the conditions give to a figure record, chosen by its type number. Type 107 has two
// possible layers: with line1 on 5 and line2 on 6, a record on 6 stays there, while one on 3 goes
// to 5. Types not named here keep the layer they have.
int LayerOf(const VCmdCalcPrintElmJkn& jkn, const VGdbRec* rec)
{
    switch (rec->TypeNo()) {
    case 100:
    case 102: return jkn.plot.layer;
    case 101: return jkn.pt.layer;
    case 103: return jkn.dist.layer;
    case 104: return jkn.dirAng.layer;
    case 105: return jkn.innAng.layer;
    case 106: return jkn.area.layer;
    case 107: {
        const int own = rec->LayerNo();
        return own == jkn.line1.layer || own == jkn.line2.layer ? own : jkn.line1.layer;
    }
    case 108:
    case 109: return jkn.coord.layer;
    default: return rec->LayerNo();
    }
}

// An unchecked cast: a and b must already be known to be of the kind T, which SameShape ensures by
// comparing their ids before it calls a function of the table.
template <typename T> const T& As(const VShape* s) { return *static_cast<const T*>(s); }

// Shapes a second figure would draw over the first one: the same kind, and the same place.
bool NeverSame(const VShape*, const VShape*) { return false; }
template <typename T> bool Equal(const VShape* a, const VShape* b) { return As<T>(a) == As<T>(b); }

// A line either way round.
bool SameLine(const VShape* a, const VShape* b)
{
    const VLine& p = As<VLine>(a);
    const VLine& q = As<VLine>(b);
    return (p.start == q.start && p.end == q.end) || (p.start == q.end && p.end == q.start);
}

// A text of the same words between the same two points either way round.
bool SameText(const VShape* a, const VShape* b)
{
    const VString& p = As<VString>(a);
    const VString& q = As<VString>(b);
    return p.text == q.text && ((p.p1 == q.p1 && p.p2 == q.p2) || (p.p1 == q.p2 && p.p2 == q.p1));
}

// Indexed by VShapeID: the kinds a figure draws.
constexpr bool (*kSame[])(const VShape*, const VShape*) = {
    NeverSame, Equal<VPoint>, SameLine,  Equal<VCircle>, Equal<VCir3Pt>, Equal<VArc>, Equal<VArcAng>,
    NeverSame, NeverSame,     NeverSame, NeverSame,      NeverSame,      NeverSame,   NeverSame,
    SameText,  NeverSame,     NeverSame, NeverSame,      NeverSame,
};

// Equal ids are required first, because the function taken from kSame casts both shapes to the
// same type. Kinds marked NeverSame are kept in the figure even when an identical one is already
// shown.
bool SameShape(const VShape* a, const VShape* b)
{
    if (!a || !b || a->GetID() != b->GetID()) return false;
    return VShapeKindRow(kSame, a, NeverSame)(a, b);
}

const VShape* ShapeOf(const VGdbRec* rec)
{
    const auto* e = dynamic_cast<const VCElm*>(rec);
    return e ? e->GetVShape() : nullptr;
}

// Takes out of figure what the figures of done already show, and the parts elements left empty.
void RemoveDone(VGdbRec* figure, const VCBuff& done)
{
    // These pointers belong to the figures of done, which are only read here. Layer and attributes
    // play no part in the comparison, so a line already shown on another layer also counts as
    // shown.
    std::vector<const VShape*> shown;
    for (int i = 0; i < done.GetNum(); ++i)
        if (VGdbRec* d = done.Get(i))
            ForTree(d, [&](VGdbRec* r) {
                if (const VShape* s = ShapeOf(r)) shown.push_back(s);
            });
    std::vector<VGdbRec*> drop;
    ForTree(figure, [&](VGdbRec* r) {
        const VShape* s = ShapeOf(r);
        if (!s) return;
        for (const VShape* t : shown)
            if (SameShape(s, t)) {
                drop.push_back(r);
                return;
            }
    });
    // Deleting goes through the parent; the figure's root has none yet, as it has not been added
    // to a table, and so it stays.
    for (VGdbRec* r : drop)
        if (VGdbTbl* parent = r->GetParent()) parent->_DelData(r);
    drop.clear();
    // Runs after the shapes are gone, since that is what empties the parts elements. The root is
    // passed over, so the caller's pointer to the figure stays good even when nothing is left in
    // it.
    ForTree(figure, [&](VGdbRec* r) {
        auto* tbl = dynamic_cast<VGdbTbl*>(r);
        if (r != figure && tbl && r->GetID() == VGDBID_PARTSELM && tbl->GetDataNum() == 0) drop.push_back(r);
    });
    for (VGdbRec* r : drop)
        if (VGdbTbl* parent = r->GetParent()) parent->_DelData(r);
}

} // namespace

VGdbRec* VSurvCompElmCreateZumen(VDocMgr* manager, VGdbRec* work, VSurvCompElm* elm, VCmdCalcPrintElmJkn* jkn,
                                 VGdbTbl* table, VRect* area, VCBuff* done)
{
    if (!elm) return nullptr;
    std::unique_ptr<VGdbRec> figure(elm->CreateVGdbRecPrintElm(jkn, 0x81));
    if (!figure) return nullptr;
    figure->SetTypeNo(VCALC_TYPE_FIGURE);
    figure->SetFlag(VCALC_REC_FLAG, 3);
    VCExSetMatNo(figure.get(), elm->GetMatNo());
    // Without a table the figure goes out before any pack, layer or attribute work, so the work's
    // placed figure is left alone.
    if (!table) return figure.release();

    bool hadOld = false;
    VCPack* pack = work ? FigurePack(work) : nullptr;
    if (pack) {
        VCBuff old;
        FigureMembers(pack, &old);
        // The box has to be taken before the old members are deleted; it lets the caller redraw
        // the place they leave.
        VRect box;
        if (old.GetRect(&box)) {
            hadOld = true;
            if (area) *area = box;
        }
        old.DelData(-1);
    } else if (VCCdb* cdb = work ? table->GetCdb() : nullptr) {
        // The first figure of a work gets a new pack with the work as its first member. When no
        // pack can be made the figure is still placed, but is not linked to the work.
        const int slot = cdb->CreateVCPack();
        pack = slot >= 0 ? cdb->GetVCPack(slot) : nullptr;
        if (pack) {
            pack->SetTypeNo(VCALC_TYPE_FIGURE);
            pack->AddData(work);
        }
    }

    const VCmdCalcPrintElmJkn* layers = jkn;
    // Conditions given by the caller come first; otherwise those the document keeps for this
    // calculation type decide the layers.
    if (!layers && manager) layers = manager->GetCalcPrintElmJkn(elm->GetID());
    if (layers)
        ForTree(figure.get(), [&](VGdbRec* r) {
            const int layer = LayerOf(*layers, r);
            if (layer != r->LayerNo()) r->SetLayerNo(layer);
        });
    if (manager) {
        VCElmAttr def;
        VCExSetNoLayerAngNoElmAttr(manager->GetAttr(-1), figure.get(), 0, &def);
    }
    if (done) RemoveDone(figure.get(), *done);

    VGdbRec* placed = figure.get();
    // Until AddData succeeds the figure is still owned here, and a refusal deletes it. After
    // success the table owns it and placed is the pointer to go on with.
    if (!table->AddData(figure.get())) return nullptr;
    figure.release();
    if (done) done->Add(placed, 0);
    if (area) {
        VCBuff added;
        added.Add(placed, 0);
        VRect box;
        if (added.GetRect(&box)) {
            // With an old box of x 0 to 10 and a new one of 5 to 20, area becomes 0 to 20. When
            // neither box exists, area keeps what the caller had in it.
            if (hadOld)
                *area |= box;
            else
                *area = box;
        }
    }
    // This link is what lets the next placing, and VSurvCompElmCreateZumenGet, find the figure.
    if (pack) pack->AddData(placed);
    return placed;
}

// The answer does not depend on out, so a null out simply asks whether a figure is placed.
int VSurvCompElmCreateZumenGet(VGdbRec* work, VCBuff* out)
{
    if (!work) return 0;
    VCPack* pack = FigurePack(work);
    if (!pack) return 0;
    VCBuff found;
    FigureMembers(pack, &found);
    if (out) out->Add(&found, 0);
    return found.GetNum() > 0 ? 1 : 0;
}
