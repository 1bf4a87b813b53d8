// Registers the UI components, so scene data and the console reach their fields by name.
#include "engine/core/registry.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

// These constants exist for their initialisers: each Reflect chain runs during static
// initialisation. The strings are the names that data uses, so they must stay the same even if a
// member is renamed. sortingOrder is read afresh for each layout, draw list and hit test, so a
// write shows at the next one.
const auto canvas = Reflect<Canvas>("Canvas")
                        .Field("referenceResolution", &Canvas::referenceResolution)
                        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
                        .Field("sortingOrder", &Canvas::sortingOrder);

// anchoredPosition goes through its getter and setter rather than straight to a member, so a write
// by name runs the same code as a call to setAnchoredPosition.
const auto rectTransform =
    Reflect<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::setAnchoredPosition)
        .Op("Stretch", &RectTransform::Stretch);

// An alpha of 0 or less takes the whole branch out of the draw list, and hit tests use that list,
// so it takes no pointers either.
const auto canvasGroup = Reflect<CanvasGroup>("CanvasGroup")
                             .Field("alpha", &CanvasGroup::alpha)
                             .Field("interactable", &CanvasGroup::interactable)
                             .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
                             .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);

// text holds the string with its tags; richText decides whether Text::Runs parses them or passes
// them on as written. color, fontSize and bold make the base style, which applies outside the
// tags.
const auto text = Reflect<Text>("Text")
                      .Field("text", &Text::text)
                      .Field("font", &Text::font)
                      .Field("fontSize", &Text::fontSize)
                      .Field("color", &Text::color)
                      .Field("alignment", &Text::alignment)
                      .Field("richText", &Text::richText)
                      .Field("bold", &Text::bold)
                      .Field("raycastTarget", &Text::raycastTarget);

// color is multiplied by the button's tint when a live Button sits on the same object. With
// raycastTarget off, hit tests pass through to what lies beneath.
const auto image = Reflect<Image>("Image")
                       .Field("color", &Image::color)
                       .Field("sprite", &Image::sprite)
                       .Field("fillMethod", &Image::fillMethod)
                       .Field("fillAmount", &Image::fillAmount)
                       .Field("fillOrigin", &Image::fillOrigin)
                       .Field("fillClockwise", &Image::fillClockwise)
                       .Field("raycastTarget", &Image::raycastTarget);

// Press is the method that a pointer release over the button and the console's press command also
// call.
const auto button =
    Reflect<Button>("Button")
        .Field("interactable", &Button::interactable)
        .Field("navigable", &Button::navigable)
        .Field("primary", &Button::primary)
        .Op("Press", &Button::Press);

// controller is written through SetController, not as a plain member. Parameters have no fields
// here; they are reached through the Set, Get and ResetTrigger calls.
const auto animator = Reflect<Animator>("Animator")
                          .Field("updateMode", &Animator::updateMode)
                          .Field("speed", &Animator::speed)
                          .Property("controller", &Animator::controller, &Animator::SetController)
                          .Op("SetBool", &Animator::SetBool)
                          .Op("SetFloat", &Animator::SetFloat)
                          .Op("SetInteger", &Animator::SetInteger)
                          .Op("SetTrigger", &Animator::SetTrigger)
                          .Op("ResetTrigger", &Animator::ResetTrigger)
                          .Op("GetBool", &Animator::GetBool)
                          .Op("GetFloat", &Animator::GetFloat)
                          .Op("GetInteger", &Animator::GetInteger)
                          .Op("Play", &Animator::Play)
                          .Op("currentState", &Animator::currentState);

} // namespace
} // namespace engine
