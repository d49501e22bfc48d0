/*
 * Translates Qt's key, mouse and cursor state into virtual-key codes, message flags and key-state
 * answers. An event filter on the application passes key presses and releases through
 * VVirtualKeyFromQt and keeps the set of codes held down. The key-state functions take modifiers
 * and mouse buttons from Qt and other keys from that set. The filter is installed on first use, by
 * a key translation or a query that needs the set, so keys pressed earlier are not in it.
 */
#include "VWinMsg.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>

#include <set>

namespace {

// Keys held, as the application's key events tell; the window system only reports modifiers.
class VKeyTracker : public QObject {
public:
    // Virtual-key codes, not Qt keys. Being a set, it is unchanged when one press passes the
    // filter again for another object or repeats.
    std::set<int> held;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            auto* k = static_cast<QKeyEvent*>(event);
            const UINT vk = VVirtualKeyFromQt(k);
            if (vk != 0) {
                // A key held down can arrive as repeated pairs of release and press; only a
                // release that is no repeat ends the hold, else the key would seem to flicker.
                if (event->type() == QEvent::KeyPress)
                    held.insert(static_cast<int>(vk));
                else if (!k->isAutoRepeat())
                    held.erase(static_cast<int>(vk));
            }
        } else if (event->type() == QEvent::ApplicationDeactivate) {
            // Releases made while another application has the keyboard do not arrive here, so a
            // key held during the switch would stay down.
            held.clear();
        }
        // The base filter returns false, so the event still reaches its receiver.
        return QObject::eventFilter(watched, event);
    }
};

// Null until an application object exists; the next call then tries again. The application owns
// the tracker as its parent.
VKeyTracker* Tracker()
{
    static VKeyTracker* tracker = nullptr;
    if (!tracker && qApp) {
        tracker = new VKeyTracker;
        tracker->setParent(qApp);
        qApp->installEventFilter(tracker);
    }
    return tracker;
}

struct KeyMap {
    int qt;
    int vk;
};

// Searched last, after letters, digits, function keys and shifted digits. Qt names the character
// and the code names the key, so several entries share a code: Key_Comma and Key_Less both give
// VK_OEM_COMMA.
constexpr KeyMap kKeys[] = {
    {Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Clear, VK_CLEAR},
    {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},
    {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_CapsLock, VK_CAPITAL},
    {Qt::Key_Kana_Shift, VK_KANA},
    {Qt::Key_Kanji, VK_KANJI},
    {Qt::Key_Zenkaku_Hankaku, VK_KANJI},
    {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Henkan, VK_CONVERT},
    {Qt::Key_Muhenkan, VK_NONCONVERT},
    {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Print, VK_SNAPSHOT},
    {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Help, VK_HELP},
    {Qt::Key_Super_L, VK_LWIN},
    {Qt::Key_Super_R, VK_RWIN},
    {Qt::Key_Menu, VK_APPS},
    {Qt::Key_NumLock, VK_NUMLOCK},
    {Qt::Key_ScrollLock, VK_SCROLL},
    {Qt::Key_Semicolon, VK_OEM_PLUS},
    {Qt::Key_Colon, VK_OEM_1},
    {Qt::Key_Plus, VK_OEM_PLUS},
    {Qt::Key_Equal, VK_OEM_PLUS},
    {Qt::Key_Comma, VK_OEM_COMMA},
    {Qt::Key_Less, VK_OEM_COMMA},
    {Qt::Key_Minus, VK_OEM_MINUS},
    {Qt::Key_Period, VK_OEM_PERIOD},
    {Qt::Key_Greater, VK_OEM_PERIOD},
    {Qt::Key_Slash, VK_OEM_2},
    {Qt::Key_Question, VK_OEM_2},
    {Qt::Key_At, VK_OEM_3},
    {Qt::Key_QuoteLeft, VK_OEM_3},
    {Qt::Key_BracketLeft, VK_OEM_4},
    {Qt::Key_BraceLeft, VK_OEM_4},
    {Qt::Key_Backslash, VK_OEM_5},
    {Qt::Key_Bar, VK_OEM_5},
    {Qt::Key_yen, VK_OEM_5},
    {Qt::Key_BracketRight, VK_OEM_6},
    {Qt::Key_BraceRight, VK_OEM_6},
    {Qt::Key_Apostrophe, VK_OEM_7},
    {Qt::Key_QuoteDbl, VK_OEM_7},
    {Qt::Key_AsciiCircum, VK_OEM_7},
    {Qt::Key_Underscore, VK_OEM_102},
};

// Shifted digits of a Japanese keyboard, so that Shift+1 is still the key '1'.
constexpr KeyMap kShiftedDigits[] = {
    {Qt::Key_Exclam, '1'},     {Qt::Key_QuoteDbl, '2'},  {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},     {Qt::Key_Percent, '5'},   {Qt::Key_Ampersand, '6'},
    {Qt::Key_Apostrophe, '7'}, {Qt::Key_ParenLeft, '8'}, {Qt::Key_ParenRight, '9'},
};

} // namespace

UINT VVirtualKeyFromQt(const QKeyEvent* event)
{
    Tracker();
    if (!event) return 0;
    const int key = event->key();
    const bool keypad = (event->modifiers() & Qt::KeypadModifier) != 0;
    // The keypad comes first because its digits and signs share Qt keys with the main block:
    // keypad 7 gives VK_NUMPAD0 + 7, the main one '7'. Other keypad keys, such as Home with
    // NumLock off, fall through to the general tables.
    if (keypad) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<UINT>(VK_NUMPAD0 + (key - Qt::Key_0));
        switch (key) {
        case Qt::Key_Asterisk: return VK_MULTIPLY;
        case Qt::Key_Plus: return VK_ADD;
        case Qt::Key_Minus: return VK_SUBTRACT;
        case Qt::Key_Period: return VK_DECIMAL;
        case Qt::Key_Comma: return VK_SEPARATOR;
        case Qt::Key_Slash: return VK_DIVIDE;
        default: break;
        }
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<UINT>('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<UINT>('0' + (key - Qt::Key_0));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<UINT>(VK_F1 + (key - Qt::Key_F1));
    // Must precede kKeys, which also holds the double quote and the apostrophe: with Shift they
    // are '2' and '7', without it VK_OEM_7. Shift+1 released after Shift gives '1' both times, so
    // the tracker removes the code it inserted.
    if (event->modifiers() & Qt::ShiftModifier) {
        for (const KeyMap& m : kShiftedDigits)
            if (m.qt == key) return static_cast<UINT>(m.vk);
    }
    for (const KeyMap& m : kKeys)
        if (m.qt == key) return static_cast<UINT>(m.vk);
    return 0;
}

UINT VKeyFlagsFromQt(const QKeyEvent* event)
{
    if (!event) return 0;
    // The low byte is the scan code, 0x4000 marks a key that was already down and 0x8000 a
    // release. Scan code 0x24 gives 0x0024 on the first press, 0x4024 on a repeat and 0xC024 on
    // release.
    UINT flags = event->nativeScanCode() & 0xFF;
    if (event->type() == QEvent::KeyRelease)
        flags |= 0xC000;
    else if (event->isAutoRepeat())
        flags |= 0x4000;
    return flags;
}

// The flags combine: the left button with Ctrl gives MK_LBUTTON | MK_CONTROL. Alt has no flag here
// and is dropped.
UINT VMouseKeyFlags(int qtButtons, int qtModifiers)
{
    UINT f = 0;
    if (qtButtons & Qt::LeftButton) f |= MK_LBUTTON;
    if (qtButtons & Qt::RightButton) f |= MK_RBUTTON;
    if (qtButtons & Qt::MiddleButton) f |= MK_MBUTTON;
    if (qtButtons & Qt::BackButton) f |= MK_XBUTTON1;
    if (qtButtons & Qt::ForwardButton) f |= MK_XBUTTON2;
    if (qtModifiers & Qt::ShiftModifier) f |= MK_SHIFT;
    if (qtModifiers & Qt::ControlModifier) f |= MK_CONTROL;
    return f;
}

namespace {

// A key that is down sets the top bit, making the result negative. The low bit stays 0, so the
// toggle state of a lock key is not reported.
short KeyState(int vk, Qt::KeyboardModifiers mods)
{
    constexpr short kDown = static_cast<short>(0x8000);
    const Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
    switch (vk) {
    case VK_SHIFT: return (mods & Qt::ShiftModifier) ? kDown : 0;
    case VK_CONTROL: return (mods & Qt::ControlModifier) ? kDown : 0;
    case VK_MENU: return (mods & Qt::AltModifier) ? kDown : 0;
    case VK_LBUTTON: return (buttons & Qt::LeftButton) ? kDown : 0;
    case VK_RBUTTON: return (buttons & Qt::RightButton) ? kDown : 0;
    case VK_MBUTTON: return (buttons & Qt::MiddleButton) ? kDown : 0;
    case VK_XBUTTON1: return (buttons & Qt::BackButton) ? kDown : 0;
    case VK_XBUTTON2: return (buttons & Qt::ForwardButton) ? kDown : 0;
    default: break;
    }
    // Without an application object there is no tracker, and the key counts as up.
    VKeyTracker* t = Tracker();
    return (t && t->held.count(vk)) ? kDown : 0;
}

} // namespace

// The modifiers that came with the input being handled: a click made with CTRL is a CTRL click
// even when the window system no longer holds the key (as with synthesized input on X11).
short GetKeyState(int vk) { return KeyState(vk, QGuiApplication::keyboardModifiers()); }

// Asks the window system for the modifiers of this moment; mouse buttons and other keys are
// answered as in GetKeyState.
short GetAsyncKeyState(int vk) { return KeyState(vk, QGuiApplication::queryKeyboardModifiers()); }

BOOL GetCursorPos(POINT* point)
{
    if (!point) return FALSE;
    const QPoint p = QCursor::pos();
    point->x = p.x();
    point->y = p.y();
    return TRUE;
}

// TRUE says only that the move was requested; whether the pointer moved is not checked.
BOOL SetCursorPos(int x, int y)
{
    QCursor::setPos(x, y);
    return TRUE;
}
