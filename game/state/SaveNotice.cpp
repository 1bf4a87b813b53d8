/*
 * Keeps a notice strip in step with the state of the preference store. OnStart may collect the
 * date of a restored backup, and OnLateUpdate polls the save problem each frame and calls show
 * when it changes. A save problem takes precedence over the restore notice, which comes back once
 * saving works again, because restoreDate_ is kept.
 */
#include "game/state/SaveNotice.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/localization/localization.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <ctime>

namespace {

// This is the lookup text for the translation, so the placeholder goes through Translate unfilled
// and the date is inserted afterwards.
constexpr const char* kRestored = "Your progress was restored from a backup made on {date}";
constexpr const char* kDatePlaceholder = "{date}";

std::string localDate(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    // The format yields 16 characters for a four-digit year, which fits the buffer with its
    // terminator.
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

} // namespace

std::string SaveNotice::ProblemText(engine::SaveProblem problem) {
    switch (problem) {
    case engine::SaveProblem::none:
        return {};
    case engine::SaveProblem::diskFull:
        return "Progress cannot be saved: disk full";
    case engine::SaveProblem::readOnly:
        return "Progress cannot be saved: read-only";
    case engine::SaveProblem::writeError:
        return "Progress cannot be saved: write error";
    }
    // Reached only by a value outside the listed cases, which is treated as no problem.
    return {};
}

void SaveNotice::OnStart() {
    engine::PreferenceStore* prefs = world().prefs();
    // tellsOfRestore is checked before the notice is taken, so a strip that does not show restores
    // does not use it up.
    if (!tellsOfRestore || !prefs) return;
    if (const auto madeAt = prefs->TakeRestoreNotice()) restoreDate_ = localDate(*madeAt);
}

void SaveNotice::OnLateUpdate() {
    const engine::PreferenceStore* prefs = world().prefs();
    const engine::SaveProblem problem = prefs ? prefs->currentSaveProblem() : engine::SaveProblem::none;
    // drawn_ forces the first pass through: shownProblem_ starts as none, so without it a strip
    // with no save problem would never be set up or hidden.
    if (drawn_ && problem == shownProblem_) return;
    drawn_ = true;
    shownProblem_ = problem;
    if (problem != engine::SaveProblem::none) {
        show(ProblemText(problem), problemColour);
    } else {
        show(restoreDate_.empty() ? std::string() : std::string(kRestored), restoreColour);
    }
}

// The source text in the player's language, with the date put in.
void SaveNotice::show(const std::string& source, glm::vec4 colour) {
    // An empty source hides the strip; the strip, background and text are each optional.
    if (engine::SceneObject* s = strip.get()) s->SetActive(!source.empty());
    if (background) background->color = colour;
    if (source.empty() || !text) return;
    std::string translated = engine::LocalizationOf(world()).Translate(source);
    // A translation that lacks the placeholder is shown as it is, without the date.
    if (const std::size_t at = translated.find(kDatePlaceholder); at != std::string::npos)
        translated.replace(at, std::string_view(kDatePlaceholder).size(), restoreDate_);
    text->text = translated;
}

namespace {
const auto registered = engine::Reflect<SaveNotice>("SaveNotice")
                            .Field("strip", &SaveNotice::strip)
                            .Field("background", &SaveNotice::background)
                            .Field("text", &SaveNotice::text)
                            .Field("problemColour", &SaveNotice::problemColour)
                            .Field("restoreColour", &SaveNotice::restoreColour)
                            .Field("tellsOfRestore", &SaveNotice::tellsOfRestore);
} // namespace
