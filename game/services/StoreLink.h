#pragma once

#include "engine/core/result.h"

#include <string>
#include <string_view>

namespace engine {
class World;
}
struct GameConfig;

// Store pages the menus open: the game's own details page and the maker's page. Only a link that
// begins with one of the configured store prefixes and ends in a well-formed identifier is opened, and
// it goes to the platform's link opener as one argument (never through a shell): a link edited in the
// configuration or the console can neither reach another site nor smuggle in more than an identifier.
namespace StoreLink {

// The details page of the app itself: the app-details prefix followed by the package identifier.
std::string AppDetailsLink(const GameConfig& config);

// Whether `link` may be opened, or what is wrong with it. After an app-details prefix comes a
// package identifier (dot-separated names of letters, digits and underscores, each starting with a
// letter, at least two of them); after any other configured prefix a store name (letters, digits and
// '.', '_', '-', '+', starting with a letter or digit). Both are at most 150 characters.
engine::Result<> Validate(std::string_view link, const GameConfig& config);

// Opens a valid link through the world's platform; a refused link is logged as an error naming it and
// what is wrong. Returns whether the link was handed on.
bool Open(engine::World& world, const std::string& link);

bool IsPackageIdentifier(std::string_view id);
bool IsStoreName(std::string_view name);

} // namespace StoreLink
