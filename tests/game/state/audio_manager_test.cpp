/*
 * Checks the sound cues of the menus by calling the manager's Play methods and reading back what
 * the mixer recorded. Each test builds its own world, so the mixer's history and voice count start
 * empty. The manager is also reached through the static Instance, which outlives a single world,
 * and the second test follows it through creation and destruction.
 */
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/scenes/kit/audio_manager_object.h"
#include "game/state/NAudio_Manager.h"
#include "tests/support/game_frame.h"

#include <gtest/gtest.h>

namespace {

using engine::PlayRecord;

TEST(NAudio_Manager, EveryCueIsAOneShotSoCuesOverlap) {
    engine::World world;
    NAudio_Manager* manager = audio_manager_object::Build(world, "AudioManager");
    engine::Mixer& mixer = engine::AudioOf(world).mixer();

    manager->PlayDialogOpeningAudio();
    manager->PlayGenaralAudio();
    // One frame separates the cues into two groups, so the overlap is checked both within a frame
    // and across frames.
    world.Frame(kFrame);
    manager->PlayNextButtonAudio();
    manager->PlayBackButtonAudio();
    manager->PlayEventSuccessAudio();
    manager->PlayDialogClosingAudio();

    EXPECT_EQ(mixer.voiceCount(), 6u) << "nothing was cut off";
    std::vector<std::string> clips;
    for (const PlayRecord& r : mixer.history()) {
        EXPECT_EQ(r.kind, PlayRecord::Kind::oneShot) << r.clip;
        EXPECT_EQ(r.source, "AudioManager");
        clips.push_back(r.clip);
    }
    EXPECT_EQ(clips, (std::vector<std::string>{"dialog_open", "general", "next", "back", "success",
                                               "dialog_close"}));
}

TEST(NAudio_Manager, InstanceIsTheLastCreatedAndReadsNullOnceItIsGone) {
    engine::World world;
    NAudio_Manager* first = audio_manager_object::Build(world, "First");
    EXPECT_EQ(NAudio_Manager::Instance.get(), first);
    NAudio_Manager* second = audio_manager_object::Build(world, "Second");
    EXPECT_EQ(NAudio_Manager::Instance.get(), second);

    world.Destroy(&second->sceneObject());
    // The frame lets the destruction take effect before Instance is read. The first manager still
    // exists, but Instance does not fall back to it.
    world.Frame(kFrame);
    EXPECT_EQ(NAudio_Manager::Instance.get(), nullptr) << "a scene without a manager stays silent";
}

TEST(NAudio_Manager, AManagerWithoutASourceSaysSoAndPlaysNothing) {
    engine::World world;
    NAudio_Manager* manager = audio_manager_object::Build(world, "AudioManager");
    manager->audioSource = nullptr;
    // The capture starts after the manager is built, so the error it finds comes from the play
    // call.
    engine::LogCapture log;
    manager->PlayNextButtonAudio();
    EXPECT_TRUE(log.contains(engine::LogLevel::error, "audioSource is not set"));
    EXPECT_EQ(engine::AudioOf(world).mixer().voiceCount(), 0u);
}

} // namespace
