#pragma once
// The calculation elements of the point calculations. They share the calculation's title and
// state and, for the four that start from two base points, the base of ShiftBase.h; each adds its
// rows, its computation, its stored form, figure and reports.

#include "ShiftBase.h"
#include "VCalcFig.h"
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

// The cells of a row grid, as the grids show and take them.
enum VShiftCellKind : int {
    VSHIFTCELL_INDEX = 0, // the row's number
    VSHIFTCELL_STATION,   // a given point's name (slot), found in the point table; its coordinates
                          // are the fields field and field + 1
    VSHIFTCELL_NEWNAME,   // the name of a point the calculation places (slot)
    VSHIFTCELL_COORD,     // typed values (field); typing one puts the row in use
    VSHIFTCELL_DIST,
    VSHIFTCELL_ANGLE,
    VSHIFTCELL_RCOORD, // results (field), shown while the row is computed
    VSHIFTCELL_RDIST,
    VSHIFTCELL_RANGLE,
};

// A cell of the rows: its title, its kind and the slot of a name or the field of a value.
struct VShiftCol {
    const char* title;
    int kind;
    int field;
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

    // ---- the rows, as the row grid and the commit see them
    virtual std::vector<VShiftCol> RowCols() const = 0;
    virtual int RowNum() const = 0;
    // Zeroed rows inserted at at (clamped to the end); rows erased from at.
    virtual void InsertRows(int at, int n) = 0;
    virtual void EraseRows(int at, int n) = 0;
    virtual BYTE& RowFlags(int r) = 0;
    virtual double& RowValue(int r, int field) = 0;
    // The named points of a row, by slot.
    virtual int RowSlots() const = 0;
    virtual CString& RowName(int r, int slot) = 0;
    virtual std::int32_t& RowPtNo(int r, int slot) = 0;
    virtual VPt RowPt(int r, int slot) = 0;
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
    // The report's table of the rows in use, and the sheet's form of them with its widening.
    void RowTable(VCalcReport* report);
    void RowSheet(VCalcSheet* sheet, int form, int angForm);
    void WidenRows(std::vector<double>* w, const double& h, int angForm);
    // The cells before the first new point's name: the row's input.
    int InputCols() const;
    CString CellText(int r, const VShiftCol& c, int angleMode);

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

// A counted list of rows, each walked by its row type's field list (Fields, MINBYTES).
template <class Op, class V> int VShiftRowFields(Op& op, V& rows)
{
    using R = typename std::remove_const_t<V>::value_type;
    return op.Rows(rows, R::MINBYTES, [](auto& r, auto& o) { return R::Fields(r, o); });
}

// The block of the calculations with a base and nothing else: both base points, then the rows.
struct VShiftBaseBlock {
    template <class Op, class B, class V> int operator()(Op& op, B& base, V& rows) const
    {
        return VMoveBaseRec::Fields(base[0], op) && VMoveBaseRec::Fields(base[1], op) && VShiftRowFields(op, rows);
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
    // Form 0 of the printed sheet with columns 0 to 6: both base points and the radius where one
    // is entered, else the chord direction; gives column 6's text.
    CString BaseSheet(VCalcSheet* sheet, int angForm);
    void WidenBase(std::vector<double>* w, const double& h, const CString& col6);
    int BaseAndRowReport(VCalcReport* report);
    int BaseAndRowSheet(VCalcSheet* sheet, int angForm, int shapeOnly);
};

// The rows kept in a vector of R (each with its Flags) on the element B: the storage part of the
// row model.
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
};

// The rows of the two moved-point calculations: two points placed a row, each row keeping its
// points as pairs (PtNo, PtName, X, Y).
template <class R> class VShiftPairRowsOf : public VShiftRowsOf<VShiftBaseData, R> {
public:
    int RowSlots() const override { return 2; }
    CString& RowName(int r, int k) override { return Row(r).PtName[k]; }
    std::int32_t& RowPtNo(int r, int k) override { return Row(r).PtNo[k]; }
    VPt RowPt(int r, int k) override { return VPt{Row(r).X[k], Row(r).Y[k]}; }

private:
    R& Row(int r) { return this->Rows[static_cast<size_t>(r)]; }
};

// The rows of the calculations that place one point from a given one (垂線, １点方向と距離): slot 0
// is the given point, slot 1 the placed one, and a row not computed reports its three input cells.
template <class B, class R> class VShiftFromPtRowsOf : public VShiftRowsOf<B, R> {
public:
    int RowSlots() const override { return 2; }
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

    template <class R, class Op> static int Fields(R& p, Op& op)
    {
        return op.Int(p.PtNo) && op.Str(p.Name) && op.Dbl(p.X) && op.Dbl(p.Y) && op.Byte(p.Flags);
    }
    static constexpr ULONGLONG MINBYTES = 25;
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

    std::vector<VShiftCol> RowCols() const override;
    double& RowValue(int r, int field) override;
    int RowSlots() const override { return 1; }
    CString& RowName(int r, int) override { return Rows[static_cast<size_t>(r)].Name; }
    std::int32_t& RowPtNo(int r, int) override { return Rows[static_cast<size_t>(r)].PtNo; }
    VPt RowPt(int r, int) override { return VPt{Rows[static_cast<size_t>(r)].X, Rows[static_cast<size_t>(r)].Y}; }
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

    template <class R, class Op> static int Fields(R& r, Op& op)
    {
        if (!op.Dbl(r.Distance)) return 0;
        for (int j = 0; j < 2; ++j)
            if (!(op.Int(r.PtNo[j]) && op.Str(r.PtName[j]) && op.Dbl(r.X[j]) && op.Dbl(r.Y[j]))) return 0;
        return op.Byte(r.Flags);
    }
    static constexpr ULONGLONG MINBYTES = 8 + 2 * 24 + 1;
};

class PMoveData : public VShiftPairRowsOf<PMoveRec> {
public:
    unsigned int GetID() override { return VSHIFT_ID_PMOVE; }
    CString GetCalcName() override { return "平行移動点"; }
    int IsPtName(const CString& name) override;

    VShiftOutcome Compute() override;

    std::vector<VShiftCol> RowCols() const override;
    double& RowValue(int r, int field) override;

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

    template <class R, class Op> static int Fields(R& r, Op& op)
    {
        return op.Int(r.PtNo) && op.Str(r.Name) && op.Dbl(r.X) && op.Dbl(r.Y) && op.Int(r.FootPtNo) &&
               op.Str(r.FootName) && op.Dbl(r.FootX) && op.Dbl(r.FootY) && op.Dbl(r.Distance) && op.Dbl(r.Angle) &&
               op.Byte(r.Flags);
    }
    static constexpr ULONGLONG MINBYTES = 65;
};

class VertData : public VShiftFromPtRowsOf<VShiftBaseData, VertRowRec> {
public:
    unsigned int GetID() override { return VSHIFT_ID_VERT; }
    CString GetCalcName() override { return "垂線"; }
    int IsPtName(const CString& name) override;

    VShiftOutcome Compute() override;

    std::vector<VShiftCol> RowCols() const override;
    double& RowValue(int r, int field) override;
    CString& RowName(int r, int k) override;
    std::int32_t& RowPtNo(int r, int k) override;
    VPt RowPt(int r, int k) override;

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

    template <class R, class Op> static int Fields(R& r, Op& op)
    {
        for (int j = 0; j < 2; ++j)
            if (!(op.Dbl(r.Dist[j]) && op.Int(r.PtNo[j]) && op.Str(r.PtName[j]) && op.Dbl(r.X[j]) && op.Dbl(r.Y[j])))
                return 0;
        return op.Byte(r.Flags);
    }
    static constexpr ULONGLONG MINBYTES = 2 * 32 + 1;
};

class VMoveData : public VShiftPairRowsOf<VMoveRec> {
public:
    unsigned int GetID() override { return VSHIFT_ID_VMOVE; }
    CString GetCalcName() override { return "垂直移動点"; }
    int IsPtName(const CString& name) override;

    VShiftOutcome Compute() override;

    std::vector<VShiftCol> RowCols() const override;
    double& RowValue(int r, int field) override;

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

    template <class R, class Op> static int Fields(R& r, Op& op)
    {
        return op.Int(r.PtNo) && op.Str(r.Name) && op.Dbl(r.X) && op.Dbl(r.Y) && op.Dbl(r.Angle) &&
               op.Dbl(r.Distance) && op.Int(r.NewPtNo) && op.Str(r.NewName) && op.Dbl(r.NewX) && op.Dbl(r.NewY) &&
               op.Byte(r.Flags);
    }
    static constexpr ULONGLONG MINBYTES = 65;
};

class AtoDData : public VShiftFromPtRowsOf<VShiftData, AtoDRec> {
public:
    unsigned int GetID() override { return VSHIFT_ID_ATOD; }
    CString GetCalcName() override { return "１点方向と距離"; }
    int IsPtName(const CString& name) override;

    VShiftOutcome Compute() override;

    std::vector<VShiftCol> RowCols() const override;
    double& RowValue(int r, int field) override;
    CString& RowName(int r, int k) override;
    std::int32_t& RowPtNo(int r, int k) override;
    VPt RowPt(int r, int k) override;

    int SetVGdbRecCalcData(VGdbRec* rec) override;
    int GetVGdbRecCalcData(const VGdbRec* rec) override;
    VCalcFig Figure(bool print) override;
    int CreateCalcReport(VCalcReport* report) override;
    int CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly) override;
};
