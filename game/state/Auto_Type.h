#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"

#include <optional>
#include <string>

// A message panel that grows open and types its text letter by letter with a typing sound.
class Auto_Type : public engine::Component {
  public:
    float letterPause = 0.2f; // seconds between two letters (scaled time)
    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::AudioSource> audioSource;
    std::optional<std::string> message; // taken from messageText when the panel opens
    int count = 0;                      // letters typed in this opening

    void OnActivated() override;
    void OpenPanel();

  private:
    engine::Routine typeMessage();
};
