/*
 * Parses JSON text and turns the library's exceptions into short, one-line errors that begin with
 * the input's name. ReadJsonFile fetches the text under a size cap and passes it to ParseJson,
 * which limits nesting during the parse and checks the top-level type afterwards. Syntax errors
 * keep the position the library reports, while for an overflowing number the position is searched
 * for in the text.
 */
#include "engine/platform/json_file.h"

namespace engine {
namespace {

constexpr int kMaxDepth = 256;
constexpr std::string_view kParseErrorPrefix = "parse error at ";
constexpr std::string_view kLastRead = "last read: '";

// Thrown by the parser callback to abandon a parse; it is unrelated to the library's exception
// types and so has its own catch.
struct TooDeep {};

// A value quoted from the input, cut short and with anything but printable ASCII shown as <XX>.
std::string quote(std::string_view raw) {
    std::string shown;
    // Works byte by byte on the first 40 bytes: a newline becomes <0A>, and a two-byte UTF-8
    // character becomes two such groups.
    for (unsigned char c : raw.substr(0, 40)) {
        if (c >= 0x20 && c < 0x7F) {
            shown += static_cast<char>(c);
        } else {
            static const char* hex = "0123456789ABCDEF";
            shown += {'<', hex[c >> 4], hex[c & 15], '>'};
        }
    }
    return raw.size() > 40 ? shown + "..." : shown;
}

// nlohmann's "[json.exception.parse_error.101] parse error at line 1, column 9: syntax error while
// parsing object key - unexpected '}'; expected string literal", without the library's prefix and
// with the value it last read cut.
std::string describeParseError(const std::string& what) {
    std::string text = what;
    if (const auto at = text.find(kParseErrorPrefix); at != std::string::npos)
        text = text.substr(at + kParseErrorPrefix.size());
    const auto read = text.find(kLastRead);
    if (read == std::string::npos) return CutForMessage(text, 300);
    const auto start = read + kLastRead.size();
    // Searches from the end, because the quoted input may itself contain this phrase.
    auto end = text.rfind("'; expected");
    // With no "expected" part, the message ends in the closing quote, so the value stops one
    // character before the end.
    if (end == std::string::npos || end < start) end = text.size() - 1;
    // Skips the closing quote, which is added back after the shortened value.
    const std::string rest = end + 1 < text.size() ? text.substr(end + 1) : "";
    return text.substr(0, start) + quote(std::string_view(text).substr(start, end - start)) + "'" + rest;
}

// The line and column where `token` (a number the library refused) first stands on its own.
std::string positionOf(std::string_view text, std::string_view token) {
    for (auto at = text.find(token); at != std::string_view::npos; at = text.find(token, at + 1)) {
        const bool startsAlone =
            at == 0 || std::string_view("[{:, \t\r\n").find(text[at - 1]) != std::string_view::npos;
        if (!startsAlone) continue;
        std::size_t line = 1, lineStart = 0;
        for (std::size_t i = 0; i < at; ++i)
            if (text[i] == '\n') ++line, lineStart = i + 1;
        return "line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1) + ": ";
    }
    // An empty string lets the caller's message stand without a position.
    return "";
}

std::string describeOverflow(std::string_view text, const std::string& what) {
    const auto open = what.find('\'');
    const auto close = what.rfind('\'');
    // Fewer than two quotes in the library's message means there is no token to show.
    if (open == std::string::npos || close <= open) return "a number too large";
    const std::string token = what.substr(open + 1, close - open - 1);
    return positionOf(text, token) + "number " + quote(token) + " is too large";
}

} // namespace

template <class Json>
Result<Json> ParseJson(std::string_view text, const std::string& name, JsonRoot root) {
    const auto limitDepth = [](int depth, typename Json::parse_event_t, Json&) {
        // Runs during the parse, so runaway nesting stops before the whole value is built.
        if (depth > kMaxDepth) throw TooDeep{};
        return true;
    };
    Json value;
    try {
        value = Json::parse(text.begin(), text.end(), limitDepth);
    } catch (const nlohmann::json::parse_error& e) {
        // The specific library exceptions must be caught before their common base below, which
        // would otherwise take them.
        return Fail(name + ": " + describeParseError(e.what()));
    } catch (const nlohmann::json::out_of_range& e) {
        return Fail(name + ": " + describeOverflow(text, e.what()));
    } catch (const nlohmann::json::exception& e) {
        return Fail(name + ": " + CutForMessage(e.what(), 300));
    } catch (const TooDeep&) {
        return Fail(name + ": nested deeper than " + std::to_string(kMaxDepth) + " levels");
    }
    // Checked only after a successful parse: the text [1] is valid JSON but is refused here as
    // "found array".
    if (root == JsonRoot::object && !value.is_object())
        return Fail(name + ": expected a JSON object ({...}) at the top level, found " +
                    std::string(value.type_name()));
    return value;
}

// The template's body is in this source file, so other files can link only to the types
// instantiated here; a new Json type needs its own line.
template Result<nlohmann::json> ParseJson(std::string_view, const std::string&, JsonRoot);
template Result<OrderedJson> ParseJson(std::string_view, const std::string&, JsonRoot);

Result<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, JsonRoot root, std::size_t maxBytes) {
    const Result<std::string> input = ReadInputFile(file, maxBytes);
    // Forwards the reader's own failure, which is how IsMissingFile can still recognise a missing
    // file.
    if (!input) return input.failure();
    return ParseJson(*input, CutForMessage(file.string(), 200), root);
}

} // namespace engine
