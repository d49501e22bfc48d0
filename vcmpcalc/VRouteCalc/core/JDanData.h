#pragma once
// The parabolic vertical curve of a route profile (縦断曲線計算): the intervals, widths and cant,
// the start and end points with their stations, heights and grades, and the heights of the
// centre line and width stakes sampled along the curve. It stores itself as a calc work
// ("計算DATA", version 1) and draws itself as a profile (X the height, Y the distance).

#include "VCalcField.h"
#include "VSurvCompFigElm.h"

#include <cstdint>
#include <memory>
#include <vector>

constexpr unsigned int JDAN_ID = 229;
constexpr std::int32_t JDAN_VERSION = 1;
// The most samples a curve takes before its end row.
constexpr int JDAN_MAX_SAMPLES = 100000;

constexpr BYTE JDAN_CALCED = 0x01;   // element: the rows and the end height belong to the inputs
constexpr BYTE JDANPT_HEIGHT = 0x01; // end point: its height was computed
constexpr BYTE JDANPT_TYPED = 0x10;  // the height or grade was typed
constexpr BYTE JDANROW_VALID = 0x01;

enum : BYTE { JDAN_CENTRE = 0, JDAN_RIGHT = 1, JDAN_LEFT = 2 };

struct JDanPtRec {
    CString m_Name;
    CString m_Sta;
    double m_H = 0.0;
    double m_Grade = 0.0; // percent, rising along the stations positive
    BYTE m_Flag = 0;
};

struct JDanStakeRec {
    BYTE m_Kind = JDAN_CENTRE;
    CString m_Name;
    CString m_Sta;
    double m_Width = 0.0;
    double m_Dist = 0.0;
    double m_H = 0.0;
    BYTE m_Flag = 0;
};

// The fields (VCalcField.h) of the start and end points and of the sampled rows; the distance along
// the curve is shown in the coordinates' rounding, as the grade is.
struct JDanStored;
// The intervals, widths and cant of the settings row.
VCalcFields<JDanStored> JDanPrmFields();
VCalcFields<JDanPtRec> JDanPtFields();
VCalcFields<JDanStakeRec> JDanRowFields();

// What the element keeps in its block: the flag, the intervals, widths and cant, the start and end
// points and the counted rows (s const for writing).
struct JDanStored {
    double m_StaPitch = 20.0;
    double m_CalcPitch = 20.0;
    double m_LeftWidth = 10.0;
    double m_RightWidth = 10.0;
    double m_Cant = 0.0;
    BYTE m_Rsv = 0;
    JDanPtRec m_Start;
    JDanPtRec m_End;
    std::vector<std::unique_ptr<JDanStakeRec>> m_Rows;
    BYTE m_Flag = 0;

    template <class S, class Op> static int Fields(S& s, Op op, std::int32_t)
    {
        const VCalcFields<JDanStakeRec> rows = JDanRowFields();
        return op.Byte(s.m_Flag) && VCalcFieldsWalk(s, op, JDanPrmFields()) && op.Byte(s.m_Rsv) &&
               VCalcFieldsWalk(s.m_Start, op, JDanPtFields()) && VCalcFieldsWalk(s.m_End, op, JDanPtFields()) &&
               op.Rows(s.m_Rows, VCalcFieldsMinBytes(rows),
                       [rows](auto& r, Op& w) { return VCalcFieldsWalk(r, w, rows); });
    }
};

class JDanData : public VSurvCompStoredElm<JDanStored, JDAN_VERSION, JDAN_VERSION, VSurvCompFigElm> {
public:
    JDanData();
    ~JDanData() override;

    // The curve's height at x from its start.
    double Height(const double& x) const;
    // 計算: the rows and the end height. Empty when done; a message, and nothing changed, for
    // inputs that make no curve.
    CString Calc();

    void Clear() override;
    VCalcFig FigureParts(bool print) override;
    int CreateCalcReport(VCalcReport* report) override;
    int CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly) override;
    CString GetPrintListTitle() override;
    int IsPtName(const CString& name) override;
    unsigned int GetID() override;
    CString GetCalcName() override;
};
