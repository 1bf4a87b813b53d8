/*
 * Converts between RgbaImage and PNG files through the stb libraries. Writing encodes into memory
 * first and passes on only the finished bytes, so a failed encoding never touches the target.
 * Reading copies the pixels out of stb's buffer and then frees it.
 */
#include "engine/render/png_file.h"

#include "engine/platform/file_write.h"

#include <stb_image.h>
#include <stb_image_write.h>
#include <system_error>

namespace engine {

// The coordinates must lie inside the picture. Bytes 12 34 56 78 (hex) read as 0x12345678 on any
// machine, since they are combined by shifts.
std::uint32_t RgbaImage::at(int x, int y) const {
    const std::uint8_t* p = &pixels[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

namespace {
// stb may deliver the PNG in several pieces, so each call appends to the vector passed as
// `context`.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
} // namespace

Result<> WritePng(const std::filesystem::path& file, const RgbaImage& image) {
    // The encoder reads width * height * 4 bytes whatever the vector holds, so the sizes must
    // agree first.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != std::size_t(image.width) * std::size_t(image.height) * 4)
        return Fail("the picture for " + file.string() + " has no pixels or the wrong number of them");
    std::vector<std::uint8_t> encoded;
    if (!stbi_write_png_to_func(appendBytes, &encoded, image.width, image.height, 4, image.pixels.data(),
                                image.width * 4))
        return Fail("cannot encode the PNG for " + file.string());

    std::error_code ec;
    if (std::filesystem::exists(file, ec) && !std::filesystem::is_regular_file(file, ec))
        return Fail(file.string() + " exists and is not a regular file");
    return WriteFileAtomically(
        file, std::string_view(reinterpret_cast<const char*>(encoded.data()), encoded.size()));
}

Result<RgbaImage> ReadPng(const std::filesystem::path& file) {
    RgbaImage image;
    int channels = 0;
    // The final 4 makes stb convert to RGBA whatever the file holds; `channels` only receives the
    // file's own count.
    stbi_uc* data = stbi_load(file.string().c_str(), &image.width, &image.height, &channels, 4);
    if (!data)
        return Fail("cannot read " + file.string() +
                    " as a PNG: " + (stbi_failure_reason() ? stbi_failure_reason() : "?"));
    image.pixels.assign(data, data + std::size_t(image.width) * std::size_t(image.height) * 4);
    stbi_image_free(data);
    return image;
}

} // namespace engine
