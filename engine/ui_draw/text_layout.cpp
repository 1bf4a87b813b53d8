/*
 * Breaks styled runs into lines and places them in a box in two passes. The first cuts each run
 * into words, measures them and collects pieces with x counted from the start of their line; the
 * second, knowing each line's width and height, aligns lines and block by the anchor.
 * LayoutTextToFit repeats this at shrinking scales. The placed pieces point at the text and style
 * of the runs, so the runs must stay alive and unchanged while the output is used.
 */
#include "engine/ui_draw/text_layout.h"

#include <algorithm>

namespace engine {
namespace {

struct Line {
    std::size_t first = 0; // index into the output
    float width = 0;
    float height = 0;
};

// Relies on the anchor's values going row by row, three to a row: value 5 is row 1, column 2.
int column(TextAnchor a) { return int(a) % 3; } // 0 left, 1 centre, 2 right
int row(TextAnchor a) { return int(a) / 3; }    // 0 upper, 1 middle, 2 lower

} // namespace

glm::vec2 LayoutText(const std::vector<TextRun>& runs, const Rect& box, TextAnchor anchor, float scale,
                     const MeasureText& measure, std::vector<PlacedText>& out) {
    out.clear();
    std::vector<Line> lines(1);
    const float maxWidth = box.size().x;
    float x = 0;

    // Joining works on addresses: a word that starts in memory where the last piece ends only
    // lengthens that piece's view. Blanks dropped at a break leave a gap, but the new line has
    // already ended the piece.
    auto append = [&](std::string_view word, const TextRun& run, float px, float width) {
        // Continue the previous piece when it is the same run on the same line: fewer draws.
        const bool continues = !out.empty() && out.size() > lines.back().first &&
                               out.back().style == &run.style &&
                               out.back().text.data() + out.back().text.size() == word.data();
        if (continues)
            out.back().text = std::string_view(out.back().text.data(), out.back().text.size() + word.size());
        else
            out.push_back({word, {x, 0}, px, &run.style});
        x += width;
        lines.back().width = x;
        lines.back().height = std::max(lines.back().height, px * kLineSpacing);
    };
    auto place = [&](std::string_view word, const TextRun& run, float px) {
        // The width includes the blanks before the word. With 100 pixels, x at 70 and " word" 40
        // wide, 110 passes 100.5, so "word" is measured again without its blank on a new line.
        // Requiring x > 0 lets an overlong word stay at a line's start instead of breaking for
        // ever emptier lines.
        float width = measure(word, px, run.style.bold);
        if (x > 0 && x + width > maxWidth + 0.5f) {
            lines.push_back({out.size(), 0, 0});
            x = 0;
            const std::size_t firstLetter = word.find_first_not_of(' ');
            if (firstLetter == std::string_view::npos) return; // blanks vanish at a line break
            word.remove_prefix(firstLetter);
            width = measure(word, px, run.style.bold);
        }
        append(word, run, px, width);
    };

    for (const TextRun& run : runs) {
        const float px = run.style.size * scale;
        std::string_view rest = run.text;
        while (!rest.empty()) {
            if (rest.front() == '\n') {
                // An empty line still takes the height of the run that holds its line break.
                if (lines.back().height == 0) lines.back().height = px * kLineSpacing;
                lines.push_back({out.size(), 0, 0});
                x = 0;
                rest.remove_prefix(1);
                continue;
            }
            // A word with the blanks before it.
            std::size_t end = rest.find_first_not_of(' ');
            // "go  now" gives "go" and then "  now". Blanks right before a line break form a piece
            // of their own, as the search stops at the break.
            end = end == std::string_view::npos ? rest.size() : rest.find_first_of(" \n", end);
            if (end == std::string_view::npos) end = rest.size();
            place(rest.substr(0, end), run, px);
            rest.remove_prefix(end);
        }
        // Gives height to an empty last line, such as the one after a closing "\n".
        if (lines.back().height == 0) lines.back().height = px * kLineSpacing;
    }

    float total = 0, widest = 0;
    for (const Line& l : lines) {
        total += l.height;
        widest = std::max(widest, l.width);
    }
    float top = box.min.y;
    if (row(anchor) == 1)
        top += (box.size().y - total) * 0.5f;
    else if (row(anchor) == 2)
        top += box.size().y - total;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        const std::size_t end = i + 1 < lines.size() ? lines[i + 1].first : out.size();
        float left = box.min.x;
        if (column(anchor) == 1)
            left += (maxWidth - l.width) * 0.5f;
        else if (column(anchor) == 2)
            left += maxWidth - l.width;
        for (std::size_t k = l.first; k < end; ++k) {
            // With 20 and 30 pixel text on one line the height is 36, and the smaller piece starts
            // 12 pixels lower.
            PlacedText& p = out[k];
            // Mixed sizes share the line's bottom.
            p.position = {left + p.position.x, top + l.height - p.pixelSize * kLineSpacing};
        }
        top += l.height;
    }
    return {widest, total};
}

float LayoutTextToFit(const std::vector<TextRun>& runs, const Rect& box, TextAnchor anchor, float designScale,
                      float scale, const MeasureText& measure, std::vector<PlacedText>& out) {
    constexpr float kStep = 0.05f; // of the design size
    auto fits = [&](float s) {
        const glm::vec2 block = LayoutText(runs, box, anchor, s, measure, out);
        return block.x <= box.size().x + 0.5f && block.y <= box.size().y + 0.5f;
    };
    // From 1.5 with a design scale of 1 this tries 1.5, 1.45 and so on down to 1.05. The small
    // margin stops rounding from trying the design scale here as well. A fitting try has already
    // filled the output, so it returns at once.
    for (float s = scale; s > designScale + 1e-4f; s -= kStep * designScale)
        if (fits(s)) return s;
    LayoutText(runs, box, anchor, designScale, measure, out);
    return designScale;
}

} // namespace engine
