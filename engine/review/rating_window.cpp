/*
 * Decides from the launch count and two stored preferences whether the rating prompt shows, then
 * leads the player's stars to one of two follow-up panels. Init has to run first, since it records
 * the launch count from which Later works out the next threshold. SetStars keeps the choice that
 * Accept reads; RateNow and Later store their outcome, if there is a preference store, and close
 * everything.
 */
#include "engine/review/rating_window.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

#include <algorithm>

namespace engine {
namespace {

constexpr const char* kThresholdKey = "remindRating";
constexpr const char* kRatedKey = "isAppRated";

const auto registered = Reflect<RatingWindow>("RatingWindow")
                            .Field("window", &RatingWindow::window)
                            .Field("stars", &RatingWindow::stars)
                            .Field("acceptButton", &RatingWindow::acceptButton)
                            .Field("storePanel", &RatingWindow::storePanel)
                            .Field("feedbackPanel", &RatingWindow::feedbackPanel)
                            .Field("reminderInterval", &RatingWindow::reminderInterval)
                            .Field("storeStars", &RatingWindow::storeStars)
                            .Op("Init", &RatingWindow::Init)
                            .Op("SetStars", &RatingWindow::SetStars)
                            .Op("Accept", &RatingWindow::Accept)
                            .Op("RateNow", &RatingWindow::RateNow)
                            .Op("Later", &RatingWindow::Later);

void setActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

} // namespace

void RatingWindow::Init(int launches) {
    launches_ = launches;
    PreferenceStore* prefs = world().prefs();
    // Without a preference store the interval itself is the threshold and the game counts as
    // unrated, so with the default of 5 the window opens at launch 5 and at every later one.
    const int threshold = prefs ? prefs->GetInt(kThresholdKey, reminderInterval) : reminderInterval;
    const bool rated = prefs && prefs->GetInt(kRatedKey) == 1;
    if (threshold <= launches && !rated)
        open();
    else
        hide();
}

void RatingWindow::open() {
    // Drops a rating left from an earlier showing, so that Accept does nothing until a star is
    // picked.
    SetStars(0);
    if (acceptButton) acceptButton->interactable = false;
    setActive(storePanel, false);
    setActive(feedbackPanel, false);
    setActive(window, true);
}

void RatingWindow::hide() {
    setActive(storePanel, false);
    setActive(feedbackPanel, false);
    setActive(window, false);
}

void RatingWindow::SetStars(int count) {
    // Limited to the stars wired up: with five of them 7 becomes 5 and -1 becomes 0, and with an
    // empty list nothing can be chosen.
    chosen_ = std::clamp(count, 0, int(stars.size()));
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->color = int(i) < chosen_ ? starOn : starOff;
    if (acceptButton) acceptButton->interactable = chosen_ > 0;
}

void RatingWindow::Accept() {
    if (chosen_ == 0) return;
    // With the default of 4, four stars lead to the store and three to feedback. Both panels are
    // set each time, so accepting again with another rating swaps them.
    const bool toStore = chosen_ >= storeStars;
    setActive(storePanel, toStore);
    setActive(feedbackPanel, !toStore);
}

void RatingWindow::RateNow() {
    if (PreferenceStore* prefs = world().prefs()) prefs->SetInt(kRatedKey, 1);
    hide();
}

// Counted from this launch even when the stored threshold lies further back (the window stayed open
// over several launches), so that "later" always means a whole interval.
void RatingWindow::Later() {
    if (PreferenceStore* prefs = world().prefs()) {
        const int stored = prefs->GetInt(kThresholdKey, reminderInterval);
        // With an interval of 5, a stored threshold of 5 and launch 12, the next showing is at 12
        // + 5 = 17; 5 + 5 = 10 would already have passed.
        prefs->SetInt(kThresholdKey, std::max(stored, launches_) + reminderInterval);
    }
    hide();
}

} // namespace engine
