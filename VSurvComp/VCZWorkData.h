#pragma once
// The coordinate list: a calculation element holding points of its own (name, X, Y, optional
// height, remark), apart from the point table. A SIMA coordinate section becomes one, the
// coordinate-list command edits one, and route and stake commands hand their points over in one.
// X is the northing and Y the easting.

#include "CString.h"
#include "VCalcField.h"
#include "VSlabPool.h"
#include "VSurvCompElm.h"
#include "VTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

// Row flags.
constexpr BYTE VCZWORK_REC_PT = 0x01;     // the row holds a point (others are empty lines)
constexpr BYTE VCZWORK_REC_H = 0x02;      // the row has a height
constexpr BYTE VCZWORK_REC_NONAME = 0x10; // the point table has no point of the name
constexpr BYTE VCZWORK_REC_DIFFX = 0x20;
constexpr BYTE VCZWORK_REC_DIFFY = 0x40;
constexpr BYTE VCZWORK_REC_DIFFH = 0x80;
constexpr BYTE VCZWORK_REC_KEEP = 0x0F; // what loading keeps; the check bits are recomputed

// List flags.
constexpr BYTE VCZWORK_FLAG_XY = 0x01;     // the printed figure carries X and Y labels
constexpr BYTE VCZWORK_FLAG_Z = 0x02;      // ... and height labels
constexpr BYTE VCZWORK_FLAG_REMARK = 0x04; // CSV, HTML and report get a remark column
constexpr BYTE VCZWORK_FLAG_NOSAME = 0x08; // registering skips names the point table has

constexpr unsigned int VCZWORK_ID = 257;
constexpr std::int32_t VCZWORK_VERSION = 4;

// Rows come from the slab pools: an imported list holds a million of them, freed while its figure
// is made.
struct VCZWorkRec : VSlabObject {
    std::int32_t ptNo = 0;
    CString name;
    double x = 0.0;
    double y = 0.0;
    double h = 0.0;
    CString remark;
    BYTE flags = 0;
};

// The row's fields in the grid's column order (number, name, X, Y, height, remark), each at its
// position in the row version stores: the point number is stored from version 2 on, the remark
// from 4. The grid's, the sheet's and the reports' columns and the stored row read them.
VCalcFields<VCZWorkRec> VCZWorkRecFields(std::int32_t version = VCZWORK_VERSION);

template <class R> struct VCalcTable;

class VCZWorkData : public VSurvCompElm {
public:
    VCZWorkData();
    ~VCZWorkData() override;

    CString title;

    int GetNum() const;
    VCZWorkRec* Rec(int i) const;
    // The list owns the row from then on.
    int AddRec(VCZWorkRec* row);
    int InsRec(int i, VCZWorkRec* row);
    int DelRec(int i);
    void Clear() override;
    // Sort modes: 0 name, 1 X, 2 Y, 3 height (rows without last), ascending; 50 to 53 the same
    // descending (rows without height first); any other mode keeps the order.
    void Sort(BYTE mode);
    BYTE GetSortMode() const;
    BYTE* ZWFlag();
    void SetZWFlag(BYTE flags);
    BYTE GetZWFlag() const;
    void CheckZahyo();
    // The record as CreateVGdbRec makes it, for a list that is let go once registered (an
    // import's): each row is freed as soon as its point is in the figure, so that the rows and
    // the whole figure are never held at once. The list is empty afterwards.
    VGdbRec* CreateVGdbRecReleasingRows();

    int SetVGdbRecCalcData(VGdbRec* rec) override;
    int SetVGdbRecCalcVShape(VGdbRec* rec) override;
    int GetVGdbRecCalcData(const VGdbRec* rec) override;
    VGdbRec* CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn* jkn, BYTE mode) override;
    int CreateCalcReport(VCalcReport* report) override;
    // The list's table, in its report and its printed sheet.
    VCalcTable<VCZWorkRec> Table() const;
    int CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly) override;
    CString GetPrintListTitle() override;
    CString GetPrintListName() override;
    int CreateV3DFileSave(V3DFileSave* out) override;
    int IsPtName(const CString& name) override;
    unsigned int GetID() override;
    CString GetCalcName() override;
    CString* CalcTitle() override { return &title; }

private:
    struct Rows;
    std::unique_ptr<Rows> m_pRows;
};

// Natural order of point names: the stems (everything before the trailing ASCII digits) by code,
// then the trailing numbers (-1 for none). Negative, 0 or positive.
int VComparePtName(const CString& a, const CString& b);
