#pragma once
// 斜距離計算 and 斜面積計算: twin panels over one grid of points (name, X, Y, height) that UP marks
// divide into chains or rings. The element computes; the panel shows each chain's length or each
// ring's area in the unit chosen, marks results that no longer match the rows in red, and enters
// the named points into the point table on 確定. What differs between the twins is stated once in
// their VSlopeKind.

#include "AreaDlg.h"
#include "AreaRecList.h"
#include "SDistData.h"
#include "SMenData.h"
#include "VCalcGridField.h"

enum : int {
    SLOPEDLG_ID_UNIT = 7001,
    SLOPEDLG_ID_MODE = 7002,
    SDISTDLG_ID_TOTAL = 7003,
};

extern const VDlgTemplate kAreaSDistTemplate;
extern const VDlgTemplate kAreaSMenTemplate;

// The columns both grids share; the result column (chain length, ring area) is the last.
enum : int {
    SLOPECOL_NAME = 1,
    SLOPECOL_X = 2,
    SLOPECOL_Y = 3,
    SLOPECOL_H = 4,
    SLOPECOL_UP = 5,
};

template <class E> struct VSlopeKind;
template <class E> class VSlopeDlg;

template <class E> class VSlopeList : public VAreaRecList<E> {
public:
    using Kind = VSlopeKind<E>;
    using Base = VAreaRecList<E>;
    using Rec = typename Base::Rec;
    using Base::Elm;
    using Base::Need;

    VSlopeList(VSlopeDlg<E>* dlg, QWidget* parent);

    void InitList();

    // UP: a double click or the right-click menu ends or continues the chain; the result of a
    // ring's end: its sign.
    void LDblClick(int row, int column) override;
    void RClick(int row, int column) override;

private:
    VSlopeDlg<E>* m_pDlg;
    // The row ends its chain or ring (its UP mark, or the last positioned row).
    bool IsEnd(int row) const;
    // An edit that leaves the results behind the rows.
    void Stale(bool figure);
    int SetName(int row, const CString& text);
    // Where the field columns find and make the rows.
    VCalcGridFieldRows<Rec> Rows();
    // The columns of the row's fields: the name, a number of the point (X, Y or the height), a
    // result (a section's length, a chain's length or a ring's area), and the UP mark.
    VCalcGridCol NameCol(const VCalcFields<Rec>& t, int field, int column);
    VCalcGridCol Number(const VCalcFields<Rec>& t, int field, int column);
    VCalcGridCol Result(const VCalcFields<Rec>& t, int field, std::function<CString(int row, const Rec& r)> text);
    VCalcGridCol UpCol();
    int Cleared(int row, int column);
};

template <class E> class VSlopeDlg : public VAreaGridDlg<VSlopeDlg<E>, VSlopeList<E>, E> {
public:
    using Kind = VSlopeKind<E>;
    using Rec = typename VAreaRecList<E>::Rec;
    using Base = VAreaGridDlg<VSlopeDlg<E>, VSlopeList<E>, E>;
    using Base::Base;
    using Base::Elm;
    using Base::GetDocMgr;
    using Base::GetRec;
    using Base::List;
    using Base::UpdateCalcFigure;

    // The total in the unit chosen, into its edit.
    void ShowTotal() override;
    // The combos' choices, as the user makes them.
    void OnUnit(int index);
    void OnMode(int index);

protected:
    void InitGrids() override;
    int OnCompute() override;
    void CommitPoints() override;
    int HasInput() const override;
    void FillPickedRow(const VCmdCalcPick& pick) override;
    int NearestRow(const VPt& user, CmdCalcBaseList** grid) override;
    using Base::PutPoints;
    using Base::TakeName;
    using typename Base::PutRow;
};

using CmdSDistList = VSlopeList<SDistData>;
using CmdSMenList = VSlopeList<SMenData>;
using CmdSDistDlg = VSlopeDlg<SDistData>;
using CmdSMenDlg = VSlopeDlg<SMenData>;
