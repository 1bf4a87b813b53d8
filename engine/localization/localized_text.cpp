/*
 * Keeps a UI label in the current language. Activation registers the component with the world's
 * Localization, which calls Refresh again after each language change until deactivation. Refresh
 * tells its own last output from a text the game wrote by comparing the label with shown_.
 */
#include "engine/localization/localized_text.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/localization/localization.h"
#include "engine/ui/text.h"

namespace engine {

void LocalizedText::OnActivated() {
    Localization& localization = LocalizationOf(world());
    localization.watch(*this);
    Refresh();
}

void LocalizedText::OnDeactivated() {
    // No new service while the world is going away.
    if (Localization* localization = world().system<Localization>()) localization->unwatch(*this);
}

void LocalizedText::Refresh() {
    Text* text = GetComponent<Text>();
    if (!text || !translated || !HasWords(source)) return;
    Localization& localization = LocalizationOf(world());
    // With source "PLAY" shown as "JOUER", a label still reading "JOUER" is translated from "PLAY"
    // again. If the game wrote "SETTINGS" and the catalogue has it, that becomes the new source.
    const std::string& expected = hasShown_ ? shown_ : source;
    if (text->text != expected) {
        if (!localization.isSourceText(text->text)) return; // the game's own text
        source = text->text;
    }
    text->text = localization.Translate(source);
    shown_ = text->text;
    hasShown_ = true;
}

bool LocalizedText::HasWords(const std::string& text) {
    // Bytes from 0x80 up belong to non-ASCII UTF-8 characters and count as words; with a signed
    // char they would be negative and fail the test.
    for (unsigned char c : text)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80) return true;
    return false;
}

namespace {
const auto registered = Reflect<LocalizedText>("LocalizedText")
                            .Field("source", &LocalizedText::source)
                            .Field("translated", &LocalizedText::translated)
                            .Op("Refresh", &LocalizedText::Refresh);
} // namespace

} // namespace engine
