#include "game/scenes/kit/save_notice.h"

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/scenes/kit/ui_kit.h"
#include "game/state/SaveNotice.h"

namespace save_notice {

SaveNotice* Build(engine::World& world, bool inMenu) {
    engine::SceneObject* canvas = ui_kit::Canvas(world, "SaveNoticeCanvas", 90);
    auto* notice = canvas->AddComponent<SaveNotice>();
    notice->tellsOfRestore = inMenu;
    // In the menu between the hangar button and the promoted app, above the bottom row; in the HUDs at
    // the bottom, between the steering and the pedals.
    const ui_kit::Placement where = inMenu ? ui_kit::At({0.5f, 0.0f}, {135, 160}, {500, 76})
                                           : ui_kit::At({0.5f, 0.0f}, {0, 40}, {660, 44});
    notice->strip = ui_kit::Panel(canvas, "SaveNotice", where, ui_kit::colour::stop);
    notice->background = notice->strip->GetComponent<engine::Image>();
    notice->problemColour = ui_kit::colour::stop;
    notice->restoreColour = ui_kit::colour::calm;
    engine::SceneObject* label =
        ui_kit::Label(notice->strip.get(), "Text", ui_kit::Fill(), "", 20, ui_kit::colour::paper);
    ui_kit::KeepVerbatim(label); // SaveNotice translates, to put the date in
    notice->text = label->GetComponent<engine::Text>();
    notice->strip->SetActive(false);
    return notice;
}

} // namespace save_notice
