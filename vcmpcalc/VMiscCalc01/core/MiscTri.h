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

    // Version 2 adds the mode after the flags.
    template <class R, class Op> static int Fields(R& r, Op& op, bool withMode)
    {
        if (!op.Str(r.name)) return 0;
        for (auto* v : {&r.sideA, &r.sideB, &r.sideC, &r.angA, &r.angB, &r.angC, &r.area})
            if (!op.Dbl(*v)) return 0;
        return op.Byte(r.flags) && (!withMode || op.Byte(r.mode));
    }
    // A row with an empty 区分.
    static constexpr unsigned MinBytes(std::int32_t version) { return 4 + 7 * 8 + 1 + (version >= 2 ? 1 : 0); }
};

// The stored part: the total area, then the counted rows.
struct TriStored {
    double total = 0.0;
    std::vector<TriRec> rows;
    template <class S, class Op> static int Fields(S& s, Op op, std::int32_t version)
    {
        return op.Dbl(s.total) && op.Rows(s.rows, TriRec::MinBytes(version),
                                          [version](auto& r, Op& w) { return TriRec::Fields(r, w, version >= 2); });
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
    int GetListFormFooterRecNum(int, int index) override { return index == GetListFormMainRecNum() - 1 ? 1 : 0; }
    int CreateVGdbRecPrintListFormFooter(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn, int form,
                                         int from, int to) override;
    // The explanatory sketch of how the parts are named.
    static VCalcFig Sketch();
};
