#pragma once
// Offsets of surveyed points from a baseline (オフセット): the baseline runs from its origin towards
// a second point, along an arc from the origin to that point, or from the origin in a given
// direction angle; every point gets the distance of its foot along the baseline and its signed
// perpendicular offset. It stores itself as a calc work ("計算DATA", version 2; version 1 reads).

#include "VSurvCompFigElm.h"

#include <cstdint>
#include <memory>
#include <vector>

constexpr unsigned int OFFSET_ID = 228;
constexpr std::int32_t OFFSET_VERSION = 2;

// Row flags.
constexpr BYTE OFFSETPT_VALID = 0x01;   // the results belong to the row's coordinates
constexpr BYTE OFFSETPT_DIRFORM = 0x02; // origin row: the baseline is given by its direction angle
constexpr BYTE OFFSETPT_HASXY = 0x10;   // the row holds a point
// Element option flags.
constexpr BYTE OFFSET_CALCED = 0x01;   // every row's results belong to the current baseline
constexpr BYTE OFFSET_UNSIGNED = 0x80; // offsets shown without their sign

struct OffsetPtRec {
    std::int32_t m_PtNo = 0;
    CString m_Name;
    double m_X = 0.0;
    double m_Y = 0.0;
    double m_A = 0.0; // point: distance along the baseline; origin: direction angle (radians)
    double m_B = 0.0; // point: signed offset; IP: signed arc radius (0: no arc)
    BYTE m_Flag = 0;
};

enum class OffsetForm { Straight, Arc, DirAngle };

// What the element keeps in its block, stated once as the field list both walkers of
// VFileFields.h take (s const for writing). Version 1 has no radius on the baseline rows.
struct OffsetStored {
    OffsetPtRec m_IP;
    OffsetPtRec m_Org;
    BYTE m_Opt = 0;
    std::vector<std::unique_ptr<OffsetPtRec>> m_PtList;

    // The smallest stored point row (a name of no bytes).
    static constexpr ULONGLONG kPtRowBytes = 4 + 4 + 8 * 4 + 1;
    template <class P, class Op> static int PtFields(P& p, Op& op, bool withB)
    {
        return op.Int(p.m_PtNo) && op.Str(p.m_Name) && op.Dbl(p.m_X) && op.Dbl(p.m_Y) && op.Dbl(p.m_A) &&
               (!withB || op.Dbl(p.m_B)) && op.Byte(p.m_Flag);
    }
    template <class S, class Op> static int Fields(S& s, Op op, std::int32_t version)
    {
        const bool withB = version >= 2;
        return op.Byte(s.m_Opt) && PtFields(s.m_IP, op, withB) && PtFields(s.m_Org, op, withB) &&
               op.Rows(s.m_PtList, kPtRowBytes, [](auto& r, Op& w) { return PtFields(r, w, true); });
    }
};

// Read from version 1 on, which has no radius on the baseline rows.
class OffsetData : public VSurvCompStoredElm<OffsetStored, OFFSET_VERSION, 1, VSurvCompFigElm> {
public:
    OffsetData();
    ~OffsetData() override;

    OffsetForm Form() const;
    // The point row at i, appended empty when the list is shorter.
    OffsetPtRec* PtAt(int i);

    // 計算: the distance and offset of every point row that holds a point. Empty when done; a
    // message, and nothing changed, when the baseline cannot be built.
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
