#pragma once
// The calculation elements of the point calculations. They share the calculation's title and
// state and, for the four that start from two base points, the base of ShiftBase.h; each adds its
// rows, its computation, its stored form, figure and reports.

#include "ShiftBase.h"
#include "VCalcField.h"
#include "VCalcFig.h"
#include "VCalcTable.h"
#include "VFileFields.h"
#include "VSurvCompElm.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <type_traits>
#include <vector>

// Calculation types (the command ids add 20000).
enum : unsigned int {
    VSHIFT_ID_VMOVE = 262,
    VSHIFT_ID_PMOVE = 263,
    VSHIFT_ID_VERT = 264,
    VSHIFT_ID_ATOD = 265,
    VSHIFT_ID_DIVPT = 266,
};

// What 計算 came to: a message, when not empty, says why nothing (or not everything) was computed.
struct VShiftOutcome {
    int ran = 0;
    CString message;
};

class VShiftData : public VSurvCompElm {
public:
    CString Name;
    BYTE CalcState = 0;

    bool IsCalc() const { return (CalcState & VSHIFT_CALC) != 0; }
    void Invalidate() { CalcState &= static_cast<BYTE>(~VSHIFT_CALC); }
    CString* CalcTitle() override { return &Name; }
    CString GetPrintListTitle() override { return GetCalcName(); }
    CString GetPrintListName() override { return Name; }

    // 計算 on the current input.
    virtual VShiftOutcome Compute() = 0;

    // ---- the rows, as the row grid, the reports and the commit see them: the columns of the row
    // type's field table (column 0 the row number), and its named points by slot (its names in
    // column order, each with its point number and its coordinates in the two columns after it).
    virtual int RowNum() const = 0;
    // Zeroed rows inserted at at (clamped to the end); rows erased from at.
    virtual void InsertRows(int at, int n) = 0;
    virtual void EraseRows(int at, int n) = 0;
    virtual BYTE& RowFlags(int r) = 0;
    virtual int RowColNum() const = 0;
    virtual const VCalcFieldDesc& RowCol(int c) const = 0;
    // Row r's text of column c (mode: an angle form), and its number there (null: not a number).
    virtual CString RowText(int r, int c, int mode = 0) = 0;
    virtual double* RowDbl(int r, int c) = 0;
    virtual int RowSlots() const = 0;
    virtual CString& RowName(int r, int slot) = 0;
    virtual std::int32_t& RowPtNo(int r, int slot) = 0;
    // The column of a slot's name.
    virtual int NameCol(int slot) const = 0;
    VPt RowPt(int r, int slot);
    void SetRowPt(int r, int slot, const VPt& p);
    // Slot 0 is a given point (a station, a point to drop a foot from) rather than a result.
    virtual bool HasGivenSlot() const { return false; }
    // A typed name may make rows (the division points only come from 計算).
    virtual bool RowsGrow() const { return true; }
    // How many cells after the row number a row in use but not computed shows in the CSV and
    // HTML reports (the printed sheet shows every input cell).
    virtual int RowGivenCells() const { return InputCols(); }
    bool RowUsed(int r) { return (RowFlags(r) & VSHIFT_ROW_USED) != 0; }
    bool RowDone(int r)
    {
        return (RowFlags(r) & (VSHIFT_ROW_USED | VSHIFT_ROW_DONE)) == (VSHIFT_ROW_USED | VSHIFT_ROW_DONE);
    }

    int SetVGdbRecCalcVShape(VGdbRec* rec) override;
    VGdbRec* CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn* jkn, BYTE mode) override;
    // The figure in survey coordinates, for the drawing or for the print.
    virtual VCalcFig Figure(bool print) = 0;

protected:
    // The report's table of the rows in use, and the sheet's form of them (a form without columns
    // yet), as the row type's one table states them.
    virtual int RowTable(VCalcReport* report) = 0;
    virtual int RowSheet(VCalcSheet* sheet, int form, int angForm, int shapeOnly) = 0;
    // The cells before the first new point's name: the row's input.
    int InputCols() const;

    // "計算DATA" version 1: the state byte, then the parts the element stores, walked in both
    // directions by the one field list fields(op, parts...). A read takes nothing until the whole
    // block has been read, so a damaged block leaves the element as it was.
    template <class F, class... P> int Store(VGdbRec* rec, F fields, const P&... parts)
    {
        return PutData(rec, [&](CFile* f) {
            VFileFieldWriter w{f};
            return w.Byte(CalcState) && fields(w, parts...) ? 1 : 0;
        });
    }
    template <class F, class... P> int Load(const VGdbRec* rec, F fields, P&... parts)
    {
        BYTE state = 0;
        std::tuple<P...> read;
        const auto body = [&](CFile* f) {
            VFileFieldReader r{f};
            return r.Byte(state) && std::apply([&](auto&... p) { return fields(r, p...); }, read) ? 1 : 0;
        };
        if (!GetData(rec, body)) return 0;
        CalcState = state;
        std::tie(parts...) = std::move(read);
        return 1;
    }

private:
    int PutData(VGdbRec* rec, const std::function<int(CFile*)>& body);
    int GetData(const VGdbRec* rec, const std::function<int(CFile*)>& body);
};

// The fields of the rows: a typed value puts its row in use, its results no longer computed; a
// result shows once its row is computed.
template <class R, class M> constexpr VCalcField<R> VShiftIn(const char* title, VCalcFieldKind kind, M m, int at)
{
    return VCalcField<R>::Value(title, kind, m, at).Input(VSHIFT_ROW_USED, VSHIFT_ROW_DONE);
}
template <class R, class M> constexpr VCalcField<R> VShiftOut(const char* title, VCalcFieldKind kind, M m, int at)
{
    return VCalcField<R>::Value(title, kind, m, at).Result(VSHIFT_ROW_USED | VSHIFT_ROW_DONE);
}
template <class R, class M> constexpr VCalcField<R> VShiftName(const char* title, M m, int at)
{
    return VCalcField<R>::Name(title, m, at).Input(0);
}

// A counted list of rows, each walked by its row type's field table.
template <class Op, class V> int VShiftRowFields(Op& op, V& rows)
{
    using R = typename std::remove_const_t<V>::value_type;
    const VCalcFields<R> t = R::Table();
    return op.Rows(rows, VCalcFieldsMinBytes(t), [t](auto& r, auto& o) { return VCalcFieldsWalk(r, o, t); });
}

// The block of the calculations with a base and nothing else: both base points, then the rows.
struct VShiftBaseBlock {
    template <class Op, class B, class V> int operator()(Op& op, B& base, V& rows) const
    {
        const VCalcFields<VMoveBaseRec> t = VMoveBaseRec::Table();
        return VCalcFieldsWalk(base[0], op, t) && VCalcFieldsWalk(base[1], op, t) && VShiftRowFields(op, rows);
    }
};

// The calculations with two base points (垂直移動点, 平行移動点, 垂線, 等分割点).
class VShiftBaseData : public VShiftData {
public:
    std::array<VMoveBaseRec, 2> Base;

    VShiftGeom Geom() const { return VShiftGeom::Of(Base[0], Base[1]); }
    // The base points and the base (the line, or the arc when the arc test holds).
    void BaseFigure(VCalcFig* fig) const;
    // In the figures and reports the radius counts where an arc joins the two points.
    bool IsArc() const { return Geom().arc; }
    // The reports of a calculation with a base: the base points, then the rows.
    int CreateCalcReport(VCalcReport* report) override { return BaseAndRowReport(report); }
    int CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly) override
    {
        return BaseAndRowSheet(sheet, angForm, shapeOnly);
    }

protected:
    int IsBaseName(const CString& name) const;
    // The report's table of the base points: label, name, coordinates and, on an arc, the radius;
    // an extra column (the count) takes its value on base point 1's row.
    void BaseTable(VCalcReport* report, const char* extra = nullptr, UINT extraKind = 0,
                   const CString& extraValue = CString());
    // Form 0 of the printed sheet, columns 0 to 6: both base points in one record and the radius
    // where one is entered, else the chord direction; a calculation may add columns after them.
    VCalcTable<VMoveBaseRec> BaseForm();
    int BaseAndRowReport(VCalcReport* report);
    int BaseAndRowSheet(VCalcSheet* sheet, int angForm, int shapeOnly);
};

// The rows kept in a vector of R (each with its Flags) on the element B, seen through R's field
// table (R::Table()).
template <class B, class R> class VShiftRowsOf : public B {
public:
    std::vector<R> Rows;

    void Clear() override { Rows.clear(); }
    int RowNum() const override { return static_cast<int>(Rows.size()); }
    BYTE& RowFlags(int r) override { return Rows[static_cast<size_t>(r)].Flags; }
    // Zeroed rows inserted at at (clamped to the end); rows erased from at.
    void InsertRows(int at, int n) override
    {
        const size_t i = static_cast<size_t>(std::clamp(at, 0, static_cast<int>(Rows.size())));
        Rows.insert(Rows.begin() + static_cast<std::ptrdiff_t>(i), static_cast<size_t>(std::max(n, 0)), R());
    }
    void EraseRows(int at, int n) override
    {
        if (at < 0 || at >= static_cast<int>(Rows.size())) return;
        const int m = std::min(n, static_cast<int>(Rows.size()) - at);
        if (m > 0) Rows.erase(Rows.begin() + at, Rows.begin() + at + m);
    }
    int RowColNum() const override { return R::Table().Columns(); }
    const VCalcFieldDesc& RowCol(int c) const override { return Col(c); }
    CString RowText(int r, int c, int mode) override { return VCalcFieldText(*this, Col(c), Row(r), mode); }
    double* RowDbl(int r, int c) override
    {
        const VCalcField<R>& f = Col(c);
        return VCalcFieldIsNumber(f.kind) ? &f.Dbl(Row(r)) : nullptr;
    }
    int RowSlots() const override { return R::Table().Count(VCalcFieldKind::Name); }
    CString& RowName(int r, int slot) override { return Nth(VCalcFieldKind::Name, slot).Str(Row(r)); }
    std::int32_t& RowPtNo(int r, int slot) override { return Nth(VCalcFieldKind::PtNo, slot).Num(Row(r)); }
    int NameCol(int slot) const override
    {
        for (int c = 0, k = 0; c < RowColNum(); ++c)
            if (Col(c).kind == VCalcFieldKind::Name && k++ == slot) return c;
        return -1;
    }

protected:
    // ShiftRowReport.cpp, for the row types of the calculations.
    int RowTable(VCalcReport* report) override;
    int RowSheet(VCalcSheet* sheet, int form, int angForm, int shapeOnly) override;

private:
    R& Row(int r) { return Rows[static_cast<size_t>(r)]; }
    static const VCalcField<R>& Col(int c) { return R::Table()[R::Table().Column(c)]; }
    static const VCalcField<R>& Nth(VCalcFieldKind kind, int k) { return R::Table()[R::Table().Nth(kind, k)]; }
};

// The rows of the calculations that place one point from a given one (垂線, １点方向と距離): slot 0
// is the given point, slot 1 the placed one, and a row not computed reports its three input cells.
template <class B, class R> class VShiftFromPtRowsOf : public VShiftRowsOf<B, R> {
public:
    bool HasGivenSlot() const override { return true; }
    int RowGivenCells() const override { return 3; }
};

// ---- 等分割点

struct DivPtPoint {
    std::int32_t PtNo = 0;
    CString Name;
    double X = 0.0;
    double Y = 0.0;
    BYTE Flags = 0;

    // Its fields: the grid's columns, the stored row and the reports' columns.
    static VCalcFields<DivPtPoint> Table();
};

class DivPtData : public VShiftRowsOf<VShiftBaseData, DivPtPoint> {
public:
    // The division count of each base point; only that of base point 1 is used.
    std::array<std::int32_t, 2> DivNum = {2, 2};

    unsigned int GetID() override { return VSHIFT_ID_DIVPT; }
    CString GetCalcName() override { return "等分割点"; }
    int IsPtName(const CString& name) override;
    // A typed count: its leading digits, sign dropped; 0 when it cannot divide (under 2).
    static std::int32_t ReadCount(const CString& text);

    VShiftOutcome Compute() override;
    // The length of one part of the base.
    double Step() const;

    bool RowsGrow() const override { return false; }

    int SetVGdbRecCalcData(VGdbRec* rec) override;
    int GetVGdbRecCalcData(const VGdbRec* rec) override;
    VCalcFig Figure(bool print) override;
    int CreateCalcReport(VCalcReport* report) override;
    int CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly) override;
};

// ---- 平行移動点

struct PMoveRec {
    double Distance = 0.0;
    std::int32_t PtNo[2] = {0, 0};
    CString PtName[2];
    double X[2] = {0.0, 0.0};
    double Y[2] = {0.0, 0.0};
    BYTE Flags = 0;

    bool IsUsed() const { return (Flags & VSHIFT_ROW_USED) != 0; }
    bool IsDone() const { return (Flags & VSHIFT_ROW_DONE) != 0 && IsUsed(); }

    // Its fields: the grid's columns, the stored row and the reports' columns.
    static VCalcFields<PMoveRec> Table();
};

class PMoveData : public VShiftRowsOf<VShiftBaseData, PMoveRec> {
public:
    unsigned int GetID() override { return VSHIFT_ID_PMOVE; }
    CString GetCalcName() override { return "平行移動点"; }
    int IsPtName(const CString& name) override;

    VShiftOutcome Compute() override;

    int SetVGdbRecCalcData(VGdbRec* rec) override;
    int GetVGdbRecCalcData(const VGdbRec* rec) override;
    VCalcFig Figure(bool print) override;
};

// ---- 垂線

struct VertRowRec {
    std::int32_t PtNo = 0;
    CString Name;
    double X = 0.0;
    double Y = 0.0;
    std::int32_t FootPtNo = 0;
    CString FootName;
    double FootX = 0.0;
    double FootY = 0.0;
    double Distance = 0.0;
    double Angle = 0.0;
    BYTE Flags = 0;

    // Its fields: the grid's columns, the stored row and the reports' columns.
    static VCalcFields<VertRowRec> Table();
};

class VertData : public VShiftFromPtRowsOf<VShiftBaseData, VertRowRec> {
public:
    unsigned int GetID() override { return VSHIFT_ID_VERT; }
    CString GetCalcName() override { return "垂線"; }
    int IsPtName(const CString& name) override;

    VShiftOutcome Compute() override;

    int SetVGdbRecCalcData(VGdbRec* rec) override;
    int GetVGdbRecCalcData(const VGdbRec* rec) override;
    VCalcFig Figure(bool print) override;
};

// ---- 垂直移動点

struct VMoveRec {
    double Dist[2] = {0.0, 0.0};
    std::int32_t PtNo[2] = {0, 0};
    CString PtName[2];
    double X[2] = {0.0, 0.0};
    double Y[2] = {0.0, 0.0};
    BYTE Flags = 0;

    // Its fields: the grid's columns, the stored row and the reports' columns.
    static VCalcFields<VMoveRec> Table();
};

class VMoveData : public VShiftRowsOf<VShiftBaseData, VMoveRec> {
public:
    unsigned int GetID() override { return VSHIFT_ID_VMOVE; }
    CString GetCalcName() override { return "垂直移動点"; }
    int IsPtName(const CString& name) override;

    VShiftOutcome Compute() override;

    int SetVGdbRecCalcData(VGdbRec* rec) override;
    int GetVGdbRecCalcData(const VGdbRec* rec) override;
    VCalcFig Figure(bool print) override;
};

// ---- １点方向と距離

struct AtoDRec {
    std::int32_t PtNo = 0;
    CString Name;
    double X = 0.0;
    double Y = 0.0;
    double Angle = 0.0;
    double Distance = 0.0;
    std::int32_t NewPtNo = 0;
    CString NewName;
    double NewX = 0.0;
    double NewY = 0.0;
    BYTE Flags = 0;

    // Its fields: the grid's columns, the stored row and the reports' columns.
    static VCalcFields<AtoDRec> Table();
};

class AtoDData : public VShiftFromPtRowsOf<VShiftData, AtoDRec> {
public:
    unsigned int GetID() override { return VSHIFT_ID_ATOD; }
    CString GetCalcName() override { return "１点方向と距離"; }
    int IsPtName(const CString& name) override;

    VShiftOutcome Compute() override;

    int SetVGdbRecCalcData(VGdbRec* rec) override;
    int GetVGdbRecCalcData(const VGdbRec* rec) override;
    VCalcFig Figure(bool print) override;
    int CreateCalcReport(VCalcReport* report) override;
    int CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly) override;
};
