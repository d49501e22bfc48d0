#pragma once
// Switches the resource module for the life of a local object, so that templates and texts are
// looked up in the library that creates them; the module that was current comes back when the
// object goes (or at ResetInstance). Switches nest.

#include "VResModule.h"

class VSetInstance {
public:
    explicit VSetInstance(HINSTANCE module);
    VSetInstance(const VSetInstance& other) = default;
    VSetInstance& operator=(const VSetInstance& other) = default;
    virtual ~VSetInstance();

    // Remembers the current module (forgetting one remembered before) and makes module current.
    void SetInstance(HINSTANCE module);
    // Puts the remembered module back now; the destructor then restores nothing.
    void ResetInstance();

private:
    HINSTANCE m_remembered = nullptr;
};

// The module handle of the controls library.
HINSTANCE VWidgetGetInstance();
