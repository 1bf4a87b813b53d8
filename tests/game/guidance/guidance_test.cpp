// The HUD's guidance arrow: what it points at in a mission, how far that is, and how it turns.
#include "engine/minimap/minimap.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/text.h"
#include "engine/vehicles/vehicle_controller.h"
#include "game/guidance/CouplingGuide.h"
#include "game/guidance/GuidanceArrow.h"
#include "tests/game/transport/main_scene_fixture.h"
#include "tests/support/game_frame.h"

namespace {

// Metres are rounded to whole numbers, 12.6 to 13, and from 1000 on the text changes to kilometres
// with one decimal, 2345 to 2.3.
TEST(GuidanceDistance, ReadsInMetresThenKilometres) {
    const std::pair<float, const char*> rows[] = {
        {0.4f, "0 m"}, {12.6f, "13 m"}, {999.0f, "999 m"}, {1000.0f, "1.0 km"}, {2345.0f, "2.3 km"}};
    for (auto [metres, text] : rows)
        EXPECT_EQ(GuidanceArrow::DistanceText(metres), text) << metres;
}

// A player looking north (+z), a camera behind it, and two places to go.
class GuidanceTurn : public ::testing::Test {
  protected:
    // Must stay the first member: the objects below are created in it by their own initialisers,
    // which run in order of declaration.
    engine::World world;
    engine::SceneObject* player = world.CreateObject("Player");
    engine::SceneObject* camera = world.CreateObject("Camera");
    GuidanceArrow* arrow = nullptr;

    // The player is registered with the minimap and not with the arrow, because the arrow takes
    // its starting point and its targets from there. The needle is a separate child, so it can be
    // hidden while the arrow component keeps running.
    GuidanceTurn() {
        camera->setTag("MainCamera");
        engine::MiniMapOf(world).SetPlayer(&player->transform());
        engine::SceneObject* hud = world.CreateObject("Arrow");
        arrow = hud->AddComponent<GuidanceArrow>();
        arrow->needle = world.CreateObject("Needle", hud);
    }
    // The icon name is what tells the arrow the kind of place, and so its rank as a target.
    engine::MiniMapMarker* place(const char* name, glm::vec3 at, const char* icon) {
        engine::SceneObject* o = world.CreateObject(name);
        o->transform().setPosition(at);
        auto* marker = o->AddComponent<engine::MiniMapMarker>();
        marker->icon = icon;
        return marker;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Frame(kFrame);
    }
};

// Both places are 50 m away, the checkpoint by the 30-40-50 triangle, and the bay is created
// first, so neither distance nor order of creation explains the choice; the checkpoint's kind
// does. Its bearing is the angle whose tangent is 30/40, or 36.87 degrees, with right counted as
// positive.
TEST_F(GuidanceTurn, PointsAtTheCheckpointBeforeTheBayAndTurnsSmoothlyWhenTheTargetChanges) {
    place("Bay", {-50, 0, 0}, "bay");
    engine::MiniMapMarker* checkpoint = place("Checkpoint", {30, 0, 40}, "dot");
    frames(1);
    EXPECT_EQ(arrow->target(), checkpoint);
    EXPECT_NEAR(arrow->distance(), 50.0f, 0.01f);
    EXPECT_NEAR(arrow->bearing(), 36.87f, 0.1f) << "ahead and to the right";
    EXPECT_TRUE(arrow->needle->activeSelf());

    checkpoint->sceneObject().SetActive(false); // passed: the bay, to the left, is next
    frames(1);
    EXPECT_EQ(arrow->target()->sceneObject().name(), "Bay");
    // The full turn is from about 37 to -90 degrees. Still being above -45 after one frame shows
    // that the needle moves there gradually.
    EXPECT_GT(arrow->bearing(), -45.0f) << "it turns, it does not jump";
    frames(30);
    EXPECT_NEAR(arrow->bearing(), -90.0f, 1.0f);

    arrow->target()->sceneObject().SetActive(false);
    frames(1);
    EXPECT_EQ(arrow->target(), nullptr);
    EXPECT_FALSE(arrow->needle->activeSelf()) << "nothing to point at";
}

// Among bays the nearer one wins, 20 m against 90 m. The trailer wins at 60 m although a bay is
// closer, so kind is compared before distance.
TEST_F(GuidanceTurn, OfSeveralBaysTheNearestAndATrailerBeforeThem) {
    place("FarBay", {0, 0, 90}, "bay");
    engine::MiniMapMarker* nearBay = place("NearBay", {0, 0, -20}, "bay");
    frames(1);
    EXPECT_EQ(arrow->target(), nearBay);
    // Straight behind can come out as 180 or -180, so only the size of the angle is checked.
    EXPECT_NEAR(std::abs(arrow->bearing()), 180.0f, 0.1f) << "behind";
    engine::MiniMapMarker* trailer = place("Trailer", {0, 0, 60}, "trailer");
    frames(1);
    EXPECT_EQ(arrow->target(), trailer);
}

// In the real scene: the trailer's coupling checkpoint first, then the delivery route's checkpoints.
class GuidanceInMission : public MainSceneTest {};

TEST_F(GuidanceInMission, TheArrowLeadsToTheCheckpointsOfTheMissionWithTheDistanceShown) {
    Load(4);
    StartPlaying();
    Frames(2);
    auto* arrow = world.FindFirst<GuidanceArrow>();
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(arrow->target(), nullptr);
    const engine::Transform* player = engine::MiniMapOf(world).player();
    ASSERT_NE(player, nullptr);
    // The distance shown is measured over the ground, so the height difference is left out here as
    // well.
    const glm::vec3 to = arrow->target()->transform().position() - player->position();
    EXPECT_NEAR(arrow->distance(), glm::length(glm::vec2(to.x, to.z)), 0.01f);
    EXPECT_EQ(arrow->distanceText->text, GuidanceArrow::DistanceText(arrow->distance()));
    EXPECT_EQ(&arrow->target()->sceneObject(), Controller().checkPoint.get());
}

} // namespace

namespace {

// Mission 4: a truck at the depot a few metres from the flatbed it is to couple.
class CouplingAids : public MainSceneTest {
  protected:
    CouplingGuide* guide = nullptr;
    engine::SceneObject* truck = nullptr;
    engine::SceneObject* trailer = nullptr;

    // Runs the mission for two frames before looking up the guide, truck and trailer. The check
    // belongs in SetUp because a fatal assertion cannot be used in a constructor, and a failure
    // here keeps the test body from running with null pointers.
    void SetUp() override {
        Load(4);
        StartPlaying();
        Frames(2);
        guide = world.FindFirst<CouplingGuide>();
        truck = Controller().selectedTruck.get();
        trailer = Mission(4).tempTrailer.get();
        ASSERT_TRUE(guide && truck && trailer);
    }
    engine::VehicleController& Truck() { return *truck->GetComponent<engine::VehicleController>(); }
    // Drives the truck backwards without steering. The input is given again before each frame, and
    // the truck stays under autopilot control when the call returns.
    void Back(float seconds) {
        Truck().inputSource = engine::VehicleInputSource::autopilot;
        for (int f = 0; f < FramesIn(seconds); ++f) {
            Truck().SetAutopilotInput(-0.6f, 0.0f);
            world.Frame(kFrame);
        }
    }
};

TEST_F(CouplingAids, TheGuideGivesGapAndAngleAndTheBeeperQuickensAsTheGapCloses) {
    EXPECT_TRUE(guide->guiding());
    const glm::vec3 a = truck->FindChild("Connector")->transform().position();
    const glm::vec3 b = trailer->FindChild("CouplingPoint")->transform().position();
    EXPECT_NEAR(guide->gap(), glm::length(glm::vec2(a.x - b.x, a.z - b.z)), 0.01f);
    EXPECT_TRUE(guide->readoutPanel->activeInHierarchy());
    EXPECT_NE(guide->readout->text.find(" m"), std::string::npos) << guide->readout->text;
    EXPECT_TRUE(guide->guideLine->sceneObject().activeSelf()) << "a line from hitch to coupling point";
    // The interval is the time between beeps, so it has to shrink as the gap does; zero means no
    // beeping at all, not beeping without pause.
    EXPECT_GT(guide->BeepInterval(12.0f), guide->BeepInterval(4.0f));
    EXPECT_GT(guide->BeepInterval(4.0f), guide->BeepInterval(0.5f));
    EXPECT_EQ(guide->BeepInterval(guide->beepRange + 1), 0.0f) << "silent far away";
    // The start has to be within beep range, or the silence checked next would prove nothing about
    // standing still.
    ASSERT_LT(guide->gap(), guide->beepRange);
    EXPECT_EQ(guide->beeps(), 0) << "no beeps standing or going forward";
    Back(2.0f);
    EXPECT_GE(guide->beeps(), 2) << "backing up within range beeps";
}

// Goes through the aids in the order a player meets them: the banner on coupling, its
// disappearance within three seconds, and then the predicted path, which is shown only in reverse.
TEST_F(CouplingAids, CouplingShowsTrailerCoupledAndBackingUpShowsTheTrailersPath) {
    // Brings the hitch into the coupling point directly instead of driving there, so the result
    // does not depend on steering.
    Enter(truck->FindChild("Connector"), trailer->FindChild("CouplingPoint"));
    Frames(1);
    ASSERT_TRUE(Game_Manager::Instance()->isTrailerAttach);
    EXPECT_TRUE(guide->coupledBanner->activeInHierarchy());
    EXPECT_FALSE(guide->guiding()) << "nothing left to guide to";
    Seconds(3);
    EXPECT_FALSE(guide->coupledBanner->activeInHierarchy());

    EXPECT_FALSE(guide->trailerPath->sceneObject().activeSelf()) << "only while backing up";
    Back(1.5f);
    // A negative gear is reverse; without it the path would rightly be hidden and the checks below
    // would have nothing to read.
    ASSERT_LT(Truck().currentGear(), 0);
    ASSERT_TRUE(guide->trailerPath->sceneObject().activeSelf());
    // Straight back: the predicted path runs on behind the trailer along its own line.
    const auto& path = guide->trailerPath->positions;
    ASSERT_GE(path.size(), 10u);
    // Heights are dropped from both directions before they are compared, so a sloping path does
    // not count against it. A dot product above 0.97 allows about 14 degrees between them.
    const glm::vec3 back = -trailer->transform().forward();
    const glm::vec3 run = path.back() - path.front();
    EXPECT_GT(
        glm::dot(glm::normalize(glm::vec3(run.x, 0, run.z)), glm::normalize(glm::vec3(back.x, 0, back.z))),
        0.97f);
    // The path reaches about 15 m over the ground from its first point to its last, within 1.5 m.
    EXPECT_NEAR(glm::length(glm::vec2(run.x, run.z)), 15.0f, 1.5f);
}

} // namespace
