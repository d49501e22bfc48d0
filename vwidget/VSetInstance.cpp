/*
 * Swaps in a module's resource handle until ResetInstance or destruction restores the remembered
 * one.
 */
#include "VSetInstance.h"

VSetInstance::VSetInstance(HINSTANCE module) { SetInstance(module); }

VSetInstance::~VSetInstance() { ResetInstance(); }

void VSetInstance::SetInstance(HINSTANCE module)
{
    m_remembered = AfxGetResourceHandle();
    AfxSetResourceHandle(module);
}

void VSetInstance::ResetInstance()
{
    if (!m_remembered) return;
    AfxSetResourceHandle(m_remembered);
    m_remembered = nullptr;
}

HINSTANCE VWidgetGetInstance()
{
    // Only the address matters, serving as a distinct handle.
    static const char module = 0;
    return &module;
}
