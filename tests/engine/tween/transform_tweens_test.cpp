/*
 * Checks the tweens that move, scale and turn a Transform, in local and in world space. The
 * fixture hangs an object under a moved and turned parent, so mixing up the two spaces gives a
 * wrong result. Tests start a tween, step the separate Tweens object by hand, and compare the
 * transform midway or at the end; world frames do not step it. The last tests cover tweens that
 * stop early, through Kill or through the destruction of their object.
 */
#include "engine/tween/transform_tweens.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "tests/engine/tween/animated_value.h"

namespace engine {
namespace {

using testing::RunFrames;

void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// q and -q are the same rotation.
void expectSameRotation(glm::quat actual, glm::quat expected) {
    // The absolute value makes q and -q count as equal. The dot product is the cosine of half the
    // angle between them, so 1e-5 lets through about half a degree.
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f)
        << "angle between them: " << glm::degrees(glm::angle(actual * glm::inverse(expected))) << " degrees";
}

class TransformTweens : public ::testing::Test {
  protected:
    TransformTweens() {
        parent = world.CreateObject("crane");
        parent->transform().setLocalPosition({10.0f, 0.0f, 0.0f});
        // With this quarter turn the hook's local (1, 2, 3) becomes (3, 2, -1) relative to the
        // crane, and (13, 2, -1) in the world.
        parent->transform().setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
        object = world.CreateObject("hook", parent);
        object->transform().setLocalPosition({1.0f, 2.0f, 3.0f});
    }

    Transform& transform() { return object->transform(); }

    World world;
    // Declared after world and so destroyed before it, while the transforms its tweens act on
    // still exist.
    Tweens tweens;
    SceneObject* parent = nullptr;
    SceneObject* object = nullptr;
};

TEST_F(TransformTweens, LocalMoveXMovesOnlyXAndKeepsWhatOthersDoToYAndZ) {
    LocalMoveXTo(tweens, transform(), 5.0f, 1.0f).SetEase(Ease::Linear);

    RunFrames(tweens, 1, 0.5f);
    // Half of the way from 1 to 5 is 3.
    expectNear(transform().localPosition(), {3.0f, 2.0f, 3.0f});

    transform().setLocalPosition({3.0f, -4.0f, 8.0f}); // a bob on y and z from game code
    RunFrames(tweens, 1, 0.5f);
    EXPECT_EQ(transform().localPosition(), glm::vec3(5.0f, -4.0f, 8.0f));
}

TEST_F(TransformTweens, LocalMoveReachesTheLocalPosition) {
    LocalMoveTo(tweens, transform(), {4.0f, 5.0f, 6.0f}, 0.5f);
    RunFrames(tweens, 2, 0.25f);
    EXPECT_EQ(transform().localPosition(), glm::vec3(4.0f, 5.0f, 6.0f));
}

TEST_F(TransformTweens, MoveReachesTheWorldPositionUnderATurnedParent) {
    const glm::vec3 goal{20.0f, 1.0f, -5.0f};
    MoveTo(tweens, transform(), goal, 0.5f).SetEase(Ease::Linear);
    // Read before the first update, so it is still the starting position, (13, 2, -1); halfway to
    // the goal is then (16.5, 1.5, -3).
    const glm::vec3 from = transform().position();

    RunFrames(tweens, 1, 0.25f);
    expectNear(transform().position(), (from + goal) * 0.5f); // a straight line in the world
    RunFrames(tweens, 1, 0.25f);
    expectNear(transform().position(), goal);
}

TEST_F(TransformTweens, ScaleYChangesOnlyTheVerticalScale) {
    transform().setLocalScale({2.0f, 1.0f, 3.0f});
    ScaleYTo(tweens, transform(), 0.0f, 0.5f);

    RunFrames(tweens, 2, 0.25f);

    EXPECT_EQ(transform().localScale(), glm::vec3(2.0f, 0.0f, 3.0f));
}

TEST_F(TransformTweens, ScaleReachesTheLocalScale) {
    ScaleTo(tweens, transform(), glm::vec3(0.1f, 0.2f, 0.3f), 0.5f);
    RunFrames(tweens, 2, 0.25f);
    EXPECT_EQ(transform().localScale(), glm::vec3(0.1f, 0.2f, 0.3f));
}

TEST_F(TransformTweens, RotateReachesTheWorldRotationAndLocalRotateTheLocalOne) {
    // Both objects hang under the turned parent and get the same angles, so the two goals are
    // different orientations in the world.
    SceneObject* other = world.CreateObject("arm", parent);
    RotateTo(tweens, transform(), {0.0f, 0.0f, 45.0f}, 0.5f);
    LocalRotateTo(tweens, other->transform(), {0.0f, 0.0f, 45.0f}, 0.5f);

    RunFrames(tweens, 2, 0.25f);

    const glm::quat goal = glm::quat(glm::radians(glm::vec3(0.0f, 0.0f, 45.0f)));
    expectSameRotation(transform().rotation(), goal);
    expectSameRotation(other->transform().localRotation(), goal);
}

TEST_F(TransformTweens, RotateTakesTheShortWayRound) {
    transform().setRotation(glm::quat(glm::radians(glm::vec3(0.0f, 170.0f, 0.0f))));
    // Going through 180 the turn is 20 degrees; blending the angles as plain numbers would sweep
    // 340.
    RotateTo(tweens, transform(), {0.0f, -170.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);

    RunFrames(tweens, 1, 0.5f);

    // Halfway the short way is 180 degrees; the long way would be 0.
    expectSameRotation(transform().rotation(), glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
}

TEST_F(TransformTweens, RotateAroundSwingsAboutItsOwnAxisBackAndForthWithPingPong) {
    const glm::quat start = glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0));
    transform().setLocalRotation(start);
    const glm::vec3 localAxis{0.0f, 0.0f, 2.0f}; // need not be of unit length
    RotateAround(tweens, transform(), localAxis, 20.0f, 1.0f).SetEase(Ease::Linear).SetLoopsPingPong();
    // The swing is multiplied on the right, which turns about the object's own axis; on the left
    // it would turn about the parent's. The axis here has unit length, so a match also shows that
    // the length of 2 did not widen the swing.
    const glm::quat swungOut = start * glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 0, 1));

    // One pass takes 2 s: 10 degrees at 0.5 s, 20 at 1 s, and back to the start at 2 s. Repeating
    // it would reveal an error that builds up from swing to swing.
    for (int swing = 0; swing < 3; ++swing) {
        SCOPED_TRACE(::testing::Message() << "swing " << swing);
        RunFrames(tweens, 1, 0.5f);
        expectSameRotation(transform().localRotation(),
                           start * glm::angleAxis(glm::radians(10.0f), glm::vec3(0, 0, 1)));
        RunFrames(tweens, 1, 0.5f);
        expectSameRotation(transform().localRotation(), swungOut);
        RunFrames(tweens, 2, 0.5f);
        expectSameRotation(transform().localRotation(), start);
    }
}

TEST_F(TransformTweens, RotateAroundAZeroAxisIsReportedAndLeavesTheRotation) {
    LogCapture log;
    const glm::quat start = transform().localRotation();
    bool completed = false;
    RotateAround(tweens, transform(), glm::vec3(0.0f), 90.0f, 0.5f).OnComplete([&] { completed = true; });

    RunFrames(tweens, 2, 0.25f);

    EXPECT_TRUE(log.contains(LogLevel::error, "non-zero axis"));
    expectSameRotation(transform().localRotation(), start);
    // The tween still runs its full time and completes, so code waiting for the callback is not
    // left hanging.
    EXPECT_TRUE(completed);
}

TEST_F(TransformTweens, KillingTheTransformStopsAllItsTweensAndSparesOthers) {
    SceneObject* other = world.CreateObject("arm");
    LocalMoveXTo(tweens, transform(), 5.0f, 1.0f);
    ScaleTo(tweens, transform(), glm::vec3(2.0f), 1.0f);
    ScaleTo(tweens, other->transform(), glm::vec3(2.0f), 1.0f);
    RunFrames(tweens, 1, 0.25f);
    // Recorded partway through, so a kill that jumped to the end or went back to the start would
    // be noticed.
    const glm::vec3 position = transform().localPosition();
    const glm::vec3 scale = transform().localScale();

    tweens.Kill(&transform());
    RunFrames(tweens, 4, 0.25f);

    EXPECT_EQ(transform().localPosition(), position);
    EXPECT_EQ(transform().localScale(), scale);
    // The spared tween has had 0.25 + 4 * 0.25 = 1.25 s, enough to finish its 1 s.
    EXPECT_EQ(other->transform().localScale(), glm::vec3(2.0f));
}

TEST_F(TransformTweens, DestroyingTheSceneObjectEndsItsTweensSilently) {
    bool completed = false;
    MoveTo(tweens, transform(), {0.0f, 0.0f, 0.0f}, 1.0f).OnComplete([&] { completed = true; });
    // A ping-pong loop does not end by itself, so a count of zero below can only come from the
    // destruction.
    RotateAround(tweens, transform(), {0, 1, 0}, 45.0f, 1.0f).SetLoopsPingPong();
    RunFrames(tweens, 1, 0.25f);

    world.Destroy(object);
    // A frame of zero length lets the destruction take effect without advancing time.
    world.Frame(0.0f);
    RunFrames(tweens, 8, 0.25f); // would touch a freed transform if the tweens lived on

    EXPECT_EQ(tweens.count(), 0u);
    // The move would have finished within the 2 s run above, so a tween that lived on would have
    // set this.
    EXPECT_FALSE(completed);
}

} // namespace
} // namespace engine
