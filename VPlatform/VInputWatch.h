#pragma once
// What the user does to a window while a long drawing on it runs. The drawing takes a stamp when
// it begins and asks later whether a mouse button is held, or a button, the wheel or a key reached
// the window (or a child of it) since. Nothing is taken from the window: every event is delivered.

#include <cstdint>

class QObject;

class VInputWatch {
public:
    // Starts watching window; the stamp to ask with later.
    static std::uint64_t Begin(QObject* window);
    // 1 when a mouse button is held now, or input reached window after stamp; 0 without a window.
    static int IsInputSince(QObject* window, std::uint64_t stamp);
};
