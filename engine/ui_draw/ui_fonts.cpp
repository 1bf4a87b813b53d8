/*
 * Loads the interface's faces at a few fixed sizes into an ImGui atlas and picks among them when
 * text is drawn. BakeUiFonts loads into an atlas of its own and builds the texture at once. The
 * font pointers belong to the atlas, so they are good for as long as it lives.
 */
#include "engine/ui_draw/ui_fonts.h"

#include <imgui.h>

namespace engine {
namespace {
constexpr float kSmallTextPixels = 24.0f;
} // namespace

// Depends on kSizes rising. The 0.92 allows slight enlargement: 30 pixels needs 27.6 and takes the
// 28 face, while 31 needs 28.52 and takes 44. Larger requests get the last face, which is null if
// none was loaded.
ImFont* UiFonts::Pick(float pixelSize, bool wantBold) const {
    ImFont* const* faces = wantBold ? bold : regular;
    for (int i = 0; i < kSizeCount; ++i)
        if (kSizes[i] >= pixelSize * 0.92f && faces[i]) return faces[i];
    return faces[kSizeCount - 1];
}

std::filesystem::path DefaultFontFolder() { return TOWLINE_FONT_DIR; }

Result<UiFonts> LoadUiFonts(ImFontAtlas& atlas, const std::filesystem::path& folder) {
    const std::filesystem::path regular = folder / "DejaVuSans.ttf", bold = folder / "DejaVuSans-Bold.ttf",
                                mono = folder / "DejaVuSansMono.ttf";
    for (const auto& file : {regular, bold, mono})
        if (!std::filesystem::is_regular_file(file))
            return Fail("the font " + file.string() +
                        " is missing (it comes with the fonts-dejavu-core package)");
    UiFonts fonts;
    ImFontConfig config;
    config.OversampleH = 2;
    config.OversampleV = 1;
    config.PixelSnapH = true;
    // ImGui uses an atlas's first font by default, so adding this one first makes it the default
    // unless another is set.
    fonts.mono = atlas.AddFontFromFileTTF(mono.c_str(), 17.0f, &config);
    for (int i = 0; i < UiFonts::kSizeCount; ++i) {
        // Glyphs snapped to whole pixels gain nothing from a wider raster once they are large; the
        // large sizes hold nearly all of the atlas's area.
        config.OversampleH = UiFonts::kSizes[i] < kSmallTextPixels ? 2 : 1;
        fonts.regular[i] = atlas.AddFontFromFileTTF(regular.c_str(), UiFonts::kSizes[i], &config);
        fonts.bold[i] = atlas.AddFontFromFileTTF(bold.c_str(), UiFonts::kSizes[i], &config);
    }
    for (int i = 0; i < UiFonts::kSizeCount; ++i)
        if (!fonts.regular[i] || !fonts.bold[i] || !fonts.mono)
            return Fail("the fonts in " + folder.string() + " cannot be loaded");
    return fonts;
}

Result<BakedUiFonts> BakeUiFonts(const std::filesystem::path& folder) {
    auto atlas = std::make_unique<ImFontAtlas>();
    const Result<UiFonts> fonts = LoadUiFonts(*atlas, folder);
    if (!fonts) return fonts.failure();
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    // The pixels stay the atlas's property; the pointer serves here just to tell whether building
    // worked.
    atlas->GetTexDataAsRGBA32(&pixels, &width, &height); // builds, in the form the GL back end uploads
    if (!pixels) return Fail("the fonts in " + folder.string() + " cannot be baked");
    return BakedUiFonts{std::move(atlas), *fonts};
}

} // namespace engine
