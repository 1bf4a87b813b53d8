// Each camera view of the window program looks at the vehicle: hiding the vehicle for one frame
// changes the middle of the picture, and every view is a different picture.
#include "tests/program/program_run.h"

#include <gtest/gtest.h>

namespace {

using test_support::Colour;

// How much of the picture's middle third differs between two pictures.
float MiddleChange(const engine::RgbaImage& a, const engine::RgbaImage& b) {
    int changed = 0, all = 0;
    for (int y = a.height / 3; y < 2 * a.height / 3; y += 4)
        for (int x = a.width / 3; x < 2 * a.width / 3; x += 4, ++all) {
            const Colour p = test_support::ColourAt(a, x, y), q = test_support::ColourAt(b, x, y);
            changed += !test_support::Near(p, {q.r, q.g, q.b}, 0.08f);
        }
    return all ? float(changed) / float(all) : 0.0f;
}

class CameraViews : public program_test::ProgramRun {
  protected:
    // A script that shows each of `views` of the scene's camera with and without `vehicle`.
    std::string Shots(const std::vector<std::string>& views, const std::string& vehicle) {
        std::string script;
        for (const std::string& view : views) {
            const auto shot = [&](const std::string& name) {
                return "screenshot " + (folder() / name).string() + "\nframes 1\n";
            };
            script += "set VehicleCamera.view " + view + "\nframes 15\n" + shot(view + ".png") +
                      "deactivate " + vehicle + "\n" + shot(view + "-hidden.png") + "activate " + vehicle +
                      "\nframes 2\n";
        }
        return script;
    }
    void ExpectEachViewLooksAtTheVehicle(const std::vector<std::string>& views) {
        for (const std::string& view : views) {
            const engine::RgbaImage shown = Shot(view + ".png"), hidden = Shot(view + "-hidden.png");
            ASSERT_EQ(shown.width, 1280) << view;
            EXPECT_GT(MiddleChange(shown, hidden), 0.08f)
                << view << ": the vehicle is in the middle of the view";
        }
        for (std::size_t i = 0; i + 1 < views.size(); ++i)
            EXPECT_GT(MiddleChange(Shot(views[i] + ".png"), Shot(views[i + 1] + ".png")), 0.1f)
                << views[i] << " and " << views[i + 1] << " are different views";
    }
};

TEST_F(CameraViews, TheTrucksViewsLookAtIt) {
    const std::vector<std::string> views = {"chase", "far", "rear"};
    std::string script = "set Game_Manager.missionNumber 1\nload MainScene\nframes 4\n"
                         "call Message_Dialog.ClosePanel\nseconds 1\n";
    script += Shots(views, "Collision_Controller");
    script += "set VehicleCamera.view cab\nframes 5\nscreenshot " + (folder() / "cab.png").string() +
              "\nframes 1\nexpect get VehicleCamera.view == cab\n";
    const program_test::Output run = RunProgram(script);
    ASSERT_EQ(run.status, 0) << run.text;
    ExpectEachViewLooksAtTheVehicle(views);
    EXPECT_GT(MiddleChange(Shot("chase.png"), Shot("cab.png")), 0.2f) << "the cab view is a view of its own";
}

TEST_F(CameraViews, TheParkingCarsViewsIncludeOneFromHighAbove) {
    const std::vector<std::string> views = {"chase", "far", "overhead"};
    std::string script = "set NMain_Menu.MyParkingMode classic\nset Game_Manager.missionNumber 0\n"
                         "load ParkingScene\nseconds 1\n";
    script += Shots(views, "Parking_GameManager.currentCar");
    const program_test::Output run = RunProgram(script);
    ASSERT_EQ(run.status, 0) << run.text;
    ExpectEachViewLooksAtTheVehicle(views);
}

// How much of the truck shows over its trailer: among the pixels where the truck alone is drawn
// (`truck` against `none`), the share that the whole rig's picture (`rig`) shows as the truck; and how
// large the truck is, as a share of the picture.
struct Sighting {
    float visible = 0, size = 0;
};
Sighting TruckOverTrailer(const engine::RgbaImage& rig, const engine::RgbaImage& truck,
                          const engine::RgbaImage& none) {
    int truckPixels = 0, shown = 0, all = 0;
    for (int y = 0; y < rig.height; y += 2)
        for (int x = 0; x < rig.width; x += 2, ++all) {
            const Colour t = test_support::ColourAt(truck, x, y), n = test_support::ColourAt(none, x, y);
            if (test_support::Near(t, n, 0.08f)) continue;
            ++truckPixels;
            shown += test_support::Near(test_support::ColourAt(rig, x, y), t, 0.08f);
        }
    return {truckPixels ? float(shown) / float(truckPixels) : 0.0f, float(truckPixels) / float(all)};
}

// Towing, the view frames the rig from high behind: the truck's cab stays in the picture over the
// trailer's load, standing and driving off.
TEST_F(CameraViews, TowingTheTrucksCabStaysInViewOverTheLoad) {
    const std::string trailer = "NGame_Controller.missions[4]:NMission_Controller.tempTrailer";
    auto shots = [&](const std::string& name) {
        const auto shot = [&](const std::string& file) {
            return "screenshot " + (folder() / file).string() + "\nframes 1\n";
        };
        return shot(name + ".png") + "deactivate " + trailer + "\n" + shot(name + "-truck.png") +
               "deactivate Collision_Controller\n" + shot(name + "-none.png") + "activate " + trailer +
               "\nactivate Collision_Controller\nframes 2\n";
    };
    const auto go = folder() / "go.png";
    const std::string script = "set Game_Manager.missionNumber 4\nload MainScene\nframes 4\n"
                               "call Message_Dialog.ClosePanel\nseconds 1\nenter Connector CouplingPoint\n"
                               "frames 1\nexpect get Game_Manager.isTrailerAttach == true\nseconds 3\n" +
                               shots("standing") + "screenshot " + go.string() + "\nframes 1\nseconds 5\n" +
                               shots("driving");
    const program_test::Output run = RunProgram(
        script, "", "",
        std::string(program_test::kFindWindow) + program_test::kFocusGame + program_test::Once(go) +
            "xdotool keydown w; sleep 1.5; xdotool keydown d; sleep 3; xdotool keyup d w; ");
    ASSERT_EQ(run.status, 0) << run.text;
    for (const char* moment : {"standing", "driving"}) {
        const std::string m = moment;
        const Sighting s = TruckOverTrailer(Shot(m + ".png"), Shot(m + "-truck.png"), Shot(m + "-none.png"));
        EXPECT_GT(s.size, 0.003f) << m << ": the truck is in the picture";
        EXPECT_GT(s.visible, 0.4f) << m << ": and not hidden behind the load";
    }
}

} // namespace
