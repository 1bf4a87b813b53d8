/*
 * Checks that tagged text is split into runs of one style each, that stripping removes the same
 * tags the parser accepts, and that bad colour values are refused. Most cases sit in one table
 * that pairs a text with the exact runs expected from ParseRichText. Runs are compared for
 * equality, text and style alike, so where a run begins and ends matters as much as its colour.
 */
#include "engine/ui/rich_text.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

const glm::vec4 kWhite{1.0f};
const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 kGreen{0.0f, 128.0f / 255.0f, 0.0f, 1.0f};
const glm::vec4 kOrange{1.0f, 128.0f / 255.0f, 0.0f, 1.0f}; // #FF8000

// The styles are given as colour, size, bold, italic. Each helper below changes one part of this
// base, so an expected run shows just what its tags did; bold can take a colour as well, for
// nested tags.
TextStyle base() { return {kWhite, 20.0f, false, false}; }
TextStyle coloured(glm::vec4 c) { return {c, 20.0f, false, false}; }
TextStyle bold(glm::vec4 c = kWhite) { return {c, 20.0f, true, false}; }
TextStyle sized(float size) { return {kWhite, size, false, false}; }

// One row of the table. An empty runs list means that the text must yield no run at all, not one
// empty run.
struct Case {
    const char* what;
    const char* text;
    std::vector<TextRun> runs;
};

// Spells out the runs for the failure message, one bracket each with text and style, so that a
// wrong split can be told from a wrong colour or size. An empty list gives an empty string.
std::string describe(const std::vector<TextRun>& runs) {
    std::string s;
    for (const TextRun& r : runs)
        s += "[" + r.text + " rgba(" + std::to_string(r.style.colour.r) + "," +
             std::to_string(r.style.colour.g) + "," + std::to_string(r.style.colour.b) + "," +
             std::to_string(r.style.colour.a) + ") size " + std::to_string(r.style.size) +
             (r.style.bold ? " bold" : "") + (r.style.italic ? " italic" : "") + "]";
    return s;
}

TEST(RichText, SplitsTextIntoStyledRuns) {
    const glm::vec4 kHalfBlue{0.0f, 0.0f, 1.0f, 128.0f / 255.0f};
    // When an opening tag is refused, its closing tag finds nothing open and stays as text too, so
    // "<size=-3>x</size>" comes back as a single run. Refused tags also join the plain text beside
    // them: "<u>x</u> " is one run, space included.
    const Case cases[] = {
        {"plain text is one run", "Earning 500$", {{"Earning 500$", base()}}},
        {"empty text has no runs", "", {}},
        {"a named colour",
         "Reward: <color=green>500$</color> ok",
         {{"Reward: ", base()}, {"500$", coloured(kGreen)}, {" ok", base()}}},
        {"a hex colour", "<color=#FF8000>hot</color>", {{"hot", coloured(kOrange)}}},
        {"a hex colour with alpha", "<color=#0000FF80>dim</color>", {{"dim", coloured(kHalfBlue)}}},
        {"colour names ignore case", "<COLOR=Red>x</color>", {{"x", coloured(kRed)}}},
        {"a quoted colour value", "<color=\"red\">x</color>", {{"x", coloured(kRed)}}},
        {"size", "a<size=40>B</size>c", {{"a", base()}, {"B", sized(40)}, {"c", base()}}},
        {"nested tags combine and unwind in order",
         "<color=red>a<b>b</b>c</color>d",
         {{"a", coloured(kRed)}, {"b", bold(kRed)}, {"c", coloured(kRed)}, {"d", base()}}},
        {"the same tag nested returns to the outer value",
         "<color=red>a<color=green>b</color>c</color>",
         {{"a", coloured(kRed)}, {"b", coloured(kGreen)}, {"c", coloured(kRed)}}},
        {"an unknown tag is shown as written",
         "<u>x</u> <color=red>y</color>",
         {{"<u>x</u> ", base()}, {"y", coloured(kRed)}}},
        {"a bad colour is shown as written",
         "<color=reddish>x</color>",
         {{"<color=reddish>x</color>", base()}}},
        {"a bad size is shown as written", "<size=-3>x</size>", {{"<size=-3>x</size>", base()}}},
        {"an unclosed tag styles the rest",
         "Time <color=red>00:09",
         {{"Time ", base()}, {"00:09", coloured(kRed)}}},
        {"a closing tag with nothing open is text", "a</b>c", {{"a</b>c", base()}}},
        {"a lone angle bracket is text", "3 < 4 <b>yes</b>", {{"3 < 4 ", base()}, {"yes", bold()}}},
        {"an unterminated tag is text", "typing <colo", {{"typing <colo", base()}}},
        {"closing an outer tag closes the inner ones",
         "<color=red><b>a</color>b",
         {{"a", bold(kRed)}, {"b", base()}}},
        {"tags that change nothing visible still merge runs", "a<b></b>b", {{"ab", base()}}},
    };
    for (const Case& c : cases) {
        const std::vector<TextRun> runs = ParseRichText(c.text, base());
        EXPECT_EQ(runs, c.runs) << c.what << ": got " << describe(runs) << "\n  wanted " << describe(c.runs);
    }
}

TEST(RichText, TagsNestedTooDeepAreShownAsText) {
    std::string text;
    for (int i = 0; i < 33; ++i)
        text += "<b>";
    const std::vector<TextRun> runs = ParseRichText(text + "x", base());
    // The 32 accepted tags hold no text between them and so make no runs. The literal 33rd tag and
    // the x share one bold style and merge.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "<b>x") << "32 tags open, the 33rd is text";
    EXPECT_TRUE(runs[0].style.bold);
}

TEST(RichText, StripKeepsWhatAReaderSees) {
    EXPECT_EQ(StripRichText("Collect <color=green><b>500$</b></color> now"), "Collect 500$ now");
    // An unknown tag stays, as it does in the parser, while a known tag goes even when it is never
    // closed.
    EXPECT_EQ(StripRichText("<u>kept</u> <color=red>gone tags"), "<u>kept</u> gone tags");
}

TEST(RichText, ParseColourRejectsMalformedValuesAndLeavesTheOutputAlone) {
    for (const char* bad : {"", "#", "#12345", "#1234567", "#GG0000", "redd", "#FF0000FF00"}) {
        // All four channels start at 0.25, a value none of the inputs spells, so even a partly
        // written result shows up. The hex inputs have 0, 5, 7 and 10 digits, or 6 with letters
        // outside A to F.
        glm::vec4 out{0.25f};
        EXPECT_FALSE(ParseColour(bad, out)) << bad;
        EXPECT_EQ(out, glm::vec4(0.25f)) << bad;
    }
}

} // namespace
} // namespace engine
