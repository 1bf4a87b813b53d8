/*
 * Checks that a Result holds either a value or an error message, through two small helpers of
 * which even passes on the failure of half.
 */
#include "engine/core/result.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

engine::Result<int> half(int n) {
    if (n % 2) return engine::Fail(std::to_string(n) + " is odd");
    return n / 2;
}

engine::Result<> even(int n) {
    // The types differ, so the message is taken out and wrapped anew: even(3) fails with half's "3
    // is odd".
    if (engine::Result<int> h = half(n); !h) return engine::Fail(h.error());
    return engine::Ok();
}

TEST(Result, CarriesTheValueOrWhatWentWrong) {
    const engine::Result<int> four = half(8);
    ASSERT_TRUE(four);
    EXPECT_EQ(*four, 4);
    EXPECT_EQ(four.error(), "");

    const engine::Result<int> odd = half(7);
    EXPECT_FALSE(odd);
    EXPECT_EQ(odd.error(), "7 is odd");

    EXPECT_TRUE(even(2));
    EXPECT_EQ(even(3).error(), "3 is odd") << "a failure passes up with its message";
}

TEST(Result, HoldsValuesThatOnlyMove) {
    engine::Result<std::unique_ptr<int>> made = std::make_unique<int>(5);
    ASSERT_TRUE(made);
    std::unique_ptr<int> taken = std::move(*made);
    EXPECT_EQ(*taken, 5);
}

} // namespace
