#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

#include <string>

// The language picker: shows the current language and switches to the one a button names, or opens
// the not-supported dialog for a language the game does not have.
class ChangeLanguage : public engine::Component {
  public:
    engine::Ref<engine::Text> languageName;
    engine::Ref<engine::SceneObject> languageNotSupportDialog;

    void OnActivated() override;
    void Buttons(std::string newLanguage);
};
