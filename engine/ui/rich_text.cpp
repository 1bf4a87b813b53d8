/*
 * Splits text with b, i, color and size tags into runs of one style each. ParseRichText scans for
 * a tag, and on finding one it hands the literal text before it to RunBuilder in the style so far,
 * then changes the style. TagStack keeps the style from before each open tag, which is what a
 * closing tag goes back to. Whatever does not parse as a tag stays in the text, so malformed
 * markup is shown and not reported.
 */
#include "engine/ui/rich_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace engine {
namespace {

enum class TagKind { colour, bold, italic, size };

struct OpenTag {
    TagKind kind;
    TextStyle before; // the style to return to when it closes
};

// The open tags, innermost last. Fixed room, so that parsing allocates nothing; a tag nested deeper
// than that is shown as text.
class TagStack {
  public:
    // A false result leaves the stack as it was, and the caller then shows the tag as text.
    bool Push(const OpenTag& tag) {
        if (size_ == tags_.size()) return false;
        tags_[size_++] = tag;
        return true;
    }
    // The index of the innermost open tag of `kind`, or -1.
    int Find(TagKind kind) const {
        for (int i = int(size_) - 1; i >= 0; --i)
            if (tags_[std::size_t(i)].kind == kind) return i;
        return -1;
    }
    const OpenTag& at(int i) const { return tags_[std::size_t(i)]; }
    void PopTo(int i) { size_ = std::size_t(i); }

  private:
    std::array<OpenTag, 32> tags_{};
    std::size_t size_ = 0;
};

struct NamedColour {
    const char* name;
    unsigned rgb;
};

// The usual rich-text colour names.
constexpr NamedColour kColours[] = {
    {"aqua", 0x00ffff},    {"black", 0x000000},    {"blue", 0x0000ff},      {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xffa500},  {"purple", 0x800080},   {"red", 0xff0000},       {"silver", 0xc0c0c0},
    {"teal", 0x008080},    {"white", 0xffffff},    {"yellow", 0xffff00},
};

// The sizes are compared first because std::equal reads as many characters from `b` as `a` has.
// The casts are needed because tolower is undefined for negative char values.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool parseHex(std::string_view digits, glm::vec4& out) {
    if (digits.size() != 6 && digits.size() != 8) return false;
    // Six digits leave alpha at 1: "ff8000" gives 1, 128 / 255 = 0.502, 0 and 1.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        const int high = hexDigit(digits[i]), low = hexDigit(digits[i + 1]);
        if (high < 0 || low < 0) return false;
        channels[i / 2] = float(high * 16 + low) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

std::string_view unquoted(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

bool parseSize(std::string_view text, float& out) {
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one number above zero: "20px" stops early and fails, and so do "0"
    // and "-3". Testing !(value > 0) refuses NaN as well.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || !(value > 0)) return false;
    out = value;
    return true;
}

// Reads an opening tag's body ("b", "color=red", "size=20") into the style it sets.
bool readOpening(std::string_view body, TagKind& kind, TextStyle& style) {
    // Whether there is a '=' decides which names are valid, so "b=1" and a bare "color" are both
    // refused.
    const std::size_t eq = body.find('=');
    const std::string_view name = body.substr(0, eq);
    if (eq == std::string_view::npos) {
        if (equalsIgnoringCase(name, "b")) {
            kind = TagKind::bold;
            style.bold = true;
            return true;
        }
        if (equalsIgnoringCase(name, "i")) {
            kind = TagKind::italic;
            style.italic = true;
            return true;
        }
        return false;
    }
    const std::string_view value = unquoted(body.substr(eq + 1));
    if (equalsIgnoringCase(name, "color")) {
        kind = TagKind::colour;
        return ParseColour(value, style.colour);
    }
    if (equalsIgnoringCase(name, "size")) {
        kind = TagKind::size;
        return parseSize(value, style.size);
    }
    return false;
}

bool readClosing(std::string_view body, TagKind& kind) {
    if (body.empty() || body.front() != '/') return false;
    const std::string_view name = body.substr(1);
    struct Name {
        const char* text;
        TagKind kind;
    };
    for (const Name n : {Name{"b", TagKind::bold}, Name{"i", TagKind::italic}, Name{"color", TagKind::colour},
                         Name{"size", TagKind::size}}) {
        if (equalsIgnoringCase(name, n.text)) {
            kind = n.kind;
            return true;
        }
    }
    return false;
}

// Writes runs over the ones already in `out`, so parsing the same text every frame reuses their storage.
class RunBuilder {
  public:
    explicit RunBuilder(std::vector<TextRun>& out) : out_(out) {}

    void Append(std::string_view text, const TextStyle& style) {
        if (text.empty()) return;
        // Neighbours of equal style become one run: an empty bold pair between "a" and "c" still
        // yields a single "ac".
        if (used_ > 0 && out_[used_ - 1].style == style) {
            out_[used_ - 1].text.append(text);
            return;
        }
        // Slots left from an earlier parse are overwritten in place; one is added only when they
        // run out.
        if (used_ == out_.size()) out_.emplace_back();
        out_[used_].text.assign(text);
        out_[used_].style = style;
        ++used_;
    }
    // Cuts off the runs left over from a longer earlier parse.
    void Finish() { out_.resize(used_); }

  private:
    std::vector<TextRun>& out_;
    std::size_t used_ = 0;
};

} // namespace

bool ParseColour(std::string_view text, glm::vec4& out) {
    if (!text.empty() && text.front() == '#') return parseHex(text.substr(1), out);
    for (const NamedColour& c : kColours) {
        if (!equalsIgnoringCase(text, c.name)) continue;
        // Orange, 0xffa500, becomes 1, 165 / 255 = 0.647 and 0; named colours are opaque.
        out = {float((c.rgb >> 16) & 0xff) / 255.0f, float((c.rgb >> 8) & 0xff) / 255.0f,
               float(c.rgb & 0xff) / 255.0f, 1.0f};
        return true;
    }
    return false;
}

// `text` must not point into the strings in `out`, since those are overwritten while it is still
// being read.
void ParseRichText(std::string_view text, const TextStyle& base, std::vector<TextRun>& out) {
    RunBuilder runs(out);
    TagStack open;
    TextStyle style = base;
    std::size_t literalStart = 0;
    std::size_t i = 0;
    // Has to run before `style` changes, as it uses the style at the moment of the call.
    auto flushLiteral = [&](std::size_t end) {
        runs.Append(text.substr(literalStart, end - literalStart), style);
    };
    while (i < text.size()) {
        const std::size_t close = text[i] == '<' ? text.find('>', i + 1) : std::string_view::npos;
        if (close == std::string_view::npos) {
            ++i;
            continue;
        }
        const std::string_view body = text.substr(i + 1, close - i - 1);
        TagKind kind{};
        TextStyle opened = style;
        // readOpening changes only the copy, so a refused tag or a full stack leaves `style`
        // alone.
        if (readOpening(body, kind, opened) && open.Push({kind, style})) {
            flushLiteral(i);
            style = opened;
        } else if (int match = readClosing(body, kind) ? open.Find(kind) : -1; match >= 0) {
            flushLiteral(i);
            style = open.at(match).before;
            // Closing an outer tag ends the inner ones too: after b, i, /b the style is the one
            // from before b, and a later /i finds nothing open and is shown as text.
            open.PopTo(match);
        } else { // not a tag, or a closing tag with nothing of its name open: ordinary text
            // Moves on one character and not past the '>', since a stray '<' may be followed by a
            // real tag that ends at that same '>'.
            ++i;
            continue;
        }
        i = close + 1;
        literalStart = i;
    }
    flushLiteral(text.size());
    runs.Finish();
}

std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base) {
    std::vector<TextRun> runs;
    ParseRichText(text, base, runs);
    return runs;
}

// Tags that fail to parse remain in the result, just as ParseRichText would show them.
std::string StripRichText(std::string_view text) {
    std::string plain;
    for (const TextRun& run : ParseRichText(text, TextStyle{}))
        plain += run.text;
    return plain;
}

} // namespace engine
