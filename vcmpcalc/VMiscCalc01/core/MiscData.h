#pragma once
// The calculation elements of the small survey calculations: the eccentric station correction
// (偏心補正計算(器械点)), the eccentric target correction (偏心補正計算(目標点)), the resection
// (後方交会法) and levelling by EDM (水準計算(光波)). Each holds its title and rows, runs its
// reduction, stores itself as one calc work and writes its reports.

#include "MiscCalc.h"
#include "MiscRec.h"
#include "MiscSketch.h"
#include "VCalcFigDraw.h"
#include "VGdbRec.h"
#include "VSurvCompFieldsElm.h"
#include "VSurvCompFigElm.h"

#include <vector>

enum : unsigned int {
    SUIJUN_ID = 213,
    KOUHO_ID = 214,
    HENSINM_ID = 215,
    HENSINK_ID = 216,
};

// What the small calculations share: the print title and the start of their printed sheets.
class VMiscCalcElm : public VSurvCompFieldsElm {
public:
    CString GetPrintListTitle() override { return GetCalcName(); }
    VGdbRec* CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn*, BYTE) override { return nullptr; }

    // A printed sheet of forms empty forms, in the small calculations' base unit.
    static void NewSheet(VCalcSheet* sheet, int forms);
};

// The stored part of an eccentric correction: the counted rows.
template <class Rec> struct VMiscRowList {
    std::vector<Rec> rows;
    template <class S, class Op> static int Fields(S& s, Op op, std::int32_t)
    {
        return op.Rows(s.rows, VMiscMinBytes<Rec>(), VMiscRowFields());
    }
};

// The resection's: the side, then the three rows.
struct KouhoStored {
    std::vector<KouhoRec> rows = std::vector<KouhoRec>(KOUHO_ROWS);
    BYTE side = 0;
    template <class S, class Op> static int Fields(S& s, Op op, std::int32_t)
    {
        return op.Byte(s.side) && op.Each(s.rows.data(), s.rows.size(), VMiscRowFields());
    }
};

// Levelling's: the state, the prism height, a reserved byte and the counted rows.
struct SuijunStored {
    double prism = 0.0;
    BYTE reserved = 0;
    BYTE state = 0;
    std::vector<SuijunRec> rows;
    template <class S, class Op> static int Fields(S& s, Op op, std::int32_t)
    {
        return op.Byte(s.state) && op.Dbl(s.prism) && op.Byte(s.reserved) &&
               op.Rows(s.rows, VMiscMinBytes<SuijunRec>(), VMiscRowFields());
    }
};

// A name some row of rows carries (never the empty name).
template <class R> int VMiscHasName(const std::vector<R>& rows, const CString& name)
{
    if (name.IsEmpty()) return 0;
    for (const R& r : rows)
        if (r.name == name) return 1;
    return 0;
}

// An eccentric correction: its rows, stored as one counted list by their table, which also gives
// its grids' and reports' columns (the report joins observations and results in one table where
// asked), and its sketch.
template <class Rec> class VMiscValueElm : public VSurvCompStoredElm<VMiscRowList<Rec>, 1, 1, VMiscCalcElm> {
public:
    using VMiscRowList<Rec>::rows;
    VMiscValueElm(bool joined, const VMiscSketch& sketch) : m_Joined(joined), m_Sketch(&sketch) {}
    static constexpr VCalcFields<Rec> Table() { return VMiscFieldsOf(static_cast<const Rec*>(nullptr)); }
    void Clear() override { rows.clear(); }
    int IsPtName(const CString& name) override { return VMiscHasName(rows, name); }
    int SetVGdbRecCalcVShape(VGdbRec* rec) override { return VCalcFigSetSketch(this, rec, VMiscSketchFig(*m_Sketch)); }
    int CreateCalcReport(VCalcReport* report) override;
    int CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly) override;

private:
    bool m_Joined;
    const VMiscSketch* m_Sketch;
};

class HensinKData : public VMiscValueElm<HensinKRec> {
public:
    HensinKData() : VMiscValueElm(false, VHensinKSketch()) {}
    unsigned int GetID() override { return HENSINK_ID; }
    CString GetCalcName() override { return "偏心補正計算(器械点)"; }
    VMiscOutcome Compute() { return VHensinKReduce(&rows); }
};

class HensinMData : public VMiscValueElm<HensinMRec> {
public:
    HensinMData() : VMiscValueElm(true, VHensinMSketch()) {}
    unsigned int GetID() override { return HENSINM_ID; }
    CString GetCalcName() override { return "偏心補正計算(目標点)"; }
    VMiscOutcome Compute() { return VHensinMCorrect(&rows); }
};

// The only one of them with a figure of its rows.
class KouhoData : public VSurvCompStoredElm<KouhoStored, 1, 1, VSurvCompFigElm> {
public:
    CString GetPrintListTitle() override { return GetCalcName(); }
    bool IsLeft() const { return (side & KOUHO_SIDE_LEFT) != 0; }
    unsigned int GetID() override { return KOUHO_ID; }
    CString GetCalcName() override { return "後方交会法"; }
    // The three rows stay.
    void Clear() override {}
    int IsPtName(const CString& name) override { return VMiscHasName(rows, name); }
    // The station from A and B: 1 when it has a position.
    int CalcStation() { return VKouhoCalcStation(&rows, side); }
    int CreateCalcReport(VCalcReport* report) override;
    int CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly) override;
    // The points with a position, and the legs to P with its distances and directions once P has
    // one; the same in print.
    VCalcFig FigureParts(bool print = false) override;
};

class SuijunData : public VSurvCompStoredElm<SuijunStored, 1, 1, VMiscCalcElm> {
public:
    bool IsCalc() const { return (state & 1) != 0; }
    void Invalidate() { state &= static_cast<BYTE>(~1); }
    // A row's results are shown and exported only while they are current.
    bool IsShown(size_t i) const { return IsCalc() && i < rows.size() && rows[i].IsDone(); }
    // Row 0 always takes part; the others when something was entered in them.
    bool TakesPart(size_t i) const { return i == 0 || (i < rows.size() && rows[i].IsUsed()); }
    unsigned int GetID() override { return SUIJUN_ID; }
    CString GetCalcName() override { return "水準計算(光波)"; }
    void Clear() override { rows.clear(); }
    int IsPtName(const CString& name) override { return VMiscHasName(rows, name); }
    VMiscOutcome Compute()
    {
        VSuijunLevel(&rows, prism);
        state |= 1;
        return {1, CString()};
    }
    int SetVGdbRecCalcVShape(VGdbRec* rec) override
    {
        return VCalcFigSetSketch(this, rec, VMiscSketchFig(VSuijunSketch()));
    }
    int CreateCalcReport(VCalcReport* report) override;
    int CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly) override;
};
