/*
 * Shows the current language when activated and, on a button press, resolves the requested name
 * before switching. An unresolved name opens the dialog and changes nothing else.
 */
#include "game/menus/ChangeLanguage.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/localization/localization.h"
#include "game/menus/MenuActions.h"

void ChangeLanguage::OnActivated() {
    if (languageName) languageName->text = engine::LocalizationOf(world()).currentLanguage();
}

void ChangeLanguage::Buttons(std::string newLanguage) {
    engine::Localization& localization = engine::LocalizationOf(world());
    // The resolved name, which may differ from the button's, is what gets shown and set; empty
    // means there is no such language.
    const std::string language = localization.Resolve(newLanguage);
    engine::Log::Debug("Language: " + newLanguage +
                       (language.empty() ? " is not available" : " is " + language));
    if (language.empty()) {
        MenuActions::SetActive(languageNotSupportDialog.get(), true);
        return;
    }
    // The label is optional, so the language changes even where none is assigned.
    if (languageName) languageName->text = language;
    localization.SetCurrentLanguage(language);
}

namespace {
const auto registered = engine::Reflect<ChangeLanguage>("ChangeLanguage")
                            .Field("languageName", &ChangeLanguage::languageName)
                            .Field("languageNotSupportDialog", &ChangeLanguage::languageNotSupportDialog)
                            .Op("Buttons", &ChangeLanguage::Buttons);
} // namespace
