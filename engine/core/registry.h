/*
 * Describes C++ types at run time so that their fields and operations can be used by name, with
 * text for values. A Reflect builder gets its TypeInfo from Registry::Define and appends to it
 * closures that hide the C++ types behind a void* self. A call by name runs through callWithText,
 * which checks the argument count, parses each argument with TextCodec, invokes the function and
 * formats what it returns. Field access goes through makeField, which picks whole-value or
 * per-element functions by the field's type.
 */
#pragma once

#include "engine/core/scene_object.h"
#include "engine/core/text_codec.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

// A field of a registered type, read and written as text. List fields also answer per element.
struct FieldInfo {
    std::string name;
    bool isList = false;
    bool isStatic = false; // class-wide: reachable without an instance
    // `self` must point to the registered type itself, as TypeInfo::cast or `instance` gives it,
    // because the closures cast it straight back. Static fields ignore it.
    std::function<std::string(void* self)> get;
    std::function<Result<>(void* self, std::string_view text, const TextContext&)> set;
    std::function<SceneObject*(void* self)> object; // only for references
    // This and the element functions below are filled only for lists, while `set` and `object` are
    // filled only for other fields. Check isList first: calling an empty std::function throws.
    std::function<std::size_t(void* self)> size;
    std::function<std::string(void* self, std::size_t i)> getAt;
    std::function<Result<>(void* self, std::size_t i, std::string_view, const TextContext&)> setAt;
    std::function<SceneObject*(void* self, std::size_t i)> objectAt;
};

// The outcome of calling an operation by name: the value it returned as text (none for an operation
// without one), or what was wrong with the arguments.
using CallResult = Result<std::optional<std::string>>;

// An operation callable by name. `arity` is the exact number of text arguments; `call` fails on
// any other count without running the function.
struct OpInfo {
    std::string name;
    std::size_t arity = 0;
    std::function<CallResult(void* self, const std::vector<std::string>& args, const TextContext&)> call;
    bool isStatic = false;
};

// What is known of one registered type. The functions that do not apply to it stay empty, so test
// them before calling.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    bool isComponent = false;
    std::function<Component*(SceneObject&)> addTo; // components: adds one to an object
    std::function<void*(Component*)> cast;         // components: this type's view of a component, or null
    std::function<void*()> instance;               // plain objects and class-wide fields
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;

    const FieldInfo* findField(std::string_view name) const;
    const OpInfo* findOp(std::string_view name) const;
};

// Every registered type of the engine and the game, by name and by C++ type.
class Registry {
  public:
    // Creates the entry, or returns the existing one when the name is already taken.
    static TypeInfo& Define(std::string name, std::type_index type);
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    static std::vector<const TypeInfo*> All();
};

namespace detail {
template <class V>
Result<> parseInto(V& target, std::string_view text, const TextContext& ctx) {
    return TextCodec<V>::Parse(text, target, ctx);
}

template <class V>
SceneObject* referredObject(const V& value) {
    // Decided at compile time: a value whose get() gives something ObjectOf accepts is a
    // reference, and every other type answers null.
    if constexpr (requires { ObjectOf(value.get()); })
        return ObjectOf(value.get());
    else
        return nullptr;
}

template <class... A, std::size_t... I>
Result<> parseArgs(std::tuple<std::decay_t<A>...>& out, const std::vector<std::string>& args,
                   const TextContext& ctx, std::index_sequence<I...>) {
    // Starts as success, so an operation without arguments passes. The fold below runs left to
    // right and skips the rest after the first failure, so the error reported is that of the first
    // bad argument.
    Result<> parsed;
    ((parsed ? (void)(parsed = parseInto(std::get<I>(out), args[I], ctx)) : (void)0), ...);
    return parsed;
}

template <class R, class... A, class Fn>
CallResult callWithText(Fn&& fn, const std::vector<std::string>& args, const TextContext& ctx) {
    // Must come before parseArgs, which indexes `args` without a check. A two-parameter operation
    // given one string fails with "takes 2 argument(s), got 1".
    if (args.size() != sizeof...(A))
        return Fail("takes " + std::to_string(sizeof...(A)) + " argument(s), got " +
                    std::to_string(args.size()));
    // Decayed types give each argument its own storage: a const std::string& parameter is parsed
    // into a std::string here that lives until the call is over. Every parameter type therefore
    // needs a default constructor.
    std::tuple<std::decay_t<A>...> values;
    if (auto parsed = parseArgs<A...>(values, args, ctx, std::index_sequence_for<A...>{}); !parsed)
        return Fail(parsed.error());
    if constexpr (std::is_void_v<R>) {
        std::apply(fn, values);
        // Success with an empty optional, which tells "returned nothing" apart from a returned
        // empty text.
        return std::optional<std::string>();
    } else {
        return std::optional<std::string>(TextCodec<std::decay_t<R>>::Format(std::apply(fn, values)));
    }
}

// Builds the text functions for a field that `access` finds from `self`. Each closure keeps its
// own copy of `access` and looks the field up anew, so one description serves every instance.
template <class V>
FieldInfo makeField(std::string name, std::function<V&(void*)> access) {
    FieldInfo f;
    f.name = std::move(name);
    if constexpr (IsList<V>::value) {
        using E = typename V::value_type;
        f.isList = true;
        // A list reads as a summary, such as "3 elements"; its contents go through getAt.
        f.get = [access](void* self) { return std::to_string(access(self).size()) + " elements"; };
        f.size = [access](void* self) { return access(self).size(); };
        // The index is not checked here or in setAt and objectAt, so callers keep it below
        // size(self).
        f.getAt = [access](void* self, std::size_t i) { return TextCodec<E>::Format(access(self)[i]); };
        f.setAt = [access](void* self, std::size_t i, std::string_view text, const TextContext& ctx) {
            return parseInto<E>(access(self)[i], text, ctx);
        };
        f.objectAt = [access](void* self, std::size_t i) { return referredObject(access(self)[i]); };
    } else {
        f.get = [access](void* self) { return TextCodec<V>::Format(access(self)); };
        // Parses straight into the field, with no setter to tell the object of the change;
        // Property is for fields that need one.
        f.set = [access](void* self, std::string_view text, const TextContext& ctx) {
            return parseInto<V>(access(self), text, ctx);
        };
        f.object = [access](void* self) { return referredObject(access(self)); };
    }
    return f;
}
} // namespace detail

// Registers a type beside its class, e.g.
//   static const auto registered = Reflect<Starter>("Starter")
//       .Field("sceneName", &Starter::sceneName)
//       .Op("LoadScene", &Starter::LoadScene);
template <class T>
class Reflect {
  public:
    explicit Reflect(std::string name) : type_(Registry::Define(std::move(name), typeid(T))) {
        if constexpr (std::is_base_of_v<Component, T>) {
            type_.isComponent = true;
            // dynamic_cast gives null for a component of another type and otherwise the address of
            // the T itself, which is what the field and operation closures expect as `self`.
            type_.cast = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
            // Abstract types and those without a default constructor leave addTo empty, since
            // AddComponent<T>() could not build them.
            if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
                type_.addTo = [](SceneObject& o) -> Component* { return o.AddComponent<T>(); };
        }
    }

    // A plain object or a class with class-wide fields: how to reach the one instance. A component
    // type with class-wide fields uses ClassWide() so that they are reachable with no instance loaded.
    Reflect& Instance(T* (*get)()) {
        type_.instance = [get]() -> void* { return get(); };
        return *this;
    }
    Reflect& ClassWide() {
        // Returns null on purpose: static fields and operations ignore `self`. Fields and
        // operations of an instance still need a real object from elsewhere.
        type_.instance = []() -> void* { return nullptr; };
        return *this;
    }

    template <class V>
    Reflect& Field(std::string name, V T::*member) {
        // The member pointer is captured and applied to whatever object is passed later, so
        // registering needs no instance.
        type_.fields.push_back(detail::makeField<V>(
            std::move(name), [member](void* self) -> V& { return static_cast<T*>(self)->*member; }));
        return *this;
    }

    template <class V>
    Reflect& Static(std::string name, V* variable) {
        // Only the address is kept, so the variable must live as long as the registry is used.
        type_.fields.push_back(
            detail::makeField<V>(std::move(name), [variable](void*) -> V& { return *variable; }));
        type_.fields.back().isStatic = true;
        return *this;
    }

    // A field behind a getter and a setter.
    template <class V>
    Reflect& Property(std::string name, V (T::*get)() const, void (T::*set)(V)) {
        FieldInfo f;
        f.name = std::move(name);
        f.get = [get](void* self) {
            return TextCodec<std::decay_t<V>>::Format((static_cast<T*>(self)->*get)());
        };
        f.set = [set](void* self, std::string_view text, const TextContext& ctx) {
            // Parsed into a local first, so text that fails to parse never reaches the setter and
            // the object stays as it was.
            std::decay_t<V> value{};
            Result<> parsed = TextCodec<std::decay_t<V>>::Parse(text, value, ctx);
            if (parsed) (static_cast<T*>(self)->*set)(value);
            return parsed;
        };
        // Null even when the property's value refers to an object; only fields made by makeField
        // resolve references.
        f.object = [](void*) -> SceneObject* { return nullptr; };
        type_.fields.push_back(std::move(f));
        return *this;
    }

    template <class R, class... A>
    Reflect& Op(std::string name, R (T::*fn)(A...)) {
        type_.ops.push_back({std::move(name), sizeof...(A),
                             [fn](void* self, const std::vector<std::string>& args, const TextContext& ctx) {
                                 T* t = static_cast<T*>(self);
                                 // R and A are named explicitly because the generic lambda does
                                 // not reveal its parameter types. Its `-> R` keeps a returned
                                 // reference from being copied before it is formatted.
                                 return detail::callWithText<R, A...>(
                                     [t, fn](auto&&... a) -> R { return (t->*fn)(a...); }, args, ctx);
                             }});
        return *this;
    }

    // A pointer to a const method is a different type, so it needs an overload of its own.
    template <class R, class... A>
    Reflect& Op(std::string name, R (T::*fn)(A...) const) {
        type_.ops.push_back({std::move(name), sizeof...(A),
                             [fn](void* self, const std::vector<std::string>& args, const TextContext& ctx) {
                                 const T* t = static_cast<const T*>(self);
                                 return detail::callWithText<R, A...>(
                                     [t, fn](auto&&... a) -> R { return (t->*fn)(a...); }, args, ctx);
                             }});
        return *this;
    }

    template <class R, class... A>
    Reflect& StaticOp(std::string name, R (*fn)(A...)) {
        type_.ops.push_back({std::move(name), sizeof...(A),
                             [fn](void*, const std::vector<std::string>& args, const TextContext& ctx) {
                                 return detail::callWithText<R, A...>(
                                     [fn](auto&&... a) -> R { return fn(a...); }, args, ctx);
                             },
                             true});
        // The `true` above sets isStatic, and the closure leaves its `self` unnamed, so null may
        // be passed.
        return *this;
    }

    const TypeInfo& info() const { return type_; }

  private:
    // Refers to the registry's own entry, so copies of a builder extend the same type and the
    // description outlives them.
    TypeInfo& type_;
};

} // namespace engine
