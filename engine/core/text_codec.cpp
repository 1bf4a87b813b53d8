/*
 * Holds the parts of the text conversion that don't depend on the field's type, plus the vector
 * parser. Numbers are written in their shortest exact form, and errors are built in one quoted
 * format. References are turned into objects through the lookup function carried by the context.
 */
#include "engine/core/text_codec.h"

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

#include <sstream>

namespace engine {

// Kept apart from the double version because widening would show the rounding: 0.1f prints "0.1"
// here but "0.10000000149011612" as a double.
std::string FormatNumber(float value) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : "nan";
}

std::string FormatNumber(double value) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : "nan";
}

Result<> TextCodec<bool>::Parse(std::string_view text, bool& out, const TextContext&) {
    // Exact match only: "True", "1" or a trailing space is refused.
    if (text == "true")
        out = true;
    else if (text == "false")
        out = false;
    else
        return Fail(QuotedProblem(text, "is not true or false"));
    return {};
}

// Built by appending: GCC 12 warns falsely (-Wrestrict) on chains of operator+ with a literal first.
std::string QuotedProblem(std::string_view text, std::string_view problem) {
    std::string message = "'";
    message.append(text).append("' ").append(problem);
    return message;
}

namespace {
// For example, text "1 2" with "needs" and 3 gives "'1 2' needs 3 numbers".
std::string vectorError(std::string_view text, const char* what, int n) {
    return QuotedProblem(text, std::string(what) + " " + std::to_string(n) + " numbers");
}
} // namespace

template <int N>
Result<> VectorText<N>::Parse(std::string_view text, glm::vec<N, float>& out, const TextContext& ctx) {
    std::istringstream in{std::string(text)};
    // Filled on the side, so "1 2 x" fails at its third part without having changed out.
    glm::vec<N, float> v{};
    for (int i = 0; i < N; ++i) {
        std::string part;
        if (!(in >> part)) return Fail(vectorError(text, "needs", N));
        if (auto parsed = TextCodec<float>::Parse(part, v[i], ctx); !parsed) return parsed;
    }
    std::string extra;
    if (in >> extra) return Fail(vectorError(text, "has more than", N));
    out = v;
    return {};
}
// The parser's body is in this source file, so only the sizes instantiated here can be linked; a
// new vector size needs its own line.
template struct VectorText<2>;
template struct VectorText<3>;
template struct VectorText<4>;

std::string ObjectNameOrNone(const SceneObject* object) { return object ? object->name() : "none"; }

SceneObject* ObjectOf(const Object* target) {
    if (!target) return nullptr;
    // The const is dropped because references resolve to objects the caller may change.
    if (auto* object = dynamic_cast<const SceneObject*>(target)) return const_cast<SceneObject*>(object);
    if (auto* component = dynamic_cast<const Component*>(target)) return &component->sceneObject();
    return nullptr;
}

Result<SceneObject*> ResolveReference(std::string_view text, const TextContext& ctx) {
    // An empty lookup function is allowed; it makes just the parsing of references fail.
    if (!ctx.resolveObject) return Fail("no scene to look up '" + std::string(text) + "' in");
    return ctx.resolveObject(text);
}

} // namespace engine
