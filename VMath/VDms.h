#pragma once
// A sexagesimal angle held as signed seconds of arc kept to six decimals, so an angle typed as
// 35°12′34.5″ stays exactly that. Packed forms: ddd.mmss (decimal) and dddmmss00 (integer, hundredths).

#include "CString.h"
#include "VDouble.h"
#include "VRound.h"
#include "VTypes.h"

class VDms {
public:
    VDouble seconds;

    VDms() = default;
    VDms(const long& degrees, const long& minutes, const VDouble& secs);
    VDms(const CString& text);
    VDms(const long& packed);
    // kind 0 packed decimal, 1 radians, 2 degrees, 3 seconds; any other kind gives 0.
    VDms(const VDouble& v, int kind);
    VDms(const VDms&) = default;
    VDms& operator=(const VDms&) = default;

    void SetDms(const long& degrees, const long& minutes, const VDouble& secs);
    void SetDms(const CString& text);
    void SetDms(const VDouble& packed);
    void SetDmsL(const long& packed);
    void SetRad(const double& radians);
    void SetFRad(const double& radians);
    void SetSec(const VDouble& s);
    void SetDeg(const VDouble& degrees);
    VDms& Modify();

    long GetDmsDeg() const;
    long GetDmsMin() const;
    VDouble GetDmsSec() const;
    long GetDmsL() const;
    VDouble GetDms() const;
    double GetRad() const;
    VDouble GetDeg() const;
    VDouble GetSec() const;

    VDms& operator+=(const VDms& a);
    VDms& operator-=(const VDms& a);
    VDms& operator*=(const VDouble& v);
    VDms& operator/=(const VDouble& v);
    VDms operator-() const;
    VDms operator+() const;
};

VDms operator+(const VDms& a, const VDms& b);
VDms operator-(const VDms& a, const VDms& b);
VDms operator*(const VDms& a, const VDouble& v);
VDms operator/(const VDms& a, const VDouble& v);

int operator==(const VDms& a, const VDms& b);
int operator!=(const VDms& a, const VDms& b);
int operator>(const VDms& a, const VDms& b);
int operator<(const VDms& a, const VDms& b);
int operator>=(const VDms& a, const VDms& b);
int operator<=(const VDms& a, const VDms& b);

int CompDms(const VDms& a, const VDms& b);
int CompDms360(const VDms& a, const VDms& b);
int CompDms180(const VDms& a, const VDms& b);
// range 0: [0°, 360°); range 1: [−180°, 180°); any other: not reduced.
VDms RangeDms(const VDms& a, int range);
int IsZero(const VDms& a);
double GetPI();
VDms Abs(const VDms& a);
VDouble Sin(const VDms& a);
VDouble Cos(const VDms& a);
VDouble Tan(const VDms& a);
VDms AsinDms(const VDouble& x);
VDms AcosDms(const VDouble& x);
VDms AtanDms(const VDouble& x);
VDms Atan2Dms(const VDouble& y, const VDouble& x);

// Angle rounding and texts. Styles: 1 ﾟ'" marks, 2 hyphens, 3 blanks, any other the packed form.
VDms VRoundDms(const VDms& a, BYTE digits, BYTE mode, BYTE unit);
CString VRoundDmsToText(const VDms& a, BYTE digits, BYTE mode, BYTE unit, BYTE style);
double VRoundRad(const double& radians, BYTE digits, BYTE mode, BYTE unit);
CString VRoundRadToText(const double& radians, BYTE digits, BYTE mode, BYTE unit, BYTE style);
