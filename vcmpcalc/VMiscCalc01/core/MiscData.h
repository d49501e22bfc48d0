#pragma once
// The calculation elements of the small survey calculations: the eccentric station correction
// (偏心補正計算(器械点)), the eccentric target correction (偏心補正計算(目標点)), the resection
// (後方交会法) and levelling by EDM (水準計算(光波)). Each holds its title and rows, runs its
// reduction, stores itself as one calc work and writes its reports.

#include "MiscCalc.h"
#include "MiscRec.h"
#include "MiscSketch.h"
#include "VSurvCompElm.h"

#include <vector>

enum : unsigned int {
    SUIJUN_ID = 213,
    KOUHO_ID = 214,
    HENSINM_ID = 215,
    HENSINK_ID = 216,
};

// What the four share: the title, the document's texts and a sketch drawn from a table.
class VMiscCalcElm : public VSurvCompElm {
public:
    CString title;

    CString* CalcTitle() override { return &title; }
    CString GetPrintListTitle() override { return GetCalcName(); }
    CString GetPrintListName() override { return title; }
    VGdbRec* CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn*, BYTE) override { return nullptr; }

protected:
    // The fixed sketch into rec, marked to stay out of the drawing.
    int SetSketch(VGdbRec* rec, const VMiscSketch& sketch);
    // Stores the title as the record's name and the block written by write.
    int PutBlock(VGdbRec* rec, const std::function<int(CFile*)>& write);
    // Takes the record's name as the title whatever the block holds, then reads version 1.
    int GetBlock(const VGdbRec* rec, const std::function<int(CFile*)>& read);
};

// A name some row of rows carries (never the empty name).
template <class R> int VMiscHasName(const std::vector<R>& rows, const CString& name)
{
    if (name.IsEmpty()) return 0;
    for (const R& r : rows)
        if (r.name == name) return 1;
    return 0;
}

class HensinKData : public VMiscCalcElm {
public:
    std::vector<HensinKRec> rows;

    unsigned int GetID() override { return HENSINK_ID; }
    CString GetCalcName() override { return "偏心補正計算(器械点)"; }
    void Clear() override { rows.clear(); }
    int IsPtName(const CString& name) override { return VMiscHasName(rows, name); }
    VMiscOutcome Compute() { return VHensinKReduce(&rows); }
    int SetVGdbRecCalcData(VGdbRec* rec) override;
    int GetVGdbRecCalcData(const VGdbRec* rec) override;
    int SetVGdbRecCalcVShape(VGdbRec* rec) override { return SetSketch(rec, VHensinKSketch()); }
    int CreateCalcReport(VCalcReport* report) override;
    int CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly) override;
};

class HensinMData : public VMiscCalcElm {
public:
    std::vector<HensinMRec> rows;

    unsigned int GetID() override { return HENSINM_ID; }
    CString GetCalcName() override { return "偏心補正計算(目標点)"; }
    void Clear() override { rows.clear(); }
    int IsPtName(const CString& name) override { return VMiscHasName(rows, name); }
    VMiscOutcome Compute() { return VHensinMCorrect(&rows); }
    int SetVGdbRecCalcData(VGdbRec* rec) override;
    int GetVGdbRecCalcData(const VGdbRec* rec) override;
    int SetVGdbRecCalcVShape(VGdbRec* rec) override { return SetSketch(rec, VHensinMSketch()); }
    int CreateCalcReport(VCalcReport* report) override;
    int CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly) override;
};

class KouhoData : public VMiscCalcElm {
public:
    std::vector<KouhoRec> rows = std::vector<KouhoRec>(KOUHO_ROWS);
    BYTE side = 0;

    bool IsLeft() const { return (side & KOUHO_SIDE_LEFT) != 0; }
    unsigned int GetID() override { return KOUHO_ID; }
    CString GetCalcName() override { return "後方交会法"; }
    // The three rows stay.
    void Clear() override {}
    int IsPtName(const CString& name) override { return VMiscHasName(rows, name); }
    // The station from A and B: 1 when it has a position.
    int CalcStation() { return VKouhoCalcStation(&rows, side); }
    int SetVGdbRecCalcData(VGdbRec* rec) override;
    int GetVGdbRecCalcData(const VGdbRec* rec) override;
    int SetVGdbRecCalcVShape(VGdbRec* rec) override;
    VGdbRec* CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn* jkn, BYTE mode) override;
    int CreateCalcReport(VCalcReport* report) override;
    int CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly) override;
    // The points with a position, and the legs to P with its distances and directions once P has one.
    VCalcFig FigureParts() const;
};

class SuijunData : public VMiscCalcElm {
public:
    double prism = 0.0;
    BYTE reserved = 0;
    BYTE state = 0;
    std::vector<SuijunRec> rows;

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
    void Compute()
    {
        VSuijunLevel(&rows, prism);
        state |= 1;
    }
    int SetVGdbRecCalcData(VGdbRec* rec) override;
    int GetVGdbRecCalcData(const VGdbRec* rec) override;
    int SetVGdbRecCalcVShape(VGdbRec* rec) override { return SetSketch(rec, VSuijunSketch()); }
    int CreateCalcReport(VCalcReport* report) override;
    int CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly) override;
};
