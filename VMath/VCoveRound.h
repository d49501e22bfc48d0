#pragma once
// Texts of numeric fields: integers, numbers and packed sexagesimal angles (degrees.mmss and the
// decimals of the second) to text and back, clamped to their bounds and rounded half up.

#include "CString.h"

void VCoveRoundIntToText(int value, int minimum, int maximum, CString& out);
void VCoveRoundTextToInt(const CString& text, int minimum, int maximum, int& out);
// display: the least number of decimals shown; digits: the decimals the value is rounded to.
void VCoveRoundDoubleToText(const double& value, const double& minimum, const double& maximum, int display, int digits,
                            CString& out);
void VCoveRoundTextToDouble(const CString& text, const double& minimum, const double& maximum, int digits, double& out);
// digits counts sexagesimal places: 2 minutes, 4 seconds, 5 and more decimals of the second.
void VCoveRoundAngleToText(const double& radians, int display, int digits, CString& out);
void VCoveRoundTextToAngle(const CString& text, int digits, double& out);

// Fills the fraction of a number text up to minimum decimals, or cuts it after 2 x maximum.
void VTextDoubleKetaSet(int minimum, int maximum, CString& text);
// As above for a packed angle text: trailing zeros go first and an odd pair is completed.
void VTextAngleKetaSet(int minimum, int maximum, CString& text);
