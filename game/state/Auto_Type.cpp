#include "game/state/Auto_Type.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_system.h"

#include <vector>

namespace {

// A letter is a whole UTF-8 character, so a half-typed message is never broken text.
std::vector<std::string> lettersOf(const std::string& text) {
    std::vector<std::string> letters;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        while (i + length < text.size() && (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80)
            ++length;
        letters.push_back(text.substr(i, length));
        i += length;
    }
    return letters;
}

} // namespace

void Auto_Type::OnActivated() {
    if (!messageText) {
        engine::Log::Error("Auto_Type on " + name() + ": messageText is not set; nothing to type");
        return;
    }
    message = messageText->text;
    messageText->text.clear();
    OpenPanel();
}

void Auto_Type::OpenPanel() {
    engine::ScaleYTo(engine::TweensOf(world()), transform(), 1.0f, 1.0f);
    StartRoutine("typeMessage", typeMessage());
}

engine::Routine Auto_Type::typeMessage() {
    count = 0;
    const std::vector<std::string> letters = lettersOf(message.value_or(""));
    for (const std::string& letter : letters) {
        if (audioSource && !audioSource->isPlaying()) audioSource->Play();
        if (messageText) messageText->text += letter;
        ++count;
        if (count == int(letters.size()) && audioSource) audioSource->Stop();
        co_await engine::WaitSeconds{letterPause};
    }
}

namespace {
const auto registered = engine::Reflect<Auto_Type>("Auto_Type")
                            .Field("letterPause", &Auto_Type::letterPause)
                            .Field("messageText", &Auto_Type::messageText)
                            .Field("audioSource", &Auto_Type::audioSource)
                            .Field("message", &Auto_Type::message)
                            .Field("count", &Auto_Type::count)
                            .Op("OpenPanel", &Auto_Type::OpenPanel);
} // namespace
