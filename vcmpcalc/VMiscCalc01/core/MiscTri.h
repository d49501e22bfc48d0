#pragma once
// The triangle solution (三角形の解法): a list of triangles, each solved from three sides, two
// sides and the included angle or two angles and the included side, grouped by subtotal rows.

#include "MiscData.h"

#include <vector>

constexpr unsigned int TRI_ID = 256;

// Row modes; a subtotal row closes the group above it.
enum : BYTE { TRI_SUBTOTAL = 0, TRI_SSS = 1, TRI_SAS = 2, TRI_ASA = 3 };
// The modes as the grid and the reports name them.
inline const char* const kTriModeTexts[] = {"", "３辺", "２辺夾角", "２角夾辺"};
// Whether part k (sides A to C, then angles A to C) is given in a row of mode.
bool VTriGiven(BYTE mode, int k);

struct TriRec {
    BYTE mode = TRI_SSS;
    CString name; // 区分
    double sideA = 0.0, sideB = 0.0, sideC = 0.0;
    double angA = 0.0, angB = 0.0, angC = 0.0; // radians; side X lies opposite angle X
    double area = 0.0;
    BYTE flags = 0;
    bool IsUsed() const { return (flags & MISC_ROW_USED) != 0; }
    bool IsDone() const { return (flags & MISC_ROW_DONE) != 0; }
    bool IsTriangle() const { return mode != TRI_SUBTOTAL; }
    // Part k: sides A to C, then angles A to C; null for another k.
    double* Part(int k)
    {
        double* const v[] = {&sideA, &sideB, &sideC, &angA, &angB, &angC};
        return k >= 0 && k < 6 ? v[k] : nullptr;
    }
    const double* Part(int k) const { return const_cast<TriRec*>(this)->Part(k); }
};

// A row's fields: the 区分, the sides and angles given or solved, the area, the flags and, from
// version 2 on, the mode (a drop-down of the grid's own, so no column here).
constexpr VCalcField<TriRec> kTriFields[] = {
    VCalcField<TriRec>::Label(),
    VCalcField<TriRec>::Name("区分", &TriRec::name, 0).Input(MISC_ROW_USED),
    VCalcField<TriRec>::Value("辺A", VCalcFieldKind::Dist, &TriRec::sideA, 1).Input(MISC_ROW_USED, MISC_ROW_DONE),
    VCalcField<TriRec>::Value("辺B", VCalcFieldKind::Dist, &TriRec::sideB, 2).Input(MISC_ROW_USED, MISC_ROW_DONE),
    VCalcField<TriRec>::Value("辺C", VCalcFieldKind::Dist, &TriRec::sideC, 3).Input(MISC_ROW_USED, MISC_ROW_DONE),
    VCalcField<TriRec>::Value("角A", VCalcFieldKind::Angle, &TriRec::angA, 4).Input(MISC_ROW_USED, MISC_ROW_DONE),
    VCalcField<TriRec>::Value("角B", VCalcFieldKind::Angle, &TriRec::angB, 5).Input(MISC_ROW_USED, MISC_ROW_DONE),
    VCalcField<TriRec>::Value("角C", VCalcFieldKind::Angle, &TriRec::angC, 6).Input(MISC_ROW_USED, MISC_ROW_DONE),
    VCalcField<TriRec>::Value("面積", VCalcFieldKind::Area, &TriRec::area, 7).Result(MISC_ROW_USED | MISC_ROW_DONE),
    VCalcField<TriRec>::Flags(&TriRec::flags, 8),
    VCalcField<TriRec>::Flags(&TriRec::mode, 9),
};
// The table of a stored version: version 1 ends after the flags.
constexpr VCalcFields<TriRec> VTriFields(std::int32_t version = 2)
{
    return VCalcFields<TriRec>(kTriFields, version >= 2 ? 11 : 10);
}

// The stored part: the total area, then the counted rows.
struct TriStored {
    double total = 0.0;
    std::vector<TriRec> rows;
    template <class S, class Op> static int Fields(S& s, Op op, std::int32_t version)
    {
        const VCalcFields<TriRec> t = VTriFields(version);
        return op.Dbl(s.total) &&
               op.Rows(s.rows, VCalcFieldsMinBytes(t), [&t](auto& r, Op& w) { return VCalcFieldsWalk(r, w, t); });
    }
};

// Solves one triangle row in place from its known parts: 1 when they make a triangle (a flat one
// of three sides included), else 0 and the row is left as it was.
int VTriSolveRow(TriRec* r);
// The solving pass: every row's results, the subtotals and the total; the rows whose parts make
// no triangle are left unsolved and named in the message.
VMiscOutcome VTriSolve(std::vector<TriRec>* rows, double* total);
// Version 1 kept no modes: a row whose area is the sum of the rows since the last subtotal is one.
void VTriGuessSubtotals(std::vector<TriRec>* rows);

class TriData : public VMiscCalcElm, public TriStored {
public:
    unsigned int GetID() override { return TRI_ID; }
    CString GetCalcName() override { return "三角形の解法"; }
    void Clear() override { rows.clear(); }
    int IsPtName(const CString& name) override { return VMiscHasName(rows, name); }
    VMiscOutcome Compute() { return VTriSolve(&rows, &total); }
    int SetVGdbRecCalcData(VGdbRec* rec) override { return PutFields(rec, 2, static_cast<const TriStored&>(*this)); }
    // Versions 1 and 2; all or nothing: another version, a missing block or one shorter than its
    // count leaves the rows as they were.
    int GetVGdbRecCalcData(const VGdbRec* rec) override;
    int SetVGdbRecCalcVShape(VGdbRec* rec) override;
    int CreateCalcReport(VCalcReport* report) override;
    int CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly) override;
    // The explanatory sketch of how the parts are named.
    static VCalcFig Sketch();
};
