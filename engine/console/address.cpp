#include "engine/console/address.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"

#include <charconv>

namespace engine {
namespace {

constexpr std::string_view kSeparators = ".:/[]";

std::string_view readName(std::string_view s, std::size_t& pos) {
    const std::size_t start = pos;
    while (pos < s.size() && kSeparators.find(s[pos]) == std::string_view::npos)
        ++pos;
    return s.substr(start, pos - start);
}

bool readIndex(std::string_view s, std::size_t& pos, std::size_t& value) {
    const std::size_t start = pos;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9')
        ++pos;
    return pos != start && std::from_chars(s.data() + start, s.data() + pos, value).ec == std::errc();
}

Component* componentOn(const SceneObject& object, const TypeInfo& type) {
    for (const auto& c : object.components())
        if (type.cast && type.cast(c.get())) return c.get();
    return nullptr;
}

} // namespace

bool AddressResolver::resolveBareName(AddressTarget& t, std::string& error) {
    // A bare name is an object's name first, else a registered type.
    if (SceneObject* o = world_.FindAnyByName(t.member)) {
        t = {AddressTarget::Kind::object, o, nullptr, nullptr, nullptr, {}, {}, t.text};
        return true;
    }
    return toOwner(t, error);
}

bool AddressResolver::toOwner(AddressTarget& t, std::string& error) {
    switch (t.kind) {
    case AddressTarget::Kind::component:
    case AddressTarget::Kind::instance:
        return true;
    case AddressTarget::Kind::object:
        if (t.type == nullptr && !t.member.empty()) break; // a bare name, resolved below
        error = "'" + t.text + "' is an object; name one of its components as OBJ:TYPE";
        return false;
    case AddressTarget::Kind::member:
        error = "'" + t.text + "' is not a component or type";
        return false;
    }
    const TypeInfo* type = Registry::Find(t.member);
    if (!type) {
        error = "unknown type or object '" + t.member + "'";
        return false;
    }
    t.type = type;
    if (type->isComponent) {
        Component* c = world_.FindFirst(*type);
        if (!c && type->instance) { // only its class-wide members are reachable
            t.kind = AddressTarget::Kind::instance;
            t.self = nullptr;
            t.member.clear();
            return true;
        }
        if (!c) {
            error = "no " + type->name + " in the loaded scenes";
            return false;
        }
        t.kind = AddressTarget::Kind::component;
        t.component = c;
        t.object = &c->sceneObject();
        t.self = type->cast(c);
    } else if (type->instance) {
        t.kind = AddressTarget::Kind::instance;
        t.self = type->instance();
    } else {
        error = "the type " + type->name + " has no instance to address";
        return false;
    }
    t.member.clear();
    return true;
}

bool AddressResolver::toObject(AddressTarget& t, std::string& error) {
    switch (t.kind) {
    case AddressTarget::Kind::object:
        if (t.object) return true;
        if (!resolveBareName(t, error)) return false;
        return toObject(t, error);
    case AddressTarget::Kind::component:
        t.object = &t.component->sceneObject();
        break;
    case AddressTarget::Kind::instance:
        error = "'" + t.text + "' is not a scene object";
        return false;
    case AddressTarget::Kind::member: {
        const FieldInfo* f = t.type->FindField(t.member);
        if (!f) {
            error = "unknown field " + t.type->name + "." + t.member;
            return false;
        }
        SceneObject* o = nullptr;
        if (f->isList) {
            if (!t.index || *t.index >= f->size(t.self)) {
                error = t.type->name + "." + t.member + " has no element " +
                        (t.index ? std::to_string(*t.index) : std::string("(no index given)"));
                return false;
            }
            o = f->objectAt(t.self, *t.index);
        } else {
            o = f->object ? f->object(t.self) : nullptr;
        }
        if (!o) {
            error = t.type->name + "." + t.member + " refers to no object";
            return false;
        }
        t.object = o;
        break;
    }
    }
    t.kind = AddressTarget::Kind::object;
    t.component = nullptr;
    t.type = nullptr;
    t.self = nullptr;
    t.member.clear();
    t.index.reset();
    return true;
}

bool AddressResolver::Resolve(std::string_view s, AddressTarget& t, std::string& error) {
    t = {};
    t.text = std::string(s);
    std::size_t pos = 0;
    if (s.starts_with("tag:")) {
        pos = 4;
        const std::string_view tag = readName(s, pos);
        t.object = world_.FindWithTag(tag);
        if (!t.object) {
            error = "no active object tagged '" + std::string(tag) + "'";
            return false;
        }
    } else {
        t.member = std::string(readName(s, pos)); // a bare name until we know what it is
        if (t.member.empty()) {
            error = "empty address '" + t.text + "'";
            return false;
        }
    }
    while (pos < s.size()) {
        const char op = s[pos++];
        if (op == ':') {
            const std::string_view typeName = readName(s, pos);
            if (!toObject(t, error)) return false;
            const TypeInfo* type = Registry::Find(typeName);
            if (!type || !type->isComponent) {
                error = "unknown component type '" + std::string(typeName) + "'";
                return false;
            }
            Component* c = componentOn(*t.object, *type);
            if (!c) {
                error = t.object->name() + " has no " + type->name;
                return false;
            }
            t = {AddressTarget::Kind::component, t.object, c, type, type->cast(c), {}, {}, t.text};
        } else if (op == '.') {
            const std::string member(readName(s, pos));
            if (!toOwner(t, error)) return false;
            t.kind = AddressTarget::Kind::member;
            t.member = member;
            if (pos < s.size() && s[pos] == '[') {
                std::size_t index = 0;
                ++pos;
                if (!readIndex(s, pos, index) || pos >= s.size() || s[pos] != ']') {
                    error = "bad index in '" + t.text + "'";
                    return false;
                }
                ++pos;
                t.index = index;
            }
        } else if (op == '/') {
            std::size_t index = 0;
            if (!readIndex(s, pos, index)) {
                error = "'/' must be followed by a child number in '" + t.text + "'";
                return false;
            }
            if (!toObject(t, error)) return false;
            SceneObject* child = t.object->child(index);
            if (!child) {
                error = t.object->name() + " has no child " + std::to_string(index) + " (it has " +
                        std::to_string(t.object->childCount()) + ")";
                return false;
            }
            t.object = child;
        } else {
            error = "unexpected '" + std::string(1, op) + "' in '" + t.text + "'";
            return false;
        }
    }
    if (t.kind == AddressTarget::Kind::object && !t.object) return resolveBareName(t, error);
    return true;
}

SceneObject* AddressResolver::ResolveObject(std::string_view address, std::string& error) {
    AddressTarget t;
    if (!Resolve(address, t, error)) return nullptr;
    if (!toObject(t, error)) return nullptr;
    return t.object;
}

TextContext AddressResolver::textContext() {
    return {[this](std::string_view address, std::string& error) { return ResolveObject(address, error); }};
}

} // namespace engine
