#pragma once
// The pixels of a small outline the device stepped itself, each as its step from the first. A
// caller that keeps them has the device set them again (CDC::PixelsAgain) where nothing that
// decided them has changed: stepping the outline anew costs many times its stores. Steps fit a
// byte, so a run reaches at most 127 pixels from its first either way.

#include <cstdint>

struct VPixelRun {
    int x = 0, y = 0;
    // The steps' bounds.
    std::int8_t left = 0, top = 0, right = 0, bottom = 0;
    int count = 0;
    // count pairs (dx, dy).
    const std::int8_t* steps = nullptr;
};
