/*
 * Turns a text into styled runs, refilling the caller's vector so its storage is reused between
 * calls.
 */
#include "engine/ui/text.h"

namespace engine {

void Text::Runs(std::vector<TextRun>& out) const {
    if (richText) {
        ParseRichText(text, baseStyle(), out);
        return;
    }
    if (text.empty()) {
        out.clear();
        return;
    }
    out.resize(1);
    out[0].text.assign(text);
    out[0].style = baseStyle();
}

} // namespace engine
