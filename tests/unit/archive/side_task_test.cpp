#include "archive/side_task.h"

#include <gtest/gtest.h>

#include <new>
#include <vector>

namespace pivral {
namespace {

TEST(SideTask, RunsItsWorkOnceAndItsResultIsThereAfterTheWait)
{
    std::vector<int> squares(1000);
    int runs = 0;
    SideTask task([&] {
        ++runs;
        for (int i = 0; i < 1000; ++i)
            squares[i] = i * i;
    });
    task.Wait();
    task.Wait();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(squares[999], 999 * 999);
}

// The compressor's search on the side can run out of memory: the failure
// must reach the caller, not pass for a finished search.
TEST(SideTask, WhatTheWorkThrowsComesOutOfTheWait)
{
    SideTask task([] { throw std::bad_alloc(); });
    EXPECT_THROW(task.Wait(), std::bad_alloc);
}

}  // namespace
}  // namespace pivral
