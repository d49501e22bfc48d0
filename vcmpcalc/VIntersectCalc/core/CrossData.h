#pragma once
// The base of the intersection calculations' elements: the calculation's name, the document's
// number texts, the stored block "計算DATA" (version 1) and the figures. Each calculation states its
// figure once as a list of parts; the figure of the stored record (also the dialog's preview) and
// the print figure are both drawn from that list here.

#include "CString.h"
#include "VClothoid.h"
#include "VPt.h"
#include "VSurvCompElm.h"

#include <cstdint>
#include <functional>
#include <vector>

// Calculation types and command ids of the intersection calculations.
enum : unsigned int {
    CROSS_ID_CC = 243,
    CROSS_ID_CLOL = 244,
    CROSS_ID_CLOC = 245,
    CROSS_ID_CC2 = 261,
};

enum VCrossFigKind : int {
    VCROSSFIG_POINT = 0,    // a named point: a point record, a mark and its name in print
    VCROSSFIG_CIRCLE = 1,   // figure line 1
    VCROSSFIG_LINE = 2,     // figure line 1
    VCROSSFIG_CLOTHOID = 3, // figure line 1
    VCROSSFIG_DIST = 4,     // a length text on the base line p1-p2, above it
    VCROSSFIG_ANGLE = 5,    // a direction text on the base line p1-p2, below it
};

struct VCrossFigPart {
    int kind = VCROSSFIG_POINT;
    VPt p1;
    VPt p2;
    double radius = 0.0;
    VClothoid clo;
    CString name;   // the point's name, or a length text
    double value = 0.0;  // the angle of an angle text
    int tag = -1;   // the row (or group) the part belongs to, -1 none
};

class VCrossData : public VSurvCompElm {
public:
    CString name;

    CString* CalcTitle() override { return &name; }
    CString GetPrintListName() override { return name; }
    int SetVGdbRecCalcVShape(VGdbRec* rec) override;
    VGdbRec* CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn* jkn, BYTE mode) override;

    // The calculation's figure in survey coordinates.
    virtual std::vector<VCrossFigPart> FigureParts() = 0;

    // The document's number texts (fixed decimals without a document).
    CString ZText(const double& v);
    CString DText(const double& v);
    CString AText(const double& v, int mode = 0);
    CString APrint(const double& v);
    // The report's title: the name, or the calculation's when it has none.
    CString Title();

protected:
    // The record takes the name and the block; the block is version 1 followed by write's bytes.
    int WriteData(VGdbRec* rec, const std::function<int(CFile*)>& write);
    // Version 1 only; read must take every field it needs or fail. The name comes with success.
    int ReadData(const VGdbRec* rec, const std::function<int(CFile*)>& read);
};

// Parts the figures share.
VCrossFigPart VCrossFigPoint(const CString& name, const VPt& at, int tag);
VCrossFigPart VCrossFigCircle(const VPt& centre, const double& radius, int tag);
VCrossFigPart VCrossFigLine(const VPt& a, const VPt& b, int tag);
VCrossFigPart VCrossFigText(int kind, const CString& text, const double& value, const VPt& a, const VPt& b);
