#include "VDxfSample.h"
#include "VDxfTestUtil.h"

#include <gtest/gtest.h>

TEST(VDxfWriter, Scratch)
{
    VDxfObject doc;
    VDxfFillSample(doc);
    ASSERT_EQ(doc.Write(CString("/tmp/full.dxf"), nullptr), 1);
}
