#pragma once
// The list-shaped area calculations: 断面積計算 (section areas from cut and fill heights),
// 土量計算 (earthwork volumes by average end areas), ヘロン法面積計算 (triangles from their sides)
// and 体積計算(６分法) (prismoids). Each is a name, totals and a list of rows that blank rows
// divide into groups; they share the stored form, the walk over the groups, the name lookup and
// the report's index list, and each says only its row, its computation and its report tables.

#include "AreaCalc.h"
#include "AreaFields.h"
#include "VCalcFig.h"
#include "VCalcSheet.h"
#include "VSurvCompElm.h"

#include <vector>

// Calculation types (the command ids add 20000).
enum : unsigned int {
    AREA_ID_MENH = 251,
    AREA_ID_DAN = 253,
    AREA_ID_ROKU = 254,
    AREA_ID_DORYO = 255,
};

template <class Row> class VAreaListData : public VSurvCompElm {
public:
    using RowType = Row;
    CString name;
    std::vector<Row> rows;

    CString* CalcTitle() override { return &name; }
    CString GetPrintListTitle() override { return GetCalcName(); }
    CString GetPrintListName() override { return name; }
    void Clear() override { rows.clear(); }
    int IsPtName(const CString& s) override;
    int SetVGdbRecCalcData(VGdbRec* rec) override;
    // All or nothing: a missing block, another version, or a count of rows that the bytes left
    // cannot hold leaves the element as it was.
    int GetVGdbRecCalcData(const VGdbRec* rec) override;
    VGdbRec* CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn*, BYTE) override { return nullptr; }
    // The fixed sketch, hidden in the drawing and shown in the monitor.
    int SetVGdbRecCalcVShape(VGdbRec* rec) override;

    // The row's fields: the grid's columns, the stored row and the report's columns.
    virtual VCalcFields<Row> Fields() const = 0;
    // 計算.
    virtual void Compute() = 0;
    // The report's main records: every row but a subtotal row that is the only one (the total
    // line shows the same numbers).
    std::vector<int> MainRows() const;

protected:
    // The totals in stored order.
    virtual std::vector<double*> Totals() = 0;
    // What the element derives once its block was read.
    virtual void AfterRead() {}
    // The fixed sketch of the record's figure, in survey coordinates.
    virtual VCalcFig Sketch() const = 0;
};

// Section areas and earthwork volumes: the same rows and record; the products are areas or
// volumes.
class VDanBase : public VAreaListData<DanRow> {
public:
    double cutTotal = 0.0;
    double fillTotal = 0.0;
    // Each group's first row opens it (its distance takes no part); every later row gets the mean
    // of its own and the previous row's values, times its distance.
    void Compute() override;
    int CreateCalcReport(VCalcReport* report) override;
    int CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly) override;
    // The text of an input value and its average (heights as distances, areas as areas), of the
    // results.
    CString InText(const double& v);
    CString ResultText(const double& v) { return MText(v); }
    // The reports show a value only where it was entered (section areas), or every value of a
    // computed row (earthwork volumes).
    virtual bool GatesByEntry() const = 0;
    // The printed report's base column widths.
    virtual std::vector<double> BaseWidths() const = 0;
    // The HTML header width kind of a field's column.
    virtual UINT WidthKind(const VCalcField<DanRow>& f) const { return VCalcFieldWidthKind(f.kind); }

protected:
    std::vector<double*> Totals() override { return {&cutTotal, &fillTotal}; }
};

class DanData : public VDanBase {
public:
    unsigned int GetID() override { return AREA_ID_DAN; }
    CString GetCalcName() override { return "断面積計算"; }
    VCalcFields<DanRow> Fields() const override { return VAreaDanFields(); }
    bool GatesByEntry() const override { return true; }
    std::vector<double> BaseWidths() const override { return {20, 30, 30, 30, 40, 30, 30, 40}; }

protected:
    VCalcFig Sketch() const override;
};

class DoryoData : public VDanBase {
public:
    unsigned int GetID() override { return AREA_ID_DORYO; }
    CString GetCalcName() override { return "土量計算"; }
    VCalcFields<DanRow> Fields() const override { return VAreaDoryoFields(); }
    bool GatesByEntry() const override { return false; }
    std::vector<double> BaseWidths() const override { return {20, 30, 40, 40, 40, 40, 40, 40}; }
    // The volumes sit in columns as wide as distances.
    UINT WidthKind(const VCalcField<DanRow>& f) const override
    {
        return VAreaHoldsSubtotal(f) ? VCalcFieldWidthKind(VCalcFieldKind::Dist) : VDanBase::WidthKind(f);
    }

protected:
    VCalcFig Sketch() const override;
};

class MenHData : public VAreaListData<MenHRow> {
public:
    double total = 0.0;
    // Each data row by Heron's formula on its own; the subtotals and the total from the areas
    // rounded by the document's area rule.
    void Compute() override;
    // The subtotals and the total anew from the computed rows' rounded areas (the rounding rule
    // may have changed); nothing without a document.
    void ReCalcTotal();
    VCalcFields<MenHRow> Fields() const override { return VAreaMenHFields(); }
    unsigned int GetID() override { return AREA_ID_MENH; }
    CString GetCalcName() override { return "ヘロン法面積計算"; }
    int CreateCalcReport(VCalcReport* report) override;
    int CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly) override;

protected:
    std::vector<double*> Totals() override { return {&total}; }
    void AfterRead() override { ReCalcTotal(); }
    VCalcFig Sketch() const override;
};

class RokuData : public VAreaListData<RokuRow> {
public:
    double total = 0.0;
    // Each data row by the six-division formula; a row whose product is zero counts for nothing.
    void Compute() override;
    VCalcFields<RokuRow> Fields() const override { return VAreaRokuFields(); }
    unsigned int GetID() override { return AREA_ID_ROKU; }
    CString GetCalcName() override { return "体積計算(６分法)"; }
    int CreateCalcReport(VCalcReport* report) override;
    int CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly) override;

protected:
    std::vector<double*> Totals() override { return {&total}; }
    VCalcFig Sketch() const override;
};
