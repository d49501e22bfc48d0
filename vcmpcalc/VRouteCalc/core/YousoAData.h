#pragma once
// Elements of a simple circular curve (要素計算(円)): from the intersection angle IA and either the
// external secant SL or the radius R, the radius, the tangent length TL, the curve length CL and,
// when it was left zero, SL. It stores itself as a calc work ("計算DATA", version 1, 47 bytes).

#include "VCalcField.h"
#include "VSurvCompFieldsElm.h"

#include <cstdint>

constexpr unsigned int YOUSOA_ID = 230;
constexpr std::int32_t YOUSOA_VERSION = 1;
// The block's bytes after the version.
constexpr int YOUSOA_BLOCK_BYTES = 47;

// Group-0 flags.
constexpr BYTE YOUSOA_RGIVEN = 0x01; // R was typed, cleared or derived from SL
// Calculation flags.
constexpr BYTE YOUSOA_CALCED = 0x01; // TL and CL belong to the current IA and R

struct YousoAStored;
// The fields (VCalcField.h): the values typed (IA, SL, R) and the results (TL, CL), each group with
// its flags; each is one grid of the panel, one table of the reports and a run of the block.
VCalcFields<YousoAStored> YousoAInFields();
VCalcFields<YousoAStored> YousoAOutFields();

// What the element keeps in its block: the calculation flag, then the two groups of fields (s
// const for writing).
struct YousoAStored {
    double m_IA = 0.0; // radians
    double m_SL = 0.0;
    double m_R = 0.0;
    BYTE m_Flag0 = 0;
    double m_TL = 0.0;
    double m_CL = 0.0;
    BYTE m_Flag1 = 0;
    BYTE m_CalcFlag = 0;

    template <class S, class Op> static int Fields(S& s, Op op, std::int32_t)
    {
        return op.Byte(s.m_CalcFlag) && VCalcFieldsWalk(s, op, YousoAInFields()) &&
               VCalcFieldsWalk(s, op, YousoAOutFields());
    }
};

class YousoAData : public VSurvCompStoredElm<YousoAStored, YOUSOA_VERSION> {
public:
    YousoAData();
    ~YousoAData() override;

    bool IsCalced() const { return (m_CalcFlag & YOUSOA_CALCED) != 0; }
    // An input changed: the results stay, marked stale.
    void Stale() { m_CalcFlag &= static_cast<BYTE>(~YOUSOA_CALCED); }

    // 半径: R from IA and SL. Empty when done or when SL is zero (nothing to derive); a message,
    // and R unchanged, when IA gives no finite radius.
    CString Radius();
    // 計算: TL, CL and (when zero) SL from IA and R; runs 半径 first when no radius is given.
    // Empty when done or when there is no radius; a message, and nothing changed, when IA gives
    // no finite result.
    CString Calc();

    void Clear() override {}
    int SetVGdbRecCalcVShape(VGdbRec* rec) override;
    VGdbRec* CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn*, BYTE) override { return nullptr; }
    int CreateCalcReport(VCalcReport* report) override;
    int CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly) override;
    CString GetPrintListTitle() override { return GetCalcName(); }
    int IsPtName(const CString&) override { return 0; }
    unsigned int GetID() override { return YOUSOA_ID; }
    CString GetCalcName() override { return "要素計算(円)"; }
};
