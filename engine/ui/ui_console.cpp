// The console's UI queries: what a player sees of a text, a button, an image and a canvas group, and
// a player's tap on a button.
#include "engine/console/console.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <string>
#include <vector>

namespace engine {
namespace {

using Args = std::vector<std::string>;

// The T on the object an address names.
template <class T>
Result<T*> componentAt(Console& c, const Args& args, const char* usage, const char* what) {
    if (args.size() != 1) return Fail(std::string("usage: ") + usage);
    const Result<SceneObject*> object = c.resolver().ResolveObject(args[0]);
    if (!object) return Fail(object.error());
    T* component = (*object)->GetComponent<T>();
    if (!component) return Fail("'" + args[0] + "' has no " + what);
    return component;
}

template <class T, class Read>
Console::Query query(const char* usage, const char* what, Read read) {
    return [usage, what, read](Console& c, const Args& args) -> Console::QueryResult {
        const Result<T*> component = componentAt<T>(c, args, usage, what);
        if (!component) return Fail(component.error());
        return read(**component);
    };
}

bool registerUiConsole() {
    Console::AddQuery("text", query<Text>("text OBJ", "UI text", [](const Text& t) { return t.text; }), true);
    Console::AddQuery("interactable", query<Button>("interactable OBJ", "button", [](const Button& b) {
                          return std::string(b.IsInteractable() ? "true" : "false");
                      }));
    Console::AddQuery(
        "fill", query<Image>("fill OBJ", "image", [](const Image& i) { return FormatNumber(i.fillAmount); }));
    Console::AddQuery("alpha", query<CanvasGroup>("alpha OBJ", "canvas group", [](const CanvasGroup& g) {
                          return FormatNumber(g.alpha);
                      }));
    Console::AddCommand("press", [](Console& c, const Args& args) {
        const Result<Button*> found = componentAt<Button>(c, args, "press OBJ", "button");
        if (!found) return c.Error(found.error());
        Button* button = *found;
        button->Press(); // an inactive or non-interactable button takes no tap, as on screen
        return Console::Outcome::ok;
    });
    return true;
}

const bool registered = registerUiConsole();

} // namespace
} // namespace engine
