#pragma once
// A rounding rule of survey values: decimal places, how dropped digits act, and a step multiplier.
// Values round on their 15-digit decimal text, so 1.005 rounds half up to 1.01.

#include "CString.h"
#include "VDouble.h"
#include "VTypes.h"

class VDms;

class VRound {
public:
    BYTE digits = 4; // decimal places (for angles the sexagesimal position)
    BYTE mode = 5;   // 0 truncate, 1..9 add to the first dropped digit, 10 up, 11..13 half to even
    BYTE unit = 1;   // the result is a multiple of unit x 10^-digits; 0 means no rounding

    VRound() = default;
    VRound(BYTE digits, BYTE mode, BYTE unit);
    VRound(const VRound&) = default;
    VRound& operator=(const VRound&) = default;
    void SetRound(BYTE digits, BYTE mode, BYTE unit);

    double Round(const double& v) const;
    VDouble Round(const VDouble& v) const;
    VDms Round(const VDms& a) const;

    void ToText(const double& v, CString* out) const;
    void ToText(const VDouble& v, CString* out) const;
    void ToText(const VDms& a, CString* out, BYTE style) const;

    double Todouble(const CString& text) const;
    VDouble ToDouble(const CString& text) const;
    VDms ToDms(const CString& text) const;
};

int operator==(const VRound& a, const VRound& b);
int operator!=(const VRound& a, const VRound& b);

double VRoundDist(const double& v, BYTE digits, BYTE mode, BYTE unit);
double VRoundDist(const CString& text, BYTE digits, BYTE mode, BYTE unit);
VDouble VRoundDistND(const VDouble& v, BYTE digits, BYTE mode, BYTE unit);
VDouble VRoundDistND(const CString& text, BYTE digits, BYTE mode, BYTE unit);
CString VRoundDistToText(const VDouble& v, BYTE digits, BYTE mode, BYTE unit);
CString VRoundDistNDToText(const VDouble& v, BYTE digits, BYTE mode, BYTE unit);

// Removes trailing zeros after a decimal point, and the point when nothing follows it.
CString VRoundTextDelete0(const CString& text);
