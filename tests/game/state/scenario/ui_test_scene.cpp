// A small menu under a test-only name for exercising the UI console queries through the program.
#include "engine/audio/audio_source.h"
#include "engine/core/catalog.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/state/Auto_Type.h"
#include "game/state/FadeCanvas_Group.h"
#include "game/state/NAudio_Manager.h"

namespace {

// Creates a named object under the parent and places it by position and size. The first argument
// of Place is the same for all elements, so their positions can be compared directly. The object
// is returned so that callers can add what makes it a text, an image or a button.
engine::SceneObject* element(engine::World& w, const char* name, engine::SceneObject* parent,
                             glm::vec2 position, glm::vec2 size) {
    engine::SceneObject* o = w.CreateObject(name, parent);
    o->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, position, size);
    return o;
}

// Each button has the same size and sprite; callers differ only in name, place and bindings.
engine::Button* button(engine::World& w, const char* name, engine::SceneObject* parent, glm::vec2 position) {
    engine::SceneObject* o = element(w, name, parent, position, {240, 80});
    o->AddComponent<engine::Image>()->sprite = engine::NamedSprite("button");
    return o->AddComponent<engine::Button>();
}

// The binding is text naming a component, a method and sometimes an argument, and it is resolved
// against the target. A binding that is refused is logged and the rest of the scene is still
// built.
void bind(engine::Button* button, const char* binding, engine::SceneObject* target) {
    if (engine::Result<> added = button->AddBinding(binding, target); !added)
        engine::Log::Error(added.error());
}

// Only the clip for the next button is set, since that is the one cue the menu plays. The object's
// name matters, because buildMenu looks it up.
void buildAudio(engine::World& w) {
    engine::SceneObject* o = w.CreateObject("AudioManager");
    auto* manager = o->AddComponent<NAudio_Manager>();
    manager->audioSource = o->AddComponent<engine::AudioSource>();
    manager->nextButtonAudioClip = engine::ClipLibrary::Find("next");
}

// Builds the part that fades. Title, buttons and fuel bar are children of the object that carries
// the CanvasGroup, so one alpha covers them all.
void buildMenu(engine::World& w, engine::SceneObject* canvas) {
    engine::SceneObject* menu = w.CreateObject("Menu", canvas);
    menu->AddComponent<engine::RectTransform>()->Stretch();
    auto* fade = menu->AddComponent<FadeCanvas_Group>();
    fade->cg = menu->AddComponent<engine::CanvasGroup>();
    element(w, "Title", menu, {0, 250}, {600, 100})->AddComponent<engine::Text>()->text =
        "<color=green>Towline</color>";
    engine::Button* play = button(w, "Play", menu, {0, 0});
    // Play has two bindings: one fades the menu out and the other sounds the cue. The second needs
    // the audio manager to exist already.
    bind(play, "FadeCanvas_Group setVisibility 0", menu);
    bind(play, "NAudio_Manager PlayNextButtonAudio", w.FindAnyByName("AudioManager"));
    engine::Button* locked = button(w, "Locked", menu, {0, -120});
    // The button cannot be used, yet it has a real binding, so a press that wrongly got through
    // would hide the menu.
    locked->interactable = false;
    bind(locked, "FadeCanvas_Group DisableMe", menu);
    auto* fuel = element(w, "Fuel", menu, {0, -240}, {400, 30})->AddComponent<engine::Image>();
    fuel->fillMethod = engine::FillMethod::Horizontal;
    // A quarter full gives queries a fill value that is neither of the two ends.
    fuel->fillAmount = 0.25f;
}

// A footer outside the menu whose button brings the menu back.
void buildFooter(engine::World& w, engine::SceneObject* canvas) {
    // The footer hangs from the canvas and not from the menu, so the menu's fade does not take its
    // button away. The lookup of Menu below means buildMenu has to run first.
    engine::SceneObject* footer = element(w, "Footer", canvas, {0, -320}, {1280, 80});
    bind(button(w, "Reopen", footer, {0, 0}), "FadeCanvas_Group setVisibility 1", w.FindAnyByName("Menu"));
}

// Builds a panel that types its text when it is shown. No button in this scene opens it, so
// whoever runs the scene has to activate it.
void buildMessage(engine::World& w, engine::SceneObject* canvas) {
    engine::SceneObject* message = element(w, "Message", canvas, {0, 0}, {800, 300});
    // The panel is hidden before Auto_Type is added, so typing cannot begin before the text and
    // the sound are wired up.
    message->SetActive(false);
    auto* body = element(w, "Body", message, {0, 0}, {760, 260})->AddComponent<engine::Text>();
    body->text = "Hello";
    auto* typing = message->AddComponent<engine::AudioSource>();
    typing->clip = engine::ClipLibrary::Find("typing");
    typing->loop = true;
    auto* autoType = message->AddComponent<Auto_Type>();
    autoType->messageText = body;
    autoType->audioSource = typing;
}

// The constant exists for its initialiser, which registers the scene when the program starts, with
// no call from elsewhere.
const bool registered = [] {
    engine::SceneCatalog::Register("UiTestScene", [](engine::World& w) {
        // The order matters: the menu looks up the audio manager by name, and the footer looks up
        // the menu.
        buildAudio(w);
        engine::SceneObject* canvas = w.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        buildMenu(w, canvas);
        buildFooter(w, canvas);
        buildMessage(w, canvas);
    });
    return true;
}();

} // namespace
