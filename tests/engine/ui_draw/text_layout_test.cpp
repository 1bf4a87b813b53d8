#include "engine/ui_draw/text_layout.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Every character is as wide as half the font size (twice that in bold).
float fakeWidth(std::string_view text, float px, bool bold) {
    return float(text.size()) * px * (bold ? 1.0f : 0.5f);
}

TextRun run(std::string text, float size = 20, glm::vec4 colour = glm::vec4(1.0f)) {
    return {std::move(text), {colour, size, false, false}};
}

std::vector<std::string> lineTexts(const std::vector<PlacedText>& placed) {
    std::vector<std::string> lines;
    float y = -1;
    for (const PlacedText& p : placed) {
        if (p.position.y != y) lines.emplace_back();
        y = p.position.y;
        lines.back() += std::string(p.text);
    }
    return lines;
}

TEST(TextLayout, WrapsAtWordsAndKeepsAWordTooLongForTheBoxWhole) {
    const std::vector<TextRun> runs = {run("tow the trailer to the bay"), run(" extraordinarily")};
    std::vector<PlacedText> placed;
    // 10 pixels a character: 120 pixels hold 12 characters.
    LayoutText(runs, {{0, 0}, {120, 200}}, TextAnchor::UpperLeft, 1.0f, fakeWidth, placed);
    EXPECT_EQ(lineTexts(placed),
              (std::vector<std::string>{"tow the", "trailer to", "the bay", "extraordinarily"}));
    EXPECT_FLOAT_EQ(placed.front().position.y, 0);
    EXPECT_FLOAT_EQ(placed.back().position.y, 3 * 20 * kLineSpacing);
}

// The player's larger text grows as far as its box lets it, never below the size the screen was
// laid out for.
TEST(TextLayout, LargerTextGrowsAsFarAsItsBoxAllows) {
    std::vector<PlacedText> placed;
    const struct {
        const char* text;
        Rect box;
        float chosen;
    } rows[] = {
        {"OK", {{0, 0}, {200, 60}}, 1.5f},            // room to spare: the whole 150 %
        {"RESTART", {{0, 0}, {84, 60}}, 1.2f},        // 7 characters of 10 px each at 100 %: 84 px hold 120 %
        {"GO TO THE MENU", {{0, 0}, {90, 48}}, 1.0f}, // two lines at 100 % fill its height already
        {"EXTRAORDINARILY", {{0, 0}, {100, 60}}, 1.0f}, // too wide even at 100 %: left as designed
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        const float chosen =
            LayoutTextToFit({run(r.text)}, r.box, TextAnchor::MiddleCenter, 1.0f, 1.5f, fakeWidth, placed);
        EXPECT_NEAR(chosen, r.chosen, 1e-4f);
        ASSERT_FALSE(placed.empty());
        EXPECT_FLOAT_EQ(placed.front().pixelSize, 20 * chosen) << "laid out at the chosen size";
    }
}

TEST(TextLayout, LineBreaksAndAlignment) {
    const std::vector<TextRun> runs = {run("ab\ncdef")};
    std::vector<PlacedText> placed;
    struct Case {
        TextAnchor anchor;
        float firstX, top;
    };
    // Box 100 x 100; lines 20 and 40 pixels wide, 24 pixels high each.
    const Case cases[] = {{TextAnchor::UpperLeft, 0, 0},
                          {TextAnchor::MiddleCenter, 40, 26},
                          {TextAnchor::LowerRight, 80, 52},
                          {TextAnchor::UpperRight, 80, 0},
                          {TextAnchor::MiddleLeft, 0, 26}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.anchor));
        const glm::vec2 size = LayoutText(runs, {{0, 0}, {100, 100}}, c.anchor, 1.0f, fakeWidth, placed);
        EXPECT_EQ(size, glm::vec2(40, 48));
        ASSERT_EQ(placed.size(), 2u);
        EXPECT_FLOAT_EQ(placed[0].position.x, c.firstX);
        EXPECT_FLOAT_EQ(placed[0].position.y, c.top);
        EXPECT_FLOAT_EQ(placed[1].position.y, c.top + 24);
    }
}

TEST(TextLayout, ColourRunsStaySeparateMixedSizesShareTheLineBottomAndScaleApplies) {
    const std::vector<TextRun> runs = {run("Earn "), run("500$", 40, {0, 1, 0, 1}), run(" now")};
    std::vector<PlacedText> placed;
    LayoutText(runs, {{0, 0}, {1000, 200}}, TextAnchor::UpperLeft, 2.0f, fakeWidth, placed);
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(placed[1].text, "500$");
    EXPECT_EQ(placed[1].style->colour, glm::vec4(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(placed[1].pixelSize, 80) << "canvas units times the scale";
    EXPECT_FLOAT_EQ(placed[1].position.x, 5 * 20); // "Earn " at 40 px is 100 px wide
    EXPECT_FLOAT_EQ(placed[0].position.y + placed[0].pixelSize * kLineSpacing,
                    placed[1].position.y + placed[1].pixelSize * kLineSpacing);
}

} // namespace
} // namespace engine
