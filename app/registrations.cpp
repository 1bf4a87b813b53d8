/*
 * Flattens the type registry, the scene and template catalogs and the console's names into text
 * lines. Each line starts with its kind, so the final sort also groups the kinds.
 */
#include "app/registrations.h"

#include "engine/console/console.h"
#include "engine/core/catalog.h"
#include "engine/core/registry.h"

#include <algorithm>

std::vector<std::string> Registrations() {
    std::vector<std::string> lines;
    auto add = [&lines](const char* kind, const std::vector<std::string>& names) {
        for (const std::string& name : names)
            lines.push_back(std::string(kind) + " " + name);
    };
    for (const engine::TypeInfo* type : engine::Registry::All()) {
        lines.push_back("type " + type->name);
        for (const engine::FieldInfo& field : type->fields)
            lines.push_back("field " + type->name + "." + field.name);
        for (const engine::OpInfo& op : type->ops)
            lines.push_back("op " + type->name + "." + op.name);
    }
    add("scene", engine::SceneCatalog::Names());
    add("template", engine::TemplateCatalog::Paths());
    add("command", engine::Console::CommandNames());
    add("query", engine::Console::QueryNames());
    // Sorting makes the output independent of the order in which things were registered, so two
    // listings can be compared line by line.
    std::sort(lines.begin(), lines.end());
    return lines;
}
