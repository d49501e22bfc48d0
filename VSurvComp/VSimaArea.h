#pragma once
// What the SIMA reader and writers see of a coordinate-method area element (type 252, or 293
// with arc sides). The area elements live in the survey-data library, which is built after this
// one: they implement this view beside their calculation element base and install a maker, so
// that parcels read from a file become real area elements.

#include "CString.h"
#include "VTypes.h"

#include <cstdint>

class VSurvCompElm;

constexpr unsigned int VSIMA_MENZ_ID = 252;
constexpr unsigned int VSIMA_MENZR_ID = 293;
constexpr BYTE VSIMA_ROW_PT = 0x01;  // a point row; a row without it is a ring break
constexpr BYTE VSIMA_ROW_ARC = 0x04; // the arc direction of the SIMA "C01" record

struct VSimaAreaRow {
    std::int32_t ptNo = 0;
    CString name;
    double x = 0.0;
    double y = 0.0;
    double r = 0.0; // 293 only; 0 is a straight side
    BYTE flags = 0;
};

class VSimaArea {
public:
    virtual ~VSimaArea() = default;
    virtual CString GetSimaTitle() const = 0;
    virtual void SetSimaTitle(const CString& title) = 0;
    virtual int GetSimaRowNum() const = 0;
    virtual VSimaAreaRow GetSimaRow(int i) const = 0;
    virtual void AddSimaRow(const VSimaAreaRow& row) = 0;
    // Every row of the parcel is in: what the element works out from its rows (its area) is made.
    // Returns why it could not be (the calculation's own message), empty when it was.
    virtual CString SimaRowsDone() { return CString(); }
};

// Makes a new element of type 252 or 293 that is also a VSimaArea; null for any other type.
using VSimaAreaMaker = VSurvCompElm* (*)(unsigned int id);
void VCadSetSIMAAreaMaker(VSimaAreaMaker maker);
VSimaAreaMaker VCadGetSIMAAreaMaker();
