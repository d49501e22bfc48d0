#pragma once
// Table values of a clothoid at one point (要素計算(クロソイド)): from the parameter A and the
// tangent angle τ every value of the point (計算), or τ from A and one given value of the point
// (逆計算). It stores itself as a calc work ("計算DATA", version 1, 154 bytes).

#include "VCalcField.h"
#include "VSurvCompFieldsElm.h"

#include <cstdint>

constexpr unsigned int YOUSOC_ID = 231;
constexpr std::int32_t YOUSOC_VERSION = 1;
constexpr int YOUSOC_BLOCK_BYTES = 154;
// The steps a Newton loop of 逆計算 takes before it gives up.
constexpr int YOUSOC_MAX_STEPS = 100;

// Calculation flags.
constexpr BYTE YOUSOC_CALCED = 0x01; // groups 1 to 3 belong to the current A and τ
// Group flags: a value was typed into the group.
constexpr BYTE YOUSOC_TYPED = 0x01;

// Which value of the point the user gave last (逆計算 solves τ from it).
enum : BYTE {
    YOUSOC_GIVEN_NONE = 0,
    YOUSOC_GIVEN_L = 1,
    YOUSOC_GIVEN_R = 2,
    YOUSOC_GIVEN_X = 3,
    YOUSOC_GIVEN_Y = 4,
    YOUSOC_GIVEN_S = 5,
    YOUSOC_GIVEN_C = 6,
};

struct YousoCStored;
// The fields (VCalcField.h) in four groups, each with its flags: A and τ (and which value of the
// point is given), the point's values, and the two groups of values derived from them. Each group
// is one grid of the panel, one table of the reports and a run of the block.
constexpr int YOUSOC_GROUPS = 4;
VCalcFields<YousoCStored> YousoCFields(int group);

// What the element keeps in its block: the calculation flag, then the four groups (s const for
// writing).
struct YousoCStored {
    double m_A = 100.0;
    double m_Tau = 0.0; // radians
    BYTE m_Flag0 = 0;
    BYTE m_Given = YOUSOC_GIVEN_NONE;
    double m_L = 0.0, m_R = 0.0, m_X = 0.0, m_Y = 0.0, m_S = 0.0, m_C = 0.0;
    BYTE m_Flag1 = 0;
    double m_LR = 0.0, m_LxR = 0.0, m_XM = 0.0, m_YM = 0.0, m_DR = 0.0, m_DRR = 0.0;
    BYTE m_Flag2 = 0;
    double m_TK = 0.0, m_TL = 0.0, m_T0 = 0.0, m_N = 0.0;
    BYTE m_Flag3 = 0;
    BYTE m_CalcFlag = 0;

    template <class S, class Op> static int Fields(S& s, Op op, std::int32_t)
    {
        if (!op.Byte(s.m_CalcFlag)) return 0;
        for (int g = 0; g < YOUSOC_GROUPS; ++g)
            if (!VCalcFieldsWalk(s, op, YousoCFields(g))) return 0;
        return 1;
    }
};

class YousoCData : public VSurvCompStoredElm<YousoCStored, YOUSOC_VERSION> {
public:
    YousoCData();
    ~YousoCData() override;

    bool IsCalced() const { return (m_CalcFlag & YOUSOC_CALCED) != 0; }
    void Stale() { m_CalcFlag &= static_cast<BYTE>(~YOUSOC_CALCED); }
    // The value of group 1 by its given kind (1 L … 6 C); null for another kind.
    double* GivenValue(BYTE kind);

    // 計算. Empty when done or when A or τ is zero (nothing to compute); a message, and nothing
    // changed, for a τ the clothoid has no point at.
    CString Calc();
    // 逆計算: only τ changes. Empty when done or when no value is given; a message, and τ
    // unchanged, when no tangent angle gives the value.
    CString InvCalc();

    void Clear() override {}
    int SetVGdbRecCalcVShape(VGdbRec* rec) override;
    VGdbRec* CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn*, BYTE) override { return nullptr; }
    int CreateCalcReport(VCalcReport* report) override;
    int CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly) override;
    CString GetPrintListTitle() override { return GetCalcName(); }
    int IsPtName(const CString&) override { return 0; }
    unsigned int GetID() override { return YOUSOC_ID; }
    CString GetCalcName() override { return "要素計算(クロソイド)"; }

    // Four decimals without a document where the other calculations show three, as this
    // calculation's texts have always read; the angle texts are the base's.
    CString DText(const double& v);
    CString ZText(const double& v);
    // A field's text by these texts; an angle in the angle form angleMode.
    CString FieldText(const VCalcField<YousoCStored>& f, int angleMode = 0);
};
