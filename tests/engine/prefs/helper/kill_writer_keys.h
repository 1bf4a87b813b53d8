#pragma once

#include <array>
#include <string_view>

namespace towline_test {

// The keys the kill-writer helper keeps incrementing, each by one per write, in turn.
inline constexpr std::array<std::string_view, 4> kKillWriterIntKeys = {"money", "cars0", "cars1",
                                                                       "watchtounock3"};
// Holds a decimal counter as a string, so string writes are checked too.
inline constexpr std::string_view kKillWriterStringKey = "lastRaceTime";

} // namespace towline_test
