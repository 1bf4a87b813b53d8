#pragma once

#include "engine/core/result.h"

#include <filesystem>
#include <memory>
#include <string>

struct ImFont;
struct ImFontAtlas;

namespace engine {

// The game's faces (DejaVu Sans, regular and bold, and Sans Mono for the console) baked at a few
// pixel sizes, so text stays crisp from small labels to big titles.
struct UiFonts {
    static constexpr int kSizeCount = 4;
    static constexpr float kSizes[kSizeCount] = {18.0f, 28.0f, 44.0f, 72.0f};
    ImFont* regular[kSizeCount] = {};
    ImFont* bold[kSizeCount] = {};
    ImFont* mono = nullptr;

    // The face baked nearest above `pixelSize` (scaled down a little draws sharper than scaled up).
    ImFont* Pick(float pixelSize, bool wantBold) const;
};

// Where the DejaVu fonts are installed (the fonts-dejavu-core package).
std::filesystem::path DefaultFontFolder();

// Adds the faces to `atlas`. A missing font file is an error naming the file and the package.
Result<UiFonts> LoadUiFonts(ImFontAtlas& atlas, const std::filesystem::path& folder);

// The faces added to an atlas of their own and baked into its texture, ready for
// ImGui::CreateContext(atlas). Baking the big sizes takes tens of milliseconds, so a window does it on
// a thread while it opens; no ImGui context may be current meanwhile.
struct BakedUiFonts {
    std::unique_ptr<ImFontAtlas> atlas;
    UiFonts fonts;
};
Result<BakedUiFonts> BakeUiFonts(const std::filesystem::path& folder);

} // namespace engine
