/*
 * Stores the type descriptions that Registry hands out. One list owns the entries in order of
 * registration, and two maps point into it for lookup by name and by C++ type. Nothing here locks.
 */
#include "engine/core/registry.h"

#include <algorithm>
#include <map>
#include <memory>

#include "engine/core/log.h"

namespace engine {
namespace {

struct Types {
    // Each entry has its own allocation, so the map pointers and the references Define returns
    // stay valid as the list grows.
    std::vector<std::unique_ptr<TypeInfo>> all;
    std::map<std::string, TypeInfo*, std::less<>> byName;
    std::map<std::type_index, TypeInfo*> byType;
};

Types& types() {
    // Built on first use, so registrations made from static initialisers find it whatever file
    // runs first.
    static Types t;
    return t;
}

} // namespace

// The pointer leads into the `fields` vector, so registering another field on this type can
// invalidate it.
const FieldInfo* TypeInfo::findField(std::string_view n) const {
    auto it = std::find_if(fields.begin(), fields.end(), [&](const FieldInfo& f) { return f.name == n; });
    return it == fields.end() ? nullptr : &*it;
}

const OpInfo* TypeInfo::findOp(std::string_view n) const {
    auto it = std::find_if(ops.begin(), ops.end(), [&](const OpInfo& o) { return o.name == n; });
    return it == ops.end() ? nullptr : &*it;
}

TypeInfo& Registry::Define(std::string name, std::type_index type) {
    Types& t = types();
    if (auto it = t.byName.find(name); it != t.byName.end()) {
        Log::Error("type " + name + " is registered twice; the second registration extends the first");
        // Returned before anything is inserted, so the entry keeps the C++ type of its first
        // registration.
        return *it->second;
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = type;
    TypeInfo* raw = info.get();
    t.all.push_back(std::move(info));
    t.byName.emplace(std::move(name), raw);
    // emplace keeps an existing entry: a C++ type registered under two names is found by type
    // under the first.
    t.byType.emplace(type, raw);
    return *raw;
}

const TypeInfo* Registry::Find(std::string_view name) {
    auto it = types().byName.find(name);
    return it == types().byName.end() ? nullptr : it->second;
}

const TypeInfo* Registry::Find(std::type_index type) {
    auto it = types().byType.find(type);
    return it == types().byType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Registry::All() {
    std::vector<const TypeInfo*> out;
    for (const auto& t : types().all) out.push_back(t.get());
    return out;
}

} // namespace engine
