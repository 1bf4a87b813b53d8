#pragma once

#include "engine/core/text_codec.h"

// The parking set chosen in the menu.
enum class ParkingMode { city = 0, classic = 1 };

template <>
struct engine::EnumNames<ParkingMode> {
    static constexpr EnumName values[] = {{"city", 0}, {"classic", 1}};
};

// The menu controller of "garage_scene". Its class-wide fields outlive the scene and are read by the
// later scenes.
class NMain_Menu {
  public:
    static inline float PhoneMemorySize = 0;                 // megabytes; most interstitials need > 1024
    static inline int ModeNumber = 0;                        // next transport mission: 0 day, 1 night
    static inline bool isLoad = false;                       // skip the loading overlay once
    static inline ParkingMode MyParkingMode = ParkingMode::city;
    static inline NMain_Menu* Instance = nullptr;
};
