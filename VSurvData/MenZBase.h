#pragma once
// What the two coordinate-method area records share: corner rows split into rings by blank rows,
// the stored record, the signed ring areas and their total, the figures, the CSV and HTML tables
// and the printed list "座標求積表". The record with arc sides differs only in its rows' radii,
// its stored version, its names and its arc rows.

#include "CString.h"
#include "MenZRec.h"
#include "VCalcField.h"
#include "VCalcFig.h"
#include "VPoly.h"
#include "VSurvCompElm.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class VCalcSheet;
struct VCalcReportTable;
struct VCalcSheetCell;

class MenZBase : public VSurvCompElm {
public:
    CString Name;
    CString Info;
    double Menseki = 0.0; // sum of the signed ring areas
    std::vector<std::unique_ptr<MenZRRec>> RecBuff;

    // The coordinate method's two terms of a corner: the difference of the neighbours' X and its
    // product with the corner's Y, by the doubled area's rounding, as are an arc's term and the
    // doubled area under them.
    static const VCalcComputedCol kTermCols[2];

    // A ring of the outputs: its point rows in order, and whether a blank row closed it.
    struct Ring {
        std::vector<int> rows;
        int endRow = -1;
        bool closed() const { return endRow >= 0; }
    };

    ~MenZBase() override;
    void Clear() override;

    int GetRecNum() const { return static_cast<int>(RecBuff.size()); }
    MenZRRec* Rec(int i) const;
    // A new blank row at the end.
    MenZRRec* AddRec();
    // The rows' fields in grid column order: the corner, the arc side's radius when the record
    // has arcs, the flags; the stored row in their positions.
    VCalcFields<MenZRRec> Fields() const;

    int SetVGdbRecCalcData(VGdbRec* rec) override;
    int GetVGdbRecCalcData(const VGdbRec* rec) override;
    int SetVGdbRecCalcVShape(VGdbRec* rec) override;
    VGdbRec* CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn* jkn, BYTE mode) override;
    int CreateCalcReport(VCalcReport* report) override;

    int CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly) override;
    CString GetPrintListName() override;

    int IsPtName(const CString& name) override;
    CString* CalcTitle() override { return &Name; }

    // Row i closes a ring: a blank row right after a point row.
    int IsPenUp(int i) const;
    // At least two rows close a ring.
    int IsPenUpOk() const;
    // The first point row at or after i; i is left just behind it (at the row count with none).
    MenZRRec* GetMenRecNext(int& i) const;
    // The signed ring areas into their closing rows and their sum into Menseki. A ring whose sides
    // cross has no area: nothing is computed (every area 0) and 0 is returned.
    int ReCalcMen();
    // Which sides of which ring cross, in words ("辺 A-B と辺 C-D が交差しています…"); empty when
    // every ring is simple.
    CString CrossText() const;

    // The rings as the total counts them: split at every closing row, unless there is only one.
    std::vector<Ring> GetRings() const;
    // The ring's corners, (Y, X) with swap, its arc sides bent by sign × R.
    VPoly RingPoly(const Ring& ring, bool swap, double sign) const;

protected:
    // The record with arc sides.
    virtual bool HasArcs() const = 0;
    virtual std::int32_t StoreVersion() const = 0;
    virtual std::int32_t OldestVersion() const = 0;

private:
    // Every ring the rows hold, each closed ring with its closing row.
    std::vector<Ring> RawRings() const;
    void AddReportRing(VCalcReportTable& t, const Ring& ring, bool absolute, int& counter);
    // The figure's parts with the conditions c, as stored (print false) or printed, with the
    // axes exchanged when swap is set.
    VCalcFig Figure(const VCmdCalcPrintElmJkn& c, bool print, bool swap);
    // The same stated into fig, with flush (when set) called on a full batch to draw and empty it.
    void StateFigure(VCalcFig& fig, const VCmdCalcPrintElmJkn& c, bool print, bool swap,
                     const std::function<void()>& flush);
    // The printed list's columns, where its table puts them.
    struct SheetCols {
        int name, x, y, dX, YdX;
    };
    // The printed list's widths w for one ring's texts, cw the width of a character.
    void WidenRing(const Ring& ring, const SheetCols& at, std::vector<double>& w, const double& cw);
    // The printed list's arc records of one ring, into out; returns the sum of their segment terms.
    double ArcRecords(const Ring& ring, const SheetCols& at, int pad, std::vector<std::vector<VCalcSheetCell>>* out);
    CString SideName(const Ring& ring, int k) const;
};
