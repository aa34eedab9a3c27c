#include <gtest/gtest.h>
#include "tevo/host_types.h"
TEST(Layout, RecordSize) { EXPECT_GE(sizeof(RegisterInfo), 88u); }
