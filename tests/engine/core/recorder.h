#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

// A component that writes each call-back it receives into a shared journal, "name:callback".
class Recorder : public engine::Component {
  public:
    // Set before AddComponent, since creation and activation run inside that call.
    static inline std::vector<std::string>* nextJournal = nullptr;
    static inline std::string nextLabel;
    std::vector<std::string>* journal = nextJournal;
    std::string label = nextLabel;

    void OnCreated() override { note("created"); }
    void OnActivated() override { note("activated"); }
    void OnStart() override { note("start"); }
    void OnUpdate() override { note("update"); }
    void OnLateUpdate() override { note("late"); }
    void OnDeactivated() override { note("deactivated"); }
    void OnDestroyed() override { note("destroyed"); }

  private:
    void note(const char* what) {
        if (journal) journal->push_back((label.empty() ? name() : label) + ":" + what);
    }
};

inline Recorder* AddRecorder(engine::SceneObject& o, std::vector<std::string>& journal, std::string label = {}) {
    Recorder::nextJournal = &journal;
    Recorder::nextLabel = std::move(label);
    return o.AddComponent<Recorder>();
}
