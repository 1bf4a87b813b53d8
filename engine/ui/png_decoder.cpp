/*
 * Turns PNG bytes held in memory into an RGBA sprite through libpng. The encoded size and the
 * signature are checked first; then libpng pulls its input through readBytes from a Reader, which
 * tracks the position and keeps the error text. A libpng error leaves through onError by a long
 * jump back into DecodePngSprite, which turns it into a failed result.
 */
#include "engine/ui/png_decoder.h"

#include <csetjmp>
#include <png.h>

namespace engine {
namespace {

struct Reader {
    const std::vector<std::uint8_t>& bytes;
    std::size_t offset = 0;
    std::string error;
};

void readBytes(png_structp png, png_bytep out, png_size_t count) {
    auto& reader = *static_cast<Reader*>(png_get_io_ptr(png));
    // Running out of input is an error, not a short read: png_error does not return, so the copy
    // below is not reached.
    if (reader.offset + count > reader.bytes.size()) png_error(png, "the file ends too early");
    std::copy_n(reader.bytes.data() + reader.offset, count, out);
    reader.offset += count;
}

void onError(png_structp png, png_const_charp message) {
    auto& reader = *static_cast<Reader*>(png_get_io_ptr(png));
    reader.error = message;
    // libpng forbids an error handler to return, so this jumps to the setjmp in DecodePngSprite.
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

} // namespace

Result<SpritePtr> DecodePngSprite(const std::vector<std::uint8_t>& bytes, const PictureLimits& limits,
                                  std::string name, glm::vec2 pivot, float pixelsPerUnit) {
    if (bytes.size() > limits.maxBytes)
        return Fail("the picture is larger than " + std::to_string(limits.maxBytes) + " bytes");
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return Fail("not a PNG picture");
    Reader reader{bytes, 0, {}};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return Fail("out of memory");
    }
    // Everything the decoder allocates is declared before the jump point, so a failure frees it.
    std::vector<std::uint8_t> rgba;
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return Fail("not a readable PNG picture: " + reader.error);
    }
    png_set_read_fn(png, &reader, readBytes);
    // A picture wider or taller than this fails in png_read_info, before the pixel buffer is
    // sized.
    png_set_user_limits(png, png_uint_32(limits.maxWidth), png_uint_32(limits.maxHeight));
    png_set_chunk_malloc_max(png, limits.maxBytes);
    png_read_info(png, info);
    png_set_expand(png); // palette and grey to RGB, tRNS to alpha, low bit depths to 8
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    // Adds opaque alpha only where the picture has none, so each pixel takes the four bytes the
    // buffer is sized for.
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const int width = int(png_get_image_width(png, info));
    const int height = int(png_get_image_height(png, info));
    rgba.resize(std::size_t(width) * std::size_t(height) * 4);
    rows.resize(std::size_t(height));
    for (int y = 0; y < height; ++y)
        rows[std::size_t(y)] = rgba.data() + std::size_t(y) * std::size_t(width) * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return ImageSprite(std::move(name), width, height, std::move(rgba), pivot, pixelsPerUnit);
}

} // namespace engine
