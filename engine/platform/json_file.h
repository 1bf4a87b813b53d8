#pragma once

#include "engine/platform/input_file.h"

#include <nlohmann/json.hpp>

namespace engine {

// What a JSON input file must hold at its top level.
enum class JsonRoot { object, any };

using OrderedJson = nlohmann::ordered_json; // objects keep their members' order

// Reads `file` through ReadInputFile and parses it. No exception leaves: a syntax error, a number too
// large for a double, ill-formed UTF-8 or nesting past 256 levels is an error naming the position,
// with long values cut.
// The error reads "FILE: line L, column C: what was expected"; IsMissingFile tells a missing file.
Result<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, JsonRoot root = JsonRoot::object,
                                    std::size_t maxBytes = kInputFileCap);

// Parses `text` that came from `name` (used in the error) the same way.
template <class Json = nlohmann::json>
Result<Json> ParseJson(std::string_view text, const std::string& name, JsonRoot root = JsonRoot::object);

} // namespace engine
