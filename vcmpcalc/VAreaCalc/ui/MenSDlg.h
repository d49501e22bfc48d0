#pragma once
// 三斜法面積計算 and 法面面積計算: twin panels with the name, the area and the grid of triangles,
// each with its two base points and its apex and the results computed. The plane one gives each
// point by name, X and Y and computes base and height; the slope one adds a label column and each
// point's elevation and computes the three slope sides and the height. What differs between the
// twins is stated once in their VMenSKind.

#include "AreaDlg.h"
#include "AreaRecList.h"
#include "MenSData.h"
#include "MenSZData.h"

#include <cstdint>

// The plane grid's columns: per point (base 1, base 2, apex) its name, X and Y, then the results.
enum : int {
    MENSCOL_POINT0 = 1, // name of point j at 1 + 3j, X and Y after it
    MENSCOL_BASE = 10,
    MENSCOL_HEIGHT = 11,
    MENSCOL_COUNT = 12,
};

// The slope grid's columns: the label, then per point (base 1, base 2, apex) its name, X, Y and
// elevation, then the results.
enum : int {
    MENSZCOL_LABEL = 1,
    MENSZCOL_POINT0 = 2, // name of point j at 2 + 4j, X, Y, elevation after it
    MENSZCOL_SIDEA = 14,
    MENSZCOL_HEIGHT = 17,
    MENSZCOL_COUNT = 18,
};

extern const VDlgTemplate kAreaMenSTemplate;
extern const VDlgTemplate kAreaMenSZTemplate;

template <class E> struct VMenSKind;

template <> struct VMenSKind<MenSData> {
    using Rec = MenSRow;
    static constexpr bool kLabel = false;
    static constexpr int kFields = 3; // name, X, Y
    static constexpr int kPoint0 = MENSCOL_POINT0;
    static constexpr int kResult0 = MENSCOL_BASE;
    static constexpr int kCount = MENSCOL_COUNT;
    static constexpr BYTE kData = MENSROW_DATA;
    static constexpr BYTE kCalc = MENSROW_CALC;
    static VCalcFields<Rec> Fields() { return VMenSFields(); }
    static constexpr const char* kNoBase =
        "%d 行目の三角形は底辺の2点が同じ位置にあるため、高さと面積を計算できません。";

    static constexpr auto kRows = &MenSData::rows;
    static CString& Title(MenSData& e) { return e.name; }
    static double Total(const MenSData& e) { return e.area; }
    static CString& Name(Rec& r, int j) { return r.name[j]; }
    static std::int32_t& PtNo(Rec& r, int j) { return r.ptNo[j]; }
    // Field 1 X, 2 Y.
    static double& Coord(Rec& r, int j, int f) { return f == 1 ? r.x[j] : r.y[j]; }
    static BYTE& Flags(Rec& r) { return r.flags; }
};

template <> struct VMenSKind<MenSZData> {
    using Rec = MenSZRec;
    static constexpr bool kLabel = true;
    static constexpr int kFields = 4; // name, X, Y, elevation
    static constexpr int kPoint0 = MENSZCOL_POINT0;
    static constexpr int kResult0 = MENSZCOL_SIDEA;
    static constexpr int kCount = MENSZCOL_COUNT;
    static constexpr BYTE kData = MENSZREC_DATA;
    static constexpr BYTE kCalc = MENSZREC_CALC;
    static VCalcFields<Rec> Fields() { return VMenSZFields(); }
    static constexpr const char* kNoBase =
        "%d 行目の三角形は底辺の2点が同じ位置にあるため（辺Aが0）、面積と高さを計算できません。";

    static constexpr auto kRows = &MenSZData::RecBuff;
    static CString& Title(MenSZData& e) { return e.Name; }
    static double Total(const MenSZData& e) { return e.Menseki; }
    static CString& Label(Rec& r) { return r.Name; }
    static CString& Name(Rec& r, int j) { return r.PtName[j]; }
    static std::int32_t& PtNo(Rec& r, int j) { return r.PtNo[j]; }
    // Field 1 X, 2 Y, 3 elevation.
    static double& Coord(Rec& r, int j, int f) { return f == 1 ? r.X[j] : f == 2 ? r.Y[j] : r.H[j]; }
    static BYTE& Flags(Rec& r) { return r.Flag; }
};

template <class E> class VMenSDlg;

template <class E> class VMenSList : public VAreaRecList<E, VMenSKind<E>::kRows> {
public:
    using Kind = VMenSKind<E>;
    using Base = VAreaRecList<E, Kind::kRows>;
    using Rec = typename Kind::Rec;
    using Base::Grow;
    using Base::Need;

    VMenSList(VMenSDlg<E>* dlg, QWidget* parent);
    void InitList();

    void ReturnClick(int row, int column) override;

private:
    VMenSDlg<E>* m_pDlg;
    void SetLabel(int row, const CString& text);
    int SetPointName(int row, int slot, const CString& text);
    // The cell of field f (0 name, 1 X, 2 Y, 3 elevation) of point j.
    VCalcGridCol PointCell(int column, const VCalcField<Rec>& field);
    VCalcGridCol LabelCell(const VCalcField<Rec>& field);
    VCalcGridCol ResultCell(const VCalcField<Rec>& field);
};

template <class E> class VMenSDlg : public VAreaGridDlg<VMenSDlg<E>, VMenSList<E>, E> {
public:
    using Kind = VMenSKind<E>;
    using Rec = typename Kind::Rec;
    using Base = VAreaGridDlg<VMenSDlg<E>, VMenSList<E>, E>;
    using Base::Base;
    using Base::Elm;
    using Base::GetDocMgr;
    using Base::GetRec;
    using Base::List;
    using Base::UpdateCalcFigure;

    void ShowTotal() override;

protected:
    void Rounded() override { Elm().ReCalcTotal(); }
    int OnCompute() override;
    void CommitPoints() override;
    int HasInput() const override;
    void FillPickedRow(const VCmdCalcPick& pick) override;
    int NearestRow(const VPt& user, CmdCalcBaseList** grid) override;
    using Base::PutPoints;
    using Base::TakeName;
    using typename Base::PutRow;
};

using CmdMenSList = VMenSList<MenSData>;
using CmdMenSZList = VMenSList<MenSZData>;
using CmdMenSDlg = VMenSDlg<MenSData>;
using CmdMenSZDlg = VMenSDlg<MenSZData>;
