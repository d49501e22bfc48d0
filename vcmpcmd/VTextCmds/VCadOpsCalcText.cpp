#include "VCadOpsCalcText.h"

#include "VCoveRound.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

bool IsLineEnd(char c) { return c == '\0' || c == '\r' || c == '\n'; }

// Walks the first line character by character: f(single byte, 0) or f(lead, trail).
template <typename F> void WalkFirstLine(const CString& text, F f)
{
    const char* s = text.GetString();
    for (int i = 0; !IsLineEnd(s[i]);) {
        if (VIsLeadByte(static_cast<unsigned char>(s[i]))) {
            if (IsLineEnd(s[i + 1])) return;
            f(s[i], s[i + 1]);
            i += 2;
        } else {
            f(s[i], '\0');
            ++i;
        }
    }
}

bool IsWide(char lead, char trail, const char* two) { return lead == two[0] && trail == two[1]; }

// A full-width digit "０" to "９" as its ASCII digit, else 0.
char WideDigit(char lead, char trail)
{
    const char* zero = "０";
    if (lead != zero[0]) return 0;
    const int d = static_cast<unsigned char>(trail) - static_cast<unsigned char>(zero[1]);
    return d >= 0 && d <= 9 ? static_cast<char>('0' + d) : 0;
}

double ReadValue(int mode, const CString& text)
{
    if (text.IsEmpty()) return 0.0;
    if (mode == VCALCSTR_MODE_DMS) {
        double v = 0.0;
        VCoveRoundTextToAngle(text, 10, v);
        return v;
    }
    return std::atof(text.GetString());
}

} // namespace

CString VCadOpsCalcReadNumber(const CString& text)
{
    CString out;
    WalkFirstLine(text, [&out](char c, char t) {
        if (!t) {
            if (c == '-' || c == '.' || (c >= '0' && c <= '9')) out += c;
        } else if (const char d = WideDigit(c, t)) {
            out += d;
        } else if (IsWide(c, t, "．")) {
            out += '.';
        } else if (IsWide(c, t, "ー") || IsWide(c, t, "－")) {
            out += '-';
        }
    });
    return out;
}

CString VCadOpsCalcReadDms(const CString& text)
{
    CString out;
    bool separated = false;
    auto separator = [&] {
        if (!separated) out += '.';
        separated = true;
    };
    WalkFirstLine(text, [&](char c, char t) {
        if (!t) {
            if (c >= '0' && c <= '9')
                out += c;
            else if (c == '-' && out.IsEmpty())
                out += '-';
            else if (c == ' ' || c == '.' || c == '-' || static_cast<unsigned char>(c) == 0xDF)
                separator();
        } else if (const char d = WideDigit(c, t)) {
            out += d;
        } else if (IsWide(c, t, "．") || IsWide(c, t, "　") || IsWide(c, t, "°")) {
            separator();
        } else if ((IsWide(c, t, "ー") || IsWide(c, t, "－")) && out.IsEmpty()) {
            out += '-';
        }
    });
    return out;
}

bool VCadOpsCalcApply(int mode, CString* running, const CString& operand, int op, CString* error)
{
    if (!running) return false;
    double v = ReadValue(mode, *running);
    if (!operand.IsEmpty() && op >= VCALCSTR_OP_ADD && op <= VCALCSTR_OP_DIV) {
        const double x = ReadValue(mode, operand);
        switch (op) {
        case VCALCSTR_OP_ADD: v += x; break;
        case VCALCSTR_OP_SUB: v -= x; break;
        case VCALCSTR_OP_MUL: v *= x; break;
        default:
            if (x == 0.0) {
                if (error) *error = "0で割ることはできません。";
                return false;
            }
            v /= x;
            break;
        }
        if (!std::isfinite(v)) {
            if (error) *error = "計算結果が大きすぎます。";
            return false;
        }
    }
    CString out;
    if (mode == VCALCSTR_MODE_DMS)
        VCoveRoundAngleToText(v, 0, 10, out);
    else
        VCoveRoundDoubleToText(v, -HUGE_VAL, HUGE_VAL, 0, 15, out);
    *running = out;
    return true;
}
