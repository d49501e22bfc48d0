/*
 * Stores and reloads the list calculations and works out their results. Saving and loading pass
 * the same field table to the block functions, so one table fixes the layout in both directions.
 * Computing goes through VAreaWalkGroups: the step lambda fills a data row and adds to the group's
 * sums, and the close lambda puts those sums into the blank row that ends the group. The done bit
 * in the row flags ties this together: MainRows and ReCalcTotal choose rows by it, so they need
 * computed or loaded rows.
 */
#include "AreaData.h"

#include "AreaBlock.h"
#include "CFile.h"
#include "VCalcFigDraw.h"
#include "VDocMgr.h"
#include "VFileFields.h"
#include "VFileIO.h"
#include "VGdbRec.h"
#include "VGeom.h"

#include <cmath>

namespace {

// The row's stored fields as the walkers take them.
template <class Row> auto AreaRowWalk(const VCalcFields<Row>& t)
{
    return [t](auto& r, auto& op) { return VCalcFieldsWalk(r, op, t); };
}

} // namespace

template <class Row> int VAreaListData<Row>::IsPtName(const CString& s)
{
    // Unnamed rows hold an empty name, so an empty text would otherwise match them.
    if (s.IsEmpty()) return 0;
    for (const Row& r : rows)
        if (r.name == s) return 1;
    return 0;
}

// Version 1: the totals, the row count, then each row's name, numbers and flags.
template <class Row> int VAreaListData<Row>::SetVGdbRecCalcData(VGdbRec* rec)
{
    if (!rec) return 0;
    rec->SetName(name);
    const VCalcFields<Row> t = Fields();
    return PutCalcData(rec, 1, [this, t](CFile* f) {
        return VAreaWriteBlock(f, Totals(), rows, VCalcFieldsMinBytes(t), AreaRowWalk(t));
    });
}

template <class Row> int VAreaListData<Row>::GetVGdbRecCalcData(const VGdbRec* rec)
{
    const VCalcFields<Row> t = Fields();
    return GetCalcData(rec, 1, 1, [this, rec, t](CFile* f, std::int32_t) {
        // The name is taken over only after the block was read, so a failed read changes neither
        // rows nor name. AfterRead comes last because it works on the new rows.
        if (!VAreaReadBlock(f, Totals(), rows, VCalcFieldsMinBytes(t), AreaRowWalk(t))) return 0;
        name = rec->GetName();
        AfterRead();
        return 1;
    });
}

template <class Row> int VAreaListData<Row>::SetVGdbRecCalcVShape(VGdbRec* rec)
{
    return VCalcFigSetSketch(this, rec, Sketch());
}

// With rows data, data, subtotal the result is 0, 1; with a second group and its subtotal behind
// them, all indices stay.
template <class Row> std::vector<int> VAreaListData<Row>::MainRows() const
{
    std::vector<int> out;
    int subtotals = 0, at = -1;
    for (size_t i = 0; i < rows.size(); ++i) {
        out.push_back(static_cast<int>(i));
        if (AreaIsSubtotal(rows[i])) {
            ++subtotals;
            at = static_cast<int>(i);
        }
    }
    if (subtotals == 1) out.erase(out.begin() + at);
    return out;
}

// The member bodies are in this source file, so a further row type needs its own instantiation
// here to link.
template class VAreaListData<DanRow>;
template class VAreaListData<MenHRow>;
template class VAreaListData<RokuRow>;

// ---- the computations

CString VDanBase::InText(const double& v)
{
    // The kind comes from the cut column of the element's own table: a distance for section areas,
    // an area for earthwork volumes.
    const VCalcFields<DanRow> t = Fields();
    return VCalcFieldNumText(*this, t[t.Find(&DanRow::cut)].kind, v);
}

void VDanBase::Compute()
{
    bool open = false;
    double pCut = 0.0, pFill = 0.0;
    const VAreaSums t = VAreaWalkGroups(
        rows,
        [&](DanRow& r, VAreaSums* s) {
            // The opening row returns false, so a blank row directly after it closes nothing and
            // the next data row is still averaged with it.
            if (!open) {
                r.flags &= static_cast<BYTE>(~DanRow::DIST);
                pCut = r.cut;
                pFill = r.fill;
                open = true;
                return false;
            }
            // With cut 2 on the previous row, 4 on this one and a distance of 10, the average is 3
            // and the product 30. pCut and pFill may move on only after both averages are made.
            r.cutAvg = (r.cut + pCut) * 0.5;
            r.cutProd = r.cutAvg * r.dist;
            r.fillAvg = (r.fill + pFill) * 0.5;
            r.fillProd = r.fillAvg * r.dist;
            r.flags |= AREA_ROW_DONE;
            s->a += r.cutProd;
            s->b += r.fillProd;
            pCut = r.cut;
            pFill = r.fill;
            return true;
        },
        [&](DanRow& r, const VAreaSums& s) {
            r.cutProd = s.a;
            r.fillProd = s.b;
            open = false;
        });
    cutTotal = t.a;
    fillTotal = t.b;
}

void MenHData::Compute()
{
    VAreaWalkGroups(
        rows,
        [](MenHRow& r, VAreaSums* s) {
            const VAreaHeronResult h = VAreaHeron(r.sideA, r.sideB, r.sideC);
            // The base is kept even when the sides give no triangle; the missing done bit marks
            // the row as without results.
            r.base = h.base;
            if (!h.done) return false;
            r.area = h.area;
            r.height = h.height;
            r.flags |= AREA_ROW_DONE;
            s->a += r.area;
            return true;
        },
        [](MenHRow& r, const VAreaSums& s) { r.area = s.a; });
    // Without a document the exact sums stand; with one the rounded areas make them.
    double sum = 0.0;
    // Subtotal rows are left out, as they would count their group's areas a second time.
    for (const MenHRow& r : rows)
        if (AreaIsData(r) && AreaIsDone(r)) sum += r.area;
    total = sum;
    ReCalcTotal();
}

void MenHData::ReCalcTotal()
{
    VDocMgr* m = GetDocMgr();
    if (!m) return;
    total = 0.0;
    double s = 0.0;
    for (MenHRow& r : rows) {
        // A data row that gave no triangle counts in neither sum and leaves its group open; an
        // open blank row (nothing computed before it) has nothing to close.
        if (!AreaIsDone(r)) {
            if (!AreaIsData(r)) s = 0.0;
        } else if (AreaIsData(r)) {
            // The row keeps its unrounded area, so repeated calls do not pile up rounding. At two
            // decimals, two areas of 1.234 total 2.46, not 2.47.
            const double v = m->MRnd(r.area, 0);
            s += v;
            total += v;
        } else {
            r.area = s;
            s = 0.0;
        }
    }
}

void RokuData::Compute()
{
    const VAreaSums t = VAreaWalkGroups(
        rows,
        [](RokuRow& r, VAreaSums* s) {
            // Faces 2 x 3 and 4 x 5 at height 6 give (40 + 10 + 12 + 12) * 6 = 444, hence a volume
            // of 74.
            const double v = VAreaRokuProduct(r.sideA, r.sideB, r.sideC, r.sideD, r.height);
            if (VIsZero(v) || !std::isfinite(v)) {
                // The product stays undivided: the row counts for nothing.
                r.volume = std::isfinite(v) ? v : 0.0;
                return false;
            }
            r.volume = v / 6.0;
            r.flags |= AREA_ROW_DONE;
            s->a += r.volume;
            return true;
        },
        [](RokuRow& r, const VAreaSums& s) { r.volume = s.a; });
    total = t.a;
}
