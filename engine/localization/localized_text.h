#pragma once

#include "engine/core/component.h"

#include <string>

namespace engine {

// Shows the UI text on the same object in the current language. The text is known by its source
// (English) string; it is translated when the object becomes active and whenever the language
// changes. When the game writes a text of its own into the label (a money amount, a countdown), the
// label is left alone, unless what it wrote is itself a source text, which is then translated. A text
// without a letter (a number, an amount of money, a time) has nothing to translate.
class LocalizedText : public Component {
  public:
    std::string source;     // the text in the source language
    bool translated = true; // false: the text is shown as written (names, numbers)

    void OnActivated() override;
    void OnDeactivated() override;
    void Refresh();

    static bool HasWords(const std::string& text);

  private:
    std::string shown_;
    bool hasShown_ = false;
};

} // namespace engine
