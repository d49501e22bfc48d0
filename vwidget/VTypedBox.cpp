/*
 * Turns the text of an edit field into a checked value and back. A setter formats its value and
 * hands it to ShowText, which writes the field and reaches Commit through TextChanged; typing
 * arrives as TypedKey, TextChanged, TypedKeyDone. Commit reads the value through a getter, caches
 * it and copies it to the bound variable. The unchanged flag decides whether a getter answers from
 * that cache or parses the field, so it has to be 0 when Commit runs. FocusIn saves the entry
 * text; FocusOut reformats an edited number or, after a refusal, puts that text back.
 */
#include "VTypedBox.h"

#include "VCoveRound.h"
#include "VTextCodec.h"
#include "VTypes.h"

#include "VMessageBox.h"

#include <QCoreApplication>
#include <QString>
#include <QTimer>
#include <QWidget>

struct VTypedBox::Record {
    VInputRule rule;
    int* boundInt = nullptr;
    double* boundDouble = nullptr;
    CString* boundText = nullptr;
    int cachedInt = 0;
    double cachedDouble = 0;
    CString cachedText;
    BYTE cachedFlags = 0; // 1 integer, 2 double or angle, 4 text
    CString lastAccepted;
    // 1 makes the getters answer from the cache, provided the matching bit in cachedFlags is set.
    BYTE unchanged = 0;
    int selStart = 0, selEnd = 0;
    bool imeDetached = false;
    int typed = 0;
    bool fromSetter = false;
    // The text the box had when it gained the focus, put back when a typed number is refused.
    CString entryText;
    bool refused = false;
};

VTypedBox::VTypedBox() : m_p(std::make_unique<Record>()) {}
VTypedBox::~VTypedBox() = default;

void VTypedBox::SetInitStr(int maxLength)
{
    m_p->rule.mode = VINPUT_TEXT;
    m_p->rule.maxLength = maxLength;
}

void VTypedBox::SetInitInt(int minimum, int maximum)
{
    VInputRule& r = m_p->rule;
    r.mode = VINPUT_INT;
    r.intMin = minimum;
    r.intMax = maximum;
    r.maxLength = -1;
}

void VTypedBox::SetInitDouble(const double& minimum, const double& maximum, int digits, int round)
{
    VInputRule& r = m_p->rule;
    r.mode = VINPUT_DOUBLE;
    r.dblMin = minimum;
    r.dblMax = maximum;
    r.display = digits;
    // -1 makes the rounding follow the shown digits: digits 3 with round -1 stores 3, with round 5
    // it stores 5.
    r.round = round == -1 ? digits : round;
    r.maxLength = -1;
}

void VTypedBox::SetInitAngle(int display, int round)
{
    VInputRule& r = m_p->rule;
    r.mode = VINPUT_ANGLE;
    r.display = display;
    r.round = round == -1 ? display : round;
    r.maxLength = -1;
}

void VTypedBox::ShowText(const CString& text, int selStart, int selEnd)
{
    Record& p = *m_p;
    // Stored before the field is written, since TextChanged falls back on these three when the
    // text cannot be encoded. The selection is only recorded here, not applied.
    p.lastAccepted = text;
    p.selStart = selStart;
    p.selEnd = selEnd;
    p.typed = 1;
    p.fromSetter = true;
    const QString q = VToQString(text);
    // Setting the text it already has changes nothing in Qt, but the value must still be committed.
    if (BoxText() == q)
        TextChanged();
    else
        SetBoxText(q);
    p.fromSetter = false;
    p.typed = 0;
    // Leaves the getters parsing the new text, which is how SetInt and the others cache what is
    // really shown and not the raw argument.
    p.unchanged = 0;
}

void VTypedBox::SetInt(int value)
{
    CString text;
    VCoveRoundIntToText(value, m_p->rule.intMin, m_p->rule.intMax, text);
    ShowText(text, 0, VToQString(text).size());
    m_p->cachedInt = GetInt();
    m_p->cachedFlags |= 1;
}

void VTypedBox::SetDouble(const double& value)
{
    const VInputRule& r = m_p->rule;
    CString text;
    // value may be the bound variable itself, which Commit overwrites inside ShowText; it is
    // turned into text before that.
    VCoveRoundDoubleToText(value, r.dblMin, r.dblMax, r.display, r.round, text);
    ShowText(text, 0, VToQString(text).size());
    m_p->cachedDouble = GetDouble();
    m_p->cachedFlags |= 2;
}

void VTypedBox::SetAngle(const double& radians)
{
    CString text;
    VCoveRoundAngleToText(radians, m_p->rule.display, m_p->rule.round, text);
    const int end = VToQString(text).size();
    ShowText(text, end, end);
    m_p->cachedDouble = GetAngle();
    m_p->cachedFlags |= 2;
}

void VTypedBox::SetText(const CString& text)
{
    ShowText(m_p->rule.Cut(text), 0, VToQString(text).size());
    m_p->cachedText = GetText();
    m_p->cachedFlags |= 4;
}

void VTypedBox::SetInt(int* bound)
{
    // Bound before the value is shown, so in integer mode the Commit inside ShowText also writes
    // the shown value back into the variable.
    m_p->boundInt = bound;
    if (bound) SetInt(*bound);
}

void VTypedBox::SetDouble(double* bound)
{
    m_p->boundDouble = bound;
    if (bound) SetDouble(*bound);
}

void VTypedBox::SetAngle(double* bound)
{
    m_p->boundDouble = bound;
    if (bound) SetAngle(*bound);
}

void VTypedBox::SetText(CString* bound)
{
    m_p->boundText = bound;
    if (bound) SetText(*bound);
}

int VTypedBox::GetInt()
{
    if (m_p->unchanged && (m_p->cachedFlags & 1)) return m_p->cachedInt;
    int v = 0;
    VCoveRoundTextToInt(VFromQString(BoxText()), m_p->rule.intMin, m_p->rule.intMax, v);
    return v;
}

double VTypedBox::GetDouble()
{
    if (m_p->unchanged && (m_p->cachedFlags & 2)) return m_p->cachedDouble;
    const VInputRule& r = m_p->rule;
    double v = 0;
    VCoveRoundTextToDouble(VFromQString(BoxText()), r.dblMin, r.dblMax, r.round, v);
    return v;
}

double VTypedBox::GetAngle()
{
    if (m_p->unchanged && (m_p->cachedFlags & 2)) return m_p->cachedDouble;
    double v = 0;
    VCoveRoundTextToAngle(VFromQString(BoxText()), m_p->rule.round, v);
    return v;
}

CString VTypedBox::GetText()
{
    if (m_p->unchanged && (m_p->cachedFlags & 4)) return m_p->cachedText;
    return m_p->rule.Cut(VFromQString(BoxText()));
}

int VTypedBox::IsOk(const CString& text) { return m_p->rule.IsOk(text); }

bool VTypedBox::ImeDetached() const { return m_p->imeDetached; }

void VTypedBox::Commit()
{
    Record& p = *m_p;
    switch (p.rule.mode) {
    case VINPUT_TEXT:
        p.cachedText = GetText();
        if (p.boundText) *p.boundText = p.cachedText;
        p.cachedFlags |= 4;
        break;
    case VINPUT_INT:
        p.cachedInt = GetInt();
        if (p.boundInt) *p.boundInt = p.cachedInt;
        p.cachedFlags |= 1;
        break;
    case VINPUT_DOUBLE:
        p.cachedDouble = GetDouble();
        if (p.boundDouble) *p.boundDouble = p.cachedDouble;
        p.cachedFlags |= 2;
        break;
    case VINPUT_ANGLE:
        p.cachedDouble = GetAngle();
        if (p.boundDouble) *p.boundDouble = p.cachedDouble;
        p.cachedFlags |= 2;
        break;
    default: break;
    }
}

void VTypedBox::TypedKey()
{
    Record& p = *m_p;
    p.typed = 1;
    // Text and selection as they are before the key takes effect, so the control has to call this
    // ahead of the edit; TextChanged restores them if the key is refused.
    p.lastAccepted = VFromQString(BoxText());
    GetBoxSel(&p.selStart, &p.selEnd);
}

// Needed for a key that changes no text: otherwise the next change by the program would count as
// typed.
void VTypedBox::TypedKeyDone() { m_p->typed = 0; }

void VTypedBox::TextChanged()
{
    Record& p = *m_p;
    p.unchanged = 0;
    CString text;
    if (!VTypedText(BoxText(), &text)) {
        // Characters outside code page 932 would be stored as "?": they never enter the field.
        SetBoxText(VToQString(p.lastAccepted));
        SetBoxSel(p.selStart, p.selEnd);
        p.typed = 0;
        VTypedTextRefused(m_field);
        return;
    }
    p.refused = false;
    // A setter's text skips the check. In an integer box showing 7, a typed 12 is committed at
    // once, also to the bound variable; 12a then is not, and GetInt still answers 12 until the box
    // is left.
    if (p.fromSetter || p.rule.IsValue(text)) {
        Commit();
    } else if (p.rule.mode == VINPUT_TEXT && p.typed) {
        SetBoxText(VToQString(p.lastAccepted));
        SetBoxSel(p.selStart, p.selEnd);
    } else {
        // The text stays in sight to be corrected; the getters keep the committed value, and a
        // typed one that is still no number when the box is left is refused there.
        if (!p.typed) p.lastAccepted = text;
        p.refused = p.typed != 0;
        p.unchanged = 1;
    }
    p.typed = 0;
}

void VTypedBox::ListChoice()
{
    // With the flag still set, a cached answer would make Commit write the old value back.
    m_p->unchanged = 0;
    Commit();
}

void VTypedBox::FocusIn()
{
    Record& p = *m_p;
    // imeDetached keeps the pair balanced: FocusOut switches the input method on only if it was
    // switched off here.
    if (p.rule.mode != VINPUT_TEXT && !p.imeDetached) {
        SetBoxIme(false);
        p.imeDetached = true;
    }
    p.entryText = VFromQString(BoxText());
    p.refused = false;
    // The value the getters answer while a typed text is no number: the one shown on entry.
    if (p.rule.IsValue(p.entryText)) {
        switch (p.rule.mode) {
        case VINPUT_INT:
            // A value cached by an earlier setter or commit is kept; the text is parsed only if
            // there is none yet.
            if (!(p.cachedFlags & 1)) VCoveRoundTextToInt(p.entryText, p.rule.intMin, p.rule.intMax, p.cachedInt);
            p.cachedFlags |= 1;
            break;
        case VINPUT_DOUBLE:
            if (!(p.cachedFlags & 2))
                VCoveRoundTextToDouble(p.entryText, p.rule.dblMin, p.rule.dblMax, p.rule.round, p.cachedDouble);
            p.cachedFlags |= 2;
            break;
        case VINPUT_ANGLE:
            if (!(p.cachedFlags & 2)) VCoveRoundTextToAngle(p.entryText, p.rule.round, p.cachedDouble);
            p.cachedFlags |= 2;
            break;
        default: break;
        }
    }
    // From here the getters answer the cached value if there is one, and FocusOut reformats and
    // commits nothing unless the text changes.
    p.unchanged = 1;
}

void VTypedBox::FocusOut()
{
    Record& p = *m_p;
    if (p.imeDetached) {
        SetBoxIme(true);
        p.imeDetached = false;
    }
    if (p.refused) {
        // A typed text that is no number in the box's form: the box returns to its value on entry.
        const CString typed = VFromQString(BoxText());
        p.refused = false;
        // This commits as well: if 12 reached the bound variable on the way to 12a, the variable
        // goes back to the 7 shown on entry.
        ShowText(p.entryText, 0, VToQString(p.entryText).size());
        const CString message = VNumberRefusedText(typed);
        // Queued: a box opened inside the focus change would take the focus again.
        QTimer::singleShot(0, QCoreApplication::instance(),
                           [message] { VMessageBox(nullptr, message, "入力エラー", MB_OK | MB_ICONEXCLAMATION); });
        return;
    }
    if (p.unchanged) return;
    switch (p.rule.mode) {
    // Showing the parsed value again brings the text into the rule's limits and digits; text mode
    // has nothing to reformat and is only committed.
    case VINPUT_INT: SetInt(GetInt()); break;
    case VINPUT_DOUBLE: SetDouble(GetDouble()); break;
    case VINPUT_ANGLE: SetAngle(GetAngle()); break;
    default: break;
    }
    Commit();
}
