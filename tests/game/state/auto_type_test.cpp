/*
 * Checks the typewriter effect of a message panel: showing the panel starts the typing, and the
 * tests step frames and compare the text, the letter count and the typing sound. MessagePanel
 * wires the parts together and leaves the panel hidden, so each test chooses its own moment to
 * begin. A frame is 1/30 s and a letter's pause is 0.2 s, so a new letter is due after six frames.
 * Sounds are judged by the mixer's history as well as by the source's present state.
 */
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "game/state/Auto_Type.h"
#include "tests/support/game_frame.h"

#include <gtest/gtest.h>

namespace {

using engine::PlayRecord;

// A message panel that starts hidden, with its text, typing sound and Auto_Type wired up.
struct MessagePanel {
    // Members are initialised in the order they are declared, so the world must stay first: the
    // lines below create their objects in it.
    engine::World world;
    engine::SceneObject* panel = world.CreateObject("MessagePanel");
    engine::Text* text = world.CreateObject("Body", panel)->AddComponent<engine::Text>();
    engine::AudioSource* typing = panel->AddComponent<engine::AudioSource>();
    Auto_Type* autoType = nullptr;

    explicit MessagePanel(const std::string& message) {
        // Hiding the panel before Auto_Type is added keeps the typing from starting until a test
        // shows it, by which time messageText and audioSource are set.
        panel->SetActive(false);
        // The panel starts with no height, so a test can see that it has grown to 1.
        panel->transform().setLocalScale({1, 0, 1});
        text->text = message;
        typing->clip = engine::ClipLibrary::Find("typing");
        typing->loop = true;
        autoType = panel->AddComponent<Auto_Type>();
        autoType->messageText = text;
        autoType->audioSource = typing;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Frame(kFrame);
    }
    int Count(PlayRecord::Kind kind) {
        int n = 0;
        // The whole history of this world is counted, whichever source made the entry. The
        // comparison adds 1 for a match and 0 otherwise.
        for (const PlayRecord& r : engine::AudioOf(world).mixer().history())
            n += r.kind == kind;
        return n;
    }
};

TEST(Auto_Type, FiveLettersAreCompleteAfterFourPausesAndTheSoundStopsAtTheFifth) {
    MessagePanel m("Hello");
    m.panel->SetActive(true);

    EXPECT_EQ(m.text->text, "H") << "the first letter comes at once";
    EXPECT_EQ(m.autoType->message, "Hello");
    EXPECT_TRUE(m.typing->isPlaying());
    // Letters arrive at frames 0, 6, 12, 18 and 24, so frame 23 is the last one that still shows
    // four.
    m.Frames(23); // 0.767 s
    EXPECT_EQ(m.text->text, "Hell");
    EXPECT_TRUE(m.typing->isPlaying());
    m.Frames(1); // 0.8 s
    EXPECT_EQ(m.text->text, "Hello");
    EXPECT_EQ(m.autoType->count, 5);
    EXPECT_FALSE(m.typing->isPlaying()) << "stopped with the fifth letter";
    EXPECT_EQ(m.Count(PlayRecord::Kind::play), 1) << "the looping sound is started once, not per letter";
    EXPECT_EQ(m.Count(PlayRecord::Kind::stop), 1);
    EXPECT_TRUE(m.autoType->isRoutineRunning("typeMessage")) << "the last letter's pause is still running";
    // Frame 30 ends the fifth pause: 5 x 0.2 s = 1 s.
    m.Frames(6);
    EXPECT_FALSE(m.autoType->isRoutineRunning("typeMessage"));
    EXPECT_EQ(m.panel->transform().localScale().y, 1.0f) << "the panel has grown open";
}

TEST(Auto_Type, AnEmptyTextTypesNothingAndPlaysNothing) {
    MessagePanel m("");
    m.panel->SetActive(true);
    // One second would be time enough for five letters, so a late start would show here too.
    m.Frames(30);
    EXPECT_EQ(m.text->text, "");
    EXPECT_EQ(m.autoType->count, 0);
    EXPECT_EQ(m.Count(PlayRecord::Kind::play), 0);
    EXPECT_FALSE(m.typing->isPlaying());
}

TEST(Auto_Type, ReopeningTypesTheMessageAgainFromTheStart) {
    MessagePanel m("Go!");
    m.panel->SetActive(true);
    // The third letter comes at frame 12 and its pause lasts until frame 18, so the panel is
    // hidden while the routine is still running.
    m.Frames(15);
    ASSERT_EQ(m.text->text, "Go!");
    m.panel->SetActive(false);
    m.Frames(3);

    m.panel->SetActive(true);
    EXPECT_EQ(m.text->text, "G");
    EXPECT_EQ(m.autoType->count, 1) << "the count starts again at 0 for every opening";
    m.Frames(12);
    EXPECT_EQ(m.text->text, "Go!");
    EXPECT_FALSE(m.typing->isPlaying());
    EXPECT_EQ(m.Count(PlayRecord::Kind::stop), 3) << "stopped at the last letter each time, and on hiding";
}

TEST(Auto_Type, ALetterIsAWholeCharacter) {
    // In UTF-8 the first character takes two bytes. Typing byte by byte would show half of it and
    // count to 3 instead of 2.
    MessagePanel m("Ça");
    m.panel->SetActive(true);
    EXPECT_EQ(m.text->text, "Ç");
    m.Frames(6);
    EXPECT_EQ(m.text->text, "Ça");
    EXPECT_EQ(m.autoType->count, 2);
}

} // namespace
