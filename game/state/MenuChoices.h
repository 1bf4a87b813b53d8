#pragma once

#include "engine/core/text_codec.h"

// The parking set chosen in the menu.
enum class ParkingMode { city = 0, classic = 1 };

template <>
struct engine::EnumNames<ParkingMode> {
    static constexpr EnumName kValues[] = {{"city", 0}, {"classic", 1}};
};

// What the menu chose for the scenes after it. NMain_Menu carries these as its class-wide fields (the
// console names them NMain_Menu.ModeNumber and so on); the later scenes' rules read them from here, so
// that they need nothing of the menu itself.
struct MenuChoices {
    static inline float PhoneMemorySize = 0; // megabytes; most interstitials need > 1024
    static inline int ModeNumber = 0;        // next transport mission: 0 day, 1 night
    static inline bool isLoad = false;       // skip the loading overlay once
    static inline ParkingMode MyParkingMode = ParkingMode::city;
};
