// Presses come from the events between two frames, not from what is held when a frame begins.
#include "engine/input/input.h"
#include "tests/support/game_frame.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using engine::Input;
using engine::Key;

void Send(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    Input::HandleEvent(e);
}

class Presses : public ::testing::Test {
  protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

TEST_F(Presses, ATapBetweenTwoFramesCountsOnceAndAHeldKeyOnce) {
    // Escape goes down and up again before the frame begins.
    Send(SDL_SCANCODE_ESCAPE, true);
    Send(SDL_SCANCODE_ESCAPE, false);
    Input::BeginFrame(kFrame);
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetButtonDown("Pause"));
    EXPECT_TRUE(Input::GetButtonUp("Pause"));
    EXPECT_FALSE(Input::GetButton("Pause"));
    Input::BeginFrame(kFrame);
    EXPECT_FALSE(Input::GetButtonDown("Pause")) << "once";

    // A key held across frames (its repeats are ignored) is one press.
    Send(SDL_SCANCODE_C, true);
    int presses = 0;
    for (int frame = 0; frame < 10; ++frame) {
        if (frame > 0) {
            SDL_Event repeat{};
            repeat.type = SDL_KEYDOWN;
            repeat.key.repeat = 1;
            repeat.key.keysym.scancode = SDL_SCANCODE_C;
            Input::HandleEvent(repeat);
        }
        Input::BeginFrame(kFrame);
        presses += Input::GetButtonDown("Camera");
    }
    EXPECT_EQ(presses, 1);
    Send(SDL_SCANCODE_C, false);
    Input::BeginFrame(kFrame);
    EXPECT_TRUE(Input::GetButtonUp("Camera"));
    EXPECT_FALSE(Input::GetButtonDown("Camera"));
}

TEST_F(Presses, TouchShowsTheOnScreenControlsAndKeysOrPadsHideThem) {
    EXPECT_TRUE(Input::touchInUse()) << "shown until the keys are used";
    Send(SDL_SCANCODE_W, true);
    EXPECT_FALSE(Input::touchInUse());
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 1;
    Input::HandleEvent(finger);
    EXPECT_TRUE(Input::touchInUse()) << "back on the next touch";
}

} // namespace
