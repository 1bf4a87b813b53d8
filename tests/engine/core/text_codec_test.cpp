#include "engine/core/text_codec.h"

#include <gtest/gtest.h>

namespace {

// Numbers from the console and content: what does not fit the field's type is refused with a reason,
// never converted with a wrapped or undefined result, and the field keeps its value.
TEST(TextCodec, NumbersThatDoNotFitTheirTypeAreRefusedAndLeaveTheValueAlone) {
    const struct {
        const char* text;
        const char* problem; // empty: accepted
    } floats[] = {
        {"2.5", ""},
        {"-0", ""},
        {"inf", "is not a finite number"},
        {"-inf", "is not a finite number"},
        {"nan", "is not a finite number"},
        {"1e400", "is out of range"},
        {"1e39", "is out of range"},
        {"2.5x", "is not a number"},
        {"", "is not a number"},
    };
    for (const auto& c : floats) {
        float value = 7;
        const std::string error = engine::TextCodec<float>::Parse(c.text, value, {}).error();
        EXPECT_NE(error.find(c.problem), std::string::npos) << c.text << ": " << error;
        EXPECT_EQ(value, *c.problem ? 7.0f : value) << c.text;
        EXPECT_EQ(error.empty(), !*c.problem) << c.text;
    }
    double big = 0;
    EXPECT_TRUE(engine::TextCodec<double>::Parse("1e308", big, {}));
    EXPECT_NE(engine::TextCodec<double>::Parse("1e309", big, {}).error().find("is out of range"), std::string::npos);

    int count = 3;
    EXPECT_EQ(engine::TextCodec<int>::Parse("99999999999", count, {}).error(),
              "'99999999999' is out of range (-2147483648 to 2147483647)");
    EXPECT_EQ(engine::TextCodec<int>::Parse("2.5", count, {}).error(), "'2.5' is not a whole number");
    EXPECT_EQ(count, 3);
}

} // namespace
