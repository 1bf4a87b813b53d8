/*
 * Makes the sprites that UI images draw: shared built-in ones, kept in one process-wide table by
 * name, and separate images built from pixels the caller hands over.
 */
#include "engine/ui/sprite.h"

#include "engine/core/log.h"

#include <map>
#include <mutex>

namespace engine {

SpritePtr NamedSprite(const std::string& name) {
    static std::mutex mutex;
    static std::map<std::string, SpritePtr, std::less<>> sprites;
    std::lock_guard lock(mutex);
    // A new name gets a null entry here, filled just below; entries are never removed, so a name
    // keeps its address.
    SpritePtr& sprite = sprites[name];
    if (!sprite) {
        auto made = std::make_shared<Sprite>();
        made->name = name;
        sprite = std::move(made);
    }
    return sprite;
}

SpritePtr ImageSprite(std::string name, int width, int height, std::vector<std::uint8_t> rgba,
                      glm::vec2 pivot, float pixelsPerUnit) {
    // Widening before multiplying keeps a large size from overflowing int; 2 x 3 needs 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != std::size_t(width) * std::size_t(height) * 4) {
        Log::Error("sprite " + name + ": " + std::to_string(rgba.size()) + " bytes do not make a " +
                   std::to_string(width) + " x " + std::to_string(height) + " RGBA image");
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->width = width;
    sprite->height = height;
    sprite->rgba = std::move(rgba);
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

} // namespace engine
