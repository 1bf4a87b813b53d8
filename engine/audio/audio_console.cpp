// The console's `volume` query and the registration of audio sources.
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/console/console.h"
#include "engine/core/registry.h"

namespace engine {
namespace {

// Runs during static initialisation. The strings are the names that outside text refers to, so
// renaming a member here need not change its string, while changing a string breaks whatever uses
// it.
const auto source = Reflect<AudioSource>("AudioSource")
                        .Field("clip", &AudioSource::clip)
                        .Field("loop", &AudioSource::loop)
                        .Field("volume", &AudioSource::volume)
                        .Field("pitch", &AudioSource::pitch)
                        .Field("mute", &AudioSource::mute)
                        .Field("playOnAwake", &AudioSource::playOnAwake)
                        .Op("Play", &AudioSource::Play)
                        .Op("Stop", &AudioSource::Stop)
                        .Op("isPlaying", &AudioSource::isPlaying);

bool registerVolume() {
    Console::AddQuery("volume", [](Console& c, const std::vector<std::string>& args) -> Console::QueryResult {
        if (!args.empty()) return Fail("usage: volume");
        // This is the mixer's master volume as set by SetListenerVolume, not the player's volume
        // settings. AudioOf creates the audio system if the world has none yet.
        return FormatNumber(AudioOf(c.world()).listenerVolume());
    });
    return true;
}

// Exists only for its initialiser, which adds the query during static initialisation.
const bool registered = registerVolume();

} // namespace
} // namespace engine
