#pragma once
// The arithmetic of the text calculator: numbers and DMS angles read out of a text's first line,
// and one operation on the running value, written back as text.

#include "CString.h"

constexpr int VCALCSTR_MODE_NUMBER = 1;
constexpr int VCALCSTR_MODE_DMS = 2;

constexpr int VCALCSTR_OP_ADD = 1;
constexpr int VCALCSTR_OP_SUB = 2;
constexpr int VCALCSTR_OP_MUL = 3;
constexpr int VCALCSTR_OP_DIV = 4;

// The digits, signs and the decimal point of the first line, full-width forms taken as ASCII:
// "X=12.50m" gives "12.50".
CString VCadOpsCalcReadNumber(const CString& text);
// The DMS angle of the first line as degrees "." minutes and seconds: "5°30′" gives "5.30".
CString VCadOpsCalcReadDms(const CString& text);

// Combines the running value with the operand by op (0 or an empty operand: the value as it is)
// and writes the result into *running. False, with *running unchanged and *error set, when the
// result would not be finite (a division by zero).
bool VCadOpsCalcApply(int mode, CString* running, const CString& operand, int op, CString* error);
