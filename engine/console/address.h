#pragma once

#include "engine/core/text_codec.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class World;
class SceneObject;
class Component;
struct TypeInfo;

// What a console address names: an object, a component, a plain instance (or class-wide state),
// or a member (field or operation) of one of those.
struct AddressTarget {
    enum class Kind { object, component, instance, member };
    Kind kind = Kind::object;
    SceneObject* object = nullptr;
    Component* component = nullptr;
    const TypeInfo* type = nullptr;
    void* self = nullptr; // the owner as its registered type sees it (members, components, instances)
    std::string member;
    std::optional<std::size_t> index;
    std::string text; // the address as written, for messages
};

// Reads the addressing grammar of the console:
//   OBJ  := NAME | tag:TAG | TYPE | TYPE.FIELD | TYPE.FIELD[I] | OBJ/N
//   TYPE := TYPENAME | OBJ:TYPENAME
class AddressResolver {
  public:
    explicit AddressResolver(World& world) : world_(world) {}

    Result<AddressTarget> Resolve(std::string_view address);
    Result<SceneObject*> ResolveObject(std::string_view address);
    TextContext textContext();

  private:
    Result<> toObject(AddressTarget& t);
    Result<> toOwner(AddressTarget& t);
    Result<> resolveBareName(AddressTarget& t);

    World& world_;
};

} // namespace engine
