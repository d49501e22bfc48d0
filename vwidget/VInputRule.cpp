#include "VInputRule.h"

#include "VCoveRound.h"
#include "VMessageBox.h"
#include "VTextCodec.h"

#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

// A station's two numbers, split at its first "+"; false for a text without one.
bool SplitStation(const CString& text, CString* whole, CString* plus)
{
    const int at = text.Find('+');
    if (at < 0) return false;
    *whole = text.Left(at);
    *plus = text.Mid(at + 1);
    return true;
}

VInputRule NumberRule()
{
    VInputRule number;
    number.mode = VINPUT_NUMBER;
    return number;
}

// A station's parts are numbers each. A "+" with nothing on a side is a slip, not 0 stations or
// 0 m beyond: it is refused, not read.
template <class Test> int StationParts(const CString& text, Test test)
{
    CString whole, plus;
    if (!SplitStation(text, &whole, &plus)) return test(text);
    return !whole.IsEmpty() && !plus.IsEmpty() && test(whole) && test(plus) ? 1 : 0;
}

} // namespace

int VInputRule::IsOk(const CString& text) const
{
    if (text.IsEmpty()) return 1;
    if (mode == VINPUT_STATION) {
        if (maxLength != -1 && text.GetLength() > maxLength) return 0;
        return StationParts(text, [](const CString& part) { return NumberRule().IsOk(part); });
    }
    if (mode == VINPUT_TEXT) return maxLength == -1 || text.GetLength() <= maxLength ? 1 : 0;
    if (mode == VINPUT_NUMBER && maxLength != -1 && text.GetLength() > maxLength) return 0;
    const int allowance = mode == VINPUT_INT ? 0 : mode == VINPUT_NUMBER ? text.GetLength() : round;
    const bool negative = (mode == VINPUT_INT && intMin < 0) || (mode == VINPUT_DOUBLE && dblMin < 0) ||
                          mode == VINPUT_ANGLE || mode == VINPUT_NUMBER;
    bool point = false;
    int decimals = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            if (point && ++decimals > allowance) return 0;
        } else if (c == '.') {
            if (allowance <= 0 || point) return 0;
            point = true;
        } else if (!(c == '-' && i == 0 && negative)) {
            return 0;
        }
    }
    return 1;
}

namespace {

// An integer part beyond 15 digits cannot be held as typed (long fractions are rounded).
constexpr int kWholeDigits = 15;

// The digits of the text's integer part, leading zeros not counted; -1 for a text without digits.
int WholeDigits(const CString& text)
{
    int whole = 0;
    bool point = false, started = false, digit = false;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        if (c == '.') point = true;
        if (c < '0' || c > '9') continue;
        digit = true;
        if (c != '0') started = true;
        if (started && !point) ++whole;
    }
    return digit ? whole : -1;
}

} // namespace

bool VInputRule::IsNumberForm(const CString& text) const
{
    // More decimals than the field keeps are no fault: reading rounds them.
    VInputRule form = *this;
    if (mode == VINPUT_DOUBLE || mode == VINPUT_ANGLE) form.round = text.GetLength();
    return form.IsOk(text) != 0;
}

int VInputRule::IsValue(const CString& text) const
{
    if (text.IsEmpty() || mode == VINPUT_TEXT) return IsOk(text);
    if (mode == VINPUT_STATION) {
        if (!IsOk(text)) return 0;
        return StationParts(text, [](const CString& part) { return NumberRule().IsValue(part); });
    }
    if (!IsNumberForm(text)) return 0;
    const int whole = WholeDigits(text);
    if (whole < 0 || whole > kWholeDigits) return 0;
    if (mode == VINPUT_INT) {
        const long long v = std::strtoll(text.GetString(), nullptr, 10);
        if (v < INT_MIN || v > INT_MAX) return 0;
    }
    return 1;
}

int VInputRule::IsTooLong(const CString& text) const
{
    if (text.IsEmpty() || mode == VINPUT_TEXT) return 0;
    if (mode == VINPUT_STATION) {
        // In a station's form, with a part of too many digits.
        if (!IsOk(text)) return 0;
        CString whole, plus;
        if (!SplitStation(text, &whole, &plus)) return NumberRule().IsTooLong(text);
        return NumberRule().IsTooLong(whole) || NumberRule().IsTooLong(plus) ? 1 : 0;
    }
    return IsNumberForm(text) && WholeDigits(text) > kWholeDigits ? 1 : 0;
}

CString VInputRule::Cut(const CString& text) const { return VCutText(text, maxLength); }

CString VInputRule::Normalize(const CString& text) const
{
    CString out = text;
    switch (mode) {
    case VINPUT_INT: {
        int v = 0;
        VCoveRoundTextToInt(text, intMin, intMax, v);
        VCoveRoundIntToText(v, intMin, intMax, out);
        break;
    }
    case VINPUT_DOUBLE: {
        double v = 0;
        VCoveRoundTextToDouble(text, dblMin, dblMax, round, v);
        VCoveRoundDoubleToText(v, dblMin, dblMax, display, round, out);
        break;
    }
    case VINPUT_ANGLE: {
        double v = 0;
        VCoveRoundTextToAngle(text, round, v);
        VCoveRoundAngleToText(v, display, round, out);
        break;
    }
    default: break;
    }
    return out;
}

CString VCutText(const CString& text, int maxLength)
{
    if (maxLength < 0 || text.GetLength() <= maxLength) return text;
    int n = 0;
    while (n < maxLength) {
        const int step = VIsLeadByte(static_cast<unsigned char>(text[n])) && n + 1 < text.GetLength() ? 2 : 1;
        if (n + step > maxLength) break;
        n += step;
    }
    return text.Left(n);
}

bool VTypedText(const QString& typed, CString* out)
{
    bool lossless = true;
    const CString text = VFromQString(typed, &lossless);
    if (out) *out = text;
    return lossless;
}

void VTypedTextRefused(QWidget* field)
{
    // Queued: a box opened inside the text change would take the focus from the field mid-edit.
    QTimer::singleShot(0, field, [] {
        VMessageBox(nullptr, "入力された文字の中に、使用できない文字が含まれています。", "入力エラー",
                    MB_OK | MB_ICONEXCLAMATION);
    });
}

namespace {

// A value of more digits than a value holds is refused as too large whatever its mode; any other
// refusal says what the text is not.
CString RefusedText(int mode, const CString& typed, const char* notWhat)
{
    VInputRule rule;
    rule.mode = mode;
    CString message;
    if (rule.IsTooLong(typed))
        message.Format("「%s」は桁数が多すぎるため、入力できません（整数部は%d桁まで）。元の値のままです。",
                       typed.GetString(), kWholeDigits);
    else
        message.Format(notWhat, typed.GetString());
    return message;
}

} // namespace

CString VNumberRefusedText(const CString& typed)
{
    return RefusedText(VINPUT_NUMBER, typed, "「%s」は数値として正しくないため、入力できません。元の値のままです。");
}

CString VStationRefusedText(const CString& typed)
{
    return RefusedText(VINPUT_STATION, typed,
                       "「%s」は測点として正しくないため、入力できません。測点は「12」か「12+5.5」の形で"
                       "入力して下さい。元の値のままです。");
}

namespace {

// The main window's status bar, also when the field sits in a pane floating on its own.
QStatusBar* StatusBarOf(QWidget* field)
{
    QMainWindow* main = nullptr;
    for (QWidget* w = field; w && !main; w = w->parentWidget()) main = qobject_cast<QMainWindow*>(w);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!main) main = qobject_cast<QMainWindow*>(w);
    return main ? main->statusBar() : nullptr;
}

} // namespace

int VShowStatusMessage(QWidget* field, const CString& message)
{
    QStatusBar* bar = StatusBarOf(field);
    if (!bar) return 0;
    bar->showMessage(VToQString(message), 8000);
    return 1;
}

void VClearStatusMessage(QWidget* field, const CString& message)
{
    QStatusBar* bar = StatusBarOf(field);
    if (bar && bar->currentMessage() == VToQString(message)) bar->clearMessage();
}
