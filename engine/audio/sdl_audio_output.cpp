#include "engine/audio/sdl_audio_output.h"

#include "engine/audio/mixer.h"

#include <SDL.h>
#include <cstring>
#include <dlfcn.h>

namespace engine {
namespace {

// ALSA prints its complaints to the terminal while SDL looks for a device (a machine without a sound
// card gets a dozen lines); the game says in one line of its own that there is no sound. ALSA is
// looked up at run time, as SDL itself loads it.
extern "C" void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

class AlsaHushed {
  public:
    AlsaHushed() {
        library_ = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
        if (!library_) library_ = dlopen("libasound.so.2", RTLD_LAZY);
        if (library_)
            setHandler_ = reinterpret_cast<SetHandler>(dlsym(library_, "snd_lib_error_set_handler"));
        if (setHandler_) setHandler_(&quietAlsa);
    }
    ~AlsaHushed() {
        if (setHandler_) setHandler_(nullptr);
        if (library_) dlclose(library_);
    }

  private:
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    void* library_ = nullptr;
    SetHandler setHandler_ = nullptr;
};

} // namespace

SdlAudioOutput::~SdlAudioOutput() { close(); }

Result<> SdlAudioOutput::Open() {
    if (device_) return Ok();
    const AlsaHushed hushed;
    if (!initialised_) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return Fail(std::string("audio: cannot start SDL audio: ") + SDL_GetError());
        initialised_ = true;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = Mixer::kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = Mixer::kChannels;
    wanted.samples = 512; // about 12 ms: short enough that a tap's click feels immediate
    wanted.callback = &SdlAudioOutput::callback;
    wanted.userdata = this;
    // No allowed changes: SDL converts to whatever the device really takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (!device_) return Fail(std::string("audio: cannot open the sound device: ") + SDL_GetError());
    SDL_PauseAudioDevice(device_, 0);
    return Ok();
}

void SdlAudioOutput::Attach(Mixer& mixer) {
    if (device_) SDL_LockAudioDevice(device_);
    mixer_ = &mixer;
    if (device_) SDL_UnlockAudioDevice(device_);
}

void SdlAudioOutput::Detach() {
    if (device_) SDL_LockAudioDevice(device_);
    mixer_ = nullptr;
    if (device_) SDL_UnlockAudioDevice(device_);
}

void SdlAudioOutput::callback(void* self, std::uint8_t* stream, int bytes) {
    auto* output = static_cast<SdlAudioOutput*>(self);
    const int frames = bytes / int(sizeof(float) * Mixer::kChannels);
    if (output->mixer_)
        output->mixer_->Mix(reinterpret_cast<float*>(stream), frames);
    else
        std::memset(stream, 0, std::size_t(bytes));
}

void SdlAudioOutput::close() {
    if (device_) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    if (initialised_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        initialised_ = false;
    }
}

} // namespace engine
