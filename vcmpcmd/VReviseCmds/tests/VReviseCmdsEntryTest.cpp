// The entry answers its table and nothing else.

#include "VCadOpsEvent.h"
#include "VReviseCmds.h"

#include <gtest/gtest.h>

TEST(VReviseCmdsEntry, OtherSubIdsGiveNull)
{
    for (UINT id : {0u, 3u, 10u, 13u, 29u, 32u, 50u, 53u, 96u, 99u, 100u, 1000u})
        EXPECT_EQ(VReviseCmdsCreate(nullptr, id, 0, 0), nullptr) << id;
}
