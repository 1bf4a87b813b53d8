/*
 * Runs a fly-by as a routine: StartCinematic, reached from the developer button or the registered
 * operation, starts FlyBy, which shows one aircraft at a time to the cinematic camera and then
 * gives the view back. The locked flag spans the routine, refusing a second start and hiding the
 * button. Meanwhile the camera controller and the display are disabled, and the end of the routine
 * enables them again.
 */
#include "game/transport/TrackController.h"

#include "engine/core/developer_tools.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/animator.h"
#include "game/transport/AircraftDisplay.h"
#include "game/transport/CameraController.h"

#include <imgui.h>

namespace {
void setActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}
template <class T>
void enable(const engine::Ref<T>& component, bool enabled) {
    if (component) component->setEnabled(enabled);
}
} // namespace

void TrackController::OnCreated() {
    cameraController = world().FindFirst<CameraController>();
    displayController = world().FindFirst<AircraftDisplay>();
}

void TrackController::StartCinematic() {
    if (locked) return;
    StartRoutine("FlyBy", FlyBy());
}

engine::Routine TrackController::FlyBy() {
    locked = true;
    engine::Input::SetCursorVisible(false);
    enable(cameraController, false);
    enable(displayController, false);
    // A copy: the list is the display's, and the display may be gone before the last pass.
    const auto aircraft =
        displayController ? displayController->vehicles : decltype(AircraftDisplay::vehicles){};
    // The whole list is hidden first, so that each pass shows one aircraft alone.
    for (const auto& a : aircraft)
        setActive(a, false);
    // One press of Escape skips one aircraft: the next one does not see the press that ended the last.
    long skippedOnFrame = -1;
    for (const auto& current : aircraft) {
        if (!current) continue;
        current->SetActive(true);
        setActive(userCamera, false);
        setActive(cinematicCamera, true);
        float t = 0.0f;
        bool gear = false;
        while (true) {
            // The next aircraft's loop begins in the same frame, where GetKeyDown still reports
            // the old press. A press on frame 500 ends the first aircraft and stores 500; the
            // second ignores it on frame 500 and reacts from 501 on.
            const long frame = world().time().frameCount;
            if (engine::Input::GetKeyDown(engine::Key::Escape) && frame != skippedOnFrame) {
                skippedOnFrame = frame;
                break;
            }
            // Scaled time adds up once per frame: at 0.5 s a frame, t is 28.5 after 57 steps and
            // 29.0 after 58, which ends the pass.
            t += world().time().deltaTime;
            co_await engine::NextFrame{};
            // The aircraft can be destroyed during the wait, so its reference is tested again
            // before use.
            if (!current || t >= kPassSeconds) break;
            if (t > kGearSeconds && !gear) {
                if (auto* animator = current->GetComponent<engine::Animator>())
                    animator->SetBool("Landing Gear", true);
                gear = true;
            }
            if (cinematicCamera) cinematicCamera->transform().LookAt(current->transform().position());
        }
        setActive(current, false);
    }
    // Also reached with an empty list, so the controllers and the cursor come back even when no
    // aircraft flew.
    setActive(userCamera, true);
    setActive(cinematicCamera, false);
    enable(cameraController, true);
    enable(displayController, true);
    engine::Input::SetCursorVisible(true);
    locked = false;
}

void TrackController::OnGui() {
    // ImGui calls need a current context, so without one the button is left out.
    if (locked || !engine::DeveloperToolsShown() || !ImGui::GetCurrentContext()) return;
    ImGui::SetNextWindowPos({20, 80});
    ImGui::Begin("##cinematic", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                     ImGuiWindowFlags_AlwaysAutoResize);
    if (ImGui::Button("Start Cinematic", {200, 25})) StartCinematic();
    ImGui::End();
}

namespace {
const auto registered = engine::Reflect<TrackController>("TrackController")
                            .Field("cameraController", &TrackController::cameraController)
                            .Field("displayController", &TrackController::displayController)
                            .Field("userCamera", &TrackController::userCamera)
                            .Field("cinematicCamera", &TrackController::cinematicCamera)
                            .Field("locked", &TrackController::locked)
                            .Op("StartCinematic", &TrackController::StartCinematic);
} // namespace
