#include "VSetInstance.h"

#include <gtest/gtest.h>

namespace {
const char kModuleA = 0, kModuleB = 0;
}

// Switches nest: each restores the module that was current when it switched.
TEST(VSetInstance, NestedSwitchesRestoreInOrder)
{
    const HINSTANCE program = AfxGetResourceHandle();
    ASSERT_NE(program, nullptr);
    {
        VSetInstance a(&kModuleA);
        EXPECT_EQ(AfxGetResourceHandle(), &kModuleA);
        {
            VSetInstance b(&kModuleB);
            EXPECT_EQ(AfxGetResourceHandle(), &kModuleB);
        }
        EXPECT_EQ(AfxGetResourceHandle(), &kModuleA);
        a.ResetInstance();
        EXPECT_EQ(AfxGetResourceHandle(), program);
        AfxSetResourceHandle(&kModuleB);
    }
    // After ResetInstance the destructor restores nothing more.
    EXPECT_EQ(AfxGetResourceHandle(), &kModuleB);
    AfxSetResourceHandle(program);
}

// A second SetInstance forgets the module remembered first.
TEST(VSetInstance, SecondSwitchReplacesTheRememberedModule)
{
    const HINSTANCE program = AfxGetResourceHandle();
    {
        VSetInstance s(&kModuleA);
        s.SetInstance(&kModuleB);
        EXPECT_EQ(AfxGetResourceHandle(), &kModuleB);
    }
    EXPECT_EQ(AfxGetResourceHandle(), &kModuleA);
    AfxSetResourceHandle(program);
    EXPECT_NE(VWidgetGetInstance(), nullptr);
}
