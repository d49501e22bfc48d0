#pragma once
// What every coordinate transform element shares: the title, the common points (or control
// pairs) and the points to transform as point-pair rows, the calculated flag, the figure drawn in
// the drawing (a point per source and target), the printed figure (marks and names), point-name
// use and the number texts of the document. A transform adds its own stored block, its fit and
// its report tables.

#include "VCalcField.h"
#include "VSurvCompElm.h"
#include "ZPtPair.h"

#include <functional>

// m_CalcFlag bit 0: the last 計算 fitted the transform.
constexpr BYTE ZPAIRDATA_CALC = 0x01;

class VMatrix;

class ZPairData : public VSurvCompElm {
public:
    CString m_Name;
    ZPtPairList m_PairList;
    ZPtPairList m_PtList;
    BYTE m_CalcFlag = 0;

    // weightedPairs: the common points are weighted rows.
    explicit ZPairData(bool weightedPairs = false);
    ~ZPairData() override;

    void Clear() override;
    CString* CalcTitle() override { return &m_Name; }
    int SetVGdbRecCalcVShape(VGdbRec* rec) override;
    VGdbRec* CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn* jkn, BYTE mode) override;
    CString GetPrintListName() override { return m_Name; }
    int IsPtName(const CString& name) override;
    // Whether a common-point row is drawn, reported and entered: a row in use, or every row where
    // the rows are fixed control points.
    virtual bool PairShown(const ZPtPairRec& r) const { return r.InUse(); }

    // Every point the calculation shows (its figure) and enters (確定), in their order: the common
    // points' sources and targets, then the points to transform (their targets only once
    // computed). fn takes the row, the side and the row's index in the point rows (-1 for a common
    // point).
    template <class Fn> void EachShownPoint(Fn fn) const;
    bool IsCalc() const { return (m_CalcFlag & ZPAIRDATA_CALC) != 0; }
    // Clears the calculated flag; 1 when it was set.
    int Invalidate();
    // 計算 on the current rows: 1 when fitted (the flag set and the results written into the rows);
    // 0 when not, with the flag clear and why holding the message for the user (empty when there
    // is nothing to say, as with no common point at all).
    virtual int Compute(CString* why) = 0;

protected:
    // Before a 計算: no point row holds a result until this one gives it (a failed fit leaves
    // none, whatever the stored rows said).
    void ForgetResults();
    // The fit carries every point to transform in use: carry gives the target of a source (1
    // given); a row without one, or with a target of no finite number, holds no result.
    void CarryPoints(const std::function<int(double x, double y, double* tx, double* ty)>& carry);
    void CarryPoints(const VMatrix& m);
    // The end of every transform's stored block: the flag byte and both row lists.
    int WriteRows(CFile* file) const;
    // Reads them back and takes them, with the title from rec, only when all of it was read.
    int ReadRows(CFile* file, std::int32_t version, const VGdbRec* rec);
};

template <class Fn> void ZPairData::EachShownPoint(Fn fn) const
{
    for (int i = 0; i < m_PairList.GetNum(); ++i) {
        ZPtPairRec* r = m_PairList.Get(i);
        if (!PairShown(*r)) continue;
        for (int s = 0; s < 2; ++s) fn(*r, s, -1);
    }
    for (int i = 0; i < m_PtList.GetNum(); ++i) {
        ZPtPairRec* r = m_PtList.Get(i);
        if (!r->InUse()) continue;
        fn(*r, ZPTPAIR_SRC, i);
        if (r->IsCalc()) fn(*r, ZPTPAIR_DST, i);
    }
}

// The stored fields of table t read into a scratch element of the same fields, so that a damaged
// block leaves the element as it was; Take puts them into the element once the whole block was read.
// S: a concrete element of E's fields.
template <class E, class S = E> struct ZPairScratch {
    VCalcFields<E> t;
    S scratch;
    template <class Op> int Read(Op op) { return VCalcFieldsWalk(static_cast<E&>(scratch), op, t); }
    void Take(E& e) const
    {
        const E& read = scratch;
        for (const VCalcField<E>& f : t)
            if (f.kind == VCalcFieldKind::Flags)
                e.*(f.byte) = read.*(f.byte);
            else if (f.kind == VCalcFieldKind::Int)
                f.Num(e) = f.Num(read);
            else if (VCalcFieldIsNumber(f.kind))
                f.Dbl(e) = f.Dbl(read);
    }
};

// The fixed-decimal text of a value, rounded half up: the coefficient, constant and ratio texts.
CString ZPairFixedText(const double& v, int digits);
