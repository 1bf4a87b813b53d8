/*
 * Chooses at compile time how a field or argument type is written as text and read back. Each
 * supported type has a TextCodec specialization with Format and Parse; vectors share one base, and
 * enumerations take their names from EnumNames. Parse works on a temporary or checks first, and
 * assigns out only once the whole text is accepted. References go through the context, which the
 * other codecs ignore or merely hand on.
 */
#pragma once

#include "engine/core/ref.h"
#include "engine/core/result.h"
#include "engine/core/scene_object.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <glm/glm.hpp>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class SceneObject;

// How text names scene objects when it is turned into a reference (the console's addresses).
struct TextContext {
    // Takes an address as typed and gives the object or an error. Can be left empty where no
    // references are parsed.
    std::function<Result<SceneObject*>(std::string_view address)> resolveObject;
};

// Names of an enumeration's values, for fields set and shown by name:
//   template <> struct EnumNames<ParkingMode> { static constexpr EnumName kValues[] = {{"city", 0}, ...}; };
struct EnumName {
    const char* name;
    int value;
};
// Declared without a body, so using the codec for an enumeration that has no names listed fails to
// compile.
template <class E>
struct EnumNames;

std::string FormatNumber(double value);
// "'TEXT' PROBLEM", the form of every conversion error.
std::string QuotedProblem(std::string_view text, std::string_view problem);
std::string FormatNumber(float value);

// Converts a field or argument type to and from text. Parse fails with what is wrong with the text;
// the value is left alone then.
template <class T, class Enable = void>
struct TextCodec;

template <>
struct TextCodec<bool> {
    static std::string Format(bool v) { return v ? "true" : "false"; }
    static Result<> Parse(std::string_view text, bool& out, const TextContext&);
};

// bool is an integral type too and is excluded here, so that it takes its own specialization with
// true and false.
template <class T>
struct TextCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static std::string Format(T v) { return std::to_string(v); }
    static Result<> Parse(std::string_view text, T& out, const TextContext&) {
        T value{};
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // Tested first so that a number too large for the type gets the range in its message:
        // "300" for an unsigned 8-bit field reports 0 to 255.
        if (ec == std::errc::result_out_of_range)
            return Fail(QuotedProblem(text, "is out of range (" +
                                                std::to_string(std::numeric_limits<T>::min()) + " to " +
                                                std::to_string(std::numeric_limits<T>::max()) + ")"));
        // from_chars stops at the first character it can't use, so "12a" yields 12 without an
        // error; comparing the end pointer rejects it. A leading plus sign or space is refused as
        // well, and so is a minus sign for an unsigned type.
        if (ec != std::errc() || end != text.data() + text.size() || text.empty())
            return Fail(QuotedProblem(text, "is not a whole number"));
        out = value;
        return {};
    }
};

template <class T>
struct TextCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static std::string Format(T v) { return FormatNumber(v); }
    static Result<> Parse(std::string_view text, T& out, const TextContext&) {
        T value{};
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec == std::errc::result_out_of_range) return Fail(QuotedProblem(text, "is out of range"));
        if (ec != std::errc() || end != text.data() + text.size() || text.empty())
            return Fail(QuotedProblem(text, "is not a number"));
        // from_chars accepts "inf" and "nan" as valid floating-point text, so they have to be
        // turned away separately.
        if (!std::isfinite(value)) return Fail(QuotedProblem(text, "is not a finite number"));
        out = value;
        return {};
    }
};

template <>
struct TextCodec<std::string> {
    static std::string Format(const std::string& v) { return v; }
    static Result<> Parse(std::string_view text, std::string& out, const TextContext&) {
        // Any text is taken as it is, including empty text and "none".
        out = std::string(text);
        return {};
    }
};

// A string that may be null: null prints "none", and "none" sets null.
template <>
struct TextCodec<std::optional<std::string>> {
    static std::string Format(const std::optional<std::string>& v) { return v ? *v : "none"; }
    static Result<> Parse(std::string_view text, std::optional<std::string>& out, const TextContext&) {
        // Only the exact word means null; empty text sets an empty string, which is a different
        // value.
        if (text == "none")
            out.reset();
        else
            out = std::string(text);
        return {};
    }
};

template <int N>
struct VectorText {
    static std::string Format(const glm::vec<N, float>& v) {
        std::string s;
        for (int i = 0; i < N; ++i) {
            // Spaces go between the numbers only, so (1, 2.5, 0) prints as "1 2.5 0", a form that
            // Parse reads back.
            if (i) s += ' ';
            s += FormatNumber(v[i]);
        }
        return s;
    }
    static Result<> Parse(std::string_view text, glm::vec<N, float>& out, const TextContext&);
};
// Inherits both functions, so a vector size is supported by naming its component count here and
// instantiating the parser in the source file.
template <>
struct TextCodec<glm::vec2> : VectorText<2> {};
template <>
struct TextCodec<glm::vec3> : VectorText<3> {};
template <>
struct TextCodec<glm::vec4> : VectorText<4> {};

template <class E>
struct TextCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static std::string Format(E v) {
        // If two names share a value, the first one listed is shown. A value without a name is
        // shown as its number.
        for (const EnumName& n : EnumNames<E>::kValues)
            if (n.value == int(v)) return n.name;
        return std::to_string(int(v));
    }
    static Result<> Parse(std::string_view text, E& out, const TextContext& ctx) {
        // Names are tried before numbers. With {"city", 0} listed, both "city" and "0" set the
        // value 0.
        for (const EnumName& n : EnumNames<E>::kValues)
            if (text == n.name) {
                out = E(n.value);
                return {};
            }
        int number = 0;
        if (TextCodec<int>::Parse(text, number, ctx)) {
            // A number counts only if it is listed, so text can't put a value into the field that
            // the enumeration doesn't name.
            for (const EnumName& n : EnumNames<E>::kValues)
                if (n.value == number) {
                    out = E(number);
                    return {};
                }
        }
        // Also reached when the text is no number at all; the integer parser's own message is
        // dropped for this one.
        return Fail(QuotedProblem(text, "is not a value of this enumeration"));
    }
};

// References print the referred object's name, or "none".
std::string ObjectNameOrNone(const SceneObject* object);
Result<SceneObject*> ResolveReference(std::string_view text, const TextContext& ctx);
SceneObject* ObjectOf(const Object* target); // a scene object itself, or a component's object

template <class T>
struct TextCodec<Ref<T>> {
    // A reference to a component shows the name of the object it sits on, not the component's
    // type.
    static std::string Format(const Ref<T>& v) { return ObjectNameOrNone(ObjectOf(v.get())); }
    static Result<> Parse(std::string_view text, Ref<T>& out, const TextContext& ctx) {
        if (text == "none") {
            out = nullptr;
            return {};
        }
        const Result<SceneObject*> found = ResolveReference(text, ctx);
        // The error is passed on as a new failure because the lookup's result type differs from
        // this function's.
        if (!found) return Fail(found.error());
        SceneObject* object = *found;
        // Decided at compile time: a reference to a scene object takes the object found, any other
        // type takes a component on it.
        if constexpr (std::is_same_v<T, SceneObject>) {
            out = object;
        } else {
            // If the object has several components of this type, the reference goes to the first
            // one added. The template keyword is needed because the call depends on T.
            T* component = object->template GetComponent<T>();
            if (!component) return Fail(QuotedProblem(text, "has no component of the field's type"));
            out = component;
        }
        return {};
    }
};

// Whether a type is a list field (accessed as FIELD[I] by the console).
template <class T>
struct IsList : std::false_type {};
// Matches std::vector with any allocator; other containers fall back to the false case above.
template <class T, class A>
struct IsList<std::vector<T, A>> : std::true_type {};

} // namespace engine
