#pragma once
// The typing rule of a typed field (text, integer, number or angle) and the crossing of typed
// text from Qt into the system's Shift-JIS, shared by the edit boxes, combo boxes and grid cells.

#include "CString.h"

class QString;
class QWidget;

// VINPUT_NUMBER: a number kept as typed (digits, one leading sign, one point), for the text cells
// that the grid's owner parses itself. VINPUT_STATION: a station kept as typed, a number or two
// numbers joined by "+" (whole stations and the distance beyond them, "12+5.5").
enum VInputMode : int {
    VINPUT_TEXT = 0,
    VINPUT_INT = 1,
    VINPUT_DOUBLE = 2,
    VINPUT_ANGLE = 3,
    VINPUT_NUMBER = 4,
    VINPUT_STATION = 5,
};

struct VInputRule {
    int mode = VINPUT_TEXT;
    int maxLength = -1; // text mode: most bytes kept, -1 no limit
    int intMin = 0, intMax = 0;
    double dblMin = 0, dblMax = 0;
    int display = 0; // decimals shown (angles: sexagesimal places shown at least)
    int round = 0;   // decimals kept when read, and the most that may be typed

    // 1 when the whole text is in the field's form: the characters, the sign, the point and the
    // decimals it allows.
    int IsOk(const CString& text) const;
    // 1 when the text may be stored: empty, or in the field's form (any number of decimals, which
    // reading rounds) with at least one digit and no more digits than a number of the field holds
    // (15 digits before the point, an integer's range).
    int IsValue(const CString& text) const;
    // 1 when the text is in the field's form but holds more digits before the point than a value
    // keeps: a number too large for any field, not a mistyped one.
    int IsTooLong(const CString& text) const;
    // The text cut to the maximum length, never inside a double-byte character.
    CString Cut(const CString& text) const;
    // The text the field shows for what was typed: integers, numbers and angles normalised.
    CString Normalize(const CString& text) const;

private:
    // The text's characters, sign, point and decimals are those of the field (any decimals).
    bool IsNumberForm(const CString& text) const;
};

// Leading bytes of text that fit in maxLength (-1: all), never splitting a double-byte character.
CString VCutText(const CString& text, int maxLength);

// Typed text in Shift-JIS; false when it holds a character that code page 932 cannot hold.
bool VTypedText(const QString& typed, CString* out);
// Tells the user that the characters just typed cannot be kept (shown once the event is done).
void VTypedTextRefused(QWidget* field);
// The message of a typed number refused whole: the field keeps its old value. A number of too
// many digits is told so.
CString VNumberRefusedText(const CString& typed);
// The same for a typed station, which also names the form a station takes.
CString VStationRefusedText(const CString& typed);
// Shows a message on the status bar of the main window that field sits in (or of the first main
// window); 0 when there is none. The bar's fields may leave it only its first words: whoever
// refuses an entry also says it whole beside the field (VEditList::ShowRefusal).
int VShowStatusMessage(QWidget* field, const CString& message);
// Takes message off that status bar while it still shows it: a refusal once the entry is taken
// or corrected would only mislead.
void VClearStatusMessage(QWidget* field, const CString& message);
