#pragma once
// Extents of records for zooming, invalidation and the normal display area of a page.

#include "VGdbRect.h"
#include "VRect.h"

#include <cstdint>
#include <memory>
#include <vector>

class VCBuff;
class VCadSw;
class VGMatrix;
class VGdbAttr;
class VGdbRec;
class VGdbTbl;
class VMatrix;
struct VCadPage;

// 1 and the extent when something contributed; out stays as it was otherwise. With a matrix the
// box of a survey point's element grows for the point's name label.
int VCadDocGetRect(const VGdbRec* rec, VRect* out, const VGdbAttr* attr, const VMatrix* m);
int VCadDocGetRect(const VCBuff* list, VRect* out, const VGdbAttr* attr, const VMatrix* m);
// The same without texts.
int VCadDocGetRectNOStr(const VGdbRec* rec, VRect* out, const VGdbAttr* attr, const VMatrix* m);
int VCadDocGetRectNOStr(const VCBuff* list, VRect* out, const VGdbAttr* attr, const VMatrix* m);
// VCadDocGetRect's extent with m (box) and VCadDocGetCalcDrawDataRect's (drawn) in one walk of rec;
// either may be null. Each found flag says whether its extent was set.
int VCadDocGetRectAndDrawn(const VGdbRec* rec, const VMatrix* m, VRect* box, int* hasBox, VRect* drawn, int* hasDrawn);
// VCadDocGetRect's extent of one record, without a matrix and through any matrix, from one walk:
// a caller that takes the extent again at a scale found from the first (a preview fitting its
// record, its survey point names measured at the scale) walks the record once. The walk keeps
// the element boxes and, for the name labels, the farthest edges they grow from by name length;
// each extent is the one VCadDocGetRect gives, to the bit. The record must not change between the
// walk and the extents it gives.
// With drawn, the walk keeps VCadDocGetCalcDrawDataRect's extent as well, to the bit.
class VCadDocRectWalk {
public:
    explicit VCadDocRectWalk(const VGdbRec* rec, bool drawn = false);
    // As VCadDocGetRect(rec, out, attr, m).
    int Get(VRect* out, const VMatrix* m) const;
    // As VCadDocGetCalcDrawDataRect(rec, out, attr), for a walk with drawn; 0 for one without.
    int GetDrawn(VRect* out) const;
    // The walk of rec (with drawn where asked) made by the last call, while no record of the
    // process changed since; else a new one, kept in its place. An import takes the extents of
    // the list it made, and the preview painting that list next fits it without a walk of its
    // own.
    static std::shared_ptr<const VCadDocRectWalk> Kept(const VGdbRec* rec, bool drawn = false);
    // Keeps walk as the one made now: for a caller whose changes since the walk (a list row's
    // focus or selection marks) leave what it holds as it was.
    static void KeepAsOfNow(const std::shared_ptr<const VCadDocRectWalk>& walk);

    // Sides of a union of boxes in thousandths; left at the box's empty mark while empty.
    struct Sides {
        VGdbCoord left = VGdbRect::kEmpty, bottom = 0, right = 0, top = 0;
        bool Empty() const { return left == VGdbRect::kEmpty; }
        void Add(VGdbCoord l, VGdbCoord b, VGdbCoord r, VGdbCoord t);
    };

private:
    void Table(const VGdbTbl* tbl, bool live, bool drawn);
    void Elm(const VGdbRec* e, int label, bool drawn);

    const VGdbRec* m_rec;
    // Contributing elements, counted to two: a single box is given as it stands, unsorted.
    int m_found = 0;
    VRect m_first;
    int m_firstLabel = -1;
    // Every box; the boxes without a label; the labelled ones (whose right side grows by their
    // name's length, kept apart by length, and whose top grows alike).
    Sides m_all, m_plain, m_labelled;
    std::vector<VGdbCoord> m_rightByLength;
    // A name too long for the table above: such a record is walked again for a matrix.
    bool m_longName = false;
    // The drawn extent as the box without a matrix: its elements counted to two, the first.
    bool m_withDrawn = false;
    int m_drawnFound = 0;
    VRect m_drawnFirst;
    Sides m_drawn;
};

// 1 for the calculation record types that have no drawing.
int VCadDocIsCalcDrawNoData(int type);
// What is drawn: without those types, records flagged 1 and records deleted under undo.
int VCadDocGetCalcDrawDataRect(const VGdbRec* rec, VRect* out, const VGdbAttr* attr);
// The device-side extent of what passes the draw switches.
int VCadDocGetRectPDraw(const VGdbRec* rec, const VGMatrix* up, const VMatrix* paper, VRect* out, const VGdbAttr* attr,
                        VCadSw* sw, int mode);

// What the view shows of a page by default: nothing to set (no page or no paper), the paper, or an
// area holding the paper and the drawing.
enum class VCadDispArea { None, Paper, Area };
// The page's normal display area, kept in its flags and area: the paper, or the paper and the
// drawing united (in *area) when the drawing reaches beyond it.
VCadDispArea VCadDocGetDispArea(VCadPage* page, VRect* area);
// The same for a caller that already has the drawn extent of one record of the page (null: it
// draws nothing), which the walk then takes instead of entering it.
VCadDispArea VCadDocGetDispArea(VCadPage* page, VRect* area, const VGdbRec* known, const VRect* knownDrawn);

// Zooms the view to an extent with 10 paper units about it: what an import shows of a file read
// into a drawing that showed nothing, and an open of a drawing that its whole view cannot show.
template <typename View> void VCadDocZoomTo(View* view, const VRect& extent)
{
    if (!view) return;
    VRect r = extent;
    r.Sort();
    r.InflateRect(10, 10, 10, 10);
    view->SetZoomRect(r);
}

// The view's normal display area for the page: the paper, or the paper and the drawing united
// when the drawing reaches beyond it. The view (a VCanvas) is the caller's; the document links none.
template <typename View>
void VCadDocSetDispArea(View* view, VCadPage* page, const VGdbRec* known = nullptr, const VRect* knownDrawn = nullptr)
{
    if (!view) return;
    VRect area;
    switch (VCadDocGetDispArea(page, &area, known, knownDrawn)) {
    case VCadDispArea::Paper: view->SetNormalDispAreaOffset(10); break;
    case VCadDispArea::Area: view->SetNormalDispAreaRect(area); break;
    case VCadDispArea::None: break;
    }
}
