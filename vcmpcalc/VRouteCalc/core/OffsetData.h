#pragma once
// Offsets of surveyed points from a baseline (オフセット): the baseline runs from its origin towards
// a second point, along an arc from the origin to that point, or from the origin in a given
// direction angle; every point gets the distance of its foot along the baseline and its signed
// perpendicular offset. It stores itself as a calc work ("計算DATA", version 2; version 1 reads).

#include "VCalcField.h"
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

// The fields (VCalcField.h) of a point row (its distance and offset, results) and of a baseline
// row (the origin's direction angle, the IP's radius); version 1 keeps no radius.
VCalcFields<OffsetPtRec> OffsetPtFields();
VCalcFields<OffsetPtRec> OffsetBaseFields(std::int32_t version = 2);

// What the element keeps in its block: the option flags, the IP and the origin, the counted point
// rows (s const for writing).
struct OffsetStored {
    OffsetPtRec m_IP;
    OffsetPtRec m_Org;
    BYTE m_Opt = 0;
    std::vector<std::unique_ptr<OffsetPtRec>> m_PtList;

    template <class S, class Op> static int Fields(S& s, Op op, std::int32_t version)
    {
        const VCalcFields<OffsetPtRec> pt = OffsetPtFields();
        return op.Byte(s.m_Opt) && VCalcFieldsWalk(s.m_IP, op, OffsetBaseFields(version)) &&
               VCalcFieldsWalk(s.m_Org, op, OffsetBaseFields(version)) &&
               op.Rows(s.m_PtList, VCalcFieldsMinBytes(pt), [pt](auto& r, Op& w) { return VCalcFieldsWalk(r, w, pt); });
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

    // A point row's field as the grid, the report and the sheet show it: the offset without its
    // sign where the option says so.
    CString PtText(const VCalcField<OffsetPtRec>& f, const OffsetPtRec& r);
};
