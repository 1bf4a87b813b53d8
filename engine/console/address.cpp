/*
 * Turns the text of a console address into the object, component, instance or member it names.
 * Resolve reads from left to right and keeps one AddressTarget, which each separator rewrites: ':'
 * and '/' first need an object, '.' first needs something with a type. The leading name stays
 * undecided in the member field until a separator, or the end of the text, shows which is wanted;
 * toObject and toOwner then settle it. They change the target in place, so after a failure it
 * should be dropped. The pointers in a result are not owned.
 */
#include "engine/console/address.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"

#include <charconv>

namespace engine {
namespace {

constexpr std::string_view kSeparators = ".:/[]";

// Stops on the separator without consuming it, and returns an empty name if pos is already on one
// or at the end.
std::string_view readName(std::string_view s, std::size_t& pos) {
    const std::size_t start = pos;
    while (pos < s.size() && kSeparators.find(s[pos]) == std::string_view::npos)
        ++pos;
    return s.substr(start, pos - start);
}

// Requires at least one digit, so a sign or an empty index fails, as does a number too large for
// size_t.
bool readIndex(std::string_view s, std::size_t& pos, std::size_t& value) {
    const std::size_t start = pos;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9')
        ++pos;
    return pos != start && std::from_chars(s.data() + start, s.data() + pos, value).ec == std::errc();
}

// The cast doubles as the type test: the first component it accepts is returned, and a type
// without a cast matches nothing.
Component* componentOn(const SceneObject& object, const TypeInfo& type) {
    for (const auto& c : object.components())
        if (type.cast && type.cast(c.get())) return c.get();
    return nullptr;
}

} // namespace

Result<> AddressResolver::resolveBareName(AddressTarget& t) {
    // A bare name is an object's name first, else a registered type.
    if (SceneObject* o = world_.FindAnyByName(t.member)) {
        // Replacing the whole target also empties member, which is how a settled object is told
        // from a bare name.
        t = {AddressTarget::Kind::object, o, nullptr, nullptr, nullptr, {}, {}, t.text};
        return Ok();
    }
    return toOwner(t);
}

// Makes the target something that can have members. A bare name is looked up only as a type here,
// so the object names that resolveBareName tries first do not count before a '.'.
Result<> AddressResolver::toOwner(AddressTarget& t) {
    switch (t.kind) {
    case AddressTarget::Kind::component:
    case AddressTarget::Kind::instance:
        return Ok();
    case AddressTarget::Kind::object:
        // Objects reached through "tag:", ':' or '/' have an empty member and go on to the error.
        if (t.type == nullptr && !t.member.empty()) break; // a bare name, resolved below
        return Fail("'" + t.text + "' is an object; name one of its components as OBJ:TYPE");
    case AddressTarget::Kind::member:
        return Fail("'" + t.text + "' is not a component or type");
    }
    const TypeInfo* type = Registry::Find(t.member);
    if (!type) return Fail("unknown type or object '" + t.member + "'");
    t.type = type;
    if (type->isComponent) {
        Component* c = world_.FindFirst(*type);
        // Here self stays null to mark that no component exists; the console's get, set and call
        // check for that and then accept only static members.
        if (!c && type->instance) { // only its class-wide members are reachable
            t.kind = AddressTarget::Kind::instance;
            t.self = nullptr;
            t.member.clear();
            return Ok();
        }
        if (!c) return Fail("no " + type->name + " in the loaded scenes");
        t.kind = AddressTarget::Kind::component;
        t.component = c;
        t.object = &c->sceneObject();
        // The cast result may differ from the Component pointer in value, so c itself cannot stand
        // in for self.
        t.self = type->cast(c);
    } else if (type->instance) {
        t.kind = AddressTarget::Kind::instance;
        t.self = type->instance();
    } else {
        return Fail("the type " + type->name + " has no instance to address");
    }
    t.member.clear();
    return Ok();
}

// Reduces the target to a scene object: a component gives the object it sits on, and a member
// gives the object its field refers to.
Result<> AddressResolver::toObject(AddressTarget& t) {
    switch (t.kind) {
    case AddressTarget::Kind::object:
        if (t.object) return Ok();
        // The name may turn out to be an object, a component or an instance, so the result goes
        // through the switch again. One repeat is enough, because on success the target is no
        // longer a bare name.
        if (Result<> named = resolveBareName(t); !named) return named;
        return toObject(t);
    case AddressTarget::Kind::component:
        t.object = &t.component->sceneObject();
        break;
    case AddressTarget::Kind::instance:
        return Fail("'" + t.text + "' is not a scene object");
    case AddressTarget::Kind::member: {
        const FieldInfo* f = t.type->findField(t.member);
        if (!f) return Fail("unknown field " + t.type->name + "." + t.member);
        SceneObject* o = nullptr;
        if (f->isList) {
            if (!t.index || *t.index >= f->size(t.self))
                return Fail(t.type->name + "." + t.member + " has no element " +
                            (t.index ? std::to_string(*t.index) : std::string("(no index given)")));
            o = f->objectAt(t.self, *t.index);
        } else {
            o = f->object ? f->object(t.self) : nullptr;
        }
        if (!o) return Fail(t.type->name + "." + t.member + " refers to no object");
        t.object = o;
        break;
    }
    }
    // Everything left from the former kind is cleared; a leftover member would make a later step
    // take this for a bare name.
    t.kind = AddressTarget::Kind::object;
    t.component = nullptr;
    t.type = nullptr;
    t.self = nullptr;
    t.member.clear();
    t.index.reset();
    return Ok();
}

// For "Lamp:Light.on", Lamp is first held as a bare name, ':' finds that object and its Light
// component, and '.' finds an owner already in place and records "on" as the member.
Result<AddressTarget> AddressResolver::Resolve(std::string_view s) {
    AddressTarget t;
    t.text = std::string(s);
    std::size_t pos = 0;
    // Tested before the general case, which would read "tag" as a name and ':' as a request for a
    // component.
    if (s.starts_with("tag:")) {
        pos = 4;
        const std::string_view tag = readName(s, pos);
        t.object = world_.FindWithTag(tag);
        if (!t.object) return Fail("no active object tagged '" + std::string(tag) + "'");
    } else {
        t.member = std::string(readName(s, pos)); // a bare name until we know what it is
        if (t.member.empty()) return Fail("empty address '" + t.text + "'");
    }
    while (pos < s.size()) {
        const char op = s[pos++];
        if (op == ':') {
            const std::string_view typeName = readName(s, pos);
            if (Result<> object = toObject(t); !object) return Fail(object.error());
            const TypeInfo* type = Registry::Find(typeName);
            if (!type || !type->isComponent)
                return Fail("unknown component type '" + std::string(typeName) + "'");
            Component* c = componentOn(*t.object, *type);
            if (!c) return Fail(t.object->name() + " has no " + type->name);
            t = {AddressTarget::Kind::component, t.object, c, type, type->cast(c), {}, {}, t.text};
        } else if (op == '.') {
            // Kept in a local for now, because toOwner still needs the old t.member as the type
            // name and then clears it.
            const std::string member(readName(s, pos));
            if (Result<> owner = toOwner(t); !owner) return Fail(owner.error());
            t.kind = AddressTarget::Kind::member;
            t.member = member;
            if (pos < s.size() && s[pos] == '[') {
                std::size_t index = 0;
                ++pos;
                if (!readIndex(s, pos, index) || pos >= s.size() || s[pos] != ']')
                    return Fail("bad index in '" + t.text + "'");
                ++pos;
                // Only the syntax has been checked; whether the list has such an element is for
                // the user of the target to test.
                t.index = index;
            }
        } else if (op == '/') {
            std::size_t index = 0;
            if (!readIndex(s, pos, index))
                return Fail("'/' must be followed by a child number in '" + t.text + "'");
            if (Result<> object = toObject(t); !object) return Fail(object.error());
            SceneObject* child = t.object->child(index);
            if (!child)
                return Fail(t.object->name() + " has no child " + std::to_string(index) + " (it has " +
                            std::to_string(t.object->childCount()) + ")");
            t.object = child;
        } else {
            return Fail("unexpected '" + std::string(1, op) + "' in '" + t.text + "'");
        }
    }
    // The text ended with the first name still undecided, as in a plain "Door". An object of that
    // name wins over a type.
    if (t.kind == AddressTarget::Kind::object && !t.object) {
        if (Result<> named = resolveBareName(t); !named) return Fail(named.error());
    }
    return t;
}

Result<SceneObject*> AddressResolver::ResolveObject(std::string_view address) {
    Result<AddressTarget> t = Resolve(address);
    if (!t) return Fail(t.error());
    if (Result<> object = toObject(*t); !object) return Fail(object.error());
    return t->object;
}

// The function captures this resolver, so the resolver must outlive the context.
TextContext AddressResolver::textContext() {
    return {[this](std::string_view address) { return ResolveObject(address); }};
}

} // namespace engine
