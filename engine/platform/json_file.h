#pragma once

#include "engine/platform/input_file.h"

#include <nlohmann/json.hpp>

namespace engine {

// What a JSON input file must hold at its top level.
enum class JsonRoot { object, any };

// What reading a JSON input file gave.
template <class Json>
struct BasicJsonFile {
    Json value;
    std::string error;    // empty when read; otherwise "FILE: line L, column C: what was expected"
    bool missing = false; // the file does not exist (a reader with defaults may use them)
    bool ok() const { return error.empty(); }
};
using JsonFile = BasicJsonFile<nlohmann::json>;
using OrderedJsonFile = BasicJsonFile<nlohmann::ordered_json>; // objects keep their members' order

// Reads `file` through ReadInputFile and parses it. No exception leaves: a syntax error, a number too
// large for a double, ill-formed UTF-8 or nesting past 256 levels is an error naming the position,
// with long values cut.
JsonFile ReadJsonFile(const std::filesystem::path& file, JsonRoot root = JsonRoot::object,
                      std::size_t maxBytes = kInputFileCap);

// Parses `text` that came from `name` (used in the error) the same way.
template <class Json = nlohmann::json>
BasicJsonFile<Json> ParseJson(std::string_view text, const std::string& name,
                              JsonRoot root = JsonRoot::object);

} // namespace engine
