#include "platform/SingleInstance.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace {

TEST(SingleInstance, SecondHolderIsRefusedUntilTheFirstLetsGo) {
    const std::string name = "test-" + std::to_string(getpid());
    SingleInstance first, second;
    ASSERT_TRUE(first.Acquire(name));
    EXPECT_TRUE(first.Acquire(name)) << "holding it already";
    EXPECT_FALSE(second.Acquire(name));
    EXPECT_FALSE(second.Held());
    first.Release();
    EXPECT_TRUE(second.Acquire(name));
    SingleInstance other;
    EXPECT_TRUE(other.Acquire(name + "-other"));
    SingleInstance tooLong;
    EXPECT_FALSE(tooLong.Acquire(std::string(200, 'x')));
    EXPECT_FALSE(tooLong.Acquire(""));
}

}  // namespace
